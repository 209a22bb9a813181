/*
 * Checks the search helpers on plain QString text, with every offset in UTF-16 units. FindInText
 * finds one match from a position, forwards or backwards, for literal or regular-expression
 * patterns, with case and whole-word options. FindFromSelection chooses where such a search starts
 * from a selection and a TextMatcher. ExpandReplacement fills group references, and ReplaceAll
 * rewrites the matches inside a range. The helpers for the go-to-line answer, the Google search
 * URL and the dialog position are checked last, and most groups are tables of cases fed to
 * parameterised tests named by each case's name field.
 */
#include "editing/TextSearch.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// The bits are OR-ed together in the tables; 0 means a forward, case-insensitive, literal search.
enum Flags : unsigned { Case = 1, Whole = 2, Regex = 4, Back = 8 };

// Each option tests one bit, so Regex | Back gives a backward regular-expression search that
// ignores case.
SearchOptions optionsOf(unsigned flags) {
  SearchOptions o;
  o.caseSensitive = flags & Case;
  o.wholeWords = flags & Whole;
  o.regularExpression = flags & Regex;
  o.backwards = flags & Back;
  return o;
}

QString u16(const char16_t *text) { return QString::fromUtf16(text); }

// ---- FindInText -------------------------------------------------------------------------

struct FindCase {
  const char *name;
  const char16_t *text;
  const char16_t *pattern;
  unsigned flags;
  // Where the search starts; backwards it is the limit a match must end at or before.
  int from;
  int start;      // -1: not found
  int length;
};
// Failure messages print the case's name instead of its raw bytes.
void PrintTo(const FindCase &c, std::ostream *os) { *os << c.name; }

class FindInTextCase : public testing::TestWithParam<FindCase> {};
TEST_P(FindInTextCase, FindsTheExpectedMatch) {
  const FindCase &c = GetParam();
  const TextMatch m = FindInText(u16(c.text), u16(c.pattern), optionsOf(c.flags), c.from);
  EXPECT_EQ(m.start, c.start);
  // The length is checked only when a match is expected.
  if (c.start >= 0) {
    EXPECT_EQ(m.length, c.length);
  }
}

// Backwards from 10 in "abc abc abc", the match at 8 would end at 11, past the limit, so 4 is
// found. In "a\r\nb", a backward "$" from 3 gives 1, never 2 between CR and LF. A pair outside the
// BMP is two units, so "." matches with length 2 at 1, and starting at 2, inside the pair, moves
// on to "b" at 3.
const FindCase kFinds[] = {
    {"IgnoresCaseByDefault", u"Hello hello", u"HELLO", 0, 1, 6, 5},
    {"MatchesCaseWhenAsked", u"Hello hello", u"Hello", Case, 1, -1, 0},
    {"IgnoresCaseBeyondAscii", u"xＡｂÄ", u"ａＢä", 0, 0, 1, 3},
    {"LiteralTextIsNotAPattern", u"aab a+b", u"a+b", 0, 0, 4, 3},
    {"StartsAtFrom", u"ab ab", u"ab", 0, 1, 3, 2},
    {"WholeWordNotAfterUnderscore", u"my_cat cat", u"cat", Whole, 0, 7, 3},
    {"WholeWordNotBeforeDigit", u"cat2 cat", u"cat", Whole, 0, 5, 3},
    // Kana and kanji are letters: a word inside Japanese text is not a whole word.
    {"WholeWordNotInsideJapanese", u"これはTeXです TeX", u"TeX", Whole, 0, 9, 3},
    {"WholeWordBesideJapanesePunctuation", u"「TeX」", u"TeX", Whole, 0, 1, 3},
    // A kanji outside the BMP is a letter; a face is not.
    {"WholeWordNotAfterSurrogateLetter", u"\U00020BB7ab ab", u"ab", Whole, 0, 5, 2},
    {"WholeWordAfterSurrogateSymbol", u"\U0001F600ab", u"ab", Whole, 0, 2, 2},
    {"WholeWordRegex", u"section subsection", u"\\w*section", Whole | Regex, 1, 8, 10},
    {"BackwardsEndsAtFrom", u"abc abc abc", u"abc", Back, 10, 4, 3},
    {"BackwardsTakesTheLastStart", u"aaa", u"aa", Back, 3, 1, 2},
    {"BackwardsNothingBefore", u"abc", u"abc", Back, 2, -1, 0},
    {"BackwardsWholeWord", u"cat cats", u"cat", Back | Whole, 8, 0, 3},
    {"RegexIgnoresCaseByDefault", u"ABC", u"b", Regex, 0, 1, 1},
    {"RegexMatchesCaseWhenAsked", u"ABCb", u"b", Regex | Case, 0, 3, 1},
    {"RegexLineAnchorsWithCrLf", u"ab\r\ncd\r\n", u"b$", Regex, 0, 1, 1},
    {"RegexLineStartAfterCrLf", u"ab\r\ncd\r\n", u"^cd$", Regex, 0, 4, 2},
    {"RegexDotStopsAtCr", u"ab\r\ncd", u"a.*", Regex, 0, 0, 2},
    {"RegexEmptyMatch", u"ab", u"x*", Regex, 1, 1, 0},
    {"RegexUnicodeWordClass", u"--日本語--", u"\\w+", Regex, 0, 2, 3},
    {"RegexBackwards", u"one two one", u"o\\w+", Regex | Back, 11, 8, 3},
    {"RegexBackwardsLineStart", u"ab\ncd", u"^", Regex | Back, 5, 3, 0},
    {"RegexBackwardsNotInsideCrLf", u"a\r\nb", u"$", Regex | Back, 3, 1, 0},
    {"RegexBackwardsOverlapping", u"aaa", u"aa", Regex | Back, 3, 1, 2},
    {"RegexSeesTextBeforeFrom", u"xa ya", u"(?<=y)a", Regex, 0, 4, 1},
    {"SurrogatePairLiteralBackwards", u"a\U00020BB7b\U00020BB7", u"\U00020BB7", Back, 6, 4, 2},
    {"SurrogatePairIsOneRegexChar", u"a\U00020BB7b", u".", Regex, 1, 1, 2},
    {"FromInsidePairGoesPastIt", u"a\U00020BB7b", u".", Regex, 2, 3, 1},
    {"InvalidRegexFindsNothing", u"(", u"(", Regex, 0, -1, 0},
    {"EmptyPatternFindsNothing", u"abc", u"", 0, 0, -1, 0},
};
// The case's name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(TextSearch, FindInTextCase, testing::ValuesIn(kFinds),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FindInText, RegexGroupsAndError) {
  // Groups list the whole match first, then each group; the optional "(z)" took no part and comes
  // out as a null QString.
  const TextMatch m = FindInText(u"x \\section{Intro} y", u16(u"\\\\section\\{(.*)\\}(z)?"), optionsOf(Regex), 0);
  EXPECT_EQ(m.start, 2);
  EXPECT_EQ(m.groups, (QStringList{u16(u"\\section{Intro}"), u16(u"Intro"), QString()}));
  QString error;
  // On an invalid pattern nothing is found and the optional error text is filled.
  EXPECT_FALSE(FindInText(u"abc", u16(u"a("), optionsOf(Regex), 0, &error).found());
  EXPECT_FALSE(error.isEmpty());
}

// The backward search of a regular expression looks in growing windows: a match far before
// the limit is still found, and the nearest one wins.
TEST(FindInText, RegexBackwardsFarFromTheLimit) {
  // "x1" sits at 0 and "x2" at 5002, followed by 10 dashes. From the end, "x2" is nearest; a limit
  // of 5003 cuts off "x2", which ends at 5004, and leaves 0.
  const QString text = u16(u"x1") + QString(5000, u'-') + u16(u"x2") + QString(10, u'-');
  const SearchOptions back = optionsOf(Regex | Back);
  EXPECT_EQ(FindInText(text, u16(u"x\\d"), back, int(text.size())).start, 5002);
  EXPECT_EQ(FindInText(text, u16(u"x\\d"), back, 5003).start, 0);
  EXPECT_FALSE(FindInText(text, u16(u"y"), back, int(text.size())).found());
}

// ---- From a selection -------------------------------------------------------------------

struct SelectionCase {
  const char *name;
  const char16_t *text;
  const char16_t *pattern;
  unsigned flags;
  int selectionStart, selectionEnd;
  // True starts at the selection, past its end forwards or before its start backwards; false
  // searches the whole text from its start or its end.
  bool fromCaret;
  int start;
};
void PrintTo(const SelectionCase &c, std::ostream *os) { *os << c.name; }

class FindFromSelectionCase : public testing::TestWithParam<SelectionCase> {};
TEST_P(FindFromSelectionCase, StartsWhereTheSelectionSays) {
  const SelectionCase &c = GetParam();
  const TextMatcher matcher(u16(c.pattern), optionsOf(c.flags));
  EXPECT_EQ(FindFromSelection(u16(c.text), matcher, c.selectionStart, c.selectionEnd, c.fromCaret).start, c.start);
}

// In "a\nb\nc" with the caret at 2, the empty "^" match there is passed and 4 is found. After the
// non-empty selection 0..2, the empty "$" at 2 is taken. In "a\r\nb\r\n", the caret at 1 passes
// the whole CR LF, so the next "$" is at 4.
const SelectionCase kSelections[] = {
    {"ForwardsAfterTheSelection", u"ab ab ab", u"ab", 0, 3, 5, true, 6},
    {"BackwardsBeforeTheSelection", u"ab ab ab", u"ab", Back, 3, 5, true, 0},
    {"WholeTextFromItsStart", u"ab ab ab", u"ab", 0, 3, 5, false, 0},
    {"WholeTextFromItsEnd", u"ab ab ab", u"ab", Back, 0, 2, false, 6},
    {"EmptyMatchAtTheCaretIsPassed", u"a\nb\nc", u"^", Regex, 2, 2, true, 4},
    {"EmptyMatchAtTheCaretIsPassedBackwards", u"a\nb\nc", u"^", Regex | Back, 2, 2, true, 0},
    {"EmptyMatchAtTheCaretPassesCrLfWhole", u"a\r\nb\r\n", u"$", Regex, 1, 1, true, 4},
    {"EmptyMatchAfterASelectionIsTaken", u"ab\ncd", u"$", Regex, 0, 2, true, 2},
    {"NoEmptyMatchPastTheEnd", u"ab", u"$", Regex, 2, 2, true, -1},
    {"EmptyMatchAtTheStartOfTheWholeText", u"ab", u"^", Regex, 1, 1, false, 0},
};
INSTANTIATE_TEST_SUITE_P(TextSearch, FindFromSelectionCase, testing::ValuesIn(kSelections),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Replacing --------------------------------------------------------------------------

struct ExpandCase {
  const char *name;
  const char16_t *replacement;
  QStringList groups;
  const char16_t *expected;
};
void PrintTo(const ExpandCase &c, std::ostream *os) { *os << c.name; }

class ExpandReplacementCase : public testing::TestWithParam<ExpandCase> {};
TEST_P(ExpandReplacementCase, Expands) {
  EXPECT_EQ(ExpandReplacement(u16(GetParam().replacement), GetParam().groups), u16(GetParam().expected));
}

// Group 0 and then g1 to g12 make 13 entries, so "$12" can name group 12.
QStringList twelveGroups() {
  QStringList g{u16(u"all")};
  for (int i = 1; i <= 12; ++i)
    g << QStringLiteral("g%1").arg(i);
  return g;
}

// "$12" is group 12 when that group exists; otherwise it is group 1 followed by "2", giving "x2".
// "$$" gives "$", a doubled backslash gives a single one, and a reference to a missing group stays
// as written.
const ExpandCase kExpansions[] = {
    {"BackslashGroup", u"\\section*{\\1}", {u16(u"m"), u16(u"Intro")}, u"\\section*{Intro}"},
    {"DollarGroupAndDoubledBackslash", u"\\\\section*{$1}", {u16(u"m"), u16(u"Intro")}, u"\\section*{Intro}"},
    {"WholeMatchAndEscapes", u"<$0|\\0|$$|\\\\1>", {u16(u"m"), u16(u"x")}, u"<m|m|$|\\1>"},
    {"TwoDigitGroupWhenThereIsOne", u"$12", twelveGroups(), u"g12"},
    {"OneDigitGroupOtherwise", u"$12", {u16(u"m"), u16(u"x")}, u"x2"},
    {"MissingGroupStaysAsItIs", u"\\5$7", {u16(u"m"), u16(u"x")}, u"\\5$7"},
    {"OtherBackslashesStay", u"\\n\\", {u16(u"m")}, u"\\n\\"},
    {"LoneDollarStays", u"5$", {u16(u"m")}, u"5$"},
};
INSTANTIATE_TEST_SUITE_P(TextSearch, ExpandReplacementCase, testing::ValuesIn(kExpansions),
                         [](const auto &info) { return std::string(info.param.name); });

struct ReplaceCase {
  const char *name;
  const char16_t *text;
  int from, to;
  const char16_t *pattern;
  unsigned flags;
  const char16_t *replacement;
  const char16_t *expected;   // the new text of [from, to)
  int count;
  // Both are offsets in the resulting whole text: replacing the "a" in range 1..4 of "a-a-a" gives
  // first 2 and last 4, and with no match both are -1.
  int firstStart, lastEnd;
};
void PrintTo(const ReplaceCase &c, std::ostream *os) { *os << c.name; }

class ReplaceAllCase : public testing::TestWithParam<ReplaceCase> {};
TEST_P(ReplaceAllCase, ReplacesEveryMatchInTheRange) {
  const ReplaceCase &c = GetParam();
  const ReplaceAllResult r = ReplaceAll(u16(c.text), c.from, c.to, u16(c.pattern), optionsOf(c.flags), u16(c.replacement));
  EXPECT_EQ(r.text, u16(c.expected));
  EXPECT_EQ(r.count, c.count);
  EXPECT_EQ(r.firstStart, c.firstStart);
  EXPECT_EQ(r.lastEnd, c.lastEnd);
}

// "x*" on "ab" matches empty at 0, 1 and 2, giving "-a-b-" with a count of 3. A match running past
// the range end is not replaced, so "abab" over 0..3 becomes "xa". A literal replacement keeps
// "$0\0" as plain text.
const ReplaceCase kReplacements[] = {
    {"Literal", u"a-A-a", 0, 5, u"a", 0, u"bb", u"bb-bb-bb", 3, 0, 8},
    {"LiteralReplacementIsNotExpanded", u"ab", 0, 2, u"a", 0, u"$0\\0", u"$0\\0b", 1, 0, 4},
    {"OnlyWithinTheRange", u"a-a-a", 1, 4, u"a", 0, u"bb", u"-bb-", 1, 2, 4},
    {"MatchCrossingTheRangeEndIsLeft", u"abab", 0, 3, u"ab", 0, u"x", u"xa", 1, 0, 1},
    {"RegexGroups", u"\\section{A}\r\n\\section{B}\r\n", 0, 26, u"\\\\section\\{(.*)\\}", Regex,
     u"\\section*{\\1}", u"\\section*{A}\r\n\\section*{B}\r\n", 2, 0, 26},
    {"EmptyMatchesStepOn", u"ab", 0, 2, u"x*", Regex, u"-", u"-a-b-", 3, 0, 5},
    {"EmptyMatchesNeverSplitAPair", u"\U00020BB7", 0, 2, u"x*", Regex, u"-", u"-\U00020BB7-", 2, 0, 4},
    {"LineEndsOfCrLfText", u"a\r\nb", 0, 4, u"$", Regex, u";", u"a;\r\nb;", 2, 1, 6},
    {"ContextBeforeTheRangeCounts", u"xa ya", 1, 5, u"(?<=y)a", Regex, u"b", u"a yb", 1, 4, 5},
    {"InvalidPatternChangesNothing", u"a(b", 0, 3, u"(", Regex, u"x", u"a(b", 0, -1, -1},
};
INSTANTIATE_TEST_SUITE_P(TextSearch, ReplaceAllCase, testing::ValuesIn(kReplacements),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- The line jump, the web search, the question's place --------------------------------

TEST(ParseGoToLineAnswer, ReadsLineAndColumn) {
  struct Case {
    const char *answer;
    std::optional<LinePosition> expected;
  };
  // A bare line number takes column 1, and 0 or -2 parse as given without a range check. A space
  // before the comma, a trailing comma or a third number rejects the answer.
  const Case cases[] = {
      {"12", LinePosition{12, 1}},
      {"12, 5", LinePosition{12, 5}},
      {" 7,3", LinePosition{7, 3}},
      {"0", LinePosition{0, 1}},
      {"-2", LinePosition{-2, 1}},
      {"12 ,5", std::nullopt},
      {"12,", std::nullopt},
      {"3,4,5", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ParseGoToLineAnswer(QString::fromUtf8(c.answer)), c.expected) << c.answer;
}

TEST(GoogleSearchUrl, TheTextIsOneQueryValue) {
  // The text becomes the single q value. "&", "#", "+" and "=" are percent-encoded so they cannot
  // start another field, non-ASCII text is encoded as UTF-8 bytes and a space as %20.
  const QByteArray base = "https://www.google.com/search?hl=ja&lr=lang_ja&q=";
  const std::pair<const char16_t *, QByteArray> cases[] = {
      {u"", ""},
      {u"TeX", "TeX"},
      {u"a&b#c+d=e", "a%26b%23c%2Bd%3De"},
      {u"日本 語", "%E6%97%A5%E6%9C%AC%20%E8%AA%9E"},
      {u"x\ny%", "x%0Ay%25"},
  };
  for (const auto &[text, query] : cases) {
    const QUrl url = GoogleSearchUrl(u16(text));
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.toEncoded(), base + query);
  }
}

TEST(ConfirmDialogPosition, BelowTheLineOrAboveItInTheLowerThird) {
  const QRect window(100, 100, 800, 600);   // the lower third starts at y 500
  const QSize dialog(200, 100);
  struct Case {
    QRect line;
    QPoint expected;
  };
  // A line at y 200, 20 high, ends at 220, so the dialog goes 4 below at 224; one at 499 is still
  // above the third, giving 523. A line starting at 500 lies in the lower third, so the dialog
  // goes above it at 500 - 100 - 4 = 396. x 850 is pulled in to 900 - 200 = 700, and x 50 out to
  // the left edge at 100.
  const Case cases[] = {
      {QRect(300, 200, 1, 20), QPoint(300, 224)},
      {QRect(300, 499, 1, 20), QPoint(300, 523)},
      {QRect(300, 500, 1, 20), QPoint(300, 396)},
      {QRect(850, 200, 1, 20), QPoint(700, 224)},   // kept inside on the right
      {QRect(50, 200, 1, 20), QPoint(100, 224)},    // and on the left
  };
  for (const Case &c : cases)
    EXPECT_EQ(ConfirmDialogPosition(window, c.line, dialog), c.expected) << c.line.y() << "," << c.line.x();
}

} // namespace
