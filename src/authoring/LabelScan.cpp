#include "authoring/LabelScan.h"

namespace {

bool IsLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

} // namespace

QList<LabelEntry> ScanLabels(QStringView text, const QString &prefix) {
  QList<LabelEntry> entries;
  if (prefix.isEmpty())
    return entries;
  int row = 1;
  qsizetype counted = 0;  // line breaks before this index are in `row`
  for (qsizetype at = text.indexOf(prefix, 0, Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(prefix, at + prefix.size(), Qt::CaseInsensitive)) {
    for (; counted < at; ++counted) {
      const QChar c = text[counted];
      // CR LF is one break: its LF was counted with the CR.
      if (c == u'\r' || (c == u'\n' && (counted == 0 || text[counted - 1] != u'\r')))
        ++row;
    }
    const qsizetype restStart = at + prefix.size();
    qsizetype restEnd = restStart;
    while (restEnd < text.size() && !IsLineEnd(text[restEnd]))
      ++restEnd;
    const QStringView rest = text.sliced(restStart, restEnd - restStart);
    const qsizetype brace = rest.indexOf(u'}');
    entries.push_back({brace < 0 ? QString() : rest.first(brace).toString(), row});
  }
  return entries;
}

QString LabelEntryText(const LabelEntry &entry) { return entry.key + u';' + QString::number(entry.row); }

int PreselectedLabelEntry(const QList<LabelEntry> &entries, int caretRow) {
  // Entries are in text order, so their rows never decrease.  Counting entries rather than
  // distinct rows keeps a row with two labels from shifting the choice to an earlier entry.
  int last = -1;
  while (last + 1 < entries.size() && entries[last + 1].row <= caretRow)
    ++last;
  return last < 0 ? 0 : last;
}
