#include "typeset/ProcessRunner.h"

#include "document/TextEncoding.h"
#include "typeset/CompileCommand.h"

#include <QEventLoop>
#include <QProcess>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Hands complete lines to the callback and keeps a partial last line for the next read.
class LineSplitter {
public:
  explicit LineSplitter(const ProcessRunner::OutputCallback &output) : output_(output) {}

  void Add(const QByteArray &bytes) {
    if (!output_)
      return;
    pending_ += bytes;
    qsizetype start = 0;
    for (qsizetype nl = pending_.indexOf('\n'); nl >= 0; nl = pending_.indexOf('\n', start)) {
      Emit(pending_.mid(start, nl - start));
      start = nl + 1;
    }
    pending_.remove(0, start);
  }

  void Finish() {
    if (output_ && !pending_.isEmpty())
      Emit(pending_);
    pending_.clear();
  }

private:
  void Emit(QByteArray line) {
    if (line.endsWith('\r'))
      line.chop(1);
    output_(DecodeOutputLine(line));
  }

  const ProcessRunner::OutputCallback &output_;
  QByteArray pending_;
};

}  // namespace

QString DecodeOutputLine(const QByteArray &line) {
  const auto utf8 = CreateEncoding(teUTF8);
  bool clean = true;
  QString text = utf8->decode(line, &clean);
  if (clean)
    return text;
  const int detected = DetectBufferEncoding(line);
  if (detected == teShiftJIS || detected == teEUCJP || detected == teJIS)
    return CreateEncoding(detected)->decode(line);
  return text;
}

struct ProcessRunner::Wait {
  QProcess *process = nullptr;
  ProcessRunner *owner = nullptr;  // null once the runner is gone
  bool killed = false;
};

namespace {

// The program leads its own group (setpgid in the child), so the group's id is its pid.
void KillGroup(QProcess &process) {
  const qint64 pid = process.processId();
  if (pid > 0)
    ::kill(-pid_t(pid), SIGKILL);
  // Also when the child has not reached its setpgid yet.
  process.kill();
}

}  // namespace

ProcessRunner::~ProcessRunner() {
  Kill();
  if (wait_)
    wait_->owner = nullptr;
}

qint64 ProcessRunner::ProcessId() const {
  return wait_ && wait_->process ? wait_->process->processId() : 0;
}

void ProcessRunner::Kill() {
  if (!wait_ || !wait_->process)
    return;
  wait_->killed = true;
  if (wait_->process->state() != QProcess::NotRunning)
    KillGroup(*wait_->process);
}

bool ProcessRunner::KillAndWait(int timeoutMs) {
  if (!wait_ || !wait_->process)
    return true;
  Kill();
  QProcess &process = *wait_->process;
  return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
}

RunResult ProcessRunner::RunAndWait(const QString &program, const QStringList &arguments,
                                    const QString &workingDir, const OutputCallback &output) {
  RunResult result;
  if (wait_) {
    result.busy = true;
    return result;
  }

  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(workingDir);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setChildProcessModifier([] { ::setpgid(0, 0); });

  LineSplitter lines(output);
  QEventLoop loop;
  bool ended = false;
  bool failedToStart = false;
  QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop,
                   [&] { lines.Add(process.readAllStandardOutput()); });
  QObject::connect(&process, &QProcess::finished, &loop, [&] {
    ended = true;
    loop.quit();
  });
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart)
      return;  // a crash is followed by finished()
    failedToStart = true;
    ended = true;
    loop.quit();
  });

  // Shared with the runner: the runner may be destroyed while this frame waits, and only
  // `wait` is touched after the loop.
  const auto wait = std::make_shared<Wait>();
  wait->process = &process;
  wait->owner = this;
  wait_ = wait;
  process.start();
  if (!ended)
    loop.exec();
  if (!ended) {
    // QCoreApplication::exit ends every event loop, this one too, with the program still
    // running: nobody waits for its result any more.
    wait->killed = true;
    KillGroup(process);
    process.waitForFinished(5000);
  }
  wait->process = nullptr;
  if (wait->owner)
    wait->owner->wait_.reset();

  if (failedToStart) {
    result.errorText = CannotStartMessage(program);
    return result;
  }
  lines.Add(process.readAllStandardOutput());
  lines.Finish();
  result.started = true;
  result.killed = wait->killed;
  result.crashed = process.exitStatus() == QProcess::CrashExit || process.state() != QProcess::NotRunning;
  result.exitCode = result.crashed ? -1 : process.exitCode();
  return result;
}
