/*
 * Pins down the line protocol that instances exchange. ParseInstanceRequest and ParseInstanceReply
 * take one line without its newline and return an empty optional for anything that is not exactly
 * well formed. EncodeInstanceRequest and EncodeInstanceReply write one line ending in '\n' that
 * parses back to the same value. A table of request lines fixes case, spacing, integer syntax,
 * ranges and field count; further tests cover the limit kInstanceMessageMaxLength, captions of any
 * content, how an overlong caption is cut, and each field of a reply.
 */
#include "platform/InstanceProtocol.h"

#include <gtest/gtest.h>

namespace {

// Short builders so that table rows read like the lines they stand for; jump takes row, then
// column.
InstanceRequest jump(int row, int column) { return InstanceRequest::jump(row, column); }

InstanceRequest geometry(int x, int y, int w, int h) { return InstanceRequest::setGeometry(QRect(x, y, w, h)); }

// One raw line and its expected result; nullopt means the parser must reject the line.
struct RequestCase {
  const char *line;
  std::optional<InstanceRequest> expected;
};

class RequestParse : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestParse, AcceptsOnlyWellFormedCommands) {
  // The line is printed on failure so that the failing table row can be found.
  EXPECT_EQ(ParseInstanceRequest(QByteArray(GetParam().line)), GetParam().expected) << GetParam().line;
}

// Accepted lines use lowercase keywords, one blank before the arguments and a comma between row
// and column. A row of 2147483647 and negative geometry origins pass. Rows of 0 or less,
// 2147483648, sizes of zero or below, an x of 1000001, signs, hex, decimals, exponents, a trailing
// carriage return or blank, and extra fields all fail.
INSTANTIATE_TEST_SUITE_P(
    Table, RequestParse,
    ::testing::Values(
        RequestCase{"who-are-you", InstanceRequest(InstanceRequest::WhoAreYou)},
        RequestCase{"close", InstanceRequest(InstanceRequest::Close)},
        RequestCase{"minimise", InstanceRequest(InstanceRequest::Minimise)},
        RequestCase{"raise", InstanceRequest(InstanceRequest::Raise)},
        RequestCase{"jump 12,5", jump(12, 5)},
        RequestCase{"jump 2147483647,1", jump(2147483647, 1)},
        RequestCase{"set-geometry 0 540 1920 548", geometry(0, 540, 1920, 548)},
        RequestCase{"set-geometry -8 -30 640 480", geometry(-8, -30, 640, 480)},
        // malformed or unknown
        RequestCase{"", std::nullopt},
        RequestCase{"hello", std::nullopt},
        RequestCase{"CLOSE", std::nullopt},
        RequestCase{"close ", std::nullopt},
        RequestCase{" close", std::nullopt},
        RequestCase{"close\r", std::nullopt},
        RequestCase{"jump", std::nullopt},
        RequestCase{"jump 12", std::nullopt},
        RequestCase{"jump 12,", std::nullopt},
        RequestCase{"jump ,5", std::nullopt},
        RequestCase{"jump 12, 5", std::nullopt},
        RequestCase{"jump  12,5", std::nullopt},
        RequestCase{"set-geometry 0 0 100", std::nullopt},
        // not integers
        RequestCase{"jump x,y", std::nullopt},
        RequestCase{"jump 12,5x", std::nullopt},
        RequestCase{"jump +12,5", std::nullopt},
        RequestCase{"jump 1.5,2", std::nullopt},
        RequestCase{"jump 0x10,2", std::nullopt},
        RequestCase{"set-geometry 0 0 1e3 100", std::nullopt},
        // out of range and overflow
        RequestCase{"jump 0,1", std::nullopt},
        RequestCase{"jump -3,1", std::nullopt},
        RequestCase{"jump 2147483648,1", std::nullopt},
        RequestCase{"jump 99999999999999999999999,1", std::nullopt},
        RequestCase{"set-geometry 0 0 0 100", std::nullopt},
        RequestCase{"set-geometry 1000001 0 100 100", std::nullopt},
        RequestCase{"set-geometry 0 0 100 -100", std::nullopt},
        // extra fields
        RequestCase{"jump 12,5,7", std::nullopt},
        RequestCase{"jump 12,5 extra", std::nullopt},
        RequestCase{"raise now", std::nullopt},
        RequestCase{"set-geometry 0 0 100 100 5", std::nullopt}));

TEST(InstanceProtocol, RejectsAnOverlongLineThatIsOtherwiseValid) {
  // The digits are zeros followed by a 1, so the row would be 1 and in range; only the length,
  // beyond kInstanceMessageMaxLength, makes the line fail.
  const QByteArray line = "jump " + QByteArray(kInstanceMessageMaxLength, '0') + "1,1";
  EXPECT_FALSE(ParseInstanceRequest(line));
  // Replies have the same limit: a caption of kInstanceMessageMaxLength bytes pushes the line past
  // it.
  EXPECT_FALSE(ParseInstanceReply("i-am 1 0 0 1 1 0 " + QByteArray(kInstanceMessageMaxLength, 'a')));
}

TEST(InstanceProtocol, EveryEncodedRequestParsesBackAndEndsItsLine) {
  const InstanceRequest requests[] = {InstanceRequest::WhoAreYou, InstanceRequest::Close, InstanceRequest::Minimise,
                                      InstanceRequest::Raise,     jump(120, 1),           geometry(-5, 540, 1920, 548)};
  // Each request encodes to one line ending in '\n', and the line with that newline chopped off
  // parses back to the same request.
  for (const InstanceRequest &r : requests) {
    const QByteArray line = EncodeInstanceRequest(r);
    ASSERT_TRUE(line.endsWith('\n'));
    EXPECT_EQ(ParseInstanceRequest(QByteArrayView(line).chopped(1)), r) << line.constData();
  }
  // jump(120, 1) encodes as "jump 120,1\n", and JumpText gives only the "120,1" part.
  EXPECT_EQ(EncodeInstanceRequest(jump(120, 1)), "jump 120,1\n");
  EXPECT_EQ(JumpText(120, 1), "120,1");
}

TEST(InstanceProtocol, AnOutOfRangeRequestEncodesToALineTheParserRejects) {
  // Encoding does not reject a width of 0: it writes the line, and parsing that line then fails.
  const QByteArray line = EncodeInstanceRequest(geometry(0, 0, 0, 10));
  EXPECT_FALSE(ParseInstanceRequest(QByteArrayView(line).chopped(1)));
}

// Captions carry file names: blanks, line breaks, "%", control characters and Japanese must
// survive in one line.
TEST(InstanceProtocol, IdentityRoundTripsAnyCaptionInOneLine) {
  const QString captions[] = {
      QString(),
      QStringLiteral("/home/jo/a b.tex - Quorlix"),
      QStringLiteral("/tmp/x\ny\r\n%41%\t.tex - Quorlix"),
      QStringLiteral("/home/花子/論文 第1章.tex - Quorlix 😀"),
      QString(QChar(0)) + QStringLiteral("\x7f"),
  };
  for (const QString &caption : captions) {
    // The stamp 1700000000123 is beyond the 32-bit range, so the round trip also checks 64-bit
    // values.
    const InstanceReply reply{InstanceReply::Identity, {caption, 4242, QRect(-10, 20, 800, 600), 1700000000123}};
    const QByteArray line = EncodeInstanceReply(reply);
    ASSERT_EQ(line.count('\n'), 1) << caption.toStdString();
    ASSERT_TRUE(line.endsWith('\n'));
    // Seven blanks, one between each pair of the keyword and its seven fields, so any blank inside
    // the caption must have been escaped.
    EXPECT_EQ(line.count(' '), 7);
    EXPECT_EQ(ParseInstanceReply(QByteArrayView(line).chopped(1)), reply) << caption.toStdString();
  }
}

TEST(InstanceProtocol, AnOverlongCaptionIsCutAtACharacterBoundary) {
  const QString caption = QString(5000, QChar(0x82B1)); // 花: 3 UTF-8 bytes each
  // 5000 characters of three UTF-8 bytes each make 15000 bytes. The line without its newline must
  // stay within the limit, and the parsed caption must be a non-empty prefix of the original. A
  // cut through a character's bytes would fail to parse, and ASSERT_TRUE(reply) would catch it.
  const QByteArray line = EncodeInstanceReply({InstanceReply::Identity, {caption, 1, QRect(0, 0, 1, 1), 0}});
  const auto reply = ParseInstanceReply(QByteArrayView(line).chopped(1));
  ASSERT_TRUE(reply);
  EXPECT_LE(line.size() - 1, kInstanceMessageMaxLength);
  EXPECT_FALSE(reply->identity.caption.isEmpty());
  EXPECT_TRUE(caption.startsWith(reply->identity.caption));
}

// A reply line and whether the parser must accept it.
struct ReplyCase {
  const char *line;
  bool valid;
};

TEST(InstanceProtocol, ReplyParserChecksEveryField) {
  // Keywords must match exactly, in lowercase, with nothing after them. An identity needs a
  // positive pid, sizes and a stamp that are not negative and fit in range, and a caption field
  // that may be empty but must be there. Blanks, control characters and bytes that are not UTF-8
  // may appear in it only as complete %XX escapes of hex digits.
  const ReplyCase cases[] = {
      {"ack", true},
      {"closed", true},
      {"kept", true},
      {"i-am 7 0 0 10 10 0 ", true},
      {"i-am 7 0 0 10 10 0 a%20b", true},
      {"ack ", false},
      {"Closed", false},
      {"i-am 7 0 0 10 10 0", false},             // caption field missing
      {"i-am 7 0 0 10 10 0 a b", false},         // raw blank in the caption
      {"i-am 7 0 0 10 10 0 a%2", false},         // cut escape
      {"i-am 7 0 0 10 10 0 a%zz", false},        // not hex
      {"i-am 7 0 0 10 10 0 %FF%FE", false},      // not UTF-8
      {"i-am 7 0 0 10 10 0 a\tb", false},        // raw control character
      {"i-am 0 0 0 10 10 0 a", false},           // no process has id 0
      {"i-am x 0 0 10 10 0 a", false},
      {"i-am 7 0 0 -1 10 0 a", false},
      {"i-am 7 0 0 10 10 -5 a", false},
      {"i-am 7 0 0 10 10 99999999999999999999 a", false},
      {"i-am 7 0 0 10 10 0 a extra", false},
  };
  for (const ReplyCase &c : cases)
    EXPECT_EQ(ParseInstanceReply(QByteArray(c.line)).has_value(), c.valid) << c.line;
}

} // namespace
