// The File menu's history and the project file, in the main window.

#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "app/MainWindow.h"
#include "config/IniFile.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/FileHistory.h"
#include "document/HistoryController.h"
#include "editor/TextEditor.h"
#include "workbench/StatusPanels.h"

#include <QAction>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FileHistoryWindow : public ::testing::Test {
protected:
  // The settings file is written before the window is built, so the window reads it.
  // ScriptedPrompts answers each dialog through onDialog instead of waiting for a user.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    settings = dir.filePath("quorlix.Ini");
    qputenv("QUORLIX_SETTINGS", settings.toUtf8());
    ASSERT_TRUE(WriteWholeFile(settings, "[Editor]\r\nIMEAutoCtrl=No\r\n"));
    window = std::make_unique<MainWindow>();
    auto answers = std::make_unique<ScriptedPrompts>();
    prompts = answers.get();
    window->setPrompts(std::move(answers));
    window->show();
  }
  void TearDown() override {
    window->documentEditor()->setDocumentModified(false);
    window.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  QString file(const QString &name, const QByteArray &text) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(WriteWholeFile(path, text));
    return path;
  }
  // This reads the file again on each call, so the checks see what the window actually wrote to
  // disk.
  QStringList stored() {
    IniFile ini;
    ini.load(settings);
    return ReadHistory(ini);
  }
  void store(const QStringList &history) {
    ASSERT_TRUE(IniFile::update(settings, [&](IniFile &ini) { WriteHistory(ini, history); }));
  }
  QMenu *fileMenu() { return window->menuBar()->findChild<QMenu *>("FileMenu"); }
  // The test rebuilds the menu directly, the same way opening the File menu does.
  void openFileMenu() { window->history()->rebuildMenu(fileMenu()); }

  QTemporaryDir dir;
  QString settings;
  std::unique_ptr<MainWindow> window;
  ScriptedPrompts *prompts = nullptr;
};

// The name holds '=', a space and non-ASCII text to show that they survive the entry format.
// Opening records 1,1. With the caret at 3,2, typing X moves it to 3,3, which the save records.
TEST_F(FileHistoryWindow, OpeningAndSavingRecordThePosition) {
  const QString a = file("a=b 論文.tex", "one\ntwo\nthree\n");
  ASSERT_TRUE(window->documentController()->openFile(a));
  EXPECT_EQ(stored(), QStringList{a + "=/j1,1"});
  window->documentEditor()->setCaret(3, 2);
  QTest::keyClicks(window->documentEditor(), "X");
  ASSERT_TRUE(window->documentController()->save());
  EXPECT_EQ(stored(), QStringList{a + "=/j3,3"});
  EXPECT_TRUE(window->action("ClearFileHistoryMenu")->isVisible());
}

// Six entries give five HistoryItem actions in the menu and a sixth in the submenu. Rebuilding
// again must replace that submenu, not add a second one.
TEST_F(FileHistoryWindow, FiveItemsInTheMenuAndTheRestBelowIt) {
  QStringList six;
  for (int i = 0; i < 6; ++i)
    six << file(QString("f%1.tex").arg(i), "x\n") + "=/j1,1";
  store(six);
  openFileMenu();
  QStringList captions;
  for (QAction *a : fileMenu()->actions())
    if (a->objectName().startsWith("HistoryItem"))
      captions << a->objectName();
  EXPECT_EQ(captions, QStringList({"HistoryItem0", "HistoryItem1", "HistoryItem2", "HistoryItem3", "HistoryItem4"}));
  QMenu *more = fileMenu()->findChild<QMenu *>("HistoryMoreMenu");
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->title(), "ファイル履歴のつづき");
  ASSERT_EQ(more->actions().size(), 1);
  EXPECT_EQ(more->actions().constFirst()->objectName(), "HistoryItem5");
  // Made anew each time: no items pile up.
  openFileMenu();
  EXPECT_EQ(fileMenu()->findChildren<QMenu *>("HistoryMoreMenu").size(), 1);
}

TEST_F(FileHistoryWindow, AnEntryOpensWithTheCaretWhereItWasAndGoesOnTop) {
  const QString a = file("a.tex", "1\n2\n3\n4\n5\n");
  const QString gone = dir.filePath("gone.tex");
  store({gone + "=/j2,1", a + "=/j4,2", dir.filePath("bare.tex")});
  openFileMenu();
  window->action("HistoryItem0")->trigger();   // no such file: nothing happens
  EXPECT_EQ(window->document().name(), Document::untitledName());
  window->action("HistoryItem1")->trigger();
  EXPECT_EQ(window->document().name(), a);
  EXPECT_EQ(window->documentEditor()->caretLine(), 4);
  EXPECT_EQ(window->documentEditor()->caretColumn(), 2);
  EXPECT_EQ(stored().value(0), a + "=/j4,2");
}

// Checked rows are deleted only when the dialog is accepted. A rejected dialog leaves the list
// unchanged, checked rows included.
TEST_F(FileHistoryWindow, TheHistoryWindowDeletesTheCheckedEntries) {
  store({"/x/a.tex=/j1,1", "/x/b.tex=/j1,1", "/x/c.tex=/j1,1"});
  prompts->onDialog = [](QDialog &d) {
    auto *list = d.findChild<QListWidget *>("HistoryListBox");
    list->item(0)->setCheckState(Qt::Checked);
    list->item(2)->setCheckState(Qt::Checked);
    return int(QDialog::Accepted);
  };
  window->action("ClearFileHistoryMenu")->trigger();
  EXPECT_EQ(stored(), QStringList{"/x/b.tex=/j1,1"});
  prompts->onDialog = [](QDialog &d) {
    d.findChild<QListWidget *>("HistoryListBox")->item(0)->setCheckState(Qt::Checked);
    return int(QDialog::Rejected);
  };
  window->action("ClearFileHistoryMenu")->trigger();
  EXPECT_EQ(stored(), QStringList{"/x/b.tex=/j1,1"});
}

// The first trigger takes the file chosen in the file dialog as the project, checks the action and
// names the file in the status panel. The second trigger clears all three.
TEST_F(FileHistoryWindow, TheProjectFileIsChosenAndCleared) {
  const QString main = file("main.tex", "\\documentclass{article}\n");
  prompts->onDialog = [&](QDialog &d) {
    static_cast<QFileDialog &>(d).selectFile(main);
    return int(QDialog::Accepted);
  };
  window->action("SetProjectFile")->trigger();
  EXPECT_EQ(window->document().projectName(), main);
  EXPECT_TRUE(window->action("SetProjectFile")->isChecked());
  EXPECT_EQ(window->statusPanels().panelText(StatusPanels::Project), "Project:main.tex");
  window->action("SetProjectFile")->trigger();
  EXPECT_EQ(window->document().projectName(), QString());
  EXPECT_FALSE(window->action("SetProjectFile")->isChecked());
  EXPECT_EQ(window->statusPanels().panelText(StatusPanels::Project), "No Project");
}

} // namespace
