// The settings file as a user or another program may have left it: parsed, read back, changed
// and written out.  Input: the file, optionally followed by NUL, a section, NUL, a key, NUL, a
// value for one write.

#include "FuzzInput.h"

#include "config/IniFile.h"

namespace {

// Keys that compare equal without case are one key; the lookup of a long section goes through
// a hash of folded names, of a short one through comparisons, and both must agree.
void CheckKeyLookup(const IniFile &ini, const QString &section) {
  const QStringList keys = ini.keys(section);
  const qsizetype n = qMin<qsizetype>(keys.size(), 80);
  for (qsizetype i = 0; i < n; ++i) {
    FUZZ_CHECK(ini.hasKey(section, keys[i]));
    for (qsizetype j = i + 1; j < n; ++j)
      if (keys[i].compare(keys[j], Qt::CaseInsensitive) == 0)
        FUZZ_CHECK(ini.readString(section, keys[i]) == ini.readString(section, keys[j]));
  }
}

// Everything a reader can see of the file.
void CheckSameContents(const IniFile &a, const IniFile &b) {
  FUZZ_CHECK(a.sections() == b.sections());
  for (const QString &section : a.sections()) {
    const QStringList keys = a.keys(section);
    FUZZ_CHECK(keys == b.keys(section));
    for (const QString &key : keys)
      FUZZ_CHECK(a.readString(section, key, QStringLiteral("\x01")) == b.readString(section, key, QStringLiteral("\x02")));
  }
}

// A name the writer can store so that a reader finds it again: what the file format cannot
// hold (line breaks, "=" in a key, a key that reads as a comment or a section header, blanks
// around it) is left out, since the callers write fixed names.
bool IsPlainName(const QString &name, bool key) {
  if (name.isEmpty() || name.trimmed() != name)
    return false;
  for (const QChar c : name)
    if (c == u'\r' || c == u'\n' || c == u'[' || c == u']' || (key && (c == u'=' || c == u';')))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QList<QByteArray> parts = fuzz::SplitOnNul(QByteArrayView(data, qsizetype(size)));
  const IniFile ini = IniFile::fromBytes(parts[0]);

  for (const QString &section : ini.sections()) {
    FUZZ_CHECK(ini.hasSection(section));
    CheckKeyLookup(ini, section);
    for (const QString &key : ini.keys(section))
      (void)ini.readInteger(section, key, -7);
  }

  // Written and read again, the file says the same; a second write gives the same bytes.
  const QByteArray written = ini.toBytes();
  const IniFile reread = IniFile::fromBytes(written);
  CheckSameContents(ini, reread);
  FUZZ_CHECK(reread.toBytes() == written);

  // One change, as the settings dialogs make them.
  IniFile changed = ini;
  const QString section = parts.size() > 1 ? fuzz::Text(parts[1])
                          : ini.sections().isEmpty() ? QStringLiteral("Fuzz") : ini.sections().constFirst();
  const QString key = parts.size() > 2 ? fuzz::Text(parts[2]) : QStringLiteral("Key");
  const QString value = parts.size() > 3 ? fuzz::Text(parts[3]) : fuzz::Text(parts[0].left(40));
  changed.writeString(section, key, value);
  const bool plain = IsPlainName(section, false) && IsPlainName(key, true);
  const IniFile changedReread = IniFile::fromBytes(changed.toBytes());
  if (plain) {
    CheckSameContents(changed, changedReread);
    QString stored = value;
    stored.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    FUZZ_CHECK(changed.readString(section, key) == stored);
    FUZZ_CHECK(changedReread.readString(section, key) == stored);
  }
  changed.writeInteger(section, key, int(size));
  if (plain)
    FUZZ_CHECK(changed.readInteger(section, key, -1) == int(size));
  changed.deleteKey(section, key);
  if (plain)
    FUZZ_CHECK(!changed.hasKey(section, key));
  changed.eraseSection(section);
  FUZZ_CHECK(!changed.hasSection(section));
  CheckSameContents(changed, IniFile::fromBytes(changed.toBytes()));
  return 0;
}
