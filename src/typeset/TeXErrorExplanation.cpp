// ExplainTeXError: the explanations of the TeX and LaTeX errors our users meet most, as one
// table tried from the top; the first row whose literals the line contains gives the text.

#include "typeset/LogAnalysis.h"

#include <array>

namespace {

// Which name a row takes out of the error line for its message.
enum class Pick {
  Nothing,
  RestToBlank,     // the text after the row's literal, up to its first blank
  RestToQuote,     // ... up to its first "'"
  BeginEnd,        // %1 up to the first "}", %2 after "\end{" without the line's last two
  QuotedFile,      // ... without the line's last character, up to and including the first "'"
  MacroToBlank,    // from the first "\" of the line up to the next blank
};

struct ExplanationRow {
  const char16_t *literal;       // the line must contain it; the rest follows it
  const char16_t *alsoContains;  // a second literal the line must contain, or nullptr
  Pick pick;
  const char16_t *message;       // %1 and %2 stand for the picked names
  const char16_t *itemMessage;   // instead of `message` when the name is exactly "\item"
};

// Order matters: "! Missing $ inserted." must not catch "! Missing $$ inserted." (it does not,
// by the blank), and the "Command `" row comes before the plain "Command " rows.
constexpr std::array<ExplanationRow, 19> kRows = {{
    {u"! Extra }, or forgotten $.", nullptr, Pick::Nothing,
     u"} が余分にあるか、または$ を忘れています", nullptr},
    {u"! Missing $ inserted.", nullptr, Pick::Nothing,
     u"$が不足している箇所があります", nullptr},
    {u"! Double subscript.", nullptr, Pick::Nothing,
     u"$a_b_c$ のような重複した下添字の指定があります。\n"
     u"$a_{b_c}$ あるいは ${a_b}_c$ のように明確に指定してください。", nullptr},
    {u"! Double superscript.", nullptr, Pick::Nothing,
     u"$a^b^c$ のような重複した上添字の指定があります。\n"
     u"$a^{b^c}$ あるいは ${a^b}^c$ のように明確に指定してください。", nullptr},
    {u"! Undefined control sequence.", nullptr, Pick::Nothing,
     u"未定義のコマンドがあります。\n"
     u"コマンドの名称が正しいかどうかを確認してください。", nullptr},
    {u"! Missing \\right.", nullptr, Pick::Nothing,
     u"\\left に対応する \\right がありません。\n"
     u"\\right を補うか，不要な \\left を削除してください。", nullptr},
    {u"! Missing } inserted.", nullptr, Pick::Nothing,
     u"閉じ括弧と開き括弧の対応がとれていません。\n"
     u"閉じ括弧と開き括弧の対応を確認してください。", nullptr},
    {u"! Missing { inserted.", nullptr, Pick::Nothing,
     u"開き括弧が必要であるにもかかわらず，開き括弧がありません。\n"
     u"必要な括弧を補ってください。", nullptr},
    {u"! Missing $$ inserted.", nullptr, Pick::Nothing,
     u"ディスプレイ数式の終端が欠けています。\n"
     u"ディスプレイ数式の終端の $$ や \\] などを適切に補ってください。", nullptr},
    {u"! Paragraph ended before ", u"was complete.", Pick::RestToBlank,
     u"複数段落にわたることがないコマンドの引数を読み取っている間に段落が終了しました。\n"
     u"問題となっている箇所で用いたコマンド（メッセージ中の %1 自身とは限りません）\n"
     u"の引数の個数（または引数を囲む括弧の形式）を確認してください。", nullptr},
    {u"! LaTeX Error: Bad math environment delimiter.", nullptr, Pick::Nothing,
     u"\\(，\\)，\\[，\\] を不適切な箇所で用いています。\n"
     u"数式になる部分の範囲を確認して、\\(，\\)，\\[，\\]\n"
     u"を数式の範囲を正しく表すように使ってください。", nullptr},
    {u"! LaTeX Error: \\begin{", nullptr, Pick::BeginEnd,
     u"\\begin{%1} で始まって、\\end{%2} で終わっています。\n"
     u"まず、環境名が正しいかどうかを確認してください。\n"
     u"正しければ、「個々の環境の開始位置・終了位置」を確認してください。", nullptr},
    {u"! LaTeX Error: Command `", u"already defined.", Pick::RestToQuote,
     u"コマンド %1 は定義済みであって、再定義できません。\n"
     u"定義あるいは再定義するコマンドの名称が正しいかどうかを確認してください。", nullptr},
    {u"! LaTeX Error: Command ", u"already defined.", Pick::RestToBlank,
     u"コマンド %1 は定義済みで新規に定義できません。コマンドを新設する場合には、\n"
     u"%1 の名称を既存のコマンドと衝突しないものに変更してください。", nullptr},
    {u"! LaTeX Error: Command ", u"invalid in math mode.", Pick::RestToBlank,
     u"コマンド %1 は数式中では使えません。数式用のコマンドを使って書き換えてください。",
     u"コマンド %1 は数式中では使えません。\\item の直前の項目の中に終了していない\n"
     u"インライン数式がある、といったことが考えられます。"},
    {u"! LaTeX Error: Command ", u"not provided in base LaTeX2e.", Pick::RestToBlank,
     u"コマンド %1 は基本LaTeX2eでは提供されていません。\n"
     u"latexsym、amsmath、amssymb などのパッケージを使ってください。", nullptr},
    {u"! LaTeX Error: ", u"allowed only in math mode.", Pick::RestToBlank,
     u"コマンド %1 は数式中でしか使えません。\n"
     u"%1 が用いられている箇所が数式に含まれるように変更するか、\n"
     u"数式の外部でも使えるコマンドで書き換えてください。", nullptr},
    {u"! LaTeX Error: File", nullptr, Pick::QuotedFile,
     u"ファイル%1 が見つかりません。\n"
     u"ファイル名を確認してください。", nullptr},
    {u"has an extra }.", nullptr, Pick::MacroToBlank,
     u"%1 の引数に } が余分にあります。\n"
     u"コマンドの引数が不足していると思われます。", nullptr},
}};

// The text before the first `stop`; empty when `stop` does not occur.
QString UpTo(const QString &text, QChar stop) {
  const qsizetype at = text.indexOf(stop);
  return at < 0 ? QString() : text.left(at);
}

}  // namespace

QString ExplainTeXError(const QString &errorLine) {
  for (const ExplanationRow &row : kRows) {
    const QString literal = QString::fromUtf16(row.literal);
    const qsizetype at = errorLine.indexOf(literal);
    if (at < 0 || (row.alsoContains && !errorLine.contains(QStringView(row.alsoContains))))
      continue;
    const QString rest = errorLine.mid(at + literal.size());
    const QString message = QString::fromUtf16(row.message);
    switch (row.pick) {
    case Pick::Nothing:
      return message;
    case Pick::RestToBlank: {
      const QString name = UpTo(rest, u' ');
      if (row.itemMessage && name == u"\\item")
        return QString::fromUtf16(row.itemMessage).arg(name);
      return message.arg(name);
    }
    case Pick::RestToQuote:
      return message.arg(UpTo(rest, u'\''));
    case Pick::BeginEnd: {
      const QString environment = UpTo(rest, u'}');
      const qsizetype end = rest.indexOf(u"\\end{");
      QString closing = end < 0 ? QString() : rest.mid(end + 5);
      closing.chop(2);
      return message.arg(environment, closing);
    }
    case Pick::QuotedFile: {
      QString file = rest;
      file.chop(1);
      const qsizetype quote = file.indexOf(u'\'');
      if (quote >= 0)
        file.truncate(quote + 1);
      return message.arg(file);
    }
    case Pick::MacroToBlank: {
      const qsizetype backslash = errorLine.indexOf(u'\\');
      if (backslash < 0)
        return message.arg(QString());
      const qsizetype blank = errorLine.indexOf(u' ', backslash);
      return message.arg(errorLine.mid(backslash, blank < 0 ? -1 : blank - backslash));
    }
    }
  }
  return {};
}
