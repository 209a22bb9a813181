#include "config/IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {

bool sameName(const QString &a, const QString &b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList splitLines(const QString &text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != u'\r' && c != u'\n')
      continue;
    lines.append(text.mid(start, i - start));
    if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
      ++i;
    start = i + 1;
  }
  if (start < n)
    lines.append(text.mid(start));
  return lines;
}

// A value must stay on its line: a line break inside it would start a new key or section
// of its own when the file is read back.
QString singleLine(const QString &value) {
  if (!value.contains(u'\r') && !value.contains(u'\n'))
    return value;
  QString v = value;
  v.replace(QLatin1String("\r\n"), QLatin1String(" "));
  v.replace(u'\r', u' ');
  v.replace(u'\n', u' ');
  return v;
}

} // namespace

IniFile IniFile::fromBytes(const QByteArray &bytes) {
  QByteArrayView view(bytes);
  if (view.startsWith("\xEF\xBB\xBF"))
    view = view.sliced(3);
  IniFile ini;
  Section *current = nullptr;
  for (const QString &line : splitLines(QString::fromUtf8(view))) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']') && trimmed.size() >= 2) {
      const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
      // A section named twice is one section: its keys are looked up in one place.
      current = ini.findSection(name);
      if (!current) {
        ini.m_sections.append(Section{name, {}});
        current = &ini.m_sections.last();
      }
      continue;
    }
    Entry entry{QString(), QString(), line};
    const qsizetype eq = line.indexOf(u'=');
    if (current && eq > 0 && !trimmed.startsWith(u';')) {
      entry.key = line.left(eq).trimmed();
      entry.value = line.mid(eq + 1);
    }
    (current ? current->entries : ini.m_preamble).append(entry);
  }
  return ini;
}

bool IniFile::load(const QString &path, QString *error) {
  QFile file(path);
  if (!QFileInfo::exists(path)) {
    *this = IniFile();
    return true;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    if (error)
      *error = QStringLiteral("設定ファイル %1 を読み込めません: %2").arg(path, file.errorString());
    return false;
  }
  *this = fromBytes(file.readAll());
  return true;
}

IniFile::Section *IniFile::findSection(const QString &name) {
  for (Section &s : m_sections)
    if (sameName(s.name, name))
      return &s;
  return nullptr;
}

const IniFile::Section *IniFile::findSection(const QString &name) const {
  for (const Section &s : m_sections)
    if (sameName(s.name, name))
      return &s;
  return nullptr;
}

bool IniFile::hasSection(const QString &section) const { return findSection(section) != nullptr; }

bool IniFile::hasKey(const QString &section, const QString &key) const {
  if (const Section *s = findSection(section))
    for (const Entry &e : s->entries)
      if (!e.key.isEmpty() && sameName(e.key, key))
        return true;
  return false;
}

QStringList IniFile::sections() const {
  QStringList names;
  for (const Section &s : m_sections)
    names.append(s.name);
  return names;
}

QStringList IniFile::keys(const QString &section) const {
  QStringList names;
  if (const Section *s = findSection(section))
    for (const Entry &e : s->entries)
      if (!e.key.isEmpty())
        names.append(e.key);
  return names;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const {
  if (const Section *s = findSection(section))
    for (const Entry &e : s->entries)
      if (!e.key.isEmpty() && sameName(e.key, key))
        return e.value;
  return def;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const {
  QString text = readString(section, key).trimmed();
  bool negative = false;
  if (text.startsWith(u'-') || text.startsWith(u'+')) {
    negative = text.startsWith(u'-');
    text.remove(0, 1);
  }
  if (text.isEmpty())
    return def;
  bool ok = false;
  if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    // Hexadecimal is the 32-bit pattern, so "0xFF000005" is the negative system colour.
    const QString digits = text.mid(2);
    if (digits.isEmpty() || digits.size() > 8)
      return def;
    for (QChar c : digits)
      if (!(c >= u'0' && c <= u'9') && !(c.toLower() >= u'a' && c.toLower() <= u'f'))
        return def;
    const uint bits = digits.toUInt(&ok, 16);
    if (!ok)
      return def;
    return int(negative ? 0u - bits : bits);
  }
  for (QChar c : text)
    if (c < u'0' || c > u'9')
      return def;
  const qlonglong v = text.toLongLong(&ok, 10);
  if (!ok)
    return def;
  const qlonglong signedValue = negative ? -v : v;
  if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
    return def;
  return int(signedValue);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value) {
  const QString v = singleLine(value);
  Section *s = findSection(section);
  if (!s) {
    // Keep a blank line between the last section and the new one, as a person would.
    QList<Entry> &tail = m_sections.isEmpty() ? m_preamble : m_sections.last().entries;
    if (!tail.isEmpty() && !tail.last().raw.trimmed().isEmpty())
      tail.append(Entry{QString(), QString(), QString()});
    m_sections.append(Section{section, {}});
    s = &m_sections.last();
  }
  for (Entry &e : s->entries) {
    if (e.key.isEmpty() || !sameName(e.key, key))
      continue;
    if (e.value != v) {
      // Keep the key exactly as the file spelled it, blanks included.
      e.raw = e.raw.left(e.raw.indexOf(u'=') + 1) + v;
      e.value = v;
    }
    return;
  }
  // After the section's last non-blank line, so the blank line before the next section stays.
  qsizetype at = s->entries.size();
  while (at > 0 && s->entries.at(at - 1).raw.trimmed().isEmpty())
    --at;
  s->entries.insert(at, Entry{key, v, key + u'=' + v});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value) {
  writeString(section, key, QString::number(value));
}

void IniFile::deleteKey(const QString &section, const QString &key) {
  if (Section *s = findSection(section))
    s->entries.removeIf([&](const Entry &e) { return !e.key.isEmpty() && sameName(e.key, key); });
}

void IniFile::eraseSection(const QString &section) {
  m_sections.removeIf([&](const Section &s) { return sameName(s.name, section); });
}

QByteArray IniFile::toBytes() const {
  QString text;
  const auto appendLine = [&text](const QString &line) {
    text += line;
    text += QLatin1String("\r\n");
  };
  for (const Entry &e : m_preamble)
    appendLine(e.raw);
  for (const Section &s : m_sections) {
    appendLine(u'[' + s.name + u']');
    for (const Entry &e : s.entries)
      appendLine(e.raw);
  }
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
