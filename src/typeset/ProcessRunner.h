#pragma once
// RunAndWait: runs one external program and waits for it while the caller's event loop keeps
// running, so the window repaints and stays usable during a long TeX run.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QProcess;

struct RunResult {
  bool started = false;       // the program ran (and has ended)
  bool busy = false;          // refused: this runner was already waiting for a program
  int exitCode = -1;          // when started and not crashed
  bool crashed = false;       // ended by a signal (or by Kill)
  bool killed = false;        // ended by Kill, or by the application leaving its event loops
  QString errorText;          // "<program> を起動できません" when it could not start
};

class ProcessRunner {
public:
  // One line of the program's merged standard output and error, without its line break.
  using OutputCallback = std::function<void(const QString &line)>;

  ProcessRunner() = default;
  ProcessRunner(const ProcessRunner &) = delete;
  ProcessRunner &operator=(const ProcessRunner &) = delete;
  // Kills a program still running; a RunAndWait waiting for it then returns without
  // touching the runner again.
  ~ProcessRunner();

  // Starts `program` with `arguments` (never through a shell) in `workingDir`, with an empty
  // standard input so a program that asks for input reads end of file instead of waiting, and
  // returns when it has ended or could not start.  Output lines go to `output` as they come.
  // A call made while an earlier one is still waiting returns at once with `busy` set.
  // The program leads a process group of its own, so Kill also reaches what it started
  // (TeX runs kpsewhich and mktexpk).  When the application leaves its event loops (the last
  // window closed) before the program ends, the program is killed and the result says so.
  RunResult RunAndWait(const QString &program, const QStringList &arguments,
                       const QString &workingDir, const OutputCallback &output = {});

  bool IsBusy() const { return static_cast<bool>(wait_); }

  // The process id of the program being waited for, 0 when none.
  qint64 ProcessId() const;

  // Ends the running program and its process group, if any; its RunAndWait then returns with
  // `killed` set.
  void Kill();

  // Kill, then waits up to `timeoutMs` until the program has ended, so that its files can be
  // removed with nothing left writing them.  False when it had not ended by then.
  bool KillAndWait(int timeoutMs);

private:
  struct Wait;
  std::shared_ptr<Wait> wait_;
};

// One line of a TeX program's output: UTF-8, or the Japanese encoding the detector finds
// (pTeX with -kanji=sjis writes Shift-JIS).
QString DecodeOutputLine(const QByteArray &line);
