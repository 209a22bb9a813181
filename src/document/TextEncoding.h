#pragma once
// The encodings the editor reads and writes, their captions, and the detector that guesses
// a file's encoding from its bytes.  The integer values are the Tags of the Encoding menu.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <memory>

class QIODevice;

enum TTextEncoding : int {
  teUndecided = -1,
  teShiftJIS = 0,
  teEUCJP = 1,
  teJIS = 2,
  teUTF16LE = 3,
  teUTF16BE = 4,
  teUTF8 = 5,
  teUTF8BOM = 6,
  teUTF32LE = 7,
  teUTF32BE = 8,
  teUTF7 = 9,
  teOther = 10,
  teGB2312 = 11,
  teBig5 = 12,
  teKorean = 13,
  teArabic = 14,
  teCyrillic = 15,
  teGreek = 16,
  teHebrew = 17,
  teThai = 18,
  teTurkish = 19,
  teVietnamese = 20,
  teWestEuropean = 21,
};

// Bits of the detector's skip set.
enum DetectSkip : unsigned {
  skipShiftJIS = 1,
  skipEUCJP = 2,
  skipUTF8 = 4,
  skipJIS = 8,
  skipBOM = 16,
  skipUTF7 = 32,
};

// One encoder/decoder for a TTextEncoding value.
class TextCodec {
public:
  virtual ~TextCodec() = default;

  // The byte-order mark this codec can write (empty when it has none).
  virtual QByteArray mark() const = 0;

  // Decodes bytes; a leading mark equal to mark() is skipped.  When `clean` is given it is
  // set to false if any byte sequence was invalid and had to be replaced.
  virtual QString decode(QByteArrayView bytes, bool *clean = nullptr) const = 0;

  // Encodes text without a mark.  A character the code page cannot hold is written as "?".
  // When `firstUnmappable` is given it receives the UTF-16 index of the first such
  // character, or -1 when every character was encoded exactly.
  virtual QByteArray encode(QStringView text, qsizetype *firstUnmappable = nullptr) const = 0;
};

// A new codec for `code`, per the encoding table; values outside 0..21 behave like teOther.
std::unique_ptr<TextCodec> CreateEncoding(int code);

// "不明" for 7, 8, 10 and any value outside 0..21.
QString EncodingCaption(int code);

// The first value 0..21 whose caption equals `caption` exactly; teUTF8 when none does.
int EncodingFromCaption(const QString &caption);

// The decision on a byte buffer: a TTextEncoding value or teUndecided.
int DetectBufferEncoding(const char *data, std::size_t size, unsigned skip = 0);
inline int DetectBufferEncoding(QByteArrayView bytes, unsigned skip = 0) {
  return DetectBufferEncoding(bytes.data(), std::size_t(bytes.size()), skip);
}

// Examines the device from its start: the first maxBytes bytes when 0 < maxBytes <= size,
// else all of it.  Empty or unreadable input gives teUndecided.
int DetectEncoding(QIODevice &device, qint64 maxBytes, unsigned skip = 0);

// The two-pass rule every caller uses: 1024 bytes, then the whole file, then teUTF8.
int DetectFileEncoding(const QString &path);
