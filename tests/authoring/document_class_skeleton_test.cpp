// The class wizard's lists for each language and engine, and the skeleton it writes.

#include "authoring/DocumentClassSkeleton.h"

#include <gtest/gtest.h>

namespace {

// Starts from the first class listed for that language and engine, the language's default paper
// and the default size; the fixed title T and author A keep the expected skeletons short.
DocumentClassChoices Defaults(bool japanese, const QString &compiler) {
  DocumentClassChoices c;
  c.japanese = japanese;
  c.compiler = compiler;
  // first() requires the class list to be non-empty for every compiler string the tests pass.
  c.classItem = DocumentClassItems(japanese, compiler).first();
  c.paperItem = DefaultPaperItem(japanese);
  c.sizeItem = DefaultSizeItem();
  c.title = QStringLiteral("T");
  c.author = QStringLiteral("A");
  return c;
}

TEST(DocumentClassLists, TrimmedForLanguageAndEngine) {
  const struct {
    bool japanese;
    const char *compiler;
    QStringList classes;
    // Whether vertical writing is offered for that language and engine.
    bool vertical;
  } cases[] = {
      {true, "pLaTeX", {"小論文 (jsarticle)", "報告書 (jsreport)", "書籍 (jsbook)", "jlreq", "スライド (beamer)"}, true},
      {true, "upLaTeX", {"小論文 (jsarticle)", "報告書 (jsreport)", "書籍 (jsbook)", "jlreq", "スライド (beamer)"}, true},
      {true, "LuaLaTeX", {"小論文 (ltjsarticle)", "報告書 (ltjsreport)", "書籍 (ltjsbook)", "jlreq", "スライド (beamer)"}, true},
      {true, "XeLaTeX",
       {"bxjsarticle", "欧文小論文 (article)", "欧文小論文 (amsart)", "欧文報告書 (report)", "欧文書籍 (book)", "スライド (beamer)"},
       false},
      // Compared exactly: another spelling of an engine is "any other engine".
      {true, "lualatex", {"小論文 (jsarticle)", "報告書 (jsreport)", "書籍 (jsbook)", "jlreq", "スライド (beamer)"}, true},
      {false, "pdflatex", {"欧文小論文 (article)", "欧文小論文 (amsart)", "欧文報告書 (report)", "欧文書籍 (book)", "スライド (beamer)"}, false},
      {false, "LuaLaTeX", {"欧文小論文 (article)", "欧文小論文 (amsart)", "欧文報告書 (report)", "欧文書籍 (book)", "スライド (beamer)"}, false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(DocumentClassItems(c.japanese, c.compiler), c.classes) << c.compiler;
    EXPECT_EQ(VerticalWritingOffered(c.japanese, c.compiler), c.vertical) << c.compiler;
  }
  // For latexmk, as an engine outside the cases above, only the size of the list is checked:
  // twelve classes.
  EXPECT_EQ(DocumentClassItems(true, "latexmk").size(), 12);
  // The j variants are listed only for Japanese documents, each right after its plain size.
  EXPECT_EQ(PaperItems(true), QStringList({"A4", "A4j", "A5", "A5j", "B4", "B4j", "B5", "B5j"}));
  EXPECT_EQ(PaperItems(false), QStringList({"A4", "A5", "B4", "B5"}));
  EXPECT_EQ(DefaultPaperItem(true), "A4j");
  EXPECT_EQ(DefaultPaperItem(false), "A4");
  EXPECT_EQ(DefaultSizeItem(), "12ポイント");
  // The language is given as the text shown in the wizard, not as a flag.
  EXPECT_TRUE(IsJapaneseDocument("日本語"));
  EXPECT_FALSE(IsJapaneseDocument("英語"));
  EXPECT_EQ(DocumentClassHeading(false), "文書クラス (欧文)");
}

TEST(DocumentClassLists, ClassNamesAndPaperCodes) {
  // The class name is the text inside the parentheses, or the whole item when it has none.
  EXPECT_EQ(DocumentClassName("小論文 (jsarticle)"), "jsarticle");
  EXPECT_EQ(DocumentClassName("jlreq"), "jlreq");
  EXPECT_EQ(DocumentClassName("bxjsarticle"), "bxjsarticle");
  // Plain sizes map to a lower-case name plus "paper", j sizes only to lower case, and an unknown
  // or empty item to an empty code.
  const char *codes[][2] = {{"A4", "a4paper"}, {"A4j", "a4j"}, {"A5", "a5paper"}, {"A5j", "a5j"}, {"B4", "b4paper"},
                            {"B4j", "b4j"},    {"B5", "b5paper"}, {"B5j", "b5j"},  {"Madrid", ""},   {"", ""}};
  for (const auto &code : codes)
    EXPECT_EQ(PaperCode(code[0]), code[1]) << code[0];
}

TEST(DocumentClassSkeleton, OptionsOfTheClassRow) {
  struct Case {
    const char *what;
    DocumentClassChoices choices;
    const char *options;
  };
  // change receives a copy of the choices, so each case edits its own copy of Defaults.
  auto with = [](DocumentClassChoices c, auto change) {
    change(c);
    return c;
  };
  const Case cases[] = {
      {"pLaTeX defaults", Defaults(true, "pLaTeX"), "[dvipdfmx, a4j,12pt]"},
      {"upLaTeX A5j 10pt vertical two columns", with(Defaults(true, "upLaTeX"), [](auto &c) {
         c.paperItem = "A5j";
         c.sizeItem = "10ポイント";
         // Vertical writing adds tate and two columns add twocolumn, after the paper; 10ポイント adds
         // no size option, so a5j is followed directly by tate.
         c.vertical = c.twoColumns = true;
       }),
       "[uplatex, dvipdfmx, a5j,tate,twocolumn]"},
      {"XeLaTeX defaults", Defaults(true, "XeLaTeX"), "[xelatex,ja=standard, a4j,12pt]"},
      {"LuaLaTeX defaults", Defaults(true, "LuaLaTeX"), "[a4j,12pt]"},
      {"English pLaTeX", Defaults(false, "pLaTeX"), "[dvipdfmx, a4paper,12pt]"},
      {"English pdflatex", Defaults(false, "pdflatex"), "[a4paper,12pt]"},
      {"11pt landscape", with(Defaults(true, "pLaTeX"), [](auto &c) {
         c.sizeItem = "11ポイント";
         // landscape comes last, after the size.
         c.landscape = true;
       }),
       "[dvipdfmx, a4j,11pt,landscape]"},
      {"nothing at all", with(Defaults(false, "pdflatex"), [](auto &c) {
         c.paperItem.clear();
         // With no paper and a 10-point size there is nothing to list, and the brackets are
         // dropped too.
         c.sizeItem = "10ポイント";
       }),
       ""},
      {"size without paper", with(Defaults(false, "pdflatex"), [](auto &c) { c.paperItem.clear(); }), "[12pt]"},
      {"upLaTeX without options", with(Defaults(true, "upLaTeX"), [](auto &c) {
         c.paperItem.clear();
         // The engine option still yields brackets on its own; the pLaTeX-style dvipdfmx is not
         // added for upLaTeX here.
         c.sizeItem = "10ポイント";
       }),
       "[uplatex]"},
      {"XeLaTeX without options", with(Defaults(true, "XeLaTeX"), [](auto &c) {
         c.paperItem.clear();
         c.sizeItem = "10ポイント";
       }),
       "[xelatex,ja=standard]"},
      {"slides pLaTeX", with(Defaults(true, "pLaTeX"), [](auto &c) { c.classItem = SlideClassItem(); }),
       "[dvipdfmx, aspectratio=43]"},
      {"slides LuaLaTeX", with(Defaults(true, "LuaLaTeX"), [](auto &c) { c.classItem = SlideClassItem(); }),
       "[aspectratio=43]"},
  };
  // Across the cases, the engine options come first, followed by ", " and then the paper, size and
  // layout options joined by commas.
  for (const Case &c : cases)
    EXPECT_EQ(DocumentClassOptions(c.choices), c.options) << c.what;
}

TEST(DocumentClassSkeleton, JapaneseDefaultsWithTitle) {
  // \maketitle follows \begin{document}, and three blank lines are left for the body.
  EXPECT_EQ(DocumentClassSkeleton(Defaults(true, "pLaTeX")), "\\documentclass[dvipdfmx, a4j,12pt]{jsarticle}\n"
                                                             "\\title{T}\n"
                                                             "\\author{A}\n"
                                                             "\\date{\\today}\n"
                                                             "\\begin{document}\n"
                                                             "\\maketitle\n"
                                                             "\n\n\n"
                                                             "\\end{document}\n");
}

TEST(DocumentClassSkeleton, PackagesInListOrderAndNoTitle) {
  DocumentClassChoices c = Defaults(false, "pdflatex");
  c.packages = QStringList{"color", "tikz", "xypic"};
  // noTitle drops only \maketitle; \title, \author and \date remain.
  c.noTitle = true;
  c.title = "%1 & %2";   // typed text is taken as it is
  EXPECT_EQ(DocumentClassSkeleton(c), "\\documentclass[a4paper,12pt]{article}\n"
                                      "\\usepackage{tikz}\n"
                                      "\\usepackage[all]{xy}\n"
                                      "\\usepackage{color}\n"
                                      "\\title{%1 & %2}\n"
                                      "\\author{A}\n"
                                      "\\date{\\today}\n"
                                      "\\begin{document}\n"
                                      "\n\n\n"
                                      "\\end{document}\n");
}

// Xy-pic goes in through its LaTeX interface, which works with the DVI engines' class option,
// and under LuaLaTeX with the pdfTeX names its PDF driver needs.
TEST(DocumentClassSkeleton, XyPicLines) {
  const struct {
    const char *compiler;
    const char *lines;
  } cases[] = {
      {"pLaTeX", "\\usepackage[all]{xy}\n"},
      {"pdflatex", "\\usepackage[all]{xy}\n"},
      {"LuaLaTeX", "\\usepackage{luatex85}\n\\usepackage[all]{xy}\n"},
  };
  for (const auto &c : cases) {
    DocumentClassChoices choices = Defaults(true, c.compiler);
    choices.packages = QStringList{"xypic"};
    // The Xy-pic lines must sit directly between the class row and \title, with luatex85 first
    // under LuaLaTeX.
    EXPECT_TRUE(DocumentClassSkeleton(choices).contains(QStringLiteral("}\n") + c.lines + "\\title{")) << c.compiler;
    // For slides only the presence of the lines is checked, because a comment row and other
    // packages come between them and the class row.
    choices.classItem = SlideClassItem();
    EXPECT_TRUE(DocumentClassSkeleton(choices).contains(c.lines)) << c.compiler;
  }
}

TEST(DocumentClassSkeleton, AmsartAlwaysGetsTheMathPackages) {
  // The second list holds one entry naming all five packages, which is the same text the amsart
  // line uses.
  for (const QStringList &chosen : {QStringList{}, QStringList{"amsmath,amsthm,amssymb,bm,mathrsfs"}}) {
    DocumentClassChoices c = Defaults(false, "pdflatex");
    c.classItem = "欧文小論文 (amsart)";
    c.packages = chosen;
    const QString text = DocumentClassSkeleton(c);
    // The math line appears exactly once, directly followed by \title, whether it was chosen or
    // not.
    EXPECT_TRUE(text.startsWith("\\documentclass[a4paper,12pt]{amsart}\n"
                                "\\usepackage{amsmath,amsthm,amssymb,bm,mathrsfs}\n\\title{T}\n"))
        << text.toStdString();
  }
}

TEST(DocumentClassSkeleton, XeLaTeXSetsTheCjkFonts) {
  DocumentClassChoices c = Defaults(true, "XeLaTeX");
  c.packages = QStringList{"graphicx"};
  // fontspec comes before the chosen packages, and the font and line-break settings come after
  // them, just before \title.
  EXPECT_EQ(DocumentClassSkeleton(c), "\\documentclass[xelatex,ja=standard, a4j,12pt]{bxjsarticle}\n"
                                      "\\usepackage{fontspec}\n"
                                      "\\usepackage{graphicx}\n"
                                      "\\setmainfont{Noto Serif CJK JP}[BoldFont=Noto Serif CJK JP Bold]\n"
                                      "\\setsansfont{Noto Sans CJK JP}[BoldFont=Noto Sans CJK JP Bold]\n"
                                      "\\XeTeXlinebreaklocale \"ja\"\n"
                                      "\\XeTeXlinebreakskip=0em plus 0.1em minus 0.01em\n"
                                      "\\setlength{\\parindent}{1em}\n"
                                      "\\title{T}\n\\author{A}\n\\date{\\today}\n\\begin{document}\n\\maketitle\n"
                                      "\n\n\n\\end{document}\n");
}

TEST(DocumentClassSkeleton, Slides) {
  // In every slide case this comment row follows the class row directly.
  const QString comment = "% 画面の横縦の比が16:9のときaspectratio=169，4:3のときaspectratio=43\n";
  // Slides add \institute[]{} and have no \maketitle.
  const QString ending = "\\title{T}\n\\author{A}\n\\institute[]{}\n\\date{\\today}\n\\begin{document}\n"
                         "\n\n\n\\end{document}\n";
  const QString emph = "\\renewcommand{\\emph}[1]{{\\upshape\\bfseries #1}}\n";
  const QString gothic = "\\renewcommand{\\kanjifamilydefault}{\\gtdefault}\n";
  // Only Japanese engines (pLaTeX, LuaLaTeX) get the gothic kanji default, and LuaLaTeX adds
  // luatexja-preset before the chosen packages.
  const struct {
    bool japanese;
    const char *compiler;
    const char *theme;
    QString expected;
  } cases[] = {
      {true, "LuaLaTeX", "Madrid",
       "\\documentclass[aspectratio=43]{beamer}\n" + comment + "\\usepackage[no-math,deluxe]{luatexja-preset}\n" +
           "\\usepackage{tikz}\n" + gothic + emph + "\\usetheme{Madrid}\n" + ending},
      {true, "pLaTeX", "",
       "\\documentclass[dvipdfmx, aspectratio=43]{beamer}\n" + comment + "\\usepackage{tikz}\n" + gothic + emph + ending},
      // No kanji families without a Japanese engine.
      {true, "XeLaTeX", "Szeged",
       "\\documentclass[aspectratio=43]{beamer}\n" + comment + "\\usepackage{tikz}\n" + emph + "\\usetheme{Szeged}\n" + ending},
      {true, "pdflatex", "Berlin",
       "\\documentclass[aspectratio=43]{beamer}\n" + comment + "\\usepackage{tikz}\n" + emph + "\\usetheme{Berlin}\n" + ending},
      {false, "pdflatex", "Berlin",
       "\\documentclass[aspectratio=43]{beamer}\n" + comment + "\\usepackage{tikz}\n" + emph + "\\usetheme{Berlin}\n" + ending},
  };
  for (const auto &c : cases) {
    DocumentClassChoices choices = Defaults(c.japanese, c.compiler);
    choices.classItem = SlideClassItem();
    choices.paperItem = c.theme;
    choices.packages = QStringList{"tikz"};
    // None of tate, twocolumn, landscape or a missing \maketitle shows up in the expected texts,
    // so these flags have no effect on slides.
    choices.noTitle = choices.twoColumns = choices.vertical = choices.landscape = true;   // not for slides
    EXPECT_EQ(DocumentClassSkeleton(choices), c.expected) << c.compiler;
  }
}

} // namespace
