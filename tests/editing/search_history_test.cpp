/*
 * Tests of the search history helpers. PutFirst moves a text to the front of a list, drops any
 * entry equal to it ignoring case and caps the list at 30. The option flags are read and written
 * as 1 and 0, with defaults for missing keys. Writing a history removes ItemN keys beyond the new
 * count, and StoreSearchSettings merges each text into the list the file holds at that moment.
 */
#include "editing/SearchHistory.h"

#include "config/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives the prefix followed by 0 to count-1; numbered(3) is t0, t1, t2.
QStringList numbered(int count, const QString &prefix = QStringLiteral("t")) {
  QStringList items;
  for (int i = 0; i < count; ++i)
    items << prefix + QString::number(i);
  return items;
}

TEST(PutFirst, NewestFirstWithoutDuplicatesAndAtMostThirty) {
  struct Case {
    const char *name;
    QStringList history;
    QString text;
    QStringList expected;
  };
  const QStringList thirty = numbered(30);
  // At the limit "T29" equals "t29" ignoring case, so the old entry goes and the new spelling
  // leads, still 30 items.
  const Case cases[] = {
      {"IntoEmpty", {}, "a", {"a"}},
      {"DuplicateIgnoringCaseGoesNewSpellingKept", {"b", "ABC", "c"}, "aBc", {"aBc", "b", "c"}},
      {"AlreadyFirst", {"a", "b"}, "a", {"a", "b"}},
      {"EmptyTextIsNotListed", {"x"}, "", {"x"}},
      {"OldestDropsAtTheLimit", thirty, "new", QStringList{"new"} + thirty.first(29)},
      {"DuplicateAtTheLimitKeepsTheRest", thirty, "T29", QStringList{"T29"} + thirty.first(29)},
  };
  for (const Case &c : cases)
    EXPECT_EQ(PutFirst(c.history, c.text), c.expected) << c.name;
}

TEST(SearchOptions, DefaultsAndRoundTripAsOneAndZero) {
  const SearchDialogOptions defaults = ReadSearchOptions(IniFile());
  EXPECT_EQ(defaults, SearchDialogOptions{});
  EXPECT_TRUE(defaults.fromCursor);

  SearchDialogOptions changed;
  changed.matchCase = true;
  changed.regExp = true;
  changed.fromCursor = false;
  changed.backwards = true;
  IniFile ini;
  WriteSearchOptions(ini, changed);
  EXPECT_EQ(ReadSearchOptions(ini), changed);
  const QString bytes = QString::fromUtf8(ini.toBytes());
  // WholeWord is written as 0 though never set, and backwards appears as Direction=1.
  for (const char *line : {"MatchCase=1", "WholeWord=0", "RegExp=1", "FromCursor=0", "Direction=1"})
    EXPECT_TRUE(bytes.contains(QLatin1String(line))) << line;
}

TEST(SearchHistoryList, WritingCapsAndDropsStaleItems) {
  // A list written before the limit: fifty items.
  IniFile ini;
  ini.writeString(QStringLiteral("SearchItems"), QStringLiteral("Count"), QStringLiteral("50"));
  for (int i = 0; i < 50; ++i)
    ini.writeString(QStringLiteral("SearchItems"), QStringLiteral("Item%1").arg(i), QStringLiteral("old%1").arg(i));
  // Reading caps at 30 as well: old0 to old29.
  EXPECT_EQ(ReadSearchHistory(ini, SearchItemsSection()), numbered(30, QStringLiteral("old")));

  WriteSearchHistory(ini, SearchItemsSection(), numbered(3));
  // Writing three items deletes Item3 to Item49, so no stale entries can be read back.
  EXPECT_EQ(ini.keys(QStringLiteral("SearchItems")), (QStringList{"Count", "Item0", "Item1", "Item2"}));
  EXPECT_EQ(ReadSearchHistory(ini, SearchItemsSection()), numbered(3));

  WriteSearchHistory(ini, SearchItemsSection(), numbered(40));
  EXPECT_EQ(ini.readInteger(QStringLiteral("SearchItems"), QStringLiteral("Count"), 0), 30);
  EXPECT_TRUE(ini.hasKey(QStringLiteral("SearchItems"), QStringLiteral("Item29")));
  EXPECT_FALSE(ini.hasKey(QStringLiteral("SearchItems"), QStringLiteral("Item30")));
}

TEST(StoreSearchSettings, PutsEachTextFirstInTheListTheFileHasNow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("quorlix.Ini"));
  SearchDialogOptions options;
  options.wholeWord = true;
  const QString with = QStringLiteral("W");
  ASSERT_TRUE(StoreSearchSettings(path, options, QStringLiteral("alpha"), &with));
  ASSERT_TRUE(StoreSearchSettings(path, {}, QStringLiteral("beta"), nullptr));
  ASSERT_TRUE(StoreSearchSettings(path, {}, QStringLiteral("ALPHA"), nullptr));

  IniFile ini;
  ASSERT_TRUE(ini.load(path));
  // ALPHA replaces alpha ignoring case and goes first; the replace list keeps "W" because the
  // later calls pass nullptr, while the options are those of the last call.
  EXPECT_EQ(ReadSearchHistory(ini, SearchItemsSection()), (QStringList{"ALPHA", "beta"}));
  EXPECT_EQ(ReadSearchHistory(ini, ReplaceItemsSection()), QStringList{"W"});
  EXPECT_EQ(ReadSearchOptions(ini), SearchDialogOptions{});
}

} // namespace
