// The テキスト menu as a user drives it with keys in the real window: the bold shortcut, and
// a heading and a list chosen by the menu's letters with their question answered by typing.
// Each test checks the bytes the program saves, and that one undo takes an insertion back.

#include "EditorDesktop.h"

#include <gtest/gtest.h>

namespace {
class TextMenuKeys : public EditorDesktop {
protected:
  // Menus open and dialogs close before the next key.
  void settle() { QThread::msleep(300); }
  // テキスト, then the letters of the submenu and its item.
  void chooseFromTextMenu(const QString &window, const QStringList &letters) {
    press(window, {"alt+t"});
    for (const QString &letter : letters) {
      settle();
      press(window, {letter});
    }
  }
  void answer(const QString &title, const QString &typed) {
    const QString dialog = x.waitForWindow("^" + QRegularExpression::escape(title) + "$");
    ASSERT_FALSE(dialog.isEmpty()) << title.toStdString();
    settle();
    type(dialog, typed);
    press(dialog, {"Return"});
    settle();
  }
  void boldByKeys(const QByteArray &lineBreak) {
    writeSettings({"[Editor]", "IMEAutoCtrl=No"});
    const QByteArray original = "a" + lineBreak + "b" + lineBreak;
    const QString file = writeFile("bold.tex", original);
    const QString window = startEditor(file);
    ASSERT_FALSE(window.isEmpty());
    press(window, {"ctrl+End"});
    press(window, {"ctrl+t"});
    type(window, "x");
    const QByteArray bold = original + "\\textbf{x}";
    EXPECT_EQ(saveAndRead(window, file, original), bold);
    // The typing first, then the insertion, each one step.
    press(window, {"ctrl+z"});
    EXPECT_EQ(saveAndRead(window, file, bold), original + "\\textbf{}");
    press(window, {"ctrl+z"});
    EXPECT_EQ(saveAndRead(window, file, original + "\\textbf{}"), original);
  }
};

// Ctrl+T, then typing: the caret waits inside the braces.
TEST_F(TextMenuKeys, CtrlTTypesBoldInAnLfDocument) { boldByKeys("\n"); }
TEST_F(TextMenuKeys, CtrlTTypesBoldInACrLfDocument) { boldByKeys("\r\n"); }

TEST_F(TextMenuKeys, AHeadingFromTheMenuInACrLfDocument) {
  writeSettings({"[Editor]", "IMEAutoCtrl=No"});
  const QByteArray original = "% notes\r\n\r\nend\r\n";
  const QString file = writeFile("heading.tex", original);
  const QString window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  press(window, {"ctrl+Home", "Down"});
  // 見出し, 章.  (Not 節 by its "s": synthetic key events carry no time, so the next Ctrl+S
  // would pass for a repeat of that key.)
  chooseFromTextMenu(window, {"h", "c"});
  answer("章. 節. 小節等の見出し", "Intro");
  type(window, "z");   // the caret stays behind the heading
  const QByteArray heading = "% notes\r\n\\chapter{Intro}z\r\nend\r\n";
  EXPECT_EQ(saveAndRead(window, file, original), heading);
  press(window, {"ctrl+z"});
  EXPECT_EQ(saveAndRead(window, file, heading), "% notes\r\n\\chapter{Intro}\r\nend\r\n");
  press(window, {"ctrl+z"});
  EXPECT_EQ(saveAndRead(window, file, "% notes\r\n\\chapter{Intro}\r\nend\r\n"), original);
}

TEST_F(TextMenuKeys, AListFromTheMenuInAnLfDocument) {
  writeSettings({"[Editor]", "IMEAutoCtrl=No"});
  const QByteArray original = "text\n";
  const QString file = writeFile("list.tex", original);
  const QString window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  press(window, {"ctrl+End"});
  chooseFromTextMenu(window, {"i", "e"});   // 箇条書, 番号付き
  answer("番号付き箇条書", "2");
  type(window, "y");   // the caret waits on the first item
  const QByteArray list = "text\n\\begin{enumerate} \n \\item y\n \\item \n\\end{enumerate} \n";
  EXPECT_EQ(saveAndRead(window, file, original), list);
  press(window, {"ctrl+z"});
  const QByteArray untyped = "text\n\\begin{enumerate} \n \\item \n \\item \n\\end{enumerate} \n";
  EXPECT_EQ(saveAndRead(window, file, list), untyped);
  press(window, {"ctrl+z"});
  EXPECT_EQ(saveAndRead(window, file, untyped), original);
}
} // namespace
