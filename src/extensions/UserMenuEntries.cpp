/*
 * Converts user-menu entries to and from their settings values, and reads and writes the 48 keys
 * of the language's section. A value is read by cutting off the clipboard mark and then splitting
 * the remaining fields from the left on commas. The text field carries line breaks and commas in
 * escaped form. The section helpers keep `stored` in step with `defined`, so entries that are no
 * longer defined lose their keys.
 */
#include "extensions/UserMenuEntries.h"

#include "config/IniFile.h"

namespace {
const QString kCopyToClipboard = QStringLiteral(",CopyToClipboard");
const QString kLineBreakCode = QStringLiteral("#13#10");
const QString kCommaCode = QStringLiteral("#44");

// A field that should hold a whole number; anything else is 0 so one bad entry does not cost
// the user the others.
int WholeNumber(const QString &field) {
  bool ok = false;
  // Surrounding blanks are ignored: " 3" reads as 3, while "3a" and "" read as 0.
  const int value = field.trimmed().toInt(&ok, 10);
  return ok ? value : 0;
}

// Takes the text up to the next comma out of `rest` (all of it when there is none).
QString TakeField(QString &rest) {
  const qsizetype comma = rest.indexOf(u',');
  if (comma < 0) {
    QString field = rest;
    rest.clear();
    return field;
  }
  QString field = rest.left(comma);
  rest = rest.mid(comma + 1);
  return field;
}
} // namespace

QString UserMenuSection(bool japanese) {
  return japanese ? QStringLiteral("UserMenu") : QStringLiteral("UserMenuEnglish");
}

QString EscapeLineBreaks(const QString &text) {
  QString out = text;
  // CR LF must be replaced first; replacing lone LF and CR first would turn one CR LF into two
  // codes.
  out.replace(QStringLiteral("\r\n"), kLineBreakCode);
  out.replace(u'\n', kLineBreakCode);
  out.replace(u'\r', kLineBreakCode);
  return out;
}

QString UnescapeLineBreaks(const QString &text) {
  QString out = text;
  return out.replace(kLineBreakCode, QStringLiteral("\r\n"));
}

UserMenuEntry ParseUserMenuValue(const QString &value) {
  UserMenuEntry entry;
  if (value.isEmpty())
    return entry;
  entry.defined = true;
  QString rest = value;
  // The mark is cut off before the fields are split. For example, `"a",x,1,2,CopyToClipboard`
  // gives text x, rows 1 and columns 2.
  const qsizetype mark = rest.indexOf(kCopyToClipboard);
  entry.copyToClipboard = mark >= 0;
  if (mark >= 0)
    rest.truncate(mark);
  entry.caption = ReadMenuCaption(rest);
  entry.text = UnescapeLineBreaks(TakeField(rest)).replace(kCommaCode, QStringLiteral(","));
  entry.caretRows = WholeNumber(TakeField(rest));
  // The columns take the rest of the value, so anything after a fourth comma makes it non-numeric:
  // "x,1,2,3" gives columns 0.
  entry.caretColumns = WholeNumber(rest);
  return entry;
}

QString ReadMenuCaption(QString &rest) {
  if (!rest.startsWith(u'"'))
    return TakeField(rest);
  const qsizetype close = rest.indexOf(u'"', 1);
  // Without a closing quote, the caption is everything after the opening quote and no fields
  // remain, so the text reads empty and both moves read 0.
  if (close < 0) {
    QString caption = rest.mid(1);
    rest.clear();
    return caption;
  }
  QString caption = rest.mid(1, close - 1);
  // The field after the caption starts behind the comma that follows the closing quote.
  rest = rest.mid(close + 2);
  return caption;
}

QString UserMenuValue(const UserMenuEntry &entry) {
  QString text = EscapeLineBreaks(entry.text);
  // For example, caption Bold with text `\textbf{a,b}` is written as `"Bold",\textbf{a#44b},0,0`.
  text.replace(u',', kCommaCode);
  QString value = QStringLiteral("\"%1\",%2,%3,%4").arg(entry.caption, text).arg(entry.caretRows).arg(entry.caretColumns);
  if (entry.copyToClipboard)
    value += kCopyToClipboard;
  return value;
}

UserMenuTable ReadUserMenus(const IniFile &ini, bool japanese) {
  const QString section = UserMenuSection(japanese);
  UserMenuTable table;
  for (int i = 0; i < kUserMenuCount; ++i) {
    table[i] = ParseUserMenuValue(ini.readString(section, section + QString::number(i)));
    // A missing or empty value gives an undefined entry that has no key to delete.
    table[i].stored = table[i].defined;
  }
  return table;
}

void WriteUserMenus(IniFile &ini, UserMenuTable &table, bool japanese) {
  const QString section = UserMenuSection(japanese);
  for (int i = 0; i < kUserMenuCount; ++i) {
    UserMenuEntry &entry = table[i];
    const QString key = section + QString::number(i);
    if (entry.defined)
      ini.writeString(section, key, UserMenuValue(entry));
    else if (entry.stored)
      ini.deleteKey(section, key);
    entry.stored = entry.defined;
  }
}

// Item 1 never starts a column. With perColumn 12, items 13, 25 and 37 do; with perColumn 0 or
// less, no item does.
bool StartsMenuColumn(int number, int perColumn) {
  return perColumn > 0 && number > 1 && (number - 1) % perColumn == 0;
}

QList<int> ClipboardOrder(const UserMenuTable &table) {
  QList<int> order;
  for (int i = kUserMenuCount - 1; i >= 0; --i)
    if (table[i].defined && table[i].copyToClipboard)
      order << i;
  return order;
}
