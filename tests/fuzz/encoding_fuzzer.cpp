// The encoding detector and the codecs on any bytes a file can hold.  Where a codec gives the
// bytes back (the Unicode forms) the round trip is checked, and for every encoding a document
// read as exact must be saved as the same bytes; otherwise the code pages are only run.

#include "FuzzInput.h"

#include "document/TextEncoding.h"
#include "document/TextStore.h"

#include <QBuffer>

namespace {

constexpr int kLastEncoding = teWestEuropean;

// UTF-16 in either order, and UTF-8: the codec of teUTF8, teUTF8BOM, the UTF-32 values, teOther
// and every value outside the table.
bool IsUnicodeForm(int code) {
  return code == teUTF16LE || code == teUTF16BE || code == teUTF8 || code == teUTF8BOM || code == teUTF32LE ||
         code == teUTF32BE || code == teOther || code < 0 || code > kLastEncoding;
}

void CheckDecoding(int code, const QByteArray &bytes) {
  const auto codec = CreateEncoding(code);
  bool clean = false;
  const QString text = codec->decode(bytes, &clean);
  qsizetype first = -2;
  const QByteArray again = codec->encode(text, &first);
  FUZZ_CHECK(first >= -1 && first < text.size());
  if (!clean)
    return;
  if (IsUnicodeForm(code)) {
    // What the Unicode forms read without a fault they write back byte for byte (a leading
    // mark is the codec's own and is not part of the text).
    const QByteArray mark = codec->mark();
    const QByteArray body = !mark.isEmpty() && bytes.startsWith(mark) ? bytes.sliced(mark.size()) : bytes;
    FUZZ_CHECK(first == -1);
    FUZZ_CHECK(again == body);
  }
  // The Japanese code pages give the text back only for their standard code ranges (the unit
  // tests go through those): EUC-JP reads 8E E2 as U+00AC, which is written as A2 CC (U+FFE2).
  // A file holding such bytes is caught where it matters, by the document's exact flag below.
}

// Text that no file gave: any UTF-16, lone surrogates included, as typed or pasted text can be.
void CheckEncoding(int code, const QByteArray &bytes) {
  const QString text(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
  const auto codec = CreateEncoding(code);
  qsizetype first = -2;
  const QByteArray encoded = codec->encode(text, &first);
  FUZZ_CHECK(first >= -1 && first < text.size());
  if (first == -1 && IsUnicodeForm(code))
    FUZZ_CHECK(codec->decode(codec->mark() + encoded) == text);
}

// Opening a file: a document read as exact is saved, without an edit, as the bytes it was read
// from, whatever the encoding.
void CheckDocument(int code, const QByteArray &bytes) {
  const DecodedDocument doc = DecodeDocument(bytes, code);
  if (!doc.exact)
    return;
  const EncodedDocument saved = EncodeDocument(doc.text, doc.code, doc.writeMark, doc.utf32Order);
  FUZZ_CHECK(saved.firstUnmappable == -1);
  FUZZ_CHECK(saved.bytes == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);

  const int detected = DetectBufferEncoding(bytes);
  FUZZ_CHECK(detected >= teUndecided && detected <= kLastEncoding);
  const unsigned skip = size > 0 ? data[0] & 63u : 0u;
  const int withSkip = DetectBufferEncoding(bytes, skip);
  FUZZ_CHECK(withSkip >= teUndecided && withSkip <= kLastEncoding);

  // The device form on a prefix, as a file is examined first by its first kilobyte.
  QByteArray copy = bytes;
  QBuffer device(&copy);
  device.open(QIODevice::ReadOnly);
  const qint64 maxBytes = qint64(size % 64);
  const int fromDevice = DetectEncoding(device, maxBytes, skip);
  const qsizetype examined = maxBytes > 0 && maxBytes <= qint64(size) ? qsizetype(maxBytes) : bytes.size();
  FUZZ_CHECK(fromDevice == (size == 0 ? teUndecided : DetectBufferEncoding(bytes.first(examined), skip)));

  // What opening the file would decode it with, and every codec in turn over the inputs.
  CheckDecoding(detected == teUndecided ? teUTF8 : detected, bytes);
  CheckDecoding(int(size % (kLastEncoding + 1)), bytes);
  CheckEncoding(int((size / 2) % (kLastEncoding + 1)), bytes);
  CheckDocument(detected == teUndecided ? teUTF8 : detected, bytes);
  CheckDocument(int((size / 3) % (kLastEncoding + 1)), bytes);
  // Values outside the table fall back to UTF-8, as the header says.
  CheckDecoding(kLastEncoding + 1 + int(size % 3), bytes);
  return 0;
}
