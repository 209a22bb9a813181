#pragma once
// What is said to a PDF or DVI viewer: the program and argument list that opens a file or
// performs a forward search, the D-Bus calls for evince, and the DDE macro texts of
// SumatraPDF and dviout (kept for a Windows backend; nothing on Linux sends them).
// Every builder here is pure, so a file name holding blanks, quotes, "#", "$" or Japanese
// characters can be checked to reach the viewer unchanged.

#include "typeset/CompileCommand.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The PDF viewers this platform knows, chosen by the file name of the PDFReader setting
// (without folder, exact and case-sensitive).  Every other name is `Other`.
enum class PdfViewerKind { Zathura, Okular, Qpdfview, Evince, Other };
PdfViewerKind PdfViewerKindFor(const QString &pdfReader);

// The viewers that take a forward search (a source line to show).
bool HasForwardSearch(PdfViewerKind kind);

// The double-click of the editor shows the PDF at the clicked line exactly when SyncTeX is
// on and the viewer takes a forward search.
bool ForwardSearchOnDoubleClick(bool syncTeX, const QString &pdfReader);

// A place in a source file: the full path, the 1-based line and the 1-based column.
struct SourcePosition {
  QString source;
  int line = 1;
  int column = 1;
};

// The output of an Asymptote file as its first "settings.outformat" line (found without
// case) chooses it: ".pdf" for a commented line ("//" or "/*") or one naming pdf, else
// ".html", ".png" or ".svg" as named, else ".pdf".
QString AsyOutputExtension(QStringView documentText);

// ".html", ".png" and ".svg" go to the web browser rather than the PDF viewer.
bool ShowsInBrowser(const QString &extension);

// Quotes `text` as one word for GLib's g_shell_parse_argv (single quotes, a quote inside
// written as '\'' ), the split zathura applies to its editor command.
QString GShellQuote(const QString &text);

// zathura's editor command for inverse search: our own program, then "/j%{line},%{column}
// %{input}".  zathura splits the command into words first and fills the placeholders into
// the words afterwards, so only the program's path needs quoting; the source file name
// arrives as one argument whatever it holds.
QString ZathuraEditorCommand(const QString &editorProgram);

// zathura [-x <editor command>] [--synctex-forward LINE:COLUMN:SOURCE] PDF.  With a forward
// search zathura hands the position to the zathura already showing the PDF (over the session
// bus) and exits, or becomes that viewer itself; the editor command then serves the new one.
ProcessRun ZathuraRun(const QString &zathura, const QString &pdf, const QString &editorProgram,
                      const SourcePosition *forward);

// okular --unique <file URL of the PDF>[#src:LINE SOURCE].  The URL is percent-encoded, so a
// "#" or blank in a folder name is not taken for the fragment.
ProcessRun OkularRun(const QString &okular, const QString &pdf, const SourcePosition *forward);

// qpdfview --unique PDF[#src:SOURCE:LINE:COLUMN].
ProcessRun QpdfviewRun(const QString &qpdfview, const QString &pdf, const SourcePosition *forward);

// Any other viewer: the program with the PDF as its only argument.
ProcessRun OtherViewerRun(const QString &viewer, const QString &pdf);

// One D-Bus method call as data.  A nested QVariantList in `arguments` stands for a struct
// (SyncView's source point "(ii)").
struct DBusCall {
  QString service, path, interface, method;
  QVariantList arguments;
};

// evince: the daemon finds (and with `spawn` starts) the evince showing the PDF's URI and
// answers with that process's bus name; the process lists its windows; the first window
// shows the source position.
DBusCall EvinceFindDocument(const QString &pdf, bool spawn);
DBusCall EvinceGetWindowList(const QString &owner);
DBusCall EvinceSyncView(const QString &owner, const QString &windowPath, const SourcePosition &position);

// The paper text of the DVI display (dviout's -y=): the paper of PaperFromDocumentClass,
// upper-cased for the A and B sizes, then "L" for landscape or "P" ("A4P", "B5L", "legalP",
// "P" when the class line names no size); empty without a class line.
QString DviPaperText(QStringView documentText);

// xdvi's -paper value for a paper of PaperFromDocumentClass: "a4"/"a4r" for the A sizes,
// "us"/"usr" for letter, "legal"/"legalr", and the JIS B sizes (the B of Japanese paper,
// 182x257mm for B5) in millimetres, rotated by swapping; empty when no size is named.
QString XdviPaperOption(const PaperOption &paper);

// xdvi [-paper P] (-sourceposition "LINE SOURCE" | -unique) DVI in the DVI file's folder.
// Both forms reach an xdvi already showing the file instead of opening a second one.
ProcessRun XdviRun(const QString &xdvi, const QString &dvi, const PaperOption &paper,
                   const SourcePosition *forward);

// SumatraPDF's source argument: the document's file name after "./", or after "//./" when
// the document lies in a drive's root ("C:\a.tex").
QString SumatraSourceArgument(const QString &documentName);
// [ForwardSearch("pdf","source",line,0)][Open("pdf",0,1,1)] with SyncTeX,
// [Open("pdf",0,1,1)][FileOpen("pdf")] without.
QString SumatraShowMacro(const QString &pdf, bool syncTeX, const QString &sourceArgument, int line);
QString SumatraCloseMacro(const QString &pdf);

// The dviout macros of the DVI display in the order they are sent.
struct DvioutRequest {
  QString dviFile;          // full path
  QString shownFile;        // what dviout reported as its current file
  QString document;         // the document's full path
  QString word;             // "/" + the selected character run
  QString paperText;        // DviPaperText
  int line = 1;
  bool sourceSpecial = false;
};
QStringList DvioutMacros(const DvioutRequest &request);

// Messages.
// No PDF viewer is set or the one set is not there: where to set it, the settings file, since
// there is no dialog for it yet.
QString PdfReaderNotSetMessage(const QString &pdfReader, const QString &settingsFile);
QString MissingTargetMessage(const QString &path);
QString MissingDviMessage(const QString &path);
QString PdfReaderLinkMessage();     // "PDFReaderとのリンクができません"
// The DVI viewer could not be started: names the program tried (the DVIDriver setting or
// "xdvi"), and says when it is not there at all.
QString DviViewerLinkMessage(const QString &viewer, bool found);

// The start time of a process (field 22 of /proc/<pid>/stat) from that file's text, or -1.
// With the pid it names a process for good: a pid reused by a later process has another
// start time.
qint64 StartTimeFromProcStat(const QByteArray &stat);
