#include "CommandLine.h"

#include "document/TextEncoding.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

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

QString DecodeCommandLineArgument(const QByteArray &raw, const std::function<bool(const QString &)> &exists) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString asUtf8 = utf8(raw);
  if (!utf8.hasError() && exists(asUtf8))
    return asUtf8;
  for (int code : {int(teEUCJP), int(teShiftJIS)}) {
    bool clean = true;
    const QString text = CreateEncoding(code)->decode(raw, &clean);
    if (clean && exists(text))
      return text;
  }
  return asUtf8;
}

QStringList DecodeCommandLine(const QList<QByteArray> &raw, const std::function<bool(const QString &)> &exists) {
  QStringList out;
  for (const QByteArray &arg : raw)
    out << DecodeCommandLineArgument(arg, exists);
  return out;
}
