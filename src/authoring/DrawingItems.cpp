/*
 * Holds the drawing items of the picture and TikZ submenus as one table built once, and turns an
 * item's answered questions into the command text. MakeItems gives each item its object name, its
 * questions in asking order, a builder that reads the answers by position, and a caret move.
 * DrawingItems keeps the table in a static, so pointers into it stay valid. AnswerDrawing asks
 * each question through the caller's asker and normalizes the answers that choose a form (fill,
 * node position, arrow tip). It stops with an error when a start angle or a confirmed arrow tip is
 * not a whole number, and calls the builder only after the last question.
 */
#include "authoring/DrawingItems.h"

#include "authoring/InputDialogLayout.h"

namespace {

using A = DrawingAsk;

// Prompts shared by several items.
const char *const kWidthPrompt = "線の太さは何ポイントですか？ eg. 2\n(指定しないときはキャンセル)";
const char *const kFillPrompt = "塗りつぶすしますか (0:いいえ, 1:はい)";
const char *const kNodePrompt = "上下左右\n 上:a,下:b 左:l, 右:r\n 左上:la, 右上:ra, 左下:lb, 右下:rb";
const char *const kLengthPrompt = "長さはいくつですか？";
const char *const kDirectionX = "方向ベクトルの横成分(-16383から16383の整数)";
const char *const kDirectionY = "方向ベクトルの縦成分(-16383から16383の整数)";

// Starts empty; the builder takes the width form whenever this question is confirmed, empty or
// not.
DrawingQuestion Width(const char *title) { return {A::Width, title, kWidthPrompt}; }
// Starts at "0", so a Cancel keeps the outline.
DrawingQuestion Fill(const char *title) { return {A::Fill, title, kFillPrompt, "0"}; }
// Starts at "r", so a Cancel gives "node[right] {};".
DrawingQuestion Node(const char *title) { return {A::NodePosition, title, kNodePrompt, "r"}; }

// The picture boxes: width and height, the caret inside the braces for the box's text.
QList<DrawingQuestion> BoxQuestions() {
  // Both answers are copied as typed, and a cancelled one stays empty.
  return {{A::Text, "枠の幅", "横の長さはいくつですか？"}, {A::Text, "枠の高さ", "縦の長さはいくつですか？"}};
}

// Example: "framebox" with answers "40" and "20" gives "\framebox(40,20){}"; the box items move
// the caret one column left, between the braces.
QString Box(const char *command, const DrawingAnswers &a) {
  return QStringLiteral("\\%1(%2,%3){}").arg(QLatin1String(command), a.values[0], a.values[1]);
}

// Filled shapes are drawn in light grey, outlined ones with the pen.
QString DrawOrFill(const QString &filled) {
  // The result ends with the opening parenthesis, so each builder that uses it starts its own
  // format with "%1)" to close the first coordinate.
  return filled == QLatin1String("1") ? QStringLiteral("\\fill[black!20] (") : QStringLiteral("\\draw (");
}

// A builder reads values by the position of its question, so reordering questions means
// renumbering its placeholders. Caret trace for put1: "\put(,){}" is 9 characters, and moving 4
// left from its end lands right after "(", ready for the x coordinate.
QList<DrawingItem> MakeItems() {
  return {
      // The picture environment.
      {"put1", {}, [](const DrawingAnswers &) { return QStringLiteral("\\put(,){}"); }, -4},
      {"makebox1", BoxQuestions(), [](const DrawingAnswers &a) { return Box("makebox", a); }, -1},
      {"framebox1", BoxQuestions(), [](const DrawingAnswers &a) { return Box("framebox", a); }, -1},
      {"dashbox1", BoxQuestions(), [](const DrawingAnswers &a) { return Box("dashbox", a); }, -1},
      {"line1",
       {{A::Text, "線分の方向", kDirectionX}, {A::Text, "線分の方向", kDirectionY}, {A::Text, "線分の長さ", kLengthPrompt}},
       [](const DrawingAnswers &a) {
         // Three Text questions, so values[0] to values[2] always exist; a cancelled one leaves
         // its place empty.
         return QStringLiteral("\\line(%1,%2){%3}").arg(a.values[0], a.values[1], a.values[2]);
       }},
      {"vector1",
       {{A::Text, "ベクトルの方向", kDirectionX},
        {A::Text, "ベクトルの方向", kDirectionY},
        {A::Text, "ベクトルの長さ", kLengthPrompt}},
       [](const DrawingAnswers &a) {
         return QStringLiteral("\\vector(%1,%2){%3}").arg(a.values[0], a.values[1], a.values[2]);
       }},
      {"circle1",
       {{A::Text, "円の直径", "直径はいくつですか？"}},
       [](const DrawingAnswers &a) { return QStringLiteral("\\circle{%1}").arg(a.values[0]); }},
      {"N11",
       {{A::Text, "黒抜き円の直径", "直径はいくつですか？"}},
       [](const DrawingAnswers &a) { return QStringLiteral("\\circle*{%1}").arg(a.values[0]); }},
      {"oval1",
       {{A::Text, "オーバル", "横の長さ"}, {A::Text, "オーバル", "縦の長さ"}},
       [](const DrawingAnswers &a) { return QStringLiteral("\\oval(%1,%2)").arg(a.values[0], a.values[1]); }},
      {"qbezier1",
       {{A::Text, "ベジェ曲線", "点の個数"},
        {A::Text, "ベジェ曲線", "第1制御点の座標 eg. 10,20"},
        {A::Text, "ベジェ曲線", "第2制御点の座標 eg. 10,20"},
        {A::Text, "ベジェ曲線", "第3制御点の座標 eg. 10,20"}},
       [](const DrawingAnswers &a) {
         // Each control point is copied inside its own parentheses as typed, so "10,20" becomes
         // "(10,20)".
         return QStringLiteral("\\qbezier[%1](%2)(%3)(%4)").arg(a.values[0], a.values[1], a.values[2], a.values[3]);
       }},
      {"thicklines1", {}, [](const DrawingAnswers &) { return QStringLiteral("\\thicklines"); }},
      {"thinlines1", {}, [](const DrawingAnswers &) { return QStringLiteral("\\thinlines"); }},
      {"multiput1",
       {{A::Text, "繰り返し出力", "最初に出力する位置の座標 eg. 10,20"},
        {A::Text, "繰り返し出力", "次の出力する位置までの移動ベクトル eg. 5,5"},
        {A::Text, "繰り返し出力", "繰り返しの回数"}},
       [](const DrawingAnswers &a) {
         // The caret move of -1 leaves it inside the final empty braces, for the object to repeat.
         return QStringLiteral("\\multiput(%1)(%2){%3}{}").arg(a.values[0], a.values[1], a.values[2]);
       },
       -1},

      // TikZ.
      {"tikzline",
       {{A::Text, "線分", "始点の座標 eg. 0.5,1.5"}, {A::Text, "線分", "終点の座標 eg. 1.5,2.2"}, Width("線分")},
       [](const DrawingAnswers &a) {
         // The width answer is values[2] in both forms; the plain form leaves it out.
         if (a.withWidth)
           return QStringLiteral("\\draw[line width=%3pt]  (%1)--(%2);").arg(a.values[0], a.values[1], a.values[2]);
         return QStringLiteral("\\draw (%1)--(%2);").arg(a.values[0], a.values[1]);
       }},
      {"tikzvector",
       {{A::Text, "ベクトル", "始点の座標 eg. 0.5,1.5"},
        {A::Text, "ベクトル", "終点の座標 eg. 1.5,2.2"},
        {A::ArrowTip, "ベクトルの矢印の形", "TkiZ標準:0, LaTeX標準:1, ステルス:2", "0"},
        Width("ベクトル")},
       [](const DrawingAnswers &a) {
         // values[2] is the tip that AnswerDrawing turned into "->", "-latex" or "-stealth"; with
         // the tip left at "0" and no width this gives "\draw[->] (a)--(b);".
         if (a.withWidth)
           return QStringLiteral("\\draw[%3] [line width=%4pt] (%1)--(%2);")
               .arg(a.values[0], a.values[1], a.values[2], a.values[3]);
         return QStringLiteral("\\draw[%3] (%1)--(%2);").arg(a.values[0], a.values[1], a.values[2]);
       }},
      {"tikzrectangle",
       {{A::Text, "長方形", "左下の頂点の座標 eg. 0.5,1.5", "0,0"},
        {A::Text, "長方形", "右上の頂点の座標 eg. 1.5,2.2", "1,1"},
        Width("線分")},
       [](const DrawingAnswers &a) {
         // With the defaults and the width cancelled this gives "\draw (0,0) rectangle (1,1);".
         if (a.withWidth)
           return QStringLiteral("\\draw[line width=%3pt]  (%1) rectangle (%2);")
               .arg(a.values[0], a.values[1], a.values[2]);
         return QStringLiteral("\\draw (%1) rectangle (%2);").arg(a.values[0], a.values[1]);
       }},
      {"tikzcircle",
       {{A::Text, "円", "中心の座標 eg. 1/2,1.3", "0,0"}, {A::Text, "円", "半径 eg. 1", "1"}, Fill("円")},
       [](const DrawingAnswers &a) {
         // Defaults traced: centre "0,0", radius "1", fill "0" give "\draw (0,0) circle (1);".
         return DrawOrFill(a.values[2]) + QStringLiteral("%1) circle (%2);").arg(a.values[0], a.values[1]);
       }},
      {"tikzarc",
       {{A::Text, "円弧", "始点の座標 eg. 1/2,1.3", "0,0"},
        {A::Text, "円弧", "半径 eg. 1", "1"},
        {A::StartAngle, "円弧", "始点の角度(度数法) eg. 30", "30"},
        {A::EndAngle, "円弧", "終点の角度(度数法) eg. 60"},
        Fill("円弧")},
       [](const DrawingAnswers &a) {
         // The start angle is offered as 30, so the end angle is then offered as 60; the fill
         // answer is the fifth value, after the two angles.
         return DrawOrFill(a.values[4]) + QStringLiteral("%1) arc [start angle = %3, end angle = %4, radius = %2];")
                                              .arg(a.values[0], a.values[1], a.values[2], a.values[3]);
       }},
      {"tikzellips",
       {{A::Text, "楕円", "中心の座標 eg. 1/2,1.3", "0,0"},
        {A::Text, "楕円", "x軸方向の半径 eg. 1", "1"},
        {A::Text, "楕円", "y軸方向の半径 eg. 1/2", "1/2"},
        {A::Text, "楕円", "回転角度(度数法) eg. 30", "0"},
        Fill("楕円")},
       [](const DrawingAnswers &a) {
         return DrawOrFill(a.values[4]) + QStringLiteral("%1) circle [x radius = %2,y radius = %3, rotate = %4];")
                                              .arg(a.values[0], a.values[1], a.values[2], a.values[3]);
       }},
      {"tikzbezier",
       {{A::Text, "ベジェ曲線", "始点の座標 eg. 1,0"},
        {A::Text, "ベジェ曲線", "方向点1の座標 eg. 2,0"},
        {A::Text, "ベジェ曲線", "方向点2の座標 eg. 3,2"},
        {A::Text, "ベジェ曲線", "終点の座標 eg. 2,3"},
        Width("線分")},
       [](const DrawingAnswers &a) {
         // The width is the fifth question here, so the prefix takes values[4] while the four
         // points fill %1 to %4.
         const QString start = a.withWidth ? QStringLiteral("\\draw[line width = %1pt] ").arg(a.values[4])
                                           : QStringLiteral("\\draw ");
         return start + QStringLiteral("(%1).. controls (%2) and (%3) .. (%4);")
                            .arg(a.values[0], a.values[1], a.values[2], a.values[3]);
       }},
      {"tikzinout",
       {{A::Text, "2点を曲線で結ぶ", "始点の座標 eg. 1,0"},
        {A::Text, "2点を曲線で結ぶ", "始点を出る角度 eg. 45"},
        {A::Text, "2点を曲線で結ぶ", "終点に入る角度 eg. 150"},
        {A::Text, "2点を曲線で結ぶ", "終点の座標 eg. 2,3"},
        Width("線分")},
       [](const DrawingAnswers &a) {
         const QString start = a.withWidth ? QStringLiteral("\\draw[line width = %1pt] ").arg(a.values[4])
                                           : QStringLiteral("\\draw ");
         return start + QStringLiteral("(%1) [out=%2, in=%3] to (%4);")
                            .arg(a.values[0], a.values[1], a.values[2], a.values[3]);
       }},
      {"tikzplot",
       {{A::Text, "媒介変数による曲線のプロット", "媒介変数 \\t の範囲 eg. 0:1", "0:1"},
        {A::Text, "媒介変数による曲線のプロット", "x座標の関数 (変数は\\t) eg. \\t", "\\t"},
        {A::Text, "媒介変数による曲線のプロット", "y座標の関数 (変数は\\t) eg. sqrt(\\t)"},
        Node("関数名または曲線名の位置"),
        {A::Text, "媒介変数による曲線のプロット", "線の太さ eg. 0.7pt", "0.7pt"}},
       [](const DrawingAnswers &a) {
         // This width is a plain Text answer typed with its unit (offered as "0.7pt"), so the
         // format adds no "pt". %4 is node text ending in " {};", and the caret move of -2 lands
         // between those braces.
         return QStringLiteral("\\draw [line width=%5] plot[domain = %1,variable=\\t,samples=200,smooth] ({%2},{%3}) %4")
             .arg(a.values[0], a.values[1], a.values[2], a.values[3], a.values[4]);
       },
       -2},
      {"tikznode",
       {{A::Text, "文字列", "文字列を挿入する点の座標 eg. 1,0", "1,0"}, Node("文字列")},
       [](const DrawingAnswers &a) { return QStringLiteral("\\draw (%1) %2").arg(a.values[0], a.values[1]); },
       -2},
      // The caret goes to the start of the placeholder for the command to repeat.
      {"tikzfor",
       {{A::Text, "繰り返し", "制御変数名 eg. \\k", "\\k"},
        {A::Text, "繰り返し", "繰り返しのパターン\neg. 1,..,100\neg. 1,5,..,100", "1,...,100"}},
       [](const DrawingAnswers &a) {
         return QStringLiteral("\\foreach %1 in {%2} 繰り返す命令;").arg(a.values[0], a.values[1]);
       },
       -7},
  };
}

} // namespace

// Built on the first call and kept for the program's life; DrawingCommands stores pointers to
// these items in its commands, so the list must not be rebuilt or copied.
const QList<DrawingItem> &DrawingItems() {
  static const QList<DrawingItem> items = MakeItems();
  return items;
}

// Linear search by object name: the first match wins, and nullptr means no item has that name.
const DrawingItem *FindDrawingItem(const QString &name) {
  for (const DrawingItem &item : DrawingItems())
    if (name == QLatin1String(item.name))
      return &item;
  return nullptr;
}

// Traces: "a" is at 0 in "ablr", so place 2 gives "node[above]"; "r" gives 8, "node[right]"; "rb"
// is at 6 in "laralbrb", so place 7 gives "node[below right]". An empty answer, or a one-letter
// answer that is not found, gives place 0.
QString DrawingNodeText(const QString &answer) {
  // One letter: a b l r; two: la ra lb rb.  Each names a place; anything else names none.
  int place = 0;
  if (answer.size() == 1)
    place = 2 * int(QStringLiteral("ablr").indexOf(answer) + 1);
  else if (answer.size() == 2)
    place = int(QStringLiteral("laralbrb").indexOf(answer) + 1);
  // Index 0 is the empty node; even indexes serve the single letters and odd ones the letter
  // pairs.
  static const char *const nodes[] = {"",           "node[above left]", "node[above]",       "node[above right]",
                                      "node[below]", "node[below left]", "node[left]",        "node[below right]",
                                      "node[right]"};
  // The braces after the node are where its text goes.
  return QLatin1String(nodes[place]) + QStringLiteral(" {};");
}

// Returns ok with the built text, or stops at the first answer that fails to parse, with an error
// naming that answer; no builder runs then.
DrawingResult AnswerDrawing(const DrawingItem &item, const DrawingAsker &ask) {
  DrawingAnswers answers;
  int startAngle = 0;
  auto notWhole = [](const QString &answer) {
    return DrawingResult{false, {}, QStringLiteral("'%1' は整数ではありません").arg(answer)};
  };
  for (const DrawingQuestion &q : item.questions) {
    const QString title = QString::fromUtf8(q.title);
    const QString prompt = QString::fromUtf8(q.prompt);
    // Each question starts from its initial answer, and the asker leaves it unchanged on Cancel,
    // so a cancelled Text question keeps it.
    QString answer = QString::fromUtf8(q.initial);
    switch (q.ask) {
    case A::Text:
      ask(title, prompt, answer);
      break;
    case A::StartAngle:
      ask(title, prompt, answer);
      // Parsed whether confirmed or not; a Cancel keeps the initial answer, which for the arc is
      // "30".
      if (!ParseWholeNumber(answer, &startAngle))
        return notWhole(answer);
      break;
    case A::EndAngle:
      // Widened to qint64 so a start angle near the int limit cannot overflow; a start of 45
      // offers "75". Any initial answer the item gives is replaced here.
      answer = QString::number(qint64(startAngle) + 30);
      ask(title, prompt, answer);
      break;
    case A::Width:
      // Only whether it was confirmed is kept as a flag; the typed width is still appended as a
      // value.
      answers.withWidth = ask(title, prompt, answer);
      break;
    case A::Fill:
      ask(title, prompt, answer);
      // Normalized so DrawOrFill only needs to compare with "1".
      answer = answer == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
      break;
    case A::NodePosition:
      ask(title, prompt, answer);
      answer = DrawingNodeText(answer);
      break;
    case A::ArrowTip: {
      int tip = 0;
      // A Cancel skips the parse and leaves tip at 0, the TikZ tip; only a confirmed answer that
      // is not a whole number is an error.
      if (ask(title, prompt, answer) && !ParseWholeNumber(answer, &tip))
        return notWhole(answer);
      answer = tip == 1 ? QStringLiteral("-latex") : tip == 2 ? QStringLiteral("-stealth") : QStringLiteral("->");
      break;
    }
    }
    // Appended for every question, so values[i] is always the answer to question i.
    answers.values << answer;
  }
  // The builder runs once, after the last question.
  return {true, item.text(answers), {}};
}
