// The personal dictionary file: how it is read, written and added to.

#include "editing/PersonalDictionary.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PersonalDictionaryText, ReadsTrimmedSortedUniqueWordsWhateverTheLineEnds) {
  struct Case {
    QByteArray bytes;
    QStringList words;
  };
  const Case cases[] = {
      {"beta\r\nalpha\r\n", {"alpha", "beta"}},
      {"\xEF\xBB\xBFzeta\n  Alpha \n\n\nalpha\r\n", {"Alpha", "alpha", "zeta"}},
      {"b\na\nb\na", {"a", "b"}},
      {"caf\xC3\xA9\n", {QStringLiteral("café")}},
      {"", {}},
      {"\r\n \r\n", {}},
      // Marks at the start of later lines, as in files joined together, are no part of a word.
      {"b\n\xEF\xBB\xBF" "a\n \xEF\xBB\xBF\xEF\xBB\xBF c\n \xEF\xBB\xBF\n", {"a", "b", "c"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ParsePersonalDictionary(c.bytes), c.words) << c.bytes.toStdString();
}

TEST(PersonalDictionaryText, WritesOneWordALineSortedCaseSensitivelyEachOnceWithLf) {
  EXPECT_EQ(SerializePersonalDictionary({"tset", "Thiss", "apple", "tset", " Zed "}), "Thiss\nZed\napple\ntset\n");
  EXPECT_EQ(SerializePersonalDictionary({QStringLiteral("café")}), "caf\xC3\xA9\n");
  EXPECT_EQ(SerializePersonalDictionary({}), "");
  // Written as it would be read back: a word's leading mark would vanish as the file's own.
  EXPECT_EQ(SerializePersonalDictionary({QStringLiteral("\uFEFFzeta"), QStringLiteral("\uFEFF")}), "zeta\n");
}

TEST(PersonalDictionaryPath, LiesInTheUsersDataFolderPerTag) {
  QTemporaryDir dir;
  qputenv("XDG_DATA_HOME", dir.path().toUtf8());
  EXPECT_EQ(PersonalDictionaryPath("en-us"), dir.filePath("quorlix/dictionaries/en-us.user.dic"));
  qunsetenv("XDG_DATA_HOME");
}

TEST(AddToPersonalDictionary, CreatesTheFileKeepsItSortedAndWritesAWordOnce) {
  QTemporaryDir dir;
  const QString path = dir.filePath("data/quorlix/dictionaries/en-us.user.dic");
  ASSERT_TRUE(AddToPersonalDictionary(path, "tset"));
  ASSERT_TRUE(AddToPersonalDictionary(path, "Thiss"));
  ASSERT_TRUE(AddToPersonalDictionary(path, "tset"));
  EXPECT_EQ(ReadWholeFile(path), "Thiss\ntset\n");
  // Words another window wrote meanwhile stay.
  ASSERT_TRUE(WriteWholeFile(path, "Thiss\r\nother\r\ntset\r\n"));
  ASSERT_TRUE(AddToPersonalDictionary(path, "alpha"));
  EXPECT_EQ(ReadWholeFile(path), "Thiss\nalpha\nother\ntset\n");
  EXPECT_EQ(ReadPersonalDictionary(path), (QStringList{"Thiss", "alpha", "other", "tset"}));
  // Replaced whole: no temporary file is left beside it.
  EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"en-us.user.dic"});
}

TEST(AddToPersonalDictionary, AFailureSaysWhyAndLeavesNothingHalfWritten) {
  QTemporaryDir dir;
  // A folder where the file should be: it can be neither read nor replaced.
  const QString path = dir.filePath("en-us.user.dic");
  ASSERT_TRUE(QDir().mkpath(path));
  QString error;
  EXPECT_FALSE(AddToPersonalDictionary(path, "word", &error));
  EXPECT_FALSE(error.isEmpty());
  // A file where the folder should be.
  ASSERT_TRUE(WriteWholeFile(dir.filePath("blocked"), "x"));
  error.clear();
  EXPECT_FALSE(AddToPersonalDictionary(dir.filePath("blocked/en-us.user.dic"), "word", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadWholeFile(dir.filePath("blocked")), "x");
}

} // namespace
