// A user-menu entry and a tool from the settings file, chosen from their menus with the
// keyboard as a user would, in the built program.

#include "EditorDesktop.h"

#include <gtest/gtest.h>

namespace {
class UserTools : public EditorDesktop {
protected:
  void settle() { QThread::msleep(300); }
  // Wide enough for every menu of the bar: one that does not fit has no Alt key.
  void widen(const QString &window) { x.run("xdotool", {"windowsize", "--sync", window, "1400", "700"}); }
};

TEST_F(UserTools, AUserMenuEntryLeavesTheCaretInsideTheFirstBraces) {
  writeSettings({"[Editor]", "IMEAutoCtrl=No", "[UserMenu]", "UserMenu4=\"&Frac\",\\frac{}{},0,-3"});
  const QString file = writeFile("frac.tex", "%\n");
  const QString window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  widen(window);
  press(window, {"ctrl+End"});
  press(window, {"alt+u"});
  settle();
  press(window, {"f"});
  settle();
  type(window, "x");
  press(window, {"ctrl+s"});
  QByteArray saved;
  EXPECT_TRUE(WaitUntil([&] { return (saved = ReadWholeFile(file)) == "%\n\\frac{x}{}"; }, 10000))
      << saved.toStdString();
}

TEST_F(UserTools, AToolGetsAnAwkwardFileNameAsOneArgumentAndRunsNothingElse) {
  // The copy's name is made from %x inside a word: the tool gets both names whole.
  writeSettings({"[Editor]", "IMEAutoCtrl=No", "[ToolMenu]", "ToolMenu0=\"&Copy\",cp,%f %x.bak"});
  const QString folder = dir.filePath("my \"docs\" $HOME; x");
  ASSERT_TRUE(QDir().mkpath(folder));
  // No ' or ` here: the window is found by a regular expression in which glibc reads \' and \`
  // as anchors.  The widget test covers them.
  const QString name = "a b \"q\" $(touch pwned); touch pwned";
  const QString file = QDir(folder).filePath(name + ".tex");
  ASSERT_TRUE(WriteWholeFile(file, "copy me\n"));
  const QString window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  widen(window);
  press(window, {"alt+a"});
  settle();
  press(window, {"c"});
  const QString copy = QDir(folder).filePath(name + ".bak");
  EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(copy) == "copy me\n"; }, 10000));
  settle();
  for (const QString &where : {dir.path(), folder, QDir::currentPath()})
    EXPECT_FALSE(QFileInfo::exists(QDir(where).filePath("pwned"))) << where.toStdString();
  // Only the document and its copy are in its folder.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2)
      << QDir(folder).entryList(QDir::Files).join(" | ").toStdString();
}
} // namespace
