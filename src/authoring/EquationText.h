#pragma once
// The displayed-equation environments with a chosen number of formula rows, as text: each
// builder gives the whole environment (from its opening row to the line break after its
// closing row) and the place of the caret, the start of the first formula row.  Counts are
// at least 1; the commands refuse anything else before they get here.

#include <QString>

// Text to insert and where the caret goes in it: a row of the text (0 is its first) and a
// 1-based column of that row.
struct PlacedText {
  QString text;
  int caretRow = 0;
  int caretColumn = 1;
};

// One displayed equation, empty, with the caret on its empty middle row.
PlacedText EquationText();
// align / align*; `leftAligned` makes the first of several rows "\lefteqn{}" with the caret
// inside its braces.  Numbered, every row after the first carries \nonumber.
PlacedText AlignText(int rows, bool leftAligned, bool numbered);
// alignat / alignat* with `formulas` aligned formulas per row.
PlacedText AlignatText(int rows, int formulas, bool numbered);
// One equation number for the whole display: split inside equation.
PlacedText SplitText(int rows);
// gather / gather*, \notag on the rows after the first when numbered.
PlacedText GatherText(int rows, bool numbered);
// align / align* with an \intertext{} row after formula row `textAfter` (1 … rows − 1).
PlacedText AlignIntertextText(int rows, int textAfter, bool numbered);
// multline / multline*.
PlacedText MultlineText(int rows, bool numbered);
