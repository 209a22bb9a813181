/*
 * Keeps the recent-file list as plain strings and converts it to and from the settings file.
 * AddToHistory and MoveToTop take the list by value and return the changed copy, so callers read
 * with ReadHistory, edit, then write with WriteHistory. ParseHistoryEntry lets entries be matched
 * by path alone, ignoring the stored position.
 */
#include "document/FileHistory.h"

#include "config/IniFile.h"

#include <algorithm>

namespace {
const QString kSection = QStringLiteral("Histories");
const QString kMarker = QStringLiteral("=/j");
} // namespace

QString HistoryEntryText(const QString &path, int line, int column) {
  return path + kMarker + QString::number(line) + QLatin1Char(',') + QString::number(column);
}

HistoryEntry ParseHistoryEntry(const QString &entry) {
  const qsizetype at = entry.lastIndexOf(kMarker);
  if (at < 0)
    return {entry, 0, 0};
  HistoryEntry parsed{entry.left(at), 0, 0};
  const QString position = entry.mid(at + kMarker.size());
  const qsizetype comma = position.indexOf(u',');
  parsed.line = position.left(comma).trimmed().toInt();
  if (comma >= 0)
    parsed.column = position.mid(comma + 1).trimmed().toInt();
  return parsed;
}

QStringList AddToHistory(QStringList history, const QString &path, int line, int column) {
  const QString entry = HistoryEntryText(path, line, column);
  for (QString &existing : history) {
    // Reopening a file at another line updates its entry in place, so the size stays the same and
    // nothing is trimmed.
    if (ParseHistoryEntry(existing).path == path) {
      existing = entry;
      return history;
    }
  }
  history.prepend(entry);
  while (history.size() > kHistoryLimit)
    history.removeLast();
  return history;
}

QStringList MoveToTop(QStringList history, int index) {
  // Index 0 or an index out of range leaves the list unchanged.
  if (index > 0 && index < history.size())
    history.move(index, 0);
  return history;
}

QStringList ReadHistory(const IniFile &ini) {
  QStringList history;
  // A negative or oversized Count is clamped, so at most kHistoryLimit keys are read.
  const int count = std::clamp(ini.readInteger(kSection, QStringLiteral("Count"), 0), 0, kHistoryLimit);
  for (int i = 0; i < count; ++i)
    history << ini.readString(kSection, QStringLiteral("HisList%1").arg(i));
  return history;
}

void WriteHistory(IniFile &ini, const QStringList &history) {
  const int count = int(std::min<qsizetype>(history.size(), kHistoryLimit));
  ini.writeInteger(kSection, QStringLiteral("Count"), count);
  for (int i = 0; i < count; ++i)
    ini.writeString(kSection, QStringLiteral("HisList%1").arg(i), history.at(i));
  // Entries of a longer list written before are of no use any more.
  for (int i = count; ini.hasKey(kSection, QStringLiteral("HisList%1").arg(i)); ++i)
    ini.deleteKey(kSection, QStringLiteral("HisList%1").arg(i));
}

QString ShortenPath(const QString &path, int maxWidth, const std::function<int(const QString &)> &width) {
  const qsizetype slash = path.lastIndexOf(u'/');
  const QString name = path.mid(slash + 1);
  // A path without a slash is returned whole even when too wide.
  if (slash < 0 || width(path) <= maxWidth)
    return path;
  // "/a/b/c/" → "/.../b/c/" → "/.../c/" → "/.../" → ".../" → "".
  QStringList folders = path.left(slash).split(u'/', Qt::SkipEmptyParts);
  const bool absolute = path.startsWith(u'/');
  while (!folders.isEmpty()) {
    folders.removeFirst();
    const QString candidate = (absolute ? QStringLiteral("/.../") : QStringLiteral(".../")) +
                              (folders.isEmpty() ? QString() : folders.join(u'/') + u'/') + name;
    if (width(candidate) <= maxWidth)
      return candidate;
  }
  // Once "/.../name" has failed, the leading slash is dropped before falling back to the bare
  // name.
  if (absolute && width(QStringLiteral(".../") + name) <= maxWidth)
    return QStringLiteral(".../") + name;
  return name;
}
