#include "typeset/LogAnalysis.h"

#include "document/TextEncoding.h"
#include "typeset/CompileCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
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

// TeX's max_print_line as TeX Live sets it.
constexpr int kMaxPrintLine = 79;
constexpr qsizetype kMostBlanksInAName = 16;

// The three ways the engines count a log line's length: pdfTeX and upTeX and LuaTeX in UTF-8
// bytes, XeTeX in characters, pTeX in its internal 2-byte kanji code.
struct LineWidths {
  int characters = 0;
  int utf8Bytes = 0;
  int kanjiBytes = 0;
};

LineWidths WidthsOf(char32_t c) {
  const int utf8 = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  return {1, utf8, c < 0x80 ? 1 : 2};
}

char32_t FirstCodePoint(QStringView text) {
  if (text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
    return QChar::surrogateToUcs4(text[0], text[1]);
  return text[0].unicode();
}

char32_t LastCodePoint(QStringView text) {
  const qsizetype n = text.size();
  if (n >= 2 && text[n - 2].isHighSurrogate() && text[n - 1].isLowSurrogate())
    return QChar::surrogateToUcs4(text[n - 2], text[n - 1]);
  return text[n - 1].unicode();
}

// True when TeX broke `line` because it was full and `next` goes on with it.  Engines that
// do not split a character break before one that would not fit; pdfTeX splits it, and the
// decoder moves its bytes back to `line`.  Either way the line without its last character
// fits, and the line with the next one does not.
bool BrokenAtLineLength(QStringView line, QStringView next) {
  if (line.isEmpty() || next.isEmpty())
    return false;
  LineWidths total;
  for (char32_t c : line.toUcs4()) {
    const LineWidths w = WidthsOf(c);
    total.characters += w.characters;
    total.utf8Bytes += w.utf8Bytes;
    total.kanjiBytes += w.kanjiBytes;
  }
  const LineWidths last = WidthsOf(LastCodePoint(line));
  const LineWidths first = WidthsOf(FirstCodePoint(next));
  const auto broken = [](int length, int lastWidth, int nextWidth) {
    return length - lastWidth < kMaxPrintLine && length + nextWidth > kMaxPrintLine;
  };
  return broken(total.characters, last.characters, first.characters) ||
         broken(total.utf8Bytes, last.utf8Bytes, first.utf8Bytes) ||
         broken(total.kanjiBytes, last.kanjiBytes, first.kanjiBytes);
}

QString ResolveLogName(const QString &name, const QString &folder) {
  if (name.startsWith(u'/'))
    return QDir::cleanPath(name);
  if (folder.isEmpty())
    return {};
  return QDir::cleanPath(folder + u'/' + name);
}

bool LooksLikeOpenedFile(const QString &name) {
  return name.startsWith(u'/') || name.startsWith(QLatin1String("./")) || name.startsWith(QLatin1String("../"));
}

QList<QStringView> LinesOf(QStringView text) {
  QList<QStringView> lines;
  qsizetype pos = 0;
  while (pos < text.size()) {
    qsizetype end = text.indexOf(u'\n', pos);
    if (end < 0)
      end = text.size();
    QStringView line = text.mid(pos, end - pos);
    if (line.endsWith(u'\r'))
      line.chop(1);
    lines << line;
    pos = end + 1;
  }
  return lines;
}

// Follows the log's "(file ... )" nesting over the lines before the error and gives the name
// of the innermost file still open.
class FileNesting {
public:
  FileNesting(QList<QStringView> lines, const QString &folder, const FileExistsFunction &exists)
      : m_lines(std::move(lines)), m_folder(folder), m_exists(exists) {}

  QString innermostFile() {
    while (m_line < m_lines.size()) {
      const QStringView line = m_lines[m_line];
      if (m_pos >= line.size()) {
        ++m_line;
        m_pos = 0;
        continue;
      }
      const QChar c = line[m_pos++];
      if (c == u'(')
        m_open << readOpening();
      else if (c == u')' && !m_open.isEmpty())
        m_open.removeLast();
    }
    for (qsizetype i = m_open.size() - 1; i >= 0; --i)
      if (m_open[i].isFile)
        return m_open[i].name;
    return {};
  }

private:
  struct Open {
    bool isFile = false;
    QString name;
  };
  struct Place {
    qsizetype line = 0;
    qsizetype pos = 0;
  };
  // A name that ends at a given length, and where the reading goes on after it.
  struct Candidate {
    qsizetype length = 0;
    Place after;
  };

  bool continuesOnNextLine(qsizetype line) const {
    return line + 1 < m_lines.size() && BrokenAtLineLength(m_lines[line], m_lines[line + 1]);
  }

  bool exists(const QString &name) const {
    const QString path = ResolveLogName(name, m_folder);
    return !path.isEmpty() && m_exists(path);
  }

  // What follows a "(": a file name or some text in parentheses.
  Open readOpening() {
    if (m_pos < m_lines[m_line].size() && m_lines[m_line][m_pos] == u'"')
      return readQuoted();
    QString run;
    QList<Candidate> candidates;
    bool firstWordDone = false;
    Candidate firstWord;
    Place at{m_line, m_pos};
    for (;;) {
      const QStringView line = m_lines[at.line];
      if (at.pos >= line.size()) {
        if (!run.isEmpty())
          candidates << Candidate{run.size(), {at.line + 1, 0}};
        if (!continuesOnNextLine(at.line))
          break;
        at = {at.line + 1, 0};
        continue;
      }
      const QChar c = line[at.pos];
      if (c == u'(' || c == u')')
        break;
      if (c == u' ') {
        if (!run.isEmpty()) {
          candidates << Candidate{run.size(), at};
          if (!firstWordDone) {
            firstWordDone = true;
            firstWord = candidates.last();
          }
        }
        // Names with more blanks than this are not worth a look at the disk for each word.
        if (!m_exists || candidates.size() >= kMostBlanksInAName)
          break;
      }
      run += c;
      ++at.pos;
    }
    if (!run.isEmpty() && (candidates.isEmpty() || candidates.last().length != run.size()))
      candidates << Candidate{run.size(), at};
    if (candidates.isEmpty())
      return {};
    if (m_exists) {
      for (qsizetype i = candidates.size() - 1; i >= 0; --i) {
        const QString name = run.left(candidates[i].length);
        if (exists(name))
          return take(name, candidates[i].after);
      }
    }
    // Nothing on disk tells: the first word, across the line breaks TeX made inside it.
    const Candidate &word = firstWordDone ? firstWord : candidates.last();
    const QString name = run.left(word.length);
    Open open = take(name, word.after);
    open.isFile = LooksLikeOpenedFile(name);
    return open;
  }

  // LuaTeX quotes a name that holds a blank: ("./my chapter.tex").
  Open readQuoted() {
    QString name;
    Place at{m_line, m_pos + 1};
    for (;;) {
      const QStringView line = m_lines[at.line];
      if (at.pos >= line.size()) {
        if (!continuesOnNextLine(at.line))
          break;
        at = {at.line + 1, 0};
        continue;
      }
      const QChar c = line[at.pos++];
      if (c == u'"')
        break;
      name += c;
    }
    Open open = take(name, at);
    open.isFile = LooksLikeOpenedFile(name) || (m_exists && exists(name));
    return open;
  }

  Open take(const QString &name, Place after) {
    m_line = after.line;
    m_pos = after.pos;
    return {true, name};
  }

  const QList<QStringView> m_lines;
  const QString &m_folder;
  const FileExistsFunction &m_exists;
  QList<Open> m_open;
  qsizetype m_line = 0;
  qsizetype m_pos = 0;
};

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

TeXLogError FindTeXError(QStringView logText, const QString &sourceFolder, const FileExistsFunction &exists) {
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
        result.file = FileNesting(LinesOf(logText.first(pos)), sourceFolder, exists).innermostFile();
        if (!result.file.isEmpty())
          result.filePath = ResolveLogName(result.file, sourceFolder);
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

QString ErrorPlaceText(const QString &filePath, const QString &sourceFolder, int line) {
  QString shown = filePath;
  if (!sourceFolder.isEmpty()) {
    const QString relative = QDir(sourceFolder).relativeFilePath(filePath);
    if (!relative.startsWith(QLatin1String("../")) && !QDir::isAbsolutePath(relative))
      shown = relative;
  }
  return QStringLiteral("%1 の %2 行目:").arg(shown, QString::number(line));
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
