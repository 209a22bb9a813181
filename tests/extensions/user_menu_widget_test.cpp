// The user menu in the main window: its items from the settings file, insertion with the
// caret move, the definition dialog and what it leaves in the file, and the clipboard set.

#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "app/MainWindow.h"
#include "config/IniFile.h"
#include "editor/TextEditor.h"
#include "extensions/UserMenuController.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Each test gets its own settings file in a temporary directory, named through QUORLIX_SETTINGS,
// and a MainWindow on it; the helpers read both the menu the window shows and what it left in the
// file.
class UserMenuWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    settings = dir.filePath("quorlix.Ini");
    // Set before any window exists, so every window that restart creates is given this path.
    qputenv("QUORLIX_SETTINGS", settings.toUtf8());
  }
  // The window is closed while QUORLIX_SETTINGS still names the temporary file.
  void TearDown() override {
    close();
    qunsetenv("QUORLIX_SETTINGS");
  }
  // Replaces the whole settings file with `ini`, then opens a fresh window on it.
  void start(const QByteArray &ini) {
    ASSERT_TRUE(WriteWholeFile(settings, ini));
    restart();
  }
  // A new window on the settings file as it is now, as at the next start of the program.
  void restart() {
    // The old window is destroyed before the new one is made, so the new one reads the file after
    // anything the old one wrote.
    close();
    window = std::make_unique<MainWindow>();
    // Scripted prompts make each dialog run the callback set by define instead of waiting for a
    // user; the raw pointer is kept after ownership moves to the window.
    auto answers = std::make_unique<ScriptedPrompts>();
    prompts = answers.get();
    window->setPrompts(std::move(answers));
    window->userMenus()->setClipboardPause(1);
    window->show();
    // Lets the shown window handle pending events before a test inspects its menu.
    QCoreApplication::processEvents();
  }
  void close() {
    if (!window)
      return;
    // Tests edit the document, so its modified flag is cleared before the window is destroyed.
    window->documentEditor()->setDocumentModified(false);
    window.reset();
  }
  // The menu is found by object name under the menu bar, so it is only valid after start or
  // restart.
  QMenu *userMenu() { return window->menuBar()->findChild<QMenu *>("UserMenu"); }
  QStringList captions() {
    QStringList out;
    for (QAction *a : userMenu()->actions())
      out << a->text();
    return out;
  }
  // Items are found by object name, UserMenuItem plus the table index, not by position: item(7) is
  // table entry 7 even when entries before it are empty.
  QAction *item(int index) { return userMenu()->findChild<QAction *>(QStringLiteral("UserMenuItem%1").arg(index)); }
  QString stored(const QString &key, const QString &section = QStringLiteral("UserMenu")) {
    IniFile ini;
    ini.load(settings);
    return ini.hasKey(section, key) ? ini.readString(section, key) : QStringLiteral("<none>");
  }
  // Runs the definition dialog with `edit` acting in it, then OK or Cancel.
  void define(const std::function<void(QDialog &)> &edit, bool ok = true) {
    // The callback's return value becomes the dialog's result, so `ok` chooses between OK and
    // Cancel after `edit` has acted.
    prompts->onDialog = [&, ok](QDialog &dialog) {
      edit(dialog);
      return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    // `edit` is captured by reference, which holds because the dialog runs and returns within this
    // trigger.
    window->action("UserMenuDef")->trigger();
  }
  // Rows of ListBox1 are table indices: selecting row 9 and saving writes UserMenu9.
  static void select(QDialog &dialog, int row) { dialog.findChild<QListWidget *>("ListBox1")->setCurrentRow(row); }
  static void click(QDialog &dialog, const char *button) { dialog.findChild<QPushButton *>(button)->click(); }
  // Edit2 takes the text in its stored form, with #13#10 for a line break; the spin boxes take the
  // caret rows and columns.
  static void fill(QDialog &dialog, const QString &caption, const QString &text, int rows, int columns) {
    dialog.findChild<QLineEdit *>("Edit1")->setText(caption);
    dialog.findChild<QLineEdit *>("Edit2")->setText(text);
    dialog.findChild<QSpinBox *>("SpinEdit1")->setValue(rows);
    dialog.findChild<QSpinBox *>("SpinEdit2")->setValue(columns);
  }

  QTemporaryDir dir;
  QString settings;
  std::unique_ptr<MainWindow> window;
  // Owned by the window, and replaced with it on each restart.
  ScriptedPrompts *prompts = nullptr;
};

TEST_F(UserMenuWindow, ItemsComeFromTheFileAndABadNumberSparesTheRest) {
  start("[Editor]\r\nIMEAutoCtrl=No\r\n[UserMenu]\r\nUserMenu0=\"&Frac\",\\frac{}{},0,-3\r\n"
        "UserMenu3=Sum,\\sum,x,0,CopyToClipboard\r\nUserMenu7=\"Env\",\\begin{a}#13#10#13#10\\end{a},-1,0\r\n"
        "[UserMenuEnglish]\r\nUserMenuEnglish1=\"English\",E,0,0\r\n");
  // Captions come in index order with empty slots skipped; the English section is not shown in
  // Japanese mode.
  EXPECT_EQ(captions(), (QStringList{"&Frac", "Sum", "Env"}));
  ASSERT_NE(item(3), nullptr);
  EXPECT_TRUE(item(3)->isChecked());
  EXPECT_FALSE(item(0)->isChecked());

  TextEditor *editor = window->documentEditor();
  editor->setDocumentText(QStringLiteral("ab"));
  // The caret is at the end of "ab"; the entry's 0,-3 moves it three places back from the end of
  // "\frac{}{}", into the first pair of braces, where "x" then lands.
  editor->goToLine(1, 3);
  item(0)->trigger();
  editor->replaceSelection(QStringLiteral("x"));
  EXPECT_EQ(editor->documentText(), QStringLiteral("ab\\frac{x}{}"));

  // The check mark shows the clipboard set: choosing the item keeps it.
  item(3)->trigger();
  EXPECT_TRUE(item(3)->isChecked());

  // CR LF becomes the document's line break; the caret goes up to the empty middle line.
  editor->setDocumentText(QString());
  item(7)->trigger();
  EXPECT_EQ(editor->documentText(), QStringLiteral("\\begin{a}\n\n\\end{a}"));
  EXPECT_EQ(editor->caretLine(), 2);
}

TEST_F(UserMenuWindow, EnglishModeReadsAndWritesItsOwnSection) {
  start("[TeX]\r\nLanguage=英語\r\n[Editor]\r\nIMEAutoCtrl=No\r\n[UserMenu]\r\nUserMenu0=\"J\",J,0,0\r\n"
        "[UserMenuEnglish]\r\nUserMenuEnglish1=\"English\",E,0,0\r\n");
  // With the [TeX] Language value given here, only the English section's entries are shown.
  EXPECT_EQ(captions(), (QStringList{"English"}));
  QString title;
  define([&](QDialog &dialog) {
    title = dialog.windowTitle();
    // Deleting row 1 removes UserMenuEnglish1, while the Japanese key in [UserMenu] stays
    // untouched.
    select(dialog, 1);
    click(dialog, "Button2");
  });
  EXPECT_EQ(title, QStringLiteral("ユーザーメニューの定義 (英語モード)"));
  EXPECT_EQ(stored("UserMenuEnglish1", "UserMenuEnglish"), QStringLiteral("<none>"));
  EXPECT_EQ(stored("UserMenu0"), QStringLiteral("\"J\",J,0,0"));
}

TEST_F(UserMenuWindow, DeletedEntriesStayDeletedAfterARestart) {
  start("[Editor]\r\nIMEAutoCtrl=No\r\n[UserMenu]\r\nUserMenu2=\"Old\",O,0,0\r\nUserMenu5=\"Keep\",K,0,0\r\n");
  QString title;
  int firstShown = -1;
  define([&](QDialog &dialog) {
    title = dialog.windowTitle();
    firstShown = dialog.findChild<QListWidget *>("ListBox1")->currentRow();
    // The loaded entry 2 goes; a new one comes at 9, with a comma and a line break.
    click(dialog, "Button2");
    select(dialog, 9);
    fill(dialog, QStringLiteral("New"), QStringLiteral("a,b#13#10c"), 0, -1);
    click(dialog, "Button1");
  });
  EXPECT_EQ(title, QStringLiteral("ユーザーメニューの定義 (日本語モード)"));
  // The dialog opens on the first defined entry, 2.
  EXPECT_EQ(firstShown, 2);
  EXPECT_EQ(captions(), (QStringList{"Keep", "New"}));
  EXPECT_EQ(stored("UserMenu2"), QStringLiteral("<none>"));
  // The typed comma is stored as #44, while the typed #13#10 is kept as it is.
  EXPECT_EQ(stored("UserMenu9"), QStringLiteral("\"New\",a#44b#13#10c,0,-1"));

  // The entry defined in this session is deleted again before the program ends.
  QString shown;
  define([&](QDialog &dialog) {
    select(dialog, 9);
    shown = dialog.findChild<QLineEdit *>("Edit2")->text();
    click(dialog, "Button2");
  });
  // The edit field shows the text in its stored form, with the comma as typed.
  EXPECT_EQ(shown, QStringLiteral("a,b#13#10c"));
  // The restart reads the file from disk, so the second deletion must have removed the key that
  // the first one wrote.
  restart();
  EXPECT_EQ(captions(), (QStringList{"Keep"}));
  EXPECT_EQ(stored("UserMenu9"), QStringLiteral("<none>"));
}

TEST_F(UserMenuWindow, CancelKeepsTheTableAndTheMenu) {
  start("[Editor]\r\nIMEAutoCtrl=No\r\n[UserMenu]\r\nUserMenu1=\"One\",1,0,0\r\n");
  // Cancel discards the deletion, so neither the menu nor the file changes.
  define([&](QDialog &dialog) { click(dialog, "Button2"); }, false);
  EXPECT_EQ(captions(), (QStringList{"One"}));
  EXPECT_EQ(stored("UserMenu1"), QStringLiteral("\"One\",1,0,0"));
}

TEST_F(UserMenuWindow, TheClipboardTakesTheMarkedTextsLargestIndexFirst) {
  start("[Editor]\r\nIMEAutoCtrl=No\r\n[UserMenu]\r\nUserMenu2=\"two\",second#13#10line,0,0,CopyToClipboard\r\n"
        "UserMenu3=\"three\",not,0,0\r\nUserMenu5=\"five\",fifth,0,0,CopyToClipboard\r\n");
  QClipboard *clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("before"));
  QStringList seen;
  // dataChanged records each text the button puts on the clipboard, not only the last one.
  const auto connection =
      QObject::connect(clipboard, &QClipboard::dataChanged, [&] { seen << clipboard->text(); });
  // Each marked entry's text goes onto the clipboard in turn, largest index first, so the lowest
  // marked entry ends up there; unmarked 3 is skipped and CR LF becomes a line feed.
  window->action("ClipboardButton")->trigger();
  QObject::disconnect(connection);
  EXPECT_EQ(seen, (QStringList{"fifth", "second\nline"}));
  EXPECT_EQ(clipboard->text(), QStringLiteral("second\nline"));
}

TEST_F(UserMenuWindow, NoMarkedEntryLeavesTheClipboardAlone) {
  start("[Editor]\r\nIMEAutoCtrl=No\r\n[UserMenu]\r\nUserMenu3=\"three\",not,0,0\r\n");
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  // With no marked entry, the clipboard is never set and keeps the earlier text.
  window->action("ClipboardButton")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}
} // namespace
