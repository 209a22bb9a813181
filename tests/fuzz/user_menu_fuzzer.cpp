// The user menus as the settings file holds them: one stored value, and the whole file read
// into the menu table, written back and read again.  Input: a settings file (its first line is
// also taken as one stored value and as dialog text).

#include "FuzzInput.h"

#include "config/IniFile.h"
#include "extensions/UserMenuEntries.h"

#include <QRegularExpression>

namespace {

bool HasLineBreak(const QString &text) { return text.contains(u'\r') || text.contains(u'\n'); }

QString WithCrLf(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
  return text.replace(u'\n', QLatin1String("\r\n"));
}

void CheckTable(const UserMenuTable &table) {
  int previous = kUserMenuCount;
  for (const int i : ClipboardOrder(table)) {
    FUZZ_CHECK(i >= 0 && i < previous);
    FUZZ_CHECK(table[i].defined && table[i].copyToClipboard);
    previous = i;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  const QString all = fuzz::Text(bytes);

  // One value as a settings line holds it: no line break.
  const QString value = all.left(all.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
  const UserMenuEntry entry = ParseUserMenuValue(value);
  FUZZ_CHECK(entry.defined == !value.isEmpty());
  if (entry.defined) {
    const QString stored = UserMenuValue(entry);
    FUZZ_CHECK(!HasLineBreak(stored));
    FUZZ_CHECK(ParseUserMenuValue(stored).defined);
  }
  QString rest = value;
  (void)ReadMenuCaption(rest);
  FUZZ_CHECK(rest.size() <= value.size());

  // The dialog's text field: any text, line breaks of every style.
  const QString escaped = EscapeLineBreaks(all);
  FUZZ_CHECK(!HasLineBreak(escaped));
  if (!all.contains(QLatin1String("#13#10")))
    FUZZ_CHECK(UnescapeLineBreaks(escaped) == WithCrLf(all));
  (void)UnescapeLineBreaks(all);

  // The whole file: read, written back and read again, in one language's section or the other.
  const IniFile ini = IniFile::fromBytes(bytes);
  const bool japanese = size % 2 == 0;
  UserMenuTable table = ReadUserMenus(ini, japanese);
  CheckTable(table);
  IniFile copy = ini;
  WriteUserMenus(copy, table, japanese);
  const UserMenuTable again = ReadUserMenus(IniFile::fromBytes(copy.toBytes()), japanese);
  for (int i = 0; i < kUserMenuCount; ++i) {
    FUZZ_CHECK(table[i].stored == table[i].defined);
    FUZZ_CHECK(again[i].defined == table[i].defined);
  }
  // Deleting every entry removes every key of the section that the table read.
  for (UserMenuEntry &e : table)
    e.defined = false;
  WriteUserMenus(copy, table, japanese);
  for (const UserMenuEntry &e : ReadUserMenus(copy, japanese))
    FUZZ_CHECK(!e.defined);
  for (const int number : {0, 1, int(size % 100), 13})
    (void)StartsMenuColumn(number, 12);
  return 0;
}
