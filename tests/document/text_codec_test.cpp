/*
 * Checks the text codecs behind the document encodings through their public entry points.
 * EncodingCaption and EncodingFromCaption map codes to status-bar captions and back, and
 * CreateEncoding returns a codec whose mark, encode and decode are exercised by parameter tables.
 * Each table row is a plain struct run by a TEST_P, so a new case is one more row. Encode reports
 * the first unmappable character through an out-parameter that becomes -1 when everything maps,
 * and decode reports through a bool whether every byte was valid.
 */
#include "document/TextEncoding.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <string_view>
#include <thread>

using namespace std::string_view_literals;

namespace {

// Turns a hex literal into raw bytes so tables can state byte sequences readably;
// QByteArray::fromHex skips characters that are not hex digits, which is why some rows may space
// their bytes.
QByteArray hex(const char *digits) { return QByteArray::fromHex(digits); }

// One row of the caption table: an encoding code, which may lie outside the defined range, and the
// UTF-8 caption expected for it.
struct CaptionCase {
  int code;
  const char *caption;
};

class CaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionTest, CaptionAndBack) {
  const CaptionCase c = GetParam();
  const QString caption = QString::fromUtf8(c.caption);
  EXPECT_EQ(EncodingCaption(c.code), caption);
  // "不明" is shared by 7, 8, 10 and the unknown values; its first owner is 7.
  const int back = caption == QStringLiteral("不明") ? teUTF32LE : c.code;
  // The captions map cannot tell apart the codes that share a caption, so for those rows the
  // expected code is teUTF32LE; for example code 22 gives the shared caption and comes back as
  // teUTF32LE, not 22.
  EXPECT_EQ(EncodingFromCaption(caption), back);
}

// Covers every code from 0 to 21 plus -1, 22 and 1000, so each defined caption and the fallback
// for out-of-range codes are pinned; a new encoding needs a row here.
INSTANTIATE_TEST_SUITE_P(
    AllValues, CaptionTest,
    ::testing::Values(
        CaptionCase{0, "日本語(Shift-JIS)"}, CaptionCase{1, "日本語(EUC)"},
        CaptionCase{2, "日本語(JIS)"}, CaptionCase{3, "Unicode(UTF-16)"},
        CaptionCase{4, "Unicode(UTF-16BE)"}, CaptionCase{5, "Unicode(UTF-8)"},
        CaptionCase{6, "Unicode(UTF-8BOM)"}, CaptionCase{7, "不明"}, CaptionCase{8, "不明"},
        CaptionCase{9, "Unicode(UTF-7)"}, CaptionCase{10, "不明"},
        CaptionCase{11, "簡体字中国語(GB2312)"}, CaptionCase{12, "繁体字中国語 (Big5)"},
        CaptionCase{13, "韓国語"}, CaptionCase{14, "アラビア語"}, CaptionCase{15, "キリル言語"},
        CaptionCase{16, "ギリシャ語"}, CaptionCase{17, "ヘブライ語"}, CaptionCase{18, "タイ語"},
        CaptionCase{19, "トルコ語"}, CaptionCase{20, "ベトナム語"},
        CaptionCase{21, "西ヨーロッパ言語"}, CaptionCase{-1, "不明"}, CaptionCase{22, "不明"},
        CaptionCase{1000, "不明"}));

// Any caption that is not an exact match, even one differing only in letter case or in a missing
// space, maps to teUTF8 rather than to an error value.
TEST(EncodingFromCaption, UnknownTextMeansUtf8) {
  for (const char *text : {"", "Unicode(UTF-32)", "繁体字中国語(Big5)", "unicode(utf-16)"})
    EXPECT_EQ(EncodingFromCaption(QString::fromUtf8(text)), teUTF8) << text;
}

// The byte-order mark expected from a codec, written in hex; an empty string means the codec has
// no mark.
struct MarkCase {
  int code;
  const char *mark;  // hex
};

class MarkTest : public ::testing::TestWithParam<MarkCase> {};

// Each row checks the mark the codec reports, that decode consumes that mark at the front, and
// that encode output does not begin with the UTF-8 mark.
TEST_P(MarkTest, MarkIsWrittenOnlyByItsOwnerAndSkippedOnRead) {
  const MarkCase c = GetParam();
  const auto codec = CreateEncoding(c.code);
  const QByteArray mark = hex(c.mark);
  EXPECT_EQ(codec->mark(), mark);
  const QByteArray body = codec->encode(u"x\r\n");
  // For codecs whose mark is empty this reduces to a plain round trip of the body.
  EXPECT_EQ(codec->decode(mark + body), QStringLiteral("x\r\n"));
  EXPECT_FALSE(codec->encode(u"x").startsWith("\xEF\xBB\xBF")) << "encode never writes the mark";
}

// Rows for teUTF32LE, teUTF32BE, teOther, -1 and 22 expect the same mark as teUTF8, while the
// Japanese legacy codecs, UTF-7, GB2312 and West European expect none.
INSTANTIATE_TEST_SUITE_P(
    Table, MarkTest,
    ::testing::Values(MarkCase{teShiftJIS, ""}, MarkCase{teEUCJP, ""}, MarkCase{teJIS, ""},
                      MarkCase{teUTF16LE, "fffe"}, MarkCase{teUTF16BE, "feff"},
                      MarkCase{teUTF8, "efbbbf"}, MarkCase{teUTF8BOM, "efbbbf"},
                      MarkCase{teUTF32LE, "efbbbf"}, MarkCase{teUTF32BE, "efbbbf"},
                      MarkCase{teUTF7, ""}, MarkCase{teOther, "efbbbf"}, MarkCase{-1, "efbbbf"},
                      MarkCase{22, "efbbbf"}, MarkCase{teGB2312, ""}, MarkCase{teWestEuropean, ""}));

// Decode strips only its own codec's mark, and only once: a second mark, or a mark of the opposite
// byte order, is decoded as the character it spells.
TEST(TextCodec, OnlyTheCodecsOwnMarkIsSkipped) {
  // A UTF-8 mark in front of UTF-16 is data, and a UTF-16 mark of the other order too.
  EXPECT_EQ(CreateEncoding(teUTF16LE)->decode(hex("feff6100")), QStringLiteral("\uFFFEa"));
  // The first of the two UTF-8 marks is skipped and the second survives as U+FEFF in front of the
  // text.
  EXPECT_EQ(CreateEncoding(teUTF8)->decode(hex("efbbbfefbbbf61")), QStringLiteral("\uFEFFa"));
}

// A row used in both directions: text must encode to exactly these bytes, and these bytes must
// decode and encode back to themselves.
struct RoundTripCase {
  int code;
  std::u16string_view text;  // may hold NUL
  const char *bytes;  // hex
};

// Gives gtest a readable description of a row; without it a failure would dump the struct's raw
// bytes.
void PrintTo(const RoundTripCase &c, std::ostream *os) {
  *os << "code " << c.code << " bytes " << c.bytes;
}

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, TextToBytesToText) {
  const RoundTripCase c = GetParam();
  const auto codec = CreateEncoding(c.code);
  // The length is passed explicitly because the text may hold NUL, which a conversion that
  // measures up to a terminator would stop at.
  const QString text = QString::fromUtf16(c.text.data(), qsizetype(c.text.size()));
  // Seeded with 99 so the test proves encode overwrites it; -1 means every character mapped.
  qsizetype unmappable = 99;
  const QByteArray bytes = codec->encode(text, &unmappable);
  // Comparing spaced hex strings makes a failure print both byte sequences legibly, and passing
  // the expected side through hex() drops any spaces a row uses.
  EXPECT_EQ(bytes.toHex(' '), hex(c.bytes).toHex(' '));
  EXPECT_EQ(unmappable, -1);
  // Starts false so the check below proves decode sets it.
  bool clean = false;
  EXPECT_EQ(codec->decode(bytes, &clean), text);
  EXPECT_TRUE(clean);
}

// Decoding the table bytes and encoding again must reproduce them exactly, so no row may use a
// code that has a duplicate mapping; this is why the IBM extension row uses the code that is
// written back.
TEST_P(RoundTripTest, BytesToTextToBytes) {
  const RoundTripCase c = GetParam();
  const auto codec = CreateEncoding(c.code);
  const QByteArray bytes = hex(c.bytes);
  EXPECT_EQ(codec->encode(codec->decode(bytes)).toHex(' '), bytes.toHex(' '));
}

// Line breaks of every style and NUL characters must pass through untouched.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundTripTest,
    ::testing::Values(
        RoundTripCase{teShiftJIS, u"\\section{はじめに}\r\n"sv, "5c73656374696f6e7b82cd82b682df82c97d0d0a"},
        // Windows mappings: fullwidth tilde, NEC row 13, IBM extension (written as FA 5C,
        // not the NEC-selected ED 40), half-width katakana, the 81xx forms of ¬ and ∵.
        RoundTripCase{teShiftJIS, u"～①纊ｱｲｳ￢∵＼\\~"sv, "81608740fa5cb1b2b381ca81e6815f5c7e"},
        RoundTripCase{teShiftJIS, u"a\0b\rc\nd"sv, "6100620d630a64"},
        RoundTripCase{teEUCJP, u"はじめに\n"sv, "a4cfa4b8a4e1a4cb0a"},
        RoundTripCase{teEUCJP, u"ｱ丂～¦\\\r\0"sv, "8eb18fb0a1a1c18fa2c35c0d00"},
        RoundTripCase{teJIS, u"a\\section{漢字}\r\n"sv, "615c73656374696f6e7b1b244234413b7a1b28427d0d0a"},
        RoundTripCase{teJIS, u"漢\r\n字\0"sv, "1b244234411b28420d0a1b24423b7a1b284200"},
        RoundTripCase{teUTF16LE, u"aあ\0\r\n"sv, "6100423000000d000a00"},
        RoundTripCase{teUTF16BE, u"aあ😀\r"sv, "00613042d83dde00000d"},
        RoundTripCase{teUTF8, u"aあ😀\0\r"sv, "61e38182f09f9880000d"},
        RoundTripCase{teUTF8BOM, u"\\\n"sv, "5c0a"},
        RoundTripCase{teUTF7, u"日本語 a\r\n"sv, "2b5a65566e4c497165 20 61 0d 0a"},
        RoundTripCase{teGB2312, u"中文\r\n"sv, "d6d0cec40d0a"},
        RoundTripCase{teBig5, u"中文"sv, "a4a4a4e5"},
        RoundTripCase{teKorean, u"한국"sv, "c7d1b1b9"},
        RoundTripCase{teArabic, u"بي"sv, "c8ed"},
        RoundTripCase{teCyrillic, u"Жж"sv, "c6e6"},
        RoundTripCase{teGreek, u"Ωλ"sv, "d9eb"},
        RoundTripCase{teHebrew, u"אב"sv, "e0e1"},
        RoundTripCase{teThai, u"กข"sv, "a1a2"},
        RoundTripCase{teTurkish, u"ğş"sv, "f0fe"},
        RoundTripCase{teVietnamese, u"đơ"sv, "f0f5"},
        RoundTripCase{teWestEuropean, u"é€\\"sv, "e9805c"}));

// A row of text holding characters the codec cannot write, the bytes expected with each such
// character replaced by one question mark, and the index of the first one in UTF-16 units.
struct UnmappableCase {
  int code;
  const char16_t *text;
  const char *bytes;  // hex
  qsizetype first;
};

void PrintTo(const UnmappableCase &c, std::ostream *os) { *os << "code " << c.code << " bytes " << c.bytes; }

class UnmappableTest : public ::testing::TestWithParam<UnmappableCase> {};

TEST_P(UnmappableTest, BecomesQuestionMarkAndIsReported) {
  const UnmappableCase c = GetParam();
  // 99 is never a valid answer for these rows, so a codec that left the out-parameter untouched
  // would fail.
  qsizetype first = 99;
  // QStringView over a char16_t pointer measures up to the terminator, so these rows cannot hold
  // NUL.
  const QByteArray bytes =
      CreateEncoding(c.code)->encode(QStringView(c.text), &first);
  EXPECT_EQ(bytes.toHex(' '), hex(c.bytes).toHex(' '));
  // In the UTF-16LE row the lone low surrogate stands at index 0, so first is 0 even though a
  // mappable character follows it.
  EXPECT_EQ(first, c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnmappableTest,
    ::testing::Values(
        UnmappableCase{teShiftJIS, u"a😀b€", "613f623f", 1},  // a pair counts once, at its start
        UnmappableCase{teEUCJP, u"漢€", "b4c13f", 1},
        UnmappableCase{teJIS, u"漢ｱ", "1b244234411b28423f", 1},  // no half-width katakana in ISO-2022-JP
        UnmappableCase{teWestEuropean, u"é日", "e93f", 1},
        UnmappableCase{teUTF8, u"a\xD800", "613f", 1},  // a lone surrogate
        UnmappableCase{teUTF16LE, u"\xDC00z", "3f007a00", 0}));

// A row of bytes the codec cannot decode cleanly and the text expected, with each bad unit
// replaced by U+FFFD.
struct InvalidCase {
  int code;
  const char *bytes;  // hex
  const char16_t *text;
};

class InvalidBytesTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidBytesTest, ReportedAndReplaced) {
  const InvalidCase c = GetParam();
  // Starts true so the test proves decode clears it on bad input.
  bool clean = true;
  EXPECT_EQ(CreateEncoding(c.code)->decode(hex(c.bytes), &clean), QString::fromUtf16(c.text));
  EXPECT_FALSE(clean);
}

// The encoded-surrogate row expects three replacement characters for three bytes, so each rejected
// byte of that sequence is replaced on its own rather than the sequence as a whole.
INSTANTIATE_TEST_SUITE_P(
    Table, InvalidBytesTest,
    ::testing::Values(InvalidCase{teShiftJIS, "618062", u"a\uFFFDb"},
                      InvalidCase{teShiftJIS, "6182", u"a\uFFFD"},  // cut-off pair
                      InvalidCase{teEUCJP, "8e", u"\uFFFD"},
                      InvalidCase{teUTF8, "61ff62", u"a\uFFFDb"},
                      InvalidCase{teUTF8, "eda080", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
                      InvalidCase{teUTF16LE, "610062", u"a\uFFFD"}));

// Every valid code of the double-byte and single-shift ranges decodes to a character that is
// written back to an equivalent code (Shift-JIS has duplicates such as the NEC-selected IBM
// kanji, so not always to the same bytes).
TEST(TextCodec, EveryJapaneseMultiByteCodeSurvivesReencoding) {
  // A block of codes to sweep: every lead byte from leadFrom to leadTo paired with every trail
  // byte, placed after an optional prefix.
  struct Range {
    int code;
    QByteArray prefix;
    int leadFrom, leadTo, trailFrom, trailTo;
  };
  // The 0x8F row sweeps three-byte codes, while the 0x8E row's prefix already is its lead byte, so
  // its lead range is the single value 0x8E.
  const Range ranges[] = {
      {teShiftJIS, {}, 0x81, 0xFC, 0x40, 0xFC},
      {teEUCJP, {}, 0xA1, 0xFE, 0xA1, 0xFE},
      {teEUCJP, "\x8E", 0x8E, 0x8E, 0xA1, 0xDF},  // half-width katakana
      {teEUCJP, "\x8F", 0xA1, 0xFE, 0xA1, 0xFE},  // JIS X 0212
  };
  for (const Range &r : ranges) {
    const auto codec = CreateEncoding(r.code);
    int valid = 0;
    for (int lead = r.leadFrom; lead <= r.leadTo; ++lead) {
      for (int trail = r.trailFrom; trail <= r.trailTo; ++trail) {
        QByteArray bytes = r.prefix;
        // Adds the lead byte except in the half-width katakana row; without this check that row
        // would build a doubled 0x8E before each trail byte.
        if (r.prefix.isEmpty() || lead != 0x8E)
          bytes += char(lead);
        bytes += char(trail);
        bool clean = false;
        const QString text = codec->decode(bytes, &clean);
        // Codes the codec rejects are skipped, so the sweep needs no table of which codes are
        // assigned.
        if (!clean)
          continue;
        ++valid;
        qsizetype first = 0;
        const QByteArray again = codec->encode(text, &first);
        // ASSERT rather than EXPECT stops at the first failing code instead of logging thousands
        // of failures from one mapping fault.
        ASSERT_EQ(first, -1) << bytes.toHex().constData();
        ASSERT_EQ(codec->decode(again), text) << bytes.toHex().constData();
      }
    }
    // Guards against a sweep that passes only because decode rejected nearly everything; 60 is a
    // lower bound, not the real count of valid codes.
    EXPECT_GT(valid, 60) << r.prefix.toHex().constData() << " " << r.code;
  }
}

// 5000 repetitions of a four-character string give 20000 characters, meant to outgrow the first
// output buffer so the path that enlarges it runs.
TEST(TextCodec, LongTextsThatOutgrowTheFirstBufferRoundTrip) {
  // Alternating scripts make ISO-2022-JP and UTF-7 write shift sequences around every character.
  const QString text = QStringLiteral("a漢\r\n").repeated(5000);
  // Shift-JIS, UTF-8 and UTF-16BE have no shift state and check the buffer growth alone.
  for (int code : {teJIS, teUTF7, teShiftJIS, teUTF8, teUTF16BE}) {
    const auto codec = CreateEncoding(code);
    qsizetype first = 0;
    const QByteArray bytes = codec->encode(text, &first);
    EXPECT_EQ(first, -1) << code;
    EXPECT_EQ(codec->decode(bytes), text) << code;
  }
}

// The out-parameters start at the wrong values, so the test shows they are set even when there is
// nothing to convert.
TEST(TextCodec, EmptyInput) {
  const auto codec = CreateEncoding(teShiftJIS);
  bool clean = false;
  qsizetype first = 0;
  EXPECT_TRUE(codec->decode(QByteArrayView(), &clean).isEmpty());
  EXPECT_TRUE(clean);
  EXPECT_TRUE(codec->encode(QStringView(), &first).isEmpty());
  EXPECT_EQ(first, -1);
}

// The codec is made on the main thread and used on a std::thread; joining before the check makes
// the write to decoded visible without further synchronisation.
TEST(TextCodec, UsableFromAnotherThread) {
  const auto codec = CreateEncoding(teShiftJIS);
  QString decoded;
  std::thread worker([&] { decoded = codec->decode(hex("82cd82b6")); });
  worker.join();
  EXPECT_EQ(decoded, QStringLiteral("はじ"));
}

}  // namespace
