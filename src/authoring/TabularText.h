#pragma once
// A ruled tabular of centred columns with every row ruled off, as text.

#include "authoring/EquationText.h"

// `rows` and `columns` from 0; the caret goes to the start of the first table row.  No line
// break follows \end{tabular}.
PlacedText TabularText(int rows, int columns);
