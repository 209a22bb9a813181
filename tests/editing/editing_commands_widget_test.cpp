// The Edit menu, the comment toggle, the bracket jump and the automatic input-method control
// as the main window runs them on its editors.

#include "ScriptedPrompts.h"
#include "app/EditorPanes.h"
#include "app/MainWindow.h"
#include "editing/EditingController.h"
#include "editing/InputMethodSwitcher.h"
#include "editor/TextEditor.h"
#include "platform/InputMethod.h"
#include "workbench/StatusPanels.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps its open state in a shared bool, so the test can read and set it after the input method
// has moved into the window.
class FakeInputMethod : public InputMethod {
public:
  bool isOpen() const override { return *open; }
  void setOpen(bool on) override { *open = on; }
  // Shared, so the fixture's copy in imOpen stays valid even after the window and its input method
  // are destroyed.
  std::shared_ptr<bool> open = std::make_shared<bool>(false);
};

class EditingCommands : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Points the settings variable at a file in the fresh temporary directory, so no test sees
    // settings written by another.
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    auto im = std::make_unique<FakeInputMethod>();
    // Copied before the move on the next line, which leaves im empty.
    imOpen = im->open;
    window = std::make_unique<MainWindow>(nullptr, std::move(im));
    auto answers = std::make_unique<ScriptedPrompts>();
    // The raw pointer is taken before ownership passes to the window; it is valid only while
    // window lives.
    prompts = answers.get();
    window->setPrompts(std::move(answers));
    window->resize(900, 700);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The keyboard tests send keys to the editor, which must have focus.
    editor()->setFocus();
  }
  void TearDown() override {
    // Cleared so the window is destroyed with no modified document.
    editor()->setDocumentModified(false);
    window.reset();
    // Removed only after the window is gone.
    qunsetenv("QUORLIX_SETTINGS");
  }
  TextEditor *editor() { return window->documentEditor(); }
  void choose(const char *id) {
    window->action(id)->trigger();
    // Lets events posted by the action run before the test checks the result.
    QCoreApplication::processEvents();
  }
  bool enabled(const char *id) { return window->action(id)->isEnabled(); }
  QString panel(int index) { return window->statusPanels().panelText(index); }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
  ScriptedPrompts *prompts = nullptr;
  std::shared_ptr<bool> imOpen;
};

TEST_F(EditingCommands, TheEditMenuShowsWhatCanBeDoneAndItsKeysWorkAfterwards) {
  editor()->setDocumentText(QStringLiteral("abc\n"));
  QApplication::clipboard()->clear();
  window->editing()->updateEditMenu();
  // With no selection, an empty clipboard and no edits yet, every listed item is off.
  for (const char *id : {"CutEdit", "CopyEdit", "DeleteEdit", "Comment1", "PasteEdit", "Undo", "Redo"})
    EXPECT_FALSE(enabled(id)) << id;

  QApplication::clipboard()->setText(QStringLiteral("x"));
  editor()->select(1, 1, 1, 3);
  QTest::keyClicks(editor(), "Z");   // something to undo
  editor()->select(1, 1, 1, 2);
  window->editing()->updateEditMenu();
  // Typing Z over columns 1 to 3 leaves an undo step. The one-character selection enables cut,
  // copy, delete and comment, and the clipboard text enables paste.
  for (const char *id : {"CutEdit", "CopyEdit", "DeleteEdit", "Comment1", "PasteEdit", "Undo"})
    EXPECT_TRUE(enabled(id)) << id;
  EXPECT_FALSE(enabled("Redo"));

  editor()->setDocumentText(QStringLiteral("abc\n"));
  window->editing()->updateEditMenu();
  // enableEditMenu leaves Undo enabled after updateEditMenu has run on the replaced text.
  window->editing()->enableEditMenu();
  EXPECT_TRUE(enabled("Undo"));
}

TEST_F(EditingCommands, DeleteCollapsesTheSelectionAndRemovesNothing) {
  editor()->setDocumentText(QStringLiteral("hello world\n"));
  // The selection runs from column 3 to 8; Delete leaves the caret at its start, column 3.
  editor()->select(1, 3, 1, 8);
  choose("DeleteEdit");
  EXPECT_EQ(editor()->documentText(), QStringLiteral("hello world\n"));
  EXPECT_FALSE(editor()->hasSelectedText());
  EXPECT_EQ(editor()->caretColumn(), 3);
}

TEST_F(EditingCommands, TheEditorsOwnKeysGiveWayToTheMenus) {
  // Ctrl+Del is the Delete item's (the control would delete a word), F2 the comment's.
  editor()->setDocumentText(QStringLiteral("one two\nthree\n"));
  editor()->select(1, 1, 2, 1);
  QTest::keyClick(editor(), Qt::Key_F2);
  EXPECT_EQ(editor()->documentText(), QStringLiteral("%one two\nthree\n"));
  editor()->setCaret(1, 2);
  QTest::keyClick(editor(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(editor()->documentText(), QStringLiteral("%one two\nthree\n"));
  QTest::keyClick(editor(), Qt::Key_D, Qt::ControlModifier);   // no line duplicated
  EXPECT_EQ(editor()->documentText(), QStringLiteral("%one two\nthree\n"));
  editor()->setCaret(2, 1);
  QTest::keyClick(editor(), Qt::Key_T, Qt::ControlModifier);   // bold, not two lines swapped
  EXPECT_TRUE(editor()->lineText(2).startsWith(QStringLiteral("\\textbf{"))) << editor()->lineText(2).toStdString();
  EXPECT_EQ(editor()->lineText(1), QStringLiteral("%one two"));
}

TEST_F(EditingCommands, InsertModeSwitchesBothPanes) {
  choose("WindowSplitHorizontal");
  // The split makes a second pane, and both panes must follow the one mode.
  TextEditor *clone = window->panes()->clone();
  ASSERT_NE(clone, nullptr);
  choose("InsertModeOn");
  // The first trigger turns insert mode off and unchecks the item; the second turns it back on in
  // both panes.
  EXPECT_FALSE(window->action("InsertModeOn")->isChecked());
  EXPECT_FALSE(editor()->insertMode());
  EXPECT_FALSE(clone->insertMode());
  // The status panel text follows the mode.
  EXPECT_EQ(panel(StatusPanels::InsertMode), QStringLiteral("上書き"));
  choose("InsertModeOn");
  EXPECT_TRUE(editor()->insertMode());
  EXPECT_TRUE(clone->insertMode());
  EXPECT_EQ(panel(StatusPanels::InsertMode), QStringLiteral("挿入"));
}

TEST_F(EditingCommands, BracketJumpAndItsMessage) {
  editor()->setDocumentText(QStringLiteral("a(b(c)d)e\n\\{ x\n"));
  editor()->setCaret(1, 2);
  QTest::keyClick(editor(), Qt::Key_F1);
  // From the ( at column 2 the caret jumps to its partner ) at column 8, past the nested pair at 4
  // and 6.
  EXPECT_EQ(editor()->caretColumn(), 8);
  editor()->setCaret(2, 1);
  choose("FindBracketMenu");
  EXPECT_EQ(prompts->texts.value(0), QStringLiteral("対応する \\} は見つかりません"));
}

TEST_F(EditingCommands, TheRunAtTheCaretIsSelectedForReconversion) {
  editor()->setDocumentText(QStringLiteral("ひらがなカタカナ\n"));
  choose("ReConvertMenu");
  // Only the hiragana run is selected, the same four characters CharRunLength gives at index 0,
  // and the text is unchanged.
  EXPECT_EQ(editor()->selectionText(), QStringLiteral("ひらがな"));
  EXPECT_EQ(editor()->documentText(), QStringLiteral("ひらがなカタカナ\n"));
}

// Keys as Qt delivers them (no X11 key events on this platform): with the input method on,
// the backslash and the dollar are typed by the control, once, and the input method is off
// until the name or the mathematics ends.
TEST_F(EditingCommands, TheInputMethodIsOffForNamesAndMathematics) {
  editor()->setDocumentText(QString());
  // The switcher is enabled and the fake input method opened by hand before the first key.
  window->inputMethodSwitcher()->setEnabled(true);
  *imOpen = true;
  QTest::keyClick(editor(), Qt::Key_Backslash, Qt::NoModifier);
  EXPECT_FALSE(*imOpen);
  EXPECT_EQ(panel(StatusPanels::HookState), QStringLiteral("TeX命令 \\"));
  QTest::keyClicks(editor(), "emph");
  // Once the name has letters, the trailing backslash is gone from the panel text.
  EXPECT_EQ(panel(StatusPanels::HookState), QStringLiteral("TeX命令 "));
  QTest::keyClick(editor(), Qt::Key_BraceLeft, Qt::ShiftModifier, -1);
  // The wait gives any deferred reopening time to run before the check.
  QTest::qWait(20);
  EXPECT_TRUE(*imOpen);
  EXPECT_EQ(panel(StatusPanels::HookState), QString());
  QTest::keyClick(editor(), Qt::Key_Dollar, Qt::ShiftModifier);
  // The first dollar opens mathematics and closes the input method.
  EXPECT_FALSE(*imOpen);
  EXPECT_EQ(panel(StatusPanels::HookState), QStringLiteral("$数式 "));
  QTest::keyClicks(editor(), "x");
  QTest::keyClick(editor(), Qt::Key_Dollar, Qt::ShiftModifier);
  QTest::qWait(20);
  // The closing dollar ends the mathematics and the input method opens again.
  EXPECT_TRUE(*imOpen);
  EXPECT_EQ(editor()->documentText(), QStringLiteral("\\emph{$x$"));
}

} // namespace
