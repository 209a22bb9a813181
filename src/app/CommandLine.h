#pragma once
// What the command line asks for: plain files to open, or an inverse search from a viewer
// ("/j<line>[,<column>] <file>").

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct CommandLineRequest {
  enum Kind { Nothing, OpenFiles, InverseSearch, Invalid } kind = Nothing;
  QStringList files;   // OpenFiles: the arguments in order; InverseSearch: the one file
  int line = 0;
  int column = 1;      // 1 when not given or not positive
  QString error;       // Invalid: why
};

// `args` excludes the program itself.  A first argument that begins with "/j" is the
// inverse-search form: after "/j" comes a decimal line, optionally "," and a decimal column;
// anything else there ("/jabc", "/j2,abc", "/j") makes the request Invalid, naming the text
// after "/j".  A file in a top-level folder whose name begins with "j" is given another way
// ("//jobs/a.tex", or relative to the current folder).  A request without its file argument
// asks for nothing.
CommandLineRequest ParseCommandLine(const QStringList &args);

// What "--help" or "--version" among the arguments (before a "--") asks to be printed on
// standard output before the program ends; empty when neither is there.  The first of the two
// counts.
QString CommandLineInformation(const QStringList &args);

// The on-disk spelling of a command-line file: the argument expanded to a full path.
QString ExpandCommandLineFile(const QString &arg, const QString &currentDir);

// The inverse-search line clamp: above lineCount + 1 gives lineCount + 1, below 1 gives 1.
int ClampJumpLine(int line, int lineCount);

// A command-line argument as bytes.  A viewer's inverse search passes the file name as
// SyncTeX recorded it, which pTeX writes in its internal Japanese encoding (EUC-JP), so the
// bytes are read as UTF-8, EUC-JP and Shift-JIS in turn and the first reading that names a
// file `exists` accepts is taken; when none does, the UTF-8 reading.
QString DecodeCommandLineArgument(const QByteArray &raw, const std::function<bool(const QString &)> &exists);
QStringList DecodeCommandLine(const QList<QByteArray> &raw, const std::function<bool(const QString &)> &exists);
