/*
 * Maps Compiler values to rows of the engine list and back, and probes a fixed set of places for a
 * TeX folder, a DVI viewer and a PDF viewer. Every file test goes through the isExecutable
 * callback, so DetectTeXEnvironment reaches the file system only through it and reads no other
 * shared state. Folder candidates are the PATH entries, then /usr/bin, then one TeX Live folder
 * per year from this year down to the oldest.
 */
#include "config/TeXDetection.h"


namespace {
// The lower bound of TeXLiveYears, giving one probe per year.
constexpr int kOldestTeXLiveYear = 2008;

QString inFolder(const QString &folder, const QString &name) {
  // Avoids a doubled slash: "/" with "latex" gives "/latex", not "//latex".
  return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The full path of `program` in the first of `folders` that holds it; empty when none does.
QString findIn(const QStringList &folders, const QString &program, const std::function<bool(const QString &)> &isExecutable) {
  // Empty folders are skipped so that "" cannot become "/program" at the root.
  for (const QString &folder : folders)
    if (!folder.isEmpty() && isExecutable(inFolder(folder, program)))
      return inFolder(folder, program);
  return {};
}

// A viewer setting is there when it names an executable file, or a program on the PATH.
bool programExists(const QString &program, const QStringList &folders, const std::function<bool(const QString &)> &isExecutable) {
  if (program.isEmpty())
    return false;
  // A name containing a slash is tested as the path it is; a bare name is searched for in the
  // folders.
  if (program.contains(u'/'))
    return isExecutable(program);
  return !findIn(folders, program, isExecutable).isEmpty();
}
} // namespace

QString JapaneseLanguageName() { return QStringLiteral("日本語"); }
QString EnglishLanguageName() { return QStringLiteral("英語"); }

QStringList TeXEngineNames(bool japanese) {
  if (japanese)
    return {QStringLiteral("pLaTeX"),  QStringLiteral("jPlain"),  QStringLiteral("latexmk"), QStringLiteral("upLaTeX"),
            QStringLiteral("LuaLaTeX"), QStringLiteral("XeLaTeX"), QStringLiteral("latexcompile")};
  return {QStringLiteral("LaTeX"), QStringLiteral("pdflatex"), QStringLiteral("Plain"), QStringLiteral("latexmk"),
          QStringLiteral("latexcompile")};
}

int TeXEngineRow(const QString &compiler, bool japanese) {
  QString name = compiler;
  // The aliases are turned into display names first, so that their first letters 'j' and 'P'
  // select the right rows.
  if (name == QLatin1String("ptex"))
    name = QStringLiteral("jPlain");
  else if (name == QLatin1String("tex"))
    name = QStringLiteral("Plain");
  // This is checked before the letter lookup, because its 'l' would otherwise select the latexmk
  // row.
  if (name == QLatin1String("latexcompile"))
    return japanese ? 6 : 4;
  if (name.isEmpty())
    return -1;
  // "X" in English mode names the fifth row, as the Japanese list's letters would.
  const QString letters = japanese ? QStringLiteral("pjluLX") : QStringLiteral("LpPlX");
  // Case matters. In Japanese mode "pLaTeX" gives 0, "upLaTeX" 3 and "LuaLaTeX" 4. A first letter
  // not in the string gives -1.
  return int(letters.indexOf(name.at(0)));
}

QString TeXEngineProgram(const QString &engineName) {
  if (engineName == QLatin1String("jPlain"))
    return QStringLiteral("ptex");
  if (engineName == QLatin1String("Plain"))
    return QStringLiteral("tex");
  return engineName;
}

QList<int> TeXLiveYears(const QDate &today) {
  QList<int> years;
  // Counting down puts the newest year first; a date before 2008 gives an empty list.
  for (int year = today.year(); year >= kOldestTeXLiveYear; --year)
    years << year;
  return years;
}

QStringList TeXLiveBinFolders(const QDate &today) {
  QStringList folders;
  for (int year : TeXLiveYears(today))
    folders << QStringLiteral("/usr/local/texlive/%1/bin/x86_64-linux").arg(year);
  return folders;
}

QStringList KnownPdfViewers() {
  return {QStringLiteral("zathura"), QStringLiteral("okular"), QStringLiteral("qpdfview"), QStringLiteral("evince")};
}

TeXEnvironmentPaths DetectTeXEnvironment(const TeXEnvironmentPaths &current, const QStringList &pathEntries,
                                         const QDate &today, const std::function<bool(const QString &)> &isExecutable) {
  TeXEnvironmentPaths found = current;
  QStringList folders = pathEntries;
  folders.removeAll(QString());
  // The size check keeps the root "/" intact while "/opt/tex/bin/" becomes "/opt/tex/bin".
  for (QString &folder : folders)
    if (folder.size() > 1 && folder.endsWith(u'/'))
      folder.chop(1);
  QStringList withSystem = folders;
  // /usr/bin is appended last, so PATH order wins whenever a PATH folder also holds the program.
  if (!withSystem.contains(QLatin1String("/usr/bin")))
    withSystem << QStringLiteral("/usr/bin");

  const QString latex = QStringLiteral("latex");
  if (found.texBinPath.isEmpty()) {
    const QString onPath = findIn(withSystem, latex, isExecutable);
    // The folder part of the found path is kept, e.g. "/usr/bin/latex" gives "/usr/bin".
    if (!onPath.isEmpty())
      found.texBinPath = onPath.left(onPath.lastIndexOf(u'/'));
  }
  // An installation of TeX Live's own is what the user installed on purpose: it wins.
  for (const QString &folder : TeXLiveBinFolders(today))
    if (isExecutable(inFolder(folder, latex))) {
      // This loop runs even when the caller already set texBinPath, so the newest TeX Live folder
      // holding latex replaces that value too.
      found.texBinPath = folder;
      break;
    }

  // A found xdvi replaces whatever DVI driver was set.
  if (const QString xdvi = findIn(withSystem, QStringLiteral("xdvi"), isExecutable); !xdvi.isEmpty())
    found.dviDriver = xdvi;

  // A reader that is set and still present is kept. Otherwise the first viewer in KnownPdfViewers
  // order is taken, and when none is found the current value stays.
  if (!programExists(found.pdfReader, withSystem, isExecutable))
    for (const QString &viewer : KnownPdfViewers())
      if (const QString path = findIn(withSystem, viewer, isExecutable); !path.isEmpty()) {
        found.pdfReader = path;
        break;
      }
  return found;
}
