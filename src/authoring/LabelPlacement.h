#pragma once
// Where the label command puts a label: on the \begin row of the known environment around
// the caret, with the prefix the environment's kind calls for.

#include <QString>
#include <functional>
#include <optional>

// The environments the command recognises, as one comma-separated list.
QString KnownLabelEnvironments();

// The label for an environment name ("align" gives "\label{eq:}"); empty for names that get
// none ("figure", "document"…).
QString LabelTextFor(const QString &environment);

// The environment name a row names: between its first "{" and the next "}", cut before a "*".
QString LabelCandidateOf(const QString &row);

struct LabelPlacement {
  int row = 0;          // 1-based row that gets the label
  QString appended;     // appended to the row; empty when the environment takes no label
  int caretColumn = 0;  // 1-based: just before the row's last character once appended
};

// Scans upward from `caretRow` over rows 1 … `caretRow` (`rowText` gives a row without its
// line break).  Nothing when no known environment is found above the caret, or when the row
// it stops at is empty.
std::optional<LabelPlacement> PlaceLabel(int caretRow, const std::function<QString(int row)> &rowText);
