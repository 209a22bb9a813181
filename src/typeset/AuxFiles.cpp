#include "typeset/AuxFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

// Lower case, without the leading dot.  "(busy)" names are SyncTeX's files while a run writes,
// left behind by a run that was stopped.  ".synctex" and ".synctex.gz" are not here: the PDF
// stays, and forward and inverse search on it need them.
constexpr std::array<const char16_t *, 45> kAuxExtensions = {
    u"aux", u"log", u"dvi", u"xdv", u"toc", u"lof", u"lot", u"lol", u"out",
    u"idx", u"ind", u"ilg", u"bbl", u"blg", u"bcf", u"run.xml",
    u"nav", u"snm", u"vrb", u"fls", u"fdb_latexmk",
    u"synctex(busy)", u"synctex.gz(busy)",
    u"glo", u"gls", u"glg", u"ist", u"acn", u"acr", u"alg", u"nlo", u"nls",
    u"loa", u"thm", u"brf", u"mtc", u"maf", u"tdo", u"auxlock", u"ptc",
    u"xref", u"4ct", u"4tc", u"idv", u"lg"};

}  // namespace

bool IsAuxExtension(const QString &extension) {
  if (!extension.startsWith(u'.'))
    return false;
  const QString lower = extension.mid(1).toLower();
  return std::any_of(kAuxExtensions.begin(), kAuxExtensions.end(),
                     [&](const char16_t *known) { return lower == QStringView(known); });
}

QStringList AuxFilesToDelete(const QString &source) {
  const QFileInfo info(source);
  const QString name = info.fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString stem = dot < 0 ? name : name.left(dot);
  if (stem.isEmpty())
    return {};
  // Listed without a name filter: a filter would read "*", "?" and "[" in the stem as patterns.
  const QDir folder = info.absoluteDir();
  QStringList result;
  const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString &entry : entries) {
    if (entry.size() <= stem.size() || !entry.startsWith(stem, Qt::CaseSensitive))
      continue;
    if (IsAuxExtension(entry.mid(stem.size())))
      result << folder.filePath(entry);
  }
  return result;
}

AuxDeletion DeleteAuxFiles(const QString &documentName, const QString &projectName,
                           bool autoDeleteAux) {
  AuxDeletion outcome;
  if (!autoDeleteAux || !QFileInfo(documentName).isFile())
    return outcome;
  const QString source = projectName.isEmpty() ? documentName : projectName;
  for (const QString &path : AuxFilesToDelete(source)) {
    QFile file(path);
    if (file.remove())
      outcome.deleted << path;
    else
      outcome.failures << path + QStringLiteral(": ") + file.errorString();
  }
  return outcome;
}
