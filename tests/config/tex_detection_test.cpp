/*
 * Tests pure helpers that take a name, date or list and return a value to compare. They cover
 * choosing an engine list row from a compiler name, the engine lists and their programs, and TeX
 * Live years and folders. They also cover finding TeX, a DVI driver and a PDF reader, the shortcut
 * choice list, which of several equal shortcuts fires, and the right-edge and preset colour rules.
 * DetectTeXEnvironment receives an existence callback, so each case describes a file system as a
 * set of paths and the probes made are counted. Dates are passed in, which fixes the TeX Live
 * years each case sees.
 */
#include "config/AppSettings.h"
#include "config/EditorSettingsRules.h"
#include "config/TeXDetection.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// row is the expected index into TeXEngineNames(japanese), or -1 when no row is chosen.
struct EngineRowCase {
  const char *compiler;
  bool japanese;
  int row;
};
void PrintTo(const EngineRowCase &c, std::ostream *os) { *os << c.compiler << (c.japanese ? " ja" : " en"); }

class EngineRow : public ::testing::TestWithParam<EngineRowCase> {};

TEST_P(EngineRow, IsChosenByTheFirstLetter) {
  const EngineRowCase &c = GetParam();
  EXPECT_EQ(TeXEngineRow(QString::fromUtf8(c.compiler), c.japanese), c.row);
}

// Letter case matters: "pTeX" gives 0 while "ptex" gives 1. "ptex" and "tex" fall on the rows of
// jPlain and Plain, whose programs those are.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineRow,
    ::testing::Values(EngineRowCase{"pLaTeX", true, 0}, EngineRowCase{"ptex", true, 1}, EngineRowCase{"jPlain", true, 1},
                      EngineRowCase{"latexmk", true, 2}, EngineRowCase{"upLaTeX", true, 3},
                      EngineRowCase{"LuaLaTeX", true, 4}, EngineRowCase{"XeLaTeX", true, 5},
                      EngineRowCase{"latexcompile", true, 6}, EngineRowCase{"pTeX", true, 0},
                      EngineRowCase{"LaTeX", false, 0}, EngineRowCase{"pdflatex", false, 1},
                      EngineRowCase{"tex", false, 2}, EngineRowCase{"Plain", false, 2},
                      EngineRowCase{"latexmk", false, 3}, EngineRowCase{"XeLaTeX", false, 4},
                      EngineRowCase{"latexcompile", false, 4},
                      // Only the first letter counts: "LaTeX" in Japanese mode is LuaLaTeX's row.
                      EngineRowCase{"LaTeX", true, 4},
                      // No letter of the list: nothing is selected.
                      EngineRowCase{"Plain", true, -1}, EngineRowCase{"upLaTeX", false, -1},
                      EngineRowCase{"", true, -1}));

// jPlain and Plain run ptex and tex; other names, such as upLaTeX, are their own program.
TEST(EngineNames, ListsAndPrograms) {
  EXPECT_EQ(TeXEngineNames(true), QStringList({"pLaTeX", "jPlain", "latexmk", "upLaTeX", "LuaLaTeX", "XeLaTeX", "latexcompile"}));
  EXPECT_EQ(TeXEngineNames(false), QStringList({"LaTeX", "pdflatex", "Plain", "latexmk", "latexcompile"}));
  EXPECT_EQ(TeXEngineProgram("jPlain"), "ptex");
  EXPECT_EQ(TeXEngineProgram("Plain"), "tex");
  EXPECT_EQ(TeXEngineProgram("upLaTeX"), "upLaTeX");
}

TEST(TeXLiveYears, RunFromTheDatesYearDownNewestFirst) {
  // The year is the date's own, whatever the locale's short date format says.
  const QList<int> years = TeXLiveYears(QDate(2024, 1, 2));
  ASSERT_FALSE(years.isEmpty());
  EXPECT_EQ(years.first(), 2024);
  EXPECT_EQ(years.last(), 2008);
  // is_sorted over reversed iterators checks non-increasing order, which means newest first.
  EXPECT_TRUE(std::is_sorted(years.rbegin(), years.rend()));
  // The folder for a year is /usr/local/texlive/<year>/bin/x86_64-linux.
  EXPECT_EQ(TeXLiveBinFolders(QDate(2031, 12, 31)).first(), "/usr/local/texlive/2031/bin/x86_64-linux");
}

// current holds the paths before detection and expected those after. The three brace-listed
// strings are the TeX folder, DVI driver and PDF reader, in the order the checks compare them.
struct DetectionCase {
  const char *name;
  QStringList files;      // the executables that exist
  QStringList path;       // $PATH
  TeXEnvironmentPaths current;
  TeXEnvironmentPaths expected;
};
void PrintTo(const DetectionCase &c, std::ostream *os) { *os << c.name; }

class Detection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, FindsTheKnownPlacesOnly) {
  const DetectionCase &c = GetParam();
  QStringList probed;
  const QSet<QString> files(c.files.begin(), c.files.end());
  // The callback logs each path probed and answers from files; the date 2025-06-01 fixes which TeX
  // Live years are tried.
  const TeXEnvironmentPaths found = DetectTeXEnvironment(c.current, c.path, QDate(2025, 6, 1), [&](const QString &p) {
    probed << p;
    return files.contains(p);
  });
  EXPECT_EQ(found.texBinPath, c.expected.texBinPath);
  EXPECT_EQ(found.dviDriver, c.expected.dviDriver);
  EXPECT_EQ(found.pdfReader, c.expected.pdfReader);
  // A bounded number of probes, never a walk.
  EXPECT_LT(probed.size(), 60);
}

const QStringList kPath{"/usr/local/bin", "/usr/bin", "/bin"};

// A TeX Live folder replaces a user's folder, and the newest year wins. A PATH entry's trailing
// slash is dropped, and /usr/bin is tried even off PATH. okular is preferred to evince and
// qpdfview, and zathura to evince. A reader named by a bare name is kept when present, and
// anything not found leaves its current value.
INSTANTIATE_TEST_SUITE_P(
    Cases, Detection,
    ::testing::Values(
        DetectionCase{"DebianTeXLive", {"/usr/bin/latex", "/usr/bin/xdvi", "/usr/bin/zathura", "/usr/bin/evince"}, kPath,
                      {}, {"/usr/bin", "/usr/bin/xdvi", "/usr/bin/zathura"}},
        DetectionCase{"UsrBinWhenNotOnThePath", {"/usr/bin/latex"}, {"/opt/x"}, {}, {"/usr/bin", "", ""}},
        DetectionCase{"FirstPathEntryWins", {"/opt/tl/bin/latex", "/usr/bin/latex"}, {"/opt/tl/bin/", "/usr/bin"}, {},
                      {"/opt/tl/bin", "", ""}},
        DetectionCase{"NewestTeXLiveYearWins",
                      {"/usr/bin/latex", "/usr/local/texlive/2023/bin/x86_64-linux/latex",
                       "/usr/local/texlive/2024/bin/x86_64-linux/latex"},
                      kPath, {"/set/by/user", "", ""}, {"/usr/local/texlive/2024/bin/x86_64-linux", "", ""}},
        DetectionCase{"AFolderSetKeepsUnlessTeXLive", {"/usr/bin/latex"}, kPath, {"/mine", "", ""}, {"/mine", "", ""}},
        DetectionCase{"ViewerOrder", {"/usr/bin/okular", "/usr/bin/evince", "/usr/local/bin/qpdfview"}, kPath, {},
                      {"", "", "/usr/bin/okular"}},
        DetectionCase{"AViewerThatIsThereStays", {"/usr/bin/zathura", "/usr/bin/evince"}, kPath, {"", "", "evince"},
                      {"", "", "evince"}},
        DetectionCase{"AViewerThatIsGoneIsReplaced", {"/usr/bin/zathura"}, kPath, {"", "old", "/gone/okular"},
                      {"", "old", "/usr/bin/zathura"}},
        DetectionCase{"NothingFoundKeepsAll", {}, kPath, {"a", "b", "c"}, {"a", "b", "c"}}));

// Spot checks fix the list's layout by index: 139 entries, ending in the empty text.
TEST(ShortcutChoices, TheKeyListOfTheBindingPage) {
  const QStringList texts = ShortcutChoiceTexts();
  ASSERT_EQ(texts.size(), 139);
  EXPECT_EQ(texts.first(), "Ctrl+B");
  EXPECT_EQ(texts[18], "Ctrl+W");
  EXPECT_EQ(texts[19], "Ins");
  EXPECT_EQ(texts[23], "Shift+Ins");
  EXPECT_EQ(texts[24], "F1");
  EXPECT_EQ(texts[36], "Shift+F1");
  EXPECT_EQ(texts[60], "Ctrl+Alt+A");
  EXPECT_EQ(texts[86], "Shift+Ctrl+A");
  EXPECT_EQ(texts[137], "Shift+Alt+Z");
  EXPECT_EQ(texts.last(), "");
  // Every entry is already in the settings file's own form.
  for (const QString &t : texts)
    EXPECT_EQ(SettingsShortcutText(t), t);
}

// fires[i] tells whether texts[i] is the entry that runs when its key is pressed.
struct FireCase {
  QStringList texts;
  QList<bool> fires;
};

class DuplicateKeys : public ::testing::TestWithParam<FireCase> {};

TEST_P(DuplicateKeys, TheFirstInMenuOrderRuns) {
  EXPECT_EQ(ShortcutsThatFire(GetParam().texts), GetParam().fires);
}

// Equal keys are compared after normalising spelling form and letter case, empty texts never fire,
// and differing modifiers make different keys.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateKeys,
    ::testing::Values(FireCase{{"F4", "F2", "F4"}, {true, true, false}},
                      // The same key spelt in either form or case.
                      FireCase{{"Ctrl+Shift+A", "Shift+Ctrl+a", "Ctrl+PgDown", "Ctrl+PgDn"}, {true, false, true, false}},
                      FireCase{{"", "", "F1"}, {false, false, true}},
                      FireCase{{"Ctrl+A", "Alt+A", "Ctrl+Alt+A"}, {true, true, true}}));

// A negative second argument gives the same result as a positive one, and a zero or too-small
// width yields 0. Preset colours are compared as plain integers.
TEST(EditorSettingsRules, FitAndPresets) {
  EXPECT_EQ(RightEdgeForWidth(800, 16), 100);
  EXPECT_EQ(RightEdgeForWidth(801, -16), 100);
  EXPECT_EQ(RightEdgeForWidth(15, 16), 0);
  EXPECT_EQ(RightEdgeForWidth(800, 0), 0);
  EXPECT_EQ(PresetColors(BackgroundPreset::White).background, 0xFFFFFF);
  EXPECT_EQ(PresetColors(BackgroundPreset::White).text, 0);
  EXPECT_EQ(PresetColors(BackgroundPreset::Navy).background, 8388608);
  EXPECT_EQ(PresetColors(BackgroundPreset::Navy).text, 16777215);
}

} // namespace
