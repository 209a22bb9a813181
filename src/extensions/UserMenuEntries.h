#pragma once
// The user's own insertion commands as they are kept in the settings file: one key per
// defined entry in the section of the current language, its text with line breaks and
// commas escaped so the value stays one line of comma-separated fields.

#include <QList>
#include <QString>
#include <array>

class IniFile;

constexpr int kUserMenuCount = 48;

struct UserMenuEntry {
  bool defined = false;
  // The settings file has a key for this entry (read from it, or written by this window):
  // an entry that is no longer defined has that key deleted when the table is saved.
  bool stored = false;
  bool copyToClipboard = false;
  QString caption;
  QString text;      // line breaks are CR LF
  int caretRows = 0;
  int caretColumns = 0;
};

using UserMenuTable = std::array<UserMenuEntry, kUserMenuCount>;

// "UserMenu" for Japanese mode, "UserMenuEnglish" for English mode; also the keys' prefix.
QString UserMenuSection(bool japanese);

// Takes the caption off the front of a stored value and leaves in `rest` what follows it: the
// text between double quotes when the value starts with one, else the text up to the first
// comma.  Tool entries store their caption the same way.
QString ReadMenuCaption(QString &rest);

// One stored value read into an entry (`stored` is left to the caller).  An empty value is an
// undefined entry.  A row or column that is not a whole number reads as 0.
UserMenuEntry ParseUserMenuValue(const QString &value);
// The stored value of a defined entry: "caption",text,rows,columns[,CopyToClipboard].
QString UserMenuValue(const UserMenuEntry &entry);

// CR LF as the six characters "#13#10" (the definition dialog's one-line text field) and back.
// A lone LF or CR is a line break too, so the value never spans lines of the settings file.
QString EscapeLineBreaks(const QString &text);
QString UnescapeLineBreaks(const QString &text);

UserMenuTable ReadUserMenus(const IniFile &ini, bool japanese);
// Writes the defined entries and deletes the keys of stored entries no longer defined; then
// every entry is `stored` exactly when it is defined, so an entry deleted later in the same
// session loses its key too.
void WriteUserMenus(IniFile &ini, UserMenuTable &table, bool japanese);

// Counting a menu's items from 1, whether item `number` starts a new column when a column
// holds at most `perColumn` items (the user menu 12, the tool menu 10).
bool StartsMenuColumn(int number, int perColumn);

// The indices of the entries marked for the clipboard in the order they are put there: the
// largest index first, so the clipboard ends with the smallest.
QList<int> ClipboardOrder(const UserMenuTable &table);
