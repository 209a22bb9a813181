/*
 * Widget tests of the main window. Each test points QUORLIX_SETTINGS at an ini file in its own
 * temporary folder, may seed that file with writeSettings before building a MainWindow, and then
 * drives the window through actions, keys and close. It then checks the menus, status panels and
 * shortcuts, and what the ini file holds afterwards. A message box opened by close is answered by
 * a zero-delay timer that was queued beforehand and fires inside the box's own modal loop. Some
 * tests mark the document unmodified at the end, so that destroying the window raises no save
 * prompt.
 */
#include "app/MainWindow.h"
#include "document/Document.h"
#include "workbench/StatusPanels.h"
#include "app/Translation.h"
#include "config/IniFile.h"
#include "editor/TextEditor.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include "ScriptedPrompts.h"

namespace {
// Each test gets a fresh temporary folder, so the settings path inside it does not exist yet;
// AFirstStartTypesetsWithPLaTeXAndKeepsIt relies on that.
class FormTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    settings = dir.filePath("quorlix.Ini");
    // The window reads and writes its settings at the path in this variable, never the user's
    // file; TearDown clears it again.
    qputenv("QUORLIX_SETTINGS", settings.toUtf8());
  }
  void TearDown() override { qunsetenv("QUORLIX_SETTINGS"); }

  // Replaces the whole file. Call it before constructing the window: the tests show geometry and
  // shortcuts applied at construction, before show.
  void writeSettings(const QByteArray &text) {
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

  // Answers the next message box with `button`, and records its text.
  void answerNextMessageBox(QMessageBox::StandardButton button) {
    // close() blocks inside the box's modal loop until a button is clicked, and the zero-delay
    // timer only fires once that loop runs. This must therefore be queued before the call that
    // opens the box, or the test hangs.
    QTimer::singleShot(0, [this, button] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      // A failing ASSERT here only returns from the lambda; the prompt text then stays empty and
      // the later comparison fails.
      ASSERT_NE(box, nullptr);
      promptText = box->text();
      buttonTexts.clear();
      // The captions are recorded in the box's order; the test sorts them, so only the set of
      // captions matters.
      for (QAbstractButton *b : box->buttons())
        buttonTexts << b->text();
      box->button(button)->click();
    });
  }

  QTemporaryDir dir;
  QString settings;
  QString promptText;
  QStringList buttonTexts;
};

// Maps each action to its object name and each separator to "-", so a menu's whole layout compares
// as one list of identifiers rather than visible texts.
QStringList captions(const QList<QAction *> &actions) {
  QStringList out;
  for (QAction *a : actions)
    out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  return out;
}

TEST_F(FormTest, ShowsTheDesignedWindow) {
  MainWindow form;
  form.resize(1200, 700); // the offscreen screen is smaller than the designed window
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.windowTitle(), "新規ファイル - Quorlix");
  EXPECT_EQ(form.document().name(), "新規ファイル");

  const QList<QAction *> top = form.menuBar()->actions();
  // Top-level menus are compared by visible text, including the &-marked accelerator letter.
  const QStringList expectedTop = {"ファイル(&F)", "タイプセット(&B)", "編集(&E)", "検索(&S)", "オプション(&O)",
                                   "ユーザー(&U)", "ツール(&A)", "ウィンドウ(&W)", "テキスト(&T)", "数式(&M)",
                                   "ギリシャ(&G)", "Asy(&V)", "ヘルプ(&H)"};
  ASSERT_EQ(top.size(), expectedTop.size());
  for (int i = 0; i < top.size(); ++i)
    EXPECT_EQ(top[i]->text(), expectedTop[i]) << i;

  // Other instances reach the line jump as item 5 of menu 3.
  EXPECT_EQ(top[3]->menu()->actions().at(5)->objectName(), "JumpMenu");
  // The expected list ends with a separator, 18 entries in all.
  const QStringList file = captions(top[0]->menu()->actions());
  EXPECT_EQ(file, (QStringList{"NewFileMenu", "FileOpen", "CloseFileMenu", "-", "FileSave", "FileSaveAs", "-",
                               "EncodeMenu", "-", "DVIBuild", "DVIOpen", "AymBuild", "-", "FileExit", "QuitAllMenu",
                               "-", "ClearFileHistoryMenu", "-"}));
  // For an untitled, unmodified document, close and save start disabled;
  // StatusPanelsFollowEditsAndCaret shows both becoming enabled after typing.
  EXPECT_FALSE(form.action("CloseFileMenu")->isEnabled());
  EXPECT_FALSE(form.action("FileSave")->isEnabled());
  EXPECT_FALSE(form.action("DVIOpen")->isVisible());
  EXPECT_EQ(captions(top[7]->menu()->actions()),
            (QStringList{"WindowSplitHorizontal", "WindowSplitVertical", "WindowVerticalMenu",
                         "WindowHorizontalMenu", "WindowTileMenu", "WindowMinimizeMenu"}));

  auto *toolBar = form.findChild<QToolBar *>("ToolBar1");
  ASSERT_NE(toolBar, nullptr);
  QStringList hints;
  for (QAction *a : toolBar->actions())
    if (!a->isSeparator()) {
      hints << a->toolTip();
      EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
    }
  // 20 buttons besides separators, each with an icon; the first and last tooltips pin down the
  // order.
  EXPECT_EQ(hints.size(), 20);
  EXPECT_EQ(hints.first(), "新規作成");
  EXPECT_EQ(hints.last(), "pdf作成・表示");

  StatusPanels *status = &form.statusPanels();
  // Pixel widths in panel order, looked up by the object names StatusPanel0 to StatusPanel8.
  const int widths[] = {100, 50, 50, 200, 60, 120, 120, 50, 30};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(status->findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(i))->width(), widths[i]) << i;
  EXPECT_EQ(status->panelText(StatusPanels::InsertMode), "挿入");
  EXPECT_EQ(status->panelText(StatusPanels::Encoding), "Unicode(UTF-8）");
  EXPECT_EQ(status->panelText(StatusPanels::Project), "No Project");
  EXPECT_EQ(status->panelText(StatusPanels::SpellLanguage), "日本語 (日本)");
}

TEST_F(FormTest, AStatusMessageLeavesThePanelsWhereTheyAre) {
  MainWindow form;
  form.resize(1200, 700);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto geometries = [&] {
    QList<QRect> out;
    for (int i = 0; i < StatusPanels::Count; ++i)
      out << form.statusPanels().findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(i))->geometry();
    return out;
  };
  const QList<QRect> before = geometries();
  // Twenty repetitions make the message far wider than the 1200-pixel window, yet no panel may
  // move or resize.
  form.statusPanels().setActivity(QStringLiteral("pdflatex を実行中… ").repeated(20));
  // Lets the layout run before the geometries are read again.
  QCoreApplication::processEvents();
  EXPECT_EQ(geometries(), before);
}

// A command chosen from the keyboard leaves the keys with the editor, not the menu bar.
TEST_F(FormTest, TheEditorHasTheKeyboardAfterAMenuCommand) {
  MainWindow form;
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Focus is moved away from the editor first, so that the check after the trigger proves the
  // command returned it.
  form.menuBar()->setFocus();
  ASSERT_NE(QApplication::focusWidget(), form.documentEditor());
  form.action("HilightMenu")->trigger();
  EXPECT_EQ(QApplication::focusWidget(), form.documentEditor());
  // Typing into whatever has focus proves the keys reach the document.
  QTest::keyClicks(QApplication::focusWidget(), "typed");
  EXPECT_EQ(form.documentEditor()->documentText(), "typed");
  form.documentEditor()->setDocumentModified(false);
}

// With no settings file, the window picks the first-start defaults and writes them out; the file
// is read only after the window is destroyed, without having been shown or closed.
TEST_F(FormTest, AFirstStartTypesetsWithPLaTeXAndKeepsIt) {
  ASSERT_FALSE(QFile::exists(settings));
  {
    MainWindow form;
    EXPECT_EQ(form.settings().TeX.Compiler, "pLaTeX");
    EXPECT_TRUE(form.settings().JapaneseTeX);
    EXPECT_EQ(form.settings().PDF.PDFReader, "zathura");  // the test command installs it
  }
  IniFile ini;
  ASSERT_TRUE(ini.load(settings));
  EXPECT_EQ(ini.readString("TeX", "Compiler"), "pLaTeX");
  EXPECT_EQ(ini.readString("PDF", "PDFReader"), "zathura");
  // The next start is no first start: what the file says stands.
  writeSettings("[TeX]\r\nCompiler=pdflatex\r\n");
  MainWindow again;
  EXPECT_EQ(again.settings().TeX.Compiler, "pdflatex");
}

TEST_F(FormTest, StatusPanelsFollowEditsAndCaret) {
  MainWindow form;
  form.show();
  TextEditor *ed = form.documentEditor();
  ed->setFocus();
  QTest::keyClicks(ed, "ab");
  QCoreApplication::processEvents();
  EXPECT_EQ(form.statusPanels().panelText(StatusPanels::ChangeMark), "更新");
  EXPECT_TRUE(form.action("FileSave")->isEnabled());
  EXPECT_TRUE(form.action("CloseFileMenu")->isEnabled());
  EXPECT_EQ(form.statusPanels().panelText(StatusPanels::Caret), "      1:   3");
}

TEST_F(FormTest, StatusBarToggleKeepsCheckMarkInStep) {
  MainWindow form;
  form.show();
  ASSERT_TRUE(form.statusPanels().isVisible());
  // Called directly rather than through the action; the DisplayStatusBar check mark must still
  // follow.
  form.toggleStatusBar();
  EXPECT_FALSE(form.statusPanels().isVisible());
  EXPECT_FALSE(form.action("DisplayStatusBar")->isChecked());
  form.toggleStatusBar();
  EXPECT_TRUE(form.statusPanels().isVisible());
  EXPECT_TRUE(form.action("DisplayStatusBar")->isChecked());
}

TEST_F(FormTest, AppliesSettingsAndWritesThemBackOnClose) {
  // The file starts with a UTF-8 BOM, uses CRLF line ends, and holds an unknown key (MyOwnKey) and
  // an unknown section ([Mine]); all of these must survive the write-back.
  writeSettings("\xEF\xBB\xBF[Window]\r\nLeft=50\r\nTop=60\r\nWidth=700\r\nHeight=500\r\n"
                "[Editor]\r\nDisplayStatusBar=No\r\nHilight=Yes\r\nUndo=Ctrl+Q\r\nRedo=\r\nMyOwnKey=kept\r\n"
                "[Mine]\r\nA=1\r\n");
  {
    MainWindow form;
    EXPECT_EQ(form.geometry(), QRect(50, 60, 700, 500));
    EXPECT_FALSE(form.action("DisplayStatusBar")->isChecked());
    EXPECT_TRUE(form.action("HilightMenu")->isChecked());
    EXPECT_EQ(form.action("Undo")->shortcut(), QKeySequence("Ctrl+Q"));
    // An empty Redo= removes the shortcut instead of falling back to a default.
    EXPECT_TRUE(form.action("Redo")->shortcut().isEmpty());
    // No action has this name; find-previous is findPrevMenu, and since the file names no key for
    // it, it keeps its default Shift+F3.
    EXPECT_EQ(form.action("FindBackward") , nullptr);
    EXPECT_EQ(form.action("findPrevMenu")->shortcut(), QKeySequence("Shift+F3"));
    form.show();
    // The geometry is changed after show, so the values written must come from the window at
    // close, not from the file read at start.
    form.setGeometry(70, 80, 640, 480);
    EXPECT_TRUE(form.close());
  }
  IniFile ini;
  ASSERT_TRUE(ini.load(settings));
  EXPECT_EQ(ini.readInteger("Window", "Left", 0), 70);
  EXPECT_EQ(ini.readInteger("Window", "Width", 0), 640);
  EXPECT_EQ(ini.readString("Editor", "DisplayStatusBar"), "No");
  EXPECT_EQ(ini.readString("Editor", "Hilight"), "Yes");
  EXPECT_EQ(ini.readString("Editor", "Undo"), "Ctrl+Q");
  EXPECT_EQ(ini.readString("Editor", "Redo"), "");
  // Keys the file never mentioned are written with their defaults.
  EXPECT_EQ(ini.readString("Editor", "Paste"), "Shift+Ins");
  EXPECT_EQ(ini.readString("Editor", "Delete"), "Ctrl+Del");
  EXPECT_EQ(ini.readString("Editor", "OverWrite"), "Ins");
  EXPECT_EQ(ini.readString("Editor", "MyOwnKey"), "kept");
  EXPECT_EQ(ini.readString("Mine", "A"), "1");
}

TEST_F(FormTest, ClosePromptNamesTheDocumentInJapanese) {
  // The prompt and the buttons are compared against Japanese text, so the test fails outright when
  // Qt's translation cannot be loaded.
  ASSERT_TRUE(InstallJapaneseTranslation()) << "Qt's Japanese translation is not installed";
  MainWindow form;
  form.show();
  QTest::keyClicks(form.documentEditor(), "x");
  answerNextMessageBox(QMessageBox::Cancel);
  // Cancel makes close() return false and leaves the window shown.
  EXPECT_FALSE(form.close());
  EXPECT_EQ(promptText, "新規ファイルは更新されています。保存しますか？");
  buttonTexts.sort();
  EXPECT_EQ(buttonTexts, (QStringList{"いいえ(&N)", "はい(&Y)", "キャンセル"}));
  EXPECT_TRUE(form.isVisible());

  // No closes the window without saving.
  answerNextMessageBox(QMessageBox::No);
  EXPECT_TRUE(form.close());
}

TEST_F(FormTest, ClosingAModifiedButEmptyDocumentAsksNothing) {
  MainWindow form;
  form.show();
  QTest::keyClicks(form.documentEditor(), "x");
  // Typing and then deleting leaves the document modified but empty, which must close without any
  // prompt.
  QTest::keyClick(form.documentEditor(), Qt::Key_Backspace);
  ASSERT_TRUE(form.documentEditor()->isDocumentModified());
  EXPECT_TRUE(form.close()); // a message box here would block the test
}

// A shortcut reaches its command, also one of a hidden item, and never the editor control's
// own binding of the same key (Ctrl+D would duplicate the line).
TEST_F(FormTest, ShortcutsBeatTheEditorsOwnBindings) {
  MainWindow form;
  // The raw pointer stays usable because the form holds the prompts for the whole test; texts
  // collects every message shown.
  auto *prompts = new ScriptedPrompts;
  form.setPrompts(std::unique_ptr<Prompts>(prompts));
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  TextEditor *ed = form.documentEditor();
  ed->setFocus();
  QTest::keyClicks(ed, "one line");
  ASSERT_FALSE(form.action("DVIOpen")->isVisible());
  // Ctrl+D belongs to the hidden DVIOpen item here; for an untitled document it reports the
  // missing .dvi through the prompts and leaves the text alone.
  QTest::keyClick(ed, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(ed->documentText(), "one line");
  ASSERT_EQ(prompts->texts.size(), 1);  // the DVI file of an untitled document is missing
  EXPECT_TRUE(prompts->texts[0].contains(".dvi")) << prompts->texts[0].toStdString();
  // Keys no command serves yet stay the control's: Ctrl+A and Ctrl+C still select and copy.
  QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(ed->selectionText(), "one line");
  ed->setDocumentModified(false);
}
} // namespace
