#include "authoring/MathText.h"

#include "authoring/InputDialogLayout.h"

bool ParseMathCount(const QString &answer, int *count) {
  int n = 0;
  if (!ParseWholeNumber(answer, &n) || n < 1 || n > MaxMathCount)
    return false;
  *count = n;
  return true;
}

QString DotsFillText(const QString &columnsAnswer) {
  int columns = 0;
  if (!ParseMathCount(columnsAnswer, &columns))
    return {};
  // Formats the answer as typed, not the parsed number, so "3" gives \multicolumn{3}{c}{\dotfill}
  // with a trailing blank.
  return QStringLiteral("\\multicolumn{%1}{c}{\\dotfill} ").arg(columnsAnswer);
}

std::optional<MatrixDelimiters> MatrixDelimitersFor(const QString &typeAnswer) {
  if (typeAnswer.isEmpty())
    return std::nullopt;
  // Looks for the whole answer as a substring. "]" is found at 3 and gives brackets, "()" at 0
  // gives parentheses, and "(]" occurs nowhere and gives none.
  switch (QStringLiteral("()[]{}|").indexOf(typeAnswer)) {
  case 0:
  case 1:
    return MatrixDelimiters{QStringLiteral("("), QStringLiteral(")")};
  case 2:
  case 3:
    return MatrixDelimiters{QStringLiteral("["), QStringLiteral("]")};
  case 4:
  case 5:
    return MatrixDelimiters{QStringLiteral("\\{"), QStringLiteral("\\}")};
  case 6:
    return MatrixDelimiters{QStringLiteral("|"), QStringLiteral("|")};
  default:
    return std::nullopt;
  }
}

bool MatrixSizeAllowed(int rows, int columns) {
  return rows >= 1 && columns >= 1 && rows <= MaxMathCount && columns <= MaxMathCount &&
         qint64(rows) * columns <= MaxMatrixCells;
}

QString MatrixText(int rows, int columns, const MatrixDelimiters &delimiters) {
  // With 3 columns a row is " & & ": a blank, then one "& " per boundary between columns.
  const QString row = QLatin1Char(' ') + QStringLiteral("& ").repeated(columns - 1);
  QString text = QStringLiteral("\\left") + delimiters.opening + QStringLiteral("\n\\begin{array}{") +
                 QString(columns, QLatin1Char('c')) + QStringLiteral("}\n");
  text += (row + QStringLiteral(" \\\\\n")).repeated(rows - 1);
  text += row + QStringLiteral("\n\\end{array}\n\\right") + delimiters.closing + QLatin1Char('\n');
  return text;
}

QString CasesText(int cases) {
  return QStringLiteral("\\left\\{\n\\begin{array}{ll}\n") + QStringLiteral(" , &\\quad  \\\\\n").repeated(cases - 1) +
         QStringLiteral(" , &\\quad\n\\end{array}\n\\right.\n");
}

QString NthRootText(const QString &index) { return QStringLiteral("\\sqrt[") + index + QStringLiteral("]{}"); }
