// Shortcuts between the settings file and the window's actions: read in either order of
// modifiers, written in the settings file's own form.

#include "app/EditorSetup.h"
#include "app/MainWindow.h"
#include "config/AppSettings.h"
#include "config/IniFile.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One round-trip case: key is the sequence a window action holds and settingsText is how the
// settings file spells it, and each must convert into the other.
struct KeyCase {
  QKeySequence key;
  const char *settingsText;
};
// Lets gtest name a failing case by its settings text; the empty-sequence case prints nothing.
void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.settingsText; }

class ShortcutSettingsText : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ShortcutSettingsText, NamesTheKeyBothWays) {
  const KeyCase &c = GetParam();
  EXPECT_EQ(ShortcutToSettingsText(c.key), QString::fromLatin1(c.settingsText));
  EXPECT_EQ(ShortcutFromSettingsText(QString::fromLatin1(c.settingsText)), c.key);
}

// In the settings form Shift comes before Ctrl and Ctrl before Alt, so Qt::CTRL | Qt::SHIFT |
// Qt::Key_A gives "Shift+Ctrl+A". Several keys carry their own names (Del, Ins, PgDn, BkSp,
// Enter), the plus key follows the separator as in "Ctrl++", and an empty sequence pairs with
// empty text.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutSettingsText,
    ::testing::Values(KeyCase{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), "Shift+Ctrl+A"},
                      KeyCase{QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_X), "Shift+Ctrl+Alt+X"},
                      KeyCase{QKeySequence(Qt::SHIFT | Qt::Key_F3), "Shift+F3"},
                      KeyCase{QKeySequence(Qt::CTRL | Qt::Key_Delete), "Ctrl+Del"},
                      KeyCase{QKeySequence(Qt::SHIFT | Qt::Key_Insert), "Shift+Ins"},
                      KeyCase{QKeySequence(Qt::Key_Insert), "Ins"},
                      KeyCase{QKeySequence(Qt::CTRL | Qt::Key_PageDown), "Ctrl+PgDn"},
                      KeyCase{QKeySequence(Qt::Key_Backspace), "BkSp"},
                      KeyCase{QKeySequence(Qt::SHIFT | Qt::Key_Return), "Shift+Enter"},
                      KeyCase{QKeySequence(Qt::CTRL | Qt::Key_Plus), "Ctrl++"},
                      // The rest of the settings file's key names.
                      KeyCase{QKeySequence(Qt::ALT | Qt::Key_PageUp), "Alt+PgUp"},
                      KeyCase{QKeySequence(Qt::Key_Escape), "Esc"},
                      KeyCase{QKeySequence(Qt::SHIFT | Qt::Key_Tab), "Shift+Tab"},
                      KeyCase{QKeySequence(Qt::CTRL | Qt::Key_Space), "Ctrl+Space"},
                      KeyCase{QKeySequence(Qt::ALT | Qt::Key_Left), "Alt+Left"},
                      KeyCase{QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Down), "Shift+Ctrl+Down"},
                      KeyCase{QKeySequence(Qt::CTRL | Qt::Key_7), "Ctrl+7"},
                      KeyCase{QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F10), "Shift+Alt+F10"},
                      KeyCase{QKeySequence(Qt::Key_F4), "F4"},
                      KeyCase{QKeySequence(), ""}));

// Reading accepts Qt's modifier order, any letter case and Qt's key name PgDown. Text that is
// blank, unknown, ends in a bare modifier or holds two chords yields an empty sequence.
TEST(ShortcutSettingsText, ReadsQtsOrderAndRefusesWhatNamesNoSingleKey) {
  EXPECT_EQ(ShortcutFromSettingsText("Ctrl+Shift+A"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
  EXPECT_EQ(ShortcutFromSettingsText("alt+shift+ctrl+x"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_X));
  EXPECT_EQ(ShortcutFromSettingsText("Ctrl+PgDown"), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  for (const char *text : {"", "  ", "Nonsense", "Ctrl+", "Ctrl+K, Ctrl+C"})
    EXPECT_TRUE(ShortcutFromSettingsText(QString::fromLatin1(text)).isEmpty()) << text;
}

// Each binding choice must survive text to key to text. Only the empty choice may give an empty
// sequence, since the emptiness of key and text must agree.
TEST(ShortcutSettingsText, EveryKeyOfTheBindingPageComesBackAsSpelt) {
  for (const QString &text : ShortcutChoiceTexts()) {
    const QKeySequence key = ShortcutFromSettingsText(text);
    EXPECT_EQ(key.isEmpty(), text.isEmpty()) << text.toStdString();
    EXPECT_EQ(ShortcutToSettingsText(key), text);
  }
}

// Each default must parse to a real key and be written back with the same text; the key name
// labels a failure.
TEST(ShortcutSettingsText, EveryDefaultComesBackAsSpelt) {
  for (const ShortcutKey &k : ShortcutKeys()) {
    const QKeySequence key = ShortcutFromSettingsText(QString::fromLatin1(k.defaultText));
    EXPECT_FALSE(key.isEmpty()) << k.key;
    EXPECT_EQ(ShortcutToSettingsText(key), QString::fromLatin1(k.defaultText)) << k.key;
  }
}

// Through the window: the settings file's shortcuts reach the menu items, and closing the
// window writes them back, changed ones included, in the settings file's form.
TEST(ShortcutSettingsWindow, ARoundTripWritesTheSettingsForm) {
  QTemporaryDir dir;
  const QString settings = dir.filePath("quorlix.Ini");
  {
    // The QFile is scoped so it is closed before the window is built. The content uses CRLF line
    // ends and lists GoBottom's modifiers in neither form's order.
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF[Editor]\r\nSelectAll=Ctrl+Shift+A\r\nGoBottom=Alt+Shift+Ctrl+End\r\n"
            "Jump=Shift+Ctrl+G\r\n");
  }
  // The window constructed below takes its settings file from this variable, so it is set first
  // and cleared once the window is gone.
  qputenv("QUORLIX_SETTINGS", settings.toUtf8());
  {
    MainWindow form;
    // Each [Editor] entry X lands on the action named XMenu, already converted to Qt's modifier
    // flags.
    EXPECT_EQ(form.action("SelectAllMenu")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    EXPECT_EQ(form.action("GoBottomMenu")->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_End));
    EXPECT_EQ(form.action("JumpMenu")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    // Find is changed after loading and never appeared in the file.
    form.action("FindMenu")->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    form.show();
    // Leaving the block after an accepted close destroys the window before the file is read back.
    EXPECT_TRUE(form.close());
  }
  qunsetenv("QUORLIX_SETTINGS");

  IniFile ini;
  ASSERT_TRUE(ini.load(settings));
  // The three texts read from the file come back in settings order, Find carries its change, and
  // keys absent from the file are written too.
  const struct {
    const char *key, *text;
  } written[] = {
      {"SelectAll", "Shift+Ctrl+A"}, {"GoBottom", "Shift+Ctrl+Alt+End"}, {"Jump", "Shift+Ctrl+G"},
      {"Find", "Shift+Ctrl+F"},      {"FindBackward", "Shift+F3"},        {"Paste", "Shift+Ins"},
      {"Delete", "Ctrl+Del"},        {"OverWrite", "Ins"},                {"Mathcal", "Ctrl+Alt+C"},
  };
  for (const auto &w : written)
    EXPECT_EQ(ini.readString("Editor", w.key), QString::fromLatin1(w.text)) << w.key;
}

} // namespace
