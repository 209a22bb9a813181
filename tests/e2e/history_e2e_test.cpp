// The file history across sessions: the program closed and started again without a file
// reopens the last document from the File menu with the caret where it was saved.

#include "EditorDesktop.h"

#include <gtest/gtest.h>

namespace {
class History : public EditorDesktop {};

TEST_F(History, TheFirstEntryReopensTheFileWithTheCaretWhereItWas) {
  writeSettings({});
  const QString file = writeFile("x=y 論文.tex", "l1\nl2\nl3\n");
  QString window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  press(window, {"ctrl+Home", "Down", "Down", "End"});
  type(window, "Z");
  press(window, {"ctrl+s"});
  ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(file) == "l1\nl2\nl3Z\n"; }, 10000));
  press(window, {"alt+f"});
  press(window, {"x"});
  ASSERT_TRUE(editor->waitForExit());

  window = startEditor(QString());   // no file: an empty window
  ASSERT_FALSE(window.isEmpty());
  // The history items close the File menu; Up from the top wraps to the first of them.
  press(window, {"alt+f"});
  press(window, {"Up", "Return"});
  ASSERT_FALSE(x.waitForWindow(QRegularExpression::escape(file + " - Quorlix") + "$").isEmpty());
  type(window, "M");
  press(window, {"ctrl+s"});
  EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(file) == "l1\nl2\nl3ZM\n"; }, 10000)) << ReadWholeFile(file).toStdString();
}
} // namespace
