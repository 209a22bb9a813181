/*
 * Drives a CompletionPopup attached to a real TextEditor inside a shown window, sending keys and
 * mouse events through QTest. The fixture gives the popup a fixed list of eight entries and turns
 * off the typed-backslash trigger. Each test then opens the list with showForWordAtCaret, except
 * the last, which turns the trigger back on. The tests check filtering as the word changes,
 * keyboard steering that leaves the caret and text alone, the edit made on picking, and the events
 * that hide the list.
 */
#include "editing/CompletionPopup.h"
#include "editor/TextEditor.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Three entries start with \f and two with \fr. The empty insert text of \bare makes it match
// through its display text.
const QList<CompletionEntry> kEntries = {
    {"\\frac{}{}", "\\frac{分子}{分母}"},
    {"\\framebox{}", "\\framebox{テキスト}"},
    {"\\footnote{}", "\\footnote{脚注}"},
    {"\\alpha", "\\alpha"},
    {"\\begin{itemize} \\end{itemize}", "\\begin{itemize} … \\end{itemize}"},
    {"", "\\bare"},
    {"\\section{}", "\\section{見出し}"},
    {"\\section*{}", "\\section*{見出し}"},
};

class CompletionPopupTest : public testing::Test {
protected:
  // Members initialize in declaration order, so editor is set before popup is built on it. The
  // layout reparents editor and other into window, which deletes them only after popup, the last
  // member, has been destroyed.
  CompletionPopupTest() : editor(new TextEditor), other(new QLineEdit), popup(*editor) {
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(editor);
    layout->addWidget(other);
    window.resize(640, 400);
    window.show();
    window.activateWindow();
    // QTest keystrokes reach the focused widget only once the window is active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    editor->setFocus();
    popup.setEntries(kEntries);
    // Without this, typed backslashes would open the list on a timer in the middle of the tests.
    popup.setTriggerEnabled(false);
  }

  void type(const QString &text) { QTest::keyClicks(editor, text); }
  void key(Qt::Key k) { QTest::keyClick(editor, k); }
  // Gives line and column as the editor reports them; "x \fr" leaves the caret at (1, 6), so both
  // count from 1.
  QPoint caret() const { return {editor->caretLine(), editor->caretColumn()}; }
  // Finds the list by object name among the window's children, giving null if there is none.
  QListWidget *list() const { return window.findChild<QListWidget *>(QStringLiteral("CompletionList")); }

  QWidget window;
  TextEditor *editor;
  QLineEdit *other;
  CompletionPopup popup;
};

TEST_F(CompletionPopupTest, ListsMatchesAndSteersWithoutMovingTheCaret) {
  type("x \\fr");
  popup.showForWordAtCaret();
  ASSERT_TRUE(popup.isVisible());
  EXPECT_EQ(popup.visibleDisplayTexts(), QStringList({"\\frac{分子}{分母}", "\\framebox{テキスト}"}));
  EXPECT_EQ(popup.currentDisplayText(), "\\frac{分子}{分母}");
  // A child of the editor's window that leaves the keyboard to the editor.
  ASSERT_NE(list(), nullptr);
  EXPECT_EQ(list()->parentWidget(), &window);
  EXPECT_FALSE(list()->isWindow());
  EXPECT_TRUE(editor->hasFocus());

  key(Qt::Key_Down);
  EXPECT_EQ(popup.currentDisplayText(), "\\framebox{テキスト}");
  key(Qt::Key_Down);   // stays on the last entry
  EXPECT_EQ(popup.currentDisplayText(), "\\framebox{テキスト}");
  key(Qt::Key_Up);
  key(Qt::Key_Up);
  EXPECT_EQ(popup.currentDisplayText(), "\\frac{分子}{分母}");
  // The popup takes the arrow keys, so caret and text are as they were after typing.
  EXPECT_EQ(caret(), QPoint(1, 6));
  EXPECT_EQ(editor->documentText(), "x \\fr");

  key(Qt::Key_Return);
  EXPECT_FALSE(popup.isVisible());
  // Return replaces the typed \fr with the insert text; column 9 is one past the 8 characters of
  // "x \frac{".
  EXPECT_EQ(editor->documentText(), "x \\frac{}{}");
  EXPECT_EQ(caret(), QPoint(1, 9));   // inside the first braces
  EXPECT_TRUE(editor->hasFocus());
}

// "*" ends a word, except where it goes on to a name of the list.
TEST_F(CompletionPopupTest, AStarThatContinuesANameIsTyped) {
  type("\\section");
  popup.showForWordAtCaret();
  // The list stays open and narrows to the starred name, and the star is not typed a second time
  // on Return.
  type("*");
  ASSERT_TRUE(popup.isVisible());
  EXPECT_EQ(popup.visibleDisplayTexts(), QStringList({"\\section*{見出し}"}));
  key(Qt::Key_Return);
  EXPECT_EQ(editor->documentText(), "\\section*{}");
}

TEST_F(CompletionPopupTest, TypingFiltersAndBackspacePastTheBackslashHides) {
  type("\\f");
  popup.showForWordAtCaret();
  // \frac, \framebox and \footnote all start with \f.
  EXPECT_EQ(popup.visibleDisplayTexts().size(), 3);
  type("r");
  EXPECT_EQ(editor->documentText(), "\\fr");
  EXPECT_EQ(popup.visibleDisplayTexts(), QStringList({"\\frac{分子}{分母}", "\\framebox{テキスト}"}));
  type("o");   // nothing starts with \fro
  EXPECT_FALSE(popup.isVisible());

  editor->setDocumentText(QString());
  type("\\fr");
  popup.showForWordAtCaret();
  key(Qt::Key_Backspace);
  key(Qt::Key_Backspace);
  EXPECT_EQ(popup.visibleDisplayTexts().size(), kEntries.size());   // "\" alone matches all
  // Removing the backslash leaves no word to complete, so the list hides and the text is empty.
  key(Qt::Key_Backspace);
  EXPECT_FALSE(popup.isVisible());
  EXPECT_EQ(editor->documentText(), "");
}

TEST_F(CompletionPopupTest, EndTokenPicksAndFollows) {
  type("\\al");
  popup.showForWordAtCaret();
  // The blank is an end token: it picks the current entry and is typed after it, leaving the caret
  // at column 8 past "\alpha ".
  type(" ");
  EXPECT_FALSE(popup.isVisible());
  EXPECT_EQ(editor->documentText(), "\\alpha ");
  EXPECT_EQ(caret(), QPoint(1, 8));

  // An entry with arguments takes the caret into them; the end token is not typed.
  type("\\fr");
  popup.showForWordAtCaret();
  type(",");
  EXPECT_EQ(editor->documentText(), "\\alpha \\frac{}{}");
  // Column 14 follows the 13 characters of "\alpha \frac{", just inside the first brace; no comma
  // was inserted.
  EXPECT_EQ(caret(), QPoint(1, 14));
}

TEST_F(CompletionPopupTest, EscapeAndCaretLeavingAndFocusLossHide) {
  type("\\fr");
  popup.showForWordAtCaret();
  key(Qt::Key_Escape);
  EXPECT_FALSE(popup.isVisible());
  EXPECT_EQ(editor->documentText(), "\\fr");

  popup.showForWordAtCaret();
  // Home moves the caret out of the word, which hides the list.
  key(Qt::Key_Home);
  EXPECT_FALSE(popup.isVisible());
  EXPECT_EQ(caret(), QPoint(1, 1));

  key(Qt::Key_End);
  popup.showForWordAtCaret();
  ASSERT_TRUE(popup.isVisible());
  // Moving focus to the other widget hides the list.
  other->setFocus();
  EXPECT_FALSE(popup.isVisible());
}

TEST_F(CompletionPopupTest, EnvironmentOpensOnItsOwnLinesAndUndoesInOneStep) {
  editor->setDocumentText("a\n\\be");
  // Caret (2, 4) is just after \be on the second line.
  editor->setCaret(2, 4);
  type("g");
  popup.showForWordAtCaret();
  EXPECT_EQ(popup.visibleDisplayTexts(), QStringList({"\\begin{itemize} … \\end{itemize}"}));
  key(Qt::Key_Tab);
  EXPECT_EQ(editor->documentText(), "a\n\\begin{itemize} \n\n\\end{itemize}");
  EXPECT_EQ(editor->lineCount(), 4);
  EXPECT_EQ(caret(), QPoint(3, 1));

  // One undo removes the whole completion but keeps the typed g.
  editor->undo();
  EXPECT_EQ(editor->documentText(), "a\n\\beg");
}

TEST_F(CompletionPopupTest, DoubleClickPicksAndEntryWithoutInsertTextUsesItsDisplayText) {
  type("\\b");
  popup.showForWordAtCaret();
  ASSERT_EQ(popup.visibleDisplayTexts(), QStringList({"\\begin{itemize} … \\end{itemize}", "\\bare"}));
  QListWidget *l = list();
  // Centre of the second visible row, which is \bare.
  const QPoint at = l->visualItemRect(l->item(1)).center();
  // As a real double click arrives: a click, then the second press as a double click.
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
  // A single click only moves the current entry, and focus stays in the editor.
  EXPECT_EQ(popup.currentDisplayText(), "\\bare");
  EXPECT_TRUE(editor->hasFocus());
  QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(popup.isVisible());
  // With no insert text, the display text replaces \b.
  EXPECT_EQ(editor->documentText(), "\\bare");
  EXPECT_TRUE(editor->hasFocus());
}

TEST_F(CompletionPopupTest, ReadOnlyAndViewOnlyEditorsAreLeftAlone) {
  type("\\fr");
  editor->setReadOnly(true);
  popup.showForWordAtCaret();
  EXPECT_FALSE(popup.isVisible());
  editor->setReadOnly(false);

  popup.showForWordAtCaret();
  // View-only mode is set while the list is open, so Return hides the list and inserts nothing.
  editor->setViewOnly(true);
  key(Qt::Key_Return);
  EXPECT_FALSE(popup.isVisible());
  EXPECT_EQ(editor->documentText(), "\\fr");
}

TEST_F(CompletionPopupTest, TypedBackslashOpensTheListAfterTheInterval) {
  popup.setTriggerEnabled(true);
  // Interval 0 lets the list appear as soon as events are processed; the two-second wait is only
  // an upper bound.
  popup.setTriggerInterval(0);
  type("x\\");
  EXPECT_TRUE(QTest::qWaitFor([&] { return popup.isVisible(); }, 2000));
  // A lone backslash matches all eight entries.
  EXPECT_EQ(popup.visibleDisplayTexts().size(), kEntries.size());
  key(Qt::Key_Escape);

  // Typed on before the timer fired: the list is for the whole word.
  type("\\fo");
  EXPECT_TRUE(QTest::qWaitFor([&] { return popup.isVisible(); }, 2000));
  EXPECT_EQ(popup.visibleDisplayTexts(), QStringList({"\\footnote{脚注}"}));
  key(Qt::Key_Escape);

  // Not when the caret has left the word by then, nor for a backslash the editor refused.
  type("\\ ");
  // A short wait gives a pending timer the chance to fire before the check that nothing opened.
  QTest::qWait(50);
  EXPECT_FALSE(popup.isVisible());
  editor->setReadOnly(true);
  type("\\");
  QTest::qWait(50);
  EXPECT_FALSE(popup.isVisible());
  editor->setReadOnly(false);

  popup.setTriggerEnabled(false);
  type("\\");
  QTest::qWait(50);
  EXPECT_FALSE(popup.isVisible());
}

}  // namespace
