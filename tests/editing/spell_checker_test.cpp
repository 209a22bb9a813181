// The spelling engine with real dictionaries: Debian's en_US (hunspell-en-us), and a small
// ISO-8859-1 one that shows the conversion to a dictionary's own encoding.

#include "editing/SpellChecker.h"

#include "TestFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kAff = QStringLiteral("/usr/share/hunspell/en_US.aff");
const QString kDic = QStringLiteral("/usr/share/hunspell/en_US.dic");

std::unique_ptr<SpellChecker> englishChecker(const QStringList &extra = {}) {
  // Fails, never skips, without the dictionary: the README's packages install it.
  EXPECT_TRUE(QFileInfo::exists(kAff) && QFileInfo::exists(kDic)) << "hunspell-en-us is not installed";
  return SpellChecker::load(kAff, kDic, extra);
}

TEST(SpellChecker, ChecksSuggestsAndAcceptsAddedWordsWithTheEnglishDictionary) {
  std::unique_ptr<SpellChecker> checker = englishChecker({"Quorlix"});
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->encoding(), "UTF-8");
  for (const char *right : {"test", "This", "is", "don't", "Quorlix", "a", "x", "", "  test  "})
    EXPECT_TRUE(checker->isCorrect(QString::fromUtf8(right))) << right;
  EXPECT_TRUE(checker->isCorrect(QStringLiteral("don’t")));
  for (const char *wrong : {"tset", "Thiss", "colour", "Quorlixes"})
    EXPECT_FALSE(checker->isCorrect(QString::fromUtf8(wrong))) << wrong;
  // Asked again, the same answer (from what was kept).
  EXPECT_FALSE(checker->isCorrect("tset"));

  const QStringList suggestions = checker->suggestions("tset");
  EXPECT_TRUE(suggestions.contains("test")) << suggestions.join(',').toStdString();

  checker->addWord("tset");
  EXPECT_TRUE(checker->isCorrect("tset"));
}

TEST(SpellChecker, MissingFilesGiveNoChecker) {
  QTemporaryDir dir;
  EXPECT_EQ(SpellChecker::load(dir.filePath("xx.aff"), dir.filePath("xx.dic")), nullptr);
  EXPECT_EQ(SpellChecker::load(kAff, dir.filePath("xx.dic")), nullptr);
}

TEST(SpellChecker, ConvertsWordsToAndFromTheDictionarysEightBitEncoding) {
  QTemporaryDir dir;
  ASSERT_TRUE(WriteWholeFile(dir.filePath("fr_FR.aff"), "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ\n"));
  ASSERT_TRUE(WriteWholeFile(dir.filePath("fr_FR.dic"), "3\ncaf\xE9\nna\xEFve\nchat\n"));
  std::unique_ptr<SpellChecker> checker = SpellChecker::load(dir.filePath("fr_FR.aff"), dir.filePath("fr_FR.dic"));
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->encoding(), "ISO8859-1");
  EXPECT_TRUE(checker->isCorrect(QStringLiteral("café")));
  EXPECT_TRUE(checker->isCorrect(QStringLiteral("naïve")));
  EXPECT_FALSE(checker->isCorrect(QStringLiteral("cafe")));
  EXPECT_FALSE(checker->isCorrect(QStringLiteral("chta")));
  // Greek letters are not in Latin-1: nothing to tell about the word.
  EXPECT_TRUE(checker->isCorrect(QStringLiteral("Ωmega")));
  EXPECT_TRUE(checker->suggestions(QStringLiteral("cafe")).contains(QStringLiteral("café")));
  checker->addWord(QStringLiteral("déjà"));
  EXPECT_TRUE(checker->isCorrect(QStringLiteral("déjà")));
}

} // namespace
