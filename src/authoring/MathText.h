#pragma once
// The texts the questioning items of the 数式 menu build from their answers.  They are pure
// functions of the answers; the commands ask and insert.

#include <QList>
#include <QString>
#include <optional>

struct InsertionItem;

// The rows of the 点 submenu with their texts.  The menu's own rows carry no text: a command
// serves them, because they also switch the input method off.
const QList<InsertionItem> &MathDotItems();

// Counts typed into the questions are whole numbers from 1 to this.
constexpr int MaxMathCount = 10000;
// A matrix grows with rows × columns: beyond this many cells it would be megabytes of
// ampersands, which no one means to type.
constexpr int MaxMatrixCells = 100000;

// A count answer: a whole number from 1 to MaxMathCount.
bool ParseMathCount(const QString &answer, int *count);

// A cell filled with dots across `columnsAnswer` columns of a table, the answer copied as
// typed; empty when the answer is not a valid count.
QString DotsFillText(const QString &columnsAnswer);

struct MatrixDelimiters {
  QString opening, closing;   // after \left and \right
};
// The delimiters a matrix-type answer names: the first place the answer occurs in "()[]{}|"
// picks the pair, so "]" means brackets and "()" parentheses.  None for an empty answer or
// one that does not occur.
std::optional<MatrixDelimiters> MatrixDelimitersFor(const QString &typeAnswer);

bool MatrixSizeAllowed(int rows, int columns);

// An array of `rows` × `columns` empty cells between large delimiters, ending in a line break.
// Its first cell row is rows + 2 rows above the row after the text.
QString MatrixText(int rows, int columns, const MatrixDelimiters &delimiters);

// A brace-led case distinction with `cases` rows, ending in a line break.  Its first case row
// is cases + 2 rows above the row after the text.
QString CasesText(int cases);

// An n-th root with the index as typed (an empty one too); the caret belongs one column left
// of its end, inside the radicand's braces.
QString NthRootText(const QString &index);
