#pragma once
// The Asymptote command: which format a drawing asks for, the asy command line, and where
// asy's report of an error points.

#include "typeset/CompileCommand.h"

#include <QString>
#include <QStringView>

// The output format of an Asymptote file: its first "settings.outformat" line (found without
// regard to case) names it.  A commented line, one that names "pdf", or none at all gives
// "pdf"; otherwise the first of "png", "svg", "eps", "html", "v3d" the line contains.
QString AsyOutputFormat(QStringView documentText);

// asy on `asyFile` (a full path) writing `format` next to it, in the file's folder.  Names
// travel as arguments of their own, so blanks and quotes in them are harmless.
ProcessRun BuildAsymptoteRun(const QString &asyProgram, const QString &asyFile, const QString &format);

// The file that run writes: the drawing's name with the format as extension.
QString AsymptoteOutputPath(const QString &asyFile, const QString &format);

struct AsymptoteError {
  bool found = false;         // asy reported a position ("file: line.column: message")
  bool inDocument = false;    // the first such position lies in the drawing itself
  int line = 0;               // 1-based, of the first position in the drawing
  int column = 0;             // 1-based
  QString report;             // the first reported line with a position, as asy wrote it
};

// The first error position asy reports in its output.  Positions are taken only where the
// file named before them is the drawing (asy names it as it was given: the full path), so a
// line number of one of asy's own modules never moves the caret in the document.
AsymptoteError FindAsymptoteError(QStringView output, const QString &asyFile);
