/*
 * Checks the two text spellings of a shortcut. The settings file's spelling orders modifiers
 * Shift, Ctrl, Alt, Meta, Num, and Qt's portable one orders them Meta, Ctrl, Alt, Shift, Num. Each
 * case gives an input and its expected result under SettingsShortcutText and PortableShortcutText,
 * and each expected result must convert to the other unchanged. The last test requires every
 * default in ShortcutKeys to be in settings form already.
 */
#include "config/AppSettings.h"

#include <gtest/gtest.h>

namespace {

struct ShortcutTextCase {
  const char *text;
  const char *settings;   // the settings file's form
  const char *portable;   // Qt's portable text
};
// Quotes the text so blank and space-padded inputs are visible in failure output.
void PrintTo(const ShortcutTextCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class ShortcutText : public ::testing::TestWithParam<ShortcutTextCase> {};

TEST_P(ShortcutText, IsWrittenInEitherFormFromEither) {
  const ShortcutTextCase &c = GetParam();
  EXPECT_EQ(SettingsShortcutText(QString::fromUtf8(c.text)), QString::fromUtf8(c.settings));
  EXPECT_EQ(PortableShortcutText(QString::fromUtf8(c.text)), QString::fromUtf8(c.portable));
  // Each form converts back to the other unchanged.
  EXPECT_EQ(SettingsShortcutText(QString::fromUtf8(c.portable)), QString::fromUtf8(c.settings));
  EXPECT_EQ(PortableShortcutText(QString::fromUtf8(c.settings)), QString::fromUtf8(c.portable));
}

// Modifier names come out in canonical case while the key keeps its own ("a" stays lower case),
// repeated modifiers collapse, and spaces around parts are dropped. Return, Backspace and PgDown
// are the portable names of Enter, BkSp and PgDn, though Num+Enter keeps Enter. An unknown word
// such as Hyper leaves the text as given.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutText,
    ::testing::Values(
        ShortcutTextCase{"Ctrl+Shift+A", "Shift+Ctrl+A", "Ctrl+Shift+A"},
        ShortcutTextCase{"Shift+Ctrl+A", "Shift+Ctrl+A", "Ctrl+Shift+A"},
        ShortcutTextCase{"shift+CTRL+a", "Shift+Ctrl+a", "Ctrl+Shift+a"},
        ShortcutTextCase{"Ctrl+Alt+Shift+X", "Shift+Ctrl+Alt+X", "Ctrl+Alt+Shift+X"},
        ShortcutTextCase{"Alt+Shift+Ctrl+X", "Shift+Ctrl+Alt+X", "Ctrl+Alt+Shift+X"},
        ShortcutTextCase{"Meta+Ctrl+Alt+Shift+Num+A", "Shift+Ctrl+Alt+Meta+Num+A", "Meta+Ctrl+Alt+Shift+Num+A"},
        ShortcutTextCase{"Ctrl+Ctrl+A", "Ctrl+A", "Ctrl+A"},
        ShortcutTextCase{" Ctrl + Alt + C ", "Ctrl+Alt+C", "Ctrl+Alt+C"},
        // The defaults as the settings file spells them.
        ShortcutTextCase{"Shift+F3", "Shift+F3", "Shift+F3"},
        ShortcutTextCase{"Ctrl+Del", "Ctrl+Del", "Ctrl+Del"},
        ShortcutTextCase{"Shift+Ins", "Shift+Ins", "Shift+Ins"},
        ShortcutTextCase{"Ins", "Ins", "Ins"},
        ShortcutTextCase{"Ctrl+Home", "Ctrl+Home", "Ctrl+Home"},
        // Keys the two forms name differently.
        ShortcutTextCase{"Ctrl+PgDown", "Ctrl+PgDn", "Ctrl+PgDown"},
        ShortcutTextCase{"Shift+Ctrl+PgDn", "Shift+Ctrl+PgDn", "Ctrl+Shift+PgDown"},
        ShortcutTextCase{"Backspace", "BkSp", "Backspace"},
        ShortcutTextCase{"Alt+bksp", "Alt+BkSp", "Alt+Backspace"},
        ShortcutTextCase{"Return", "Enter", "Return"},
        ShortcutTextCase{"Ctrl+Enter", "Ctrl+Enter", "Ctrl+Return"},
        ShortcutTextCase{"Num+Enter", "Num+Enter", "Num+Enter"},   // the keypad's Enter
        ShortcutTextCase{"PgUp", "PgUp", "PgUp"},
        // "+" is a key too; a modifier with nothing after it is no modifier.
        ShortcutTextCase{"Ctrl++", "Ctrl++", "Ctrl++"},
        ShortcutTextCase{"Ctrl+Shift++", "Shift+Ctrl++", "Ctrl+Shift++"},
        ShortcutTextCase{"+", "+", "+"},
        ShortcutTextCase{"Shift+", "Shift+", "Shift+"},
        ShortcutTextCase{"", "", ""},
        ShortcutTextCase{"Hyper+Ctrl+A", "Hyper+Ctrl+A", "Hyper+Ctrl+A"}));

TEST(ShortcutText, TheDefaultsAreInTheSettingsFilesForm) {
  for (const ShortcutKey &k : ShortcutKeys())
    EXPECT_EQ(SettingsShortcutText(QString::fromLatin1(k.defaultText)), QString::fromLatin1(k.defaultText)) << k.key;
}

} // namespace
