// The primitives the insertion menus are built from: the environment, the caret move with
// its wrap-around rule, and the one-line question.

#include "ScriptedPrompts.h"
#include "authoring/InputDialog.h"
#include "authoring/Insertion.h"
#include "editor/TextEditor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh editor, resized and shown before any text is set.
class Insertion : public ::testing::Test {
protected:
  Insertion() {
    editor.resize(600, 400);
    editor.show();
  }
  TextEditor editor;
};

TEST_F(Insertion, AnEnvironmentInTheMiddleOfALine) {
  editor.setDocumentText(QStringLiteral("before after\r\n"));
  // Column 8 comes after "before " (7 characters), so the environment goes in before "after", and
  // "after" moves to its own row after \end.
  editor.setCaret(1, 8);
  InsertEnvironment(editor, QStringLiteral("itemize"));
  // The document's own line breaks, never a mixture.
  EXPECT_EQ(editor.documentText(), QStringLiteral("before \\begin{itemize}\r\n\r\n\\end{itemize}\r\nafter\r\n"));
  // The caret ends on the empty row 2 between \begin and \end, counted from 1.
  EXPECT_EQ(editor.caretLine(), 2);
  EXPECT_EQ(editor.caretColumn(), 1);
  editor.undo();
  EXPECT_EQ(editor.documentText(), QStringLiteral("before after\r\n"));
}

TEST_F(Insertion, CaretMovesWrapAroundTheStartOfARow) {
  const struct { int line, column, rows, columns, wantLine, wantColumn; } cases[] = {
      {5, 2, 0, -3, 4, 3},    // three to the left of the end of row 4 ("abcde" ends at column 6)
      {5, 2, 0, -1, 5, 1},
      {5, 2, 0, -2, 5, 1},    // column 0 is column 1
      {2, 1, -1, 3, 1, 4},
      {5, 2, 9, 0, 6, 1},     // beyond the text: its last row
  };
  for (const auto &c : cases) {
    // The text ends in a break, so its last row is the empty row 6. That is where a move past the
    // end lands.
    editor.setDocumentText(QStringLiteral("one\ntwo\nthree\nabcde\nxyz\n"));
    editor.setCaret(c.line, c.column);
    MoveCaretWrapping(editor, c.rows, c.columns);
    EXPECT_EQ(editor.caretLine(), c.wantLine) << c.line << ',' << c.column << " by " << c.rows << ',' << c.columns;
    EXPECT_EQ(editor.caretColumn(), c.wantColumn) << c.line << ',' << c.column << " by " << c.rows << ',' << c.columns;
  }
}

// On accept, the answer is copied into `text` exactly as typed, including the blank. On reject,
// `text` is left alone even though "Edit1" was changed.
TEST(InputDialogTest, ConfirmedAnswersAndCancelledOnes) {
  ScriptedPrompts prompts;
  prompts.onDialog = [](QDialog &d) {
    d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral(" 3"));
    return int(QDialog::Accepted);
  };
  QString text = QStringLiteral("2");
  EXPECT_TRUE(ExecuteInputDialog(prompts, nullptr, QStringLiteral("行列"), QStringLiteral("行数"), text));
  EXPECT_EQ(text, QStringLiteral(" 3"));   // exactly as typed
  prompts.onDialog = [](QDialog &d) {
    d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("9"));
    return int(QDialog::Rejected);
  };
  EXPECT_FALSE(ExecuteInputDialog(prompts, nullptr, QStringLiteral("行列"), QStringLiteral("行数"), text));
  EXPECT_EQ(text, QStringLiteral(" 3"));
  // ShowInputDialog gives back the initial text when the dialog is rejected, as the scripted
  // handler still does here.
  EXPECT_EQ(ShowInputDialog(prompts, nullptr, QStringLiteral("t"), QStringLiteral("p"), QStringLiteral("init")),
            QStringLiteral("init"));
}

// The real modal dialog: Enter in the answer confirms, Esc cancels, and a close after an
// earlier confirmation still cancels.
TEST(InputDialogTest, EnterConfirmsEscAndTheCloseBoxCancel) {
  MessageBoxPrompts prompts(nullptr);
  // A zero-delay timer fires once the modal dialog's own event loop runs. It then acts on the
  // visible InputDialog found among the top-level widgets.
  auto answerWith = [](std::function<void(QDialog &)> act) {
    QTimer::singleShot(0, [act] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<InputDialog *>(w); d && d->isVisible())
          act(*d);
    });
  };
  answerWith([](QDialog &d) {
    auto *edit = d.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    edit->setText(QStringLiteral("5"));
    QTest::keyClick(edit, Qt::Key_Return);
  });
  QString text;
  EXPECT_TRUE(ExecuteInputDialog(prompts, nullptr, QStringLiteral("t"), QStringLiteral("p"), text));
  EXPECT_EQ(text, QStringLiteral("5"));
  answerWith([](QDialog &d) { QTest::keyClick(d.findChild<QLineEdit *>(QStringLiteral("Edit1")), Qt::Key_Escape); });
  EXPECT_FALSE(ExecuteInputDialog(prompts, nullptr, QStringLiteral("t"), QStringLiteral("p"), text));
  // Closing the window counts as Cancel, so `text` keeps the "5" confirmed by the first dialog.
  answerWith([](QDialog &d) { d.close(); });
  EXPECT_FALSE(ExecuteInputDialog(prompts, nullptr, QStringLiteral("t"), QStringLiteral("p"), text));
  EXPECT_EQ(text, QStringLiteral("5"));
}

TEST(InputDialogTest, ALongPromptWidensTheDialog) {
  InputDialog shortOne(nullptr, QStringLiteral("t"), QString(10, u'x'), QString());
  InputDialog longOne(nullptr, QStringLiteral("t"), QString(40, u'x'), QString());
  // The 40-character prompt is widened by 20 units more than the 10-character one, scaled by the
  // horizontal logical DPI over 120.
  EXPECT_EQ(longOne.width() - shortOne.width(), 20 * longOne.logicalDpiX() / 120);
}

} // namespace
