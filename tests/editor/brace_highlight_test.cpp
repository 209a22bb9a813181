/*
 * Tests FindBraceHighlight, which looks for a brace beside the caret within a window of the
 * document and reports its place and its counterpart's. The window is given as a text, its
 * starting offset in the document and the document's length, together with a lookup for the style
 * at a position. The table test builds each case from a marked-up string. The window test checks
 * that a counterpart lying beyond the window's edges gives TooFar, not Unmatched.
 */
#include "editor/BraceHighlight.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using O = BraceHighlight::Outcome;

// The caret is where "|" stands in `text` (the bar is taken out); a "%" marks the bytes up to the
// end of its line as another style, as a comment is.
struct BraceCase {
  const char *name;
  const char *text;
  O outcome;
  // Byte offsets in the text after the bar is removed; -1 marks a value the test does not check.
  long brace, match;
};

void PrintTo(const BraceCase &c, std::ostream *os) { *os << c.name; }

class BraceHighlightTable : public testing::TestWithParam<BraceCase> {};

TEST_P(BraceHighlightTable, FindsTheBraceBesideTheCaretAndItsCounterpart) {
  const BraceCase &c = GetParam();
  std::string text = c.text;
  // Erasing the bar shifts every later byte left by one. In "{a}|(b)" the caret is 3 and the text
  // becomes "{a}(b)", so the expected brace is 2 and its match is 0.
  const long caret = long(text.find('|'));
  text.erase(std::size_t(caret), 1);
  auto styleAt = [&](long p) {
    // lineStart is the index of the newline before p, or 0 on the first line. For "{\n% }\n}" and
    // p = 4, it is 1; the '%' found is at 2, and 4 > 2 gives style 1. For p = 6 no '%' follows the
    // newline at 5, so the style is 0.
    const std::size_t lineStart = text.rfind('\n', std::size_t(p)) == std::string::npos ? 0 : text.rfind('\n', std::size_t(p));
    const std::size_t comment = text.find('%', lineStart);
    return comment != std::string::npos && std::size_t(p) > comment ? 1 : 0;
  };
  // The window here is the whole text, starting at document offset 0.
  const BraceHighlight got = FindBraceHighlight(text, 0, long(text.size()), caret, styleAt);
  EXPECT_EQ(got.outcome, c.outcome);
  // Brace is compared only when a brace was found, and match only when it was matched.
  if (c.outcome != O::None)
    EXPECT_EQ(got.brace, c.brace);
  if (c.outcome == O::Matched)
    EXPECT_EQ(got.match, c.match);
}

// In KindsNestApart the '[' and ']' are passed over, so the '(' at 0 pairs with the ')' at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BraceHighlightTable,
    testing::Values(BraceCase{"NoBrace", "ab|c", O::None, -1, -1},
                    BraceCase{"BeforeCaretWins", "{a}|(b)", O::Matched, 2, 0},
                    BraceCase{"AtCaret", "x|{a{b}c}", O::Matched, 1, 7},
                    BraceCase{"ClosingSearchesBack", "[a[b]c]|", O::Matched, 6, 0},
                    BraceCase{"KindsNestApart", "(|[)]", O::Matched, 0, 2},
                    BraceCase{"UnmatchedToTheEnd", "{|abc", O::Unmatched, 0, -1},
                    BraceCase{"UnmatchedToTheStart", "ab}|", O::Unmatched, 2, -1},
                    BraceCase{"CommentBraceIgnored", "{|\n% }\n}", O::Matched, 0, 6},
                    BraceCase{"EmptyText", "|", O::None, -1, -1}),
    [](const auto &info) { return std::string(info.param.name); });

// Only the window is searched: a counterpart beyond it is "too far", not missing.
TEST(BraceHighlightWindow, StopsAtTheWindowsEdges) {
  // 102 bytes in all, with '{' at 0 and '}' at 101.
  const std::string document = "{" + std::string(100, 'a') + "}";
  // Every position gets the same style, so style never keeps two braces apart.
  auto anyStyle = [](long) { return -1; };
  const std::string_view head = std::string_view(document).substr(0, 50);
  // The window ends at 50 while the document runs on to 102, so the '}' at 101 lies outside it.
  EXPECT_EQ(FindBraceHighlight(head, 0, long(document.size()), 1, anyStyle).outcome, O::TooFar);
  EXPECT_EQ(FindBraceHighlight(document, 0, long(document.size()), 1, anyStyle),
            (BraceHighlight{O::Matched, 0, 101}));
  const std::string_view tail = std::string_view(document).substr(60);
  // The caret 102 and the offset 60 are document positions. The '}' before the caret is reported
  // as 101, not as its index 41 within tail.
  EXPECT_EQ(FindBraceHighlight(tail, 60, long(document.size()), 102, anyStyle).outcome, O::TooFar);
  EXPECT_EQ(FindBraceHighlight(tail, 60, long(document.size()), 102, anyStyle).brace, 101);
}

}  // namespace
