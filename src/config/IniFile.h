#pragma once
// The settings file as an in-memory INI object: sections and keys matched without case,
// the value is the text after the first "=", unknown sections and keys kept in their
// order, written whole as UTF-8 with a byte-order mark and CR LF line ends.  Sections are
// found through a hash and large sections index their keys, so reading, changing and writing
// a file takes time in proportion to its size however many sections it has.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class IniFile {
public:
  IniFile() = default;

  // Parses UTF-8 text (a leading byte-order mark is skipped; CR LF, LF and CR all end a line).
  static IniFile fromBytes(const QByteArray &bytes);
  // Reads a file; a missing file reads as empty.  False (with `error`) when it exists but
  // cannot be read.
  bool load(const QString &path, QString *error = nullptr);

  bool hasSection(const QString &section) const;
  bool hasKey(const QString &section, const QString &key) const;
  QStringList sections() const;
  QStringList keys(const QString &section) const;

  QString readString(const QString &section, const QString &key, const QString &def = {}) const;
  // Decimal, or "0x" hexadecimal; anything else gives `def`.
  int readInteger(const QString &section, const QString &key, int def) const;

  void writeString(const QString &section, const QString &key, const QString &value);
  void writeInteger(const QString &section, const QString &key, int value);
  void deleteKey(const QString &section, const QString &key);
  void eraseSection(const QString &section);

  // UTF-8 with a byte-order mark, CR LF after every line.
  QByteArray toBytes() const;

  // The one way to change the settings file: under a lock file, re-read the file as it is
  // now, apply `change`, write a temporary file beside it and rename it over the old one.
  // A failure leaves the old file intact and returns false with a message in `error`.
  // Writers of this process take turns, so `change` must not call update() itself.
  static bool update(const QString &path, const std::function<void(IniFile &)> &change,
                     QString *error = nullptr);

private:
  struct Entry {
    QString key;          // empty for a line that is not "key=value" (kept verbatim in `raw`)
    QString raw;
    qsizetype valueAt = -1; // where the value starts in `raw`, after the first "="
    QString value() const { return raw.mid(valueAt); }
  };
  struct Section {
    QString name;
    QList<Entry> entries;
    // Folded key -> index in `entries` of the first line with that key.  Kept only for a
    // section long enough that scanning it for every key read would cost more (`indexed`).
    QHash<QString, qsizetype> keyIndex;
    bool indexed = false;
  };
  Section *findSection(const QString &name);
  const Section *findSection(const QString &name) const;
  Section &addSection(const QString &name);
  static qsizetype findKey(const Section &section, const QString &key);
  static void indexKeys(Section &section);

  QList<Entry> m_preamble; // lines before the first section header
  QList<Section> m_sections;
  QHash<QString, qsizetype> m_sectionIndex; // folded name -> index in m_sections
};
