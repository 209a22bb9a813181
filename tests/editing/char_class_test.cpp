/*
 * Checks ClassifyChar against a hand-written table over the whole UTF-16 range and at chosen range
 * edges, then checks CharRunLength on short strings. The first test rebuilds the class table as a
 * map and compares it with every code unit from 0 to 0xFFFF. The two parameterized suites feed
 * fixed cases through ValuesIn and name each instance after its case. Run lengths count UTF-16
 * code units, so a surrogate pair adds two.
 */
#include "editing/CharClass.h"

#include <QString>
#include <gtest/gtest.h>

#include <map>

namespace {

// Every UTF-16 code unit against the class table, written out here from its lists.
TEST(ClassifyChar, EveryCodeUnitFollowsTheTable) {
  // A character listed twice would keep only its last class and shrink the map, which the size
  // check below catches.
  std::map<char16_t, CharClass> listed;
  for (char16_t c : std::u16string_view(u" \"#%&*+,-./:;<=>?@^`|~\uFF01"))
    listed[c] = CharClass::Symbol;
  for (char16_t c : std::u16string_view(u"$()[]{}"))
    listed[c] = CharClass::Bracket;
  for (char16_t c : std::u16string_view(u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\\_"))
    listed[c] = CharClass::Word;
  for (char16_t c : std::u16string_view(u"\u3000\u3001\u3002\uFF0C\uFF0E\uFF1F"))
    listed[c] = CharClass::JapanesePunctuation;
  for (char16_t c = 0x3041; c <= 0x3093; ++c)
    listed[c] = CharClass::Hiragana;
  for (char16_t c = 0x30A1; c <= 0x30F6; ++c)
    listed[c] = CharClass::Katakana;
  listed[0x30FC] = CharClass::Katakana;
  // The sum counts each list. It has 22 ASCII symbols plus U+FF01, 7 brackets, and 64 word
  // characters (10 digits, 52 letters, backslash, underscore). Then 6 punctuation marks, 0x3093 -
  // 0x3041 + 1 = 83 hiragana, 0x30F6 - 0x30A1 + 1 = 86 katakana, and the prolonged sound mark.
  ASSERT_EQ(listed.size(), 22u + 1 + 7 + 64 + 6 + 83 + 86 + 1);

  int mismatches = 0;
  // The counter is an int so the loop can end after 0xFFFF; a char16_t counter would wrap to 0 and
  // never stop.
  for (int u = 0; u <= 0xFFFF; ++u) {
    const char16_t c = char16_t(u);
    const auto it = listed.find(c);
    const CharClass expected = it == listed.end() ? CharClass::Other : it->second;
    // Every mismatch is counted, but only the first ten are reported, so a badly wrong table gives
    // short output.
    if (ClassifyChar(c) != expected && ++mismatches <= 10)
      ADD_FAILURE() << "U+" << std::hex << u << " is class " << int(ClassifyChar(c)) << ", expected "
                    << int(expected);
  }
  EXPECT_EQ(mismatches, 0);
}

struct ClassCase {
  const char *name;
  char16_t c;
  CharClass expected;
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const ClassCase &c, std::ostream *os) { *os << c.name; }

class ClassifyCharAt : public testing::TestWithParam<ClassCase> {};
TEST_P(ClassifyCharAt, IsOfItsClass) { EXPECT_EQ(ClassifyChar(GetParam().c), GetParam().expected); }

// The edges of the ranges and the characters the table singles out.
const ClassCase kClasses[] = {
    {"Nul", u'\0', CharClass::Other},
    {"Tab", u'\t', CharClass::Other},
    {"Cr", u'\r', CharClass::Other},
    {"Blank", u' ', CharClass::Symbol},
    {"ExclamationMark", u'!', CharClass::Other},
    {"Apostrophe", u'\'', CharClass::Other},
    {"Percent", u'%', CharClass::Symbol},
    {"Dollar", u'$', CharClass::Bracket},
    {"Backslash", u'\\', CharClass::Word},
    {"Underscore", u'_', CharClass::Word},
    {"Tilde", u'~', CharClass::Symbol},
    {"Del", u'\x7f', CharClass::Other},
    {"NoBreakSpace", u'\u00a0', CharClass::Other},
    {"IdeographicSpace", u'\u3000', CharClass::JapanesePunctuation},
    {"IdeographicComma", u'\u3001', CharClass::JapanesePunctuation},
    {"BeforeHiragana", u'\u3040', CharClass::Other},
    {"SmallA", u'\u3041', CharClass::Hiragana},
    {"N", u'\u3093', CharClass::Hiragana},
    {"Vu", u'\u3094', CharClass::Other},
    {"KatakanaHyphen", u'\u30a0', CharClass::Other},
    {"SmallKatakanaA", u'\u30a1', CharClass::Katakana},
    {"SmallKe", u'\u30f6', CharClass::Katakana},
    {"Va", u'\u30f7', CharClass::Other},
    {"MiddleDot", u'\u30fb', CharClass::Other},
    {"ProlongedSoundMark", u'\u30fc', CharClass::Katakana},
    {"IterationMark", u'\u30fd', CharClass::Other},
    {"Kanji", u'\u6f22', CharClass::Other},
    {"FullWidthExclamation", u'\uff01', CharClass::Symbol},
    {"FullWidthComma", u'\uff0c', CharClass::JapanesePunctuation},
    {"FullWidthHyphen", u'\uff0d', CharClass::Other},
    {"FullWidthFullStop", u'\uff0e', CharClass::JapanesePunctuation},
    {"FullWidthQuestion", u'\uff1f', CharClass::JapanesePunctuation},
    {"HighSurrogate", u'\xd842', CharClass::Other},
    {"LowSurrogate", u'\xdfb7', CharClass::Other},
    {"LastCodeUnit", u'\xffff', CharClass::Other},
};
// The generator makes each case name the instance's test name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ClassifyCharAt, testing::ValuesIn(kClasses),
                         [](const auto &info) { return std::string(info.param.name); });

// Each case is a text, a start index in UTF-16 code units, and the run length expected from there.
struct RunCase {
  const char *name;
  const char16_t *text;
  int index;
  int length;
};
void PrintTo(const RunCase &c, std::ostream *os) { *os << c.name; }

class CharRun : public testing::TestWithParam<RunCase> {};
TEST_P(CharRun, HasItsLength) {
  const RunCase &c = GetParam();
  EXPECT_EQ(CharRunLength(QString::fromUtf16(c.text), c.index), c.length);
}

// AstralCharactersWhole expects 6 because each of the three characters is a surrogate pair of
// Other units and the a after them is Word. KanjiAndFullWidthLettersAreOther expects 5 since 漢, Ａ,
// 字, ! and ' are all Other before x. Breaks and indexes outside the text give 0.
const RunCase kRuns[] = {
    {"HiraganaBeforeKatakana", u"ひらがなカタカナ", 0, 4},
    {"KatakanaToTheEnd", u"ひらがなカタカナ", 4, 4},
    {"ProlongedSoundMarkInKatakana", u"カーテンを", 0, 4},
    {"MiddleDotEndsKatakana", u"カ・カ", 0, 1},
    {"LettersUnderscoreBackslashAreOneWord", u"abc_def\\x yz", 0, 9},
    {"ControlSequenceFromItsBackslash", u"x \\section{", 2, 8},
    {"DollarAloneBeforeLetter", u"$a", 0, 1},
    {"BracketsTogether", u"{}$)", 0, 4},
    {"BlanksAndPunctuationAreSymbols", u" , .=x", 0, 5},
    {"JapanesePunctuationRun", u"、。　あ", 0, 3},
    {"KanjiRun", u"漢字かな", 0, 2},
    {"KanjiAndFullWidthLettersAreOther", u"漢Ａ字!'x", 0, 5},
    {"AstralCharactersWhole", u"𠮷𠮷𠮷a", 0, 6},
    {"AstralAfterKanji", u"漢𠮷あ", 0, 3},
    {"StopsAtLf", u"ab\ncd", 0, 2},
    {"StopsAtCr", u"ab\rcd", 0, 2},
    {"StopsAtCrLf", u"ab\r\ncd", 0, 2},
    {"OtherStopsAtBreak", u"漢\n字", 0, 1},
    {"MidLine", u"ab\r\ncd ef", 4, 2},
    {"OnCr", u"ab\r\ncd", 2, 0},
    {"OnLf", u"ab\r\ncd", 3, 0},
    {"AtEnd", u"abc", 3, 0},
    {"Empty", u"", 0, 0},
    {"BeforeStart", u"abc", -1, 0},
    {"PastEnd", u"abc", 7, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, CharRun, testing::ValuesIn(kRuns),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
