#pragma once
// The command lines of a typeset run: the TeX engine on the document or the project file,
// and dvipdfmx on the DVI file it leaves.  Each is a program with an argument list, so a
// file name reaches the program unchanged whatever characters it holds.

#include <QList>
#include <QString>
#include <QStringList>

struct TAppSettings;

struct ProcessRun {
  QString program;            // a path, or the bare name when it is on no PATH folder
  QStringList arguments;
  QString workingDirectory;
  bool operator==(const ProcessRun &) const = default;
};

// What a run compiles: the project file when one is set, otherwise the document, with the
// encoding of that file (decides pTeX's -kanji option).
struct CompileJob {
  QString source;             // full path
  int encoding = -1;          // TTextEncoding
};

// `documentEncoding` is the document's (status panel 5).  A project file other than the
// document is read from disk to learn its encoding.
CompileJob ResolveCompileJob(const QString &documentName, int documentEncoding,
                             const QString &projectName);

// "jPlain" runs ptex and "Plain" runs tex; every other name is the program in lower case.
QString EngineProgramName(const QString &compiler);

// "LuaLaTeX", "XeLaTeX" and "pdflatex" end with a PDF; everything else leaves a DVI file.
bool IsPdfEngine(const QString &compiler);

// `program` in `texBinPath` when that is set, else the one found on the PATH, else the bare
// name (whose start then fails with CannotStartMessage).
QString ResolveTeXProgram(const QString &texBinPath, const QString &program);

// "-kanji=sjis", "-kanji=euc" or "-kanji=jis" for the pTeX family (platex, uplatex, ptex)
// compiling a Shift-JIS, EUC-JP or ISO-2022-JP file; empty otherwise.
QString KanjiOption(const QString &program, int encoding);

// The engine run: -interaction=nonstopmode [-src] [-synctex=N] -jobname=stem [-kanji=X] file,
// or for "latexcompile": file --latex "platex|latex <same options> %b%k".
ProcessRun BuildTeXRun(const TAppSettings &settings, const CompileJob &job);

// Paper name and orientation from the line of the first "\documentclass[" (found without
// case): the paper name standing last in that line wins, as a later class option overrides an
// earlier one in LaTeX; landscape when the line says "landscape".  The one rule for dvipdfmx
// and for the DVI viewers.
struct PaperOption {
  QString paper;              // "a4", "b5", "letter"... or empty when none was found
  bool landscape = false;
  bool operator==(const PaperOption &) const = default;
};
PaperOption PaperFromDocumentClass(QStringView documentText);

// The whole line holding the first match of `needle` (without case); a null view when none.
QStringView LineOfFirstMatch(QStringView text, QStringView needle);

// dvipdfmx [-l] [-p paper] stem.dvi in the DVI file's folder.
ProcessRun BuildDvipdfmxRun(const TAppSettings &settings, const QString &source,
                            const PaperOption &paper);

// The typeset command's runs in order: the engine, then dvipdfmx for a DVI engine.  The
// caller analyses the log between the two and stops on an error.
QList<ProcessRun> BuildTypesetRuns(const TAppSettings &settings, const CompileJob &job,
                                   const PaperOption &paper);

// "<program> を起動できません"
QString CannotStartMessage(const QString &program);

// The source with its extension (from the last dot of the file name) replaced by `suffix`
// (".log", ".dvi", ".pdf"); appended when the name has no dot.
QString ReplaceExtension(const QString &path, const QString &suffix);
