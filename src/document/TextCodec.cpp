// The codecs behind CreateEncoding: one ICU converter per code page, opened once per thread
// and reused, since a codec is created for every open, save and re-encode.

#include "document/TextEncoding.h"
#include "document/TextStore.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <array>
#include <stdexcept>

namespace {

enum Converter : int {
  cvShiftJIS, cvEUCJP, cvJIS, cvUTF16LE, cvUTF16BE, cvUTF8, cvUTF7,
  cvGBK, cvBig5, cvKorean, cvArabic, cvCyrillic, cvGreek, cvHebrew, cvThai,
  cvTurkish, cvVietnamese, cvWestEuropean, cvUTF32LE, cvUTF32BE, cvCount
};

// Names chosen for how they round-trip, not for their aliases:
// - ibm-943_P15A-2003 is Microsoft's code page 932 (0x5C stays the backslash, the wave dash
//   is U+FF5E, NEC row 13 and the IBM extensions decode).
// - "EUC-JP" (euc-jp-2007) keeps 0x5C as the backslash, uses the U+FF5E family of 932 and
//   holds half-width katakana (8E xx) and all of JIS X 0212 (8F xx xx).  The one code it reads
//   but cannot write, 8F A2 C3 (¦), is written by fromUnicodeError.  ibm-33722 holds only part
//   of JIS X 0212, and its older variants turn the backslash into a yen sign.
// - Version 0 of ICU's ISO-2022 is plain ISO-2022-JP: kanji are written as ESC $ B ... ESC ( B
//   and nothing beyond JIS X 0208 is written, as with code page 50220.
constexpr std::array<const char *, cvCount> kConverterNames = {
    "ibm-943_P15A-2003", "EUC-JP", "ISO_2022,locale=ja,version=0", "UTF-16LE", "UTF-16BE",
    "UTF-8", "UTF-7", "windows-936", "windows-950", "windows-949", "windows-1256",
    "windows-1251", "windows-1253", "windows-1255", "windows-874", "windows-1254",
    "windows-1258", "windows-1252", "UTF-32LE", "UTF-32BE",
};

// A converter carries conversion state, so each thread gets its own.
class ConverterCache {
public:
  ~ConverterCache() {
    for (UConverter *c : converters_)
      if (c)
        ucnv_close(c);
  }

  UConverter *get(Converter which) {
    UConverter *&c = converters_[which];
    if (!c) {
      UErrorCode err = U_ZERO_ERROR;
      c = ucnv_open(kConverterNames[which], &err);
      if (U_FAILURE(err)) {
        c = nullptr;
        throw std::runtime_error("コード ページが無効です");
      }
      const UChar question = u'?';
      ucnv_setSubstString(c, &question, 1, &err);
    }
    return c;
  }

private:
  std::array<UConverter *, cvCount> converters_{};
};

UConverter *converter(Converter which) {
  thread_local ConverterCache cache;
  return cache.get(which);
}

bool isConversionError(UConverterCallbackReason reason) {
  return reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR;
}

// Invalid input becomes U+FFFD (ICU's own substitute is U+001A for single bytes, which would
// read as a control character) and is remembered.
void toUnicodeError(const void *context, UConverterToUnicodeArgs *args, const char *, int32_t,
                    UConverterCallbackReason reason, UErrorCode *err) {
  if (!isConversionError(reason))
    return;
  *static_cast<bool *>(const_cast<void *>(context)) = true;
  *err = U_ZERO_ERROR;
  const UChar replacement = 0xFFFD;
  ucnv_cbToUWriteUChars(args, &replacement, 1, 0, err);
}

struct EncodeContext {
  const UChar *base;
  bool eucJP;
  bool japanese;
  qsizetype firstUnmappable = -1;
};

// Characters that Japanese input methods on this platform type but the Japanese code pages
// hold only as their full-width forms: written as those forms, as Windows' own input
// method would have typed them, instead of "?".
UChar japaneseEquivalent(UChar32 c) {
  switch (c) {
  case 0x301C: return 0xFF5E;  // wave dash -> full-width tilde
  case 0x2016: return 0x2225;  // double vertical line -> parallel to
  case 0x2212: return 0xFF0D;  // minus sign -> full-width hyphen-minus
  case 0x00A2: return 0xFFE0;  // cent sign
  case 0x00A3: return 0xFFE1;  // pound sign
  case 0x00AC: return 0xFFE2;  // not sign
  default: return 0;
  }
}

void fromUnicodeError(const void *context, UConverterFromUnicodeArgs *args, const UChar *codeUnits,
                      int32_t length, UChar32 codePoint, UConverterCallbackReason reason,
                      UErrorCode *err) {
  auto *ctx = static_cast<EncodeContext *>(const_cast<void *>(context));
  if (reason == UCNV_UNASSIGNED && ctx->eucJP && codePoint == 0xA6) {
    *err = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, "\x8F\xA2\xC3", 3, 0, err);
    return;
  }
  if (reason == UCNV_UNASSIGNED && ctx->japanese) {
    if (const UChar alt = japaneseEquivalent(codePoint)) {
      *err = U_ZERO_ERROR;
      const UChar *source = &alt;
      ucnv_cbFromUWriteUChars(args, &source, &alt + 1, 0, err);
      if (U_SUCCESS(*err))
        return;
    }
  }
  if (isConversionError(reason)) {
    // ICU has already stepped over the offending code units.
    if (ctx->firstUnmappable < 0)
      ctx->firstUnmappable = qsizetype(args->source - ctx->base) - length;
  }
  UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, codeUnits, length, codePoint, reason, err);
}

class IcuCodec final : public TextCodec {
public:
  IcuCodec(Converter which, QByteArray mark) : which_(which), mark_(std::move(mark)) {
    converter(which_);  // an unknown code page fails here, not at the first use
  }

  QByteArray mark() const override { return mark_; }

  QString decode(QByteArrayView bytes, bool *clean) const override {
    if (!mark_.isEmpty() && bytes.startsWith(mark_))
      bytes = bytes.sliced(mark_.size());
    bool invalid = false;
    QString text;
    if (!bytes.isEmpty()) {
      UConverter *cnv = converter(which_);
      UConverterToUCallback oldAction;
      const void *oldContext;
      UErrorCode err = U_ZERO_ERROR;
      ucnv_setToUCallBack(cnv, toUnicodeError, &invalid, &oldAction, &oldContext, &err);
      // No code page here yields more UTF-16 units than bytes, and UTF-16 yields half.
      const qsizetype capacity = bytes.size() / ucnv_getMinCharSize(cnv) + 1;
      text.resize(capacity);
      int32_t length = convertTo(cnv, text, bytes);
      if (length > text.size()) {  // cannot happen with the table above, but stay correct
        invalid = false;
        text.resize(length);
        length = convertTo(cnv, text, bytes);
      }
      text.truncate(length);
      if (length < capacity / 2)
        text.squeeze();
    }
    if (clean)
      *clean = !invalid;
    return text;
  }

  QByteArray encode(QStringView text, qsizetype *firstUnmappable) const override {
    EncodeContext ctx{reinterpret_cast<const UChar *>(text.utf16()), which_ == cvEUCJP,
                      which_ == cvShiftJIS || which_ == cvEUCJP || which_ == cvJIS};
    QByteArray bytes;
    if (!text.isEmpty()) {
      UConverter *cnv = converter(which_);
      UConverterFromUCallback oldAction;
      const void *oldContext;
      UErrorCode err = U_ZERO_ERROR;
      ucnv_setFromUCallBack(cnv, fromUnicodeError, &ctx, &oldAction, &oldContext, &err);
      const qsizetype capacity = text.size() * qMin<int>(ucnv_getMaxCharSize(cnv), 3) + 16;
      bytes.resize(capacity);
      int32_t length = convertFrom(cnv, bytes, text);
      if (length > bytes.size()) {  // escape sequences or UTF-7 runs outgrew the guess
        ctx.firstUnmappable = -1;
        bytes.resize(length);
        length = convertFrom(cnv, bytes, text);
      }
      bytes.truncate(length);
      if (length < capacity / 2)
        bytes.squeeze();
    }
    if (firstUnmappable)
      *firstUnmappable = ctx.firstUnmappable;
    return bytes;
  }

private:
  static int32_t convertTo(UConverter *cnv, QString &out, QByteArrayView in) {
    UErrorCode err = U_ZERO_ERROR;
    ucnv_resetToUnicode(cnv);
    const int32_t n = ucnv_toUChars(cnv, reinterpret_cast<UChar *>(out.data()), int32_t(out.size()),
                                    in.data(), int32_t(in.size()), &err);
    return checked(err, n);
  }

  static int32_t convertFrom(UConverter *cnv, QByteArray &out, QStringView in) {
    UErrorCode err = U_ZERO_ERROR;
    ucnv_resetFromUnicode(cnv);
    const int32_t n = ucnv_fromUChars(cnv, out.data(), int32_t(out.size()),
                                      reinterpret_cast<const UChar *>(in.utf16()),
                                      int32_t(in.size()), &err);
    return checked(err, n);
  }

  static int32_t checked(UErrorCode err, int32_t length) {
    if (U_FAILURE(err) && err != U_BUFFER_OVERFLOW_ERROR)
      throw std::runtime_error(u_errorName(err));
    return length;
  }

  Converter which_;
  QByteArray mark_;
};

}  // namespace

std::unique_ptr<TextCodec> CreateDocumentCodec(int code) {
  if (code == teUTF32LE)
    return std::make_unique<IcuCodec>(cvUTF32LE, QByteArray("\xFF\xFE\x00\x00", 4));
  if (code == teUTF32BE)
    return std::make_unique<IcuCodec>(cvUTF32BE, QByteArray("\x00\x00\xFE\xFF", 4));
  return CreateEncoding(code);
}

std::unique_ptr<TextCodec> CreateEncoding(int code) {
  static const QByteArray utf8Mark("\xEF\xBB\xBF");
  switch (code) {
  case teShiftJIS: return std::make_unique<IcuCodec>(cvShiftJIS, QByteArray());
  case teEUCJP: return std::make_unique<IcuCodec>(cvEUCJP, QByteArray());
  case teJIS: return std::make_unique<IcuCodec>(cvJIS, QByteArray());
  case teUTF16LE: return std::make_unique<IcuCodec>(cvUTF16LE, QByteArray("\xFF\xFE"));
  case teUTF16BE: return std::make_unique<IcuCodec>(cvUTF16BE, QByteArray("\xFE\xFF"));
  case teUTF7: return std::make_unique<IcuCodec>(cvUTF7, QByteArray());
  case teGB2312: return std::make_unique<IcuCodec>(cvGBK, QByteArray());
  case teBig5: return std::make_unique<IcuCodec>(cvBig5, QByteArray());
  case teKorean: return std::make_unique<IcuCodec>(cvKorean, QByteArray());
  case teArabic: return std::make_unique<IcuCodec>(cvArabic, QByteArray());
  case teCyrillic: return std::make_unique<IcuCodec>(cvCyrillic, QByteArray());
  case teGreek: return std::make_unique<IcuCodec>(cvGreek, QByteArray());
  case teHebrew: return std::make_unique<IcuCodec>(cvHebrew, QByteArray());
  case teThai: return std::make_unique<IcuCodec>(cvThai, QByteArray());
  case teTurkish: return std::make_unique<IcuCodec>(cvTurkish, QByteArray());
  case teVietnamese: return std::make_unique<IcuCodec>(cvVietnamese, QByteArray());
  case teWestEuropean: return std::make_unique<IcuCodec>(cvWestEuropean, QByteArray());
  default:
    // UTF-8 with and without a mark, the UTF-32 results of the detector (there is no UTF-32
    // writer), "その他" and anything unknown.
    return std::make_unique<IcuCodec>(cvUTF8, utf8Mark);
  }
}
