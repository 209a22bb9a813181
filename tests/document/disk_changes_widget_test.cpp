// A file changed on disk by another program (or another window) while it is open here.

#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "app/MainWindow.h"
#include "document/DocumentController.h"
#include "editor/TextEditor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// Each test starts with a shown window holding a.tex, whose disk content is "ours\n", and scripted
// prompts instead of real dialogs.
class DiskChanges : public ::testing::Test {
protected:
  void SetUp() override {
    // Set before the window is built, so it reads and writes settings inside the temporary folder.
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    window = std::make_unique<MainWindow>();
    // The window owns the prompts. The fixture keeps a raw pointer to set proceed and read texts,
    // valid until TearDown resets the window.
    window->setPrompts(std::unique_ptr<Prompts>(prompts = new ScriptedPrompts));
    window->show();
    path = dir.filePath("a.tex");
    ASSERT_TRUE(WriteWholeFile(path, "ours\n"));
    ASSERT_TRUE(window->documentController()->openFile(path));
  }
  void TearDown() override {
    // Cleared first so destroying the window meets no unsaved edits.
    window->documentEditor()->setDocumentModified(false);
    window.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  // Another program rewrites the file, a moment later so its time differs too.
  void writeElsewhere(const QByteArray &bytes) {
    QThread::msleep(20);
    ASSERT_TRUE(WriteWholeFile(path, bytes));
  }
  void typeAtEnd(const QString &text) {
    TextEditor *ed = window->documentEditor();
    // Line lineCount, column 1: for "ours\n" that is the empty second line, so typing "more"
    // yields "ours\nmore".
    ed->setCaret(ed->lineCount(), 1);
    QTest::keyClicks(ed, text);
  }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
  ScriptedPrompts *prompts = nullptr;
  QString path;
};

TEST_F(DiskChanges, SavingOverAChangedFileAsksFirst) {
  writeElsewhere("theirs\n");
  typeAtEnd("more");
  prompts->proceed = false;
  EXPECT_FALSE(window->documentController()->save());
  ASSERT_EQ(prompts->texts.size(), 1);
  EXPECT_TRUE(prompts->texts[0].contains("ディスク上で変更されています")) << prompts->texts[0].toStdString();
  EXPECT_EQ(ReadWholeFile(path), "theirs\n");
  EXPECT_TRUE(window->documentEditor()->isDocumentModified());

  // Answering yes overwrites the other program's text with ours.
  prompts->proceed = true;
  EXPECT_TRUE(window->documentController()->save());
  EXPECT_EQ(ReadWholeFile(path), "ours\nmore");
  // Our own save is no change made elsewhere.
  typeAtEnd("!");
  EXPECT_TRUE(window->documentController()->save());
  // Still 2: the third save raised no prompt.
  EXPECT_EQ(prompts->texts.size(), 2);
}

// The same bytes with a newer time count as no change.
TEST_F(DiskChanges, ATouchedButUnchangedFileIsSavedWithoutAsking) {
  writeElsewhere("ours\n");
  typeAtEnd("x");
  EXPECT_TRUE(window->documentController()->save());
  EXPECT_TRUE(prompts->texts.isEmpty());
}

TEST_F(DiskChanges, ActivationRereadsAnUneditedDocument) {
  window->documentEditor()->setCaret(1, 3);
  writeElsewhere("theirs\nand a line\n");
  window->documentController()->checkDiskChange();
  EXPECT_EQ(window->documentEditor()->documentText(), "theirs\nand a line\n");
  EXPECT_FALSE(window->documentEditor()->isDocumentModified());
  EXPECT_TRUE(prompts->texts.isEmpty());
  // The caret column survives the reread.
  EXPECT_EQ(window->documentEditor()->caretColumn(), 3);
}

TEST_F(DiskChanges, ActivationAsksOnceBeforeDroppingUnsavedEdits) {
  typeAtEnd("mine");
  writeElsewhere("theirs\n");
  prompts->proceed = false;
  window->documentController()->checkDiskChange();
  // A second check on the same declined change must not ask again.
  window->documentController()->checkDiskChange();
  EXPECT_EQ(prompts->texts.size(), 1);
  EXPECT_EQ(window->documentEditor()->documentText(), "ours\nmine");

  // A newer change asks afresh, and accepting replaces the unsaved edits with the disk text.
  writeElsewhere("theirs again\n");
  prompts->proceed = true;
  window->documentController()->checkDiskChange();
  EXPECT_EQ(prompts->texts.size(), 2);
  EXPECT_EQ(window->documentEditor()->documentText(), "theirs again\n");
}

TEST_F(DiskChanges, TheWindowChecksWhenItBecomesActive) {
  writeElsewhere("theirs\n");
  QEvent deactivate(QEvent::ActivationChange);
  window->activateWindow();
  // The event is sent directly and the reread may come later, so the result is polled for up to
  // 2000 ms.
  QApplication::sendEvent(window.get(), &deactivate);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->documentEditor()->documentText() == "theirs\n"; }, 2000));
}
} // namespace
