// The program installed with `cmake --install` into a prefix of its own, started from there:
// it must find its help pages and its completion list in the installed data folder.

#include "EditorDesktop.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
class Installed : public EditorDesktop {
protected:
  // The build tree the tests belong to: the program is <build>/bin/quorlix.
  static QString buildTree() { return QFileInfo(QStringLiteral(QX_PROGRAM)).dir().absoluteFilePath(".."); }

  static int run(const QString &program, const QStringList &args, QString *output = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted() || !p.waitForFinished(120000))
      return -1;
    if (output)
      *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
};

TEST_F(Installed, TheInstalledProgramShowsItsHelpAndCompletesFromTheInstalledList) {
  const QString prefix = dir.filePath("prefix");
  QString log;
  ASSERT_EQ(run("cmake", {"--install", QDir::cleanPath(buildTree()), "--prefix", prefix}, &log), 0) << log.toStdString();

  const QDir installed(prefix);
  for (const char *file : {"bin/quorlix", "share/quorlix/TeXCommands.txt", "share/quorlix/help/quorlix.html",
                           "share/quorlix/help/latex.html", "share/quorlix/help/asymptote.html",
                           "share/applications/quorlix.desktop", "share/icons/hicolor/scalable/apps/quorlix.svg"})
    EXPECT_TRUE(QFileInfo(installed.filePath(file)).isFile()) << file;
  EXPECT_TRUE(QFileInfo(installed.filePath("share/quorlix/dict")).isDir());
  // Nothing beside the installed program: what it finds comes from share/quorlix.
  EXPECT_FALSE(QFileInfo::exists(installed.filePath("bin/TeXCommands.txt")));
  EXPECT_FALSE(QFileInfo::exists(installed.filePath("bin/help")));

  // The desktop entry offers the program for TeX sources.
  const QString entry = installed.filePath("share/applications/quorlix.desktop");
  QString verdict;
  EXPECT_EQ(run("desktop-file-validate", {entry}, &verdict), 0) << verdict.toStdString();
  EXPECT_TRUE(verdict.trimmed().isEmpty()) << verdict.toStdString();
  const QString desktop = QString::fromUtf8(ReadWholeFile(entry));
  EXPECT_TRUE(desktop.contains("\nMimeType=text/x-tex;")) << desktop.toStdString();
  EXPECT_TRUE(desktop.contains("\nIcon=quorlix\n"));

  // A word only the installed list knows proves which list the program read.
  QFile list(installed.filePath("share/quorlix/TeXCommands.txt"));
  ASSERT_TRUE(list.open(QIODevice::Append));
  list.write("\\quorlixinstalled{}:\\quorlixinstalled{only here}\n");
  list.close();

  writeSettings({"[Editor]", "CompletionProposal=Yes", "CompletionTrigger=No", "IMEAutoCtrl=No"});
  const QByteArray original = "% installed\n";
  const QString file = writeFile("installed.tex", original);
  const QString window = startEditorProgram(installed.filePath("bin/quorlix"), file);
  ASSERT_FALSE(window.isEmpty());

  press(window, {"alt+h"});
  press(window, {"u"});
  EXPECT_FALSE(x.waitForWindow("^Quorlixヘルプ$").isEmpty()) << "no help window";

  press(window, {"ctrl+End"});
  type(window, "\\docu");
  press(window, {"ctrl+space"});
  QThread::msleep(300);
  press(window, {"Return"});
  type(window, "jlreq");
  press(window, {"End", "Return"});
  type(window, "\\quorlixinst");
  press(window, {"ctrl+space"});
  QThread::msleep(300);
  press(window, {"Return"});
  EXPECT_EQ(saveAndRead(window, file, original), "% installed\n\\documentclass{jlreq}\n\\quorlixinstalled{}");
}
} // namespace
