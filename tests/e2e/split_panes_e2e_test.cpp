// The split window as a user drives it: the upper pane shows the text typed below, copies
// it, and refuses every edit; removing the split leaves typing in the document's editor.

#include "EditorDesktop.h"

#include <gtest/gtest.h>

namespace {
class SplitWindow : public EditorDesktop {
protected:
  QString clipboard() { return x.run("xclip", {"-o", "-selection", "clipboard"}); }
  void chooseStackedSplit(const QString &window) {
    press(window, {"alt+w"});
    press(window, {"s"});
  }
};

TEST_F(SplitWindow, TheUpperPaneCopiesTheCurrentTextAndChangesNothing) {
  writeSettings({});
  const QString file = writeFile("doc.tex", "first\nsecond\n");
  const QString window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  press(window, {"ctrl+End"});
  type(window, "typed");

  chooseStackedSplit(window);
  // The window is 800 x 600: the upper pane begins below the menu and tool bars.
  x.run("xdotool", {"mousemove", "--window", window, "400", "140", "click", "1"});
  press(window, {"ctrl+a", "ctrl+c"});
  EXPECT_TRUE(WaitUntil([&] { return clipboard() == "first\nsecond\ntyped"; }, 5000)) << clipboard().toStdString();

  type(window, "upper");
  // The control's own bindings too (Ctrl+D belongs to the DVI command).
  press(window, {"ctrl+v", "ctrl+t", "ctrl+u", "Delete", "Return", "shift+Insert"});
  x.run("xdotool", {"click", "2"});

  chooseStackedSplit(window);  // the checked item removes the split
  type(window, "Q");
  press(window, {"ctrl+s"});
  QByteArray saved;
  EXPECT_TRUE(WaitUntil([&] { return (saved = ReadWholeFile(file)) != "first\nsecond\n"; }, 10000));
  EXPECT_EQ(saved, "first\nsecond\ntypedQ");
}
} // namespace
