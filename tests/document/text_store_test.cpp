#include "document/TextStore.h"

#include <gtest/gtest.h>

namespace {
// Text every writable encoding can hold (Latin letters, digits, TeX markup).
const QString kAscii = QStringLiteral("\\documentclass{article}%1\\begin{document}%1Hello, 42.%1\\end{document}");
// Japanese text for the Japanese and Unicode encodings.
const QString kJapanese = QStringLiteral("\\section{はじめに}%1日本語の文書です。ｱｲｳ%1～①");
// ISO-2022-JP has no half-width katakana.
const QString kJapaneseJIS = QStringLiteral("\\section{はじめに}%1日本語の文書です。%1～");

struct Encoding {
  int code;
  bool japanese;
};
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
  for (const Encoding &enc : kEncodings)
    for (const char *eol : {"\r\n", "\n", "\r"})
      for (bool finalBreak : {false, true})
        for (bool mark : {false, true}) {
          const QByteArray codecMark = CreateDocumentCodec(enc.code)->mark();
          if (mark && codecMark.isEmpty())
            continue;
          const QString &base = enc.code == teJIS ? kJapaneseJIS : enc.japanese ? kJapanese : kAscii;
          QString text = base.arg(QString::fromLatin1(eol));
          if (finalBreak)
            text += QString::fromLatin1(eol);
          qsizetype unmappable = -1;
          const QByteArray body = CreateDocumentCodec(enc.code)->encode(text, &unmappable);
          ASSERT_EQ(unmappable, -1) << enc.code;
          const QByteArray file = (mark ? codecMark : QByteArray()) + body;

          const DecodedDocument doc = DecodeDocument(file, enc.code);
          SCOPED_TRACE(testing::Message() << "encoding " << enc.code << " eol " << int(eol[0]) << int(eol[1])
                                          << " final " << finalBreak << " mark " << mark);
          EXPECT_TRUE(doc.exact);
          EXPECT_EQ(doc.writeMark, mark);
          EXPECT_EQ(doc.text, text);
          const EncodedDocument saved = EncodeDocument(doc.text, enc.code, doc.writeMark, doc.lineBreak);
          EXPECT_EQ(saved.firstUnmappable, -1);
          EXPECT_EQ(saved.bytes, file);
        }
}

TEST(TextStore, LineBreakStyleFollowsTheText) {
  EXPECT_EQ(DetectLineBreak(u"a\r\nb"), LineBreak::CRLF);
  EXPECT_EQ(DetectLineBreak(u"a\rb\r"), LineBreak::CR);
  EXPECT_EQ(DetectLineBreak(u"a\nb"), LineBreak::LF);
  EXPECT_EQ(DetectLineBreak(u"a\nb\r"), LineBreak::CRLF);  // mixed
  EXPECT_EQ(DetectLineBreak(u"one line"), LineBreak::CRLF);
  EXPECT_EQ(DetectLineBreak(u"a\u2028b\nc"), LineBreak::LineSeparator);
  EXPECT_EQ(NormalizeLineBreaks(u"a\r\nb\rc\nd\u2028", LineBreak::LF), "a\nb\nc\nd\n");
  EXPECT_EQ(NormalizeLineBreaks(u"a\nb", LineBreak::CRLF), "a\r\nb");
}

TEST(TextStore, NulBytesSurviveTheRoundTrip) {
  const QByteArray file("a\0b\r\nc", 6);
  const DecodedDocument doc = DecodeDocument(file, teUTF8);
  EXPECT_EQ(doc.text.size(), 6);
  EXPECT_EQ(EncodeDocument(doc.text, teUTF8, false, doc.lineBreak).bytes, file);
}

TEST(TextStore, UnmappableCharactersAreReportedWithTheirPlace) {
  const EncodedDocument out = EncodeDocument(u"abc\r\nx\u00E9y", teShiftJIS, false, LineBreak::CRLF);
  ASSERT_GE(out.firstUnmappable, 0);
  int line = 0, column = 0;
  LineColumnAt(out.normalizedText, out.firstUnmappable, &line, &column);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(out.bytes, QByteArray("abc\r\nx?y"));
}

TEST(TextStore, WaveDashTypedHereIsWrittenAsTheJapaneseCodePagesHoldIt) {
  // Input methods here type U+301C; Shift-JIS 81 60 reads back as U+FF5E on Windows.
  for (int code : {teShiftJIS, teEUCJP}) {
    const EncodedDocument out = EncodeDocument(u"a\u301Cb", code, false, LineBreak::CRLF);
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
  EXPECT_TRUE(DecodeDocument(QByteArray("plain words"), teUTF7).exact);
}

TEST(TextStore, UTF32FilesAreReadAsUTF32) {
  QByteArray file("\xFF\xFE\x00\x00", 4);
  for (char16_t c : u"A\u3042") {
    if (!c)
      break;
    file.append(char(c & 0xFF)).append(char(c >> 8)).append('\0').append('\0');
  }
  const DecodedDocument doc = DecodeDocument(file, teUTF32LE);
  EXPECT_EQ(doc.text, QString::fromUtf16(u"A\u3042"));
  EXPECT_TRUE(doc.writeMark);
  EXPECT_EQ(EncodeDocument(doc.text, teUTF32LE, true, doc.lineBreak).bytes, file);
}

TEST(TextStore, KeepContentReencodingWritesTheNewEncodingWithItsMarkRule) {
  // Loaded without a mark, saved as UTF-16: little-endian, no mark.
  const DecodedDocument doc = DecodeDocument(QByteArray("ab\r\n"), teUTF8);
  ASSERT_FALSE(doc.writeMark);
  EXPECT_EQ(EncodeDocument(doc.text, teUTF16LE, doc.writeMark, doc.lineBreak).bytes,
            QByteArray("a\0b\0\r\0\n\0", 8));
  // Loaded with a mark, saved as Shift-JIS, which has none: no mark is written.
  const DecodedDocument marked = DecodeDocument(QByteArray("\xEF\xBB\xBF" "ab"), teUTF8BOM);
  ASSERT_TRUE(marked.writeMark);
  EXPECT_EQ(EncodeDocument(marked.text, teShiftJIS, marked.writeMark, marked.lineBreak).bytes, QByteArray("ab"));
}
} // namespace
