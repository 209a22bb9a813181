#include "document/TextStore.h"

namespace {
constexpr char16_t kLineSeparator = 0x2028;
} // namespace

LineBreak DetectLineBreak(QStringView text) {
  bool cr = false, lf = false;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u == kLineSeparator)
      return LineBreak::LineSeparator;
    cr |= u == u'\r';
    lf |= u == u'\n';
  }
  if (cr && !lf)
    return LineBreak::CR;
  if (lf && !cr)
    return LineBreak::LF;
  return LineBreak::CRLF;
}

QString LineBreakText(LineBreak style) {
  switch (style) {
  case LineBreak::CR: return QStringLiteral("\r");
  case LineBreak::LF: return QStringLiteral("\n");
  case LineBreak::LineSeparator: return QString(QChar(kLineSeparator));
  case LineBreak::CRLF: break;
  }
  return QStringLiteral("\r\n");
}

QString NormalizeLineBreaks(QStringView text, LineBreak style) {
  const QString eol = LineBreakText(style);
  QString out;
  out.reserve(text.size() + text.size() / 32);
  const qsizetype n = text.size();
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = text[i].unicode();
    if (u != u'\r' && u != u'\n' && u != kLineSeparator)
      continue;
    out.append(text.mid(runStart, i - runStart));
    out.append(eol);
    if (u == u'\r' && i + 1 < n && text[i + 1].unicode() == u'\n')
      ++i;
    runStart = i + 1;
  }
  out.append(text.mid(runStart));
  return out;
}

DecodedDocument DecodeDocument(QByteArrayView bytes, int code) {
  DecodedDocument doc;
  doc.code = code;
  const std::unique_ptr<TextCodec> codec = CreateDocumentCodec(code);
  const QByteArray mark = codec->mark();
  doc.writeMark = !mark.isEmpty() && bytes.startsWith(mark);
  bool clean = true;
  doc.text = codec->decode(bytes, &clean);
  doc.lineBreak = DetectLineBreak(doc.text);
  doc.exact = clean;
  // The Unicode decoders reject every sequence their encoder would not write back.
  const bool unicode = code == teUTF8 || code == teUTF8BOM || code == teUTF16LE || code == teUTF16BE ||
                       code == teUTF32LE || code == teUTF32BE;
  if (clean && !unicode) {
    // Some code pages map several byte sequences to one character, and a lenient decoder
    // may accept what its encoder writes differently: only a file that comes back
    // unchanged can be saved without a warning.
    qsizetype unmappable = -1;
    const QByteArray body = bytes.sliced(doc.writeMark ? mark.size() : 0).toByteArray();
    const QByteArray again = codec->encode(doc.text, &unmappable);
    doc.exact = unmappable < 0 && again == body;
  }
  return doc;
}

EncodedDocument EncodeDocument(QStringView text, int code, bool writeMark, LineBreak lineBreak) {
  EncodedDocument out;
  const std::unique_ptr<TextCodec> codec = CreateDocumentCodec(code);
  out.normalizedText = NormalizeLineBreaks(text, lineBreak);
  if (writeMark)
    out.bytes = codec->mark();
  out.bytes += codec->encode(out.normalizedText, &out.firstUnmappable);
  return out;
}

void LineColumnAt(QStringView text, qsizetype pos, int *line, int *column) {
  int l = 1;
  qsizetype lineStart = 0;
  for (qsizetype i = 0; i < pos && i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u == u'\r' || u == u'\n' || u == kLineSeparator) {
      if (u == u'\r' && i + 1 < text.size() && text[i + 1].unicode() == u'\n')
        ++i;
      ++l;
      lineStart = i + 1;
    }
  }
  *line = l;
  *column = int(pos - lineStart) + 1;
}
