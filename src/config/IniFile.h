#pragma once
// The settings file as an in-memory INI object: sections and keys matched without case,
// the value is the text after the first "=", unknown sections and keys kept in their
// order, written whole as UTF-8 with a byte-order mark and CR LF line ends.

#include <QByteArray>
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
    QString key;   // empty for a line that is not "key=value" (kept verbatim in `raw`)
    QString value;
    QString raw;
  };
  struct Section {
    QString name;
    QList<Entry> entries;
  };
  Section *findSection(const QString &name);
  const Section *findSection(const QString &name) const;

  QList<Entry> m_preamble; // lines before the first section header
  QList<Section> m_sections;
};
