/*
 * Tests two functions that only map inputs to outputs. Utf8LocaleVariables takes LC_ALL, LC_CTYPE
 * and LANG and returns the variables to set so that a child's character locale is UTF-8. An empty
 * list means nothing needs changing, and both "UTF-8" and "utf8" spellings count as UTF-8.
 * PlatformToUse returns "xcb" only when no platform was chosen and both a Wayland and an X display
 * are present; otherwise it returns an empty string.
 */
#include "platform/ChildLocale.h"
#include "platform/DisplayPlatform.h"

#include <gtest/gtest.h>

namespace {
using Vars = QList<std::pair<QByteArray, QByteArray>>;

struct LocaleCase {
  const char *name;
  QByteArray lcAll, lcCtype, lang;
  Vars want;
};

// Lets failure messages show the case name rather than the struct's raw bytes.
void PrintTo(const LocaleCase &c, std::ostream *os) { *os << c.name; }

class ChildLocale : public ::testing::TestWithParam<LocaleCase> {};

// The variable that decides is the first one set among LC_ALL, LC_CTYPE and LANG. When it is
// already UTF-8 nothing is set. When it is LC_ALL, LC_ALL itself is overridden, since a new
// LC_CTYPE would lose to it.
TEST_P(ChildLocale, MakesTheCharacterLocaleUtf8OnlyWhenItIsNot) {
  const LocaleCase &c = GetParam();
  EXPECT_EQ(Utf8LocaleVariables(c.lcAll, c.lcCtype, c.lang), c.want);
}

// The last argument names each instance after its case, so case names must stay unique and be made
// of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Table, ChildLocale,
    ::testing::Values(LocaleCase{"NothingSet", "", "", "", {{"LC_CTYPE", "C.UTF-8"}}},
                      LocaleCase{"JapaneseUtf8", "", "", "ja_JP.UTF-8", {}},
                      LocaleCase{"LowerCaseUtf8", "", "", "en_US.utf8", {}},
                      LocaleCase{"PosixLang", "", "", "C", {{"LC_CTYPE", "C.UTF-8"}}},
                      LocaleCase{"EucLang", "", "", "ja_JP.eucJP", {{"LC_CTYPE", "C.UTF-8"}}},
                      LocaleCase{"CtypeUtf8OverLang", "", "C.UTF-8", "C", {}},
                      // LC_ALL wins over everything, so it is the one to change.
                      LocaleCase{"LcAllPosix", "C", "C.UTF-8", "ja_JP.UTF-8", {{"LC_ALL", "C.UTF-8"}}},
                      LocaleCase{"LcAllUtf8", "ja_JP.UTF-8", "", "", {}}),
    [](const auto &info) { return std::string(info.param.name); });
} // namespace

namespace {
// The arguments are, in order, the chosen platform, the Wayland display and the X display.
TEST(DisplayPlatform, AWaylandSessionRunsThroughXWaylandUnlessAPlatformWasChosen) {
  EXPECT_EQ(PlatformToUse("", "wayland-0", ":0"), "xcb");
  EXPECT_EQ(PlatformToUse("wayland", "wayland-0", ":0"), "");    // the user's choice stands
  EXPECT_EQ(PlatformToUse("offscreen", "", ""), "");
  EXPECT_EQ(PlatformToUse("", "wayland-0", ""), "");             // no XWayland to run on
  EXPECT_EQ(PlatformToUse("", "", ":0"), "");                    // X11 already
}
} // namespace
