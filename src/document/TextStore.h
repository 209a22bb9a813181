#pragma once
// How a document's bytes become the editor's text and back: the byte-order mark flag, the
// line-break style, and the checks that keep a save from changing bytes silently.

#include "document/TextEncoding.h"

#include <QByteArray>
#include <QString>
#include <memory>

enum class LineBreak { CRLF, CR, LF, LineSeparator };

// The line-break style a text records: U+2028 if present; CR if it has CRs and no LFs;
// LF if it has LFs and no CRs; otherwise CR LF.
LineBreak DetectLineBreak(QStringView text);
QString LineBreakText(LineBreak style);
// Every CR LF, CR, LF and U+2028 in `text` replaced by `style`.
QString NormalizeLineBreaks(QStringView text, LineBreak style);

// The codec a document of encoding `code` is read and written with.  Files with a UTF-32
// mark (7, 8) keep UTF-32: reading them as UTF-8 would garble them.
std::unique_ptr<TextCodec> CreateDocumentCodec(int code);

struct DecodedDocument {
  int code = teUTF8;       // the encoding it was read in
  QString text;            // line breaks as in the file
  bool writeMark = false;  // the file began with the codec's mark
  LineBreak lineBreak = LineBreak::CRLF;
  // False when the bytes are not valid in the encoding, or when writing the text back
  // would not give the same bytes (a save would then change the file).
  bool exact = true;
};

DecodedDocument DecodeDocument(QByteArrayView bytes, int code);

struct EncodedDocument {
  QByteArray bytes;
  // UTF-16 index (into the normalised text) of the first character the encoding cannot
  // hold, -1 when none; such characters are written as "?".
  qsizetype firstUnmappable = -1;
  QString normalizedText;  // the text as written, for locating `firstUnmappable`
};

// The text with its lines joined by `lineBreak`, the mark first when `writeMark` and the
// codec has one.
EncodedDocument EncodeDocument(QStringView text, int code, bool writeMark, LineBreak lineBreak);

// 1-based line and column (UTF-16 units) of index `pos` in `text`.
void LineColumnAt(QStringView text, qsizetype pos, int *line, int *column);
