/*
 * Tests the log analysis, mostly with short logs written in the tests. FindTeXError takes the log
 * text and, in some cases, a source folder and a file-exists check. It returns a TeXLogError: the
 * first "!" error line, the "l.<n>" line that gives its context, and the file that was open when
 * the error came. The other tests cover the helpers around it: ErrorPlaceText for the message
 * heading, DecodeLogBytes for raw log bytes, the log-file checks, and the Asymptote position
 * search.
 */
#include "typeset/LogAnalysis.h"

#include "document/TextEncoding.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

struct FindCase {
  const char *name;
  const char16_t *log;
  // Log lines count from 1: in the "undefined" case the "!" line is the log's second line, so this
  // is 2.
  int errorLogLine;          // 0: no error line
  // Holds the number written after "l.", not a log line: in "undefined" it is 17, taken from "l.17
  // \foo".
  int sourceLine;            // 0: no context line
};

// Lets gtest name a failing case by its name, rather than printing the struct's pointers.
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

struct FileCase {
  const char *name;
  const char16_t *log;
  // An empty set leaves the FileExistsFunction empty, so FindTeXError gets no disk check.
  QSet<QString> existing;    // the files on disk, relative to /src (empty: no disk to ask)
  const char *file;          // the error's file as the log names it
  // For example "../common/defs.tex" against /src gives "/common/defs.tex", and a name that is
  // already absolute stays as it is.
  const char *path;          // and made absolute against /src
};

void PrintTo(const FileCase &c, std::ostream *os) { *os << c.name; }

class ErrorFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ErrorFileTest, FollowsTheNestingOfOpenedFiles) {
  const FileCase &c = GetParam();
  FileExistsFunction exists;
  // The check accepts only paths under "/src/". mid(5) strips those five characters, so
  // "/src/ch.tex" is looked up as "ch.tex".
  if (!c.existing.isEmpty())
    exists = [&](const QString &path) {
      return path.startsWith(QLatin1String("/src/")) && c.existing.contains(path.mid(5));
    };
  // Called with the source folder "/src", against which relative names are made absolute.
  const TeXLogError error = FindTeXError(QStringView(c.log), QStringLiteral("/src"), exists);
  ASSERT_TRUE(error.found);
  EXPECT_EQ(error.file, QString::fromUtf8(c.file));
  EXPECT_EQ(error.filePath, QString::fromUtf8(c.path));
}

// 79 characters: a line TeX broke at its length.
#define FULL_LINE_BEFORE_NAME u"Package foo Info: a message long enough to reach the end of this line "

// The cases track "(" as a file being opened and ")" as it closing. "closed_files_are_left" closes
// article.cls, size10.clo and ch1.tex, so ch2.tex holds the error. Parentheses balanced inside
// ordinary text ("(fontspec)", "(15.0pt too wide)") do not change the file. An unmatched "(an open
// paren" is not taken as a file either. A name cut by a line break is joined back together. A name
// ending exactly at the line's end needs the disk to tell it from the next line's text. Names
// opened after the error are ignored.
INSTANTIATE_TEST_SUITE_P(
    SyntheticLogs, ErrorFileTest,
    ::testing::Values(
        FileCase{"no_file", u"! Undefined control sequence.\nl.1 \\x\n", {}, "", ""},
        FileCase{"closed_files_are_left",
                 u"(./main.tex (/usr/t/article.cls (/usr/t/size10.clo)) (./ch1.tex) (./ch2.tex\n"
                 u"! Undefined control sequence.\nl.3 \\x\n",
                 {}, "./ch2.tex", "/src/ch2.tex"},
        FileCase{"error_after_the_input_closed", u"(./main.tex\n(./ch1.tex [1] [2])\n! Undefined control sequence.\n",
                 {}, "./main.tex", "/src/main.tex"},
        FileCase{"balanced_text_parentheses",
                 u"(./main.tex (./ch1.tex\nOverfull \\hbox (15.0pt too wide) in paragraph at lines 3--4\n"
                 u"(fontspec)  some text\n! Undefined control sequence.\n",
                 {}, "./ch1.tex", "/src/ch1.tex"},
        FileCase{"unbalanced_text_parenthesis_is_no_file",
                 u"(./main.tex\n[]\\OT1/cmr/m/n/10 (an open paren in the text\n! Undefined control sequence.\n",
                 {}, "./main.tex", "/src/main.tex"},
        FileCase{"parent_folder", u"(./main.tex (../common/defs.tex\n! Undefined control sequence.\n",
                 {}, "../common/defs.tex", "/common/defs.tex"},
        FileCase{"absolute_name", u"(/home/u/macros/my.sty\n! Undefined control sequence.\n", {},
                 "/home/u/macros/my.sty", "/home/u/macros/my.sty"},
        FileCase{"name_broken_at_the_line_length",
                 u"(./main.tex\n(./chapters/a_long_folder_name_for_the_chapters_of_the_book/introduction_and_mo\n"
                 u"tivation.tex\n! Undefined control sequence.\n",
                 {}, "./chapters/a_long_folder_name_for_the_chapters_of_the_book/introduction_and_motivation.tex",
                 "/src/chapters/a_long_folder_name_for_the_chapters_of_the_book/introduction_and_motivation.tex"},
        // The name ended just at the line's end; the next line is text, which the disk tells.
        FileCase{"name_ending_at_the_line_length", FULL_LINE_BEFORE_NAME u"(./ch.tex\nLaTeX Warning: x\n"
                 u"! Undefined control sequence.\n",
                 {"ch.tex"}, "./ch.tex", "/src/ch.tex"},
        FileCase{"blank_in_the_name", u"(./main.tex (./my chapter.tex [1]\n! Undefined control sequence.\n",
                 {"main.tex", "my chapter.tex"}, "./my chapter.tex", "/src/my chapter.tex"},
        FileCase{"quoted_name", u"(./main.tex (\"./my chapter.tex\"\n! Undefined control sequence.\n", {},
                 "./my chapter.tex", "/src/my chapter.tex"},
        FileCase{"names_after_the_error_do_not_count",
                 u"(./main.tex\n! Undefined control sequence.\nl.3 \\x\n(./late.tex\n", {}, "./main.tex",
                 "/src/main.tex"}));

// A file inside the source folder is named relative to it. Any other file keeps its absolute path:
// /d/common.tex is outside /d/src even though they share /d.
TEST(ErrorPlaceText, NamesTheFileRelativeToTheSourceFolderWhenInside) {
  EXPECT_EQ(ErrorPlaceText(QStringLiteral("/d/chapter1.tex"), QStringLiteral("/d"), 3),
            QStringLiteral("chapter1.tex の 3 行目:"));
  EXPECT_EQ(ErrorPlaceText(QStringLiteral("/d/章/第1章.tex"), QStringLiteral("/d"), 12),
            QStringLiteral("章/第1章.tex の 12 行目:"));
  EXPECT_EQ(ErrorPlaceText(QStringLiteral("/d/common.tex"), QStringLiteral("/d/src"), 1),
            QStringLiteral("/d/common.tex の 1 行目:"));
  EXPECT_EQ(ErrorPlaceText(QStringLiteral("/usr/share/t/x.sty"), QStringLiteral("/d"), 40),
            QStringLiteral("/usr/share/t/x.sty の 40 行目:"));
}

TEST(FindTeXError, KeepsTheErrorTextAndTheLogLineOfTheContext) {
  const TeXLogError error = FindTeXError(u"a\n! LaTeX Error: File `foo.sty' not found.\n\nEnter file name:\nl.4 \\begin\n");
  EXPECT_EQ(error.errorLine, QStringLiteral("! LaTeX Error: File `foo.sty' not found."));
  EXPECT_EQ(error.contextLogLine, 5);
}

// Bytes of one character split by a line break decode as that character followed by the break. In
// the second case the CRLF comes after the rejoined character.
TEST(DecodeLogBytes, JoinsACharacterCutAtALineBreak) {
  EXPECT_EQ(DecodeLogBytes("ab\xE3\x81\n\x82x\n"), QStringLiteral("abあ\nx\n"));
  EXPECT_EQ(DecodeLogBytes("\xE3\r\n\x81\x82"), QStringLiteral("あ\r\n"));
}

TEST(DecodeLogBytes, LegacyJapaneseLogsUseTheDetectedEncoding) {
  const QString text = QStringLiteral("l.6 \\foobar\n         未定義の後の日本語。\n");
  // The text is encoded with each legacy encoding and must decode back unchanged, so
  // DecodeLogBytes has to detect which encoding the bytes use.
  for (int code : {teShiftJIS, teEUCJP})
    EXPECT_EQ(DecodeLogBytes(CreateEncoding(code)->encode(text)), text) << code;
}

// LogFilePath replaces only the last suffix: "a.b.tex" becomes "a.b.log". Each QFile temporary
// creates an empty file and closes it at the end of its statement. Missing becomes
// MissingAfterLatexmk once the .fdb_latexmk file exists, and Present once the log exists, even
// when it is empty.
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
  // "12.5" without a colon is not a position.
  EXPECT_FALSE(FindAsymptoteErrorPosition(QStringLiteral("no position 12.5 here\n")).found);
  // Offset 3 lies inside the pane's only line, and there is no next line to search, so nothing is
  // found.
  EXPECT_FALSE(FindAsymptoteErrorPosition(QStringLiteral("last line 1.2:"), 3).found);
}

}  // namespace
