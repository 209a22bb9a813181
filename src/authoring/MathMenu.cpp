// The 数式 and ギリシャ menus as data.  Symbols end in a blank so that a letter typed next does
// not run into the command name; Greek letters do not, since a sub- or superscript usually
// follows them.  Items without a text ask questions first and are served by MathCommands.

#include "authoring/InsertionItem.h"
#include "authoring/MathText.h"

namespace {

// The dot items: fixed texts, but served by a command because they also switch the input
// method off (mathematics is typed next).
const QList<InsertionItem> &DotRows() {
  // Built once, on the first call, and kept for the rest of the run. MathDotItems hands out this
  // list with its texts, while MathRows copies its rows without them. The rows are at level 2 and
  // become the entries of the 点 submenu that MathRows places them under. They take tags 0 to 4,
  // and the fill item that follows them in that submenu continues with tag 5.
  static const QList<InsertionItem> items = {
      {{2, "CDotMenu", "中点(&C)", 0, 0}, R"(\cdot )"},
      {{2, "CDotSMenu", "中三点(&S)", 0, 1}, R"(\cdots )"},
      {{2, "LDotsMenu", "下三点(&L)", 0, 2}, R"(\ldots )"},
      {{2, "VDotsMenu", "縦三点(&V)", 0, 3}, R"(\vdots )"},
      {{2, "DDotsMenu", "対角三点(&D)", 0, 4}, R"(\ddots )"},
  };
  // A reference to the one static list, still valid after the call returns; each call returns the
  // same list, not a new copy.
  return items;
}

// Builds a new list on each call, and MathMenuItems calls it once and keeps the result. Rows are
// in menu order: each row flagged mfSubmenu heads a submenu and is followed by its entries one
// level deeper. So 矢印 at level 1 holds the level-2 submenus 長い矢印, 短い矢印 and その他, and their arrows
// sit at level 3. The fifth number of an entry row is its tag, counted from 0 within its submenu;
// a heading row leaves it out.
QList<InsertionItem> MathRows() {
  // The list is built in two parts around the dot rows, which must come straight after the 点
  // header. A row whose text is followed by two numbers moves the caret after insertion by that
  // many rows and columns, counted from the end of the text. For example, \xrightarrow{} with a
  // column move of -2 ends in "{} ", so stepping back two columns leaves the caret between the
  // braces, where the label above the arrow is typed. Rows with no numbers leave the caret after
  // the text, and so after its trailing blank.
  QList<InsertionItem> items = {
      {{1, "Arrow", "矢印(&A)", mfSubmenu}},
      {{2, "LongArrow", "長い矢印(&L)", mfSubmenu}},
      {{3, "longrightarrow1", R"(→  (\long&rightarrow))", 0, 0}, R"(\longrightarrow )"},
      {{3, "Longrightarrow2", R"(⇒  (\Long&rightarrow))", 0, 1}, R"(\Longrightarrow )"},
      {{3, "longleftarrow1", R"(←  (\long&leftarrow))", 0, 2}, R"(\longleftarrow )"},
      {{3, "Longleftarrow2", R"(⇐  (\Long&leftarrow))", 0, 3}, R"(\Longleftarrow )"},
      {{3, "longleftrightarrow1", R"(↔  (\longleftright&arrow))", 0, 4}, R"(\longleftrightarrow )"},
      {{3, "Longleftrightarrow2", R"(⇔  (\Longleftright&arrow))", 0, 5}, R"(\Longleftrightarrow )"},
      {{3, "longmapsto1", R"(↦  (\long&mapsto))", 0, 6}, R"(\longmapsto )"},
      {{3, "xrightarrow1", R"(→  (\&xrightarrow))", 0, 7}, R"(\xrightarrow{} )", 0, -2},
      {{3, "xleftarrow1", R"(←  (\&xleftarrow))", 0, 8}, R"(\xleftarrow{} )", 0, -2},
      {{2, "ShortArrow", "短い矢印(&S)", mfSubmenu}},
      {{3, "rightarrow1", R"(→  (\&rightarrow))", 0, 10}, R"(\rightarrow )"},
      {{3, "Rightarrow2", R"(⇒  (\&Rightarrow))", 0, 11}, R"(\Rightarrow )"},
      {{3, "leftarrow1", R"(←  (\&leftarrow))", 0, 12}, R"(\leftarrow )"},
      {{3, "Leftarrow2", R"(⇐  (\&Leftarrow))", 0, 13}, R"(\Leftarrow )"},
      {{3, "leftrightarrow1", R"(↔  (\leftright&arrow))", 0, 14}, R"(\leftrightarrow )"},
      {{3, "Leftrightarrow2", R"(⇔  (\Leftright&arrow))", 0, 15}, R"(\Leftrightarrow )"},
      {{3, "mapsto1", R"(↦  (\&mapsto))", 0, 16}, R"(\mapsto )"},
      {{3, "hookrightarrow1", R"(↪  (\&hookrightarrow))", 0, 17}, R"(\hookrightarrow )"},
      {{3, "uparrow1", R"(↑  (\&uparrow))", 0, 18}, R"(\uparrow )"},
      {{3, "Uparrow2", R"(⇑  (\&Uparrow))", 0, 19}, R"(\Uparrow )"},
      {{3, "downarrow1", R"(↓  (\&downarrow))", 0, 20}, R"(\downarrow )"},
      {{3, "Downarrow2", R"(⇓  (\&Downarrow))", 0, 21}, R"(\Downarrow )"},
      {{3, "updownarrow1", R"(↕  (\&updownarrow))", 0, 22}, R"(\updownarrow )"},
      {{3, "Updownarrow2", R"(⇕  (\&Updownarrow))", 0, 23}, R"(\Updownarrow )"},
      {{3, "nearrow1", R"(↗  (\&nearrow))", 0, 24}, R"(\nearrow )"},
      {{3, "searrow1", R"(↘  (\&searrow))", 0, 25}, R"(\searrow )"},
      {{3, "nwarrow1", R"(↖  (\&nwarrow))", 0, 26}, R"(\nwarrow )"},
      {{3, "swarrow1", R"(↙  (\&swarrow))", 0, 27}, R"(\swarrow )"},
      {{2, "OtherArrow", "その他(&O)", mfSubmenu}},
      {{3, "nleftarrow1", R"(↚  (\&nleftarrow))", 0, 30}, R"(\nleftarrow )"},
      {{3, "Nleftarrow2", R"(⇍  (\&nLeftarrow))", 0, 31}, R"(\nLeftarrow )"},
      {{3, "dashleftarrow1", R"(⇠  (\&dashleftarrow))", 0, 32}, R"(\dashleftarrow )"},
      {{3, "curvearrowleft1", R"(↶  (\&curvearrowleft))", 0, 33}, R"(\curvearrowleft )"},
      {{3, "circlearrowleft1", R"(↺  (\&circlearrowleft))", 0, 34}, R"(\circlearrowleft )"},
      {{3, "leftrightsquigarrow1", R"(⇜  (\leftright&squigarrow))", 0, 35}, R"(\leftrightsquigarrow )"},
      {{3, "nrightarrow1", R"(↛  (\&nrightarrow))", 0, 36}, R"(\nrightarrow )"},
      {{3, "Nrightarrow2", R"(⇏  (\&nRightarrow))", 0, 37}, R"(\nRightarrow )"},
      {{3, "dashrightarrow1", R"(⇢  (\&dashrightarrow))", 0, 38}, R"(\dashrightarrow )"},
      {{3, "curvearrowright1", R"(↷  (\&curvearrowright))", 0, 39}, R"(\curvearrowright )"},
      {{3, "circlearrowright1", R"(↻  (\&circlearrowright))", 0, 40}, R"(\circlearrowright )"},
      {{3, "rightsquigarrow1", R"(⇝  (\right&squigarrow))", 0, 41}, R"(\rightsquigarrow )"},

      {{1, "Dot", "点(&D)", mfSubmenu}},
  };
  // The dot items are served by a command (see DotRows); their rows carry no text here.
  for (InsertionItem dot : DotRows()) {
    // dot is a copy, so clearing its text leaves DotRows's static list, and with it MathDotItems,
    // untouched. Only the menu's rows lose their texts, which marks them, like the other rows
    // without a text, as served by a command.
    dot.text = nullptr;
    // Appended straight after the 点 header, so the five level-2 dot rows become the entries of
    // that submenu.
    items << dot;
  }
  // The rest of the menu. The rows with no text (DotsFillMenu, Matrix, Case1 and nthroot1) carry
  // the names that MathCommands registers its commands under. Worked caret moves: \frac{}{} with
  // -3 steps back over "}{}" into the numerator's braces. \left( \right) with -8 steps back over "
  // \right)" to just after the opening parenthesis. \frac{\partial }{\partial } with -12 steps
  // back over "}{\partial }" to just after the numerator's \partial and its blank. \overbrace{}^{}
  // with -4 steps back over "}^{}" into the first braces. \mathbb{Z} needs no blank, since its
  // closing brace already ends the command.
  items << QList<InsertionItem>{
      {{2, "DotsFillMenu", "中点で埋める(&F)", 0, 5}},

      {{1, "Matrix", "行列(&M)"}},
      {{1, "Case1", "場合分け(&C)"}},

      {{1, "Brace1", "上下に付ける(&B)", mfSubmenu}},
      {{2, "hat1", R"(^: \&hat)", 0, 0}, R"(\hat{})", 0, -1},
      {{2, "vcheck1", R"( v: \&check)", 0, 1}, R"(\check{})", 0, -1},
      {{2, "breve1", R"( u: \&breve)", 0, 2}, R"(\breve{})", 0, -1},
      {{2, "acute1", R"( ' : \&acute)", 0, 3}, R"(\acute{})", 0, -1},
      {{2, "grave1", R"( ` : \&grave)", 0, 4}, R"(\grave{})", 0, -1},
      {{2, "tilde1", R"(~ : \&tilde)", 0, 5}, R"(\tilde{})", 0, -1},
      {{2, "bar2", R"( - : \&bar)", 0, 6}, R"(\bar{})", 0, -1},
      {{2, "vector2", R"(→: \&vec)", 0, 7}, R"(\vec{})", 0, -1},
      {{2, "dot2", R"( .  : \&dot)", 0, 8}, R"(\dot{})", 0, -1},
      {{2, "ddot1", R"( .. : \&ddot)", 0, 9}, R"(\ddot{})", 0, -1},
      {{2, "overbrace1", R"(\&overbrace)", 0, 10}, R"(\overbrace{}^{})", 0, -4},
      {{2, "underbrace1", R"(\&underbrace)", 0, 11}, R"(\underbrace{}_{})", 0, -4},
      {{2, "overline1", R"(\&overline)", 0, 12}, R"(\overline{})", 0, -1},
      {{2, "underline1", R"(\&underline)", 0, 13}, R"(\underline{})", 0, -1},
      {{2, "overrightarrow1", R"(\&overrightarrow)", 0, 14}, R"(\overrightarrow{})", 0, -1},
      {{2, "widetilde1", R"(\&widetilde)", 0, 17}, R"(\widetilde{})", 0, -1},
      {{2, "stackrel1", R"(\&stackrel)", 0, 15}, R"(\stackrel{}{})", 0, -3},
      {{2, "widehat1", R"(\&widehat)", 0, 16}, R"(\widehat{})", 0, -1},
      {{2, "mathring1", R"(\&mathring)", 0, 18}, R"(\mathring{})", 0, -1},
      {{2, "overset1", R"(\&overset)", 0, 19}, R"(\overset{}{})", 0, -3},
      {{2, "underset1", R"(\&underset)", 0, 20}, R"(\underset{}{})", 0, -3},

      {{1, "Space1", "空白(&K)", mfSubmenu}},
      {{2, "narrowspace1", "狭い空白(&N)", 0, 0}, R"(\, )"},
      {{2, "ordinaryspace1", "普通の空白(&O)", 0, 1}, R"(\: )"},
      {{2, "somewhatwidespace1", "やや広い空白(&T)", 0, 2}, R"(\; )"},
      {{2, "widespace1", "広い空白(&Q)", 0, 3}, R"(\quad )"},
      {{2, "prettywide1", "かなり広い空白(&W)", 0, 4}, R"(\qquad )"},
      {{2, "backspace1", "バックスペース(&B)", 0, 5}, R"(\! )"},

      {{1, "Symbol", "数学記号(&S)", mfSubmenu}},
      {{2, "infty1", R"(∞ : \&infty)", 0, 0}, R"(\infty )"},
      {{2, "emptyset1", R"( φ : \&emptyset)", 0, 1}, R"(\emptyset )"},
      {{2, "nabla1", R"(∇ : \&nabla)", 0, 2}, R"(\nabla )"},
      {{2, "pertial1", R"(∂ : \&pertial)", 0, 3}, R"(\partial )"},
      {{2, "ell1", R"(ℓ: \&ell)", 0, 4}, R"(\ell )"},
      {{2, "aleph1", R"(ℵ: \&aleph アレフ)", 0, 5}, R"(\aleph )"},
      {{2, "vert1", R"(  | : \&vert)", 0, 6}, R"(\vert )"},
      {{2, "Vert2", R"( || : \&Vert)", 0, 7}, R"(\Vert )"},
      {{2, "backslash1", R"(＼: \&backslash)", 0, 8}, R"(\backslash )"},
      {{2, "forall1", R"(∀: \&forall)", 0, 9}, R"(\forall )"},
      {{2, "exists1", R"(∃: \&exists)", 0, 10}, R"(\exists )"},
      {{2, "prime1", R"(  ' : \&prime)", 0, 11}, R"(\prime )"},
      {{2, "Realpart1", R"(    : \&Re)", 0, 12}, R"(\Re )"},
      {{2, "Imaginarypart1", R"(    : \&Im)", 0, 13}, R"(\Im )"},
      {{2, "angle1", R"(∠: \&angle)", 0, 14}, R"(\angle )"},
      {{2, "bot1", R"(⊥: \&bot)", 0, 15}, R"(\bot )"},
      {{2, "triangle1", R"(△: \&triangle)", 0, 16}, R"(\triangle )"},
      {{2, "wp1", R"( ℘ : \&wp)", 0, 17}, R"(\wp )"},
      {{2, "mathbbZ1", R"( &Z : \mathbb{Z})", 0, 18}, R"(\mathbb{Z})"},
      {{2, "mathbbQ1", R"( &Q : \mathbb{Q})", 0, 19}, R"(\mathbb{Q})"},
      {{2, "mathbbR1", R"( &R : \mathbb{R})", 0, 20}, R"(\mathbb{R})"},
      {{2, "mathbbC1", R"( &C : \mathbb{C})", 0, 21}, R"(\mathbb{C})"},

      {{1, "Operation", "演算記号(&O)", mfSubmenu}},
      {{2, "plusminus1", R"( ±: \&pm)", 0, 0}, R"(\pm )"},
      {{2, "minusplus1", R"(∓: \&mp)", 0, 1}, R"(\mp )"},
      {{2, "times1", R"( ×: \&times)", 0, 2}, R"(\times )"},
      {{2, "ltimes1", R"( ⋉: \&ltimes)", 0, 3}, R"(\ltimes )"},
      {{2, "rtimes1", R"( ⋊: \&rtimes)", 0, 4}, R"(\rtimes )"},
      {{2, "div1", R"( ÷: \&div)", 0, 5}, R"(\div )"},
      {{2, "ast1", R"( * : \&ast)", 0, 6}, R"(\ast )"},
      {{2, "circ1", R"( ∘ : \&circ)", 0, 7}, R"(\circ )"},
      {{2, "cup1", R"(⋃ : \&cup)", 0, 8}, R"(\cup )"},
      {{2, "bigcup1", R"(    : \&bigcup)", 0, 9}, R"(\bigcup )"},
      {{2, "cap1", R"(⋂ : \&cap)", 0, 10}, R"(\cap )"},
      {{2, "bigcap1", R"(    : \&bigcap)", 0, 11}, R"(\bigcap )"},
      {{2, "wedge1", R"(⋀ : \&wedge)", 0, 12}, R"(\wedge )"},
      {{2, "bigwedge1", R"(    : \&bigwedge)", 0, 13}, R"(\bigwedge )"},
      {{2, "vee1", R"(⋁ : \&vee)", 0, 14}, R"(\vee )"},
      {{2, "bigvee1", R"(    : \&bigvee)", 0, 15}, R"(\bigvee )"},
      {{2, "oplus1", R"(⊕ : \&oplus)", 0, 16}, R"(\oplus )"},
      {{2, "bigoplus1", R"(    : \&bigoplus)", 0, 17}, R"(\bigoplus )"},
      {{2, "otimes1", R"(⊗ : \&otimes)", 0, 18}, R"(\otimes )"},
      {{2, "bigotimes1", R"(    : \&bigotimes)", 0, 19}, R"(\bigotimes )"},
      {{2, "setminus1", R"(∖ : \&setminus)", 0, 20}, R"(\setminus )"},
      {{2, "smallsetminus1", R"(    : \&smallsetminus)", 0, 21}, R"(\smallsetminus )"},
      {{2, "sum1", R"( Σ : \s&um)", 0, 22}, R"(\sum )"},
      // The caret goes just behind "\substack{", where the first condition is written.
      {{2, "sum2", R"( Σ : \s&um_{\substack{ \\ }})", 0, 23}, R"(\sum_{\substack{ \\ }} )", 0, -7},
      {{2, "sum3", R"( Σ : \sideset{}{'}\s&um)", 0, 24}, R"(\sideset{}{'}\sum )"},
      {{2, "prod1", R"( Π : \&prod)", 0, 25}, R"(\prod )"},
      {{2, "prod2", R"( Π : \&prod_{\substack{ \\ }})", 0, 26}, R"(\prod_{\substack{ \\ }} )", 0, -7},
      {{2, "coprod1", R"( ⊔ : \&coprod)", 0, 27}, R"(\coprod )"},
      {{2, "integral1", R"( ∫: \&int)", 0, 28}, R"(\int )"},
      {{2, "ointegral1", R"( ∮: \&oint)", 0, 29}, R"(\oint )"},

      {{1, "Rrlation", "関係記号(&R)", mfSubmenu}},
      {{2, "leq1", R"( ≤ : \&leq)", 0, 0}, R"(\leq )"},
      {{2, "leqq1", R"(≦ : \&leqq)", 0, 1}, R"(\leqq )"},
      // With a blank like every other symbol: "\ll" followed by a letter would be a different,
      // undefined command.
      {{2, "ll1", R"(≪ : \&ll)", 0, 2}, R"(\ll )"},
      {{2, "geq1", R"( ≥ : \&geq)", 0, 3}, R"(\geq )"},
      {{2, "geqq1", R"(≧ : \&geqq)", 0, 4}, R"(\geqq )"},
      {{2, "gg1", R"(≫ : \&gg)", 0, 5}, R"(\gg )"},
      {{2, "neq1", R"(≠ : \&neq)", 0, 6}, R"(\neq )"},
      {{2, "fallingdotseq1", R"(≒ : \&fallingdotseq)", 0, 7}, R"(\fallingdotseq )"},
      {{2, "equiv1", R"( ≡: \&equiv)", 0, 8}, R"(\equiv )"},
      {{2, "notequiv1", R"( ≢ : \&notequiv)", 0, 9}, R"(\not\equiv )"},
      {{2, "mid1", R"(   | : \&mid)", 0, 10}, R"(\mid )"},
      {{2, "nmid1", R"(  ∤ : \&nmid)", 0, 11}, R"(\nmid )"},
      {{2, "sim1", R"( ∼ : \&sim)", 0, 12}, R"(\sim )"},
      {{2, "simeq1", R"(≃ : \&simeq)", 0, 13}, R"(\simeq )"},
      {{2, "cong1", R"( ≅ : \&cong)", 0, 14}, R"(\cong )"},
      {{2, "approx1", R"( ≈ : \&approx)", 0, 15}, R"(\approx )"},
      {{2, "propto1", R"(∝ : \&propto)", 0, 16}, R"(\propto )"},
      {{2, "asymp1", R"( ≍ : \&asymp)", 0, 17}, R"(\asymp )"},
      {{2, "in1", R"(∈ : \&in)", 0, 18}, R"(\in )"},
      {{2, "ni1", R"(∋ : \&ni)", 0, 19}, R"(\ni )"},
      {{2, "notin1", R"( ∉ : \&notin)", 0, 20}, R"(\notin )"},
      {{2, "subset1", R"(⊂ : \&subset)", 0, 21}, R"(\subset )"},
      {{2, "subseteq1", R"(⊆ : \&subseteq)", 0, 22}, R"(\subseteq )"},
      {{2, "subsetneq1", R"( ⊊ : \&subsetneq)", 0, 23}, R"(\subsetneq )"},
      {{2, "supset1", R"( ⊃ : \&supset)", 0, 24}, R"(\supset )"},
      {{2, "supseteq1", R"( ⊇ : \&supseteq)", 0, 25}, R"(\supseteq )"},
      {{2, "supsetneq1", R"( ⊋ : \&supsetneq)", 0, 26}, R"(\supsetneq )"},
      {{2, "vartriangleleft1", R"( ⊲ : \&vartriangleleft)", 0, 27}, R"(\vartriangleleft )"},
      {{2, "vartriangleright1", R"( ⊳ : \&vartriangleright)", 0, 28}, R"(\vartriangleright )"},
      {{2, "prec1", R"( ≺ : \&prec)", 0, 29}, R"(\prec )"},
      {{2, "preceq1", R"( ⪯ : \&preceq)", 0, 30}, R"(\preceq )"},
      {{2, "precneqq1", R"( ⪵ : \&precneqq)", 0, 31}, R"(\precneqq )"},
      {{2, "succ1", R"( ≻ : \s&ucc)", 0, 32}, R"(\succ )"},
      {{2, "succeq1", R"( ⪰ : \&succeq)", 0, 33}, R"(\succeq )"},
      {{2, "succneqq1", R"( ⪶  : \&succneqq)", 0, 34}, R"(\succneqq )"},
      {{2, "parallel1", R"( ∥ : \&parallel)", 0, 35}, R"(\parallel )"},
      {{2, "perp1", R"( ⊥ : \&perp)", 0, 36}, R"(\perp )"},
      {{2, "vdash1", R"(  ⊢ : \&vdash)", 0, 37}, R"(\vdash )"},
      {{2, "dashv1", R"(  ⊣ : \&dashv)", 0, 38}, R"(\dashv )"},
      {{2, "models1", R"( ⊨  : \&models)", 0, 39}, R"(\models )"},
      {{2, "bowtie1", R"( ⨝  : \&bowtie)", 0, 40}, R"(\bowtie )"},
      {{2, "not1", R"(   /  : \&not)", 0, 41}, R"(\not )"},

      {{1, "LogFunction", "関数(&L)", mfSubmenu}},
      {{2, "cos1", R"(\&cos)", 0, 0}, R"(\cos )"},
      {{2, "sin1", R"(\&sin)", 0, 1}, R"(\sin )"},
      {{2, "tan1", R"(\&tan)", 0, 2}, R"(\tan )"},
      {{2, "sec1", R"(\&sec)", 0, 3}, R"(\sec )"},
      {{2, "cot1", R"(\&cot)", 0, 4}, R"(\cot )"},
      {{2, "arccos1", R"(\&arccos)", 0, 5}, R"(\arccos )"},
      {{2, "arcsin1", R"(\&arcsin)", 0, 6}, R"(\arcsin )"},
      {{2, "arctan1", R"(\&arctan)", 0, 7}, R"(\arctan )"},
      {{2, "exp1", R"(\&exp)", 0, 8}, R"(\exp )"},
      {{2, "log1", R"(\&log)", 0, 9}, R"(\log )"},
      {{2, "cosh1", R"(\&cosh)", 0, 10}, R"(\cosh )"},
      {{2, "sinh1", R"(\&sinh)", 0, 11}, R"(\sinh )"},
      {{2, "tanh1", R"(\&tanh)", 0, 12}, R"(\tanh )"},
      {{2, "coth1", R"(\&coth)", 0, 13}, R"(\coth )"},
      {{2, "deg1", R"(\&deg)", 0, 14}, R"(\deg )"},
      {{2, "det1", R"(\&det)", 0, 15}, R"(\det )"},
      {{2, "gcd1", R"(\&gcd)", 0, 16}, R"(\gcd )"},
      {{2, "dim1", R"(\&dim)", 0, 17}, R"(\dim )"},
      {{2, "ker1", R"(\&ker)", 0, 18}, R"(\ker )"},
      {{2, "lim1", R"(\&lim)", 0, 19}, R"(\lim )"},
      {{2, "liminf1", R"(\&liminf)", 0, 20}, R"(\liminf )"},
      {{2, "limsup1", R"(\&limsup)", 0, 21}, R"(\limsup )"},
      {{2, "min1", R"(\&min)", 0, 22}, R"(\min )"},
      {{2, "max1", R"(\&max)", 0, 23}, R"(\max )"},
      {{2, "inf1", R"(\&inf)", 0, 24}, R"(\inf )"},
      {{2, "sup1", R"(\&sup)", 0, 25}, R"(\sup )"},

      {{1, "MathFont", "数式フォント(&F)", mfSubmenu}},
      {{2, "boldsymbol1", "ボールドシンボル(&O) (AMS)", 0, 0}, R"(\boldsymbol{})", 0, -1},
      {{2, "mathcal1", "筆記体(&C)", 0, 1}, R"(\mathcal{})", 0, -1},
      {{2, "mathfrak1", "ドイツ文字(&F) (AMS)", 0, 2}, R"(\mathfrak{})", 0, -1},
      {{2, "mathbb1", "白抜き太字(&B) (AMS)", 0, 3}, R"(\mathbb{})", 0, -1},
      {{2, "boldmath1", "ボールドマス(&M)　(bm)", 0, 4}, R"(\bm{})", 0, -1},
      {{2, "mathroman1", "ローマン(&R)", 0, 5}, R"(\mathrm{})", 0, -1},
      {{2, "mathit1", "イタリック(&I)", 0, 6}, R"(\mathit{})", 0, -1},
      {{2, "mathsf1", "サンセリフ(&S)", 0, 7}, R"(\mathsf{})", 0, -1},
      {{2, "mathtt1", "タイプライタ(&T)", 0, 8}, R"(\mathtt{})", 0, -1},
      {{2, "Omathbf1", R"(ボールド(&O) (\mathbf))", 0, 9}, R"(\mathbf{})", 0, -1},
      {{2, "mathscr1", R"(花文字(&H) (\mathscr))", 0, 10}, R"(\mathscr{})", 0, -1},

      {{1, "MathExtra", "その他(&E)", mfSubmenu}},
      {{2, "fraction1", "分数(&F)", 0, 0}, R"(\frac{}{})", 0, -3},
      {{2, "dfraction1", "D分数(&D)", 0, 1}, R"(\dfrac{}{})", 0, -3},
      // The column move passes the start of the last row, so the caret ends on the first row.
      {{2, "contfraction1", "連分数(&C)", 0, 2},
       "\\cfrac{}{ +\n\\cfrac{}{ +\n\\cfrac{}{ +\n\\cfrac{}{ + \\cdots}}}}", -2, -27},
      {{2, "contfraction2", "連分数(&G)", 0, 3},
       "\\frac{}{}\n{\\genfrac{}{}{0pt}{}{}{+}}\n\\frac{}{} {\\genfrac{}{}{0pt}{}{}{+}}\n"
       "\\frac{}{} {\\genfrac{}{}{0pt}{}{}{+}}\n\\frac{}{} {\\genfrac{}{}{0pt}{}{}{+\\dotsb}}",
       -3, -46},
      {{2, "squreroot1", "平方根(&R)", 0, 4}, R"(\sqrt{})", 0, -1},
      {{2, "nthroot1", "n乗根(&R)", 0, 5}},
      {{2, "bigparentheses1", "大きい( ) (&B)", 0, 6}, R"(\left( \right))", 0, -8},
      {{2, "bigbrackets1", "大きい[ ] (&I)", 0, 7}, R"(\left[ \right])", 0, -8},
      {{2, "bigbraces1", "大きい{ } (&S)", 0, 8}, R"(\left\{ \right\})", 0, -9},
      {{2, "bigabsolutevalue1", "大きい | | (&A)", 0, 9}, R"(\left| \right|)", 0, -8},
      {{2, "angles1", "< > (&A)", 0, 10}, R"(\langle  \rangle)", 0, -8},
      {{2, "bigangles1", "大きい< > (&L)", 0, 11}, R"(\left\langle \right\rangle)", 0, -14},
      {{2, "modulo1", "(mod) (&P)", 0, 12}, R"(\pmod{})", 0, -1},
      {{2, "bmod1", "mod (&M)", 0, 13}, R"(\bmod )"},
      {{2, "diff1", "偏微分(&D)", 0, 14}, R"(\frac{\partial }{\partial })", 0, -12},
      {{2, "ordinarydiff1", "微分(&O)", 0, 15}, R"(\frac{d}{d})", 0, -4},
      {{2, "binomialcoeff1", "2項係数(&C)", 0, 16}, R"(\binom{}{})", 0, -3},
      {{2, "Displaystyle1", R"(\&displaystyle)", 0, 17}, R"(\displaystyle )"},
      {{2, "extstyle1", R"(\&textstyle)", 0, 18}, R"(\textstyle )"},
      {{2, "nonumber1", R"(\&nonumber)", 0, 19}, R"(\nonumber )"},
      {{2, "floor1", R"(\&floor)", 0, 20}, R"(\lfloor  \rfloor)", 0, -8},
      {{2, "ceil1", R"(\&ceil)", 0, 21}, R"(\lceil  \rceil)", 0, -7},
      {{2, "tag1", "非標準数式番号 (&tag)", 0, 22}, R"(\tag{$*$})"},
  };
  // Returned by value; MathMenuItems keeps it in its own static list.
  return items;
}

// The letters of the ギリシャ menu: its lower-case and capital letters, then the italic
// capitals of amsmath in a submenu.
struct Letter {
  // The row's name, passed on unchanged as the InsertionItem's name.
  const char *name;
  // The menu caption, written in the same style as the captions in MathRows.
  const char *caption;
  // The inserted text. Unlike many rows of MathRows, a letter row gets no caret move, so the caret
  // ends right after the command.
  const char *command;
};

// Turns the letter table into menu rows, numbering tags in table order from 0. The lower-case
// letters take tags 0 to 28 and the capitals \Gamma to \Omega take 29 to 39, all at level 1. The
// italic capitals \varGamma to \varOmega get tags 40 to 50 at level 2, after a submenu header that
// the loop inserts.
QList<InsertionItem> GreekRows() {
  // Static and constant, so the table is set up only once. Its order matters, because a letter's
  // position becomes its tag and decides its level.
  static const Letter letters[] = {
      {"alpha1", R"(α :\&alpha)", R"(\alpha)"},
      {"beta1", R"(β: \&beta)", R"(\beta)"},
      {"gamma1", R"(γ: \&gamma)", R"(\gamma)"},
      {"delta1", R"(δ: \&delta)", R"(\delta)"},
      {"epsilon1", R"(ε: \&epsilon)", R"(\epsilon)"},
      {"varepsilon1", R"(  : \&varepsilon)", R"(\varepsilon)"},
      {"zeta1", R"(ζ: \&zeta)", R"(\zeta)"},
      {"eta1", R"(η: \&eta)", R"(\eta)"},
      {"theta1", R"(θ: \&theta)", R"(\theta)"},
      {"vartheta1", R"(  : \&vartheta)", R"(\vartheta)"},
      {"iota1", R"( ι: \&iota)", R"(\iota)"},
      {"kappa1", R"(κ: \&kappa)", R"(\kappa)"},
      {"lambda1", R"(λ: \&lambda)", R"(\lambda)"},
      {"mu1", R"(μ: \&mu)", R"(\mu)"},
      {"nu1", R"(ν: \&nu)", R"(\nu)"},
      {"xi1", R"(ξ: \&xi)", R"(\xi)"},
      {"pi1", R"(π: \&pi)", R"(\pi)"},
      {"varpi1", R"(  : \&varpi)", R"(\varpi)"},
      {"rho1", R"(ρ: \&rho)", R"(\rho)"},
      {"varrho1", R"(  : \&varrho)", R"(\varrho)"},
      {"sigma1", R"(σ: \&sigma)", R"(\sigma)"},
      {"varsigma1", R"(  : \&varsigma)", R"(\varsigma)"},
      {"tau1", R"(τ: \&tau)", R"(\tau)"},
      {"upsilon1", R"(υ: \&upsilon)", R"(\upsilon)"},
      {"phi1", R"(φ: \&phi)", R"(\phi)"},
      {"varphi1", R"(  : \&varphi)", R"(\varphi)"},
      {"chi1", R"(χ: \&chi)", R"(\chi)"},
      {"psi1", R"(ψ: \&psi)", R"(\psi)"},
      {"omega1", R"(ω: \&omega)", R"(\omega)"},
      {"Gamma2", R"(Γ: \&Gamma)", R"(\Gamma)"},
      {"Delta2", R"(Δ: \&Delta)", R"(\Delta)"},
      {"heta1", R"(Θ: \&Theta)", R"(\Theta)"},
      {"Lambda2", R"(Λ: \&Lambda)", R"(\Lambda)"},
      {"Xi2", R"(Ξ: \&Xi)", R"(\Xi)"},
      {"Pi2", R"(Π: \&Pi)", R"(\Pi)"},
      {"Sigma2", R"(Σ: \&Sigma)", R"(\Sigma)"},
      {"Upsilon2", R"(Υ: \&Upsilon)", R"(\Upsilon)"},
      {"Phi2", R"(Φ: \&Phi)", R"(\Phi)"},
      {"Psi2", R"(Ψ: \&Psi)", R"(\Psi)"},
      {"Omega2", R"(Ω: \&Omega)", R"(\Omega)"},
      {"varGamma1", R"(Γ: \var&Gamma)", R"(\varGamma)"},
      {"varDelta1", R"(Δ: \var&Delta)", R"(\varDelta)"},
      {"varTheta2", R"(Θ: \var&Theta)", R"(\varTheta)"},
      {"varLambda1", R"(Λ: \var&Lambda)", R"(\varLambda)"},
      {"varXi1", R"(Ξ: \var&Xi)", R"(\varXi)"},
      {"varPi2", R"(Π: \var&Pi)", R"(\varPi)"},
      {"varSigma2", R"(Σ: \var&Sigma)", R"(\varSigma)"},
      {"varUpsilon1", R"(Υ: \var&Upsilon)", R"(\varUpsilon)"},
      {"varPhi2", R"(Φ: \var&Phi)", R"(\varPhi)"},
      {"varPsi1", R"(Ψ: \var&Psi)", R"(\varPsi)"},
      {"varOmega1", R"(Ω: \var&Omega)", R"(\varOmega)"},
  };
  // The index of \varGamma in the table: 29 lower-case letters and 11 capitals come before it. A
  // letter added ahead of it shifts that index, so this number would have to move with it, or a
  // capital would land inside the submenu.
  constexpr int firstItalicCapital = 40;
  QList<InsertionItem> items;
  // Also serves as the table index, since it rises by one per letter.
  int tag = 0;
  for (const Letter &letter : letters) {
    // True only once, at the first italic capital. The submenu header goes in just before that
    // letter and takes no tag, so the tags run on from 39 to 40 across it.
    if (tag == firstItalicCapital)
      items << InsertionItem{{1, "AmsFontGreekVar", "斜体大文字(Ams&Font)", mfSubmenu}};
    // Letters with tags 0 to 39 sit directly in the ギリシャ menu; tags 40 to 50 sit one level deeper,
    // inside the header's submenu.
    const int level = tag < firstItalicCapital ? 1 : 2;
    // No flags, because a letter row heads no submenu; the tag is the letter's place in the table.
    items << InsertionItem{{level, letter.name, letter.caption, 0, tag}, letter.command};
    ++tag;
  }
  // 51 letter rows plus the one header, 52 rows in all.
  return items;
}

} // namespace

// The dot rows with their texts, unlike the copies without text inside MathMenuItems. MathCommands
// builds one command per row from these, under each row's name.
const QList<InsertionItem> &MathDotItems() { return DotRows(); }

const QList<InsertionItem> &MathMenuItems() {
  // Built only on the first call; C++ runs a local static's initialiser once, even when first
  // calls overlap, and later calls return the same list.
  static const QList<InsertionItem> items = MathRows();
  return items;
}

const QList<InsertionItem> &GreekMenuItems() {
  // The same one-time build as MathMenuItems, here for the letter rows.
  static const QList<InsertionItem> items = GreekRows();
  return items;
}
