// The Asymptote command: the output format a drawing asks for, the argument list, and which
// of asy's error positions may move the caret — checked against the real asy as well.

#include "typeset/AsymptoteCommand.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Only the first line counts, and its case is ignored. A comment on that line, or a format outside
// the accepted set, gives pdf, and CR LF ends the line like LF.
TEST(AsyOutputFormat, FirstSettingsLineDecides) {
  const struct {
    const char *text;
    const char *format;
  } cases[] = {
      {"size(8cm);\n", "pdf"},
      {"settings.outformat=\"png\";\n", "png"},
      {"SETTINGS.OUTFORMAT = \"svg\";\n", "svg"},
      {"settings.outformat=\"eps\";\n", "eps"},
      {"settings.outformat=\"html\";\n", "html"},
      {"settings.outformat=\"v3d\";\n", "v3d"},
      {"// settings.outformat=\"png\";\nsettings.outformat=\"svg\";\n", "pdf"},   // the first line, commented
      {"settings.outformat=\"png\"; /* was pdf */\n", "pdf"},
      {"settings.outformat=\"svg\"; // png\n", "pdf"},
      {"settings.outformat=\"png\";\r\nsettings.outformat=\"svg\";\r\n", "png"},
      {"settings.outformat=\"tiff\";\n", "pdf"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(AsyOutputFormat(QString::fromUtf8(c.text)), QLatin1String(c.format)) << c.text;
}

TEST(BuildAsymptoteRun, NamesAreArgumentsOfTheirOwn) {
  // Blanks, quotes, a dollar sign and non-ASCII text: anything a shell would split or expand must
  // reach asy unchanged.
  const QString file = QStringLiteral("/home/u/図 'a' \"b\" $x/fig 1.asy");
  const ProcessRun run = BuildAsymptoteRun(QStringLiteral("/usr/bin/asy"), file, QStringLiteral("png"));
  EXPECT_EQ(run.program, QStringLiteral("/usr/bin/asy"));
  // The output base is the path without ".asy", passed to -o as its own argument; -f supplies the
  // extension.
  EXPECT_EQ(run.arguments, (QStringList{"-compact", "-f", "png", "-noV", file, "-o",
                                        QStringLiteral("/home/u/図 'a' \"b\" $x/fig 1")}));
  // asy runs in the drawing's own folder.
  EXPECT_EQ(run.workingDirectory, QStringLiteral("/home/u/図 'a' \"b\" $x"));
  EXPECT_EQ(AsymptoteOutputPath(file, QStringLiteral("png")), QStringLiteral("/home/u/図 'a' \"b\" $x/fig 1.png"));
}

TEST(FindAsymptoteError, OnlyPositionsInTheDrawingMoveTheCaret) {
  // The name itself contains ": 1.2: ", the shape asy uses for a position, so the parser must
  // match the whole path rather than stop at the first colon and number.
  const QString file = QStringLiteral("/tmp/sp ace/b q': 1.2: x.asy");
  const struct {
    QString output;
    bool found, inDocument;
    int line, column;
  } cases[] = {
      // A syntax error, as asy reports it for a drawing given by its full path.
      {QStringLiteral("foo;\n^\n") + file + QStringLiteral(": 4.1: syntax error\nerror: could not load module '") + file +
           QStringLiteral("'\n"),
       true, true, 4, 1},
      // Relative to the drawing's folder, with CR LF.
      {QStringLiteral("b q': 1.2: x.asy: 12.7: no matching function\r\n"), true, true, 12, 7},
      // In one of asy's own modules: reported, but not a place in the document.
      {QStringLiteral("    abort(text);\n         ^\n/usr/share/asymptote/graph_splinetype.asy: 13.10: arrays have "
                      "different lengths: 2 != 1\n"),
       true, false, 0, 0},
      // A module first, then the drawing: the drawing's position is the one to go to.
      {QStringLiteral("/usr/share/asymptote/three.asy: 2.3: warning\n") + file + QStringLiteral(": 7.2: error\n"),
       true, true, 7, 2},
      {QStringLiteral("freeglut (asy): failed to open display ''\n"), false, false, 0, 0},
      {QString(), false, false, 0, 0},
  };
  // Every field is compared separately, and the raw output is printed with any mismatch.
  for (const auto &c : cases) {
    const AsymptoteError e = FindAsymptoteError(c.output, file);
    EXPECT_EQ(e.found, c.found) << c.output.toStdString();
    EXPECT_EQ(e.inDocument, c.inDocument) << c.output.toStdString();
    EXPECT_EQ(e.line, c.line) << c.output.toStdString();
    EXPECT_EQ(e.column, c.column) << c.output.toStdString();
  }
}

// The exit code and the merged standard output and standard error of one asy run.
struct AsyResult {
  int exitCode = -1;
  QString output;
};

AsyResult RunAsy(const ProcessRun &run) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.setWorkingDirectory(run.workingDirectory);
  p.start(run.program, run.arguments);
  // asy gets end of input on its standard input instead of waiting on it.
  p.closeWriteChannel();
  p.waitForFinished(60000);
  // The exit code is read even when the 60 s wait ran out.
  return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

TEST(AsymptoteWithRealAsy, NamesWithBlanksAndQuotesBuildAndErrorsPointIntoThem) {
  const QString asy = QStandardPaths::findExecutable(QStringLiteral("asy"));
  ASSERT_FALSE(asy.isEmpty()) << "asy (Debian package asymptote) is needed";
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a b's")));
  const QString good = dir.filePath(QStringLiteral("a b's/fig \"1\".asy"));
  ASSERT_TRUE(WriteWholeFile(good, "settings.outformat = \"pdf\";\nsize(4cm);\ndraw((0,0)--(1,1));\n"));
  // The format comes from a settings line through AsyOutputFormat, as the command itself obtains
  // it.
  const AsyResult built = RunAsy(BuildAsymptoteRun(asy, good, AsyOutputFormat(QStringLiteral("settings.outformat = \"pdf\";"))));
  EXPECT_EQ(built.exitCode, 0) << built.output.toStdString();
  EXPECT_GT(QFileInfo(AsymptoteOutputPath(good, QStringLiteral("pdf"))).size(), 0);

  const QString bad = dir.filePath(QStringLiteral("a b's/bad one.asy"));
  ASSERT_TRUE(WriteWholeFile(bad, "size(4cm);\n  draw((0,0)--(1,1))\n  foo;\n"));
  const AsyResult failed = RunAsy(BuildAsymptoteRun(asy, bad, QStringLiteral("pdf")));
  EXPECT_NE(failed.exitCode, 0);
  const AsymptoteError e = FindAsymptoteError(failed.output, bad);
  EXPECT_TRUE(e.inDocument) << failed.output.toStdString();
  EXPECT_EQ(e.line, 3);
  EXPECT_EQ(e.column, 3);

  // Arrays of lengths 2 and 1 make asy fail inside its graph module, so an error is found but it
  // is not in the document.
  const QString library = dir.filePath(QStringLiteral("a b's/lib.asy"));
  ASSERT_TRUE(WriteWholeFile(library, "import graph;\nreal[] x={1,2};\nreal[] y={1};\ndraw(graph(x,y));\n"));
  const AsyResult inModule = RunAsy(BuildAsymptoteRun(asy, library, QStringLiteral("pdf")));
  const AsymptoteError m = FindAsymptoteError(inModule.output, library);
  EXPECT_TRUE(m.found) << inModule.output.toStdString();
  EXPECT_FALSE(m.inDocument) << inModule.output.toStdString();
}

} // namespace
