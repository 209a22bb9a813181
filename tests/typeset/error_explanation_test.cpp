/*
 * Checks ExplainTeXError, which turns one error line from a TeX log into a Japanese explanation
 * and returns an empty string when no row matches. Each case is named after the row it reaches.
 * Where a row captures part of the line, such as a command, environment, file or argument owner,
 * the case shows that text placed into the message. The edge cases pin several rules. "Missing $$"
 * must not fall to the "Missing $" row. The paragraph row needs both of its fixed pieces. A "%1"
 * in the log line is copied into the message as it stands.
 */
#include "typeset/LogAnalysis.h"

#include <gtest/gtest.h>

namespace {

struct ExplainCase {
  const char *name;
  const char16_t *line;
  const char16_t *message;  // empty: no explanation
};

// Names each case by its name field in test output.
void PrintTo(const ExplainCase &c, std::ostream *os) { *os << c.name; }

class ExplainTest : public ::testing::TestWithParam<ExplainCase> {};

TEST_P(ExplainTest, GivesTheMessageOfTheFirstMatchingRow) {
  const ExplainCase &c = GetParam();
  // An empty message literal gives an empty QString, which stands for a line with no explanation.
  EXPECT_EQ(ExplainTeXError(QString::fromUtf16(c.line)), QString::fromUtf16(c.message));
}

// Further rules: a quoted and an unquoted "Command ... already defined" get different messages.
// \item in math mode gets its own message, apart from other commands. "File x." yields x with the
// closing dot dropped, whether or not the name is quoted. An argument owner not starting with a
// backslash captures nothing, so that message begins with a space.
INSTANTIATE_TEST_SUITE_P(
    ExplanationRows, ExplainTest,
    ::testing::Values(
        ExplainCase{"r1_extra_brace", u"! Extra }, or forgotten $.", u"} が余分にあるか、または$ を忘れています"},
        ExplainCase{"r2_missing_dollar", u"! Missing $ inserted.", u"$が不足している箇所があります"},
        ExplainCase{"r3_double_subscript", u"! Double subscript.",
                    u"$a_b_c$ のような重複した下添字の指定があります。\n"
                    u"$a_{b_c}$ あるいは ${a_b}_c$ のように明確に指定してください。"},
        ExplainCase{"r4_double_superscript", u"! Double superscript.",
                    u"$a^b^c$ のような重複した上添字の指定があります。\n"
                    u"$a^{b^c}$ あるいは ${a^b}^c$ のように明確に指定してください。"},
        ExplainCase{"r5_undefined", u"! Undefined control sequence.",
                    u"未定義のコマンドがあります。\nコマンドの名称が正しいかどうかを確認してください。"},
        ExplainCase{"r6_missing_right", u"! Missing \\right. inserted.",
                    u"\\left に対応する \\right がありません。\n\\right を補うか，不要な \\left を削除してください。"},
        ExplainCase{"r7_missing_close", u"! Missing } inserted.",
                    u"閉じ括弧と開き括弧の対応がとれていません。\n閉じ括弧と開き括弧の対応を確認してください。"},
        ExplainCase{"r8_missing_open", u"! Missing { inserted.",
                    u"開き括弧が必要であるにもかかわらず，開き括弧がありません。\n必要な括弧を補ってください。"},
        ExplainCase{"r9_display_not_row2", u"! Missing $$ inserted.",
                    u"ディスプレイ数式の終端が欠けています。\n"
                    u"ディスプレイ数式の終端の $$ や \\] などを適切に補ってください。"},
        ExplainCase{"r10_paragraph_ended", u"! Paragraph ended before \\textbf was complete.",
                    u"複数段落にわたることがないコマンドの引数を読み取っている間に段落が終了しました。\n"
                    u"問題となっている箇所で用いたコマンド（メッセージ中の \\textbf 自身とは限りません）\n"
                    u"の引数の個数（または引数を囲む括弧の形式）を確認してください。"},
        ExplainCase{"r10_needs_both_literals", u"! Paragraph ended before \\textbf was", u""},
        ExplainCase{"r11_bad_math_delimiter", u"! LaTeX Error: Bad math environment delimiter.",
                    u"\\(，\\)，\\[，\\] を不適切な箇所で用いています。\n"
                    u"数式になる部分の範囲を確認して、\\(，\\)，\\[，\\]\n"
                    u"を数式の範囲を正しく表すように使ってください。"},
        ExplainCase{"r12_begin_end", u"! LaTeX Error: \\begin{itemize} on input line 3 ended by \\end{enumerate}.",
                    u"\\begin{itemize} で始まって、\\end{enumerate} で終わっています。\n"
                    u"まず、環境名が正しいかどうかを確認してください。\n"
                    u"正しければ、「個々の環境の開始位置・終了位置」を確認してください。"},
        ExplainCase{"r13_command_quoted", u"! LaTeX Error: Command `\\foo' already defined.",
                    u"コマンド \\foo は定義済みであって、再定義できません。\n"
                    u"定義あるいは再定義するコマンドの名称が正しいかどうかを確認してください。"},
        ExplainCase{"r14_command_plain", u"! LaTeX Error: Command \\section already defined.",
                    u"コマンド \\section は定義済みで新規に定義できません。コマンドを新設する場合には、\n"
                    u"\\section の名称を既存のコマンドと衝突しないものに変更してください。"},
        ExplainCase{"r15_item_in_math", u"! LaTeX Error: Command \\item invalid in math mode.",
                    u"コマンド \\item は数式中では使えません。\\item の直前の項目の中に終了していない\n"
                    u"インライン数式がある、といったことが考えられます。"},
        ExplainCase{"r15_other_in_math", u"! LaTeX Error: Command \\itemize invalid in math mode.",
                    u"コマンド \\itemize は数式中では使えません。数式用のコマンドを使って書き換えてください。"},
        ExplainCase{"r16_not_in_base", u"! LaTeX Error: Command \\Box not provided in base LaTeX2e.",
                    u"コマンド \\Box は基本LaTeX2eでは提供されていません。\n"
                    u"latexsym、amsmath、amssymb などのパッケージを使ってください。"},
        ExplainCase{"r17_math_only", u"! LaTeX Error: \\mathrm allowed only in math mode.",
                    u"コマンド \\mathrm は数式中でしか使えません。\n"
                    u"\\mathrm が用いられている箇所が数式に含まれるように変更するか、\n"
                    u"数式の外部でも使えるコマンドで書き換えてください。"},
        ExplainCase{"r18_file", u"! LaTeX Error: File `foo.sty' not found.",
                    u"ファイル `foo.sty' が見つかりません。\nファイル名を確認してください。"},
        ExplainCase{"r18_file_without_quote", u"! LaTeX Error: File x.",
                    u"ファイル x が見つかりません。\nファイル名を確認してください。"},
        ExplainCase{"r19_extra_brace_argument", u"! Argument of \\@sect has an extra }.",
                    u"\\@sect の引数に } が余分にあります。\nコマンドの引数が不足していると思われます。"},
        ExplainCase{"r19_without_backslash", u"! Argument of x has an extra }.",
                    u" の引数に } が余分にあります。\nコマンドの引数が不足していると思われます。"},
        ExplainCase{"r20_unknown", u"! Emergency stop.", u""},
        ExplainCase{"r20_not_a_percent_marker", u"! LaTeX Error: Command %1 already defined.",
                    u"コマンド %1 は定義済みで新規に定義できません。コマンドを新設する場合には、\n"
                    u"%1 の名称を既存のコマンドと衝突しないものに変更してください。"}));

}  // namespace
