// The Asymptote command in the window with the real asy: the output in the pane below the
// editor, the caret at the error asy reports in the drawing (never at a line of one of its
// own modules), a missing output after a "successful" run reported, and the output shown.

#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "app/MainWindow.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "editor/TextEditor.h"
#include "typeset/LogPane.h"
#include "typeset/TypesetController.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AsymptoteBuild : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("asy")).isEmpty())
        << "asy (Debian package asymptote) is needed";
    // A viewer that records what it is asked to show.
    const QString viewer = dir.filePath("viewer.sh");
    ASSERT_TRUE(WriteWholeFile(viewer, "#!/bin/sh\necho \"$@\" >> '" + dir.filePath("shown").toUtf8() + "'\n"));
    QFile::setPermissions(viewer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(WriteWholeFile(dir.filePath("quorlix.Ini"),
                               "[TeX]\r\nLanguage=日本語\r\n[PDF]\r\nPDFReader=" + viewer.toUtf8() + "\r\n"));
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    form = std::make_unique<MainWindow>();
    form->setPrompts(std::unique_ptr<Prompts>(prompts = new ScriptedPrompts));
    form->resize(800, 600);
    form->show();
    outputs = std::make_unique<QSignalSpy>(form->typesetController(), &TypesetController::showOutputRequested);
  }
  void TearDown() override {
    form->documentEditor()->setDocumentModified(false);
    form.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  QString open(const QString &name, const QByteArray &text) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    EXPECT_TRUE(WriteWholeFile(path, text));
    EXPECT_TRUE(form->documentController()->openFile(path));
    return path;
  }
  // The menu item, as the user chooses it; it returns once asy has ended.
  void build() { form->action("AymBuild")->trigger(); }
  TextEditor *editor() { return form->documentEditor(); }
  LogPane *pane() { return form->logPane(); }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> form;
  ScriptedPrompts *prompts = nullptr;
  std::unique_ptr<QSignalSpy> outputs;
};

TEST_F(AsymptoteBuild, ADrawingWithBlanksAndQuotesInItsNameBuildsAndItsPdfIsShown) {
  const QString file = open("a b's/fig \"1\".asy", "settings.outformat = \"pdf\";\nsize(4cm);\ndraw((0,0)--(1,1));\n");
  build();
  const QString pdf = dir.filePath("a b's/fig \"1\".pdf");
  EXPECT_GT(QFileInfo(pdf).size(), 0);
  ASSERT_EQ(outputs->size(), 1) << prompts->texts.join('\n').toStdString();
  EXPECT_EQ(outputs->at(0).at(0).toString(), pdf);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ReadWholeFile(dir.filePath("shown")).contains(pdf.toUtf8()); }, 5000))
      << "the viewer was not asked to show the PDF";
  EXPECT_FALSE(pane()->isOpen());
  EXPECT_TRUE(prompts->texts.isEmpty()) << prompts->texts.join('\n').toStdString();
  (void)file;
}

TEST_F(AsymptoteBuild, ASyntaxErrorPutsTheCaretAtItsPositionWithThePaneOpen) {
  open("bad.asy", "size(4cm);\ndraw((0,0)--(1,1))  foo;\n");
  editor()->setCaret(1, 1);
  build();
  ASSERT_EQ(prompts->texts, QStringList{"Asymptote Error!"});
  EXPECT_EQ(editor()->caretLine(), 2);
  EXPECT_EQ(editor()->caretColumn(), 21);  // asy: "bad.asy: 2.21: syntax error"
  EXPECT_TRUE(pane()->isOpen());
  EXPECT_TRUE(pane()->editor()->isVisible());
  EXPECT_TRUE(pane()->text().contains("syntax error")) << pane()->text().toStdString();
  EXPECT_TRUE(outputs->isEmpty());

  // The pane is below the editing panes and has a third of the height; a second run reuses
  // it and its lines are replaced, not added to.
  auto *splitter = qobject_cast<QSplitter *>(pane()->editor()->parentWidget());
  ASSERT_NE(splitter, nullptr);
  const QList<int> sizes = splitter->sizes();
  EXPECT_NEAR(sizes.at(1), (sizes.at(0) + sizes.at(1)) / 3, 3);
  const QString first = pane()->text();
  build();
  EXPECT_EQ(pane()->text(), first);
  EXPECT_EQ(splitter->sizes(), sizes);

  // F11 reads the pane while it is open.
  editor()->setCaret(1, 1);
  form->action("FindErrorMenu")->trigger();
  EXPECT_EQ(editor()->caretLine(), 2);

  // Fixed, the next run closes the pane and shows the PDF.
  editor()->setDocumentText("size(4cm);\ndraw((0,0)--(1,1));\n");
  build();
  EXPECT_FALSE(pane()->isOpen());
  EXPECT_EQ(outputs->size(), 1);
}

TEST_F(AsymptoteBuild, AnErrorInOneOfAsysModulesLeavesTheCaretWhereItWas) {
  open("lib.asy", "import graph;\nreal[] x={1,2};\nreal[] y={1};\n\n\n\ndraw(graph(x,y));\n");
  editor()->setCaret(3, 2);
  build();
  ASSERT_EQ(prompts->texts.size(), 1);
  EXPECT_TRUE(prompts->texts.at(0).startsWith("Asymptote Error!\n")) << prompts->texts.at(0).toStdString();
  EXPECT_TRUE(prompts->texts.at(0).contains("graph")) << prompts->texts.at(0).toStdString();
  EXPECT_EQ(editor()->caretLine(), 3);
  EXPECT_EQ(editor()->caretColumn(), 2);
  EXPECT_TRUE(pane()->isOpen());
}

const QByteArray k3D = "settings.outformat = \"pdf\";\nsize(4cm,0);\nsettings.render=4;\nsettings.prc = false;\n"
                       "import three;\ndraw(unitsphere,green);\n";

TEST_F(AsymptoteBuild, A3DDrawingWithoutADisplayIsAnErrorNotASuccess) {
  const QString file = open("sphere.asy", k3D);
  // An old PDF of the same name is not this run's output.
  ASSERT_TRUE(WriteWholeFile(dir.filePath("sphere.pdf"), "%PDF-1.4 old"));
  {
    QFile old(dir.filePath("sphere.pdf"));
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
  }
  const QByteArray display = qgetenv("DISPLAY");
  qunsetenv("DISPLAY");
  build();
  qputenv("DISPLAY", display);
  ASSERT_EQ(prompts->texts.size(), 1) << pane()->text().toStdString();
  EXPECT_TRUE(prompts->texts.at(0).contains("sphere.pdf")) << prompts->texts.at(0).toStdString();
  EXPECT_TRUE(pane()->isOpen());
  EXPECT_TRUE(pane()->text().contains("display")) << pane()->text().toStdString();
  EXPECT_TRUE(outputs->isEmpty());
  (void)file;
}

// A private X display for asy alone (the window itself is offscreen); ended with the test.
class XDisplay {
public:
  XDisplay() {
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    if (m_server.waitForStarted(10000) && m_server.waitForReadyRead(20000))
      m_name = ":" + QString::fromLatin1(m_server.readLine()).trimmed();
  }
  ~XDisplay() {
    m_server.terminate();
    m_server.waitForFinished(5000);
  }
  QString name() const { return m_name; }

private:
  QProcess m_server;
  QString m_name;
};

TEST_F(AsymptoteBuild, A3DDrawingBuildsOnAnXDisplay) {
  XDisplay x;
  ASSERT_FALSE(x.name().isEmpty()) << "Xvfb is needed";
  open("sphere.asy", k3D);
  const QByteArray display = qgetenv("DISPLAY");
  qputenv("DISPLAY", x.name().toUtf8());
  build();
  qputenv("DISPLAY", display);
  EXPECT_TRUE(prompts->texts.isEmpty()) << prompts->texts.join('\n').toStdString() << pane()->text().toStdString();
  EXPECT_GT(QFileInfo(dir.filePath("sphere.pdf")).size(), 1000);
  EXPECT_EQ(outputs->size(), 1);
}

TEST_F(AsymptoteBuild, APngIsWrittenAndHandedOn) {
  open("fig.asy", "settings.outformat=\"png\";\nsize(2cm);\ndraw((0,0)--(1,1));\n");
  build();
  ASSERT_EQ(outputs->size(), 1) << prompts->texts.join('\n').toStdString() << pane()->text().toStdString();
  EXPECT_EQ(outputs->at(0).at(0).toString(), dir.filePath("fig.png"));
  EXPECT_GT(QFileInfo(dir.filePath("fig.png")).size(), 0);
}

TEST_F(AsymptoteBuild, ATeXDocumentIsSavedAndNothingElseHappens) {
  const QString tex = open("doc.tex", "\\documentclass{article}\n");
  editor()->setDocumentText("\\documentclass{article}\n% edited\n");
  build();
  EXPECT_EQ(ReadWholeFile(tex), "\\documentclass{article}\n% edited\n");
  EXPECT_FALSE(pane()->isOpen());
  EXPECT_TRUE(outputs->isEmpty());
  EXPECT_TRUE(prompts->texts.isEmpty());
}

} // namespace
