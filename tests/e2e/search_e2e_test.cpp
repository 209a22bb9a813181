// The Search menu as a user drives it with keys in the real window; each test checks the
// bytes the program saves.

#include "EditorDesktop.h"

#include <gtest/gtest.h>

namespace {
class SearchKeys : public EditorDesktop {
protected:
  // Waits until a dialog has gone and the main window has the keyboard again.
  void settle() { QThread::msleep(300); }
  // Keys as a keyboard sends them (XTEST) to the window that has the focus.
  void typeInto(const QString &dialog, const QString &text) {
    focus(dialog);
    x.run("xdotool", {"type", "--delay", "30", text});
  }
  void pressInto(const QString &dialog, const QStringList &keys) {
    focus(dialog);
    x.run("xdotool", QStringList{"key", "--delay", "30"} + keys);
  }
};

TEST_F(SearchKeys, CtrlGJumpsToTheLineAndColumnTyped) {
  writeSettings({});
  const QByteArray original = "first line\r\nsecond line\r\nthird line\r\nfourth\r\n";
  const QString file = writeFile("jump.tex", original);
  const QString window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  // A dialog opened by a key sent to the window alone (XSendEvent) does not take the keyboard
  // afterwards; a keyboard's key does.
  pressInto(window, {"ctrl+g"});
  const QString dialog = x.waitForWindow("^指定行への移動$");
  ASSERT_FALSE(dialog.isEmpty());
  typeInto(dialog, "3, 2");
  pressInto(dialog, {"Return"});
  settle();
  type(window, "#");
  EXPECT_EQ(saveAndRead(window, file, original), "first line\r\nsecond line\r\nt#hird line\r\nfourth\r\n");
}

// A regular expression over the whole text, every match replaced at once; one undo takes it
// all back.
TEST_F(SearchKeys, CtrlRReplacesEveryMatchOfARegexAndOneUndoTakesItBack) {
  writeSettings({});
  const QByteArray original =
      "\\documentclass{article}\r\n\\begin{document}\r\n\\section{Intro}\r\ntext\r\n\\section{End}\r\n\\end{document}\r\n";
  const QByteArray replaced =
      "\\documentclass{article}\r\n\\begin{document}\r\n\\section*{Intro}\r\ntext\r\n\\section*{End}\r\n\\end{document}\r\n";
  const QString file = writeFile("replace.tex", original);
  const QString window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  press(window, {"ctrl+End"});   // the caret after every match: the search must cover the whole text
  pressInto(window, {"ctrl+r"});
  const QString dialog = x.waitForWindow("^置換$");
  ASSERT_FALSE(dialog.isEmpty());
  typeInto(dialog, "\\\\section\\{(.*)\\}");   // the search text has the keyboard
  pressInto(dialog, {"alt+r"});                // to the replacement
  typeInto(dialog, "\\\\section*{\\1}");
  pressInto(dialog, {"alt+c"});                // from the caret: off
  QThread::msleep(300);                    // (a mnemonic clicks its box after the click's animation)
  pressInto(dialog, {"Tab", "space"});         // the regular expression check box: on
  pressInto(dialog, {"Return"});
  const QString confirm = x.waitForWindow("^置換の確認$");
  ASSERT_FALSE(confirm.isEmpty());
  pressInto(confirm, {"alt+a"});
  settle();
  EXPECT_EQ(saveAndRead(window, file, original), replaced);
  press(window, {"ctrl+z"});
  EXPECT_EQ(saveAndRead(window, file, replaced), original);
}
} // namespace
