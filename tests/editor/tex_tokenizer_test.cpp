/*
 * Tests tokenizeTeXLine and advanceTeXLineState. tokenizeTeXLine splits one line into runs of
 * token kinds and returns the math state at the line's end, given the state at its start.
 * advanceTeXLineState scans the line's UTF-8 bytes and must arrive at that same state. The table
 * cases compare runs rendered as letter strings together with the outgoing state. Further tests
 * check that the runs cover each line without gaps, carry state across consecutive lines, and
 * agree with the byte scan on random input.
 */
#include "editor/TeXTokenizer.h"

#include <QString>
#include <gtest/gtest.h>
#include <cstdint>
#include <string>

namespace {

using S = TeXLineState;

// Runs rendered one letter per UTF-16 unit, runs separated by "|":
// T text, C comment, S control sequence, M math, B brace, K bracket, _ blank.
std::string render(const std::vector<TeXTokenRun> &runs) {
  std::string out;
  for (const TeXTokenRun &r : runs) {
    if (!out.empty())
      out += '|';
    // The kind's integer value indexes this string, so the letters follow the enumerators' order.
    const char letter = "TCSMBK_"[int(r.kind)];
    // A run of length n becomes n letters; a surrogate pair, being two units, gives two letters.
    out.append(std::size_t(r.length), letter);
  }
  return out;
}

struct LineCase {
  const char *name;
  const char16_t *line;
  S before;
  const char *runs;
  S after;
};

void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }

class TeXTokenizerLine : public testing::TestWithParam<LineCase> {};

TEST_P(TeXTokenizerLine, SplitsIntoRunsAndCarriesState) {
  const LineCase &c = GetParam();
  std::vector<TeXTokenRun> runs;
  // The runs vector is filled anew by each call; StateFlowsAcrossLines relies on this when it
  // reuses one vector.
  const S after = tokenizeTeXLine(QString::fromUtf16(c.line), c.before, runs);
  EXPECT_EQ(render(runs), c.runs);
  EXPECT_EQ(after, c.after);
}

// The first entry is the state the line starts in and the last the state it leaves. In
// TwoAdjacentInlineFormulas the "$$" in the middle closes one formula and opens the next as two
// one-unit runs, not display math. In WrongCloserDoesNotClose, "\)" inside bracket math is only a
// control symbol.
const LineCase kLines[] = {
    {"Empty", u"", S::Normal, "", S::Normal},
    {"PlainText", u"abc", S::Normal, "TTT", S::Normal},
    {"ControlWordStopsAtNonLetter", u"\\section{A}", S::Normal, "SSSSSSSS|B|T|B", S::Normal},
    {"AtSignIsALetter", u"\\@ifnextchar[", S::Normal, "SSSSSSSSSSSS|K", S::Normal},
    {"AdjacentControlWordsAreSeparateRuns", u"\\a\\bc", S::Normal, "SS|SSS", S::Normal},
    {"ControlSymbolTakesOneCharacter", u"\\\\x", S::Normal, "SS|T", S::Normal},
    {"DigitEndsControlWord", u"\\a1", S::Normal, "SS|T", S::Normal},
    {"LoneBackslashAtLineEnd", u"a\\", S::Normal, "T|S", S::Normal},
    {"ControlSymbolKeepsSurrogatePair", u"\\𠮷x", S::Normal, "SSS|T", S::Normal},
    {"JapaneseLetterEndsControlWord", u"\\foo日本", S::Normal, "SSSS|TT", S::Normal},
    {"CommentToLineEnd", u"a % b $c$", S::Normal, "T|_|CCCCCCC", S::Normal},
    {"EscapedPercentIsNotComment", u"50\\% off", S::Normal, "TT|SS|_|TTT", S::Normal},
    {"EscapedBackslashThenPercentIsComment", u"\\\\%x", S::Normal, "SS|CC", S::Normal},
    {"EscapedDollarIsNotMath", u"\\$5", S::Normal, "SS|T", S::Normal},
    {"InlineMath", u"a$x+1$b", S::Normal, "T|M|MMM|M|T", S::Normal},
    {"TwoAdjacentInlineFormulas", u"$a$$b$", S::Normal, "M|M|M|M|M|M", S::Normal},
    {"DisplayMath", u"$$x$$y", S::Normal, "MM|M|MM|T", S::Normal},
    {"ControlSequenceInsideMathKeepsKind", u"$\\alpha^{2}$", S::Normal, "M|SSSSSS|M|B|M|B|M", S::Normal},
    {"BlankInsideMath", u"$a b$", S::Normal, "M|M|_|M|M", S::Normal},
    {"OpenInlineMathCarries", u"see $x", S::Normal, "TTT|_|M|M", S::InlineMath},
    {"CloseCarriedInlineMath", u"y$ done", S::InlineMath, "M|M|_|TTTT", S::Normal},
    {"CloseCarriedDisplayMath", u"y$$", S::DisplayMath, "M|MM", S::Normal},
    {"ParenMath", u"\\(x\\)", S::Normal, "MM|M|MM", S::Normal},
    {"ParenMathOpenCarries", u"\\(", S::Normal, "MM", S::ParenMath},
    {"BracketMathOpen", u"\\[ x", S::Normal, "MM|_|M", S::BracketMath},
    {"BracketMathClose", u"x \\] y", S::BracketMath, "M|_|MM|_|T", S::Normal},
    {"WrongCloserDoesNotClose", u"\\)x", S::BracketMath, "SS|M", S::BracketMath},
    {"CloserOutsideMathIsControlSymbol", u"\\]", S::Normal, "SS", S::Normal},
    {"DollarInsideParenMathDoesNotClose", u"$x", S::ParenMath, "M|M", S::ParenMath},
    {"CommentInsideMathKeepsMathState", u"x % $", S::InlineMath, "M|_|CCC", S::InlineMath},
    {"BracesAndBrackets", u"{[]}", S::Normal, "B|K|K|B", S::Normal},
    {"BlanksTabAndIdeographicSpace", u" \t\u3000あ", S::Normal, "___|T", S::Normal},
    {"JapaneseTextWithSurrogatePair", u"日本語𠮷", S::Normal, "TTTTT", S::Normal},
};

INSTANTIATE_TEST_SUITE_P(Lines, TeXTokenizerLine, testing::ValuesIn(kLines),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TeXTokenizer, RunsCoverTheLineWithoutGaps) {
  const QString line = QStringLiteral("\\begin{equation} a_{1} = \\frac{x}{y} % 数式 $ \\(");
  std::vector<TeXTokenRun> runs;
  tokenizeTeXLine(line, S::Normal, runs);
  // Each run must start where the one before ended and be non-empty, and the last must end at
  // line.size(). Together these mean every unit belongs to exactly one run.
  int next = 0;
  for (const TeXTokenRun &r : runs) {
    EXPECT_EQ(r.start, next);
    EXPECT_GT(r.length, 0);
    next = r.start + r.length;
  }
  EXPECT_EQ(next, line.size());
}

TEST(TeXTokenizer, StateFlowsAcrossLines) {
  const char16_t *lines[] = {
      u"本文 $$",
      u"  \\int_0^1 f",
      u"$$ 後 \\[",
      u"  x % ]",
      u"\\] $a",
      u"b$",
  };
  // The third line closes the display formula and opens "\[", and the ']' in the fourth line's
  // comment leaves it open. The fifth line closes it with "\]" and opens an inline formula that
  // the sixth closes.
  const S expected[] = {S::DisplayMath, S::DisplayMath, S::BracketMath, S::BracketMath, S::InlineMath, S::Normal};
  std::vector<TeXTokenRun> runs;
  S state = S::Normal;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    state = tokenizeTeXLine(QString::fromUtf16(lines[i]), state, runs);
    EXPECT_EQ(state, expected[i]) << "after line " << i + 1;
  }
  // The text of a line that only continues a formula is mathematics.
  tokenizeTeXLine(u"  f(x)", S::DisplayMath, runs);
  // The two leading blanks make one blank run, and the rest of the line is one math run.
  EXPECT_EQ(render(runs), "__|MMMM");
}


// The byte-level state scan the highlighter skips ahead with agrees with the tokenizer on every
// line, whatever it starts in: random lines of the characters that matter, Japanese, a
// surrogate pair and broken UTF-8.
TEST(TeXTokenizer, TheByteScanEndsInTheTokenizersState) {
  // Besides the characters that change state, the pieces include blanks, Japanese text, a
  // four-byte sequence and incomplete UTF-8 sequences.
  const std::vector<std::string> pieces = {"\\", "$", "$$", "%", "(", ")", "[", "]", "{", "}", "a", "Zq", "@",
                                           " ", "\t", "日本", "\xF0\xA0\xAE\xB7", "\xE3", "\x80", "\xE3\x81", "x"};
  std::uint32_t seed = 12345;
  // A linear congruential step on a fixed seed wraps modulo 2^32, so every run of the test draws
  // the same 20000 lines.
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  std::vector<TeXTokenRun> runs;
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    // Zero to eleven pieces, so empty lines are among the draws.
    const int count = int(next() % 12);
    for (int k = 0; k < count; ++k)
      line += pieces[next() % pieces.size()];
    // Taking the value modulo 5 assumes the line states are numbered 0 to 4.
    const auto start = S(next() % 5);
    // fromUtf8 replaces the invalid bytes, while the byte scan below reads them raw; the two must
    // still agree.
    const S expected = tokenizeTeXLine(QString::fromUtf8(line.data(), qsizetype(line.size())), start, runs);
    // The first disagreement stops the test and prints the line and its starting state.
    ASSERT_EQ(advanceTeXLineState(line, start), expected) << "line \"" << line << "\" from state " << int(start);
  }
}

}  // namespace
