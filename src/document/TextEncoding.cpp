// Encoding captions, and detection on devices and files.  The byte-level decision lives in
// EncodingDetector.cpp, the codecs in TextCodec.cpp.

#include "document/TextEncoding.h"

#include <QByteArray>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>

#include <array>

namespace {

// Indexed by the TTextEncoding value 0..21.  These texts are also the keys by which the
// status bar maps back to an encoding, so they must stay exactly as shown in the menu.
const std::array<const char16_t *, 22> kCaptions = {
    u"日本語(Shift-JIS)",     // 0
    u"日本語(EUC)",           // 1
    u"日本語(JIS)",           // 2
    u"Unicode(UTF-16)",       // 3
    u"Unicode(UTF-16BE)",     // 4
    u"Unicode(UTF-8)",        // 5
    u"Unicode(UTF-8BOM)",     // 6
    u"不明",                  // 7
    u"不明",                  // 8
    u"Unicode(UTF-7)",        // 9
    u"不明",                  // 10
    u"簡体字中国語(GB2312)",  // 11
    u"繁体字中国語 (Big5)",   // 12
    u"韓国語",                // 13
    u"アラビア語",            // 14
    u"キリル言語",            // 15
    u"ギリシャ語",            // 16
    u"ヘブライ語",            // 17
    u"タイ語",                // 18
    u"トルコ語",              // 19
    u"ベトナム語",            // 20
    u"西ヨーロッパ言語",      // 21
};

}  // namespace

QString EncodingCaption(int code) {
  if (code < 0 || code >= int(kCaptions.size()))
    code = teOther;
  return QString::fromUtf16(kCaptions[std::size_t(code)]);
}

int EncodingFromCaption(const QString &caption) {
  for (int v = 0; v < int(kCaptions.size()); ++v)
    if (caption == QStringView(kCaptions[std::size_t(v)]))
      return v;
  return teUTF8;
}

int DetectEncoding(QIODevice &device, qint64 maxBytes, unsigned skip) {
  if (!device.isOpen() || !device.isReadable())
    return teUndecided;

  if (device.isSequential()) {
    // Nothing to rewind: examine what can still be read.
    const QByteArray bytes = maxBytes > 0 ? device.read(maxBytes) : device.readAll();
    return DetectBufferEncoding(bytes, skip);
  }

  const qint64 size = device.size();
  if (size <= 0)
    return teUndecided;
  const qint64 count = (maxBytes > 0 && maxBytes <= size) ? maxBytes : size;
  const qint64 oldPos = device.pos();
  int result = teUndecided;

  // Mapping avoids copying a large file just to look at it once.
  auto *file = qobject_cast<QFileDevice *>(&device);
  if (uchar *mapped = file ? file->map(0, count) : nullptr) {
    result = DetectBufferEncoding(reinterpret_cast<const char *>(mapped), std::size_t(count), skip);
    file->unmap(mapped);
  } else if (device.seek(0)) {
    QByteArray bytes(count, Qt::Uninitialized);
    const qint64 got = device.read(bytes.data(), count);
    if (got > 0)
      result = DetectBufferEncoding(bytes.constData(), std::size_t(got), skip);
  }
  device.seek(oldPos);
  return result;
}

int DetectFileEncoding(const QString &path) {
  constexpr qint64 kSample = 1024;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return teUTF8;
  int code = DetectEncoding(file, kSample);
  // A file no larger than the sample was already seen whole.
  if (code == teUndecided && file.size() > kSample)
    code = DetectEncoding(file, 0);
  return code == teUndecided ? teUTF8 : code;
}
