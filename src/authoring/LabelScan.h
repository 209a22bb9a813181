#pragma once
// The occurrences of a label prefix ("\label{thm:", "\bibitem{"…) in a source text, as the
// label browser lists them: one entry "key;row" per occurrence, in text order.

#include <QList>
#include <QString>
#include <QStringView>

struct LabelEntry {
  QString key;   // what follows the prefix on its row, up to the first "}" (empty without one)
  int row = 0;   // 1-based; rows end at CR LF, CR and LF, as in the editor

  bool operator==(const LabelEntry &) const = default;
};

// Every occurrence of `prefix` in `text`, letter case ignored.
QList<LabelEntry> ScanLabels(QStringView text, const QString &prefix);

// "key;row", the text of an entry in the list.
QString LabelEntryText(const LabelEntry &entry);

// The entry to preselect for a caret on `caretRow`: the last one at or above it, else the
// first (0 also for an empty list).
int PreselectedLabelEntry(const QList<LabelEntry> &entries, int caretRow);
