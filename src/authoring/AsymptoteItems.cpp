/*
 * Holds the table of Asymptote insertion commands and turns an author's answers into Asymptote
 * code. Each item pairs a menu name and caption with a list of questions and a function that
 * builds code from the answers. AnswerAsymptote asks the questions in order through the caller's
 * callbacks, collects one string per question and hands them to that function. AsymptoteItems
 * builds the table once, FindAsymptoteItem looks entries up by name, and AsymptoteMenuItems
 * derives menu rows from the same order, placing every space item under one 3D submenu.
 */
#include "authoring/AsymptoteItems.h"

#include "authoring/InputDialogLayout.h"

#include <initializer_list>

namespace {

using A = AsymptoteAsk;
using Answers = AsymptoteAnswers;

// Every Width question shows this prompt, which tells the author to cancel for no width; Width
// offers 0.7 as the starting answer.
const char *const kWidthPrompt = "線の太さは何ポイントですか？ eg. 0.7\n(指定しないときはキャンセル)";
// AnswerAsymptote asks this instead of a point question's own prompt to get the number of points;
// the question's own prompt is then used for each point.
const char *const kCountPrompt = "点の個数 eg. 5";

// Only the kind, title and prompt are set; echo, initial text and the prism variants keep the
// struct's defaults.
AsymptoteQuestion Ask(const char *title, const char *prompt) { return {A::Text, title, prompt}; }
// A prompt that shows an earlier answer (the variable's name) in place of "%1".
AsymptoteQuestion Echo(const char *title, const char *prompt, int echo) { return {A::Text, title, prompt, "", echo}; }
// Whether the author confirms this question, not what the answer holds, sets withWidth; the
// confirmed number then fills the width slot of PointWidthEnd or BareWidthEnd.
AsymptoteQuestion Width(const char *title) { return {A::Width, title, kWidthPrompt, "0.7"}; }
// Confirming sets withOption; the initial value offered may be empty, as it is for the label
// direction.
AsymptoteQuestion Option(const char *title, const char *prompt, const char *initial) {
  return {A::Option, title, prompt, initial};
}

// The code as the pieces it is made of, in order.
QString Code(std::initializer_list<QString> pieces) {
  QString code;
  for (const QString &piece : pieces)
    code += piece;
  return code;
}

// Two ways to end a draw call with a width: in points after a blank, or as a bare number.
QString PointWidthEnd(const Answers &a, int w) {
  // With width 0.7 this gives ", linewidth(0.7pt));" and without a width ");". Either way it
  // closes the draw call that its caller left open.
  return a.withWidth ? Code({", linewidth(", a.values[w], "pt));"}) : QStringLiteral(");");
}
QString BareWidthEnd(const Answers &a, int w) {
  // Makes the same choice without the pt unit and the blank, so width 0.7 gives
  // ",linewidth(0.7));".
  return a.withWidth ? Code({",linewidth(", a.values[w], "));"}) : QStringLiteral(");");
}

// The segment and the vector share their drawing; the vector adds its arrow after the width.
QString Segment(const Answers &a) { return Code({"draw((", a.values[0], ")--(", a.values[1], ")"}); }
QString Vector(const Answers &a) {
  if (a.withWidth)
    return Code({Segment(a), ", linewidth(", a.values[3], "pt),", a.values[2], ");"});
  return Code({Segment(a), ",", a.values[2], ");"});
}
// Answers 0 and 1 are opposite corners and answer 2 is the width, so 0,0 and 2,1 with no width
// give "draw(box((0,0),(2,1)));".
QString Box(const Answers &a) {
  return Code({"draw(box((", a.values[0], "),(", a.values[1], "))", PointWidthEnd(a, 2)});
}
// The points' path, closed or not, and the width.
QString PointPath(const Answers &a) { return Code({"draw(", a.values[0], a.values[1], PointWidthEnd(a, 2)}); }
// Answer 1 is the colour and is written only when its question was confirmed: 1,2 with red gives
// "dot((1,2),red);".
QString Dot(const Answers &a) {
  return a.withOption ? Code({"dot((", a.values[0], "),", a.values[1], ");"}) : Code({"dot((", a.values[0], "));"});
}

// A function of one parameter into space and its graph: the first two rows of the space curve,
// the surface of revolution and the extruded side.
QString SpaceGraph(const Answers &a, int first) {
  const QStringList &v = a.values;
  // Reads seven consecutive answers from first: function name, parameter, x, y, z, range and curve
  // name. From f1, t, cos(t), sin(t), t, 0,2pi and c1 it writes "triple f1(real t) {return
  // (cos(t),sin(t),t);}" and then "path3 c1=graph(f1,0,2pi, operator ..);", each on its own line.
  const int f = first, t = first + 1, x = first + 2, y = first + 3, z = first + 4, r = first + 5, c = first + 6;
  return Code({"triple ", v[f], "(real ", v[t], ") {return (", v[x], ",", v[y], ",", v[z], ");}\n", "path3 ", v[c],
               "=graph(", v[f], ",", v[r], ", operator ..);\n"});
}

// Each segment-like item appends its further questions after these two, so start and end are
// always answers 0 and 1.
QList<AsymptoteQuestion> SegmentQuestions(const char *title, const char *start, const char *end) {
  return {Ask(title, start), Ask(title, end)};
}

// The bottom curve of the extruded side: the title says cone or prism, as the kind question chose.
AsymptoteQuestion Extruded(const char *prompt, int echo = -1) {
  // Once the kind question picks a prism, AnswerAsymptote swaps in the prism title; echo, when it
  // is given, names the earlier answer that replaces %1.
  return {A::Text, "錐の側面を描く", prompt, "", echo, "柱の側面を描く"};
}

// AnswerAsymptote appends exactly one answer per question, so an index in a text lambda is that
// question's place in its list, and inserting a question shifts every later index. This order is
// also the menu order, and AsymptoteMenuItems expects every plane item to come before the first
// space item.
QList<AsymptoteItem> MakeItems() {
  return {
      // The plane.
      {"AsyTemplate",
       "テンプレート(&T)",
       false,
       {},
       [](const Answers &) {
         // This item asks no questions and always inserts the same text. The contour import stays
         // commented out until the author needs an implicit curve.
         return QStringLiteral("settings.outformat = \"pdf\";\n"
                               "size(8cm);\n"
                               "defaultpen(fontsize(10));\n"
                               "unitsize(1cm);\n"
                               "import graph;// 関数のグラフを書くため\n"
                               "// import contour;// 方程式で定義された曲線を書くため\n");
       }},
      {"AsySegMenu", "線分(&L)", false,
       SegmentQuestions("線分を描く", "始点の座標 eg. 0.5,1.5", "終点の座標 eg. 1.5,2.2") << Width("線分を描く"),
       [](const Answers &a) { return Segment(a) + PointWidthEnd(a, 2); }},
      {"AsyVectorMenu", "ベクトル(&V)", false,
       SegmentQuestions("ベクトルを描く", "始点の座標 eg. 0.5,1.5", "終点の座標 eg. 1.5,2.2")
           << AsymptoteQuestion{A::Arrow, "ベクトルを描く",
                                "矢印の形を選択してください。標準:0, Arc:1, Simple:2, ArcSimple:3, Hook:4, ArcHook:5, "
                                "TeX:6"}
           << Width("ベクトルを描く"),
       Vector},
      {"AsyBoxMenu", "長方形(&B)", false,
       SegmentQuestions("長方形を描く", "左下の点の座標 eg. 0.5,1.5", "右上の点の座標 eg. 1.5,2.2")
           << Width("長方形を描く"),
       Box},
      {"AsyPolygon",
       "正多角形(&R)",
       false,
       {Ask("(単位円に内接する)正n角形を描く", "nの値 eg. 5"), Width("(単位円に内接する)正n角形を描く")},
       [](const Answers &a) {
         // The polygon asks only for n before the width, so the width is answer 1: n 5 with width
         // 0.7 gives "draw(polygon(5), linewidth(0.7pt));".
         return Code({"draw(polygon(", a.values[0], ")", PointWidthEnd(a, 1)});
       }},
      {"AsyPolyLine",
       "点を折線で結ぶ(&W)",
       false,
       {{A::LinePoints, "点を折線で結ぶ", "番目の点の座標 eg. 0.5,1.5"},
        {A::Closure, "点を折線で結ぶ", "終点と始点を結んで閉じた折線にしますか？"},
        Width("点を折線で結ぶ")},
       PointPath},
      {"AsyConnectPoints",
       "点を曲線で結ぶ(&X)",
       false,
       {{A::CurvePoints, "点を曲線で結ぶ", "番目の点の座標 eg. 0.5,1.5"},
        {A::Closure, "点を曲線で結ぶ", "終点と始点を結んで閉じた折線にしますか？"},
        Width("点を曲線で結ぶ")},
       PointPath},
      {"AsyCircle",
       "円(&C)",
       false,
       {Ask("円を描く", "中心の座標 eg. 1,2"), Ask("円を描く", "半径 eg. 2.0"), Width("円を描く")},
       [](const Answers &a) {
         // Centre 0 and radius 1 come before width 2, so 1,2 and 2.0 with no width give
         // "draw(circle((1,2),2.0));".
         return Code({"draw(circle((", a.values[0], "),", a.values[1], ")", BareWidthEnd(a, 2)});
       }},
      {"AsyArcMenu",
       "円弧(&A)",
       false,
       {Ask("円弧を描く", "中心の座標 eg. 1,2"), Ask("円弧を描く", "半径 eg. 2.0"),
        Ask("円弧を描く", "始点の角度(度数法) eg. 45"), Ask("円弧を描く", "終点の角度(度数法) eg. 60"),
        Width("円弧を描く")},
       [](const Answers &a) {
         // Centre, radius and the two angles in degrees fill answers 0 to 3, so the width is
         // answer 4.
         return Code({"draw(arc((", a.values[0], "),", a.values[1], ",", a.values[2], ",", a.values[3], ")",
                      BareWidthEnd(a, 4)});
       }},
      {"AsyEllipse",
       "楕円(&E)",
       false,
       {Ask("楕円を描く", "中心の座標 eg. 1,2"), Ask("楕円を描く", "x軸方向の半径 eg. 3.0"),
        Ask("楕円を描く", "ｙ軸方向半径 eg. 2.0"), Width("楕円を描く")},
       [](const Answers &a) {
         return Code({"draw(ellipse((", a.values[0], "),", a.values[1], ",", a.values[2], ")", BareWidthEnd(a, 3)});
       }},
      {"AsyFunctionGraph",
       "関数グラフ(&G)",
       false,
       {Ask("関数のグラフを描く", "関数に付ける名前 eg. f1"), Ask("関数のグラフを描く", "変数名 eg. x"),
        Echo("関数のグラフを描く", "関数の定義式 eg. sin(%1)", 1),
        Echo("関数のグラフを描く", "変数 %1 の範囲 eg. 0,2pi", 1),
        Ask("関数のグラフを描く", "関数のグラフの名前 eg. g1"), Width("関数のグラフを描く")},
       [](const Answers &a) {
         const QStringList &v = a.values;
         // Answers are name 0, variable 1, formula 2, range 3, graph name 4 and width 5. From f1,
         // x, sin(x), 0,2pi, g1 and 0.7 it defines f1, sets g1=graph(f1,0,2pi) and ends with
         // "draw(g1,linewidth(0.7));".
         return Code({"real ", v[0], "(real ", v[1], ") {return ", v[2], ";}\n", "path ", v[4], "=graph(", v[0], ",",
                      v[3], ");\n", "draw(", v[4], BareWidthEnd(a, 5)});
       },
       nullptr,
       true},
      {"AsyParametricCurve",
       "パラメータ表示された曲線(&P)",
       false,
       {Ask("パラメータ表示された曲線を描く", "2次元ベクトル値関数に付ける名前 eg. f1"),
        Ask("パラメータ表示された曲線を描く", "変数名 eg. t"),
        Echo("パラメータ表示された曲線を描く", "x 座標の関数の定義式 eg. cos(%1)", 1),
        Echo("パラメータ表示された曲線を描く", "y 座標の関数の定義式 eg. sin(%1)", 1),
        Echo("パラメータ表示された曲線を描く", "変数 %1 の範囲 eg. 0,2pi", 1),
        Ask("パラメータ表示された曲線を描く", "曲線の名前 eg. c1"), Width("パラメータ表示された曲線を描く")},
       [](const Answers &a) {
         const QStringList &v = a.values;
         // Like the function graph, except that the x and y formulas take answers 2 and 3, so the
         // range is 4, the curve name 5 and the width 6.
         return Code({"pair ", v[0], "(real ", v[1], ") {return (", v[2], ",", v[3], ");}\n", "path ", v[5], "=graph(",
                      v[0], ",", v[4], ");\n", "draw(", v[5], BareWidthEnd(a, 6)});
       }},
      {"AsyImplicitFunctionGraph",
       "方程式で定義された曲線(&I)",
       false,
       {Ask("方程式で定義された曲線を描く", "2変数関数に付ける名前 eg. f1"),
        Ask("方程式で定義された曲線を描く", "2変数 x, y の関数の定義式 eg. y^2-(x^3-x)"),
        Ask("方程式で定義された曲線を描く", "曲線の名前 eg. c1"),
        Ask("方程式で定義された曲線を描く", "曲線を描く領域の左下の点の座標 eg. 0.5,1.5"),
        Ask("方程式で定義された曲線を描く", "曲線を描く領域の右上の点の座標 eg. 1.5,2.2"),
        Width("方程式で定義された曲線を描く")},
       [](const Answers &a) {
         const QStringList &v = a.values;
         // contour is called with the single level 0, so the curve is where the function is zero,
         // and the first contour, for example c1[0], is drawn.
         return Code({"real ", v[0], "(real x, real y) {return ", v[1], ";}\n", "guide [] [] ", v[2], " = contour(",
                      v[0], ",(", v[3], "),(", v[4], "),new real[] {0});\n", "draw(", v[2], "[0]", BareWidthEnd(a, 5)});
       },
       "テンプレートで入力した//import contour のコメントマーク//を削除してください。"},
      // The author types the name of a closed path over the words that stand for it.
      {"AsyFillDomain",
       "領域の塗りつぶし(&F)",
       false,
       {Option("領域を塗りつぶす", "塗りつぶす色は？ eg. yellow\n(グレーのときはキャンセル)", "yellow")},
       [](const Answers &a) {
         // With the colour confirmed, yellow is written as the fill colour; when it is cancelled,
         // gray(0.8) is used.
         return Code(
             {"fill(定義済みの閉じたpathの名前", a.withOption ? Code({",", a.values[0], ");"}) : ",gray(0.8));"});
       }},
      {"AsyTranslate",
       "平行移動(&M)",
       false,
       {Ask("平行移動", "加えるベクトル eg. 2.5,-1.5")},
       [](const Answers &a) {
         // The result ends with * and has no operand, leaving the author to type what it applies
         // to after it: 2.5,-1.5 gives "shift(2.5,-1.5)*".
         return Code({"shift(", a.values[0], ")*"});
       }},
      {"AsyScale",
       "拡大縮小(&S)",
       false,
       {Ask("拡大縮小", "何倍しますか？ eg. 0.8")},
       [](const Answers &a) {
         return Code({"scale(", a.values[0], ")*"});
       }},
      {"AsyRotate",
       "回転(&O)",
       false,
       {Ask("回転", "何度回転しますか？ eg. 30")},
       [](const Answers &a) {
         return Code({"rotate(", a.values[0], ")*"});
       }},
      {"AsyPlaneDotMenu",
       "点(&D)",
       false,
       {Ask("点を描く", "点の座標 eg. 0.5,1.5"),
        Option("点を描く", "点の色は？ eg. yellow\n(黒のときはキャンセル)", "yellow")},
       Dot},
      {"AsyLabel",
       "ラベル(&N)",
       false,
       {Ask("ラベルを付ける", "ラベル名 eg. $y=f(x)$"), Ask("ラベルを付ける", "ラベル位置の座標 eg. 0.5,1.5"),
        Option("ラベルを付ける", "東西南北(EWSN)のオプション eg. SE\n(なしのときはキャンセル)", "")},
       [](const Answers &a) {
         return Code(
             {"label(\"", a.values[0], "\",(", a.values[1], ")", a.withOption ? Code({",", a.values[2], ");"}) : ");"});
       }},

      // Space.
      {"Asy3DTemplate",
       "テンプレート(&T)",
       true,
       {},
       [](const Answers &) {
         // The space template imports three and leaves graph3, smoothcontour3 and several
         // projections commented out for the author to choose from.
         return QStringLiteral("settings.outformat = \"pdf\";\n"
                               "size(8cm,0);\n"
                               "settings.render=4;\n"
                               "settings.prc = false;\n"
                               "defaultpen(fontsize(10));\n"
                               "unitsize(1cm);\n"
                               "import three;\n"
                               "// import graph3;\n"
                               "// import smoothcontour3;\n"
                               "// currentprojection=oblique;\n"
                               "// currentprojection=obliqueX;\n"
                               "// currentprojection=obliqueY;\n"
                               "// currentprojection=perspective(5,2,3);\n"
                               "// currentprojection=orthographic((5,2,3));\n");
       }},
      {"Asy3DSegMenu", "空間の線分(&L)", true,
       SegmentQuestions("空間の線分", "始点の座標 eg. 0.5,1.5,2.0", "終点の座標 eg. 1.5,2.2,1.5")
           << Width("空間の線分"),
       [](const Answers &a) { return Segment(a) + PointWidthEnd(a, 2); }},
      {"Asy3DVectorMenu", "空間のベクトル(&V)", true,
       SegmentQuestions("空間のベクトル", "始点の座標 eg. 0.5,1.5,2.0", "終点の座標 eg. 1.5,2.2,1.5")
           << AsymptoteQuestion{A::Arrow3, "空間のベクトルの矢印の形", "標準:0, Arc:1, Hook:2, ArcHook:3, TeX:4", "0"}
           << Width("空間のベクトル"),
       Vector},
      {"Asy3DBox", "直方体(&B)", true,
       SegmentQuestions("直方体を描く", "1つの頂点の座標 eg. 0.5,1.5,1.0", "反対側の頂点の座標 eg. 1.5,2.0,1.5")
           << Width("直方体を描く"),
       Box},
      {"Asy3DParallelogram",
       "平行四辺形(&P)",
       true,
       {Ask("平行四辺形を描く", "1つの頂点の座標 eg. 0,0,1"), Ask("平行四辺形を描く", "1つ目のベクトル eg. 1,-1,0"),
        Ask("平行四辺形を描く", "2つ目のベクトル eg. 2,1,1"), Width("平行四辺形を描く")},
       [](const Answers &a) {
         // Answers are corner 0 and edge vectors 1 and 2, but the code writes them in the order 1,
         // 2, 0: corner 0,0,1 with vectors 1,-1,0 and 2,1,1 gives
         // "draw(plane((1,-1,0),(2,1,1),(0,0,1)));" when there is no width.
         return Code({"draw(plane((", a.values[1], "),(", a.values[2], "),(", a.values[0], "))", PointWidthEnd(a, 3)});
       }},
      {"Asy3DPolyLine",
       "空間の点を折線で結ぶ(&W)",
       true,
       {{A::LinePoints, "空間の点を折線で結ぶ", "番目の点の座標 eg. 0.5,1.5,2.0"},
        {A::Closure, "空間の点を折線で結ぶ", "終点と始点を結んで閉じた折線にしますか？"},
        Width("空間の点を折線で結ぶ")},
       PointPath},
      {"Asy3DConnectPoints",
       "空間の点を曲線で結ぶ(&C)",
       true,
       {{A::CurvePoints, "空間の点を曲線で結ぶ", "番目の点の座標 eg. 0.5,1.5,2.0"},
        {A::Closure, "空間の点を曲線で結ぶ", "終点と始点を結んで閉じた曲線にしますか？"},
        Width("空間の点を曲線で結ぶ")},
       PointPath},
      {"Asy3DCircle",
       "円(&C)",
       true,
       {Ask("空間における円を描く", "円の中心の座標 eg. 0,0,1"), Ask("空間における円を描く", "円の半径 eg. 2"),
        Ask("空間における円を描く", "円に垂直なベクトル eg. 1,1,1"), Width("空間における円を描く")},
       [](const Answers &a) {
         // Centre, radius and normal are answers 0 to 2; unlike the plane circle, this one writes
         // its width in points.
         return Code({"draw(circle((", a.values[0], "),", a.values[1], ",(", a.values[2], "))", PointWidthEnd(a, 3)});
       }},
      {"Asy3DArc",
       "円弧(&A)",
       true,
       {Ask("空間における円弧を描く", "円弧の中心の座標 eg. 0,0,1"),
        Ask("空間における円弧を描く", "円弧の始点の座標 eg. 1,0,1"),
        Ask("空間における円弧を描く", "中心と終点を結ぶ直線上の点の座標 eg. 0,1,1"),
        Ask("空間における円弧を描く", "円弧に垂直なベクトル eg. 1,1,1"), Width("空間における円を描く")},
       [](const Answers &a) {
         // Centre, start point, a point on the end ray and the normal fill answers 0 to 3, each
         // written as a parenthesised triple; the width is answer 4.
         return Code({"draw(arc((", a.values[0], "),(", a.values[1], "),(", a.values[2], "),(", a.values[3], "))",
                      PointWidthEnd(a, 4)});
       }},
      {"AsySpaceCurve",
       "パラメータ表示された空間曲線(&K)",
       true,
       {Ask("パラメータ表示された空間曲線を描く", "3次元ベクトル値関数に付ける名前 eg. f1"),
        Ask("パラメータ表示された曲線を描く", "パラメータ変数名 eg. t"),
        Echo("パラメータ表示された空間曲線を描く", "x 座標の関数の定義式 eg. cos(%1)", 1),
        Echo("パラメータ表示された空間曲線を描く", "y 座標の関数の定義式 eg. sin(%1)", 1),
        Echo("パラメータ表示された空間曲線を描く", "z 座標の関数の定義式 eg. sqrt(%1)", 1),
        Echo("パラメータ表示された空間曲線を描く", "変数 %1 の範囲 eg. 0,2pi", 1),
        Ask("パラメータ表示された空間曲線を描く", "曲線の名前 eg. c1"), Width("パラメータ表示された空間曲線を描く")},
       [](const Answers &a) {
         // SpaceGraph uses answers 0 to 6, so the draw names curve 6 and the width is answer 7.
         return Code({SpaceGraph(a, 0), "draw(", a.values[6], BareWidthEnd(a, 7)});
       },
       nullptr,
       true},
      {"Asy3DSolid",
       "ソリッド(立方体・球・円錐等)",
       true,
       {{A::Solid, "定義済みの空間図形", "球面:0, 円板:1, 正方形:2, 立方体:3, 円柱:4, 円錐面:5, 円錐体:6, 半球面:7",
         "0"},
        Option("定義済みの空間図形", "色は何色にしますか？ eg. green\n(灰色のときはキャンセル)", "green")},
       [](const Answers &a) {
         // Answer 0 is already a shape name produced by Solid, not the number the author typed;
         // with the colour cancelled, the shape is drawn in gray(0.3).
         return Code({"draw(", a.values[0], a.withOption ? Code({",", a.values[1], ");"}) : ",gray(0.3));"});
       }},
      {"Asy3DPlane",
       "平面(&H)",
       true,
       {Ask("平面を描く", "平面に付ける名前 eg. H1"), Ask("平面を描く", "1つの頂点の座標 eg. 0,0,1"),
        Ask("平面を描く", "1つ目のベクトル eg. 1,-1,0"), Ask("平面を描く", "2つ目のベクトル eg. 2,1,1")},
       [](const Answers &a) {
         const QStringList &v = a.values;
         // As with the parallelogram, vectors 2 and 3 are written before corner 1; the named path
         // is then drawn as a gray surface.
         return Code({"path3 ", v[0], " = plane((", v[2], "),(", v[3], "),(", v[1], "));\n", "draw(surface(", v[0],
                      "), surfacepen=gray);\n"});
       }},
      {"Asy3DRevolute",
       "回転面(&R)",
       true,
       {Ask("回転面を描く", "3次元ベクトル値関数に付ける名前 eg. f1"),
        Ask("回転面を描く", "回転させる空間曲線のパラメータ変数名 eg. t"),
        Echo("回転面を描く", "回転させる空間曲線の x 座標の関数の定義式 eg. 2+cos(%1)", 1),
        Echo("回転面を描く", "回転させる空間曲線の y 座標の関数の定義式 eg. sin(%1)", 1),
        Ask("回転面を描く", "回転させる空間曲線の z 座標の関数の定義式 eg. 0"),
        Echo("回転面を描く", "変数 %1 の範囲 eg. 0,2pi", 1), Ask("回転面を描く", "回転させる空間曲線の名前 eg. c1"),
        Ask("回転面を描く", "回転面の名前 eg. s1"), Ask("回転面を描く", "回転軸上の1点の座標 eg. 0,0,0"),
        Ask("回転面を描く", "回転軸の直線の方向ベクトル eg. 0,1,0")},
       [](const Answers &a) {
         const QStringList &v = a.values;
         // SpaceGraph defines curve 6 from answers 0 to 6; surface 7 is built by turning curve 6
         // about the axis through point 8 with direction 9.
         return Code({SpaceGraph(a, 0), "surface ", v[7], " = surface((", v[8], "),", v[6], ",(", v[9], "));\n",
                      "draw(", v[7], ",surfacepen=material(white, emissivepen=0.2 white));\n"});
       }},
      {"Asy3DExtrude",
       "錐・柱の側面(&E)",
       true,
       {{A::ExtrudeKind, "錐・柱の側面", "錐:0, 柱:1", "0"},
        Extruded("3次元ベクトル値関数に付ける名前 eg. f1"),
        Extruded("底となる空間曲線のパラメータ変数名 eg. t"),
        Extruded("底となる空間曲線の x 座標の関数の定義式 eg. 2+cos(%1)", 2),
        Extruded("底となる空間曲線の y 座標の関数の定義式 eg. sin(%1)", 2),
        Extruded("底となる空間曲線の z 座標の関数の定義式 eg. 0"),
        Extruded("変数 %1 の範囲 eg. 0,2pi", 2),
        Extruded("底となる空間曲線の名前 eg. c1"),
        {A::Text, "錐の側面を描く", "錐の頂点の座標 eg. 0,0,1", "", -1, "柱の側面を描く",
         "柱の高さ方向のベクトル eg. 0,0,1"}},
       [](const Answers &a) {
         // The kind answer takes slot 0, so SpaceGraph starts at 1, the curve is answer 7 and the
         // apex or height vector is answer 8. Answer 0 is placed right after answer 8, adding " --
         // cycle" for a cone and nothing for a prism.
         return Code({SpaceGraph(a, 1), "draw(extrude(", a.values[7], ",(", a.values[8], ")", a.values[0],
                      "), material(gray,emissivepen=gray));\n"});
       }},
      {"Asy3DFunctionGraph",
       "2変数関数のグラフ(&G)",
       true,
       {Ask("2変数関数のグラフを描く", "2変数実数値関数に付ける名前 eg. f1"),
        Ask("2変数関数のグラフを描く", "2変数 x, y の実数値関数の定義式 eg. (1-x^2)*(1-y^3/4-y^2)"),
        Ask("2変数関数のグラフを描く", "変数 x の最小値，y の最小値 eg. -1,-1"),
        Ask("2変数関数のグラフを描く", "変数 x の最大値，y の最大値 eg. 1,1"),
        Ask("2変数関数のグラフを描く", "グラフの名前 eg. s1")},
       [](const Answers &a) {
         const QStringList &v = a.values;
         // The function takes a pair and unpacks it into x and y so the typed formula can use
         // them; answers 2 and 3 are the range corners and answer 4 names the surface.
         return Code({"real ", v[0], "(pair t) {real x = t.x; real y = t.y;\n", "return ", v[1], ";}\n", "surface ",
                      v[4], "=surface(", v[0], ",(", v[2], "),(", v[3], "), Spline);\n", "draw(", v[4],
                      ",surfacepen=white);\n"});
       }},
      {"Asy3DSurfaceMenu",
       "パラメータ表示された曲面(&S)",
       true,
       {Ask("パラメータ表示された曲面を描く", "3次元ベクトル値関数に付ける名前 eg. f1"),
        Ask("パラメータ表示された曲面を描く", "x 座標の関数(変数 u, v)の定義式 eg. 3*cos(v)*cos(u)"),
        Ask("パラメータ表示された曲面を描く", "y 座標の関数(変数 u, v)の定義式 eg. 2*cos(v)*sin(u)"),
        Ask("パラメータ表示された曲面を描く", "z 座標の関数(変数 u, v)の定義式 eg. sin(v)"),
        Ask("パラメータ表示された曲面を描く", "変数 u の最小値，v の最小値 eg. 0,-pi/2"),
        Ask("パラメータ表示された曲面を描く", "変数 u の最大値，v の最大値 eg. 2pi,pi/2"),
        Ask("パラメータ表示された曲面を描く", "曲面の名前 eg. s1")},
       [](const Answers &a) {
         const QStringList &v = a.values;
         // Has the same shape as the two-variable graph, but the pair is unpacked into u and v and
         // answers 1 to 3 form the returned triple; answers 4 and 5 bound the u,v range and answer
         // 6 names the surface.
         return Code({"triple ",
                      v[0],
                      "(pair t) {real u = t.x; real v = t.y;\n",
                      "return (",
                      v[1],
                      ",",
                      v[2],
                      ",",
                      v[3],
                      ");}\n",
                      "surface ",
                      v[6],
                      "=surface(",
                      v[0],
                      ",(",
                      v[4],
                      "),(",
                      v[5],
                      "), Spline);\n",
                      "draw(",
                      v[6],
                      ",surfacepen=white);\n"});
       }},
      {"Asy3DImplicitFunctionGraph",
       "方程式で定義された曲面(&I)",
       true,
       {Ask("方程式で定義された曲面を描く", "3変数実数値関数に付ける名前 eg. f1"),
        Ask("方程式で定義された曲面を描く", "3変数 x, y, z の実数値関数の定義式 eg. x^2+2*y^2+3*z^2-1"),
        Ask("方程式で定義された曲面を描く", "変数 (x,y,z)の動く範囲の直方体の頂点の座標 eg. -1,-1,-1"),
        Ask("方程式で定義された曲面を描く", "変数 (x,y,z)の動く範囲の直方体の反対側の頂点の座標 eg. 1,1,1"),
        Ask("方程式で定義された曲面を描く", "曲面の名前 eg. s1")},
       [](const Answers &a) {
         const QStringList &v = a.values;
         // The box between answers 2 and 3 is passed to implicitsurface with nx=20 and nz=5
         // written in; the notice tells the author to uncomment the smoothcontour3 import.
         return Code({"real ", v[0], "(real x, real y, real z) {\n", "return ", v[1], ";}\n", "surface ", v[4],
                      "=implicitsurface(", v[0], ",(", v[2], "),(", v[3], "), overlapedges=true,nx=20, nz=5);\n",
                      "draw(", v[4], ",surfacepen=white);\n"});
       },
       "テンプレートで入力した//import smoothcontour3; のコメントマーク//を削除してください。"},
      {"Asy3DPoint",
       "空間の点(&D)",
       true,
       {Ask("空間の点を描く", "点の座標 eg. 0.5,1.5,2.5"),
        Option("空間の点を描く", "点の色は？ eg. red\n(黒のときはキャンセル)", "red")},
       Dot},
  };
}

// What a chosen number stands for: the entry at that place, or the last entry for any other number.
QString Chosen(int number, std::initializer_list<const char *> choices) {
  // Indices from 0 up to last-1 pick their own entry, and every other number, negatives included,
  // picks the last one: with eight entries, 3 picks the fourth and 9 or -1 picks the eighth.
  const int last = int(choices.size()) - 1;
  return QString::fromUtf8(choices.begin()[number >= 0 && number < last ? number : last]);
}

// The last entry stands for every number the question does not list.
QString PlaneArrow(int n) {
  // A typed 4 gives "Arrow(HookHead)", while 7 or 12 give "Arrow()", the same as 0.
  return Chosen(n, {"Arrow()", "ArcArrow()", "Arrow(SimpleHead)", "ArcArrow(SimpleHead)", "Arrow(HookHead)",
                    "ArcArrow(HookHead)", "Arrow(TeXHead)", "Arrow()"});
}

QString SpaceArrow(int n) {
  // There are six entries for the five listed shapes: 2 gives "Arrow3(HookHead3)", and 5 or more
  // gives "Arrow3()".
  return Chosen(
      n, {"Arrow3()", "ArcArrow3()", "Arrow3(HookHead3)", "ArcArrow3(HookHead3)", "Arrow3(TeXHead3)", "Arrow3()"});
}

QString Solid(int n) {
  // There is one entry per listed shape, and the last, unithemisphere, is also what any number
  // below 0 or above 7 maps to.
  return Chosen(n, {"unitsphere", "unitdisk", "unitplane", "unitcube", "unitcylinder", "unitcone", "unitsolidcone",
                    "unithemisphere"});
}

} // namespace

const QList<AsymptoteItem> &AsymptoteItems() {
  // The list is built on the first call and never changed afterwards, so pointers to its items,
  // such as those FindAsymptoteItem returns or the menu commands capture, stay valid.
  static const QList<AsymptoteItem> items = MakeItems();
  return items;
}

const AsymptoteItem *FindAsymptoteItem(const QString &name) {
  // Scans the list in order, comparing against each Latin-1 name; the first match wins, and an
  // unknown name gives nullptr.
  for (const AsymptoteItem &item : AsymptoteItems())
    if (name == QLatin1String(item.name))
      return &item;
  return nullptr;
}

const QList<InsertionItem> &AsymptoteMenuItems() {
  // Rows are built once, in item order. Plane items sit at level 1; the first space item adds a
  // level-1 3D submenu row, and from then on each space item goes to level 2.
  static const QList<InsertionItem> rows = [] {
    QList<InsertionItem> all;
    bool inSubmenu = false;
    for (const AsymptoteItem &item : AsymptoteItems()) {
      if (item.inSpace && !inSubmenu) {
        all << InsertionItem{{1, "Asy3DMenus", "&3D", mfSubmenu}};
        inSubmenu = true;
      }
      const int level = item.inSpace ? 2 : 1;
      // The function graph and the space curve set this flag, so each gets a row with no name and
      // no caption at its own level, placed just before it.
      if (item.startsColumn)
        all << InsertionItem{{level, nullptr, nullptr}};
      all << InsertionItem{{level, item.name, item.caption}};
    }
    return all;
  }();
  return rows;
}

// Asks each question in turn and stores one answer string per question. It returns ok with the
// item's text and notice, stops with an error for a number that does not parse, or returns a
// default result when the point count is refused. Whenever it stops early, the earlier answers are
// dropped.
AsymptoteResult AnswerAsymptote(const AsymptoteItem &item, const AsymptoteAsker &ask, const AsymptoteCloser &close) {
  AsymptoteAnswers answers;
  // Set by the extrusion kind question and read when building every later question's title and
  // prompt.
  bool prism = false;
  // Set by a points question and used by the closure question that follows it.
  QString joiner;
  auto notWhole = [](const QString &answer) {
    return AsymptoteResult{false, {}, QStringLiteral("'%1' は整数ではありません").arg(answer), {}};
  };
  for (const AsymptoteQuestion &q : item.questions) {
    // The prism variants are used only when they exist and the kind question has already chosen a
    // prism.
    const QString title = QString::fromUtf8(prism && q.prismTitle ? q.prismTitle : q.title);
    QString prompt = QString::fromUtf8(prism && q.prismPrompt ? q.prismPrompt : q.prompt);
    // echo must index an answer that has already been collected: in the function graph, variable x
    // turns "sin(%1)" into "sin(x)".
    if (q.echo >= 0)
      prompt.replace(QStringLiteral("%1"), answers.values.at(q.echo));
    QString answer = QString::fromUtf8(q.initial);
    switch (q.ask) {
    case A::Text:
      // The asker's return value is ignored, and whatever answer holds afterwards is kept.
      ask(title, prompt, answer);
      break;
    case A::Width:
      // When the question is cancelled the text ends without a width, though the answer still
      // takes its slot in the values.
      answers.withWidth = ask(title, prompt, answer);
      break;
    case A::Option:
      answers.withOption = ask(title, prompt, answer);
      break;
    case A::Arrow:
    case A::Arrow3:
    case A::Solid:
    case A::ExtrudeKind: {
      // Cancel counts as 0, which is each question's first choice.
      int number = 0;
      // A confirmed answer that does not parse as a whole number stops the item with an error. The
      // number is not range-checked here, because Chosen maps any value.
      if (ask(title, prompt, answer) && !ParseWholeNumber(answer, &number))
        return notWhole(answer);
      if (q.ask == A::Arrow)
        answer = PlaneArrow(number);
      else if (q.ask == A::Arrow3)
        answer = SpaceArrow(number);
      else if (q.ask == A::Solid)
        answer = Solid(number);
      else {
        // A cone closes its side at the apex; a prism's side stays open.
        prism = number == 1;
        // Any kind other than 1, cancel included, counts as a cone.
        answer = prism ? QString() : QStringLiteral(" -- cycle");
      }
      break;
    }
    case A::LinePoints:
    case A::CurvePoints: {
      // LinePoints joins points with straight segments and CurvePoints with Asymptote's smooth
      // join; the choice is kept in joiner for the closure question.
      joiner = q.ask == A::LinePoints ? QStringLiteral(" -- ") : QStringLiteral(" .. ");
      // A cancelled, non-numeric, below-2 or above-kMostAsymptotePoints count ends the item; a
      // count of 5 leads to five point questions.
      int count = 0;
      // A cancelled count is as empty as a blank one: nothing to draw.
      if (!ask(title, QString::fromUtf8(kCountPrompt), answer) || !ParseWholeNumber(answer, &count) || count < 2 ||
          count > kMostAsymptotePoints)
        return {};
      QStringList points;
      for (int i = 1; i <= count; ++i) {
        QString point;
        // Each point prompt is the 1-based number followed by the item's prompt, and each point
        // starts blank; the return value is ignored.
        ask(title, QString::number(i) + prompt, point);
        points << QStringLiteral("(") + point + QStringLiteral(")");
      }
      // Points 0,0, 1,1 and 2,0 with the straight joiner become "(0,0) -- (1,1) -- (2,0)".
      answer = points.join(joiner);
      break;
    }
    case A::Closure:
      // Closing adds the points' joiner and "cycle", so the example above would end with " --
      // cycle"; declining leaves an empty answer that adds nothing to the path.
      answer = close(title, prompt) ? joiner + QStringLiteral("cycle") : QString();
      break;
    }
    // Keeping exactly one value per question, whatever its kind, keeps the indices used by the
    // text functions in line with the question list.
    answers.values << answer;
  }
  // An item with no notice yields an empty one, which RunAsymptoteItem skips.
  return {true, item.text(answers), {}, QString::fromUtf8(item.notice)};
}
