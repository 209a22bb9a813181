#pragma once
// RunAndWait: runs one external program and waits for it while the caller's event loop keeps
// running, so the window repaints and stays usable during a long TeX run.

#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

struct RunResult {
  bool started = false;       // the program ran (and has ended)
  bool busy = false;          // refused: this runner was already waiting for a program
  int exitCode = -1;          // when started and not crashed
  bool crashed = false;       // ended by a signal (or by Kill)
  QString errorText;          // "<program> を起動できません" when it could not start
};

class ProcessRunner {
public:
  // One line of the program's merged standard output and error, without its line break.
  using OutputCallback = std::function<void(const QString &line)>;

  ProcessRunner() = default;
  ProcessRunner(const ProcessRunner &) = delete;
  ProcessRunner &operator=(const ProcessRunner &) = delete;
  // Kills a program still running.  The runner must outlive a RunAndWait that is waiting:
  // end the program with Kill and let the wait return first.
  ~ProcessRunner();

  // Starts `program` with `arguments` (never through a shell) in `workingDir`, with an empty
  // standard input so a program that asks for input reads end of file instead of waiting, and
  // returns when it has ended or could not start.  Output lines go to `output` as they come.
  // A call made while an earlier one is still waiting returns at once with `busy` set.
  RunResult RunAndWait(const QString &program, const QStringList &arguments,
                       const QString &workingDir, const OutputCallback &output = {});

  bool IsBusy() const { return process_ != nullptr; }

  // Ends the running program, if any; its RunAndWait then returns with `crashed` set.
  void Kill();

private:
  QProcess *process_ = nullptr;
};

// One line of a TeX program's output: UTF-8, or the Japanese encoding the detector finds
// (pTeX with -kanji=sjis writes Shift-JIS).
QString DecodeOutputLine(const QByteArray &line);
