#pragma once
// Reading a TeX log: its file beside the compiled source, its text whatever encoding the
// engine wrote it in, and the first error with the source line TeX names for it.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>

// The compiled source with its extension replaced by ".log".
QString LogFilePath(const QString &source);

enum class LogPresence {
  Present,
  MissingAfterLatexmk,        // no log, but latexmk's ".fdb_latexmk" is there: say nothing
  Missing,                    // say MissingLogMessage
};
LogPresence CheckLogFile(const QString &source);

// "<log path>がありません。コンパイルしてください。"
QString MissingLogMessage(const QString &logPath);

// The log's text.  UTF-8 as a rule; pdfTeX breaks its lines after a byte count and may cut a
// UTF-8 character in two, which is joined again.  Anything else that is not UTF-8 (pLaTeX
// with -kanji=sjis writes Shift-JIS) is decoded in the encoding the detector finds.
QString DecodeLogBytes(const QByteArray &bytes);

// Reads and decodes the log; false when the file cannot be read.
bool ReadLogFile(const QString &path, QString *text);

struct TeXLogError {
  bool found = false;         // a line beginning with "! " exists
  int errorLogLine = 0;       // 1-based line of the log holding it
  QString errorLine;          // that line's text, for ExplainTeXError
  bool hasSourceLine = false; // a context line "l.<digits>" follows
  int contextLogLine = 0;     // 1-based line of the log holding the context line
  int sourceLine = 0;         // the number after "l."
  QString file;               // the file TeX was reading at the error, as the log names it
  QString filePath;           // `file` made absolute; empty when no file or folder is known
};

// Whether a file exists at an absolute path.  The log does not say where a file name ends
// when it holds a blank or reaches the end of a line, so the analysis asks.
using FileExistsFunction = std::function<bool(const QString &path)>;

// The first line beginning with "! ", then the first later line beginning with "l." and a
// digit.  A "! " or "l.3" inside a line (a file name such as "tbl.3.sty") does not count.
// The file of the error is the innermost one open at the error line by the log's nesting:
// "(" and a file name where TeX opens a file, the matching ")" where it closes it.  The
// name may go on in the next line when TeX broke the line at its length (79 bytes, characters,
// or 2-byte kanji by the engine); relative names are resolved against `sourceFolder` (the
// compiled source's folder, TeX's working folder).  With `exists`, a name ends where the
// longest candidate that exists ends; without it, at the first blank and a name counts only
// when it begins with "/", "./" or "../", as TeX Live writes the names it opens.
TeXLogError FindTeXError(QStringView logText, const QString &sourceFolder = QString(),
                         const FileExistsFunction &exists = {});

// Where an error in a file other than the document lies, heading its explanation:
// "chapter1.tex の 3 行目:", the path relative to `sourceFolder` when the file lies in it or
// below, the whole path otherwise.
QString ErrorPlaceText(const QString &filePath, const QString &sourceFolder, int line);

struct AsymptotePosition {
  bool found = false;
  int line = 0;
  int column = 0;
};

// In the lower pane's text, from `fromOffset`: the next start of a line, then the first
// "<digits>.<digits>:" after it (Asymptote's "file.asy: 12.5: ..."); line 12, column 5.
AsymptotePosition FindAsymptoteErrorPosition(QStringView paneText, qsizetype fromOffset = 0);

// The Japanese explanation of a log line beginning with "! ", lines separated by "\n";
// empty when the error is not one we explain.
QString ExplainTeXError(const QString &errorLine);
