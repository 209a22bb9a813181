/*
 * Turns settings, paths and document text into what is handed to a viewer: the PDFReader setting's
 * file name picks a viewer kind, and that kind decides whether forward search is offered. The run
 * builders return a ProcessRun of program, argument list and working directory. The evince
 * builders return D-Bus calls meant to be made in turn, since each later one needs the bus name or
 * window path the one before answered. The paper helpers read the \documentclass options through
 * PaperFromDocumentClass, and StartTimeFromProcStat reads a /proc stat text.
 */
#include "typeset/ViewerCommands.h"

#include "typeset/CompileCommand.h"

#include <QFileInfo>
#include <QUrl>

// User text (paths, words) goes into a template in one multi-argument arg() call: a later
// arg() would replace a "%1" that a file name happens to contain.
namespace {
// Working directory for xdvi; the folder is absolute, so a relative DVI path is resolved against
// the current directory.
QString FolderOfFile(const QString &path) {
  return QFileInfo(path).absolutePath();
}

// Wraps a Sumatra macro argument in double quotes without escaping anything inside.
QString Quoted(const QString &text) {
  return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// Only the last path component counts: "/usr/bin/okular" gives Okular, while "Okular" or
// "okular.sh" gives Other.
PdfViewerKind PdfViewerKindFor(const QString &pdfReader) {
  const QString name = QFileInfo(pdfReader).fileName();
  if (name == QLatin1String("zathura"))
    return PdfViewerKind::Zathura;
  if (name == QLatin1String("okular"))
    return PdfViewerKind::Okular;
  if (name == QLatin1String("qpdfview"))
    return PdfViewerKind::Qpdfview;
  if (name == QLatin1String("evince"))
    return PdfViewerKind::Evince;
  return PdfViewerKind::Other;
}

bool HasForwardSearch(PdfViewerKind kind) {
  return kind != PdfViewerKind::Other;
}

bool ForwardSearchOnDoubleClick(bool syncTeX, const QString &pdfReader) {
  return syncTeX && HasForwardSearch(PdfViewerKindFor(pdfReader));
}

// The pdf test comes before the others, so a line naming both pdf and png gives ".pdf";
// `settings.outformat="svg";` gives ".svg", and the same line followed by "// old" gives ".pdf".
QString AsyOutputExtension(QStringView documentText) {
  const QStringView line = LineOfFirstMatch(documentText, u"settings.outformat");
  if (line.isNull() || line.contains(u"//") || line.contains(u"/*") || line.contains(u"pdf"))
    return QStringLiteral(".pdf");
  if (line.contains(u"html"))
    return QStringLiteral(".html");
  if (line.contains(u"png"))
    return QStringLiteral(".png");
  if (line.contains(u"svg"))
    return QStringLiteral(".svg");
  return QStringLiteral(".pdf");
}

bool ShowsInBrowser(const QString &extension) {
  return extension == QLatin1String(".html") || extension == QLatin1String(".png") ||
         extension == QLatin1String(".svg");
}

// Each inner quote closes the quoted run, adds an escaped quote and reopens it: it's becomes
// 'it'\''s'.
QString GShellQuote(const QString &text) {
  QString quoted = text;
  quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// "/opt/my ed" gives "'/opt/my ed' /j%{line},%{column} %{input}".
QString ZathuraEditorCommand(const QString &editorProgram) {
  return GShellQuote(editorProgram) + QLatin1String(" /j%{line},%{column} %{input}");
}

ProcessRun ZathuraRun(const QString &zathura, const QString &pdf, const QString &editorProgram,
                      const SourcePosition *forward) {
  ProcessRun run{zathura, {}, {}};
  if (!editorProgram.isEmpty())
    run.arguments << QStringLiteral("-x") << ZathuraEditorCommand(editorProgram);
  if (forward)
    run.arguments << QStringLiteral("--synctex-forward")
                  << QStringLiteral("%1:%2:%3").arg(QString::number(forward->line), QString::number(forward->column), forward->source);
  run.arguments << pdf;
  return run;
}

ProcessRun OkularRun(const QString &okular, const QString &pdf, const SourcePosition *forward) {
  // The fragment is set in decoded form, so a "%" in the source path is taken literally and
  // encoded once by the FullyEncoded conversion.
  QUrl url = QUrl::fromLocalFile(pdf);
  if (forward)
    url.setFragment(QStringLiteral("src:%1 %2").arg(QString::number(forward->line), forward->source), QUrl::DecodedMode);
  return {okular, {QStringLiteral("--unique"), url.toString(QUrl::FullyEncoded)}, {}};
}

ProcessRun QpdfviewRun(const QString &qpdfview, const QString &pdf, const SourcePosition *forward) {
  // qpdfview splits at the last "#src:" and takes the line and column from the end, so
  // "#" and ":" elsewhere in either path survive.
  QString target = pdf;
  if (forward)
    target += QStringLiteral("#src:%1:%2:%3").arg(forward->source, QString::number(forward->line), QString::number(forward->column));
  return {qpdfview, {QStringLiteral("--unique"), target}, {}};
}

ProcessRun OtherViewerRun(const QString &viewer, const QString &pdf) {
  return {viewer, {pdf}, {}};
}

DBusCall EvinceFindDocument(const QString &pdf, bool spawn) {
  // The arguments are the PDF's file URI and the spawn flag, in that order.
  return {QStringLiteral("org.gnome.evince.Daemon"), QStringLiteral("/org/gnome/evince/Daemon"),
          QStringLiteral("org.gnome.evince.Daemon"), QStringLiteral("FindDocument"),
          {QUrl::fromLocalFile(pdf).toString(QUrl::FullyEncoded), spawn}};
}

DBusCall EvinceGetWindowList(const QString &owner) {
  return {owner, QStringLiteral("/org/gnome/evince/Evince"), QStringLiteral("org.gnome.evince.Application"),
          QStringLiteral("GetWindowList"), {}};
}

DBusCall EvinceSyncView(const QString &owner, const QString &windowPath, const SourcePosition &position) {
  // The trailing 0u goes as an unsigned value, after the source path and the line-and-column
  // struct.
  return {owner, windowPath, QStringLiteral("org.gnome.evince.Window"), QStringLiteral("SyncView"),
          {position.source, QVariant(QVariantList{position.line, position.column}), 0u}};
}

QString DviPaperText(QStringView documentText) {
  // "\documentclass{article}" has no option bracket, so it also gives empty text.
  if (LineOfFirstMatch(documentText, u"\\documentclass[").isNull())
    return {};
  const PaperOption paper = PaperFromDocumentClass(documentText);
  // Only two-character names count: "a4" portrait gives "A4P", but "a10" stays "a10P" and
  // landscape "letter" gives "letterL".
  const bool isoName = paper.paper.size() == 2 && (paper.paper[0] == u'a' || paper.paper[0] == u'b');
  return (isoName ? paper.paper.toUpper() : paper.paper) + (paper.landscape ? QLatin1Char('L') : QLatin1Char('P'));
}

QString XdviPaperOption(const PaperOption &paper) {
  const QString &size = paper.paper;
  const bool landscape = paper.landscape;
  // "a5" with landscape gives "a5r"; "b5" falls through to the table, giving "182x257mm", or
  // "257x182mm" in landscape.
  if (size.size() == 2 && size[0] == u'a')
    return size + (landscape ? QStringLiteral("r") : QString());
  // Japanese B sizes are JIS B, which xdvi does not name.
  static const struct {
    const char *size;
    int width, height;
  } kJisB[] = {{"b3", 364, 515}, {"b4", 257, 364}, {"b5", 182, 257}, {"b6", 128, 182}};
  for (const auto &b : kJisB)
    if (size == QLatin1String(b.size))
      return landscape ? QStringLiteral("%1x%2mm").arg(b.height).arg(b.width)
                       : QStringLiteral("%1x%2mm").arg(b.width).arg(b.height);
  if (size == QLatin1String("letter"))
    return landscape ? QStringLiteral("usr") : QStringLiteral("us");
  if (size == QLatin1String("legal"))
    return landscape ? QStringLiteral("legalr") : QStringLiteral("legal");
  // An unknown or empty size gives empty text, and XdviRun then passes no -paper option.
  return {};
}

ProcessRun XdviRun(const QString &xdvi, const QString &dvi, const PaperOption &paper,
                   const SourcePosition *forward) {
  ProcessRun run{xdvi, {}, FolderOfFile(dvi)};
  const QString option = XdviPaperOption(paper);
  if (!option.isEmpty())
    run.arguments << QStringLiteral("-paper") << option;
  if (forward)
    run.arguments << QStringLiteral("-sourceposition") << QStringLiteral("%1 %2").arg(QString::number(forward->line), forward->source);
  else
    run.arguments << QStringLiteral("-unique");
  run.arguments << dvi;
  return run;
}

// Both separator kinds are searched; with none, separator is -1, the whole name is kept and the
// "//./" prefix is chosen.
QString SumatraSourceArgument(const QString &documentName) {
  const qsizetype separator =
      std::max(documentName.lastIndexOf(QLatin1Char('\\')), documentName.lastIndexOf(QLatin1Char('/')));
  // "C:\a.tex" has its separator at 2, so 3 is not above 3 and the result is "//./a.tex";
  // "C:\d\a.tex" gives "./a.tex".
  const QString fileName = documentName.mid(separator + 1);
  // The folder with its trailing separator: "C:\" (3 characters) is a drive's root.
  return (separator + 1 > 3 ? QStringLiteral("./") : QStringLiteral("//./")) + fileName;
}

QString SumatraShowMacro(const QString &pdf, bool syncTeX, const QString &sourceArgument, int line) {
  const QString open = QStringLiteral("[Open(%1,0,1,1)]").arg(Quoted(pdf));
  // With SyncTeX the ForwardSearch macro comes before Open; without it, Open comes before
  // FileOpen.
  if (syncTeX)
    return QStringLiteral("[ForwardSearch(%1,%2,%3,0)]").arg(Quoted(pdf), Quoted(sourceArgument), QString::number(line)) + open;
  return open + QStringLiteral("[FileOpen(%1)]").arg(Quoted(pdf));
}

QString SumatraCloseMacro(const QString &pdf) {
  return QStringLiteral("[Close(%1)]").arg(Quoted(pdf));
}

QStringList DvioutMacros(const DvioutRequest &r) {
  QStringList macros;
  if (r.sourceSpecial)
    macros << QStringLiteral("[PageOpen(# %1%2 '%3')]").arg(QString::number(r.line), r.word, r.document);
  macros << QStringLiteral("[WinNormal]");
  if (!r.paperText.isEmpty())
    macros << QStringLiteral("[Function(-y=%1)]").arg(r.paperText);
  // Reopen is chosen only when the reported file is the same string as dviFile; any other spelling
  // of the path opens it anew.
  macros << (r.shownFile == r.dviFile ? QStringLiteral("[FileReopen(%1)]") : QStringLiteral("[FileOpen(%1)]")).arg(r.dviFile);
  return macros;
}

QString PdfReaderNotSetMessage(const QString &pdfReader, const QString &settingsFile) {
  const QString problem = pdfReader.isEmpty() ? QStringLiteral("PDF ビューアが設定されていません。")
                                              : QStringLiteral("PDF ビューア %1 が見つかりません。").arg(pdfReader);
  return problem + QStringLiteral("\r\n設定ファイル %1 の [PDF] セクションの PDFReader に、"
                                  "PDF ビューア（zathura など）を指定してください。")
                       .arg(settingsFile);
}

QString MissingTargetMessage(const QString &path) {
  return QStringLiteral("%1がありません。").arg(path);
}

QString MissingDviMessage(const QString &path) {
  return QStringLiteral("%1がありません。コンパイルするか、または親ファイルを指定してください。").arg(path);
}

QString PdfReaderLinkMessage() {
  return QStringLiteral("PDFReaderとのリンクができません");
}

// `found` chooses between a link failure with a program that exists and the text that tells how to
// install or set a DVI viewer.
QString DviViewerLinkMessage(const QString &viewer, bool found) {
  return found ? QStringLiteral("%1とのリンクができません").arg(viewer)
               : QStringLiteral("DVI ビューア %1 が見つかりません。xdvi（xdvik-ja）を入れるか、"
                                "設定ファイルの [TeX] セクションの DVIDriver に DVI ビューアを指定してください。")
                     .arg(viewer);
}

qint64 StartTimeFromProcStat(const QByteArray &stat) {
  // The command name (field 2) may hold blanks and parentheses; it ends at the last ')'.
  const qsizetype close = stat.lastIndexOf(')');
  if (close < 0)
    return -1;
  // Skipping ')' and the blank after it leaves fields[0] as the state field, whatever the command
  // name held.
  const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
  if (fields.size() < 20)  // fields[0] is field 3, so field 22 is fields[19]
    return -1;
  bool ok = false;
  // The value is returned as the file writes it; text that is not a number gives -1.
  const qint64 start = fields.at(19).toLongLong(&ok);
  return ok ? start : -1;
}
