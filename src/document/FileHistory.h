#pragma once
// The list of recently used files, newest first, shared by every window through the settings
// file.  Each entry is stored as one string: the path, "=/j", the line, ",", the column.

#include <QString>
#include <QStringList>
#include <functional>

class IniFile;

constexpr int kHistoryLimit = 30;
constexpr int kHistoryInMenu = 5;   // the rest go into the submenu

struct HistoryEntry {
  QString path;
  int line = 0;     // 0: none stored
  int column = 0;
};

QString HistoryEntryText(const QString &path, int line, int column);
// Split at the last "=/j", so a path containing "=" stays whole; an entry without it is a bare
// path.  Numbers that do not read count as 0.
HistoryEntry ParseHistoryEntry(const QString &entry);

// The list after a file was opened or saved: an entry of the same path is replaced where it
// stands; a new one goes on top, and the oldest falls out past the limit.
QStringList AddToHistory(QStringList history, const QString &path, int line, int column);
QStringList MoveToTop(QStringList history, int index);

QStringList ReadHistory(const IniFile &ini);
void WriteHistory(IniFile &ini, const QStringList &history);

// A path shortened to fit `maxWidth` as measured by `width`: leading folders give way to
// ".../" one by one, down to the file name alone (taken even when it does not fit).
QString ShortenPath(const QString &path, int maxWidth, const std::function<int(const QString &)> &width);
