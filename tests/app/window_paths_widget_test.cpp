// Paths through the window a user takes every day: start with files, close with "Yes",
// save an untitled document, show and hide the log.

#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "app/MainWindow.h"
#include "app/Translation.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "editor/TextEditor.h"
#include "typeset/LogWindow.h"
#include "typeset/TypesetController.h"

#include <QAction>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class WindowPaths : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Naming a compiler makes this no first start, so the window keeps the file's settings.
    ASSERT_TRUE(WriteWholeFile(dir.filePath("quorlix.Ini"), "[TeX]\r\nCompiler=pLaTeX\r\n"));
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    window = std::make_unique<MainWindow>();
    // The fixture keeps a raw pointer to the prompts it hands over, to read texts and to script
    // answers.
    window->setPrompts(std::unique_ptr<Prompts>(prompts = new ScriptedPrompts));
    // Files that would open in a new window are recorded here instead of starting a process.
    window->documentController()->setProcessStarter([this](const QString &file) {
      started << file;
      return true;
    });
  }
  void TearDown() override {
    window->documentEditor()->setDocumentModified(false);
    window.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  QString file(const char *name, const QByteArray &text) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    EXPECT_TRUE(WriteWholeFile(path, text));
    return path;
  }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
  ScriptedPrompts *prompts = nullptr;
  QStringList started;
};

TEST_F(WindowPaths, TheFirstExistingFileOpensHereAndTheNextInANewWindow) {
  const QString a = file("a.tex", "first\n");
  const QString b = file("b.tex", "second\n");
  // The missing file is skipped, a loads in this window, and b goes to the starter.
  window->setCommandLine({dir.filePath("missing.tex"), a, b});
  window->show();
  EXPECT_EQ(window->document().name(), a);
  EXPECT_EQ(window->documentEditor()->documentText(), "first\n");
  EXPECT_EQ(started, QStringList{b});
  EXPECT_TRUE(prompts->texts.isEmpty());  // a missing file is passed over without a word
}

TEST_F(WindowPaths, YesOnClosingAnUntitledDocumentSavesItUnderTheChosenName) {
  window->show();
  QTest::keyClicks(window->documentEditor(), "\\section{x}");
  const QString chosen = dir.filePath("chosen.tex");
  QString dialogName;
  // Yes on the save prompt for an untitled document leads on to the save dialog.
  prompts->yesNoCancel = QMessageBox::Yes;
  // onDialog runs in place of the dialog's own loop; selecting the file and returning Accepted
  // makes the save write there.
  prompts->onDialog = [&](QDialog &dialog) {
    dialogName = dialog.objectName();
    static_cast<QFileDialog &>(dialog).selectFile(chosen);
    return int(QDialog::Accepted);
  };
  EXPECT_TRUE(window->close());
  EXPECT_EQ(dialogName, "SaveDialog1");
  ASSERT_EQ(prompts->texts.size(), 1);
  EXPECT_EQ(prompts->texts[0], "新規ファイルは更新されています。保存しますか？");
  // The text is saved exactly as typed, with no newline added.
  EXPECT_EQ(ReadWholeFile(chosen), "\\section{x}");
  EXPECT_EQ(window->document().name(), chosen);
}

TEST_F(WindowPaths, ACancelledSaveAsKeepsTheWindowAndItsName) {
  window->show();
  QTest::keyClicks(window->documentEditor(), "text");
  prompts->yesNoCancel = QMessageBox::Yes;  // the file dialog is cancelled (the default)
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->document().isUntitled());
  EXPECT_TRUE(window->documentEditor()->isDocumentModified());
}

TEST_F(WindowPaths, TheFileDialogsAreJapaneseAndWideEnough) {
  InstallJapaneseTranslation();  // as the program does at start
  window->show();
  QLocale dialogLocale;
  QSize size;
  // Rejecting leaves the document as it was; only the dialog's locale and size are captured.
  prompts->onDialog = [&](QDialog &dialog) {
    dialogLocale = dialog.locale();
    size = dialog.size();
    return int(QDialog::Rejected);
  };
  window->documentController()->openWithDialog();
  EXPECT_EQ(dialogLocale.language(), QLocale::Japanese);
  EXPECT_GE(size.width(), 880);
}

TEST_F(WindowPaths, TheLogButtonShowsAndHidesTheLog) {
  const QString tex = file("doc.tex", "\\documentclass{jarticle}\n");
  // The log file next to the .tex is what the log button shows, and opening the .tex enables the
  // button.
  file("doc.log", "This is e-pTeX\n! Undefined control sequence.\nl.1 \\oops\n");
  window->show();
  ASSERT_TRUE(window->documentController()->openFile(tex));
  QAction *button = window->action("DisplayLogButton");
  ASSERT_TRUE(button->isEnabled());
  button->trigger();
  LogWindow *log = window->typesetController()->logWindow();
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->isVisible());
  EXPECT_TRUE(log->logEditor()->documentText().contains("Undefined control sequence"));
  button->trigger();
  // The second trigger closes the log window and drops it, so the controller holds none.
  EXPECT_EQ(window->typesetController()->logWindow(), nullptr);
}
} // namespace
