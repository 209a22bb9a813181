// Logs written by the real engines of TeX Live for the documents beside them
// (each typeset with -interaction=nonstopmode in this folder; the Shift-JIS one with
// platex -kanji=sjis).  The input_error_* documents \input a file holding the error.

#include "typeset/LogAnalysis.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

struct CorpusCase {
  const char *log;
  int errorLogLine;           // 0: the run had no error
  const char16_t *errorLine;
  int sourceLine;
  const char16_t *explanation;
  const char16_t *decodedText; // a piece of the log that must come out whole
  // The file holding the error, in this folder; null for the log's own document.
  const char16_t *errorFile = nullptr;
  // Its name holds a blank that the log does not quote: only the disk tells where it ends.
  bool nameNeedsTheDisk = false;
};

void PrintTo(const CorpusCase &c, std::ostream *os) { *os << c.log; }

class LogCorpusTest : public ::testing::TestWithParam<CorpusCase> {};

const QString kFolder = QStringLiteral(QX_FIXTURES "/typeset");

bool Exists(const QString &path) { return QFileInfo::exists(path); }

TEST_P(LogCorpusTest, FindsTheErrorJumpLineAndExplanation) {
  const CorpusCase &c = GetParam();
  QString text;
  ASSERT_TRUE(ReadLogFile(kFolder + u'/' + QString::fromUtf8(c.log), &text));
  EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
  if (c.decodedText) {
    EXPECT_TRUE(text.contains(QStringView(c.decodedText)));
  }
  const TeXLogError error = FindTeXError(text, kFolder, Exists);
  EXPECT_EQ(error.errorLogLine, c.errorLogLine);
  if (c.errorLogLine == 0) {
    EXPECT_FALSE(error.found);
    return;
  }
  EXPECT_EQ(error.errorLine, QString::fromUtf16(c.errorLine));
  EXPECT_TRUE(error.hasSourceLine);
  EXPECT_EQ(error.sourceLine, c.sourceLine);
  EXPECT_EQ(ExplainTeXError(error.errorLine), QString::fromUtf16(c.explanation));
}

TEST_P(LogCorpusTest, NamesTheFileTheErrorIsIn) {
  const CorpusCase &c = GetParam();
  if (c.errorLogLine == 0)
    return;
  QString text;
  ASSERT_TRUE(ReadLogFile(kFolder + u'/' + QString::fromUtf8(c.log), &text));
  const QString expected =
      kFolder + u'/' + (c.errorFile ? QString::fromUtf16(c.errorFile) : QFileInfo(QString::fromUtf8(c.log)).completeBaseName() + ".tex");
  ASSERT_TRUE(QFileInfo::exists(expected)) << expected.toStdString();
  EXPECT_EQ(FindTeXError(text, kFolder, Exists).filePath, expected);
  // The line breaks TeX made inside a name are found without the disk.
  if (!c.nameNeedsTheDisk) {
    EXPECT_EQ(FindTeXError(text, kFolder).filePath, expected);
  }
}

const char16_t kUndefined[] = u"未定義のコマンドがあります。\nコマンドの名称が正しいかどうかを確認してください。";
const char16_t kChapter[] = u"input_error_chapter.tex";
const char16_t kBlankName[] = u"input error blank chapter.tex";
const char16_t kLongName[] = u"input_error_第一章の本文はとても長い名前のファイルに書かれていてログの行の長さを超える"
                             u"ところで何度も折り返されますがエラーの場所はこのファイルの三行目です.tex";

INSTANTIATE_TEST_SUITE_P(
    TeXLive, LogCorpusTest,
    ::testing::Values(
        CorpusCase{"undefined_platex.log", 64, u"! Undefined control sequence.", 7, kUndefined,
                   u"l.7 \\foo\n         未定義の後の日本語。"},
        CorpusCase{"undefined_sjis_platex.log", 64, u"! Undefined control sequence.", 6, kUndefined,
                   u"l.6 \\foobar\n            未定義の後の日本語。"},
        CorpusCase{"missing_dollar_uplatex.log", 81, u"! Missing $ inserted.", 4, u"$が不足している箇所があります",
                   u"l.4 ここでドル記号を忘れます：x^"},
        CorpusCase{"runaway_pdflatex.log", 50, u"! Paragraph ended before \\shout was complete.", 7,
                   u"複数段落にわたることがないコマンドの引数を読み取っている間に段落が終了しました。\n"
                   u"問題となっている箇所で用いたコマンド（メッセージ中の \\shout 自身とは限りません）\n"
                   u"の引数の個数（または引数を囲む括弧の形式）を確認してください。",
                   nullptr},
        CorpusCase{"missing_sty_pdflatex.log", 95, u"! LaTeX Error: File `nosuchpackage.sty' not found.", 4,
                   u"ファイル `nosuchpackage.sty' が見つかりません。\nファイル名を確認してください。", nullptr},
        // The error lies in input_error_chapter.tex; TeX names that file's line.
        CorpusCase{"input_error_lualatex.log", 92, u"! Undefined control sequence.", 3, kUndefined,
                   u"(./input_error_chapter.tex", kChapter},
        CorpusCase{"input_error_platex.log", 65, u"! Undefined control sequence.", 3, kUndefined, nullptr, kChapter},
        CorpusCase{"input_error_pdflatex.log", 49, u"! Undefined control sequence.", 3, kUndefined, nullptr, kChapter},
        // The \input file was closed before the error: it lies in the document.
        CorpusCase{"input_error_after_pdflatex.log", 49, u"! Undefined control sequence.", 6, kUndefined,
                   u"(./input_error_clean_chapter.tex)"},
        // A name longer than a log line, broken where each engine counts 79: pdfTeX in bytes,
        // cutting characters; pTeX with kanji as 2 bytes; upTeX in bytes, before a character
        // that would not fit; XeTeX in characters.
        CorpusCase{"input_error_long_name_pdflatex.log", 52, u"! Undefined control sequence.", 3, kUndefined,
                   nullptr, kLongName},
        CorpusCase{"input_error_long_name_platex.log", 68, u"! Undefined control sequence.", 3, kUndefined,
                   nullptr, kLongName},
        CorpusCase{"input_error_long_name_uplatex.log", 72, u"! Undefined control sequence.", 3, kUndefined,
                   nullptr, kLongName},
        CorpusCase{"input_error_long_name_xelatex.log", 61, u"! Undefined control sequence.", 3, kUndefined,
                   nullptr, kLongName},
        // A blank in the name: LuaTeX quotes it, pdfTeX does not.
        CorpusCase{"input_error_blank_lualatex.log", 92, u"! Undefined control sequence.", 3, kUndefined,
                   u"(\"./input error blank chapter.tex\"", kBlankName},
        CorpusCase{"input_error_blank_pdflatex.log", 49, u"! Undefined control sequence.", 3, kUndefined,
                   nullptr, kBlankName, true},
        CorpusCase{"env_mismatch_xelatex.log", 60,
                   u"! LaTeX Error: \\begin{itemize} on input line 3 ended by \\end{enumerate}.", 6,
                   u"\\begin{itemize} で始まって、\\end{enumerate} で終わっています。\n"
                   u"まず、環境名が正しいかどうかを確認してください。\n"
                   u"正しければ、「個々の環境の開始位置・終了位置」を確認してください。",
                   nullptr},
        CorpusCase{"double_superscript_lualatex.log", 452, u"! Double superscript.", 5,
                   u"$a^b^c$ のような重複した上添字の指定があります。\n"
                   u"$a^{b^c}$ あるいは ${a^b}^c$ のように明確に指定してください。",
                   u"l.5 数式の上付きを重ねます：$a^b^"},
        CorpusCase{"extra_brace_platex.log", 68, u"! Extra }, or forgotten $.", 4,
                   u"} が余分にあるか、または$ を忘れています", u"l.4 数式の中で余分な括弧：$x + y}"},
        CorpusCase{"already_defined_pdflatex.log", 27, u"! LaTeX Error: Command \\section already defined.", 2,
                   u"コマンド \\section は定義済みで新規に定義できません。コマンドを新設する場合には、\n"
                   u"\\section の名称を既存のコマンドと衝突しないものに変更してください。",
                   nullptr},
        // pdfTeX cut a character of the \typeout line in two at its line break.
        CorpusCase{"wrapped_utf8_pdflatex.log", 52, u"! Undefined control sequence.", 4, kUndefined,
                   u"いろはにほへ\nとちりぬるを"},
        CorpusCase{"clean_pdflatex.log", 0, nullptr, 0, nullptr, nullptr}));

}  // namespace
