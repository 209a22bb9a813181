#include "authoring/EquationText.h"

namespace {

const QString kBreak = QStringLiteral(" \\\\");   // " \\": ends every formula row but the last

// The formula rows of the common shape: the first row (already ending in its break) when
// there are several, the other rows with breaks, and the last one without.
QString FormulaRows(int rows, const QString &first, const QString &other) {
  QString text;
  if (rows > 1)
    text += first + u'\n';
  for (int i = 0; i < rows - 2; ++i)
    text += other + kBreak + u'\n';
  return text + other;
}

// The environment around `body`, the caret at the start of its first row.
PlacedText Environment(const QString &name, const QString &body, const QString &argument = QString()) {
  return {QStringLiteral("\\begin{%1}%2\n%3\n\\end{%1}\n").arg(name, argument, body), 1, 1};
}

QString Starred(const char *name, bool numbered) {
  return QLatin1String(name) + (numbered ? QString() : QStringLiteral("*"));
}

// A blank, then 2k − 1 pieces alternating between " &= " and " & \quad ", from " &= ".
QString AlignatRow(int formulas) {
  QString row = QStringLiteral(" ");
  for (int i = 0; i < 2 * formulas - 1; ++i)
    row += i % 2 == 0 ? QStringLiteral(" &= ") : QStringLiteral(" & \\quad ");
  return row;
}

QString AlignOther(bool numbered) { return numbered ? QStringLiteral(" &= \\nonumber") : QStringLiteral(" &="); }

} // namespace

PlacedText EquationText() { return Environment(QStringLiteral("equation"), QString()); }

PlacedText AlignText(int rows, bool leftAligned, bool numbered) {
  const QString first = leftAligned ? QStringLiteral("\\lefteqn{}") + kBreak : QStringLiteral(" &=") + kBreak;
  PlacedText placed = Environment(Starred("align", numbered), FormulaRows(rows, first, AlignOther(numbered)));
  // Inside the braces of \lefteqn{}, where there is one: a single row has none.
  if (leftAligned && rows > 1)
    placed.caretColumn = 10;
  return placed;
}

PlacedText AlignatText(int rows, int formulas, bool numbered) {
  const QString row = AlignatRow(formulas);
  const QString other = numbered ? row + QStringLiteral(" \\nonumber ") : row;
  return Environment(Starred("alignat", numbered), FormulaRows(rows, row + kBreak, other),
                     QStringLiteral("{%1}").arg(formulas));
}

PlacedText SplitText(int rows) {
  const QString body = QStringLiteral("\\begin{split}\n") +
                       FormulaRows(rows, QStringLiteral(" &=") + kBreak, QStringLiteral(" &=")) +
                       QStringLiteral("\n\\end{split}");
  PlacedText placed = Environment(QStringLiteral("equation"), body);
  placed.caretRow = 2;
  return placed;
}

PlacedText GatherText(int rows, bool numbered) {
  const QString other = numbered ? QStringLiteral(" = \\notag") : QStringLiteral(" =");
  return Environment(Starred("gather", numbered), FormulaRows(rows, QStringLiteral(" =") + kBreak, other));
}

PlacedText AlignIntertextText(int rows, int textAfter, bool numbered) {
  const QString other = AlignOther(numbered);
  QString body;
  if (rows > 1)
    body += QStringLiteral(" &=") + kBreak + u'\n';
  for (int i = 0; i < textAfter - 1; ++i)
    body += other + kBreak + u'\n';
  body += QStringLiteral("\\intertext{}\n");
  for (int i = 0; i < rows - textAfter - 1; ++i)
    body += other + kBreak + u'\n';
  body += other;
  return Environment(Starred("align", numbered), body);
}

PlacedText MultlineText(int rows, bool numbered) {
  return Environment(Starred("multline", numbered), FormulaRows(rows, QStringLiteral(" ") + kBreak, QStringLiteral(" ")));
}
