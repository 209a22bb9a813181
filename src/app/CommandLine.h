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

// `args` excludes the program itself.  The inverse-search form is recognised only when the
// first argument is "/j" followed by a digit, so a path such as "/home/jo/a.tex" stays a
// file.  A request without its file argument asks for nothing.
CommandLineRequest ParseCommandLine(const QStringList &args);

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
