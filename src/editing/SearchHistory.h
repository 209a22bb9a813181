#pragma once
// The search and replace dialogs' options and the lists of texts searched for and replaced
// with, as the settings file keeps them: section Options (booleans as 1/0, Direction 0
// forwards, 1 backwards) and sections SearchItems and ReplaceItems (Count, then Item0…,
// most recent first).  A list keeps the 30 most recent texts, so however long the program
// is used, reading it costs the same.

#include <QString>
#include <QStringList>

class IniFile;

struct SearchDialogOptions {
  bool matchCase = false;
  bool wholeWord = false;
  bool regExp = false;
  bool fromCursor = true;
  bool backwards = false;
  bool operator==(const SearchDialogOptions &) const = default;
};

inline constexpr int kSearchHistoryLimit = 30;

// `text` first in `history`; an entry equal to it without regard to case goes (the new one
// is kept as typed), and so do entries beyond the limit.  An empty text is not listed.
QStringList PutFirst(const QStringList &history, const QString &text);

SearchDialogOptions ReadSearchOptions(const IniFile &ini);
void WriteSearchOptions(IniFile &ini, const SearchDialogOptions &options);

// `section`: "SearchItems" or "ReplaceItems".  Reading skips empty items and stops at the
// limit; writing keeps the first `kSearchHistoryLimit` items and removes item keys the new
// count no longer covers.
QStringList ReadSearchHistory(const IniFile &ini, const QString &section);
void WriteSearchHistory(IniFile &ini, const QString &section, const QStringList &items);

inline QString SearchItemsSection() { return QStringLiteral("SearchItems"); }
inline QString ReplaceItemsSection() { return QStringLiteral("ReplaceItems"); }

// What a confirmed dialog writes, in one change of the settings file: the options, and each
// text put first in its list as the file has it now (another window may have added to it).
// A null `replaceText` leaves the replace list alone.  False with `error` when the file
// could not be written.
bool StoreSearchSettings(const QString &settingsFile, const SearchDialogOptions &options, const QString &searchText,
                         const QString *replaceText, QString *error = nullptr);
