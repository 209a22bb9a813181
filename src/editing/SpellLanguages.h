#pragma once
// The languages a spelling dictionary can be for, and the dictionaries installed for them.
// A dictionary's language comes from its file name (en_US.aff is American English), by the
// table of language tags and identifiers the dictionaries menu and the personal dictionary
// files are keyed by.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>

struct SpellLanguage {
  const char *tag;   // "en-us"; names the personal dictionary file
  int id;            // the language identifier the menu and the status bar show
};

// All 109 rows in their fixed order.  Some identifiers stand in more than one row (en-uk and
// en-gb, ko and ko-ko, is and es-do) and the tag sr stands in three.
std::span<const SpellLanguage> SpellLanguageTable();

// The row of the table a dictionary's base file name maps to, -1 for none: the first row
// whose tag equals its first five characters, as they are or with "_" read as "-" (letter
// case ignored), else the first row whose tag equals its first two characters.
int SpellLanguageRow(QStringView baseName);

struct SpellDictionary {
  int languageId = 0;
  QString tag;
  QString affPath;
  QString dicPath;
  friend bool operator==(const SpellDictionary &, const SpellDictionary &) = default;
};

// Where dictionaries are looked for, in order: "dict" beside the program, the installed data
// folder relative to it, then the system's hunspell folder.
QStringList SpellDictionaryFolders(const QString &programFolder);

// The dictionaries of `folders`, one per language identifier: folders in the order given,
// the .aff files of each in sorted name order, the first file found for an identifier wins.
// An .aff file whose name maps to no row, or without a readable .dic beside it, is skipped.
QList<SpellDictionary> DiscoverSpellDictionaries(const QStringList &folders);
