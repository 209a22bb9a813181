/*
 * Checks how TAppSettings turns an INI file's text into typed settings and writes them back, along
 * with the free helpers it relies on: font style words, colour decoding, language identifiers,
 * startup window placement, finding the asy program, choosing the settings file path and
 * converting legacy-encoded files. Most tests build settings through readText or fixture, which
 * parse with IniFile and pass the result to TAppSettings::read. The write tests call
 * writeWindowAndEditor and writeTeXAndPDF on an IniFile and inspect its sections and keys. Tests
 * that touch the file system work in a QTemporaryDir, and tests that set environment variables
 * restore them through ScopedEnv so that later tests see the original state.
 */
#include "config/AppSettings.h"
#include "config/IniFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

// Lets gtest print QString values as quoted UTF-8 in failure messages instead of as raw bytes.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Ends in a slash, so a bare fixture file name can be appended with + to form the full path.
const QString kFixtures = QStringLiteral(QX_FIXTURES "/config/");

// Uses EXPECT rather than ASSERT because ASSERT_* only compiles in functions returning void. A
// load failure is recorded, and the test goes on with whatever the IniFile holds.
IniFile fixture(const char *name) {
  IniFile ini;
  EXPECT_TRUE(ini.load(kFixtures + QLatin1String(name)));
  return ini;
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parses text held in memory, with no disk involved. An empty text yields an IniFile with no
// sections, so read falls back to every default.
TAppSettings readText(const QByteArray &text) {
  TAppSettings s;
  s.read(IniFile::fromBytes(text));
  return s;
}

// Restores an environment variable when the test ends.
struct ScopedEnv {
  // had tells an unset variable apart from one set to an empty value, because qgetenv returns an
  // empty array in both cases.
  QByteArray name, old;
  bool had;
  // Captures the old value and whether the variable existed before overwriting it.
  ScopedEnv(const char *n, const QByteArray &value) : name(n), old(qgetenv(n)), had(qEnvironmentVariableIsSet(n)) {
    qputenv(n, value);
  }
  // Puts the old value back if the variable existed and removes it otherwise, so the variable does
  // not linger as an empty string.
  ~ScopedEnv() { had ? qputenv(name.constData(), old) : qunsetenv(name.constData()); }
};

} // namespace

// The fixture holds values that are close to, but not exactly, the accepted spellings. Each
// expectation records which reading rule applies to that key.
TEST(AppSettingsFixture, ReadsEveryKeyByItsRule) {
  TAppSettings s;
  s.read(fixture("full_settings.Ini"));

  EXPECT_EQ(s.TeX.TeXBinPath, "/usr/local/texlive/2023/bin/x86_64-linux");
  EXPECT_EQ(s.TeX.InputPath, "/home/taro/論文");
  EXPECT_EQ(s.TeX.DVIDriver, "dvipdfmx -f ptex-ipaex.map");
  EXPECT_EQ(s.TeX.Compiler, "upLaTeX");
  EXPECT_EQ(s.TeX.Language, "日本語");
  EXPECT_TRUE(s.JapaneseTeX);
  EXPECT_TRUE(s.TeX.SourceSpecial); // "yes" is not "No"
  EXPECT_FALSE(s.TeX.AutoDeleteAux);
  EXPECT_TRUE(s.TeX.DisplayCompiling);
  EXPECT_TRUE(s.TeX.SyncTeX);
  EXPECT_EQ(s.TeX.SyncTeXOption, -1);
  EXPECT_EQ(s.PS.GhostView, "/usr/bin/gv");
  EXPECT_EQ(s.PDF.PDFReader, "/usr/bin/zathura");
  EXPECT_EQ(s.PDF.TimeWait, 1000);
  EXPECT_EQ(s.Window.Left, 120);
  EXPECT_EQ(s.Window.Top, 90);
  EXPECT_EQ(s.Window.Width, 1280);
  EXPECT_EQ(s.Window.Height, 900);

  const auto &e = s.Editor;
  EXPECT_EQ(e.CaretStyle, 2);
  // A negative colour value is kept as read. DecodeTColor treats such values as system colours.
  EXPECT_EQ(e.BackColor, -16777211);
  EXPECT_EQ(e.FontColor, 0);
  EXPECT_EQ(e.FontName, "Noto Sans Mono CJK JP");
  EXPECT_EQ(e.FontStyle, "Regular"); // "bold italic" is not a style word
  EXPECT_EQ(e.FontCharset, 128);
  EXPECT_EQ(e.FontSize, 14);         // written "fontsize" in the file
  EXPECT_FALSE(e.LineNumber);        // "yes" is not "Yes"
  EXPECT_EQ(e.SelectForColor, 16777215);
  EXPECT_EQ(e.SelectBackColor, 8421504);
  EXPECT_EQ(e.CommentColor, 32768);
  EXPECT_EQ(e.CommentStyle, "Italic Underline");
  EXPECT_EQ(e.TeXCommand1Color, 255);
  EXPECT_EQ(e.TeXCommand1Style, "Bold");
  EXPECT_EQ(e.MathModeColor, 12632256);
  EXPECT_EQ(e.BraceColor, 65535);
  EXPECT_EQ(e.BracketColor, 16711680);
  EXPECT_EQ(e.SpaceColor, 12345);
  EXPECT_EQ(e.SpellChekUnderLineColor, 255);
  EXPECT_TRUE(e.IMEAutoCtrl);
  EXPECT_EQ(e.IMEName, "Mozc");
  EXPECT_TRUE(e.CompletionProposal);
  EXPECT_TRUE(e.CompletionTrigger); // "No", but the input-method control needs it
  EXPECT_EQ(e.ComletetionInterval, 250);
  EXPECT_FALSE(e.DisplayStatusBar);
  EXPECT_FALSE(e.Hilight);          // "True" is not "Yes"
  EXPECT_TRUE(e.SpecialCharacters);
  EXPECT_TRUE(e.WordWrap);
  EXPECT_EQ(e.WrapByte, 72);
  EXPECT_EQ(e.TimeOut, 300);
  EXPECT_EQ(e.LineMargin, 2);
  EXPECT_EQ(e.TabSpaceCount, 4);
  EXPECT_EQ(e.UndoMax, 1024);       // "abc" is no integer

  // There are 41 entries, one per ShortcutKeys row and in the same order. The empty string at
  // index 8 comes from an empty value in the file, which replaces the default Shift+Ins instead of
  // falling back to it.
  const QStringList expectedShortcuts{
      "Ctrl+Shift+N", "Ctrl+O",     "Ctrl+S",     "F9",         "Ctrl+Z",     "Ctrl+Shift+Z",
      "Ctrl+X",       "Ctrl+C",     "",           "Ctrl+Del",   "Ins",        "F2",
      "Ctrl+A",       "Shift+F1",   "Ctrl+F",     "Ctrl+H",     "F3",         "Shift+F3",
      "Ctrl+L",       "Ctrl+Home",  "Ctrl+End",   "F11",        "F5",         "F6",
      "Ctrl+]",       "Alt+I",      "Ctrl+T",     "Ctrl+I",     "Ctrl+Alt+C", "Ctrl+Alt+F",
      "Ctrl+Alt+B",   "Ctrl+Alt+S", "Ctrl+Alt+M", "Ctrl+Alt+O", "Alt+Z",      "Alt+Q",
      "Alt+R",        "Alt+C",      "Ctrl+B",     "Ctrl+D",     "Ctrl+Alt+W"};
  EXPECT_EQ(e.Shortcuts, expectedShortcuts);
}

// Reads the fixture and writes both groups back into the same IniFile it came from, then compares
// the result against the unmodified copy held in before.
TEST(AppSettingsFixture, WritesBackTheSameKeysWithThePrescribedValues) {
  IniFile ini = fixture("full_settings.Ini");
  const IniFile before = ini;
  TAppSettings s;
  s.read(ini);
  s.writeWindowAndEditor(ini);
  s.writeTeXAndPDF(ini);

  // Every key was already in the file: a misspelt key would have been appended.
  for (const QString &section : before.sections())
    EXPECT_EQ(ini.keys(section), before.keys(section)) << section.toStdString();
  // Equal section lists mean that the writes appended no section and did not reorder the existing
  // ones.
  EXPECT_EQ(ini.sections(), before.sections());

  // Lists the only keys whose written value may differ from the text in the file. Each one is a
  // value that read interpreted by its rule, such as "yes" coming back as "Yes" or "abc" coming
  // back as 1024.
  const struct {
    const char *section, *key, *value;
  } changed[] = {
      {"TeX", "SourceSpecial", "Yes"},       {"PDF", "TimeWait", "1000"},
      {"Editor", "CaretStyle", "0"},         {"Editor", "FontStyle", "Regular"},
      {"Editor", "LineNumber", "No"},        {"Editor", "CompletionTrigger", "Yes"},
      {"Editor", "Hilight", "No"},           {"Editor", "UndoMax", "1024"},
      // Shortcuts come back in the settings file's own order of modifiers.
      {"Editor", "New", "Shift+Ctrl+N"},     {"Editor", "Redo", "Shift+Ctrl+Z"},
  };
  for (const auto &c : changed)
    EXPECT_EQ(ini.readString(c.section, c.key), QString::fromUtf8(c.value)) << c.key;

  // Everything else comes back as it was, unknown keys and sections included.
  for (const QString &section : before.sections())
    for (const QString &key : before.keys(section)) {
      // Does a linear search of the small changed table, comparing section and key with the same
      // case the table uses.
      const bool isChanged = std::any_of(std::begin(changed), std::end(changed), [&](const auto &c) {
        return section == QLatin1String(c.section) && key == QLatin1String(c.key);
      });
      if (!isChanged) {
        EXPECT_EQ(ini.readString(section, key), before.readString(section, key))
            << section.toStdString() << "/" << key.toStdString();
      }
    }
  // An unknown key in a known section keeps its whole value, including the " = " inside it.
  EXPECT_EQ(ini.readString("TeX", "FutureTeXKey"), "kept = as it is");
  // A section that the settings never touch comes back unchanged.
  EXPECT_EQ(ini.readString("Histories", "HisList0"), "/home/taro/論文/main.tex");
  // Comment lines survive the round trip because IniFile keeps lines it does not interpret.
  EXPECT_TRUE(ini.toBytes().contains("; written by hand"));
}

// Reading an empty text exercises every default at once.
TEST(AppSettings, AnEmptyFileGivesTheDefaults) {
  const TAppSettings s = readText("");
  EXPECT_EQ(s.TeX.Compiler, "pTeX");
  EXPECT_TRUE(s.JapaneseTeX);
  EXPECT_EQ(s.PDF.TimeWait, 600);
  EXPECT_EQ(s.Editor.BackColor, 8388608);
  EXPECT_EQ(s.Editor.SpellChekUnderLineColor, 16776960);
  EXPECT_TRUE(s.Editor.DisplayStatusBar);
  EXPECT_FALSE(s.Editor.WordWrap);
  EXPECT_EQ(s.Editor.WrapByte, 0);
  EXPECT_EQ(s.Editor.UndoMax, 1024);
  // Uses ASSERT so that at() and last() below never index past the end of a short list.
  ASSERT_EQ(s.Editor.Shortcuts.size(), 41);
  EXPECT_EQ(s.Editor.Shortcuts.first(), "Ctrl+N");
  EXPECT_EQ(s.Editor.Shortcuts.at(8), "Shift+Ins");
  EXPECT_EQ(s.Editor.Shortcuts.last(), "Ctrl+Alt+G");
  // Row 17 of the ShortcutKeys table names its menu item, which ties each position in Shortcuts to
  // a menu action.
  EXPECT_STREQ(ShortcutKeys().at(17).menuItem, "findPrevMenu");
}

// A ReadingRule pairs one INI text with a projection that reduces the settings to a string, so
// booleans, integers and strings all compare the same way. name becomes the gtest case name.
struct ReadingRule {
  const char *name;
  const char *ini;
  std::function<QString(const TAppSettings &)> field;
  const char *expected;
};
// Prints only the case name, so a failure message never tries to show the std::function member.
static void PrintTo(const ReadingRule &r, std::ostream *os) { *os << r.name; }

class AppSettingsReading : public ::testing::TestWithParam<ReadingRule> {};

TEST_P(AppSettingsReading, FollowsTheKeysRule) {
  const ReadingRule &r = GetParam();
  EXPECT_EQ(r.field(readText(r.ini)), QString::fromUtf8(r.expected));
}

namespace {
// Combines WordWrap and WrapByte into one string so each case shows how they interact. "Yes" with
// no width gives "on/80", while "No" with no width gives "off/0".
QString wrap(const TAppSettings &s) {
  return QStringLiteral("%1/%2").arg(s.Editor.WordWrap ? "on" : "off").arg(s.Editor.WrapByte);
}
QString onOff(bool b) { return b ? "on" : "off"; }
} // namespace

// Traced examples: WrapOtherValue gives "on/80" because "no" is not exactly "No" and so counts as
// on. IntegerHex reads "0x10" as 16. JapaneseInside counts any Language value that contains 日本語 as
// Japanese. ShortcutEmpty keeps the empty text, while ShortcutMissing falls back to Ctrl+N.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppSettingsReading,
    ::testing::Values(
        ReadingRule{"WrapYesNoWidth", "[Editor]\nWordWrap=Yes\n", wrap, "on/80"},
        ReadingRule{"WrapNoNoWidth", "[Editor]\nWordWrap=No\n", wrap, "off/0"},
        ReadingRule{"WrapOtherValue", "[Editor]\nWordWrap=no\n", wrap, "on/80"},
        ReadingRule{"WrapNoWithWidth", "[Editor]\nWordWrap=No\nWrapByte=100\n", wrap, "off/100"},
        ReadingRule{"HilightYes", "[Editor]\nHilight=Yes\n", [](auto &s) { return onOff(s.Editor.Hilight); }, "on"},
        ReadingRule{"HilightOther", "[Editor]\nHilight=On\n", [](auto &s) { return onOff(s.Editor.Hilight); }, "off"},
        ReadingRule{"StatusBarMissing", "", [](auto &s) { return onOff(s.Editor.DisplayStatusBar); }, "on"},
        ReadingRule{"StatusBarLower", "[Editor]\nDisplayStatusBar=yes\n", [](auto &s) { return onOff(s.Editor.DisplayStatusBar); }, "off"},
        ReadingRule{"TriggerByIME", "[Editor]\nIMEAutoCtrl=Yes\nCompletionTrigger=No\n", [](auto &s) { return onOff(s.Editor.CompletionTrigger); }, "on"},
        ReadingRule{"TriggerOff", "[Editor]\nIMEAutoCtrl=No\nCompletionTrigger=No\n", [](auto &s) { return onOff(s.Editor.CompletionTrigger); }, "off"},
        ReadingRule{"TriggerOtherValue", "[Editor]\nCompletionTrigger=1\n", [](auto &s) { return onOff(s.Editor.CompletionTrigger); }, "on"},
        ReadingRule{"StyleWords", "[Editor]\nFontStyle=Bold Italic\n", [](auto &s) { return s.Editor.FontStyle; }, "Bold Italic"},
        ReadingRule{"StyleLowerCase", "[Editor]\nFontStyle=bold italic\n", [](auto &s) { return s.Editor.FontStyle; }, "Regular"},
        ReadingRule{"IntegerNotANumber", "[Editor]\nTabSpaceCount=four\n", [](auto &s) { return QString::number(s.Editor.TabSpaceCount); }, "8"},
        ReadingRule{"IntegerHex", "[Editor]\nTabSpaceCount=0x10\n", [](auto &s) { return QString::number(s.Editor.TabSpaceCount); }, "16"},
        ReadingRule{"EnglishTeX", "[TeX]\nLanguage=英語\n", [](auto &s) { return onOff(s.JapaneseTeX); }, "off"},
        ReadingRule{"JapaneseInside", "[TeX]\nLanguage=日本語 (upLaTeX)\n", [](auto &s) { return onOff(s.JapaneseTeX); }, "on"},
        ReadingRule{"ShortcutEmpty", "[Editor]\nNew=\n", [](auto &s) { return s.Editor.Shortcuts.first(); }, ""},
        ReadingRule{"ShortcutMissing", "[Editor]\n", [](auto &s) { return s.Editor.Shortcuts.first(); }, "Ctrl+N"}),
    [](const auto &info) { return std::string(info.param.name); });

// CompletionTrigger is written as "Yes" when either input-method control or the trigger itself was
// on. IMEName is written only while input-method control is on.
TEST(AppSettings, WritesTriggerYesAndTheInputMethodNameOnlyWhenItsControlIsOn) {
  const struct {
    const char *ini;
    const char *trigger;
    const char *imeName; // nullptr: not written
  } cases[] = {
      {"[Editor]\nIMEAutoCtrl=Yes\nCompletionTrigger=No\nIMEName=Mozc\n", "Yes", "Mozc"},
      {"[Editor]\nIMEAutoCtrl=No\nCompletionTrigger=Yes\nIMEName=Mozc\n", "Yes", nullptr},
      {"[Editor]\nIMEAutoCtrl=No\nCompletionTrigger=No\n", "No", nullptr},
  };
  // Each case writes into a fresh IniFile, so only the keys the write itself emits are present.
  for (const auto &c : cases) {
    const TAppSettings s = readText(c.ini);
    IniFile out;
    s.writeWindowAndEditor(out);
    EXPECT_EQ(out.readString("Editor", "CompletionTrigger"), c.trigger) << c.ini;
    EXPECT_EQ(out.hasKey("Editor", "IMEName"), c.imeName != nullptr) << c.ini;
    if (c.imeName) {
      EXPECT_EQ(out.readString("Editor", "IMEName"), c.imeName);
    }
  }
}

// Sections appear in call order: Window and Editor from the first call, then TeX and PDF from the
// second.
TEST(AppSettings, WritesIntoAnEmptyFileInTheSaveOrder) {
  TAppSettings s;
  IniFile out;
  s.writeWindowAndEditor(out);
  s.writeTeXAndPDF(out);
  EXPECT_EQ(out.sections(), QStringList({"Window", "Editor", "TeX", "PDF"}));
  const QStringList editor = out.keys("Editor");
  EXPECT_EQ(editor.first(), "CaretStyle");
  EXPECT_EQ(editor.at(18), "New"); // the shortcut keys follow the colours
  EXPECT_EQ(editor.last(), "ComletetionInterval");
  // Absent because IMEName is written only with input-method control on, and the default settings
  // leave that control off.
  EXPECT_FALSE(out.hasKey("Editor", "IMEName"));
  EXPECT_EQ(out.readString("Editor", "DisplayStatusBar"), "Yes");
  EXPECT_EQ(out.readString("TeX", "Language"), "日本語");
}

// Round-trips all eight flag combinations. Only this exact capitalisation and word order parse;
// anything else yields the empty set, which prints as "Regular".
TEST(FontStyleWords, MapBothWaysExactly) {
  const struct {
    const char *word;
    FontStyleSet style;
  } table[] = {
      {"Regular", {}},
      {"Bold", {true, false, false}},
      {"Italic", {false, true, false}},
      {"Bold Italic", {true, true, false}},
      {"Underline", {false, false, true}},
      {"Bold Underline", {true, false, true}},
      {"Italic Underline", {false, true, true}},
      {"Bold Italic Underline", {true, true, true}},
  };
  for (const auto &t : table) {
    EXPECT_EQ(StrtoStyles(t.word), t.style) << t.word;
    EXPECT_EQ(StylestoStr(t.style), t.word);
  }
  EXPECT_EQ(StrtoStyles("bold italic"), FontStyleSet{});
  EXPECT_EQ(StrtoStyles("Italic Bold"), FontStyleSet{});
  // A set whose fourth flag is on matches no word in the table, so it prints as "Regular".
  EXPECT_EQ(StylestoStr({true, false, false, true}), "Regular");
}

// The low byte is red, the next is green and the third is blue. For example, 36095 is 0x008CFF,
// giving red 0xFF, green 0x8C and blue 0, and 8388608 is 0x800000, giving blue 0x80. Negative
// values are system colours: -16777211, which is 0xFF000005, gives index 5.
TEST(DecodeTColor, SplitsRgbAndRecognisesSystemColours) {
  const ColorRef orange = DecodeTColor(36095); // 0x008CFF
  EXPECT_FALSE(orange.system);
  EXPECT_EQ(orange.red, 0xFF);
  EXPECT_EQ(orange.green, 0x8C);
  EXPECT_EQ(orange.blue, 0x00);
  const ColorRef navy = DecodeTColor(8388608);
  EXPECT_EQ(navy.blue, 0x80);
  EXPECT_EQ(navy.red + navy.green, 0);
  const struct {
    int value, index;
  } system[] = {{-16777211, 5}, {-16777208, 8}, {-16777203, 13}};
  for (const auto &c : system) {
    const ColorRef r = DecodeTColor(c.value);
    EXPECT_TRUE(r.system);
    EXPECT_EQ(r.systemIndex, c.index) << c.value;
  }
}

// Only exact table names match. The empty string, the spaced variant and the English word all get
// the same result as 日本語.
TEST(LanguageIdentifier, FollowsTheLanguageTable) {
  const struct {
    const char *language;
    int id;
  } table[] = {{"英語", 1033},     {"英語(US)", 2057},   {"ドイツ語", 1031}, {"フランス語", 1036},
               {"スペイン語", 1034}, {"イタリア語", 1040}, {"ロシア語", 1049}, {"韓国語", 1042},
               {"中国語", 2052},   {"日本語", 1041},     {"", 1041},         {"英語 (US)", 1041},
               {"English", 1041}};
  for (const auto &t : table)
    EXPECT_EQ(LanguageIdentifier(QString::fromUtf8(t.language)), t.id) << t.language;
}

// The table is consistent with shifting the saved rectangle by 40 right and 30 down per instance,
// so 100,100 with n=2 becomes 180,160. Width is capped at 1920−40n and height at 1080−30n, with a
// minimum width of 1. A left edge past 1920 resets to 0, and a top edge past 1080 resets to 1.
TEST(StartupPlacement, OffsetsByInstancesAndClampsToTheScreen) {
  const QSize screen(1920, 1080);
  const struct {
    QRect saved;
    int instances;
    QRect expected;
  } table[] = {
      {{100, 100, 800, 600}, 2, {180, 160, 800, 600}},
      {{100, 100, 800, 600}, 0, {100, 100, 800, 600}},
      {{100, 100, 2000, 600}, 1, {140, 130, 1880, 600}},
      {{100, 100, 800, 1200}, 1, {140, 130, 800, 1050}},
      {{1900, 100, 800, 600}, 1, {0, 130, 800, 600}},
      {{1880, 100, 800, 600}, 1, {1920, 130, 800, 600}}, // equal to the width is not beyond it
      {{100, 1060, 800, 600}, 1, {140, 1, 800, 600}},
      {{100, 100, 3000, 600}, 60, {0, 1, 1, 600}}, // never a negative width
  };
  for (const auto &t : table)
    EXPECT_EQ(StartupPlacement(t.saved, t.instances, screen), t.expected)
        << t.saved.x() << "," << t.saved.y() << " n=" << t.instances;
}

// With an empty folder, and again with a non-executable asy file, the result is whatever a PATH
// search finds, which may be empty. Only an executable file in the TeX folder wins.
TEST(AsymptoteExe, PrefersTheTeXFolderThenThePath) {
  QTemporaryDir dir;
  const QString asy = dir.filePath("asy");
  EXPECT_EQ(FindAsymptote(dir.path()), QStandardPaths::findExecutable("asy"));
  QFile f(asy);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_EQ(FindAsymptote(dir.path()), QStandardPaths::findExecutable("asy")); // not executable
  f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  EXPECT_EQ(FindAsymptote(dir.path()), asy);
  // Reading settings fills AsymptoteExe from TeXBinPath through the same search.
  EXPECT_EQ(readText(QStringLiteral("[TeX]\nTeXBinPath=%1\n").arg(dir.path()).toUtf8()).AsymptoteExe, asy);
}

// The environment variable wins. Next comes a file beside the executable, named after it with the
// suffix replaced by .Ini. If that folder is unusable, the path falls back to a subfolder of
// XDG_CONFIG_HOME, which gets created.
TEST(SettingsFilePath, EnvironmentThenBesideTheExecutableThenTheConfigFolder) {
  QTemporaryDir dir;
  {
    // The braces end this ScopedEnv's scope, so the variable is restored before the next step
    // runs.
    ScopedEnv env("QUORLIX_SETTINGS", "/somewhere/else.Ini");
    EXPECT_EQ(SettingsFilePath(dir.filePath("quorlix")), "/somewhere/else.Ini");
  }
  // The variable is set to an empty value rather than unset, and SettingsFilePath treats that the
  // same as absent.
  ScopedEnv noEnv("QUORLIX_SETTINGS", "");
  EXPECT_EQ(SettingsFilePath(dir.filePath("quorlix")), dir.filePath("quorlix.Ini"));
  EXPECT_EQ(SettingsFilePath(dir.filePath("quorlix.bin")), dir.filePath("quorlix.Ini"));

  // Points the config folder inside the temporary directory so the fallback never touches the
  // user's real configuration.
  ScopedEnv config("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
  const QString unwritable = dir.filePath("no/such/folder/quorlix");
  EXPECT_EQ(SettingsFilePath(unwritable), dir.filePath("config/quorlix/quorlix.Ini"));
  EXPECT_TRUE(QFileInfo(dir.filePath("config/quorlix")).isDir());
}

// The parameter is the fixture file name, one for each legacy Japanese encoding.
class LegacySettingsFile : public ::testing::TestWithParam<const char *> {};

// load converts the copied file in place before reading it, so both the values read and the
// rewritten bytes are checked.
TEST_P(LegacySettingsFile, IsRewrittenAsUtf8AndReadsItsJapaneseValues) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quorlix.Ini");
  ASSERT_TRUE(QFile::copy(kFixtures + QLatin1String(GetParam()), path));

  TAppSettings s;
  QString error;
  ASSERT_TRUE(s.load(path, &error)) << error.toStdString();
  EXPECT_EQ(s.SettingsFile, path);
  EXPECT_EQ(s.TeX.Language, "日本語");
  EXPECT_TRUE(s.JapaneseTeX);
  EXPECT_EQ(s.TeX.Compiler, "pLaTeX");
  EXPECT_EQ(s.TeX.InputPath, "C:\\Users\\太郎\\Documents\\表計算ソフト");
  EXPECT_EQ(s.PDF.PDFReader, "C:\\Program Files\\SumatraPDF\\SumatraPDF.exe");

  const QByteArray bytes = readAll(path);
  // The converted file carries no byte-order mark, while values and CRLF line ends appear as UTF-8
  // text.
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.contains("Language=日本語\r\n"));
  IniFile ini;
  ASSERT_TRUE(ini.load(path));
  EXPECT_EQ(ini.readString("UserMenu", "UserMenu0"), "定理環境|\\begin{theorem}…\\end{theorem}");

  // Once converted, the file is left alone.
  ASSERT_TRUE(ConvertLegacySettingsFile(path));
  EXPECT_EQ(readAll(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LegacySettingsFile,
                         ::testing::Values("legacy_shiftjis.Ini", "legacy_eucjp.Ini"));

// A missing path counts as success and creates nothing. A UTF-8 file is left byte for byte.
TEST(LegacySettingsFileConversion, LeavesUtf8AndMissingFilesAlone) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quorlix.Ini");
  EXPECT_TRUE(ConvertLegacySettingsFile(path));
  EXPECT_FALSE(QFile::exists(path));
  ASSERT_TRUE(QFile::copy(kFixtures + "full_settings.Ini", path));
  EXPECT_TRUE(ConvertLegacySettingsFile(path));
  EXPECT_EQ(readAll(path), readAll(kFixtures + "full_settings.Ini"));
}
