// The picture and TikZ drawing commands: the questions each asks, what it builds from the
// answers, and the answers that choose a form.

#include "authoring/DrawingItems.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Answers in order: a text confirms with that text, nullopt cancels.
struct Scripted {
  // Answers are consumed front to back, one per question.
  explicit Scripted(QList<std::optional<QString>> script) : answers(std::move(script)) {}
  QList<std::optional<QString>> answers;
  // Each entry records the answer field as the question arrives, so it shows the value offered
  // before any scripted answer replaces it.
  QStringList asked;      // "title|prompt|offered answer" of each question
  // An unknown name records a failure and returns a default-constructed result.
  DrawingResult run(const char *name) {
    const DrawingItem *item = FindDrawingItem(QString::fromLatin1(name));
    EXPECT_NE(item, nullptr) << name;
    if (!item)
      return {};
    // AnswerDrawing passes each question with answer preset to the offered value; a scripted text
    // overwrites it and confirms, while Cancel leaves it and returns false, so e.g. tikzrectangle
    // with two cancels still draws (0,0) rectangle (1,1).
    return AnswerDrawing(*item, [this](const QString &title, const QString &prompt, QString &answer) {
      asked << title + u'|' + prompt + u'|' + answer;
      // Running out of answers means the item asked more questions than scripted: the test fails
      // and the question is cancelled.
      if (answers.isEmpty()) {
        ADD_FAILURE() << "an unexpected question: " << prompt.toStdString();
        return false;
      }
      const std::optional<QString> next = answers.takeFirst();
      if (next)
        answer = *next;
      return next.has_value();
    });
  }
};

constexpr std::nullopt_t Cancel = std::nullopt;

// Each case lists answers in question order; e.g. tikzvector's tip answer 0, 1 and 2 gives ->,
// -latex and -stealth, 7 or Cancel falls back to ->, and tikzarc with the end angle cancelled uses
// the start plus 30, 45 becoming 75.
TEST(DrawingItems, CommandsFromTheirAnswers) {
  const struct {
    const char *name;
    QList<std::optional<QString>> answers;
    const char *text;
  } cases[] = {
      {"put1", {}, "\\put(,){}"},
      {"makebox1", {"20", "10"}, "\\makebox(20,10){}"},
      {"makebox1", {Cancel, Cancel}, "\\makebox(,){}"},
      {"framebox1", {"1/2", "3"}, "\\framebox(1/2,3){}"},
      {"dashbox1", {"20", "10"}, "\\dashbox(20,10){}"},
      {"line1", {"1", "-2", "30"}, "\\line(1,-2){30}"},
      {"vector1", {"0", "1", "5"}, "\\vector(0,1){5}"},
      {"circle1", {"8"}, "\\circle{8}"},
      {"N11", {"4"}, "\\circle*{4}"},
      {"oval1", {"20", "10"}, "\\oval(20,10)"},
      {"qbezier1", {"50", "0,0", "10,20", "20,0"}, "\\qbezier[50](0,0)(10,20)(20,0)"},
      {"thicklines1", {}, "\\thicklines"},
      {"thinlines1", {}, "\\thinlines"},
      {"multiput1", {"0,0", "5,5", "4"}, "\\multiput(0,0)(5,5){4}{}"},
      {"tikzline", {"0,0", "1,1", Cancel}, "\\draw (0,0)--(1,1);"},
      {"tikzline", {"0,0", "1,1", "2"}, "\\draw[line width=2pt]  (0,0)--(1,1);"},
      {"tikzline", {"0,0", "1,1", ""}, "\\draw[line width=pt]  (0,0)--(1,1);"},   // confirmed empty
      {"tikzvector", {"0,0", "1,1", "0", Cancel}, "\\draw[->] (0,0)--(1,1);"},
      {"tikzvector", {"0,0", "1,1", "1", "3"}, "\\draw[-latex] [line width=3pt] (0,0)--(1,1);"},
      {"tikzvector", {"0,0", "1,1", "2", Cancel}, "\\draw[-stealth] (0,0)--(1,1);"},
      {"tikzvector", {"0,0", "1,1", "7", Cancel}, "\\draw[->] (0,0)--(1,1);"},
      {"tikzvector", {"0,0", "1,1", Cancel, Cancel}, "\\draw[->] (0,0)--(1,1);"},
      {"tikzrectangle", {"0,0", "1,1", Cancel}, "\\draw (0,0) rectangle (1,1);"},
      {"tikzrectangle", {Cancel, Cancel, "1"}, "\\draw[line width=1pt]  (0,0) rectangle (1,1);"},
      {"tikzcircle", {"0,0", "1", "0"}, "\\draw (0,0) circle (1);"},
      {"tikzcircle", {"0,0", "1", "1"}, "\\fill[black!20] (0,0) circle (1);"},
      {"tikzcircle", {"0,0", "1", " 1"}, "\\draw (0,0) circle (1);"},   // only "1" exactly fills
      {"tikzcircle", {"0,0", "1", Cancel}, "\\draw (0,0) circle (1);"},
      {"tikzarc", {"0,0", "1", "30", "60", "0"}, "\\draw (0,0) arc [start angle = 30, end angle = 60, radius = 1];"},
      {"tikzarc", {"1,2", "2", "45", Cancel, "1"},
       "\\fill[black!20] (1,2) arc [start angle = 45, end angle = 75, radius = 2];"},
      {"tikzellips", {Cancel, Cancel, Cancel, Cancel, Cancel},
       "\\draw (0,0) circle [x radius = 1,y radius = 1/2, rotate = 0];"},
      {"tikzellips", {"1,1", "2", "1", "30", "1"}, "\\fill[black!20] (1,1) circle [x radius = 2,y radius = 1, rotate = 30];"},
      {"tikzbezier", {"1,0", "2,0", "3,2", "2,3", Cancel}, "\\draw (1,0).. controls (2,0) and (3,2) .. (2,3);"},
      {"tikzbezier", {"1,0", "2,0", "3,2", "2,3", "2"}, "\\draw[line width = 2pt] (1,0).. controls (2,0) and (3,2) .. (2,3);"},
      {"tikzinout", {"1,0", "45", "150", "2,3", Cancel}, "\\draw (1,0) [out=45, in=150] to (2,3);"},
      {"tikzinout", {"1,0", "45", "150", "2,3", "1"}, "\\draw[line width = 1pt] (1,0) [out=45, in=150] to (2,3);"},
      {"tikzplot", {Cancel, Cancel, "sqrt(\\t)", "a", Cancel},
       "\\draw [line width=0.7pt] plot[domain = 0:1,variable=\\t,samples=200,smooth] ({\\t},{sqrt(\\t)}) node[above] {};"},
      {"tikznode", {"1,0", Cancel}, "\\draw (1,0) node[right] {};"},
      {"tikzfor", {Cancel, Cancel}, "\\foreach \\k in {1,...,100} 繰り返す命令;"},
  };
  // A fresh Scripted per case keeps one case's leftover answers out of the next.
  for (const auto &c : cases) {
    Scripted script{c.answers};
    const DrawingResult result = script.run(c.name);
    EXPECT_TRUE(result.ok) << c.name;
    EXPECT_EQ(result.text, QString::fromUtf8(c.text)) << c.name;
    // Empty here, together with the failure on extra questions, means the item asked exactly as
    // many questions as the case lists.
    EXPECT_TRUE(script.answers.isEmpty()) << c.name << ": questions left unasked";
  }
}

// Only the eight listed codes give a node position; any other answer, empty or upper case
// included, gives " {};" with a leading space and no node.
TEST(DrawingItems, NodePositions) {
  const char *cases[][2] = {{"a", "node[above] {};"},       {"b", "node[below] {};"},
                            {"l", "node[left] {};"},        {"r", "node[right] {};"},
                            {"la", "node[above left] {};"}, {"ra", "node[above right] {};"},
                            {"lb", "node[below left] {};"}, {"rb", "node[below right] {};"},
                            {"x", " {};"},                  {"", " {};"},
                            {"abc", " {};"},                {"A", " {};"}};
  for (const auto &c : cases)
    EXPECT_EQ(DrawingNodeText(QString::fromLatin1(c[0])), QString::fromLatin1(c[1])) << c[0];
}

TEST(DrawingItems, QuestionsAsOffered) {
  // " 45" with a leading space is still read as 45, which is why the offered end angle is 75.
  Scripted arc{{Cancel, Cancel, " 45", Cancel, Cancel}};
  EXPECT_TRUE(arc.run("tikzarc").ok);
  ASSERT_EQ(arc.asked.size(), 5);
  EXPECT_EQ(arc.asked[0], "円弧|始点の座標 eg. 1/2,1.3|0,0");
  EXPECT_EQ(arc.asked[2], "円弧|始点の角度(度数法) eg. 30|30");
  EXPECT_EQ(arc.asked[3], "円弧|終点の角度(度数法) eg. 60|75");   // the start angle plus 30
  EXPECT_EQ(arc.asked[4], "円弧|塗りつぶすしますか (0:いいえ, 1:はい)|0");

  // The line width question offers an empty answer.
  Scripted line{{"0,0", "1,1", Cancel}};
  line.run("tikzline");
  EXPECT_EQ(line.asked.last(), "線分|線の太さは何ポイントですか？ eg. 2\n(指定しないときはキャンセル)|");

  Scripted node{{Cancel, Cancel}};
  node.run("tikznode");
  EXPECT_EQ(node.asked.last(), "文字列|上下左右\n 上:a,下:b 左:l, 右:r\n 左上:la, 右上:ra, 左下:lb, 右下:rb|r");

  // The loop offers 1,...,100 as its pattern, the same text the default command in
  // CommandsFromTheirAnswers contains.
  Scripted loop{{Cancel, Cancel}};
  loop.run("tikzfor");
  EXPECT_EQ(loop.asked.last(), "繰り返し|繰り返しのパターン\neg. 1,..,100\neg. 1,5,..,100|1,...,100");
}

// A non-integer answer to an integer question ends at once with ok false and an error quoting the
// answer: the arc asks 3 of its 5 questions.
TEST(DrawingItems, AnswersThatMustBeWholeNumbers) {
  Scripted arc{{"0,0", "1", "4.5"}};
  DrawingResult result = arc.run("tikzarc");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "'4.5' は整数ではありません");
  EXPECT_EQ(arc.asked.size(), 3);   // stopped at once

  // The arrow-tip answer must be an integer as well.
  Scripted vector{{"0,0", "1,1", "x"}};
  result = vector.run("tikzvector");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "'x' は整数ではありません");
}

// caretColumns moves the caret back from the end of the inserted text: put1's -4 lands between "("
// and ",){}", the boxes' -1 inside the final braces, 0 leaves it at the end.
TEST(DrawingItems, CaretMoves) {
  const struct {
    const char *name;
    int columns;
  } cases[] = {{"put1", -4},      {"makebox1", -1}, {"framebox1", -1}, {"dashbox1", -1}, {"multiput1", -1},
               {"tikzplot", -2}, {"tikznode", -2}, {"tikzfor", -7},    {"line1", 0},     {"tikzline", 0}};
  for (const auto &c : cases)
    EXPECT_EQ(FindDrawingItem(c.name)->caretColumns, c.columns) << c.name;
  // The for loop's caret lands at the start of the placeholder for the command to repeat.
  const QString text = QStringLiteral("\\foreach \\k in {1,...,100} 繰り返す命令;");
  // The placeholder and its semicolon are exactly the last 7 characters, so -7 lands at the
  // placeholder's start.
  EXPECT_EQ(text.mid(text.size() - 7), QStringLiteral("繰り返す命令;"));
  // 24 items in all; the typeset test checks that its two submenus hold the same number.
  EXPECT_EQ(DrawingItems().size(), 24);
}

} // namespace
