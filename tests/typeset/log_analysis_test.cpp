#include "typeset/LogAnalysis.h"

#include "document/TextEncoding.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

struct FindCase {
  const char *name;
  const char16_t *log;
  int errorLogLine;          // 0: no error line
  int sourceLine;            // 0: no context line
};

void PrintTo(const FindCase &c, std::ostream *os) { *os << c.name; }

class FindErrorTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindErrorTest, FindsTheFirstErrorAndItsContextLine) {
  const FindCase &c = GetParam();
  const TeXLogError error = FindTeXError(QStringView(c.log));
  EXPECT_EQ(error.found, c.errorLogLine != 0);
  EXPECT_EQ(error.errorLogLine, c.errorLogLine);
  EXPECT_EQ(error.hasSourceLine, c.sourceLine != 0);
  EXPECT_EQ(error.sourceLine, c.sourceLine);
}

INSTANTIATE_TEST_SUITE_P(
    SyntheticLogs, FindErrorTest,
    ::testing::Values(
        FindCase{"undefined", u"(./a.tex\n! Undefined control sequence.\nl.17 \\foo\n", 2, 17},
        FindCase{"bang_inside_a_line_is_skipped",
                 u"Package x Warning: ! careful\n  ! indented\n! Missing $ inserted.\n<inserted text>\nl.5 x^2\n", 3, 5},
        FindCase{"line_number_inside_a_file_name",
                 u"! Undefined control sequence.\n(/usr/share/texmf/tex/tbl.3.sty)\nl.9 \\x\n", 1, 9},
        FindCase{"indented_l_is_no_context", u"! Emergency stop.\n <*> l.4\n   l.8 x\nl.x\n", 1, 0},
        FindCase{"no_error_line", u"l.5 \\foo\nOverfull \\hbox\n", 0, 0},
        FindCase{"crlf_and_no_final_newline", u"x\r\n! Undefined control sequence.\r\nl.12 \\bar", 2, 12},
        FindCase{"context_of_the_first_error_only", u"! Extra }, or forgotten $.\nl.3 }\n! Missing $ inserted.\nl.8 $",
                 1, 3},
        FindCase{"huge_line_number_is_clamped", u"! Undefined control sequence.\nl.99999999999999 x\n", 1,
                 2147483647}));

TEST(FindTeXError, KeepsTheErrorTextAndTheLogLineOfTheContext) {
  const TeXLogError error = FindTeXError(u"a\n! LaTeX Error: File `foo.sty' not found.\n\nEnter file name:\nl.4 \\begin\n");
  EXPECT_EQ(error.errorLine, QStringLiteral("! LaTeX Error: File `foo.sty' not found."));
  EXPECT_EQ(error.contextLogLine, 5);
}

TEST(DecodeLogBytes, JoinsACharacterCutAtALineBreak) {
  EXPECT_EQ(DecodeLogBytes("ab\xE3\x81\n\x82x\n"), QStringLiteral("abあ\nx\n"));
  EXPECT_EQ(DecodeLogBytes("\xE3\r\n\x81\x82"), QStringLiteral("あ\r\n"));
}

TEST(DecodeLogBytes, LegacyJapaneseLogsUseTheDetectedEncoding) {
  const QString text = QStringLiteral("l.6 \\foobar\n         未定義の後の日本語。\n");
  for (int code : {teShiftJIS, teEUCJP})
    EXPECT_EQ(DecodeLogBytes(CreateEncoding(code)->encode(text)), text) << code;
}

TEST(LogFile, MissingLogIsSilentOnlyAfterLatexmk) {
  QTemporaryDir dir;
  const QString source = dir.filePath(QStringLiteral("a.b.tex"));
  EXPECT_EQ(LogFilePath(source), dir.filePath(QStringLiteral("a.b.log")));
  EXPECT_EQ(CheckLogFile(source), LogPresence::Missing);
  QFile(dir.filePath(QStringLiteral("a.b.fdb_latexmk"))).open(QIODevice::WriteOnly);
  EXPECT_EQ(CheckLogFile(source), LogPresence::MissingAfterLatexmk);
  QFile(dir.filePath(QStringLiteral("a.b.log"))).open(QIODevice::WriteOnly);
  EXPECT_EQ(CheckLogFile(source), LogPresence::Present);
  EXPECT_EQ(MissingLogMessage(QStringLiteral("/d/a.log")),
            QStringLiteral("/d/a.logがありません。コンパイルしてください。"));
}

TEST(AsymptotePosition, NextLineStartThenLineDotColumn) {
  const QString pane = QStringLiteral("x 3.4: here\nfig.asy: 12.5: no matching variable 'q'\n");
  const AsymptotePosition fromStart = FindAsymptoteErrorPosition(pane);
  EXPECT_TRUE(fromStart.found);
  EXPECT_EQ(fromStart.line, 3);
  EXPECT_EQ(fromStart.column, 4);
  // From inside the first line the search starts on the next one.
  const AsymptotePosition fromCaret = FindAsymptoteErrorPosition(pane, 1);
  EXPECT_TRUE(fromCaret.found);
  EXPECT_EQ(fromCaret.line, 12);
  EXPECT_EQ(fromCaret.column, 5);
  EXPECT_FALSE(FindAsymptoteErrorPosition(QStringLiteral("no position 12.5 here\n")).found);
  EXPECT_FALSE(FindAsymptoteErrorPosition(QStringLiteral("last line 1.2:"), 3).found);
}

}  // namespace
