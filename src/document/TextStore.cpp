#include "document/TextStore.h"

namespace {
bool isUtf32(int code) { return code == teUTF32LE || code == teUTF32BE; }
} // namespace

LineBreak DominantLineBreak(QStringView text) {
  qsizetype crlf = 0, cr = 0, lf = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = text[i].unicode();
    if (u == u'\n') {
      ++lf;
    } else if (u == u'\r') {
      if (i + 1 < n && text[i + 1].unicode() == u'\n') {
        ++crlf;
        ++i;
      } else {
        ++cr;
      }
    }
  }
  if (crlf >= lf && crlf >= cr)
    return LineBreak::CRLF;
  return lf >= cr ? LineBreak::LF : LineBreak::CR;
}

DecodedDocument DecodeDocument(QByteArrayView bytes, int code) {
  DecodedDocument doc;
  if (isUtf32(code)) {
    // The mark, when there is one, says the order better than a code that may have come
    // back from the shared caption.
    for (int order : {teUTF32BE, teUTF32LE})
      if (bytes.startsWith(CreateDocumentCodec(order)->mark()))
        code = order;
    doc.utf32Order = code == teUTF32BE ? ByteOrder::BigEndian : ByteOrder::LittleEndian;
  }
  doc.code = code;
  const std::unique_ptr<TextCodec> codec = CreateDocumentCodec(code);
  const QByteArray mark = codec->mark();
  doc.writeMark = !mark.isEmpty() && bytes.startsWith(mark);
  bool clean = true;
  doc.text = codec->decode(bytes, &clean);
  doc.lineBreak = DominantLineBreak(doc.text);
  doc.exact = clean;
  // The Unicode decoders reject every sequence their encoder would not write back.
  const bool unicode = code == teUTF8 || code == teUTF8BOM || code == teUTF16LE || code == teUTF16BE || isUtf32(code);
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

EncodedDocument EncodeDocument(QStringView text, int code, bool writeMark, ByteOrder utf32Order) {
  if (isUtf32(code))
    code = utf32Order == ByteOrder::BigEndian ? teUTF32BE : teUTF32LE;
  EncodedDocument out;
  const std::unique_ptr<TextCodec> codec = CreateDocumentCodec(code);
  // Line breaks are written as the editor holds them: it keeps each line's own ending and
  // types new lines in the document's style, so nothing here may rewrite them.
  out.normalizedText = text.toString();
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
    if (u == u'\r' || u == u'\n') {
      if (u == u'\r' && i + 1 < text.size() && text[i + 1].unicode() == u'\n')
        ++i;
      ++l;
      lineStart = i + 1;
    }
  }
  *line = l;
  *column = int(pos - lineStart) + 1;
}
