#include "authoring/LabelIndexEntry.h"

#include <QRegularExpression>

#include <algorithm>

QString IndexWordOfSelection(const QString &selection) {
  const qsizetype open = selection.indexOf(u'{');
  QString word = open < 0 ? selection : selection.mid(open + 1);
  if (const qsizetype close = word.indexOf(u'}'); close >= 0)
    word.truncate(close);
  return word;
}

std::optional<EmphasisMatch> LastEmphasisBefore(int caretRow, int caretColumn,
                                                const std::function<QString(int row)> &rowText) {
  static const QRegularExpression emphasis(QStringLiteral(R"(\\textbf\{.+?\}|\\textgt\{.+?\})"),
                                           QRegularExpression::CaseInsensitiveOption);
  constexpr int kCommandLength = 8;  // "\textbf{" and "\textgt{"
  for (int row = caretRow; row >= 1; --row) {
    QString text = rowText(row);
    if (row == caretRow)
      text.truncate(std::max(caretColumn - 1, 0));
    // The nearest command is the one that starts last; a lazy match from each start is unique,
    // so trying every start finds commands nested in an unclosed one too.
    std::optional<EmphasisMatch> last;
    for (QRegularExpressionMatch m = emphasis.match(text); m.hasMatch();
         m = emphasis.match(text, m.capturedStart() + 1)) {
      const QString found = m.captured();
      last = EmphasisMatch{row, int(m.capturedStart()) + 1, int(found.size()),
                           found.mid(kCommandLength, found.size() - kCommandLength - 1)};
    }
    if (last)
      return last;
  }
  return std::nullopt;
}

QString IndexOpening() { return QStringLiteral("\\index{"); }

QString IndexClosing(const QString &word) { return u'@' + word + u'}'; }
