/*
 * Tests the user-menu entry format and the table functions built on it. ParseUserMenuValue reads
 * one stored value into a UserMenuEntry (caption, text, caret rows and columns, clipboard mark),
 * and UserMenuValue writes one back. ReadUserMenus and WriteUserMenus move a whole UserMenuTable
 * to and from the IniFile section chosen by the language flag, and StartsMenuColumn and
 * ClipboardOrder derive menu layout and clipboard sequence. Every IniFile here is built in memory
 * with fromBytes, so no file is touched. The write tests depend on the `stored` flag that reading
 * sets, which decides which keys a write removes.
 */
#include "config/IniFile.h"
#include "extensions/UserMenuEntries.h"

#include <gtest/gtest.h>

namespace {
// One row of the parse table: the raw stored string and the fields expected after parsing it.
struct StoredValue {
  const char *value;
  const char *caption;
  const char *text;
  int rows;
  int columns;
  bool copy;
};

class UserMenuValues : public ::testing::TestWithParam<StoredValue> {};

// Every row must parse as defined, even those with a bad or missing number, so a damaged number
// never drops the entry.
TEST_P(UserMenuValues, ReadAsStored) {
  const StoredValue &c = GetParam();
  const UserMenuEntry entry = ParseUserMenuValue(QString::fromUtf8(c.value));
  EXPECT_TRUE(entry.defined);
  EXPECT_EQ(entry.caption, QString::fromUtf8(c.caption));
  EXPECT_EQ(entry.text, QString::fromUtf8(c.text));
  EXPECT_EQ(entry.caretRows, c.rows);
  EXPECT_EQ(entry.caretColumns, c.columns);
  EXPECT_EQ(entry.copyToClipboard, c.copy);
}

// The rows show the escapes: #13#10 stands for CR LF and #44 for a comma inside the text, because
// a plain comma separates the fields; e.g. "f(x#44y)" reads as "f(x,y)". A missing trailing field
// reads as 0, and no clipboard mark.
INSTANTIATE_TEST_SUITE_P(
    Table, UserMenuValues,
    ::testing::Values(
        StoredValue{"\"&Frac\",\\frac{}{},0,-3", "&Frac", "\\frac{}{}", 0, -3, false},
        // Without quotes the caption ends at the first comma.
        StoredValue{"Frac,\\frac{}{},0,-3", "Frac", "\\frac{}{}", 0, -3, false},
        // A quoted caption keeps its commas.
        StoredValue{"\"a, b\",x,1,2,CopyToClipboard", "a, b", "x", 1, 2, true},
        StoredValue{"\"行列\",\\begin{pmatrix}#13#10#13#10\\end{pmatrix},-1,0",
                    "行列", "\\begin{pmatrix}\r\n\r\n\\end{pmatrix}", -1, 0, false},
        StoredValue{"\"f\",f(x#44y),0,-1", "f", "f(x,y)", 0, -1, false},
        // A row or column that is not a number is 0; the entry stays.
        StoredValue{"\"bad\",\\alpha,x,-2", "bad", "\\alpha", 0, -2, false},
        StoredValue{"\"bad\",\\alpha,1,", "bad", "\\alpha", 1, 0, false},
        StoredValue{"\"short\",\\beta", "short", "\\beta", 0, 0, false}));

// The writer quotes the caption, stores each comma of the text as #44 and each CR LF as #13#10,
// and appends CopyToClipboard only when the flag is set; parsing the result gives every field
// back.
TEST(UserMenuEntries, CommasAndLineBreaksSurviveARoundTrip) {
  UserMenuEntry entry;
  entry.defined = true;
  entry.caption = QStringLiteral("表, 2列");
  entry.text = QStringLiteral("\\begin{tabular}{cc}\r\na & b,c \\\\\r\n\\end{tabular}");
  entry.caretRows = -1;
  entry.caretColumns = 4;
  entry.copyToClipboard = true;
  const QString value = UserMenuValue(entry);
  // Only the text's comma is escaped; the caption's comma stays because the caption is quoted.
  EXPECT_EQ(value, QStringLiteral("\"表, 2列\",\\begin{tabular}{cc}#13#10a & b#44c \\\\#13#10\\end{tabular},-1,4,CopyToClipboard"));
  const UserMenuEntry back = ParseUserMenuValue(value);
  EXPECT_EQ(back.caption, entry.caption);
  EXPECT_EQ(back.text, entry.text);
  EXPECT_EQ(back.caretRows, -1);
  EXPECT_EQ(back.caretColumns, 4);
  EXPECT_TRUE(back.copyToClipboard);
  // A lone line feed would split the settings line: it is stored as a line break too.
  entry.text = QStringLiteral("a\nb");
  // The lone LF comes back as CR LF, so for such text the round trip is not exact.
  EXPECT_EQ(ParseUserMenuValue(UserMenuValue(entry)).text, QStringLiteral("a\r\nb"));
}

// The flag chooses the section: true reads [UserMenu] with keys UserMenu<n>, false reads
// [UserMenuEnglish] with keys UserMenuEnglish<n>.
TEST(UserMenuEntries, EachLanguageHasItsOwnSectionAndOneBadEntrySparesTheOthers) {
  const IniFile ini = IniFile::fromBytes("[UserMenu]\r\nUserMenu0=\"a\",A,zero,1\r\nUserMenu5=\"b\",B,0,0\r\n"
                                         "UserMenu47=\"c\",C,0,0\r\nUserMenu48=\"x\",X,0,0\r\n"
                                         "[UserMenuEnglish]\r\nUserMenuEnglish1=\"e\",E,0,0\r\n");
  const UserMenuTable japanese = ReadUserMenus(ini, true);
  EXPECT_TRUE(japanese[0].defined && japanese[5].defined && japanese[47].defined);
  // "zero" as the row number reads as 0, yet the column 1 after it is still kept.
  EXPECT_EQ(japanese[0].caretColumns, 1);
  EXPECT_FALSE(japanese[1].defined);
  // Reading marks each loaded entry as stored, which the writer later uses to delete its key.
  EXPECT_TRUE(japanese[5].stored);
  const UserMenuTable english = ReadUserMenus(ini, false);
  EXPECT_TRUE(english[1].defined);
  EXPECT_FALSE(english[0].defined || english[5].defined);
}

// A write removes the key of an entry that is undefined but stored, and leaves the key of an
// undefined entry whose `stored` is false, as with entry 9 here.
TEST(UserMenuEntries, ADeletedEntryLosesItsKeyAlsoWhenItWasDefinedInThisSession) {
  IniFile ini = IniFile::fromBytes("[UserMenu]\r\nUserMenu2=\"old\",O,0,0\r\nUserMenu9=\"other\",X,0,0\r\n");
  UserMenuTable table = ReadUserMenus(ini, true);
  // Entry 9 is another window's, written after this table was read: left alone.
  table[9] = UserMenuEntry{};
  // Cleared but still marked stored: the next write must delete UserMenu2.
  table[2] = UserMenuEntry{};
  table[2].stored = true;
  table[4] = ParseUserMenuValue(QStringLiteral("\"new\",N,0,0"));
  WriteUserMenus(ini, table, true);
  EXPECT_FALSE(ini.hasKey("UserMenu", "UserMenu2"));
  EXPECT_EQ(ini.readString("UserMenu", "UserMenu4"), QStringLiteral("\"new\",N,0,0"));
  EXPECT_TRUE(ini.hasKey("UserMenu", "UserMenu9"));
  // Deleted again before the program ends (the dialog keeps `stored`): the key written a
  // moment ago goes too, so the entry does not come back at the next start.
  const bool stored = table[4].stored;
  table[4] = UserMenuEntry{};
  table[4].stored = stored;
  WriteUserMenus(ini, table, true);
  // Reading a fresh IniFile from the written bytes checks what the next start would see, not just
  // the in-memory state.
  EXPECT_FALSE(ReadUserMenus(IniFile::fromBytes(ini.toBytes()), true)[4].defined);
}

// Only the chosen language's section is written; the English key stays as it was, although the
// Japanese table read none of it.
TEST(UserMenuEntries, WritingInOneLanguageLeavesTheOtherSection) {
  IniFile ini = IniFile::fromBytes("[UserMenuEnglish]\r\nUserMenuEnglish0=\"e\",E,0,0\r\n");
  UserMenuTable table = ReadUserMenus(ini, true);
  table[0] = ParseUserMenuValue(QStringLiteral("\"j\",J,0,0"));
  WriteUserMenus(ini, table, true);
  EXPECT_EQ(ini.readString("UserMenuEnglish", "UserMenuEnglish0"), QStringLiteral("\"e\",E,0,0"));
  EXPECT_EQ(ini.readString("UserMenu", "UserMenu0"), QStringLiteral("\"j\",J,0,0"));
}

// The cases fit a column starting where number - 1 is a nonzero multiple of perColumn: 13 gives 12
// % 12 == 0 and starts one, 14 gives 13 % 12 == 1 and does not, 1 gives 0 and does not.
TEST(UserMenuEntries, ColumnsStartEveryTwelveOrTenItems) {
  struct Case { int number, perColumn; bool starts; };
  for (const Case c : {Case{1, 12, false}, Case{12, 12, false}, Case{13, 12, true}, Case{25, 12, true},
                       Case{37, 12, true}, Case{14, 12, false}, Case{10, 10, false}, Case{11, 10, true},
                       Case{21, 10, true}, Case{31, 10, true}})
    EXPECT_EQ(StartsMenuColumn(c.number, c.perColumn), c.starts) << c.number << "/" << c.perColumn;
}

// An empty table gives an empty list; only defined entries with copyToClipboard count, in
// descending index order, so unmarked 7 is skipped and 5 comes before 2.
TEST(UserMenuEntries, TheClipboardTakesMarkedEntriesLargestIndexFirst) {
  UserMenuTable table;
  EXPECT_TRUE(ClipboardOrder(table).isEmpty());
  for (int i : {2, 5, 7}) {
    table[i].defined = true;
    table[i].copyToClipboard = i != 7;
  }
  EXPECT_EQ(ClipboardOrder(table), (QList<int>{5, 2}));
}
} // namespace
