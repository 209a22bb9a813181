/*
 * Checks FindMatchingBracket against a table of marked cases and a few direct tests. Each table
 * case is unmarked into plain text, a caret index and an expected index, then the call's outcome,
 * position and counterpart text are compared with the case. The direct tests cover carets outside
 * the text, UTF-16 indexing, the dollar's direction rule, the nesting depth limit and very long
 * runs of backslashes and dollars.
 */
#include "editing/BracketMatch.h"

#include <QString>
#include <gtest/gtest.h>

#include <tuple>

// Lets gtest print a QString as quoted UTF-8 in failure messages instead of raw bytes.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using O = BracketMatch::Outcome;

// A case's text marks the caret with ‹ (before the character under it) and the expected position
// with › (before the counterpart's first character); both marks are taken out of the text.
struct MarkedText {
  // The text with both marks removed; this is what FindMatchingBracket searches.
  QString text;
  // Stays -1 when the case has no ‹, which the test rejects before searching.
  int caret = -1;
  // Stays -1 when the case has no ›, as in every NoToken case, where the result's position is also
  // expected to be -1.
  int expected = -1;
};

// Each mark records the length of the text built so far, so its index is already in unmarked
// coordinates. For u"‹(a(b)c›)" the caret is 0, the expected index is 6, and the text is
// "(a(b)c)". A mark given twice keeps its last index.
MarkedText unmark(const char16_t *marked) {
  MarkedText out;
  for (QChar c : QString::fromUtf16(marked)) {
    if (c == u'‹')
      out.caret = int(out.text.size());
    else if (c == u'›')
      out.expected = int(out.text.size());
    else
      out.text += c;
  }
  return out;
}

struct MatchCase {
  const char *name;
  const char16_t *marked;
  O outcome;
  // The token text expected at the reported position, such as ")" or "\\}"; for NoToken it is the
  // empty string.
  const char16_t *counterpart;   // empty for NoToken
};
// Prints only the case name, so a failing parameter is identified by the same name used in the
// test's title.
void PrintTo(const MatchCase &c, std::ostream *os) { *os << c.name; }

class BracketMatching : public testing::TestWithParam<MatchCase> {};

// Shared driver for the table below: it unmarks the case, searches from the caret and checks all
// three result fields.
TEST_P(BracketMatching, FindsTheCounterpart) {
  const MatchCase &c = GetParam();
  const MarkedText m = unmark(c.marked);
  // Stops early so FindMatchingBracket is never called with the -1 of a missing caret mark.
  ASSERT_GE(m.caret, 0) << "no caret mark";
  const BracketMatch r = FindMatchingBracket(m.text, m.caret);
  EXPECT_EQ(r.outcome, c.outcome);
  EXPECT_EQ(r.position, m.expected);
  EXPECT_EQ(r.counterpart, QString::fromUtf16(c.counterpart));
}

// Where › and ‹ coincide, as in "NothingMetForwards", the expected position is the caret itself: a
// search that meets no token reports the caret. Where a token was met, as in "UnbalancedForwards",
// the last one met is reported.
const MatchCase kCases[] = {
    // Plain brackets nest.
    {"ParenForwards", u"‹(a(b)c›)", O::Found, u")"},
    {"ParenBackwards", u"›(a(b)c‹)", O::Found, u"("},
    {"InnerParen", u"(a‹(b›)c)", O::Found, u")"},
    {"SquareForwards", u"‹[x[y]›]", O::Found, u"]"},
    {"BraceBackwardsUnbalanced", u"›{a}{b}{c}x}‹}", O::NotFound, u"{"},
    {"BraceBackwardsNested", u"›{{a}{b}‹}", O::Found, u"{"},
    {"OtherPairsIgnored", u"‹( [ { ( ] } ) ›)", O::Found, u")"},
    // Backslash pairs match backslash pairs of the same bracket only.
    {"BackslashBraceSkipsPlainBraces", u"‹\\{ { } ›\\}", O::Found, u"\\}"},
    {"CaretOnBraceOfBackslashPair", u"\\‹{ { } ›\\}", O::Found, u"\\}"},
    {"BackslashPairBackwards", u"›\\{ { } ‹\\}", O::Found, u"\\{"},
    {"CaretOnBracketOfClosingPair", u"›\\[ x \\‹]", O::Found, u"\\["},
    {"BackslashParenNests", u"‹\\( \\( \\) ( ›\\)", O::Found, u"\\)"},
    {"PlainSkipsBackslashPairs", u"‹( \\) \\( ›)", O::Found, u")"},
    {"PlainBraceSkipsEscapedBraces", u"‹{ \\{ ›}", O::Found, u"}"},
    {"PlainBraceBackwardsSkipsEscaped", u"›{ \\} ‹}", O::Found, u"{"},
    // Escapes: an even run of backslashes escapes nothing.
    {"DoubleBackslashThenPlainParen", u"\\\\‹(x›)", O::Found, u")"},
    {"DoubleBackslashParenIsNoPair", u"\\\\›‹(x\\)", O::NotFound, u")"},
    {"CaretOnSecondOfDoubleBackslash", u"\\‹\\(x)", O::NoToken, u""},
    {"TripleBackslashEscapesParen", u"\\\\‹\\(x›\\)", O::Found, u"\\)"},
    {"ClosingAfterDoubleBackslashIsPlain", u"›(x\\\\‹)", O::Found, u"("},
    {"BackslashPairSkipsDoubleBackslashParen", u"‹\\( \\\\) ›\\)", O::Found, u"\\)"},
    // Inline math: the character after the dollar gives the direction.
    {"DollarBeforeLetterForwards", u"‹$x›$ ", O::Found, u"$"},
    {"DollarBeforeBlankBackwards", u"›$x‹$ ", O::Found, u"$"},
    {"DollarBeforeIdeographicCommaBackwards", u"あ›$x‹$、い", O::Found, u"$"},
    {"DollarBeforeHiraganaBackwards", u"›$x‹$は", O::Found, u"$"},
    {"DollarBeforeKanjiBackwards", u"›$x‹$式", O::Found, u"$"},
    {"DollarAtEndBackwards", u"›$x‹$", O::Found, u"$"},
    {"DollarBeforeFullStopBackwards", u"a ›$x‹$.", O::Found, u"$"},
    {"DollarBeforeCloseBraceBackwards", u"\\mbox{›$x‹$}", O::Found, u"$"},
    {"DollarBeforeBackslashForwards", u"‹$\\alpha›$", O::Found, u"$"},
    {"DollarBeforeCaretForwards", u"‹$^2›$", O::Found, u"$"},
    {"DollarBeforeOpenParenForwards", u"‹$(a)›$", O::Found, u"$"},
    {"EscapedDollarSkipped", u"‹$a \\$ ›$", O::Found, u"$"},
    {"EscapedDollarSkippedBackwards", u"›$a \\$ ‹$ ", O::Found, u"$"},
    {"EscapedDollarIsNoToken", u"\\‹$x$", O::NoToken, u""},
    {"DollarAfterEscapedDollar", u"\\$‹$x›$", O::Found, u"$"},
    {"DollarAfterDoubleBackslash", u"\\\\‹$x›$", O::Found, u"$"},
    {"DollarDoesNotNest", u"‹$a›$b$c$", O::Found, u"$"},
    {"DollarAcrossLines", u"‹$a\r\nb›$.", O::Found, u"$"},
    // Display math.
    {"DisplayForwards", u"‹$$x›$$", O::Found, u"$$"},
    {"DisplayCaretOnSecondDollar", u"$‹$x›$$", O::Found, u"$$"},
    {"DisplayBackwards", u"›$$x‹$$", O::Found, u"$$"},
    {"DisplayBackwardsFromSecondDollar", u"›$$x$‹$\n", O::Found, u"$$"},
    {"DisplayDirectionFromCharacterAfterPair", u"›$$ x ‹$$。", O::Found, u"$$"},
    {"DisplaySkipsInlineMath", u"‹$$a $b$ ›$$", O::Found, u"$$"},
    {"DisplaySkipsInlineMathBackwards", u"›$$a $b$ ‹$$", O::Found, u"$$"},
    {"InlineSkipsDisplayMath", u"‹$a $$b$$ ›$", O::Found, u"$"},
    {"InlineSkipsDisplayMathBackwards", u"›$a $$b$$ ‹$ ", O::Found, u"$"},
    {"FourDollarsAreTwoPairs", u"‹$$›$$", O::Found, u"$$"},
    {"FourDollarsBackwards", u"›$$$‹$", O::Found, u"$$"},
    {"ThreeDollarsPairThenSingleForwards", u"‹$a$$›$", O::Found, u"$"},
    {"ThreeDollarsPairThenSingleBackwards", u"›$a$$‹$", O::Found, u"$"},
    {"RunOfThreeIsPairThenSingle", u"x $$›$y$$‹$", O::Found, u"$"},
    {"SingleAfterPairInRun", u"$$‹$a›$", O::Found, u"$"},
    {"DisplayForwardsIntoRunOfThree", u"‹$$a›$$$", O::Found, u"$$"},
    {"DisplayBackwardsIntoRunOfThree", u"›$$$a‹$$", O::Found, u"$$"},
    // Not found: the last token met, or the caret.
    {"UnbalancedForwards", u"‹(a(b›)", O::NotFound, u")"},
    {"UnbalancedBackwards", u"›(a)‹)", O::NotFound, u"("},
    {"NothingMetForwards", u"›‹(abc", O::NotFound, u")"},
    {"NothingMetBackslashPair", u"›‹\\[ x ]", O::NotFound, u"\\]"},
    {"DollarWithoutPartner", u"›‹$x", O::NotFound, u"$"},
    {"DollarBackwardsWithoutPartner", u"a ›‹$ b", O::NotFound, u"$"},
    {"DisplayWithoutPartner", u"›‹$$x$", O::NotFound, u"$$"},
    // Line breaks of every kind are plain characters to the search.
    {"CrOnlyDocument", u"‹{\r{a}\r›}\r", O::Found, u"}"},
    {"CrOnlyBackwards", u"›\\[\rx\r‹\\]\r", O::Found, u"\\["},
    {"LfDocumentBackwards", u"›[\n[]\n‹]", O::Found, u"["},
    {"CrLfDocument", u"‹(\r\n(\r\n)\r\n›)", O::Found, u")"},
    // Japanese text and surrogate pairs count in UTF-16 units.
    {"SurrogatesBefore", u"𠮷𠮷‹(𠮷›)", O::Found, u")"},
    {"SurrogatesInside", u"‹{𠮷野家𠮷›}", O::Found, u"}"},
    {"SurrogatesBackwards", u"𠮷›[𠮷𠮷‹]", O::Found, u"["},
    {"DollarBeforeSurrogateBackwards", u"›$x‹$𠮷", O::Found, u"$"},
    {"DollarBeforeKanjiLooksBackwards", u"›‹$式$です", O::NotFound, u"$"},
    // No token under the caret.
    {"Letter", u"(‹a)", O::NoToken, u""},
    {"BackslashBeforeLetter", u"‹\\alpha{}", O::NoToken, u""},
    {"LineBreak", u"(a‹\n)", O::NoToken, u""},
    {"KanjiUnderCaret", u"(‹漢)", O::NoToken, u""},
    {"Percent", u"‹% {", O::NoToken, u""},
    {"AngleBracket", u"‹<a>", O::NoToken, u""},
};
// Uses each case's name as its test name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Table, BracketMatching, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Index 3 is one past the end of "(a)", so the caret must point at a character that exists.
TEST(BracketMatching, CaretOutsideTheTextIsNoToken) {
  const QString text = QStringLiteral("(a)");
  for (int caret : {-1, 3, 4, 100}) {
    const BracketMatch r = FindMatchingBracket(text, caret);
    EXPECT_EQ(r.outcome, O::NoToken) << caret;
    EXPECT_EQ(r.position, -1) << caret;
    EXPECT_TRUE(r.counterpart.isEmpty()) << caret;
  }
  // An empty text has no character at index 0 either.
  EXPECT_EQ(FindMatchingBracket(QString(), 0).outcome, O::NoToken);
}

// Positions are UTF-16 indexes: each astral character before a bracket counts twice.
TEST(BracketMatching, PositionsAreUtf16Units) {
  // The fullwidth astral character takes two UTF-16 units, so indexes after it shift by two per
  // occurrence.
  const QString text = QString::fromUtf16(u"𠮷(𠮷)\n$x𠮷$.");
  // 𠮷 0-1, ( 2, 𠮷 3-4, ) 5, LF 6, $ 7, x 8, 𠮷 9-10, $ 11, . 12
  EXPECT_EQ(FindMatchingBracket(text, 2).position, 5);
  EXPECT_EQ(FindMatchingBracket(text, 5).position, 2);
  EXPECT_EQ(FindMatchingBracket(text, 7).position, 11);
  EXPECT_EQ(FindMatchingBracket(text, 11).position, 7);
  // The halves of a surrogate pair are never tokens, even though the pair sits between brackets.
  EXPECT_EQ(FindMatchingBracket(text, 3).outcome, O::NoToken);   // a high surrogate
  EXPECT_EQ(FindMatchingBracket(text, 4).outcome, O::NoToken);   // a low surrogate
}

// The character after a dollar says whether it opens a formula (search forwards) or closes one.
TEST(BracketMatching, DollarDirectionFromTheNextCharacter) {
  // Each character c is placed in "$x$" + c + "$" with the caret on the second dollar (index 2).
  // After a closing character, the search goes backwards and finds index 0. The set includes a
  // lone high surrogate, as begins an astral character.
  const QString closing = QString::fromUtf16(u" ),-.:;]_}~\r\n\t!'\u3000\u3001\u3002\uff0c\uff0e\uff1f"
                                             u"\u3042\u30a2\u30fc\u6f22\u00e9\xd842");
  // After an opening character, the same dollar searches forwards and finds the dollar at index 4.
  const QString opening = QString::fromUtf16(u"a0({[^\"#%&*+/<=>?@`|\uff01");
  for (QChar c : closing) {
    const QString text = QStringLiteral("$x$") + c + QStringLiteral("$");
    const BracketMatch r = FindMatchingBracket(text, 2);
    EXPECT_EQ(r.outcome, O::Found) << "U+" << std::hex << int(c.unicode());
    EXPECT_EQ(r.position, 0) << "U+" << std::hex << int(c.unicode());
  }
  for (QChar c : opening) {
    const QString text = QStringLiteral("$x$") + c + QStringLiteral("$");
    const BracketMatch r = FindMatchingBracket(text, 2);
    EXPECT_EQ(r.outcome, O::Found) << "U+" << std::hex << int(c.unicode());
    EXPECT_EQ(r.position, 4) << "U+" << std::hex << int(c.unicode());
  }
}

// 19 further openings (depth 20) before the counterpart end the search; 18 do not.
TEST(BracketMatching, DepthLimit) {
  // Runs once with a one-unit plain bracket and once with a two-unit backslash pair, so positions
  // scale by width.
  for (const auto &[open, close, counterpart] :
       {std::tuple{"(", ")", ")"}, std::tuple{"\\{", "\\}", "\\}"}}) {
    const QString o = QString::fromLatin1(open), c = QString::fromLatin1(close);
    const int width = int(o.size());

    const QString deep20 = o.repeated(20) + QStringLiteral("x") + c.repeated(20);
    const BracketMatch r20 = FindMatchingBracket(deep20, 0);
    EXPECT_EQ(r20.outcome, O::NotFound) << open;
    // For "\\{" (width 2), the 19th further opening starts at 38; the search gives up there as
    // NotFound.
    EXPECT_EQ(r20.position, 19 * width) << open;   // the 19th further opening
    EXPECT_EQ(r20.counterpart, QString::fromLatin1(counterpart));

    const QString deep19 = o.repeated(19) + QStringLiteral("x") + c.repeated(19);
    const BracketMatch r19 = FindMatchingBracket(deep19, 0);
    EXPECT_EQ(r19.outcome, O::Found) << open;
    // For "(", deep19 has 39 units, and the outermost ")" is at 38.
    EXPECT_EQ(r19.position, int(deep19.size()) - width) << open;

    // The same limit backwards, from the last closing.
    const BracketMatch b20 = FindMatchingBracket(deep20, int(deep20.size()) - width);
    // For "(", deep20 is 41 units: "(" at 0-19, x at 20 and ")" at 21-40. Searching back from 40,
    // the search stops at 21, the 20th closing counted from the end.
    EXPECT_EQ(b20.outcome, O::NotFound) << open;
    EXPECT_EQ(b20.position, int(deep20.size()) - 20 * width) << open;
    const BracketMatch b19 = FindMatchingBracket(deep19, int(deep19.size()) - width);
    EXPECT_EQ(b19.outcome, O::Found) << open;
    EXPECT_EQ(b19.position, 0) << open;
  }
}

// A long run of backslashes and dollars costs one pass, not one per character.
TEST(BracketMatching, LongRunsOfBackslashesAndDollars) {
  // 200000 is even, so neither run escapes the brace after it. The second "{" nests inside the
  // first, and the first "{" pairs with the final "}".
  const QString backslashes = QString(200000, u'\\');
  const QString text = QStringLiteral("{") + backslashes + QStringLiteral("{") + backslashes +
                       QStringLiteral("}}");
  const BracketMatch r = FindMatchingBracket(text, 0);
  EXPECT_EQ(r.outcome, O::Found);
  EXPECT_EQ(r.position, int(text.size()) - 1);

  // The dollar at 0 is followed by x, so it opens and the search runs forwards. The run of 200001
  // dollars after the x is read two at a time, so the last dollar is the single counterpart.
  const QString dollars = QStringLiteral("$x") + QString(200000, u'$') + QStringLiteral("$");
  const BracketMatch d = FindMatchingBracket(dollars, 0);   // the run is 100,000 pairs and one "$"
  EXPECT_EQ(d.outcome, O::Found);
  EXPECT_EQ(d.position, int(dollars.size()) - 1);
}

}  // namespace
