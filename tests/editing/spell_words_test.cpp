// The words spelling looks at in a line.

#include "editing/SpellWords.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Cuts the text of each span SpellWords returns out of the line by its start and length, in order,
// so the cases below compare words rather than offsets.
QStringList wordsOf(const QString &line) {
  QStringList out;
  for (const SpellWordSpan &w : SpellWords(line))
    out << line.mid(w.start, w.length);
  return out;
}

struct WordsCase {
  const char *name;
  const char16_t *line;
  QStringList words;
};

class SpellWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(SpellWordsTest, FindsTheWordsOfTheLine) {
  EXPECT_EQ(wordsOf(QString::fromUtf16(GetParam().line)), GetParam().words);
}

// The cases show the rules. A one-letter word such as "a" is left out, and a word touching a digit
// or underscore is dropped whole. Apostrophes at either end are trimmed but kept inside a word,
// and a doubled one splits it. Latin letters touching Japanese text yield nothing, while letters
// outside the basic plane still form a word.
INSTANTIATE_TEST_SUITE_P(
    Lines, SpellWordsTest,
    ::testing::Values(
        WordsCase{"Plain", u"Thiss is a tset.", {"Thiss", "is", "tset"}},
        WordsCase{"Apostrophes", u"don't rock'n'roll dogs' 'tis it’s", {"don't", "rock'n'roll", "dogs", "tis", "it’s"}},
        WordsCase{"DoubledApostropheSplits", u"a''b ab''cd", {"ab", "cd"}},
        WordsCase{"TouchingDigitOrUnderscore", u"x1 1st abc2 my_label ok 2", {"ok"}},
        WordsCase{"CommandsAndBraces", u"\\textbf{word} \\section{Intro}", {"textbf", "word", "section", "Intro"}},
        WordsCase{"Hyphens", u"well-known", {"well", "known"}},
        WordsCase{"Accents", u"café naïve", {"café", "naïve"}},
        WordsCase{"CombiningMark", u"cafe\u0301 x", {u"cafe\u0301"_qs}},
        WordsCase{"Japanese", u"日本語のテキスト、ひらがな。カタカナー", {}},
        WordsCase{"JapaneseNextToLatin", u"これはtestですabc日本 ok", {"ok"}},
        WordsCase{"FullWidthLatin", u"ＡＢＣ ａｂｃ end", {"end"}},
        WordsCase{"Hangul", u"한국어 word", {"word"}},
        WordsCase{"HanOutsideTheBasicPlane", u"\U00020B9F\U00020B9F ab", {"ab"}},
        WordsCase{"LetterOutsideTheBasicPlane", u"\U0001D400\U0001D401 ab", {u"\U0001D400\U0001D401"_qs, "ab"}},
        WordsCase{"Empty", u"", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// In "Thiss is, 日本 tset", index 5 is just past "Thiss" and still finds it, and 8 ends "is". Index
// 9 follows the comma, 11 sits between the two kanji, and 17 is the end of the line. 18 lies past
// the end and finds nothing.
TEST(SpellWordAt, TheWordHoldingTheCaretOrEndingAtIt) {
  const QString line = QStringLiteral("Thiss is, 日本 tset");
  struct Case {
    int index;
    QString word;
  };
  for (const Case &c : {Case{0, "Thiss"}, Case{3, "Thiss"}, Case{5, "Thiss"}, Case{6, "is"}, Case{8, "is"},
                        Case{9, ""}, Case{11, ""}, Case{13, "tset"}, Case{17, "tset"}, Case{18, ""}}) {
    // A missing word becomes an empty string so it compares equal to the "" cases.
    const std::optional<SpellWordSpan> w = SpellWordAt(line, c.index);
    EXPECT_EQ(w ? line.mid(w->start, w->length) : QString(), c.word) << c.index;
  }
}

} // namespace
