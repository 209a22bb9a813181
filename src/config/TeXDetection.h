#pragma once
// The TeX environment: the engines each language offers, how a Compiler value maps to a row
// of that list and back, and where a TeX installation, a PDF viewer and a DVI viewer are
// looked for on this platform.  Looking is a bounded number of probes of known places; no
// folder tree is ever walked.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// "日本語" and "英語", as the Language setting holds them.
QString JapaneseLanguageName();
QString EnglishLanguageName();

// The engine list shown for a language.
QStringList TeXEngineNames(bool japanese);
// The row a Compiler value selects in that list: by its first character ("pjluLX" for
// Japanese, "LpPlX" for English), "latexcompile" the last row; -1 when nothing matches.
// "ptex" and "tex" are first shown by their display names "jPlain" and "Plain".
int TeXEngineRow(const QString &compiler, bool japanese);
// The Compiler value kept in memory for a row's name: "jPlain" runs "ptex", "Plain" "tex".
QString TeXEngineProgram(const QString &engineName);

// What the detection may fill in.
struct TeXEnvironmentPaths {
  QString texBinPath;
  QString dviDriver;
  QString pdfReader;
  bool operator==(const TeXEnvironmentPaths &) const = default;
};

// The years of TeX Live installations looked for, newest first: this year down to 2008.
QList<int> TeXLiveYears(const QDate &today);
// "/usr/local/texlive/<year>/bin/x86_64-linux" for each of TeXLiveYears(today).
QStringList TeXLiveBinFolders(const QDate &today);
// The PDF viewers looked for, in order of preference.
QStringList KnownPdfViewers();

// `isExecutable(path)` answers for one file; `pathEntries` are the folders of $PATH.
//  - The TeX folder, when none is set: the first PATH folder that holds "latex", else
//    "/usr/bin" when it does.  A TeX Live installation in its standard place (the newest
//    year) takes the place of either.
//  - The DVI viewer: xdvi from the PATH (or /usr/bin), when found.
//  - The PDF viewer, when none is set or the one set is not there: the first of
//    KnownPdfViewers() found.
// What is not found keeps the value of `current`.
TeXEnvironmentPaths DetectTeXEnvironment(const TeXEnvironmentPaths &current, const QStringList &pathEntries,
                                         const QDate &today, const std::function<bool(const QString &)> &isExecutable);
