// The editor settings dialog driven with the keyboard in the real program: a key bound there
// works at once, is stored in the settings file's own form, and works again after a restart.

#include "EditorDesktop.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {
class SettingsDialogKeys : public EditorDesktop {
protected:
  // Keys as a keyboard sends them (XTEST) to the window that has the focus.
  void pressInto(const QString &window, const QStringList &keys) {
    focus(window);
    x.run("xdotool", QStringList{"key", "--delay", "60"} + keys);
  }
  QString editorSection(const QString &key) {
    const QStringList lines = QString::fromUtf8(ReadWholeFile(dir.filePath("quorlix.Ini"))).split(QStringLiteral("\r\n"));
    bool inEditor = false;
    for (const QString &line : lines) {
      if (line.startsWith(u'['))
        inEditor = line == QLatin1String("[Editor]");
      else if (inEditor && line.startsWith(key + u'='))
        return line.mid(key.size() + 1);
    }
    return QStringLiteral("<none>");
  }
};

TEST_F(SettingsDialogKeys, F4ChosenForTheCommentCommandWorksAtOnceAndAfterARestart) {
  writeSettings({QStringLiteral("[TeX]"), QStringLiteral("Compiler=pLaTeX")});
  const QByteArray original = "alpha\r\nbeta\r\n";
  const QString file = writeFile("keys.tex", original);
  QString window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  x.run("xdotool", {"windowsize", "--sync", window, "1400", "700"});

  pressInto(window, {"alt+o", "e"});   // オプション > エディタ設定
  const QString dialog = x.waitForWindow("^エディタ設定$");
  ASSERT_FALSE(dialog.isEmpty());
  // The page list has the keyboard: the key page, its table (at the first row's key), down
  // to the comment row, the key typed into the cell, the cell left, OK.
  QStringList keys{"Down", "Tab"};
  for (int i = 0; i < 11; ++i)
    keys << "Down";
  keys << "F" << "4" << "Tab" << "Return";
  pressInto(dialog, keys);
  ASSERT_TRUE(WaitUntil([&] { return x.run("xdotool", {"search", "--onlyvisible", "--name", "^エディタ設定$"}).isEmpty(); }, 5000));
  EXPECT_TRUE(WaitUntil([&] { return editorSection("Comment") == "F4"; }, 5000)) << ReadWholeFile(dir.filePath("quorlix.Ini")).toStdString();

  // At once: F4 comments the caret's line out.
  QThread::msleep(300);
  press(window, {"ctrl+Home", "shift+End", "F4"});
  const QByteArray commented = saveAndRead(window, file, original);
  EXPECT_EQ(commented, "%alpha\r\nbeta\r\n");

  // After a restart, read from the file.
  editor->process().terminate();
  ASSERT_TRUE(editor->process().waitForFinished(10000));
  EXPECT_EQ(editorSection("Comment"), "F4");
  window = startEditor(file);
  ASSERT_FALSE(window.isEmpty());
  // F4 toggles the first line back.
  press(window, {"ctrl+Home", "shift+End", "F4"});
  EXPECT_EQ(saveAndRead(window, file, commented), original);
}
} // namespace
