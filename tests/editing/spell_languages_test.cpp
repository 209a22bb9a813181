// Which language a dictionary file is for, which dictionaries are offered, and the names
// the menu shows for them.

#include "editing/SpellLanguages.h"
#include "platform/LanguageNames.h"

#include "TestFiles.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct RowCase {
  const char *baseName;
  int id;           // 0: no row
  const char *tag;
};

class SpellLanguageRowTest : public ::testing::TestWithParam<RowCase> {};

// SpellLanguageRow gives -1 for no row, else the index of the first matching table row, whose id
// and tag are then compared.
TEST_P(SpellLanguageRowTest, MapsTheBaseNameToTheFirstMatchingRow) {
  const RowCase &c = GetParam();
  const int row = SpellLanguageRow(QString::fromUtf8(c.baseName));
  if (c.id == 0) {
    EXPECT_EQ(row, -1);
    return;
  }
  ASSERT_GE(row, 0);
  EXPECT_EQ(SpellLanguageTable()[std::size_t(row)].id, c.id);
  EXPECT_STREQ(SpellLanguageTable()[std::size_t(row)].tag, c.tag);
}

// Matching ignores case and treats "-" like "_"; a suffix after the region, as in de_DE_frami,
// still maps to the region's row, while "fr" alone and "nb_NO" have no row.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpellLanguageRowTest,
    ::testing::Values(RowCase{"en_US", 1033, "en-us"}, RowCase{"EN_us", 1033, "en-us"},
                      RowCase{"en-US", 1033, "en-us"}, RowCase{"de_DE_frami", 1031, "de-de"},
                      RowCase{"es_ES", 1034, "es"},          // no es-es row: the first "es" row
                      RowCase{"fr", 0, ""}, RowCase{"fr_FR", 1036, "fr-fr"},
                      RowCase{"en_GB", 2057, "en-gb"},       // en-uk has the same identifier
                      RowCase{"sr_RS", 1050, "sr"},          // the first of the three sr rows
                      RowCase{"hu_HU", 14, "hu"}, RowCase{"pt_BR", 22, "pt-br"},
                      RowCase{"ko_KR", 1042, "ko"}, RowCase{"nb_NO", 0, ""}, RowCase{"e", 0, ""},
                      RowCase{"", 0, ""}));

// The table has 109 rows from "af" to "vi"; every identifier must have a non-empty display name,
// different identifiers must have different names, and an unknown identifier gets an empty one.
TEST(SpellLanguageTable, HasEveryRowAndAJapaneseNameForEachIdentifier) {
  const auto table = SpellLanguageTable();
  ASSERT_EQ(table.size(), 109u);
  EXPECT_STREQ(table.front().tag, "af");
  EXPECT_STREQ(table.back().tag, "vi");
  QSet<QString> names;
  QSet<int> ids;
  for (const SpellLanguage &row : table) {
    const QString name = LanguageDisplayName(row.id);
    EXPECT_FALSE(name.isEmpty()) << row.tag << " " << row.id;
    // A repeated identifier reuses its name, so only its first row is checked against the names
    // seen so far.
    if (!ids.contains(row.id)) {
      EXPECT_FALSE(names.contains(name)) << "two identifiers named " << name.toStdString();
    }
    ids.insert(row.id);
    names.insert(name);
  }
  EXPECT_EQ(ids.size(), 106);   // 2057, 1042 and 15 stand in two rows each
  EXPECT_EQ(LanguageDisplayName(1033), "英語 (米国)");
  EXPECT_EQ(LanguageDisplayName(2057), "英語 (英国)");
  EXPECT_EQ(LanguageDisplayName(1031), "ドイツ語 (ドイツ)");
  EXPECT_EQ(LanguageDisplayName(1041), "日本語 (日本)");
  EXPECT_EQ(LanguageDisplayName(1034), "スペイン語 (スペイン、インターナショナル ソート)");
  EXPECT_EQ(LanguageDisplayName(12345), "");
}

TEST(SpellDictionaryFolders, BesideTheProgramThenInstalledThenTheSystems) {
  // From /opt/q/bin the search goes to bin/dict, then share/quorlix/dict under bin's parent, then
  // the system folder.
  EXPECT_EQ(SpellDictionaryFolders("/opt/q/bin"),
            (QStringList{"/opt/q/bin/dict", "/opt/q/share/quorlix/dict", "/usr/share/hunspell"}));
}

// put writes a two-byte placeholder, since only the file names matter to discovery here.
class DiscoverSpellDictionariesTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString folder(const char *name) {
    QDir(dir.path()).mkpath(QString::fromUtf8(name));
    return dir.filePath(QString::fromUtf8(name));
  }
  void put(const QString &folder, const char *file) {
    ASSERT_TRUE(WriteWholeFile(QDir(folder).filePath(QString::fromUtf8(file)), "x\n"));
  }
  QTemporaryDir dir;
};

TEST_F(DiscoverSpellDictionariesTest, OneDictionaryPerLanguageTheFirstFoundWins) {
  const QString beside = folder("bin/dict");
  const QString system = folder("hunspell");
  for (const char *f : {"en_US.aff", "en_US.dic", "de_DE.aff", "fr.aff", "fr.dic", "es_ES.aff", "es_ES.dic",
                        "notes.txt"})
    put(beside, f);
  // Debian's packages link one dictionary under several names.
  for (const char *f : {"en_US.aff", "en_US.dic", "en_GB.aff", "en_GB.dic", "en_GB-ise.aff", "en_GB-ise.dic",
                        "en_AU.aff", "de_DE_frami.aff", "de_DE_frami.dic", "de_AT.aff", "de_AT.dic"})
    put(system, f);
  const QString missing = dir.filePath("nowhere");

  // Beside the program, de_DE has no .dic, fr has no row and notes.txt is neither, leaving en-us
  // and es; the missing folder is skipped. In the system folder en_US is already taken and en_AU
  // lacks a .dic; files are taken in name order, so en_GB-ise wins en-gb over en_GB.
  const QList<SpellDictionary> found = DiscoverSpellDictionaries({beside, missing, system});
  const QList<SpellDictionary> expected = {
      {1033, "en-us", beside + "/en_US.aff", beside + "/en_US.dic"},
      {1034, "es", beside + "/es_ES.aff", beside + "/es_ES.dic"},
      {3079, "de-at", system + "/de_AT.aff", system + "/de_AT.dic"},
      {1031, "de-de", system + "/de_DE_frami.aff", system + "/de_DE_frami.dic"},  // de_DE has no .dic
      {2057, "en-gb", system + "/en_GB-ise.aff", system + "/en_GB-ise.dic"},       // sorts before en_GB
  };
  EXPECT_EQ(found, expected);
}

TEST_F(DiscoverSpellDictionariesTest, NoFolderNoDictionary) {
  // A missing folder and an empty folder list both give no dictionaries.
  EXPECT_TRUE(DiscoverSpellDictionaries({dir.filePath("none")}).isEmpty());
  EXPECT_TRUE(DiscoverSpellDictionaries({}).isEmpty());
}

} // namespace
