#include "CommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool parseDecimal(const QString &text, int *value) {
  bool ok = false;
  const int v = text.toInt(&ok, 10);
  if (ok)
    *value = v;
  return ok;
}
} // namespace

CommandLineRequest ParseCommandLine(const QStringList &args) {
  CommandLineRequest r;
  if (args.isEmpty())
    return r;
  const QString &first = args.first();
  const bool jump = first.startsWith(QLatin1String("/j")) && first.size() > 2 && first.at(2).isDigit();
  if (!jump) {
    r.kind = CommandLineRequest::OpenFiles;
    r.files = args;
    return r;
  }
  if (args.size() < 2)
    return r; // a jump without a file names nothing to jump in
  const QString position = first.mid(2);
  const int comma = position.indexOf(QLatin1Char(','));
  const QString lineText = comma >= 0 ? position.left(comma) : position;
  int line = 0, column = 1;
  if (!parseDecimal(lineText, &line) || (comma >= 0 && !parseDecimal(position.mid(comma + 1), &column))) {
    r.kind = CommandLineRequest::Invalid;
    r.error = QStringLiteral("'%1' は有効な整数ではありません").arg(position);
    return r;
  }
  r.kind = CommandLineRequest::InverseSearch;
  r.line = line;
  r.column = column > 0 ? column : 1;
  r.files = {args.at(1)};
  return r;
}

QString ExpandCommandLineFile(const QString &arg, const QString &currentDir) {
  return QDir::cleanPath(QDir(currentDir).absoluteFilePath(arg));
}

int ClampJumpLine(int line, int lineCount) {
  if (line > lineCount + 1)
    return lineCount + 1;
  return line < 1 ? 1 : line;
}
