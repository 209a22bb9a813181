/*
 * Builds the process runs of a typeset. ResolveCompileJob picks the file and its encoding.
 * BuildTeXRun names the engine, locates its program and adds EngineOptions. For a DVI engine,
 * BuildDvipdfmxRun adds a second run whose paper comes from PaperFromDocumentClass. Each run works
 * in the source's folder and gets the bare file name, so names resolve relative to that folder.
 * LineOfFirstMatch and ReplaceExtension are shared with the Asymptote and log code.
 */
#include "typeset/CompileCommand.h"

#include "config/AppSettings.h"
#include "document/TextEncoding.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString FileNameOf(const QString &path) { return QFileInfo(path).fileName(); }

QString FolderOf(const QString &path) { return QFileInfo(path).absolutePath(); }

// The file name without folder and without its last extension.
QString StemOf(const QString &path) {
  const QString name = FileNameOf(path);
  // The last dot splits: "main.v2.tex" gives "main.v2", a name without a dot stays whole, and
  // ".latexmkrc" gives an empty stem.
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? name : name.left(dot);
}

// `program` is the engine actually run, which for latexcompile is the inner platex or latex, so
// the -kanji option follows that engine and not the wrapper.
QStringList EngineOptions(const TAppSettings &settings, const CompileJob &job, const QString &program) {
  QStringList options{QStringLiteral("-interaction=nonstopmode")};
  if (settings.TeX.SourceSpecial)
    options << QStringLiteral("-src");
  if (settings.TeX.SyncTeX)
    options << QStringLiteral("-synctex=%1").arg(settings.TeX.SyncTeXOption);
  // The job name is the source's stem, so the log, DVI and PDF are named after the compiled file.
  options << QStringLiteral("-jobname=") + StemOf(job.source);
  const QString kanji = KanjiOption(program, job.encoding);
  if (!kanji.isEmpty())
    options << kanji;
  return options;
}

}  // namespace

CompileJob ResolveCompileJob(const QString &documentName, int documentEncoding,
                             const QString &projectName) {
  // Without a project file the document is compiled with the encoding the editor already holds.
  if (projectName.isEmpty())
    return {documentName, documentEncoding};
  // The project file may be the open document, whose encoding the editor already knows.
  if (QFileInfo(projectName) == QFileInfo(documentName))
    return {projectName, documentEncoding};
  return {projectName, DetectFileEncoding(projectName)};
}

QString EngineProgramName(const QString &compiler) {
  // Any other name is just lower-cased: "pLaTeX" gives "platex" and "LuaLaTeX" gives "lualatex".
  if (compiler == u"jPlain")
    return QStringLiteral("ptex");
  if (compiler == u"Plain")
    return QStringLiteral("tex");
  return compiler.toLower();
}

bool IsPdfEngine(const QString &compiler) {
  // Compares the settings name exactly and with case, not the lower-cased program name.
  return compiler == u"LuaLaTeX" || compiler == u"XeLaTeX" || compiler == u"pdflatex";
}

QString ResolveTeXProgram(const QString &texBinPath, const QString &program) {
  // The path is built without checking it exists: "/tex/bin/" and "platex" give "/tex/bin/platex".
  if (!texBinPath.isEmpty())
    return QDir::cleanPath(texBinPath + u'/' + program);
  const QString found = QStandardPaths::findExecutable(program);
  return found.isEmpty() ? program : found;
}

QString KanjiOption(const QString &program, int encoding) {
  // Only these three lower-case program names take an option; any other program ignores the
  // encoding.
  if (program != u"platex" && program != u"uplatex" && program != u"ptex")
    return {};
  switch (encoding) {
  case teShiftJIS: return QStringLiteral("-kanji=sjis");
  case teEUCJP: return QStringLiteral("-kanji=euc");
  case teJIS: return QStringLiteral("-kanji=jis");
  // UTF-8, any other encoding and the unset -1 give no option.
  default: return {};
  }
}

ProcessRun BuildTeXRun(const TAppSettings &settings, const CompileJob &job) {
  const QString compiler = EngineProgramName(settings.TeX.Compiler);
  ProcessRun run;
  run.program = ResolveTeXProgram(settings.TeX.TeXBinPath, compiler);
  run.workingDirectory = FolderOf(job.source);
  const QString file = FileNameOf(job.source);
  // For example, main.tex with JapaneseTeX and SyncTeX 1 gives the arguments main.tex, --latex,
  // "platex -interaction=nonstopmode -synctex=1 -jobname=main %b%k".
  if (compiler == u"latexcompile") {
    // The wrapper runs the engine itself; the engine's options travel in one argument,
    // before the wrapper's own placeholders.
    const QString engine = settings.JapaneseTeX ? QStringLiteral("platex") : QStringLiteral("latex");
    QStringList inner{engine};
    inner << EngineOptions(settings, job, engine) << QStringLiteral("%b%k");
    run.arguments = {file, QStringLiteral("--latex"), inner.join(u' ')};
    return run;
  }
  run.arguments = EngineOptions(settings, job, compiler);
  run.arguments << file;
  return run;
}

QStringView LineOfFirstMatch(QStringView text, QStringView needle) {
  // The line is cut at CR or LF on either side of the match, so CRLF and bare-CR files both work.
  // The returned view points into `text` and lives only as long as it does.
  const qsizetype at = text.indexOf(needle, 0, Qt::CaseInsensitive);
  // A default QStringView is null, which callers test with isNull().
  if (at < 0)
    return {};
  qsizetype begin = at;
  while (begin > 0 && text[begin - 1] != u'\n' && text[begin - 1] != u'\r')
    --begin;
  qsizetype end = at;
  while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
    ++end;
  return text.mid(begin, end - begin);
}

PaperOption PaperFromDocumentClass(QStringView documentText) {
  const QStringView line = LineOfFirstMatch(documentText, u"\\documentclass[");
  if (line.isNull())
    return {};
  // LaTeX lets a later class option override an earlier one, so the paper name standing
  // last in the line wins: [b5j,a4paper] is A4.
  static const char16_t *const kPapers[] = {u"a3", u"a4", u"a5", u"a6", u"b3",
                                            u"b4", u"b5", u"b6", u"letter", u"legal"};
  PaperOption option;
  qsizetype lastAt = -1;
  // Each paper name's last occurrence is compared by position, and the furthest right wins. The
  // match is a substring, so "b5j" counts as b5 and "letterpaper" as letter.
  for (const char16_t *paper : kPapers) {
    const qsizetype at = line.lastIndexOf(QStringView(paper));
    if (at > lastAt) {
      lastAt = at;
      option.paper = QString::fromUtf16(paper);
    }
  }
  option.landscape = line.contains(u"landscape");
  return option;
}

ProcessRun BuildDvipdfmxRun(const TAppSettings &settings, const QString &source,
                            const PaperOption &paper) {
  // The DVI file is the source with .dvi, which the engine writes because -jobname is the source's
  // stem.
  const QString dvi = ReplaceExtension(source, QStringLiteral(".dvi"));
  ProcessRun run;
  run.program = ResolveTeXProgram(settings.TeX.TeXBinPath, QStringLiteral("dvipdfmx"));
  run.workingDirectory = FolderOf(dvi);
  if (paper.landscape)
    run.arguments << QStringLiteral("-l");
  if (!paper.paper.isEmpty())
    run.arguments << QStringLiteral("-p") << paper.paper;
  run.arguments << FileNameOf(dvi);
  return run;
}

QList<ProcessRun> BuildTypesetRuns(const TAppSettings &settings, const CompileJob &job,
                                   const PaperOption &paper) {
  QList<ProcessRun> runs{BuildTeXRun(settings, job)};
  // A PDF engine gets no dvipdfmx run, so the list then holds the engine run alone.
  if (!IsPdfEngine(settings.TeX.Compiler))
    runs << BuildDvipdfmxRun(settings, job.source, paper);
  return runs;
}

QString CannotStartMessage(const QString &program) {
  return program + QStringLiteral(" を起動できません");
}

QString ReplaceExtension(const QString &path, const QString &suffix) {
  const qsizetype slash = path.lastIndexOf(u'/');
  // The dot counts only when it lies after the last slash, so "/a.d/main" gives "/a.d/main.log"
  // and not "/a.log".
  const qsizetype dot = path.lastIndexOf(u'.');
  return (dot > slash ? path.left(dot) : path) + suffix;
}
