/*
 * Reads and writes the search dialogs' options and text histories in an IniFile, and merges a
 * newly confirmed text into a history. StoreSearchSettings ties these together inside one
 * IniFile::update: it reads each list as the file has it, puts the new text first with PutFirst,
 * and writes the list back with WriteSearchHistory, which trims it to kSearchHistoryLimit and
 * drops item keys beyond the new count.
 */
#include "editing/SearchHistory.h"

#include "config/IniFile.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
const QString kOptions = QStringLiteral("Options");

// Any stored integer other than 0 counts as true, so a hand-written 2 reads as set.
bool readFlag(const IniFile &ini, const char *key, bool def) {
  return ini.readInteger(kOptions, QLatin1String(key), def ? 1 : 0) != 0;
}
} // namespace

// The limit is tested before each append, so a non-empty text is followed by at most 29 older
// entries; history Foo, bar with text foo gives foo, bar.
QStringList PutFirst(const QStringList &history, const QString &text) {
  QStringList out;
  if (!text.isEmpty())
    out << text;
  for (const QString &item : history) {
    if (out.size() >= kSearchHistoryLimit)
      break;
    if (item.compare(text, Qt::CaseInsensitive) != 0)
      out << item;
  }
  return out;
}

SearchDialogOptions ReadSearchOptions(const IniFile &ini) {
  SearchDialogOptions options;
  options.matchCase = readFlag(ini, "MatchCase", false);
  options.wholeWord = readFlag(ini, "WholeWord", false);
  options.regExp = readFlag(ini, "RegExp", false);
  options.fromCursor = readFlag(ini, "FromCursor", true);
  // Only 1 means backwards; 0, a missing key or any other number reads as forwards.
  options.backwards = ini.readInteger(kOptions, QStringLiteral("Direction"), 0) == 1;
  return options;
}

void WriteSearchOptions(IniFile &ini, const SearchDialogOptions &options) {
  ini.writeInteger(kOptions, QStringLiteral("MatchCase"), options.matchCase);
  ini.writeInteger(kOptions, QStringLiteral("WholeWord"), options.wholeWord);
  ini.writeInteger(kOptions, QStringLiteral("RegExp"), options.regExp);
  ini.writeInteger(kOptions, QStringLiteral("FromCursor"), options.fromCursor);
  ini.writeInteger(kOptions, QStringLiteral("Direction"), options.backwards ? 1 : 0);
}

QStringList ReadSearchHistory(const IniFile &ini, const QString &section) {
  // A Count above the limit is clamped to 30, and a zero or negative Count reads no items.
  const int count = std::min(ini.readInteger(section, QStringLiteral("Count"), 0), kSearchHistoryLimit);
  QStringList items;
  for (int i = 0; i < count; ++i) {
    const QString item = ini.readString(section, QStringLiteral("Item%1").arg(i));
    // Empty items are dropped, so the list can be shorter than Count.
    if (!item.isEmpty())
      items << item;
  }
  return items;
}

void WriteSearchHistory(IniFile &ini, const QString &section, const QStringList &items) {
  const int count = int(std::min<qsizetype>(items.size(), kSearchHistoryLimit));
  // Items beyond the new count (a list written before the limit, or by hand) go.  The
  // section is written afresh then: deleting them one by one would take time in proportion
  // to the square of a long list.
  static const QRegularExpression itemKey(QStringLiteral("^Item(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
  const QStringList keys = ini.keys(section);
  // A key is stale when it is ItemN with N at or past the new count, or with N too large for an
  // int; with a count of 2, keys Item0 to Item4 make Item2 stale.
  const bool stale = std::any_of(keys.begin(), keys.end(), [&](const QString &key) {
    const QRegularExpressionMatch m = itemKey.match(key);
    bool ok = false;
    return m.hasMatch() && (m.captured(1).toInt(&ok) >= count || !ok);
  });
  if (stale) {
    QList<std::pair<QString, QString>> others;
    for (const QString &key : keys)
      if (!itemKey.match(key).hasMatch() && key.compare(QLatin1String("Count"), Qt::CaseInsensitive) != 0)
        others.append({key, ini.readString(section, key)});
    // Keys other than ItemN and Count are saved first and written back after the section is
    // erased; Count and the items are written below in either case.
    ini.eraseSection(section);
    for (const auto &[key, value] : others)
      ini.writeString(section, key, value);
  }
  ini.writeInteger(section, QStringLiteral("Count"), count);
  for (int i = 0; i < count; ++i)
    ini.writeString(section, QStringLiteral("Item%1").arg(i), items[i]);
}

bool StoreSearchSettings(const QString &settingsFile, const SearchDialogOptions &options, const QString &searchText,
                         const QString *replaceText, QString *error) {
  return IniFile::update(settingsFile, [&](IniFile &ini) {
    WriteSearchOptions(ini, options);
    WriteSearchHistory(ini, SearchItemsSection(), PutFirst(ReadSearchHistory(ini, SearchItemsSection()), searchText));
    if (replaceText)
      WriteSearchHistory(ini, ReplaceItemsSection(),
                         PutFirst(ReadSearchHistory(ini, ReplaceItemsSection()), *replaceText));
  }, error);
}
