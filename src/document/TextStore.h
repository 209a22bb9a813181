#pragma once
// How a document's bytes become the editor's text and back: the byte-order mark flag, the
// line-break style new lines get, and the checks that keep a save from changing bytes
// silently.

#include "document/TextEncoding.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The line breaks TeX and the editor know.  U+2028, U+2029 and NEL (U+0085) are characters
// of a line like any other: the editor does not break lines at them, and neither does TeX.
enum class LineBreak { CRLF, CR, LF };

// The style most of the text's line breaks have, which new lines are given.  A tie goes to
// CR LF, then LF, then CR, and a text without line breaks gets CR LF, the style the
// program's own inserted texts are written in.
LineBreak DominantLineBreak(QStringView text);

// The order of the bytes of a UTF-32 unit.  UTF-32LE and UTF-32BE share one caption, so a
// code read back from it cannot tell them apart: the document keeps the order it was read in.
enum class ByteOrder { LittleEndian, BigEndian };

// The codec a document of encoding `code` is read and written with.  Files with a UTF-32
// mark (7, 8) keep UTF-32: reading them as UTF-8 would garble them.
std::unique_ptr<TextCodec> CreateDocumentCodec(int code);

struct DecodedDocument {
  int code = teUTF8;       // the encoding it was read in
  QString text;            // line breaks as in the file, each line keeping its own
  bool writeMark = false;  // the file began with the codec's mark
  LineBreak lineBreak = LineBreak::CRLF;  // the dominant style, for new lines
  // For UTF-32 (7 or 8): the order of the file, by its mark when it has one.
  ByteOrder utf32Order = ByteOrder::LittleEndian;
  // False when the bytes are not valid in the encoding, or when writing the text back
  // would not give the same bytes (a save would then change the file).
  bool exact = true;
};

DecodedDocument DecodeDocument(QByteArrayView bytes, int code);

struct EncodedDocument {
  QByteArray bytes;
  // UTF-16 index (into normalizedText) of the first character the encoding cannot hold,
  // -1 when none; such characters are written as "?".
  qsizetype firstUnmappable = -1;
  // The text as written, for locating `firstUnmappable`: the editor's text with its line
  // breaks as they are.
  QString normalizedText;
};

// The text in encoding `code`, every line break as it is in `text` (each line keeps its own
// ending, so a save without an edit writes the bytes that were read), the mark first when
// `writeMark` and the codec has one.  For UTF-32 (7 or 8) `utf32Order` picks the order.
EncodedDocument EncodeDocument(QStringView text, int code, bool writeMark, ByteOrder utf32Order);

// 1-based line and column (UTF-16 units) of index `pos` in `text`; lines end at CR LF, CR
// and LF only, as in the editor.
void LineColumnAt(QStringView text, qsizetype pos, int *line, int *column);
