#pragma once
// The index command's word: taken from the selection, or from the nearest bold or gothic
// command before the caret when nothing is selected.

#include <QString>
#include <functional>
#include <optional>

// The word of a selection: after its first "{" (all of it without one), cut before the next "}".
QString IndexWordOfSelection(const QString &selection);

// A \textbf{…} or \textgt{…} found before the caret.
struct EmphasisMatch {
  int row = 0;       // 1-based
  int column = 0;    // 1-based, of its backslash
  int length = 0;
  QString word;      // the command's argument
};

// The nearest such command that ends at or before the caret (rows 1 … `caretRow`, the caret's
// row up to `caretColumn`), letter case ignored.  A command never spans rows.
std::optional<EmphasisMatch> LastEmphasisBefore(int caretRow, int caretColumn,
                                                const std::function<QString(int row)> &rowText);

// What follows the word's source: "\index{", then "@" word "}".  The caret goes between the two
// parts, where the author types the reading.
QString IndexOpening();
QString IndexClosing(const QString &word);
