/*
 * Turns the instance messages into single text lines and back. Encoders build each line from fixed
 * verbs, decimal numbers and an escaped caption. Parsers split a received line on single blanks
 * and demand an exact field count for each verb. Every number goes through one strict integer
 * reader with its own range, so one stray blank, sign or digit rejects the whole line. The caption
 * escaping and its strict inverse keep a caption a single blank-free field, which is why an
 * encoded identity line splits into exactly eight fields.
 */
#include "InstanceProtocol.h"

#include <QList>
#include <QStringDecoder>

#include <charconv>
#include <limits>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// A decimal integer in [min, max]: an optional "-" and digits only, nothing else around.
std::optional<qint64> parseInteger(QByteArrayView text, qint64 min, qint64 max) {
  // An empty field, which two adjacent blanks produce, is refused before parsing; std::from_chars
  // then takes only an optional minus and digits, so " 12" fails, and a value past qint64 comes
  // back as an error.
  if (text.isEmpty() || text.front() == '+')
    return std::nullopt;
  qint64 value = 0;
  const char *end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // A ptr short of end means trailing bytes, e.g. "12x" stops at "x"; the range check then applies
  // the caller's bounds, such as 1 for a jump row.
  if (ec != std::errc() || ptr != end || value < min || value > max)
    return std::nullopt;
  return value;
}

std::optional<int> parseCoordinate(QByteArrayView text) {
  // The bound keeps every accepted coordinate well inside int, so the narrowing cast cannot change
  // the value.
  const auto v = parseInteger(text, -kInstanceMaxCoordinate, kInstanceMaxCoordinate);
  return v ? std::optional<int>(int(*v)) : std::nullopt;
}

std::optional<int> parseSize(QByteArrayView text, int min) {
  // `min` is 1 for a requested geometry and 0 for a reported one, so only an identity may carry a
  // zero-sized window.
  const auto v = parseInteger(text, min, kInstanceMaxCoordinate);
  return v ? std::optional<int>(int(*v)) : std::nullopt;
}

// x y w h from four fields.
std::optional<QRect> parseRect(const QList<QByteArray> &fields, qsizetype first, int minSize) {
  // Reads fields first to first+3 with no size check; both callers have already demanded exactly 5
  // or 8 fields.
  const auto x = parseCoordinate(fields[first]);
  const auto y = parseCoordinate(fields[first + 1]);
  const auto w = parseSize(fields[first + 2], minSize);
  const auto h = parseSize(fields[first + 3], minSize);
  if (!x || !y || !w || !h)
    return std::nullopt;
  return QRect(*x, *y, *w, *h);
}

QByteArray rectFields(const QRect &r) {
  // Negative positions print with their minus sign, which parseCoordinate accepts; no field
  // contains a blank.
  return QByteArray::number(r.x()) + ' ' + QByteArray::number(r.y()) + ' ' + QByteArray::number(r.width()) + ' ' +
         QByteArray::number(r.height());
}

// Blanks, control bytes, DEL and the escape sign itself; bytes from 0x80 up, the parts of
// multi-byte UTF-8, pass unescaped.
bool needsEscape(uchar c) { return c <= 0x20 || c == 0x7F || c == '%'; }

void appendEscaped(QByteArray &out, const QByteArray &utf8) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char ch : utf8) {
    const uchar c = uchar(ch);
    if (needsEscape(c)) {
      // Each escaped byte becomes "%" and two uppercase hex digits: a blank becomes "%20".
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += ch;
    }
  }
}

// The caption escaped, cut at a character boundary once it would exceed `budget` bytes.
QByteArray escapeCaption(const QString &caption, qsizetype budget) {
  QByteArray out;
  for (qsizetype i = 0; i < caption.size();) {
    // A surrogate pair is taken as one piece, so its UTF-8 is never split; an unpaired high
    // surrogate at the end goes alone.
    const qsizetype n = caption.at(i).isHighSurrogate() && i + 1 < caption.size() ? 2 : 1;
    QByteArray piece;
    appendEscaped(piece, caption.mid(i, n).toUtf8());
    // Stops at the first piece that does not fit rather than skipping it, so the result is a
    // prefix of the caption: with a budget of 5, "ab c" yields "ab%20" and drops "c".
    if (out.size() + piece.size() > budget)
      break;
    out += piece;
    i += n;
  }
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// Strict inverse of escapeCaption: a raw byte that should have been escaped, a broken "%XX"
// or bytes that are not UTF-8 make the caption invalid.
std::optional<QString> unescapeCaption(QByteArrayView text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // A "%" needs two bytes after it: for "%4" (size 2) i + 2 equals the size and the caption is
      // refused, while "%41" passes.
      if (i + 2 >= text.size())
        return std::nullopt;
      const int hi = hexValue(text[i + 1]);
      const int lo = hexValue(text[i + 2]);
      if (hi < 0 || lo < 0)
        return std::nullopt;
      bytes += char(hi * 16 + lo);
      i += 2;
    } else if (needsEscape(uchar(c))) {
      return std::nullopt;
    } else {
      bytes += c;
    }
  }
  // A malformed or truncated UTF-8 sequence sets hasError, and the caption is refused rather than
  // kept with replacement characters; an empty field decodes to an empty caption.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString caption = decoder.decode(bytes);
  if (decoder.hasError())
    return std::nullopt;
  return caption;
}

} // namespace

// Stores the arguments unchecked; a row or column below 1 encodes to a line ParseInstanceRequest
// rejects.
InstanceRequest InstanceRequest::jump(int row, int column) {
  InstanceRequest r(Jump);
  r.row = row;
  r.column = column;
  return r;
}

InstanceRequest InstanceRequest::setGeometry(const QRect &geometry) {
  InstanceRequest r(SetGeometry);
  r.geometry = geometry;
  return r;
}

QByteArray EncodeInstanceRequest(const InstanceRequest &request) {
  switch (request.kind) {
  case InstanceRequest::WhoAreYou:
    return "who-are-you\n";
  case InstanceRequest::Jump:
    // JumpText yields only digits, minus signs and a comma, so the Latin-1 conversion loses
    // nothing.
    return "jump " + JumpText(request.row, request.column).toLatin1() + '\n';
  case InstanceRequest::Close:
    return "close\n";
  case InstanceRequest::Minimise:
    return "minimise\n";
  case InstanceRequest::SetGeometry:
    return "set-geometry " + rectFields(request.geometry) + '\n';
  case InstanceRequest::Raise:
    return "raise\n";
  }
  // Reached only by a kind value outside the enum; the empty line it ends is rejected by both
  // parsers.
  return "\n";
}

std::optional<InstanceRequest> ParseInstanceRequest(QByteArrayView line) {
  // The length limit comes before any split. Splitting a non-empty line yields at least one field,
  // so front() always has an element.
  if (line.isEmpty() || line.size() > kInstanceMessageMaxLength)
    return std::nullopt;
  const QList<QByteArray> f = line.toByteArray().split(' ');
  const QByteArray &verb = f.front();
  InstanceRequest r;
  // The four argument-free verbs must stand alone: "close " splits into two fields and falls
  // through to the final rejection.
  if (f.size() == 1) {
    if (verb == "who-are-you")
      r.kind = InstanceRequest::WhoAreYou;
    else if (verb == "close")
      r.kind = InstanceRequest::Close;
    else if (verb == "minimise")
      r.kind = InstanceRequest::Minimise;
    else if (verb == "raise")
      r.kind = InstanceRequest::Raise;
    else
      return std::nullopt;
    return r;
  }
  if (f.size() == 2 && verb == "jump") {
    // "jump 12,3" gives "12" and "3"; "jump 12" or "jump 1,2,3" fail the count.
    const QList<QByteArray> rc = f[1].split(',');
    if (rc.size() != 2)
      return std::nullopt;
    const auto row = parseInteger(rc[0], 1, kIntMax);
    const auto column = parseInteger(rc[1], 1, kIntMax);
    if (!row || !column)
      return std::nullopt;
    r.kind = InstanceRequest::Jump;
    r.row = int(*row);
    r.column = int(*column);
    return r;
  }
  if (f.size() == 5 && verb == "set-geometry") {
    const auto rect = parseRect(f, 1, 1);
    if (!rect)
      return std::nullopt;
    r.kind = InstanceRequest::SetGeometry;
    r.geometry = *rect;
    return r;
  }
  return std::nullopt;
}

QByteArray EncodeInstanceReply(const InstanceReply &reply) {
  switch (reply.kind) {
  case InstanceReply::Ack:
    return "ack\n";
  case InstanceReply::Closed:
    return "closed\n";
  case InstanceReply::Kept:
    return "kept\n";
  case InstanceReply::Identity: {
    const InstanceIdentity &id = reply.identity;
    QByteArray line = "i-am " + QByteArray::number(id.pid) + ' ' + rectFields(id.geometry) + ' ' +
                      QByteArray::number(id.activatedMs) + ' ';
    // The budget is the maximum less the header already written, so the line without its "\n"
    // stays within kInstanceMessageMaxLength and passes the receiver's length check.
    line += escapeCaption(id.caption, kInstanceMessageMaxLength - line.size());
    return line + '\n';
  }
  }
  return "\n";
}

std::optional<InstanceReply> ParseInstanceReply(QByteArrayView line) {
  if (line.isEmpty() || line.size() > kInstanceMessageMaxLength)
    return std::nullopt;
  InstanceReply r;
  if (line == "ack") {
    r.kind = InstanceReply::Ack;
    return r;
  }
  if (line == "closed") {
    r.kind = InstanceReply::Closed;
    return r;
  }
  if (line == "kept") {
    r.kind = InstanceReply::Kept;
    return r;
  }
  const QList<QByteArray> f = line.toByteArray().split(' ');
  // The encoder writes a blank before the caption even when it is empty, so an empty caption still
  // gives an eighth, empty field.
  if (f.size() != 8 || f[0] != "i-am")
    return std::nullopt;
  // The pid must be at least 1 and the activation time at least 0.
  const auto pid = parseInteger(f[1], 1, kIntMax);
  const auto rect = parseRect(f, 2, 0);
  const auto activated = parseInteger(f[6], 0, std::numeric_limits<qint64>::max());
  const auto caption = unescapeCaption(f[7]);
  if (!pid || !rect || !activated || !caption)
    return std::nullopt;
  r.kind = InstanceReply::Identity;
  // The aggregate order follows InstanceIdentity: caption, pid, geometry, activatedMs.
  r.identity = {*caption, *pid, *rect, *activated};
  return r;
}

QString JumpText(int row, int column) { return QString::number(row) + u',' + QString::number(column); }
