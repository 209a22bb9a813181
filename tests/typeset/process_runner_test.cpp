/*
 * Runs real system programs through ProcessRunner::RunAndWait. RunAndWait blocks in a wait that
 * still handles events, hands each output line to a callback, and returns a RunResult with
 * started, busy, crashed, killed, exitCode and errorText. Tests act during a run with
 * QTimer::singleShot or from inside the callback: refusing a nested run, Kill, leaving the event
 * loop, and deleting the runner. They check that the program and any child it started end.
 * EndsWithin and the final SIGKILL keep a failed test from leaving processes behind.
 */
#include "typeset/ProcessRunner.h"

#include "document/TextEncoding.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "Processes.h"
#include "TestFiles.h"

namespace {

struct Captured {
  QStringList lines;
  // The lambda captures this, so a Captured must live until RunAndWait returns. Each test keeps it
  // as a local for that reason.
  ProcessRunner::OutputCallback Callback() {
    return [this](const QString &line) { lines << line; };
  }
};

TEST(ProcessRunner, DeliversOutputLinesAndTheExitCode) {
  ProcessRunner runner;
  Captured out;
  // printf turns the escapes into a line break, a CRLF line break, and a last line with no break.
  // All three arrive without their line-ending characters.
  const RunResult result = runner.RunAndWait(QStringLiteral("/usr/bin/printf"),
                                             {QStringLiteral("one\\ntwo words\\r\\nno newline")}, QDir::tempPath(),
                                             out.Callback());
  EXPECT_TRUE(result.started);
  EXPECT_FALSE(result.crashed);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(out.lines, (QStringList{"one", "two words", "no newline"}));
}

TEST(ProcessRunner, ArgumentsReachTheProgramUnchanged) {
  ProcessRunner runner;
  Captured out;
  const QStringList args{QStringLiteral("a b"), QStringLiteral("$HOME"), QStringLiteral("\"q\";*")};
  // echo joins its arguments with single blanks. Getting exactly args.join back shows there was no
  // shell splitting, quoting or $HOME expansion.
  runner.RunAndWait(QStringLiteral("/bin/echo"), args, QDir::tempPath(), out.Callback());
  EXPECT_EQ(out.lines, QStringList{args.join(u' ')});
}

TEST(ProcessRunner, StandardInputIsEmptySoAReaderEnds) {
  ProcessRunner runner;
  Captured out;
  // cat reads standard input until its end. The run finishes, with no output, only because that
  // input is empty.
  const RunResult result = runner.RunAndWait(QStringLiteral("/bin/cat"), {}, QDir::tempPath(), out.Callback());
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(out.lines.isEmpty());
}

TEST(ProcessRunner, NonZeroExitAndWorkingFolder) {
  ProcessRunner runner;
  EXPECT_EQ(runner.RunAndWait(QStringLiteral("/bin/false"), {}, QDir::tempPath()).exitCode, 1);

  QTemporaryDir dir;
  Captured out;
  runner.RunAndWait(QStringLiteral("/bin/pwd"), {}, dir.path(), out.Callback());
  // Compared with the canonical path, so a symbolic link in the temporary folder's path does not
  // change the result.
  EXPECT_EQ(out.lines, QStringList{QDir(dir.path()).canonicalPath()});
}

TEST(ProcessRunner, AMissingProgramCannotStart) {
  ProcessRunner runner;
  const QString program = QStringLiteral("/nonexistent/bin/platex");
  const RunResult result = runner.RunAndWait(program, {QStringLiteral("a.tex")}, QDir::tempPath());
  EXPECT_FALSE(result.started);
  EXPECT_FALSE(result.busy);
  EXPECT_EQ(result.errorText, QStringLiteral("/nonexistent/bin/platex を起動できません"));
  EXPECT_FALSE(runner.IsBusy());
}

TEST(ProcessRunner, ASecondRunDuringTheWaitIsRefusedAndKillEndsTheFirst) {
  ProcessRunner runner;
  RunResult nested;
  bool wasBusy = false;
  // The timer fires inside the wait, as a menu command would.
  QTimer::singleShot(50, [&] {
    wasBusy = runner.IsBusy();
    nested = runner.RunAndWait(QStringLiteral("/bin/echo"), {QStringLiteral("x")}, QDir::tempPath());
    runner.Kill();
  });
  const RunResult first = runner.RunAndWait(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, QDir::tempPath());
  EXPECT_TRUE(wasBusy);
  EXPECT_TRUE(nested.busy);
  EXPECT_FALSE(nested.started);
  EXPECT_TRUE(first.started);
  EXPECT_TRUE(first.crashed);
  EXPECT_FALSE(runner.IsBusy());
  EXPECT_EQ(runner.RunAndWait(QStringLiteral("/bin/true"), {}, QDir::tempPath()).exitCode, 0);
}

// Polls every 20 ms until the deadline. The check after the loop still counts a process that ended
// just as time ran out.
bool EndsWithin(qint64 pid, int ms) {
  const QDeadlineTimer deadline(ms);
  while (!ProcessEnded(pid) && !deadline.hasExpired())
    QThread::msleep(20);
  return ProcessEnded(pid);
}

// A program that starts one of its own, says its id and waits for it, as TeX waits for
// mktexpk.
QString WriteSpawningProgram(const QTemporaryDir &dir) {
  const QString path = dir.filePath(QStringLiteral("spawner"));
  // The script starts "sleep 300" in the background, prints its process id, and waits for it. The
  // program stays alive until that child ends or is killed.
  WriteWholeFile(path, "#!/bin/sh\nsleep 300 &\necho $!\nwait\n");
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return path;
}

TEST(ProcessRunner, KillEndsTheProgramAndWhatItStarted) {
  QTemporaryDir dir;
  ProcessRunner runner;
  qint64 program = 0;
  qint64 started = 0;
  // The first output line is the child's id. It is read while the run is still going, together
  // with the program's own id, before Kill.
  const RunResult result = runner.RunAndWait(WriteSpawningProgram(dir), {}, dir.path(), [&](const QString &line) {
    program = runner.ProcessId();
    started = line.toLongLong();
    runner.Kill();
  });
  ASSERT_GT(started, 0);
  EXPECT_TRUE(result.started);
  EXPECT_TRUE(result.killed);
  EXPECT_TRUE(result.crashed);
  EXPECT_TRUE(EndsWithin(program, 5000));
  EXPECT_TRUE(EndsWithin(started, 5000)) << "the program's own child " << started << " is still running";
  // Sends SIGKILL only to a child still running after a failure, so "sleep 300" does not outlive
  // the test.
  if (!ProcessEnded(started))
    ::kill(pid_t(started), SIGKILL);
}

TEST(ProcessRunner, TheApplicationLeavingItsLoopsEndsTheWaitAndTheProgram) {
  QTemporaryDir dir;
  ProcessRunner runner;
  qint64 started = 0;
  RunResult result;
  // The run starts from inside exec(). The callback posts QCoreApplication::exit(), which must end
  // the wait with killed set, and after that exec() returns.
  QTimer::singleShot(0, [&] {
    result = runner.RunAndWait(WriteSpawningProgram(dir), {}, dir.path(), [&](const QString &line) {
      started = line.toLongLong();
      // As closing the last window does.
      QTimer::singleShot(0, [] { QCoreApplication::exit(); });
    });
  });
  QCoreApplication::exec();
  ASSERT_GT(started, 0);
  EXPECT_TRUE(result.started);
  EXPECT_TRUE(result.killed);
  EXPECT_FALSE(runner.IsBusy());
  EXPECT_TRUE(EndsWithin(started, 5000));
  if (!ProcessEnded(started))
    ::kill(pid_t(started), SIGKILL);
  // Later waits wait again.
  const RunResult next = runner.RunAndWait(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.2")},
                                           dir.path());
  EXPECT_FALSE(next.killed);
  EXPECT_EQ(next.exitCode, 0);
}

TEST(ProcessRunner, TheRunnerMayGoWhileItsWaitGoesOn) {
  auto runner = std::make_unique<ProcessRunner>();
  // The runner is destroyed from inside its own wait. RunAndWait still returns a result, with
  // killed set.
  QTimer::singleShot(50, [&] { runner.reset(); });
  const RunResult result = runner->RunAndWait(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, QDir::tempPath());
  EXPECT_EQ(runner, nullptr);
  EXPECT_TRUE(result.killed);
}

TEST(ProcessRunner, ShiftJISOutputIsDecoded) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("out.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file holds Shift-JIS bytes. cat copies them to the output unchanged, and they must arrive
  // as the original two lines.
  file.write(CreateEncoding(teShiftJIS)->encode(u"l.6 \\foobar\n         未定義の後の日本語。\n"));
  file.close();
  ProcessRunner runner;
  Captured out;
  runner.RunAndWait(QStringLiteral("/bin/cat"), {path}, dir.path(), out.Callback());
  EXPECT_EQ(out.lines, (QStringList{"l.6 \\foobar", "         未定義の後の日本語。"}));
}

}  // namespace
