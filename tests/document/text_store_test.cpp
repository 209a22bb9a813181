/*
 * Checks the document layer above the codecs. DecodeDocument turns file bytes and an encoding code
 * into a DecodedDocument carrying the text, whether a mark was present, the UTF-32 byte order, the
 * dominant line break and whether the bytes round-trip exactly. EncodeDocument takes the text, an
 * encoding, the mark flag and a byte order and returns the bytes, the first unmappable position
 * and the text that position indexes. The central rule tested is that feeding a DecodedDocument's
 * fields straight back into EncodeDocument reproduces the original file. LineColumnAt and
 * DominantLineBreak treat only CR LF, CR and LF as breaks.
 */
#include "document/TextStore.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Text every writable encoding can hold (Latin letters, digits, TeX markup).
const QString kAscii = QStringLiteral("\\documentclass{article}%1\\begin{document}%1Hello, 42.%1\\end{document}");
// Japanese text for the Japanese and Unicode encodings.
const QString kJapanese = QStringLiteral("\\section{はじめに}%1日本語の文書です。ｱｲｳ%1～①");
// ISO-2022-JP has no half-width katakana.
const QString kJapaneseJIS = QStringLiteral("\\section{はじめに}%1日本語の文書です。%1～");

// An encoding to test and whether it can hold kJapanese; the flag picks which sample text is
// encoded.
struct Encoding {
  int code;
  bool japanese;
};
// Lists 21 encodings; UTF-7 and the non-Japanese codes get the ASCII sample, and teJIS gets its
// own sample.
const Encoding kEncodings[] = {
    {teShiftJIS, true},  {teEUCJP, true},      {teJIS, true},        {teUTF16LE, true},  {teUTF16BE, true},
    {teUTF8, true},      {teUTF8BOM, true},    {teUTF7, false},      {teGB2312, false},  {teBig5, false},
    {teKorean, false},   {teArabic, false},    {teCyrillic, false},  {teGreek, false},   {teHebrew, false},
    {teThai, false},     {teTurkish, false},   {teVietnamese, false}, {teWestEuropean, false}, {teUTF32LE, true},
    {teUTF32BE, true},
};

// Open-then-save gives back the very bytes, for every encoding, line break, final line
// break and mark.
TEST(TextStore, OpenThenSaveGivesBackTheSameBytes) {
  // Covers every encoding with all three line-break styles, with and without a final break, and
  // with and without a mark.
  for (const Encoding &enc : kEncodings)
    for (const char *eol : {"\r\n", "\n", "\r"})
      for (bool finalBreak : {false, true})
        for (bool mark : {false, true}) {
          const QByteArray codecMark = CreateDocumentCodec(enc.code)->mark();
          // A mark is only tried where the codec has one, so codecs with an empty mark run half as
          // many cases.
          if (mark && codecMark.isEmpty())
            continue;
          // ISO-2022-JP takes its own sample because kJapanese holds half-width katakana it cannot
          // write.
          const QString &base = enc.code == teJIS ? kJapaneseJIS : enc.japanese ? kJapanese : kAscii;
          QString text = base.arg(QString::fromLatin1(eol));
          if (finalBreak)
            text += QString::fromLatin1(eol);
          qsizetype unmappable = -1;
          // The file is built with the codec itself, so the assertions test only the document
          // layer, not particular bytes.
          const QByteArray body = CreateDocumentCodec(enc.code)->encode(text, &unmappable);
          ASSERT_EQ(unmappable, -1) << enc.code;
          const QByteArray file = (mark ? codecMark : QByteArray()) + body;

          const DecodedDocument doc = DecodeDocument(file, enc.code);
          SCOPED_TRACE(testing::Message() << "encoding " << enc.code << " eol " << int(eol[0]) << int(eol[1])
                                          << " final " << finalBreak << " mark " << mark);
          EXPECT_TRUE(doc.exact);
          // writeMark follows whether the file began with the mark, not the encoding code: teUTF8
          // with a mark gives true, and teUTF8BOM without one gives false.
          EXPECT_EQ(doc.writeMark, mark);
          EXPECT_EQ(doc.text, text);
          // Passing writeMark and utf32Order back unchanged is what lets the save reproduce the
          // file exactly.
          const EncodedDocument saved = EncodeDocument(doc.text, enc.code, doc.writeMark, doc.utf32Order);
          EXPECT_EQ(saved.firstUnmappable, -1);
          EXPECT_EQ(saved.bytes, file);
        }
}

// QX_FIXTURES must expand to a string literal, since it is concatenated with another literal
// inside QStringLiteral.
QString fixture(const char *name) { return QStringLiteral(QX_FIXTURES "/document/") + QLatin1String(name); }

// Returns an empty array when the file cannot be opened, which the callers turn into a failure
// through an emptiness or prefix check.
QByteArray readFixture(const char *name) {
  QFile file(fixture(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct DominantCase {
  const char16_t *text;
  LineBreak expected;
};

class DominantLineBreakTest : public ::testing::TestWithParam<DominantCase> {};

TEST_P(DominantLineBreakTest, MostFrequentStyleWins) {
  EXPECT_EQ(DominantLineBreak(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DominantLineBreakTest,
    ::testing::Values(DominantCase{u"a\r\nb", LineBreak::CRLF}, DominantCase{u"a\rb\r", LineBreak::CR},
                      DominantCase{u"a\nb", LineBreak::LF},
                      // One CR LF line among LF lines does not make the file CR LF.
                      DominantCase{u"a\nb\nc\r\nd\n", LineBreak::LF},
                      // A CR LF is one break, not a CR and an LF.
                      DominantCase{u"a\r\nb\r\nc\n", LineBreak::CRLF},
                      DominantCase{u"a\rb\rc\nd\r\n", LineBreak::CR},
                      // Ties: CR LF, then LF, then CR.
                      DominantCase{u"a\r\nb\n", LineBreak::CRLF}, DominantCase{u"a\r\nb\r", LineBreak::CRLF},
                      DominantCase{u"a\nb\r", LineBreak::LF},
                      DominantCase{u"one line", LineBreak::CRLF}, DominantCase{u"", LineBreak::CRLF},
                      // U+2028, U+2029 and NEL are characters, not line breaks.
                      DominantCase{u"a\u2028b\u2028c\u2029d\u0085e\nf", LineBreak::LF},
                      DominantCase{u"a\u2028b\u2028c", LineBreak::CRLF}));

// A mixed-line-break case; name becomes the test's name suffix, so it must be a valid gtest name
// with no spaces.
struct MixedCase {
  const char *name;
  int code;
  const char16_t *text;
  LineBreak dominant;
};

class MixedLineBreaksTest : public ::testing::TestWithParam<MixedCase> {};

// Whatever mix of line ends a file has, it is written back as it was read.
TEST_P(MixedLineBreaksTest, OpenThenSaveGivesBackTheSameBytes) {
  const MixedCase &c = GetParam();
  const QString text = QString::fromUtf16(c.text);
  // The file is made by the raw codec from the exact mix in the row, so it is the reference the
  // save must match.
  const QByteArray file = CreateDocumentCodec(c.code)->encode(text);
  const DecodedDocument doc = DecodeDocument(file, c.code);
  EXPECT_EQ(doc.text, text);
  // lineBreak reports the most frequent style, yet the save below must not convert the other
  // breaks to it.
  EXPECT_EQ(doc.lineBreak, c.dominant);
  const EncodedDocument saved = EncodeDocument(doc.text, c.code, doc.writeMark, doc.utf32Order);
  EXPECT_EQ(saved.bytes.toHex(' '), file.toHex(' '));
  EXPECT_EQ(saved.firstUnmappable, -1);
}

// In LoneCrBeforeCrLf the breaks are CR, CR LF, LF and CR: CR counts 2 against 1 each, so CR is
// dominant while the CR before CR LF stays a break of its own.
INSTANTIATE_TEST_SUITE_P(
    Files, MixedLineBreaksTest,
    ::testing::Values(
        MixedCase{"CrLfWithLineSeparatorInALine", teUTF8, u"\\begin{document}\r\nA\u2028B\r\n\\end{document}\r\n",
                  LineBreak::CRLF},
        MixedCase{"LfWithOneCrLfLine", teUTF8, u"a\nb\r\nc\nd\n", LineBreak::LF},
        MixedCase{"AllThreeNoFinalBreak", teUTF8, u"a\rb\nc\r\nd\re", LineBreak::CR},
        MixedCase{"ParagraphSeparatorAndNel", teUTF8, u"a\u2029b\u0085c\n", LineBreak::LF},
        MixedCase{"LoneCrBeforeCrLf", teUTF8, u"a\r\r\nb\n\rc", LineBreak::CR},
        MixedCase{"Utf16", teUTF16LE, u"\u3042\u2028\u3044\r\n\u3046\n", LineBreak::CRLF},
        MixedCase{"ShiftJIS", teShiftJIS, u"\u3042\r\n\u3044\n\u3046\n", LineBreak::LF},
        MixedCase{"Utf32BigEndian", teUTF32BE, u"a\u2028b\rc\r\n", LineBreak::CRLF}),
    [](const auto &info) { return std::string(info.param.name); });

// The same rule on a file read from disk, which must decode exactly and be CR LF dominant.
TEST(TextStore, MixedLineBreaksFixtureRoundTrips) {
  const QByteArray file = readFixture("mixed_line_breaks_utf8.tex");
  ASSERT_FALSE(file.isEmpty());
  const DecodedDocument doc = DecodeDocument(file, teUTF8);
  EXPECT_TRUE(doc.exact);
  EXPECT_EQ(doc.lineBreak, LineBreak::CRLF);
  EXPECT_EQ(EncodeDocument(doc.text, teUTF8, doc.writeMark, doc.utf32Order).bytes, file);
}

// A position in UTF-16 units and the one-based line and column expected there.
struct PlaceCase {
  const char16_t *text;
  qsizetype pos;
  int line;
  int column;
};

class LineColumnTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LineColumnTest, CountsOnlyCrLfCrAndLf) {
  const PlaceCase &c = GetParam();
  int line = 0, column = 0;
  LineColumnAt(c.text, c.pos, &line, &column);
  EXPECT_EQ(line, c.line);
  EXPECT_EQ(column, c.column);
}

// In the last row position 5 is b: the line starts after CR LF at index 3, so a is column 1,
// U+2028 column 2 and b column 3.
INSTANTIATE_TEST_SUITE_P(
    Places, LineColumnTest,
    ::testing::Values(PlaceCase{u"abc", 0, 1, 1}, PlaceCase{u"abc", 2, 1, 3},
                      PlaceCase{u"ab\r\ncd", 4, 2, 1},  // CR LF is one break
                      PlaceCase{u"ab\rcd\ne", 6, 3, 1}, PlaceCase{u"a\n\nb", 3, 3, 1},
                      PlaceCase{u"a\u2028b\u2029c\u0085d", 6, 1, 7}, PlaceCase{u"x\r\na\u2028b", 5, 2, 3}));

TEST(TextStore, NulBytesSurviveTheRoundTrip) {
  // The length 6 is given because the literal holds a NUL that would otherwise end it.
  const QByteArray file("a\0b\r\nc", 6);
  const DecodedDocument doc = DecodeDocument(file, teUTF8);
  // Six characters show the NUL was kept and CR LF was not merged into one character.
  EXPECT_EQ(doc.text.size(), 6);
  EXPECT_EQ(EncodeDocument(doc.text, teUTF8, false, doc.utf32Order).bytes, file);
}

TEST(TextStore, UnmappableCharactersAreReportedWithTheirPlace) {
  // U+2028 is text Shift-JIS cannot hold, and it does not end a line.
  const EncodedDocument out =
      EncodeDocument(u"abc\nd\r\nx\u00E9y\u2028", teShiftJIS, false, ByteOrder::LittleEndian);
  // firstUnmappable indexes normalizedText, not the input, so LineColumnAt is given that text.
  ASSERT_GE(out.firstUnmappable, 0);
  int line = 0, column = 0;
  LineColumnAt(out.normalizedText, out.firstUnmappable, &line, &column);
  EXPECT_EQ(line, 3);
  EXPECT_EQ(column, 2);
  // Both é and U+2028 became question marks, and the line ends stayed as typed.
  EXPECT_EQ(out.bytes, QByteArray("abc\nd\r\nx?y?"));
}

TEST(TextStore, WaveDashTypedHereIsWrittenAsTheJapaneseCodePagesHoldIt) {
  // Input methods here type U+301C; Shift-JIS 81 60 reads back as U+FF5E on Windows.
  for (int code : {teShiftJIS, teEUCJP}) {
    // No unmappable character is reported, because U+301C is written as the bytes the codec gives
    // for U+FF5E.
    const EncodedDocument out = EncodeDocument(u"a\u301Cb", code, false, ByteOrder::LittleEndian);
    EXPECT_EQ(out.firstUnmappable, -1) << code;
    EXPECT_EQ(out.bytes, CreateEncoding(code)->encode(u"a\uFF5Eb")) << code;
  }
}

TEST(TextStore, BytesThatDoNotRoundTripAreFlagged) {
  // Invalid UTF-8, a truncated Shift-JIS pair, and text the UTF-7 check accepts but that
  // UTF-7 would write differently.
  EXPECT_FALSE(DecodeDocument(QByteArray("a\xFF" "b"), teUTF8).exact);
  EXPECT_FALSE(DecodeDocument(QByteArray("a\x82"), teShiftJIS).exact);
  EXPECT_FALSE(DecodeDocument(QByteArray("C+ and +A-"), teUTF7).exact);
  EXPECT_FALSE(DecodeDocument(QByteArray("1+1-2 words"), teUTF7).exact);
  // Plain text with no plus sign is accepted as exact UTF-7.
  EXPECT_TRUE(DecodeDocument(QByteArray("plain words"), teUTF7).exact);
}

TEST(TextStore, UTF32FilesAreReadAsUTF32) {
  // Built by hand: the UTF-32LE mark, then each character as four little-endian bytes.
  QByteArray file("\xFF\xFE\x00\x00", 4);
  for (char16_t c : u"A\u3042") {
    // The loop over the u"" array also visits its terminating NUL, so it stops there.
    if (!c)
      break;
    file.append(char(c & 0xFF)).append(char(c >> 8)).append('\0').append('\0');
  }
  const DecodedDocument doc = DecodeDocument(file, teUTF32LE);
  EXPECT_EQ(doc.text, QString::fromUtf16(u"A\u3042"));
  EXPECT_TRUE(doc.writeMark);
  EXPECT_EQ(doc.utf32Order, ByteOrder::LittleEndian);
  EXPECT_EQ(EncodeDocument(doc.text, teUTF32LE, true, doc.utf32Order).bytes, file);
}

// Both UTF-32 codes come back from the status bar as 7 ("不明"): the order recorded on
// reading decides how the file is written.
TEST(TextStore, UTF32BigEndianFilesKeepTheirByteOrder) {
  const QByteArray file = readFixture("latex_utf32be_bom.tex");
  ASSERT_TRUE(file.startsWith(QByteArray("\0\0\xFE\xFF", 4)));
  // Both codes are tried because the byte order comes from the file's mark, not from the code
  // given; saving under either code with BigEndian writes the file back unchanged.
  for (int code : {teUTF32BE, teUTF32LE}) {
    const DecodedDocument doc = DecodeDocument(file, code);
    EXPECT_EQ(doc.text, QString::fromUtf8(readFixture("latex_utf8.tex"))) << code;
    EXPECT_TRUE(doc.exact) << code;
    EXPECT_TRUE(doc.writeMark) << code;
    EXPECT_EQ(doc.utf32Order, ByteOrder::BigEndian) << code;
    for (int savedAs : {teUTF32LE, teUTF32BE})
      EXPECT_EQ(EncodeDocument(doc.text, savedAs, doc.writeMark, doc.utf32Order).bytes, file) << code << savedAs;
  }
}

TEST(TextStore, KeepContentReencodingWritesTheNewEncodingWithItsMarkRule) {
  // Loaded without a mark, saved as UTF-16: little-endian, no mark.
  const DecodedDocument doc = DecodeDocument(QByteArray("ab\r\n"), teUTF8);
  ASSERT_FALSE(doc.writeMark);
  EXPECT_EQ(EncodeDocument(doc.text, teUTF16LE, doc.writeMark, doc.utf32Order).bytes,
            QByteArray("a\0b\0\r\0\n\0", 8));
  // Loaded with a mark, saved as Shift-JIS, which has none: no mark is written.
  const DecodedDocument marked = DecodeDocument(QByteArray("\xEF\xBB\xBF" "ab"), teUTF8BOM);
  ASSERT_TRUE(marked.writeMark);
  // The mark flag is set, yet Shift-JIS has an empty mark, so only the body is written.
  EXPECT_EQ(EncodeDocument(marked.text, teShiftJIS, marked.writeMark, marked.utf32Order).bytes, QByteArray("ab"));
}
} // namespace
