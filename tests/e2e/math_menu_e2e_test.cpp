// A matrix from the 数式 menu as a user makes it: the menu's letters, three questions answered
// by typing, and the caret left on the first row; the saved bytes keep the document's line breaks.

#include "EditorDesktop.h"

#include <gtest/gtest.h>

namespace {
class MathMenuKeys : public EditorDesktop, public ::testing::WithParamInterface<const char *> {
protected:
  void settle() { QThread::msleep(300); }
  void answer(const QString &typed) {
    const QString dialog = x.waitForWindow("^行列$");
    ASSERT_FALSE(dialog.isEmpty());
    settle();
    // As a keyboard types (XTEST), to the dialog that has the focus.
    focus(dialog);
    x.run("xdotool", {"type", "--delay", "30", typed});
    x.run("xdotool", {"key", "Return"});
    settle();
  }
};

TEST_P(MathMenuKeys, AMatrixWithItsAnswers) {
  const QByteArray br = GetParam();
  writeSettings({"[Editor]", "IMEAutoCtrl=No"});
  const QByteArray original = "x" + br;
  const QString file = writeFile("matrix.tex", original);
  const QString window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  // Wide enough for every menu of the bar: one that does not fit has no Alt key.
  x.run("xdotool", {"windowsize", "--sync", window, "1400", "700"});
  press(window, {"ctrl+End"});
  press(window, {"alt+m"});
  settle();
  press(window, {"m"});
  answer("2");
  answer("2");
  answer("[");
  type(window, "a");
  press(window, {"ctrl+s"});
  const QByteArray expected = "x" + br + "\\left[" + br + "\\begin{array}{cc}" + br + "a &  \\\\" + br + " & " + br +
                              "\\end{array}" + br + "\\right]" + br;
  QByteArray saved;
  EXPECT_TRUE(WaitUntil([&] { return (saved = ReadWholeFile(file)) == expected; }, 10000)) << saved.toStdString();
}

INSTANTIATE_TEST_SUITE_P(LineBreaks, MathMenuKeys, ::testing::Values("\n", "\r\n"));
} // namespace
