#include "editing/CommentToggle.h"

QString ToggleComment(const QString &selected) {
  if (selected.isEmpty())
    return selected;
  const bool uncomment = selected.startsWith(u'%');
  const qsizetype size = selected.size();
  QString out;
  out.reserve(uncomment ? size : size + size / 8 + 2);
  qsizetype start = 0;
  while (start < size) {
    // The line is [start, end); its break is [end, next).
    qsizetype end = start;
    while (end < size && selected[end] != u'\r' && selected[end] != u'\n')
      ++end;
    qsizetype next = end;
    if (next < size) {
      next += (selected[next] == u'\r' && next + 1 < size && selected[next + 1] == u'\n') ? 2 : 1;
    }
    qsizetype from = start;
    if (uncomment) {
      if (end > start && selected[start] == u'%')
        ++from;
    } else {
      out += u'%';   // a line with a break, or a non-empty last part (start < size)
    }
    out += QStringView(selected).sliced(from, next - from);
    start = next;
  }
  return out;
}
