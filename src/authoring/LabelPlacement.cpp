/*
 * Decides where the label command puts a label. PlaceLabel walks upward from the caret row, taking
 * each non-empty row's brace name through LabelCandidateOf and testing it against
 * KnownLabelEnvironments. From the first hit it goes on up to a \begin row, or to row 1, and
 * LabelTextFor gives the text to append there.
 */
#include "authoring/LabelPlacement.h"

#include <QStringList>

QString KnownLabelEnvironments() {
  // The list is searched with contains, so any part of it matches (see PlaceLabel).
  return QStringLiteral("equation,align,alignat,gather,multline,lem,prop,thm,cor,df,ex,rem,fact,exer,figure,table");
}

QString LabelTextFor(const QString &environment) {
  static const QStringList equations = {QStringLiteral("equation"), QStringLiteral("align"),
                                        QStringLiteral("alignat"), QStringLiteral("gather"),
                                        QStringLiteral("multline")};
  static const QStringList ownPrefix = {QStringLiteral("ex"),  QStringLiteral("exer"), QStringLiteral("thm"),
                                        QStringLiteral("prop"), QStringLiteral("lem"), QStringLiteral("cor"),
                                        QStringLiteral("df"),  QStringLiteral("rem"),  QStringLiteral("fact"),
                                        QStringLiteral("table")};
  if (equations.contains(environment))
    return QStringLiteral("\\label{eq:}");
  if (ownPrefix.contains(environment))
    return QStringLiteral("\\label{") + environment + QStringLiteral(":}");
  return {};
}

QString LabelCandidateOf(const QString &row) {
  const qsizetype open = row.indexOf(u'{');
  const qsizetype close = open < 0 ? -1 : row.indexOf(u'}', open + 1);
  if (close < 0)
    return {};
  QString candidate = row.mid(open + 1, close - open - 1);
  // "align*" gives "align".
  if (const qsizetype star = candidate.indexOf(u'*'); star >= 0)
    candidate.truncate(star);
  return candidate;
}

std::optional<LabelPlacement> PlaceLabel(int caretRow, const std::function<QString(int row)> &rowText) {
  const QString known = KnownLabelEnvironments();
  QString candidate;
  bool found = false;
  // A candidate counts when the list contains it anywhere ("eq" as well as "equation"): the
  // \begin row above decides, and only exact names there get a label.
  for (int row = caretRow; row >= 1; --row) {
    const QString text = rowText(row);
    // An empty row keeps the candidate from the row below it.
    if (!text.isEmpty())
      candidate = LabelCandidateOf(text);
    if (!candidate.isEmpty() && known.contains(candidate))
      found = true;
    if (!found)
      continue;
    // Row 1 is accepted even without \begin, so the scan always stops there once something was
    // found.
    if (!text.contains(QStringLiteral("\\begin{")) && row > 1)
      continue;
    if (text.isEmpty())
      return std::nullopt;
    const QString appended = LabelTextFor(candidate);
    // Example: "\begin{thm}" (11 characters) plus "\label{thm:}" (12) gives column 23, just before
    // the closing "}" where the label's name is typed.
    return LabelPlacement{row, appended, int(text.size() + appended.size())};
  }
  return std::nullopt;
}
