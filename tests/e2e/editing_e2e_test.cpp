// The editing aids as a user drives them with keys in the real window; each test checks the
// bytes the program saves.

#include "EditorDesktop.h"

#include <gtest/gtest.h>

namespace {
class EditingKeys : public EditorDesktop {};

TEST_F(EditingKeys, F2CommentsTheSelectedLinesAndTakesTheSignsOffAgain) {
  writeSettings({});
  const QByteArray original = "one\r\ntwo\r\nthree\r\n";
  const QString file = writeFile("lines.tex", original);
  const QString window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  press(window, {"ctrl+Home", "shift+Down", "shift+Down", "F2"});
  EXPECT_EQ(saveAndRead(window, file, original), "%one\r\n%two\r\nthree\r\n");
  press(window, {"ctrl+Home", "shift+Down", "shift+Down", "F2", "ctrl+End"});
  type(window, "x");
  EXPECT_EQ(saveAndRead(window, file, "%one\r\n%two\r\nthree\r\n"), "one\r\ntwo\r\nthree\r\nx");
}

TEST_F(EditingKeys, F1GoesToTheMatchingBracket) {
  writeSettings({});
  const QByteArray original = "a(b{c}\\(d\\)e)f \\[ x \\] $y$\n";
  const QString file = writeFile("brackets.tex", original);
  const QString window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  press(window, {"ctrl+Home", "Right", "F1"});   // from "(" to its ")"
  type(window, "1");
  press(window, {"End", "Left", "F1"});   // from the closing "$" back to the opening one
  type(window, "2");
  EXPECT_EQ(saveAndRead(window, file, original), "a(b{c}\\(d\\)e1)f \\[ x \\] 2$y$\n");
}

TEST_F(EditingKeys, CompletionFromTheWordList) {
  writeSettings({"[Editor]", "CompletionProposal=Yes", "CompletionTrigger=No", "IMEAutoCtrl=No"});
  const QByteArray original = "% test\n";
  const QString file = writeFile("complete.tex", original);
  const QString window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  press(window, {"ctrl+End"});
  type(window, "\\fra");
  press(window, {"ctrl+space"});
  QThread::msleep(300);
  // \framebox twice, then \frac: Down moves through the list, not the caret.
  press(window, {"Down", "Down", "Return"});
  type(window, "1");
  EXPECT_EQ(saveAndRead(window, file, original), "% test\n\\frac{1}{}");
}

TEST_F(EditingKeys, TheEditMenuByKeys) {
  writeSettings({});
  const QByteArray original = "word\n";
  const QString file = writeFile("menu.tex", original);
  const QString window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  // Select all from the Edit menu, copy, paste with Shift+Ins at the end; then Ctrl+Del only
  // collapses a selection, and undo from the menu takes the last typing back.
  press(window, {"alt+e"});
  press(window, {"a"});
  press(window, {"ctrl+c", "ctrl+End", "shift+Insert", "shift+Up", "ctrl+Delete"});
  type(window, "X");
  press(window, {"alt+e"});
  press(window, {"u"});
  type(window, "Y");
  EXPECT_EQ(saveAndRead(window, file, original), "word\nYword\n");
}
} // namespace
