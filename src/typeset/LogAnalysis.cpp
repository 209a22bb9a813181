#include "typeset/LogAnalysis.h"

#include "document/TextEncoding.h"
#include "typeset/CompileCommand.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <climits>

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Length of the UTF-8 sequence that `lead` starts, 0 when it starts none.
int SequenceLength(char lead) {
  const auto b = static_cast<unsigned char>(lead);
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

// How many continuation bytes the text before `end` still lacks; 0 when it ends whole.
int MissingContinuations(const QByteArray &bytes, qsizetype end) {
  qsizetype start = end;
  while (start > 0 && end - start < 3 && IsContinuation(bytes[start - 1]))
    --start;
  if (start == 0)
    return 0;
  const int length = SequenceLength(bytes[start - 1]);
  const qsizetype have = end - start + 1;
  return length > have ? int(length - have) : 0;
}

// pdfTeX writes at most max_print_line bytes to a line and moves the rest of a character to
// the next one; put those bytes back before the line break.
QByteArray JoinCutCharacters(const QByteArray &bytes) {
  QByteArray joined;
  joined.reserve(bytes.size());
  qsizetype copied = 0;
  for (qsizetype i = bytes.indexOf('\n'); i >= 0; i = bytes.indexOf('\n', i + 1)) {
    const qsizetype lineEnd = (i > 0 && bytes[i - 1] == '\r') ? i - 1 : i;
    const int missing = MissingContinuations(bytes, lineEnd);
    if (missing == 0 || i + missing >= bytes.size())
      continue;
    bool follows = true;
    for (int k = 1; k <= missing; ++k)
      follows = follows && IsContinuation(bytes[i + k]);
    if (!follows)
      continue;
    joined.append(bytes.constData() + copied, lineEnd - copied);
    joined.append(bytes.constData() + i + 1, missing);
    joined.append(bytes.constData() + lineEnd, i + 1 - lineEnd);
    copied = i + 1 + missing;
    i += missing;
  }
  joined.append(bytes.constData() + copied, bytes.size() - copied);
  return joined;
}

bool IsLegacyEncoding(int code) {
  return code == teShiftJIS || code == teEUCJP || code == teJIS;
}

bool StartsWithDigitAfter(QStringView line, QStringView prefix) {
  return line.size() > prefix.size() && line.startsWith(prefix) && line[prefix.size()].isDigit();
}

// The decimal number at the start of `digits`, stopping at the first non-digit.
int LeadingNumber(QStringView digits) {
  long long value = 0;
  for (QChar c : digits) {
    if (c < u'0' || c > u'9')
      break;
    value = value * 10 + (c.unicode() - u'0');
    if (value > INT_MAX)
      return INT_MAX;
  }
  return int(value);
}

}  // namespace

QString LogFilePath(const QString &source) { return ReplaceExtension(source, QStringLiteral(".log")); }

LogPresence CheckLogFile(const QString &source) {
  if (QFileInfo::exists(LogFilePath(source)))
    return LogPresence::Present;
  if (QFileInfo::exists(ReplaceExtension(source, QStringLiteral(".fdb_latexmk"))))
    return LogPresence::MissingAfterLatexmk;
  return LogPresence::Missing;
}

QString MissingLogMessage(const QString &logPath) {
  return logPath + QStringLiteral("がありません。コンパイルしてください。");
}

QString DecodeLogBytes(const QByteArray &bytes) {
  const auto utf8 = CreateEncoding(teUTF8);
  bool clean = true;
  QString text = utf8->decode(bytes, &clean);
  if (clean)
    return text;
  const QByteArray joined = JoinCutCharacters(bytes);
  text = utf8->decode(joined, &clean);
  if (clean)
    return text;
  const int detected = DetectBufferEncoding(bytes);
  if (IsLegacyEncoding(detected))
    return CreateEncoding(detected)->decode(bytes);
  return text;
}

bool ReadLogFile(const QString &path, QString *text) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  *text = DecodeLogBytes(file.readAll());
  return true;
}

TeXLogError FindTeXError(QStringView logText) {
  TeXLogError result;
  int lineNumber = 0;
  qsizetype pos = 0;
  while (pos <= logText.size()) {
    qsizetype end = logText.indexOf(u'\n', pos);
    if (end < 0)
      end = logText.size();
    QStringView line = logText.mid(pos, end - pos);
    if (line.endsWith(u'\r'))
      line.chop(1);
    ++lineNumber;
    if (!result.found) {
      if (line.startsWith(u"! ")) {
        result.found = true;
        result.errorLogLine = lineNumber;
        result.errorLine = line.toString();
      }
    } else if (StartsWithDigitAfter(line, u"l.")) {
      result.hasSourceLine = true;
      result.contextLogLine = lineNumber;
      result.sourceLine = LeadingNumber(line.mid(2));
      break;
    }
    if (end == logText.size())
      break;
    pos = end + 1;
  }
  return result;
}

AsymptotePosition FindAsymptoteErrorPosition(QStringView paneText, qsizetype fromOffset) {
  qsizetype pos = qBound(qsizetype(0), fromOffset, paneText.size());
  if (pos > 0 && paneText[pos - 1] != u'\n') {
    const qsizetype newline = paneText.indexOf(u'\n', pos);
    if (newline < 0)
      return {};
    pos = newline + 1;
  }
  static const QRegularExpression kPosition(QStringLiteral("(\\d+)\\.(\\d+):"));
  const QRegularExpressionMatch match = kPosition.match(paneText, pos);
  if (!match.hasMatch())
    return {};
  return {true, LeadingNumber(match.capturedView(1)), LeadingNumber(match.capturedView(2))};
}
