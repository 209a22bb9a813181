/*
 * Turns a dictionary's base file name into a row of the fixed language table and finds the
 * installed dictionaries, each an .aff file with a .dic of the same base name.
 * DiscoverSpellDictionaries walks the given folders and maps each affix name through
 * SpellLanguageRow, which tries a five-character tag match and then a two-character one by
 * rowWithTag. It keeps the first dictionary per language identifier. SpellDictionaryFolders gives
 * the usual folder order, and the table itself is handed out read-only as a span.
 */
#include "editing/SpellLanguages.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {
// Lookups take the first row that matches, so where a tag stands in several rows only its first
// row is ever reached by name.
constexpr SpellLanguage kLanguages[] = {
    {"af", 1078},     {"sq", 1052},     {"ar-sa", 1025},  {"ar-iq", 2049},  {"ar-eg", 3073},  {"ar-ly", 4097},
    {"ar-dz", 5121},  {"ar-ma", 6145},  {"ar-tn", 7169},  {"ar-om", 8193},  {"ar-ye", 9217},  {"ar-sy", 10241},
    {"ar-jo", 11265}, {"ar-lb", 12289}, {"ar-kw", 13313}, {"ar-ae", 14337}, {"ar-bh", 15361}, {"ar-qa", 16385},
    {"eu", 1069},     {"be", 35},       {"bg", 2},        {"ca", 3},        {"zh", 4},        {"zh-tw", 1028},
    {"zh-cn", 2052},  {"zh-hk", 3076},  {"zh-sg", 4100},  {"hr", 26},       {"cs", 5},        {"da", 6},
    {"nl-nl", 1043},  {"nl-be", 2067},  {"en-us", 1033},  {"en-uk", 2057},  {"en-gb", 2057},  {"en-au", 3081},
    {"en-ca", 4105},  {"en-nz", 5129},  {"en-ie", 6153},  {"en-za", 7177},  {"en-jm", 8201},  {"en-cb", 9225},
    {"en-bz", 10249}, {"en-tt", 11273}, {"et", 37},       {"fo", 56},       {"fa", 41},       {"fi", 11},
    {"fr-fr", 1036},  {"fr-be", 2060},  {"fr-ca", 3084},  {"fr-ch", 4108},  {"fr-lu", 5132},  {"de-de", 1031},
    {"de-ch", 2055},  {"de-at", 3079},  {"de-lu", 4103},  {"de-li", 5127},  {"el", 8},        {"he", 13},
    {"hu", 14},       {"is", 15},       {"id", 33},       {"it-it", 1040},  {"it-ch", 2064},  {"ja", 17},
    {"ko", 1042},     {"ko-ko", 1042},  {"ko-kp", 2066},  {"lv", 1062},     {"lt", 1063},     {"no", 1044},
    {"no-no", 2068},  {"pl", 1045},     {"pt-pt", 2070},  {"pt-br", 22},    {"ro", 1048},     {"ru", 1049},
    {"sr", 1050},     {"sr", 2074},     {"sr", 3098},     {"sk", 1051},     {"sl", 1060},     {"es", 1034},
    {"es-mx", 2058},  {"es", 3082},     {"es-gt", 4106},  {"es-cr", 5130},  {"es-pa", 6154},  {"es-do", 15},
    {"es-ve", 8202},  {"es-co", 9226},  {"es-pe", 10250}, {"es-ar", 11274}, {"es-ec", 12298}, {"es-cl", 13322},
    {"es-uy", 14346}, {"es-py", 15370}, {"es-bo", 16394}, {"es-sv", 17418}, {"es-hn", 18442}, {"es-ni", 19466},
    {"es-pr", 20490}, {"sv", 1053},     {"sv-fi", 2077},  {"th", 1054},     {"tr", 1055},     {"uk", 1058},
    {"vi", 1066},
};
// Ties the array to the 109 rows the header promises: adding or dropping a row stops the build
// until both agree.
static_assert(std::size(kLanguages) == 109);

// A linear, case-insensitive scan that returns the first matching row's index, or -1.
int rowWithTag(const QString &tag) {
  for (std::size_t i = 0; i < std::size(kLanguages); ++i)
    if (tag.compare(QLatin1String(kLanguages[i].tag), Qt::CaseInsensitive) == 0)
      return int(i);
  return -1;
}
} // namespace

std::span<const SpellLanguage> SpellLanguageTable() { return kLanguages; }

int SpellLanguageRow(QStringView baseName) {
  // A name shorter than five characters is compared whole. For "en_US" the dashed form "en-US"
  // meets the en-us row. For "hu_HU" neither five-character form is a tag, so the fallback
  // compares "hu".
  const QString five = baseName.left(5).toString();
  QString dashed = five;
  dashed.replace(u'_', u'-');
  for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
    const QLatin1String tag(kLanguages[i].tag);
    if (five.compare(tag, Qt::CaseInsensitive) == 0 || dashed.compare(tag, Qt::CaseInsensitive) == 0)
      return int(i);
  }
  return rowWithTag(baseName.left(2).toString());
}

QStringList SpellDictionaryFolders(const QString &programFolder) {
  const QDir dir(programFolder);
  return {dir.filePath(QStringLiteral("dict")), QDir::cleanPath(dir.filePath(QStringLiteral("../share/quorlix/dict"))),
          QStringLiteral("/usr/share/hunspell")};
}

QList<SpellDictionary> DiscoverSpellDictionaries(const QStringList &folders) {
  QList<SpellDictionary> found;
  // Identifiers already filled. Rows that share an identifier share this slot, so a dictionary
  // named for either tag takes it.
  QSet<int> taken;
  for (const QString &folder : folders) {
    const QDir dir(folder);
    const QStringList affixFiles =
        dir.entryList({QStringLiteral("*.aff")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &affix : affixFiles) {
      const QString base = affix.chopped(4);
      const int row = SpellLanguageRow(base);
      if (row < 0 || taken.contains(kLanguages[row].id))
        continue;
      const QFileInfo dic(dir.filePath(base + QStringLiteral(".dic")));
      if (!dic.isFile() || !dic.isReadable())
        continue;
      // Marked only once the .dic has been found, so an .aff without its .dic leaves the
      // identifier free for a later file or folder.
      taken.insert(kLanguages[row].id);
      // The stored tag is the table's lowercase one, not the spelling in the file name.
      found.append({kLanguages[row].id, QString::fromLatin1(kLanguages[row].tag), dir.filePath(affix), dic.filePath()});
    }
  }
  return found;
}
