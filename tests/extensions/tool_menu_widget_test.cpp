// The tools menu in the main window: captured runs in the log pane, detached runs, a program
// that cannot start, and the tools dialog with what it leaves in the settings file.

#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "app/MainWindow.h"
#include "config/IniFile.h"
#include "document/DocumentController.h"
#include "editor/TextEditor.h"
#include "extensions/ToolController.h"
#include "extensions/ToolDialog.h"
#include "typeset/LogPane.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// A folder and a name a shell would take apart.
const QString kAwkwardFolder = QStringLiteral("it's \"my\" $HOME; dir");
const QString kAwkwardName = QStringLiteral("a b $(touch pwned); touch pwned `touch pwned`.tex");

// Each test writes its own settings file, points QUORLIX_SETTINGS at it and builds a fresh main
// window that reads it. The document lives in a folder, and under a name, full of quotes, blanks
// and shell characters, so the runs show whether a path is ever handed to a shell.
class ToolWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    settings = dir.filePath("quorlix.Ini");
    qputenv("QUORLIX_SETTINGS", settings.toUtf8());
    ASSERT_TRUE(QDir(dir.path()).mkpath(kAwkwardFolder));
    document = QDir(dir.filePath(kAwkwardFolder)).filePath(kAwkwardName);
    ASSERT_TRUE(WriteWholeFile(document, "x\n"));
  }
  void TearDown() override {
    close();
    qunsetenv("QUORLIX_SETTINGS");
  }
  void start(const QByteArray &tools, bool open = true) {
    // Every window starts from a settings file holding just these tool lines plus one editor
    // option.
    ASSERT_TRUE(WriteWholeFile(settings, "[Editor]\r\nIMEAutoCtrl=No\r\n[ToolMenu]\r\n" + tools));
    restart();
    if (open) {
      ASSERT_TRUE(window->documentController()->openFile(document, false));
    }
  }
  void restart() {
    close();
    // The prompts object is owned by the window; prompts keeps a raw pointer to it that is only
    // good until the next restart or close.
    window = std::make_unique<MainWindow>();
    auto answers = std::make_unique<ScriptedPrompts>();
    prompts = answers.get();
    window->setPrompts(std::move(answers));
    window->show();
    // Lets the window finish showing before tests read menus or trigger actions.
    QCoreApplication::processEvents();
  }
  void close() {
    if (!window)
      return;
    window->documentEditor()->setDocumentModified(false);
    window.reset();
  }
  QMenu *toolMenu() { return window->menuBar()->findChild<QMenu *>("ToolMenu"); }
  QStringList captions() {
    QStringList out;
    for (QAction *a : toolMenu()->actions())
      out << a->text();
    return out;
  }
  void run(int index) {
    // Items are found by their ToolMenu key number, not by their place in the menu, so run(4)
    // below reaches the second item.
    QAction *item = toolMenu()->findChild<QAction *>(QStringLiteral("ToolMenuItem%1").arg(index));
    ASSERT_NE(item, nullptr);
    item->trigger();
  }
  static bool waitFor(const std::function<bool()> &done) {
    // Polls for up to ten seconds, handling events every 20 ms, while a detached run finishes on
    // its own; the result is one last check made after the loop.
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) {
      QCoreApplication::processEvents();
      QThread::msleep(20);
    }
    return done();
  }
  QStringList pwned() {
    QStringList found;
    // A file named pwned appears only if part of a name or folder was run as a shell command;
    // these are the folders such a command could have started in.
    for (const QString &folder : {dir.path(), dir.filePath(kAwkwardFolder), QDir::currentPath()})
      if (QFileInfo::exists(QDir(folder).filePath("pwned")))
        found << folder;
    return found;
  }

  QTemporaryDir dir;
  QString settings;
  QString document;
  std::unique_ptr<MainWindow> window;
  ScriptedPrompts *prompts = nullptr;
};

TEST_F(ToolWindow, ACapturedRunShowsItsOutputAndRunsInTheDocumentsFolder) {
  // pwd gets no arguments, so its output is just its working folder. printf repeats its format for
  // each argument, giving one bracketed line per name: %b is the file name, while %n and %p are
  // both the stem because there is no project.
  start("ToolMenu0=\"Where\",pwd,,LogDisplay\r\nToolMenu4=\"Names\",printf,[%s]\\n %b %n %p,LogDisplay\r\n");
  EXPECT_EQ(captions(), (QStringList{"Where", "Names"}));
  run(0);
  LogPane *pane = window->logPane();
  EXPECT_TRUE(pane->isOpen());
  // The output shows the run started in the document's folder.
  EXPECT_EQ(pane->text(), dir.filePath(kAwkwardFolder));
  run(4);
  const QString stem = kAwkwardName.chopped(4);
  EXPECT_EQ(pane->text(), QStringLiteral("[%1]\n[%2]\n[%2]").arg(kAwkwardName, stem));
  EXPECT_TRUE(pwned().isEmpty()) << pwned().join(' ').toStdString();
  EXPECT_TRUE(prompts->texts.isEmpty()) << prompts->texts.join(' ').toStdString();
}

TEST_F(ToolWindow, ADetachedRunCopiesTheDocumentAndClosesThePane) {
  start("ToolMenu0=\"Where\",pwd,,LogDisplay\r\nToolMenu1=\"&Copy\",cp,%f %x.bak\r\n"
        "ToolMenu2=\"Mark\",touch,made here\r\n");
  run(0);
  ASSERT_TRUE(window->logPane()->isOpen());
  run(1);
  // A run without LogDisplay closes the pane that the captured run left open.
  EXPECT_FALSE(window->logPane()->isOpen());
  const QString copy = QDir(dir.filePath(kAwkwardFolder)).filePath(kAwkwardName.chopped(4) + ".bak");
  // The copy is made by a detached process, so the test waits for the file instead of reading it
  // at once.
  EXPECT_TRUE(waitFor([&] { return ReadWholeFile(copy) == "x\n"; }));
  // Started in the document's folder.
  run(2);
  // touch gets two words, made and here, and both files appear in the document's folder.
  EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(QDir(dir.filePath(kAwkwardFolder)).filePath("made")); }));
  EXPECT_TRUE(QFileInfo::exists(QDir(dir.filePath(kAwkwardFolder)).filePath("here")));
  EXPECT_TRUE(pwned().isEmpty()) << pwned().join(' ').toStdString();
}

TEST_F(ToolWindow, AProgramThatCannotStartIsReported) {
  start("ToolMenu0=\"Gone\",/no/such/tool,%f\r\nToolMenu1=\"Gone too\",/no/such/tool,%f,LogDisplay\r\n");
  run(0);
  run(1);
  // Both runs report the same message, whether or not their output was to be captured.
  EXPECT_EQ(prompts->texts, (QStringList{"/no/such/tool を起動できません", "/no/such/tool を起動できません"}));
  EXPECT_TRUE(window->logPane()->isOpen());
  // The captured run still opens the pane, which stays empty.
  EXPECT_TRUE(window->logPane()->text().isEmpty());
}

TEST_F(ToolWindow, DialogEditsSurviveARestartAndDeletedToolsStayDeleted) {
  start("ToolMenu3=\"Old\",old,%f\r\nToolMenu6=\"Keep\",keep,%b,LogDisplay\r\n", false);
  int firstShown = -1;
  QString shownProgram;
  prompts->onDialog = [&](QDialog &dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ツールの設定"));
    auto *list = dialog.findChild<QListWidget *>("ListBox1");
    // The dialog opens on slot 3, the first stored tool.
    firstShown = list->currentRow();
    shownProgram = dialog.findChild<QLineEdit *>("Edit2")->text();
    // Button2 deletes the selected tool; the edits to slot 11 that follow are never kept, since
    // Button1 is not pressed.
    dialog.findChild<QPushButton *>("Button2")->click();
    list->setCurrentRow(11);
    dialog.findChild<QLineEdit *>("Edit1")->setText(QStringLiteral("BibTeX"));
    dialog.findChild<QLineEdit *>("Edit3")->setText(QStringLiteral("%n"));
    dialog.findChild<QCheckBox *>("CheckBox1")->setChecked(true);
    return int(QDialog::Accepted);
  };
  window->action("ToolDef")->trigger();
  EXPECT_EQ(firstShown, 3);
  EXPECT_EQ(shownProgram, QStringLiteral("old"));
  // Nothing was registered at 11 (no 登録): only the deletion counts.
  EXPECT_EQ(captions(), (QStringList{"Keep"}));

  prompts->onDialog = [&](QDialog &dialog) {
    dialog.findChild<QListWidget *>("ListBox1")->setCurrentRow(11);
    dialog.findChild<QLineEdit *>("Edit1")->setText(QStringLiteral("BibTeX"));
    // The chooser is replaced so that Button3 fills in the program without opening a file dialog.
    static_cast<ToolDialog &>(dialog).setProgramChooser([] { return QStringLiteral("/usr/bin/pbibtex"); });
    dialog.findChild<QPushButton *>("Button3")->click();
    dialog.findChild<QLineEdit *>("Edit3")->setText(QStringLiteral("%n"));
    dialog.findChild<QCheckBox *>("CheckBox1")->setChecked(true);
    // Button1 registers slot 11 before the dialog is accepted.
    dialog.findChild<QPushButton *>("Button1")->click();
    return int(QDialog::Accepted);
  };
  window->action("ToolDef")->trigger();
  EXPECT_EQ(captions(), (QStringList{"Keep", "BibTeX"}));
  IniFile ini;
  ini.load(settings);
  // The deletion of slot 3 in the first dialog reached the file as a removed key.
  EXPECT_FALSE(ini.hasKey("ToolMenu", "ToolMenu3"));
  EXPECT_EQ(ini.readString("ToolMenu", "ToolMenu11"), QStringLiteral("\"BibTeX\",/usr/bin/pbibtex,%n,LogDisplay"));

  // Deleted again in the same session: gone after a restart too.
  prompts->onDialog = [&](QDialog &dialog) {
    dialog.findChild<QListWidget *>("ListBox1")->setCurrentRow(11);
    dialog.findChild<QPushButton *>("Button2")->click();
    return int(QDialog::Accepted);
  };
  window->action("ToolDef")->trigger();
  // Restarting reloads from the settings file, so this checks what was written, not the live menu.
  restart();
  EXPECT_EQ(captions(), (QStringList{"Keep"}));
}

TEST_F(ToolWindow, TheEleventhToolStartsASecondColumn) {
  QByteArray tools;
  for (int i = 0; i < 12; ++i)
    tools += QStringLiteral("ToolMenu%1=\"t%1\",true,\r\n").arg(i * 3).toUtf8();
  start(tools, false);
  const QList<QAction *> items = toolMenu()->actions();
  ASSERT_EQ(items.size(), 12);
  // Only the eleventh item, at index 10, starts a new menu column.
  for (int i = 0; i < items.size(); ++i)
    EXPECT_EQ(items[i]->property("startsMenuColumn").toBool(), i == 10) << i;
}
} // namespace
