/*
 * Turns the program's arguments into a request: files to open, or an inverse-search jump written
 * as "/j<line>[,<column>]" followed by a file. It also finds the text to print for --help or
 * --version, turns a file argument into a full path, limits a jump line to the document's range,
 * and decodes raw argument bytes. Each raw argument is read as UTF-8, then EUC-JP, then Shift-JIS,
 * and the first reading that the caller's existence check accepts is used.
 */
#include "CommandLine.h"

#include "document/TextEncoding.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace {
// A decimal integer: an optional sign and ASCII digits, nothing else, within the range of int.
bool parseDecimal(QStringView text, int *value) {
  // The sign is dropped only for the digit check; toInt reads the full text including the sign, so
  // "-12" gives -12, while "+" alone leaves nothing and fails.
  const QStringView digits = text.startsWith(u'-') || text.startsWith(u'+') ? text.sliced(1) : text;
  if (digits.isEmpty())
    return false;
  for (QChar c : digits)
    if (c < u'0' || c > u'9')
      return false;
  bool ok = false;
  // toInt clears ok when the value does not fit in an int, such as "99999999999", and *value is
  // then left unchanged.
  const int v = text.toInt(&ok, 10);
  if (ok)
    *value = v;
  return ok;
}

const char kUsage[] =
    "使い方: quorlix [ファイル ...]\n"
    "        quorlix /j<行>[,<桁>] <ファイル>\n"
    "\n"
    "LaTeX の文書を開いて編集します。文書ごとに一つのウィンドウで開きます。\n"
    "/j<行>[,<桁>] <ファイル> は PDF ビューアからの逆検索です: そのファイルを表示している\n"
    "ウィンドウで、指定の行 (と桁) へ移ります。\n"
    "\n"
    "オプション:\n"
    "  --help     この説明を表示して終了します\n"
    "  --version  バージョンを表示して終了します\n"
    "\n"
    "設定ファイルは環境変数 QUORLIX_SETTINGS で指定できます。\n";
} // namespace

CommandLineRequest ParseCommandLine(const QStringList &args) {
  CommandLineRequest r;
  if (args.isEmpty())
    return r;
  const QString &first = args.first();
  if (!first.startsWith(QLatin1String("/j"))) {
    r.kind = CommandLineRequest::OpenFiles;
    r.files = args;
    return r;
  }
  // This check comes before the position is validated, so "/jabc" given with no file returns
  // Nothing rather than Invalid.
  if (args.size() < 2)
    return r; // a jump without a file names nothing to jump in
  // Example: "/j12,5" gives position "12,5" and comma 2, so lineText is "12" and the column text
  // is "5". A bare "/j" gives an empty position, which fails as Invalid.
  const QString position = first.mid(2);
  const qsizetype comma = position.indexOf(QLatin1Char(','));
  const QStringView lineText = comma >= 0 ? QStringView(position).first(comma) : QStringView(position);
  int line = 0, column = 1;
  if (!parseDecimal(lineText, &line) ||
      (comma >= 0 && !parseDecimal(QStringView(position).sliced(comma + 1), &column))) {
    r.kind = CommandLineRequest::Invalid;
    r.error = QStringLiteral("'%1' は有効な整数ではありません").arg(position);
    return r;
  }
  r.kind = CommandLineRequest::InverseSearch;
  r.line = line;
  // A column of zero or below becomes 1; the line is kept as parsed, even when it is 0 or
  // negative.
  r.column = column > 0 ? column : 1;
  // Only the argument right after "/j…" is used; any later arguments are ignored.
  r.files = {args.at(1)};
  return r;
}

QString CommandLineInformation(const QStringList &args) {
  for (const QString &arg : args) {
    // Scanning stops at "--", so a "--help" after it is not treated as an option; whichever of the
    // two options comes first wins.
    if (arg == QLatin1String("--"))
      break;
    if (arg == QLatin1String("--help"))
      return QString::fromUtf8(kUsage);
    if (arg == QLatin1String("--version"))
      return QStringLiteral("quorlix " QUORLIX_VERSION "\n");
  }
  return {};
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
  // A stateless decoder reads each argument on its own, and hasError reports any byte sequence
  // that is not valid UTF-8.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString asUtf8 = utf8(raw);
  if (!utf8.hasError() && exists(asUtf8))
    return asUtf8;
  // Bytes can decode cleanly as both EUC-JP and Shift-JIS, so EUC-JP is tried first, and a reading
  // is taken only if a file with that name exists.
  for (int code : {int(teEUCJP), int(teShiftJIS)}) {
    bool clean = true;
    const QString text = CreateEncoding(code)->decode(raw, &clean);
    if (clean && exists(text))
      return text;
  }
  // When no reading names an existing file, the UTF-8 reading is returned even if it had decoding
  // errors.
  return asUtf8;
}

QStringList DecodeCommandLine(const QList<QByteArray> &raw, const std::function<bool(const QString &)> &exists) {
  QStringList out;
  for (const QByteArray &arg : raw)
    out << DecodeCommandLineArgument(arg, exists);
  return out;
}
