/*
 * Builds a ruled tabular with "|c" per column, " &" per column boundary and \hline after every
 * row; negative counts act as 0.
 */
#include "authoring/TabularText.h"

PlacedText TabularText(int rows, int columns) {
  QString text = QStringLiteral("\\begin{tabular}{") + QStringLiteral("|c").repeated(std::max(columns, 0)) +
                 QStringLiteral("|} \\hline\n");
  const QString row = QStringLiteral(" &").repeated(std::max(columns - 1, 0)) + QStringLiteral(" \\\\ \\hline\n");
  text += row.repeated(std::max(rows, 0)) + QStringLiteral("\\end{tabular}");
  return {text, 1, 1};
}
