#include "typeset/ProcessRunner.h"

#include "document/TextEncoding.h"
#include "typeset/CompileCommand.h"

#include <QEventLoop>
#include <QProcess>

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

ProcessRunner::~ProcessRunner() { Kill(); }

void ProcessRunner::Kill() {
  if (process_ && process_->state() != QProcess::NotRunning)
    process_->kill();
}

RunResult ProcessRunner::RunAndWait(const QString &program, const QStringList &arguments,
                                    const QString &workingDir, const OutputCallback &output) {
  RunResult result;
  if (process_) {
    result.busy = true;
    return result;
  }

  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(workingDir);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setStandardInputFile(QProcess::nullDevice());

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

  process_ = &process;
  process.start();
  if (!ended)
    loop.exec();
  process_ = nullptr;

  if (failedToStart) {
    result.errorText = CannotStartMessage(program);
    return result;
  }
  lines.Add(process.readAllStandardOutput());
  lines.Finish();
  result.started = true;
  result.crashed = process.exitStatus() == QProcess::CrashExit;
  result.exitCode = result.crashed ? -1 : process.exitCode();
  return result;
}
