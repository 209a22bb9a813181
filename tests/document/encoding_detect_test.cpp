/*
 * Tests the encoding detector three ways: DetectBufferEncoding on hand-picked byte strings, the
 * same function against a byte-at-a-time model on generated text, and DetectEncoding /
 * DetectFileEncoding on fixture files and on devices. The table cases are grouped into byte-order
 * marks, JIS escapes, and the four scored checks (Shift-JIS, EUC-JP, UTF-8, UTF-7). Each check
 * scores the characters it reads. A check that fails keeps its score but cannot win. Only a passed
 * check whose score is strictly higher than every other check's decides; a tie gives teUndecided.
 * The skip flags turn single parts of the detection off.
 */
#include "document/TextEncoding.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The bytes are a std::string so that they can hold zero bytes. skip is the flag set passed as the
// third argument, and expected is the te* code the detector must return.
struct DetectCase {
  const char *name;
  std::string bytes;
  unsigned skip;
  int expected;
};

// gtest uses this overload when it prints a parameter, so a failure shows the case name rather
// than a dump of raw bytes.
void PrintTo(const DetectCase &c, std::ostream *os) { *os << c.name; }

class DetectBufferTest : public ::testing::TestWithParam<DetectCase> {};

// The size is passed explicitly, so embedded zero bytes are examined too and do not end the
// buffer.
TEST_P(DetectBufferTest, Decides) {
  const DetectCase &c = GetParam();
  EXPECT_EQ(DetectBufferEncoding(c.bytes.data(), c.bytes.size(), c.skip), c.expected);
}

using namespace std::string_literals;

// The s suffix keeps each literal whole past its zero bytes. The four-byte UTF-32LE mark must win
// over the two-byte UTF-16LE mark it begins with. A cut-short UTF-8 mark is no mark: \xEF\xBB then
// scores 2 in both Shift-JIS and EUC-JP, which is a tie. With skipBOM, a mark is read as ordinary
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Marks, DetectBufferTest,
    ::testing::Values(
        DetectCase{"empty", "", 0, teUndecided},
        DetectCase{"utf32le_before_utf16le", "\xFF\xFE\0\0"s, 0, teUTF32LE},
        DetectCase{"utf32be", "\0\0\xFE\xFF"s, 0, teUTF32BE},
        DetectCase{"utf16le", "\xFF\xFE" "a\0"s, 0, teUTF16LE},
        DetectCase{"utf16le_three_bytes", "\xFF\xFE\0"s, 0, teUTF16LE},
        DetectCase{"utf16be", "\xFE\xFF\0a"s, 0, teUTF16BE},
        DetectCase{"utf8_mark_then_garbage", "\xEF\xBB\xBF\x80\xFF", 0, teUTF8BOM},
        DetectCase{"utf8_mark_cut_short_is_a_tie", "\xEF\xBB", 0, teUndecided},
        DetectCase{"marks_skipped", "\xFF\xFE\0\0"s, skipBOM, teUndecided},
        DetectCase{"mark_skipped_leaves_utf8", "\xEF\xBB\xBF\xE3\x81\x82", skipBOM, teUTF8}));

// A known ESC designation decides teJIS at once, whatever bytes follow it. An escape cut off by
// the buffer end, or one that is not known, decides nothing. An escape that comes after a byte of
// 0x80 or above is ignored, and the scored checks decide instead.
INSTANTIATE_TEST_SUITE_P(
    Jis, DetectBufferTest,
    ::testing::Values(
        DetectCase{"esc_paren_B", "ab\x1B(B", 0, teJIS},
        DetectCase{"esc_paren_J", "\x1B(Jx", 0, teJIS},
        DetectCase{"esc_paren_I", "\x1B(I", 0, teJIS},
        DetectCase{"esc_dollar_at", "\x1B$@", 0, teJIS},
        DetectCase{"esc_dollar_B", "\\section{\x1B$B$O\x1B(B}", 0, teJIS},
        DetectCase{"esc_dollar_paren_D", "\x1B$(D", 0, teJIS},
        DetectCase{"esc_amp_at_esc_dollar_B", "\x1B&@\x1B$B", 0, teJIS},
        DetectCase{"three_byte_escape_cut", "ab\x1B$", 0, teUndecided},
        DetectCase{"four_byte_escape_cut", "ab\x1B$(", 0, teUndecided},
        DetectCase{"six_byte_escape_cut", "\x1B&@\x1B$", 0, teUndecided},
        DetectCase{"unknown_escape", "\x1B(Q\x1B$Z", 0, teUndecided},
        DetectCase{"escape_after_high_byte_ignored", "\xA4\xA2\x1B$B", 0, teEUCJP},
        DetectCase{"bytes_after_escape_not_examined", "\x1B$B\xFF\xFF", 0, teJIS},
        DetectCase{"jis_skipped", "\x1B$B$O\x1B(B", skipJIS, teUndecided}));

// ASCII alone gives no check a score. A character cut off at the end scores nothing but does not
// fail, while a cut byte that is present is still range-checked. Example: in E3 81 82 E3 81, UTF-8
// scores 3 for the whole character. Shift-JIS reads the pairs E3 81 and 82 E3 for 4, and the lone
// trailing 81 ends it without failing. EUC-JP fails at once on 81 with 0. So Shift-JIS wins, 4
// against 3.
INSTANTIATE_TEST_SUITE_P(
    Checks, DetectBufferTest,
    ::testing::Values(
        DetectCase{"ascii", "\\documentclass{article}\r\n", 0, teUndecided},
        DetectCase{"sjis_pair", "\x82\xA0", 0, teShiftJIS},
        DetectCase{"sjis_ascii_trail", "\x82\x41\x82\xA0", 0, teShiftJIS},
        DetectCase{"sjis_pair_cut_at_end", "\x82\xA0\x82", 0, teShiftJIS},
        DetectCase{"sjis_fails_on_0x80", "\x82\xA0\x80", 0, teUndecided},
        DetectCase{"sjis_fails_on_0xA0", "\x82\xA0\xA0", 0, teUndecided},
        DetectCase{"sjis_fails_on_0xFD", "\x82\xA0\xFD", 0, teUndecided},
        DetectCase{"sjis_fails_on_trail_0x7F", "\x82\xA0\x82\x7F", 0, teUndecided},
        DetectCase{"sjis_fails_on_trail_0x3F", "\x82\xA0\x82?", 0, teUndecided},
        DetectCase{"euc_pair", "\xA4\xA2", 0, teEUCJP},
        DetectCase{"euc_single_shift_2", "\x8E\xB1\xA4\xA2", 0, teEUCJP},
        DetectCase{"euc_single_shift_3", "\x8F\xB0\xA1", 0, teEUCJP},
        DetectCase{"euc_pair_cut_at_end", "\xA4\xA2\xA4", 0, teEUCJP},
        DetectCase{"euc_shift_3_cut_at_end", "\xA4\xA2\xA4\xA2\x8F\xB0", 0, teEUCJP},
        // EUC-JP fails at 0x41 but keeps 4, above Shift-JIS's 2.
        DetectCase{"euc_cut_byte_still_checked", "\xA4\xA2\xA4\xA2\x8F\x41", 0, teUndecided},
        DetectCase{"euc_fails_on_shift_2_range", "\xA4\xA2\xA4\xA2\x8E\xE0", 0, teUndecided},
        DetectCase{"euc_fails_on_0x80", "\xA4\xA2\x80", 0, teUndecided},
        DetectCase{"utf8_three_bytes", "\xE3\x81\x82", 0, teUTF8},
        DetectCase{"utf8_four_and_two", "a\xF0\x9F\x98\x80\xC3\xA9", 0, teUTF8},
        DetectCase{"utf8_cut_at_end_scores_nothing", "\xE3\x81\x82\xE3\x81", 0, teShiftJIS},
        DetectCase{"utf8_cut_byte_still_checked", "\xE3\x81\x82\xE3\x41", 0, teShiftJIS},
        // UTF-8 would win with 6 against Shift-JIS's 4 had it not failed at 0xF8.
        DetectCase{"utf8_fails_on_0xF8", "\xE6\x97\xA5\xE6\x9C\xAC\xF8", 0, teUndecided},
        DetectCase{"utf8_overlong_accepted", "\xE0\x80\xAF\xE3\x81\x82", 0, teUTF8},
        DetectCase{"utf7_run", "Hello +ZeVnLIqe- World 2024", 0, teUTF7},
        DetectCase{"utf7_run_to_end", "a +ZeVnLIqe", 0, teUTF7},
        DetectCase{"utf7_plus_minus", "1 +- 2", 0, teUTF7},
        DetectCase{"utf7_backslash_fails", "\\ +ZeVnLIqe-", 0, teUndecided},
        DetectCase{"utf7_blank_inside_run_fails", "+ZeV nLIqe-", 0, teUndecided},
        DetectCase{"utf7_high_byte_fails", "+ZeVnLIqe- \xC3", 0, teUndecided},
        DetectCase{"utf7_skipped", "+ZeVnLIqe-", skipUTF7, teUndecided},
        // Equal highest scores decide nothing, even when both checks passed.
        DetectCase{"tie_euc_and_sjis", "\x8E\xB1", 0, teUndecided},
        DetectCase{"tie_utf8_and_euc", "\xC3\xA9", 0, teUndecided},
        DetectCase{"tie_utf8_and_sjis", "\xF0\x9F\x98\x80", 0, teUndecided},
        // Shift-JIS reads "あA" three times as three pairs (12) against UTF-8's 9 ...
        DetectCase{"sjis_outscores_utf8", "\xE3\x81\x82" "A\xE3\x81\x82" "A\xE3\x81\x82" "A", 0, teShiftJIS},
        // ... and keeps those 12 after it fails at 0xA0, so UTF-8's 11 still loses.
        DetectCase{"failed_check_keeps_score", "\xE3\x81\x82" "A\xE3\x81\x82" "A\xE3\x81\x82" "A\xC2\xA0", 0,
                   teUndecided},
        DetectCase{"sjis_skipped", "\x82\xA0", skipShiftJIS, teUndecided},
        DetectCase{"euc_skipped", "\xA4\xA2", skipEUCJP, teUndecided},
        DetectCase{"utf8_skipped", "\xE3\x81\x82", skipUTF8, teShiftJIS}));

// The ASCII fast paths work in blocks; a decisive byte must be found at every offset.
TEST(DetectBuffer, DecisiveByteAtEveryOffsetOfALongAsciiRun) {
  // The 80 offsets put the decisive bytes at every alignment relative to the block-wise ASCII
  // scanning, and 70 ASCII bytes always follow them.
  for (std::size_t offset = 0; offset < 80; ++offset) {
    for (const auto &[pair, expected] : {std::pair{"\x82\xA0", teShiftJIS}, std::pair{"\xA4\xA2", teEUCJP}}) {
      const std::string text = std::string(offset, 'x') + pair + std::string(70, 'y');
      EXPECT_EQ(DetectBufferEncoding(text.data(), text.size()), expected) << offset;
    }

    std::string utf7(offset, 'x');
    utf7 += "+ZeVnLIqe-";
    utf7 += std::string(70, 'y');
    EXPECT_EQ(DetectBufferEncoding(utf7.data(), utf7.size()), teUTF7) << offset;
    // offset + 20 lands ten bytes after the ten-character run, among the trailing 'y's. So this
    // backslash fails UTF-7 outside any run, at a shifting position.
    utf7[offset + 20] = '\\';
    EXPECT_EQ(DetectBufferEncoding(utf7.data(), utf7.size()), teUndecided) << offset;
  }
}

// This is the same set that referenceDecision fails on. Each character must fail the check even
// when it stands alone among text that otherwise passes.
TEST(DetectBuffer, EveryOptionalUtf7CharacterFailsTheCheck) {
  for (char c : std::string("!\"#$%&*;<=>@[\\]^_`{|}~")) {
    const std::string text = "abc +ZeVnLIqe- " + std::string(1, c) + " xyz";
    EXPECT_EQ(DetectBufferEncoding(text.data(), text.size()), teUndecided) << c;
  }
}

// Long buffers cross the chunks in which the checks take turns.
TEST(DetectBuffer, SequencesAcrossChunkBoundaries) {
  // A pad of 0 to 3 ASCII bytes shifts every multi-byte character, so characters straddle the
  // 200000-byte buffer's chunk boundaries at differing byte positions.
  for (std::size_t pad = 0; pad < 4; ++pad) {
    std::string sjis(pad, 'a');
    while (sjis.size() < 200000)
      sjis += "\x93\xFA\x96\x7B\x8C\xEA";  // 日本語
    EXPECT_EQ(DetectBufferEncoding(sjis.data(), sjis.size()), teShiftJIS) << pad;

    std::string utf8(pad, 'a');
    while (utf8.size() < 200000)
      utf8 += "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
    EXPECT_EQ(DetectBufferEncoding(utf8.data(), utf8.size()), teUTF8) << pad;

    std::string euc(pad, 'a');
    while (euc.size() < 200000)
      euc += "\xC6\xFC\xCB\xDC\xB8\xEC\x8E\xB1";
    EXPECT_EQ(DetectBufferEncoding(euc.data(), euc.size()), teEUCJP) << pad;
  }
}

// A byte-at-a-time model of the four checks and the decision, written for clarity, against
// which the block-wise scanners are compared on generated text.
int referenceDecision(const std::string &s) {
  // Bytes are read unsigned, so the range comparisons work whatever the signedness of char.
  const auto b = [&](std::size_t i) { return std::uint8_t(s[i]); };
  const std::size_t n = s.size();
  struct Result { bool passed = true; long score = 0; };
  // follow maps a lead byte to its trail count, trail range and score; a negative count fails. A
  // trail out of range fails while keeping the score so far. A buffer that ends mid-character just
  // stops, with neither a failure nor a score.
  auto multiByte = [&](auto follow) {  // follow(lead) -> {count, lo, hi, score} or count < 0
    Result r;
    for (std::size_t i = 0; i < n;) {
      const auto [count, lo, hi, score] = follow(b(i));
      if (count < 0) return Result{false, r.score};
      std::size_t k = 1;
      for (; k <= std::size_t(count) && i + k < n; ++k)
        if (b(i + k) < lo || b(i + k) > hi) return Result{false, r.score};
      // k exceeds count only when every trail byte was present, that is, when the loop did not
      // stop at the buffer end.
      if (k > std::size_t(count)) r.score += score;
      // This may step past n when the character was cut, which ends the loop.
      i += std::size_t(count) + 1;
    }
    return r;
  };
  struct F { int count; int lo, hi; long score; };
  // Shift-JIS by hand: its trail range has a hole at 0x7F.
  Result sjis;
  {
    // Single bytes are below 0x80 or in 0xA1 to 0xDF. Leads are 0x81 to 0x9F or 0xE0 to 0xFC.
    // Trails are 0x40 to 0xFC, except 0x7F. A lead as the last byte ends the scan as passed.
    long score = 0;
    bool passed = true;
    for (std::size_t i = 0; i < n;) {
      const int x = b(i);
      if (x < 0x80 || (x >= 0xA1 && x <= 0xDF)) { ++i; continue; }
      if (!((x >= 0x81 && x <= 0x9F) || (x >= 0xE0 && x <= 0xFC))) { passed = false; break; }
      if (i + 1 >= n) break;
      const int y = b(i + 1);
      if (y < 0x40 || y == 0x7F || y > 0xFC) { passed = false; break; }
      score += 2;
      i += 2;
    }
    sjis = Result{passed, score};
  }
  // 0x8E takes one trail of 0xA1 to 0xDF, so 8E E0 fails. 0x8F takes two trails and scores 3.
  const Result euc = multiByte([](int x) {
    if (x < 0x80) return F{0, 0, 0, 0};
    if (x == 0x8E) return F{1, 0xA1, 0xDF, 2};
    if (x == 0x8F) return F{2, 0xA1, 0xFE, 3};
    if (x >= 0xA1 && x <= 0xFE) return F{1, 0xA1, 0xFE, 2};
    return F{-1, 0, 0, 0};
  });
  // The score equals the character's byte count. Bytes 0x80 to 0xBF and 0xF8 and above fail as
  // leads. Overlong forms pass because only the ranges are checked.
  const Result utf8 = multiByte([](int x) {
    if (x < 0x80) return F{0, 0, 0, 0};
    if (x >= 0xC0 && x <= 0xDF) return F{1, 0x80, 0xBF, 2};
    if (x >= 0xE0 && x <= 0xEF) return F{2, 0x80, 0xBF, 3};
    if (x >= 0xF0 && x <= 0xF7) return F{3, 0x80, 0xBF, 4};
    return F{-1, 0, 0, 0};
  });
  Result utf7;
  bool run = false;
  // The scan stops at the first failure. Any high byte or optional direct character fails, even
  // outside a run. A '+' starts a run, and inside a run each '+', '/' and alphanumeric scores 2. A
  // '-' ends the run without scoring, and any other character inside a run fails it. So "+-"
  // scores 2 and passes.
  for (std::size_t i = 0; i < n && utf7.passed; ++i) {
    const char c = s[i];
    if (b(i) >= 0x80 || std::string("!\"#$%&*;<=>@[\\]^_`{|}~").find(c) != std::string::npos) {
      utf7.passed = false;
    } else if (run && c == '-') {
      run = false;
    } else if (run || c == '+') {
      run = true;
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/')
        utf7.score += 2;
      else
        utf7.passed = false;
    }
  }
  // A winner needs a score strictly above all three others, so at most one check can qualify, and
  // the order of this list cannot change the result.
  const Result order[] = {euc, sjis, utf8, utf7};
  const int codes[] = {teEUCJP, teShiftJIS, teUTF8, teUTF7};
  for (int k = 0; k < 4; ++k) {
    bool highest = order[k].passed;
    for (int o = 0; o < 4; ++o)
      highest = highest && (o == k || order[o].score < order[k].score);
    if (highest) return codes[k];
  }
  return teUndecided;
}

TEST(DetectBuffer, AgreesWithAByteAtATimeModelOnGeneratedText) {
  // Fragments of one encoding at a time, with an occasional stray byte, long enough to
  // cross many blocks of the fast scanners.
  const std::vector<std::vector<std::string>> flavours = {
      {"\x82\xA0", "\x93\xFA\x96\x7B", "\xB1", "\x81\x40", "\xEA\xA4", "\x82\x41"},         // Shift-JIS
      {"\xA4\xA2", "\xC6\xFC\xCB\xDC", "\x8E\xB1", "\x8F\xB0\xA1", "\xFE\xFE"},            // EUC-JP
      {"\xE3\x81\x82", "\xE6\x97\xA5", "\xC3\xA9", "\xF0\x9F\x98\x80", "\xEF\xBD\xB1"},  // UTF-8
      {"+ZeVnLIqe-", "+AGE", "Zz09/", "+-"},                                                  // UTF-7
  };
  const std::vector<std::string> ascii = {"a", "\\section{", "} ", "\r\n", "xyz 123 ", "-", "+"};
  const std::string strays = "\x80\xA0\xFD\xFF\x7F\xC0\x8E\x8F\xBF\xF8";
  // This is a fixed-seed linear congruential generator, so every run produces the same texts. The
  // shift drops the low bits, whose periods are short in this kind of generator.
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t bound) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  for (int round = 0; round < 4000; ++round) {
    const auto &fragments = flavours[next(4)];
    // Starting with "a" keeps the text from beginning with a byte-order mark. Strays can still add
    // an ESC-free byte anywhere, but never an escape.
    std::string text = "a";  // never a mark, never an escape
    const std::size_t length = next(700);
    // asciiShare sets how many quarters of the pieces are ASCII, from none to three. In about a
    // third of the rounds, strays appear at about one piece in 60.
    const std::uint32_t asciiShare = next(4), strayChance = next(3) == 0 ? 60 : 0;
    while (text.size() < length) {
      if (strayChance && next(strayChance) == 0)
        text += strays[next(std::uint32_t(strays.size()))];
      else if (next(4) < asciiShare)
        text += ascii[next(std::uint32_t(ascii.size()))];
      else
        text += fragments[next(std::uint32_t(fragments.size()))];
    }
    // A length of 0 still keeps the leading "a". Cutting to length can split a multi-byte
    // character, which exercises the cut-at-end rules.
    text.resize(length > 0 ? length : 1);  // may cut the last character
    ASSERT_EQ(DetectBufferEncoding(text.data(), text.size()), referenceDecision(text))
        << "round " << round << ": " << QByteArray::fromStdString(text).toHex().constData();
  }
}

QString fixture(const char *name) { return QStringLiteral(QX_FIXTURES "/document/") + QLatin1String(name); }

struct FileCase {
  const char *file;
  int expected;
};

class FixtureTest : public ::testing::TestWithParam<FileCase> {};

// Each fixture is expected to hold latex_utf8.tex's text in another encoding. The detected code
// builds the decoder, whose output must match the original, with clean set to true.
TEST_P(FixtureTest, DetectedAndDecodedLikeTheUtf8Original) {
  const FileCase c = GetParam();
  EXPECT_EQ(DetectFileEncoding(fixture(c.file)), c.expected);

  QFile file(fixture(c.file)), original(fixture("latex_utf8.tex"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  bool clean = false;
  EXPECT_EQ(CreateEncoding(c.expected)->decode(file.readAll(), &clean), QString::fromUtf8(original.readAll()));
  EXPECT_TRUE(clean);
}

INSTANTIATE_TEST_SUITE_P(
    LatexFiles, FixtureTest,
    ::testing::Values(FileCase{"latex_sjis.tex", teShiftJIS}, FileCase{"latex_eucjp.tex", teEUCJP},
                      FileCase{"latex_jis.tex", teJIS}, FileCase{"latex_utf8.tex", teUTF8},
                      FileCase{"latex_utf8_bom.tex", teUTF8BOM},
                      FileCase{"latex_utf16le_bom.tex", teUTF16LE},
                      FileCase{"latex_utf16be_bom.tex", teUTF16BE}));

TEST(DetectFile, Utf7Text) {
  EXPECT_EQ(DetectFileEncoding(fixture("plain_utf7.txt")), teUTF7);
  QFile file(fixture("plain_utf7.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(CreateEncoding(teUTF7)->decode(file.readAll()),
            QStringLiteral("Quorlix writes 日本語 in UTF 7 since 2024\n"));
}

class DetectFileOnDisk : public ::testing::Test {
protected:
  // The QFile is closed when it leaves scope, before the path is returned, so the bytes are on
  // disk when the path is used.
  QString write(const char *name, const QByteArray &bytes) {
    const QString path = dir_.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir dir_;
};

// On empty or ASCII-only input, DetectEncoding decides nothing, both for a 1024-byte sample and
// for size 0. DetectFileEncoding returns teUTF8 for the same files.
TEST_F(DetectFileOnDisk, EmptyAndAsciiFilesAreUtf8) {
  const QString empty = write("empty.tex", {});
  QFile emptyFile(empty);
  ASSERT_TRUE(emptyFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(DetectEncoding(emptyFile, 1024), teUndecided);
  EXPECT_EQ(DetectEncoding(emptyFile, 0), teUndecided);
  EXPECT_EQ(DetectFileEncoding(empty), teUTF8);

  const QString ascii = write("ascii.tex", QByteArray("\\section{Intro}\r\nText.\r\n").repeated(100));
  QFile asciiFile(ascii);
  ASSERT_TRUE(asciiFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(DetectEncoding(asciiFile, 1024), teUndecided);
  EXPECT_EQ(DetectEncoding(asciiFile, 0), teUndecided);
  EXPECT_EQ(DetectFileEncoding(ascii), teUTF8);
}

// After "%\n", the 1022 sampled bytes make 340 whole characters plus two bytes of the next one.
// The cut character scores nothing and does not fail, so UTF-8 wins the first sample.
TEST_F(DetectFileOnDisk, Utf8SampleEndingInsideACharacterIsDecidedOnTheFirstPass) {
  // Two ASCII bytes, then three-byte characters only: byte 1024 is inside one of them.
  const QString path =
      write("split.tex", "%\n" + QStringLiteral("日本語の文書を組版します。漢字とかなを含みます。").repeated(40).toUtf8());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(DetectEncoding(file, 1024), teUTF8);
  EXPECT_EQ(DetectFileEncoding(path), teUTF8);
}

// The first 1024 bytes are all ASCII and undecided. DetectFileEncoding still finds the pair at
// byte 3000, so it looks past that sample.
TEST_F(DetectFileOnDisk, JapaneseBeyondTheFirstSampleIsFoundOnTheSecondPass) {
  const QString path = write("late.tex", QByteArray(3000, 'a') + "\x82\xA0");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(DetectEncoding(file, 1024), teUndecided);
  EXPECT_EQ(DetectFileEncoding(path), teShiftJIS);
}

// The pair sits at bytes 1500 and 1501. A size of 1502 just covers it, while 0, -1 and sizes past
// the end read the whole device. A device that was never opened gives teUndecided.
TEST(DetectEncoding, SampleSizeOnAnyDevice) {
  QByteArray bytes = QByteArray(1500, 'a') + "\xA4\xA2";
  QBuffer buffer(&bytes);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  buffer.seek(1400);  // the device is examined from its start wherever it stands
  EXPECT_EQ(DetectEncoding(buffer, 1024), teUndecided);
  EXPECT_EQ(DetectEncoding(buffer, 0), teEUCJP);
  EXPECT_EQ(DetectEncoding(buffer, 1502), teEUCJP);
  EXPECT_EQ(DetectEncoding(buffer, 999999), teEUCJP);  // larger than the device: all of it
  EXPECT_EQ(DetectEncoding(buffer, -1), teEUCJP);

  QBuffer closed(&bytes);
  EXPECT_EQ(DetectEncoding(closed, 0), teUndecided);
}

}  // namespace
