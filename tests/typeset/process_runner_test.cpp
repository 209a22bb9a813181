#include "typeset/ProcessRunner.h"

#include "document/TextEncoding.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

struct Captured {
  QStringList lines;
  ProcessRunner::OutputCallback Callback() {
    return [this](const QString &line) { lines << line; };
  }
};

TEST(ProcessRunner, DeliversOutputLinesAndTheExitCode) {
  ProcessRunner runner;
  Captured out;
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
  runner.RunAndWait(QStringLiteral("/bin/echo"), args, QDir::tempPath(), out.Callback());
  EXPECT_EQ(out.lines, QStringList{args.join(u' ')});
}

TEST(ProcessRunner, StandardInputIsEmptySoAReaderEnds) {
  ProcessRunner runner;
  Captured out;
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

TEST(ProcessRunner, ShiftJISOutputIsDecoded) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("out.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(CreateEncoding(teShiftJIS)->encode(u"l.6 \\foobar\n         未定義の後の日本語。\n"));
  file.close();
  ProcessRunner runner;
  Captured out;
  runner.RunAndWait(QStringLiteral("/bin/cat"), {path}, dir.path(), out.Callback());
  EXPECT_EQ(out.lines, (QStringList{"l.6 \\foobar", "         未定義の後の日本語。"}));
}

}  // namespace
