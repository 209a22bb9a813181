/*
 * Checks ToggleComment on selected text. When the selection starts with a percent sign, one sign
 * is removed from each line that begins with one; otherwise every line gets one. CRLF, LF and CR
 * breaks are kept as they are. A table of cases runs through one parameterized test, and a
 * round-trip suite checks that toggling twice returns the selection.
 */
#include "editing/CommentToggle.h"

#include <QString>
#include <gtest/gtest.h>

// Makes gtest show QString values as quoted UTF-8 in failure messages.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct ToggleCase {
  const char *name;
  const char16_t *selected;
  const char16_t *result;
};
void PrintTo(const ToggleCase &c, std::ostream *os) { *os << c.name; }

class CommentToggle : public testing::TestWithParam<ToggleCase> {};

TEST_P(CommentToggle, ReplacesTheSelection) {
  const ToggleCase &c = GetParam();
  EXPECT_EQ(ToggleComment(QString::fromUtf16(c.selected)), QString::fromUtf16(c.result));
}

// A break at the very end closes the last line, so no sign follows it: "a\r\nb\r\n" gets two
// signs, not three. An empty line between breaks still gets one, and LF followed by CR counts as
// two breaks.
const ToggleCase kCases[] = {
    {"Empty", u"", u""},
    // Commenting
    {"OneLineWithoutBreak", u"abc", u"%abc"},
    {"EndsInsideALineCrLf", u"abc\r\nde", u"%abc\r\n%de"},
    {"TwoWholeLinesCrLf", u"a\r\nb\r\n", u"%a\r\n%b\r\n"},
    {"TwoWholeLinesLf", u"a\nb\n", u"%a\n%b\n"},
    {"TwoWholeLinesCr", u"a\rb\r", u"%a\r%b\r"},
    {"EmptyMiddleLineCrLf", u"a\r\n\r\nb", u"%a\r\n%\r\n%b"},
    {"EmptyMiddleLinesLf", u"a\n\n\nb\n", u"%a\n%\n%\n%b\n"},
    {"EmptyMiddleLineCr", u"a\r\rb", u"%a\r%\r%b"},
    {"LfThenCrAreTwoBreaks", u"a\n\rb", u"%a\n%\r%b"},
    {"MixedBreaksKept", u"a\r\nb\nc\rd", u"%a\r\n%b\n%c\r%d"},
    {"OnlyABreak", u"\r\n", u"%\r\n"},
    {"StartsWithEmptyLine", u"\nx", u"%\n%x"},
    {"JapaneseAndSurrogates", u"日本語\n𠮷野家", u"%日本語\n%𠮷野家"},
    {"MixedCommentedLinesAllGetASign", u"a\n%b\n", u"%a\n%%b\n"},
    {"BlankFirstDecidesComment", u" %a\n%b", u"% %a\n%%b"},
    // Uncommenting
    {"OnlyASign", u"%", u""},
    {"UncommentOneLine", u"%abc", u"abc"},
    {"UncommentTwoLinesCrLf", u"%a\r\n%b\r\n", u"a\r\nb\r\n"},
    {"UncommentLf", u"%a\n%b", u"a\nb"},
    {"UncommentCr", u"%a\r%b\r", u"a\rb\r"},
    {"SecondLineWithoutSignUntouched", u"%a\nb\n", u"a\nb\n"},
    {"BlankLineUntouched", u"%a\r\n \r\n%b", u"a\r\n \r\nb"},
    {"EmptyMiddleLineStaysEmpty", u"%a\n\n%b", u"a\n\nb"},
    {"OneSignPerLine", u"%%a\n%%b", u"%a\n%b"},
    {"BlankAfterSignKept", u"% a\n%  b", u" a\n  b"},
    {"MixedUncommentedLineByLine", u"%a\r\nb\n%c\rd", u"a\r\nb\nc\rd"},
};
INSTANTIATE_TEST_SUITE_P(Table, CommentToggle, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Commenting and then uncommenting gives back what was selected.
class CommentRoundTrip : public testing::TestWithParam<const char16_t *> {};

TEST_P(CommentRoundTrip, GivesTheOriginal) {
  const QString original = QString::fromUtf16(GetParam());
  const QString commented = ToggleComment(original);
  // Requires the first toggle to comment, so no sample may start with a percent sign.
  ASSERT_TRUE(commented.startsWith(u'%'));
  // For "x\n%y\n\rz" the first toggle gives "%x\n%%y\n%\r%z", and the second takes exactly one
  // sign off each line.
  EXPECT_EQ(ToggleComment(commented), original);
}

INSTANTIATE_TEST_SUITE_P(Table, CommentRoundTrip,
                         testing::Values(u"a", u"a\r\nb\r\n", u"a\nb", u"a\rb\r", u"a\r\n\r\n\r\nb",
                                         u"\n\n", u"x\n%y\n\rz", u"\\section{序論}\r\n本文 $x$\r\n",
                                         u" \r\n%", u"a\r\nb\nc\rd\r\n"));

}  // namespace
