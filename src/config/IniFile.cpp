#include "config/IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <limits>
#include <utility>

namespace {

// Names match without case.  Folded names are the keys of the lookup hashes: simple case
// folding, as QString::compare(Qt::CaseInsensitive) does it, so both agree on every name.
// A name that is folded already comes back shared, without a copy.
QString folded(const QString &name) { return name.toCaseFolded(); }

// Below this many lines a section is scanned: cheaper than keeping a hash for each of the
// many small sections a large file has.
constexpr qsizetype kIndexedSectionSize = 32;

// Calls `take` with each line of `text`, without its line break: CR LF, LF and CR all end a
// line, and a last line without a break is a line too.
template <typename Take> void forEachLine(QStringView text, Take take) {
  qsizetype start = 0;
  const qsizetype n = text.size();
  const QChar *p = text.data();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = p[i];
    if (c != u'\r' && c != u'\n')
      continue;
    take(text.sliced(start, i - start));
    if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n')
      ++i;
    start = i + 1;
  }
  if (start < n)
    take(text.sliced(start));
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
  // About as many sections as lines that start with "[": the index need not grow step by step.
  ini.m_sectionIndex.reserve(view.count("\n[") + 1);
  Section *current = nullptr;
  const QString text = QString::fromUtf8(view);
  forEachLine(text, [&](QStringView line) {
    const QStringView trimmed = line.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
      const QString name = trimmed.sliced(1, trimmed.size() - 2).trimmed().toString();
      // A section named twice is one section: its keys are looked up in one place.
      const QString key = folded(name);
      const auto found = ini.m_sectionIndex.constFind(key);
      if (found != ini.m_sectionIndex.cend()) {
        current = &ini.m_sections[*found];
      } else {
        ini.m_sectionIndex.insert(key, ini.m_sections.size());
        ini.m_sections.append(Section{name, {}, {}, false});
        current = &ini.m_sections.last();
      }
      return;
    }
    Entry entry{QString(), line.toString(), -1};
    const qsizetype eq = line.indexOf(u'=');
    if (current && eq > 0 && !trimmed.startsWith(u';')) {
      entry.key = line.first(eq).trimmed().toString();
      entry.valueAt = eq + 1;
    }
    (current ? current->entries : ini.m_preamble).append(std::move(entry));
  });
  for (Section &section : ini.m_sections)
    if (section.entries.size() >= kIndexedSectionSize)
      indexKeys(section);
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
  const qsizetype at = m_sectionIndex.value(folded(name), -1);
  return at < 0 ? nullptr : &m_sections[at];
}

const IniFile::Section *IniFile::findSection(const QString &name) const {
  const qsizetype at = m_sectionIndex.value(folded(name), -1);
  return at < 0 ? nullptr : &m_sections.at(at);
}

IniFile::Section &IniFile::addSection(const QString &name) {
  m_sectionIndex.insert(folded(name), m_sections.size());
  m_sections.append(Section{name, {}, {}, false});
  return m_sections.last();
}

qsizetype IniFile::findKey(const Section &section, const QString &key) {
  if (key.isEmpty())
    return -1;
  if (section.indexed)
    return section.keyIndex.value(folded(key), -1);
  for (qsizetype i = 0; i < section.entries.size(); ++i) {
    const Entry &e = section.entries.at(i);
    if (!e.key.isEmpty() && e.key.compare(key, Qt::CaseInsensitive) == 0)
      return i;
  }
  return -1;
}

void IniFile::indexKeys(Section &section) {
  section.keyIndex.clear();
  section.keyIndex.reserve(section.entries.size());
  for (qsizetype i = 0; i < section.entries.size(); ++i) {
    const QString &key = section.entries.at(i).key;
    if (key.isEmpty())
      continue;
    const QString name = folded(key);
    if (!section.keyIndex.contains(name)) // a key written twice: the first one counts
      section.keyIndex.insert(name, i);
  }
  section.indexed = true;
}

bool IniFile::hasSection(const QString &section) const { return findSection(section) != nullptr; }

bool IniFile::hasKey(const QString &section, const QString &key) const {
  const Section *s = findSection(section);
  return s && findKey(*s, key) >= 0;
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
    if (const qsizetype at = findKey(*s, key); at >= 0)
      return s->entries.at(at).value();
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
      tail.append(Entry{});
    s = &addSection(section);
  }
  if (const qsizetype found = findKey(*s, key); found >= 0) {
    Entry &e = s->entries[found];
    // Keep the key exactly as the file spelled it, blanks included.
    if (QStringView(e.raw).sliced(e.valueAt) != v)
      e.raw = e.raw.left(e.valueAt) + v;
    return;
  }
  // After the section's last non-blank line, so the blank line before the next section stays.
  // The blank lines moved down are no keys, so the indexes of the keys stay as they are.
  qsizetype at = s->entries.size();
  while (at > 0 && s->entries.at(at - 1).raw.trimmed().isEmpty())
    --at;
  s->entries.insert(at, Entry{key, key + u'=' + v, key.size() + 1});
  if (s->indexed)
    s->keyIndex.insert(folded(key), at);
  else if (s->entries.size() >= kIndexedSectionSize)
    indexKeys(*s);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value) {
  writeString(section, key, QString::number(value));
}

void IniFile::deleteKey(const QString &section, const QString &key) {
  Section *s = findSection(section);
  if (!s || findKey(*s, key) < 0)
    return;
  s->entries.removeIf([&](const Entry &e) { return !e.key.isEmpty() && e.key.compare(key, Qt::CaseInsensitive) == 0; });
  if (s->indexed)
    indexKeys(*s);
}

void IniFile::eraseSection(const QString &section) {
  const qsizetype at = m_sectionIndex.value(folded(section), -1);
  if (at < 0)
    return;
  m_sections.removeAt(at);
  m_sectionIndex.clear();
  for (qsizetype i = 0; i < m_sections.size(); ++i)
    m_sectionIndex.insert(folded(m_sections.at(i).name), i);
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
