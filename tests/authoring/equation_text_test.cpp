// Equation arrays and ruled tables as text: the rows between the opening and closing rows,
// and the caret at the start of the first formula row.

#include "authoring/EquationText.h"
#include "authoring/TabularText.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// caretRow counts the text's rows from 0, where row 0 is the \begin row, and caretColumn counts
// from 1. In the left-aligned align* case, "\lefteqn{" is 9 characters, so column 10 lands inside
// its braces.
struct Case {
  const char *what;
  PlacedText placed;
  const char *text;
  int caretRow, caretColumn;
};

// All three fields are compared, and every failure is labelled with the case's description.
void Check(const Case &c) {
  EXPECT_EQ(c.placed.text, QString::fromUtf8(c.text)) << c.what;
  EXPECT_EQ(c.placed.caretRow, c.caretRow) << c.what;
  EXPECT_EQ(c.placed.caretColumn, c.caretColumn) << c.what;
}

// In the numbered cases, every formula row after the first carries \nonumber (\notag in gather).
// Rows are separated by \\, and the last formula row has none.
TEST(EquationText, Arrays) {
  const Case cases[] = {
      {"equation", EquationText(), "\\begin{equation}\n\n\\end{equation}\n", 1, 1},
      {"align, 3 rows, numbered", AlignText(3, false, true),
       "\\begin{align}\n &= \\\\\n &= \\nonumber \\\\\n &= \\nonumber\n\\end{align}\n", 1, 1},
      {"align, 1 row, numbered", AlignText(1, false, true), "\\begin{align}\n &= \\nonumber\n\\end{align}\n", 1, 1},
      {"align, 2 rows, left-aligned, unnumbered", AlignText(2, true, false),
       "\\begin{align*}\n\\lefteqn{} \\\\\n &=\n\\end{align*}\n", 1, 10},
      // A single row has no \lefteqn{} to put the caret in.
      {"align, 1 row, left-aligned", AlignText(1, true, false), "\\begin{align*}\n &=\n\\end{align*}\n", 1, 1},
      {"alignat, 2 rows, 2 formulas, unnumbered", AlignatText(2, 2, false),
       "\\begin{alignat*}{2}\n  &=  & \\quad  &=  \\\\\n  &=  & \\quad  &= \n\\end{alignat*}\n", 1, 1},
      {"alignat, 3 rows, 1 formula, numbered", AlignatText(3, 1, true),
       "\\begin{alignat}{1}\n  &=  \\\\\n  &=  \\nonumber  \\\\\n  &=  \\nonumber \n\\end{alignat}\n", 1, 1},
      {"split, 1 row", SplitText(1), "\\begin{equation}\n\\begin{split}\n &=\n\\end{split}\n\\end{equation}\n", 2, 1},
      {"split, 3 rows", SplitText(3),
       "\\begin{equation}\n\\begin{split}\n &= \\\\\n &= \\\\\n &=\n\\end{split}\n\\end{equation}\n", 2, 1},
      {"gather, 2 rows, numbered", GatherText(2, true), "\\begin{gather}\n = \\\\\n = \\notag\n\\end{gather}\n", 1, 1},
      {"gather, 3 rows, unnumbered", GatherText(3, false),
       "\\begin{gather*}\n = \\\\\n = \\\\\n =\n\\end{gather*}\n", 1, 1},
      {"intertext, 4 rows, after 2, unnumbered", AlignIntertextText(4, 2, false),
       "\\begin{align*}\n &= \\\\\n &= \\\\\n\\intertext{}\n &= \\\\\n &=\n\\end{align*}\n", 1, 1},
      {"intertext, 4 rows, after 3, numbered", AlignIntertextText(4, 3, true),
       "\\begin{align}\n &= \\\\\n &= \\nonumber \\\\\n &= \\nonumber \\\\\n\\intertext{}\n &= \\nonumber\n\\end{align}\n",
       1, 1},
      {"intertext, 2 rows, after 1", AlignIntertextText(2, 1, false),
       "\\begin{align*}\n &= \\\\\n\\intertext{}\n &=\n\\end{align*}\n", 1, 1},
      {"multline, 3 rows", MultlineText(3, true), "\\begin{multline}\n  \\\\\n  \\\\\n \n\\end{multline}\n", 1, 1},
      {"multline, 1 row, unnumbered", MultlineText(1, false), "\\begin{multline*}\n \n\\end{multline*}\n", 1, 1},
  };
  for (const Case &c : cases)
    Check(c);
}

TEST(EquationText, Tabulars) {
  const Case cases[] = {
      {"2 rows, 3 columns", TabularText(2, 3),
       "\\begin{tabular}{|c|c|c|} \\hline\n & & \\\\ \\hline\n & & \\\\ \\hline\n\\end{tabular}", 1, 1},
      {"1 row, 1 column", TabularText(1, 1), "\\begin{tabular}{|c|} \\hline\n \\\\ \\hline\n\\end{tabular}", 1, 1},
      {"no rows", TabularText(0, 2), "\\begin{tabular}{|c|c|} \\hline\n\\end{tabular}", 1, 1},
  };
  for (const Case &c : cases)
    Check(c);
}

// The number of formula rows is the number asked for, whatever the count.
TEST(EquationText, RowCounts) {
  // Counts from 1 to 6 are checked against the structure of each builder's text rather than
  // against whole strings.
  for (int rows = 1; rows <= 6; ++rows) {
    const auto formulaRows = [](const PlacedText &p) { return p.text.count(QStringLiteral("&=")); };
    EXPECT_EQ(formulaRows(AlignText(rows, false, true)), rows);
    EXPECT_EQ(formulaRows(SplitText(rows)), rows);
    // With 3 formulas per row, the two gaps between them each take a \quad, so 6 rows give 12.
    EXPECT_EQ(AlignatText(rows, 3, false).text.count(QStringLiteral("\\quad")), 2 * rows);
    // There is one '\n' after the \begin row, one per formula row and one after the \end row. For
    // example, gather with 2 rows has 4.
    EXPECT_EQ(GatherText(rows, false).text.count(u'\n'), rows + 2);
    EXPECT_EQ(MultlineText(rows, false).text.count(u'\n'), rows + 2);
    // `after` runs only from 1 to rows−1, so the text always goes between two formula rows; a
    // count of 1 has no such position.
    for (int after = 1; after < rows; ++after) {
      const PlacedText p = AlignIntertextText(rows, after, true);
      EXPECT_EQ(formulaRows(p), rows);
      // Row 0 is the \begin row, so \intertext{} follows `after` formula rows at index after+1.
      // For example, 4 rows with after 2 put it at index 3.
      EXPECT_EQ(p.text.split(u'\n').indexOf(QStringLiteral("\\intertext{}")), after + 1) << rows << ' ' << after;
      // Numbered text carries \nonumber on every row except the first, so there are rows−1 of
      // them, and the \intertext row adds none.
      EXPECT_EQ(p.text.count(QStringLiteral("\\nonumber")), rows - 1);
    }
  }
}

} // namespace
