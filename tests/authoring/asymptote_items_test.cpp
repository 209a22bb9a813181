// The Asy menu's snippets: the code each builds from its answers, the answers that choose a
// form (arrows, solids, the extruded kind, the width and the options), the point lists with
// their count and closure, and the answers that stop an item.

#include "authoring/AsymptoteItems.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Reply = std::optional<QString>; // a text confirms with that text, nullopt cancels
// A nullopt reply makes the asker below return false, so the item treats that question as
// cancelled; keeping it in the same list type lets the case tables mix cancellations with typed
// answers.
constexpr std::nullopt_t Cancel = std::nullopt;
const QString Offered = QStringLiteral("\x01"); // confirms the offered answer unchanged

// Plays the user for one item: each question takes the next scripted reply in order, and every
// question and closure prompt is logged, so tests can check wording and counts, and any replies
// left over show that the item asked fewer questions than the script expects.
struct Scripted {
  // closeIt defaults to false, so every closure question is declined unless a case says otherwise.
  Scripted(QList<Reply> script, bool closeIt = false) : answers(std::move(script)), yes(closeIt) {}
  // Consumed from the front, one per question; the tests expect it to be empty after a successful
  // run.
  QList<Reply> answers;
  // The single answer given to every closure question of this run.
  bool yes;
  QStringList asked;    // "title|prompt|offered answer" of each question
  QStringList closures; // "caption|text" of each closure question

  // Looks the item up by name; an unknown name fails the test and returns a default result instead
  // of dereferencing null.
  AsymptoteResult run(const char *name) {
    const AsymptoteItem *item = FindAsymptoteItem(QString::fromLatin1(name));
    EXPECT_NE(item, nullptr) << name;
    if (!item)
      return {};
    // The asker receives the offered text in answer and may overwrite it; returning false marks
    // the question cancelled.
    return AnswerAsymptote(
        *item,
        [this](const QString &title, const QString &prompt, QString &answer) {
          // Logged before any reply is taken, so an unexpected question is still recorded and
          // counted.
          asked << title + u'|' + prompt + u'|' + answer;
          // Running out of replies fails the test and cancels, so an item that asks more questions
          // than scripted still comes to an end.
          if (answers.isEmpty()) {
            ADD_FAILURE() << "an unexpected question: " << prompt.toStdString();
            return false;
          }
          const Reply next = answers.takeFirst();
          // An empty reply replaces the offered text, which Offered does not: in the first case
          // table the width "" gives linewidth(pt), while Offered gives linewidth(0.7pt).
          if (next && *next != Offered)
            answer = *next;
          // On Cancel the offered text stays in answer but false is returned, so a cancelled width
          // must not reach the code, e.g. draw((0,0)--(1,1)).
          return next.has_value();
        },
        [this](const QString &caption, const QString &text) {
          closures << caption + u'|' + text;
          return yes;
        });
  }
};

// Each case gives an item's replies in asking order, the answer to any closure question, and the
// exact text it must build.
TEST(AsymptoteItems, CodeFromItsAnswers) {
  const struct {
    const char *name;
    QList<Reply> answers;
    // Only matters to items that ask a closure question; the others never read it.
    bool close;
    const char *text;
  } cases[] = {
      // The width question: confirmed as offered, typed, confirmed empty, cancelled.
      {"AsySegMenu", {"0,0", "1,1", Offered}, false, "draw((0,0)--(1,1), linewidth(0.7pt));"},
      {"AsySegMenu", {"0,0", "1,1", Cancel}, false, "draw((0,0)--(1,1));"},
      {"AsySegMenu", {"0,0", "1,1", ""}, false, "draw((0,0)--(1,1), linewidth(pt));"},
      {"Asy3DSegMenu", {"0,0,0", "1,1,1", "2"}, false, "draw((0,0,0)--(1,1,1), linewidth(2pt));"},
      {"AsyCircle", {"1,2", "2.0", "1.5"}, false, "draw(circle((1,2),2.0),linewidth(1.5));"},
      {"AsyCircle", {"1,2", "2.0", Cancel}, false, "draw(circle((1,2),2.0));"},
      {"AsyArcMenu", {"1,2", "2.0", "45", "60", Cancel}, false, "draw(arc((1,2),2.0,45,60));"},
      {"AsyEllipse", {"1,2", "3.0", "2.0", "1"}, false, "draw(ellipse((1,2),3.0,2.0),linewidth(1));"},
      {"AsyBoxMenu", {"0,0", "2,1", "1"}, false, "draw(box((0,0),(2,1)), linewidth(1pt));"},
      {"AsyPolygon", {"6", Cancel}, false, "draw(polygon(6));"},
      {"Asy3DParallelogram", {"0,0,1", "1,-1,0", "2,1,1", Cancel}, false, "draw(plane((1,-1,0),(2,1,1),(0,0,1)));"},
      {"Asy3DCircle", {"0,0,1", "2", "1,1,1", "1"}, false, "draw(circle((0,0,1),2,(1,1,1)), linewidth(1pt));"},
      {"Asy3DArc", {"0,0,1", "1,0,1", "0,1,1", "0,0,1", Cancel}, false, "draw(arc((0,0,1),(1,0,1),(0,1,1),(0,0,1)));"},
      // Arrows: cancelled, each number, a number it does not know; blanks and a sign are numbers.
      {"AsyVectorMenu", {"0,0", "1,1", Cancel, Cancel}, false, "draw((0,0)--(1,1),Arrow());"},
      {"AsyVectorMenu", {"0,0", "1,1", "0", Cancel}, false, "draw((0,0)--(1,1),Arrow());"},
      {"AsyVectorMenu", {"0,0", "1,1", "1", Cancel}, false, "draw((0,0)--(1,1),ArcArrow());"},
      {"AsyVectorMenu", {"0,0", "1,1", "2", Cancel}, false, "draw((0,0)--(1,1),Arrow(SimpleHead));"},
      {"AsyVectorMenu", {"0,0", "1,1", " 3", "2"}, false, "draw((0,0)--(1,1), linewidth(2pt),ArcArrow(SimpleHead));"},
      {"AsyVectorMenu", {"0,0", "1,1", "4", Cancel}, false, "draw((0,0)--(1,1),Arrow(HookHead));"},
      {"AsyVectorMenu", {"0,0", "1,1", "5", Cancel}, false, "draw((0,0)--(1,1),ArcArrow(HookHead));"},
      {"AsyVectorMenu", {"0,0", "1,1", "+6", Cancel}, false, "draw((0,0)--(1,1),Arrow(TeXHead));"},
      {"AsyVectorMenu", {"0,0", "1,1", "7", Cancel}, false, "draw((0,0)--(1,1),Arrow());"},
      {"AsyVectorMenu", {"0,0", "1,1", "-1", Cancel}, false, "draw((0,0)--(1,1),Arrow());"},
      {"Asy3DVectorMenu", {"0,0,0", "1,1,1", Cancel, Cancel}, false, "draw((0,0,0)--(1,1,1),Arrow3());"},
      {"Asy3DVectorMenu", {"0,0,0", "1,1,1", "1", Cancel}, false, "draw((0,0,0)--(1,1,1),ArcArrow3());"},
      {"Asy3DVectorMenu", {"0,0,0", "1,1,1", "2", Cancel}, false, "draw((0,0,0)--(1,1,1),Arrow3(HookHead3));"},
      {"Asy3DVectorMenu", {"0,0,0", "1,1,1", "3", Cancel}, false, "draw((0,0,0)--(1,1,1),ArcArrow3(HookHead3));"},
      {"Asy3DVectorMenu",
       {"0,0,0", "1,1,1", "4", "1"},
       false,
       "draw((0,0,0)--(1,1,1), linewidth(1pt),Arrow3(TeXHead3));"},
      {"Asy3DVectorMenu", {"0,0,0", "1,1,1", "5", Cancel}, false, "draw((0,0,0)--(1,1,1),Arrow3());"},
      // Solids: the shape cancelled is the sphere; 7 and every other number the hemisphere.
      {"Asy3DSolid", {Cancel, Offered}, false, "draw(unitsphere,green);"},
      {"Asy3DSolid", {"1", "red"}, false, "draw(unitdisk,red);"},
      {"Asy3DSolid", {"2", Offered}, false, "draw(unitplane,green);"},
      {"Asy3DSolid", {"3", Cancel}, false, "draw(unitcube,gray(0.3));"},
      {"Asy3DSolid", {"4", Offered}, false, "draw(unitcylinder,green);"},
      {"Asy3DSolid", {"5", Offered}, false, "draw(unitcone,green);"},
      {"Asy3DSolid", {"6", Offered}, false, "draw(unitsolidcone,green);"},
      {"Asy3DSolid", {"7", Offered}, false, "draw(unithemisphere,green);"},
      {"Asy3DSolid", {"9", Offered}, false, "draw(unithemisphere,green);"},
      {"Asy3DSolid", {"-1", Offered}, false, "draw(unithemisphere,green);"},
      // Points joined and closed, or left open.
      {"AsyPolyLine", {"3", "0,0", "1,0", "1,1", Cancel}, true, "draw((0,0) -- (1,0) -- (1,1) -- cycle);"},
      {"AsyPolyLine", {"2", "0,0", "1,0", "1"}, false, "draw((0,0) -- (1,0), linewidth(1pt));"},
      {"AsyConnectPoints", {"2", "0,0", "1,1", Cancel}, true, "draw((0,0) .. (1,1) .. cycle);"},
      {"Asy3DPolyLine", {"2", "0,0,0", "1,0,1", Cancel}, true, "draw((0,0,0) -- (1,0,1) -- cycle);"},
      {"Asy3DConnectPoints", {"2", "0,0,0", Cancel, "2"}, false, "draw((0,0,0) .. (), linewidth(2pt));"},
      // Options confirmed (even empty) or cancelled.
      {"AsyFillDomain", {Offered}, false, "fill(定義済みの閉じたpathの名前,yellow);"},
      {"AsyFillDomain", {Cancel}, false, "fill(定義済みの閉じたpathの名前,gray(0.8));"},
      {"AsyPlaneDotMenu", {"1,2", "blue"}, false, "dot((1,2),blue);"},
      {"AsyPlaneDotMenu", {"1,2", Cancel}, false, "dot((1,2));"},
      {"Asy3DPoint", {"1,2,3", Offered}, false, "dot((1,2,3),red);"},
      {"Asy3DPoint", {"1,2,3", Cancel}, false, "dot((1,2,3));"},
      {"AsyLabel", {"$y=f(x)$", "0.5,1.5", "SE"}, false, "label(\"$y=f(x)$\",(0.5,1.5),SE);"},
      {"AsyLabel", {"A", "0,0", ""}, false, "label(\"A\",(0,0),);"},
      {"AsyLabel", {"A", "0,0", Cancel}, false, "label(\"A\",(0,0));"},
      // Transformations are prefixes; answers go in as typed.
      {"AsyTranslate", {" 2.5 , -1.5 "}, false, "shift( 2.5 , -1.5 )*"},
      {"AsyScale", {"0.8"}, false, "scale(0.8)*"},
      {"AsyRotate", {"30"}, false, "rotate(30)*"},
      // Several rows, the last without or with its line break.
      {"AsyFunctionGraph",
       {"f", "t", "t^2", "0,1", "g", Cancel},
       false,
       "real f(real t) {return t^2;}\npath g=graph(f,0,1);\ndraw(g);"},
      {"AsyParametricCurve",
       {"f", "t", "cos(t)", "sin(t)", "0,pi", "c", "1"},
       false,
       "pair f(real t) {return (cos(t),sin(t));}\npath c=graph(f,0,pi);\ndraw(c,linewidth(1));"},
      {"AsyImplicitFunctionGraph",
       {"f", "x^2+y^2-1", "c", "-2,-2", "2,2", Cancel},
       false,
       "real f(real x, real y) {return x^2+y^2-1;}\nguide [] [] c = contour(f,(-2,-2),(2,2),new real[] "
       "{0});\ndraw(c[0]);"},
      {"AsySpaceCurve",
       {"f", "t", "cos(t)", "sin(t)", "t", "0,1", "c", "2"},
       false,
       "triple f(real t) {return (cos(t),sin(t),t);}\npath3 c=graph(f,0,1, operator ..);\ndraw(c,linewidth(2));"},
      {"Asy3DPlane",
       {"H", "0,0,1", "1,0,0", "0,1,0"},
       false,
       "path3 H = plane((1,0,0),(0,1,0),(0,0,1));\ndraw(surface(H), surfacepen=gray);\n"},
      {"Asy3DRevolute",
       {"f", "t", "2+cos(t)", "sin(t)", "0", "0,2pi", "c", "s", "0,0,0", "0,1,0"},
       false,
       "triple f(real t) {return (2+cos(t),sin(t),0);}\npath3 c=graph(f,0,2pi, operator ..);\n"
       "surface s = surface((0,0,0),c,(0,1,0));\ndraw(s,surfacepen=material(white, emissivepen=0.2 white));\n"},
      {"Asy3DFunctionGraph",
       {"f", "x*y", "-1,-1", "1,1", "s"},
       false,
       "real f(pair t) {real x = t.x; real y = t.y;\nreturn x*y;}\nsurface s=surface(f,(-1,-1),(1,1), Spline);\n"
       "draw(s,surfacepen=white);\n"},
      {"Asy3DSurfaceMenu",
       {"f", "u", "v", "0", "0,0", "1,1", "s"},
       false,
       "triple f(pair t) {real u = t.x; real v = t.y;\nreturn (u,v,0);}\nsurface s=surface(f,(0,0),(1,1), Spline);\n"
       "draw(s,surfacepen=white);\n"},
      {"Asy3DImplicitFunctionGraph",
       {"f", "x+y+z", "-1,-1,-1", "1,1,1", "s"},
       false,
       "real f(real x, real y, real z) {\nreturn x+y+z;}\n"
       "surface s=implicitsurface(f,(-1,-1,-1),(1,1,1), overlapedges=true,nx=20, nz=5);\ndraw(s,surfacepen=white);\n"},
      // Every question cancelled: the code still goes in, with empty fields.
      {"AsyFunctionGraph",
       {Cancel, Cancel, Cancel, Cancel, Cancel, Cancel},
       false,
       "real (real ) {return ;}\npath =graph(,);\ndraw();"},
      {"AsyLabel", {Cancel, Cancel, Cancel}, false, "label(\"\",());"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh Scripted for each case, so neither replies nor logs carry over between cases.
    Scripted script(c.answers, c.close);
    const AsymptoteResult result = script.run(c.name);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.text, QString::fromUtf8(c.text));
    EXPECT_TRUE(result.error.isEmpty());
    // A leftover reply means the item stopped asking early, e.g. a width it never asked for.
    EXPECT_TRUE(script.answers.isEmpty()) << "questions left unasked: " << script.answers.size();
  }
}

// The log's third field is the offered answer, so the count and the points are offered empty and
// the width is offered as 0.7.
TEST(AsymptoteItems, ThePointListAsksEachPointByNumberThenWhetherToClose) {
  Scripted script({"3", "0,0", "1,0", "1,1", Offered}, true);
  const AsymptoteResult result = script.run("AsyPolyLine");
  // The closing " -- cycle" comes before the width option, not after it.
  EXPECT_EQ(result.text, QStringLiteral("draw((0,0) -- (1,0) -- (1,1) -- cycle, linewidth(0.7pt));"));
  EXPECT_EQ(script.asked, QStringList({
                              "点を折線で結ぶ|点の個数 eg. 5|",
                              "点を折線で結ぶ|1番目の点の座標 eg. 0.5,1.5|",
                              "点を折線で結ぶ|2番目の点の座標 eg. 0.5,1.5|",
                              "点を折線で結ぶ|3番目の点の座標 eg. 0.5,1.5|",
                              "点を折線で結ぶ|線の太さは何ポイントですか？ eg. 0.7\n(指定しないときはキャンセル)|0.7",
                          }));
  // Exactly one closure question, and it is asked only after every point has been given.
  EXPECT_EQ(script.closures, QStringList({"点を折線で結ぶ|終点と始点を結んで閉じた折線にしますか？"}));

  // A 3D curve is joined with " .. " and, when closed, ends with " .. cycle"; the cancelled width
  // adds no option.
  Scripted space({"2", "0,0,0", "1,1,1", Cancel}, true);
  EXPECT_EQ(space.run("Asy3DConnectPoints").text, QStringLiteral("draw((0,0,0) .. (1,1,1) .. cycle);"));
  EXPECT_EQ(space.closures, QStringList({"空間の点を曲線で結ぶ|終点と始点を結んで閉じた曲線にしますか？"}));
}

// A count that is not a whole number from 2 to 100 ends the item at once, without a message.
TEST(AsymptoteItems, APointCountOutOfRangeInsertsNothing) {
  // Every bad count is tried on all four point-list items, including the blank, the fraction and a
  // cancellation.
  for (const Reply &count : QList<Reply>{"1", "0", "-3", "", "five", "2.5", "101", Cancel}) {
    SCOPED_TRACE(count ? count->toStdString() : "cancelled");
    for (const char *name : {"AsyPolyLine", "AsyConnectPoints", "Asy3DPolyLine", "Asy3DConnectPoints"}) {
      Scripted script({count}, true);
      const AsymptoteResult result = script.run(name);
      EXPECT_FALSE(result.ok) << name;
      EXPECT_TRUE(result.text.isEmpty() && result.error.isEmpty()) << name;
      // Only the count was scripted, so any second question would also have failed the test
      // through ADD_FAILURE.
      EXPECT_EQ(script.asked.size(), 1) << name;
      EXPECT_TRUE(script.closures.isEmpty()) << name;
    }
  }
  // The upper bound: a count of 100 is accepted and then needs exactly 100 point replies, (0,0) to
  // (99,0), followed by a cancelled width.
  QList<Reply> hundred = {"100"};
  for (int i = 0; i < 100; ++i)
    hundred << QStringLiteral("%1,0").arg(i);
  hundred << Cancel;
  // The closure question, if asked, is declined by default, so the line stays open and no cycle
  // appears at the end.
  Scripted script(hundred);
  const AsymptoteResult result = script.run("AsyPolyLine");
  EXPECT_TRUE(result.ok);
  // Only the two ends are checked; the 98 points in between are joined the same way with " -- ".
  EXPECT_TRUE(result.text.startsWith(QStringLiteral("draw((0,0) -- (1,0) -- ")));
  EXPECT_TRUE(result.text.endsWith(QStringLiteral(" -- (99,0));")));
}

// The first reply picks the kind: 1 gives the first row's wording and an open end, while a
// cancellation, 0 or 2 all give the other wording and close with " -- cycle".
TEST(AsymptoteItems, TheExtrudedKindChoosesTheWordingAndTheClosing) {
  const QStringList answers = {"f", "t", "2+cos(t)", "sin(t)", "0", "0,2pi", "c", "0,0,1"};
  const struct {
    Reply kind;
    const char *title, *lastPrompt, *closing;
  } cases[] = {
      {"1", "柱の側面を描く", "柱の高さ方向のベクトル eg. 0,0,1", ""},
      {Cancel, "錐の側面を描く", "錐の頂点の座標 eg. 0,0,1", " -- cycle"},
      {"0", "錐の側面を描く", "錐の頂点の座標 eg. 0,0,1", " -- cycle"},
      {"2", "錐の側面を描く", "錐の頂点の座標 eg. 0,0,1", " -- cycle"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.kind ? c.kind->toStdString() : "cancelled");
    // The kind reply followed by the eight shared answers makes nine questions in all.
    QList<Reply> script = {c.kind};
    for (const QString &a : answers)
      script << a;
    Scripted s(script);
    const AsymptoteResult result = s.run("Asy3DExtrude");
    EXPECT_EQ(result.text, QStringLiteral("triple f(real t) {return (2+cos(t),sin(t),0);}\n"
                                          "path3 c=graph(f,0,2pi, operator ..);\n"
                                          "draw(extrude(c,(0,0,1)%1), material(gray,emissivepen=gray));\n")
                               .arg(QString::fromUtf8(c.closing)));
    // ASSERT rather than EXPECT, so that the indexing below stays in bounds.
    ASSERT_EQ(s.asked.size(), 9);
    // The kind question has its own title and offers 0, the default when it is cancelled.
    EXPECT_EQ(s.asked[0], QStringLiteral("錐・柱の側面|錐:0, 柱:1|0"));
    // Every question after the kind question uses the title chosen by the kind; asked[3] comes
    // right after the variable t is given at asked[2].
    for (int i = 1; i < 9; ++i)
      EXPECT_TRUE(s.asked[i].startsWith(QString::fromUtf8(c.title) + u'|')) << s.asked[i].toStdString();
    // The variable's name shows in the prompts that follow it.
    EXPECT_EQ(s.asked[3],
              QString::fromUtf8(c.title) + QStringLiteral("|底となる空間曲線の x 座標の関数の定義式 eg. 2+cos(t)|"));
    // asked[6] is the range question, which comes after the three coordinate functions.
    EXPECT_EQ(s.asked[6], QString::fromUtf8(c.title) + QStringLiteral("|変数 t の範囲 eg. 0,2pi|"));
    // The last question, offered empty, asks for the vector or apex that extrude receives as its
    // second argument.
    EXPECT_EQ(s.asked[8], QString::fromUtf8(c.title) + u'|' + QString::fromUtf8(c.lastPrompt) + u'|');
  }
}

// Only a confirmed choice is checked this way; a cancelled choice falls back to its default, as
// the first test shows.
TEST(AsymptoteItems, AConfirmedChoiceThatIsNotWholeStopsTheItem) {
  const struct {
    const char *name;
    QList<Reply> answers;
    const char *error;
  } cases[] = {
      {"AsyVectorMenu", {"0,0", "1,1", "abc"}, "'abc' は整数ではありません"},
      {"AsyVectorMenu", {"0,0", "1,1", ""}, "'' は整数ではありません"},
      {"AsyVectorMenu", {"0,0", "1,1", "1 "}, "'1 ' は整数ではありません"},
      {"Asy3DVectorMenu", {"0,0,0", "1,1,1", "1.0"}, "'1.0' は整数ではありません"},
      {"Asy3DSolid", {"cube"}, "'cube' は整数ではありません"},
      {"Asy3DExtrude", {"柱"}, "'柱' は整数ではありません"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Scripted script(c.answers);
    const AsymptoteResult result = script.run(c.name);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.text.isEmpty());
    EXPECT_EQ(result.error, QString::fromUtf8(c.error));
    // The failing reply is the last one scripted, so any later question would also have failed
    // through ADD_FAILURE.
    EXPECT_EQ(script.asked.size(), c.answers.size()); // nothing asked after it
  }
}

TEST(AsymptoteItems, TheTemplatesAskNothingAndOnlyTheImplicitItemsLeaveANotice) {
  // An empty script: any question asked by a template fails the test.
  Scripted plane({});
  const AsymptoteResult header = plane.run("AsyTemplate");
  EXPECT_TRUE(header.ok);
  EXPECT_TRUE(header.text.startsWith(QStringLiteral("settings.outformat = \"pdf\";\nsize(8cm);\n")));
  EXPECT_TRUE(header.text.endsWith(QStringLiteral("\n// import contour;// 方程式で定義された曲線を書くため\n")));
  Scripted space({});
  const AsymptoteResult header3 = space.run("Asy3DTemplate");
  EXPECT_TRUE(
      header3.text.startsWith(QStringLiteral("settings.outformat = \"pdf\";\nsize(8cm,0);\nsettings.render=4;\n")));
  EXPECT_TRUE(header3.text.endsWith(QStringLiteral("\n// currentprojection=orthographic((5,2,3));\n")));
  EXPECT_TRUE(plane.asked.isEmpty() && space.asked.isEmpty());

  // Twenty cancellations cover the longest script in this file (Asy3DRevolute's ten answers); the
  // notice is checked even though every question is cancelled.
  for (const AsymptoteItem &item : AsymptoteItems()) {
    SCOPED_TRACE(item.name);
    QList<Reply> cancelled;
    for (int i = 0; i < 20; ++i)
      cancelled << Cancel;
    Scripted script(cancelled);
    const AsymptoteResult result = script.run(item.name);
    const QString name = QString::fromLatin1(item.name);
    // Of all the items, only the two implicit ones must leave a notice; every other item must
    // leave it empty.
    if (name == QLatin1String("AsyImplicitFunctionGraph"))
      EXPECT_EQ(result.notice,
                QStringLiteral("テンプレートで入力した//import contour のコメントマーク//を削除してください。"));
    else if (name == QLatin1String("Asy3DImplicitFunctionGraph"))
      EXPECT_EQ(
          result.notice,
          QStringLiteral("テンプレートで入力した//import smoothcontour3; のコメントマーク//を削除してください。"));
    else
      EXPECT_TRUE(result.notice.isEmpty());
  }
}

TEST(AsymptoteItems, TheMenuHoldsThePlaneItemsThenTheSpaceSubmenu) {
  const QList<InsertionItem> &rows = AsymptoteMenuItems();
  QStringList level1, level2;
  for (const InsertionItem &row : rows) {
    // The flag is checked on every row, including rows without a name.
    EXPECT_FALSE(row.row.flags & mfEditsText) << (row.row.name ? row.row.name : "-");
    // Rows with a null name go into neither list; level 1 rows are plane items, and any other
    // level counts as the space submenu.
    if (row.row.name)
      (row.row.level == 1 ? level1 : level2) << QString::fromLatin1(row.row.name);
  }
  ASSERT_FALSE(level1.isEmpty());
  EXPECT_EQ(level1.first(), QStringLiteral("AsyTemplate"));
  EXPECT_EQ(level1.last(), QStringLiteral("Asy3DMenus"));
  EXPECT_EQ(level2.first(), QStringLiteral("Asy3DTemplate"));
  // Leaving out the Asy3DMenus entry that opens the submenu, there are 19 plane rows; the submenu
  // holds 18.
  EXPECT_EQ(level1.size() - 1, 19);
  EXPECT_EQ(level2.size(), 18);
  // Each item appears exactly once, and in the level that matches its inSpace flag.
  for (const AsymptoteItem &item : AsymptoteItems())
    EXPECT_EQ((item.inSpace ? level2 : level1).count(QString::fromLatin1(item.name)), 1) << item.name;
}

} // namespace
