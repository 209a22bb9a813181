// The class wizard's skeleton typesets with the engine it is written for: each language and
// engine the wizard offers that TeX Live here runs, with every package of the list chosen and
// a paragraph (or a frame) typed where the caret lands.

#include "TeXRun.h"
#include "TestFiles.h"
#include "authoring/DocumentClassSkeleton.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct SkeletonCase {
  const char *name;       // the test's name
  bool japanese;
  const char *compiler;   // the engine setting
  const char *classItem;
  const char *paperItem;  // or the slide theme
  const char *engine;     // the program that typesets it
  bool vertical = false, twoColumns = false, landscape = false;
};

void PrintTo(const SkeletonCase &c, std::ostream *os) { *os << c.name; }

class SkeletonTypeset : public ::testing::TestWithParam<SkeletonCase> {};

TEST_P(SkeletonTypeset, TypesetsWithItsEngine) {
  const SkeletonCase &c = GetParam();
  DocumentClassChoices choices;
  choices.japanese = c.japanese;
  choices.compiler = QString::fromLatin1(c.compiler);
  choices.classItem = QString::fromUtf8(c.classItem);
  ASSERT_TRUE(DocumentClassItems(c.japanese, choices.compiler).contains(choices.classItem)) << "not offered";
  choices.paperItem = QString::fromUtf8(c.paperItem);
  choices.sizeItem = DefaultSizeItem();
  choices.packages = PackageItems();
  choices.vertical = c.vertical;
  choices.twoColumns = c.twoColumns;
  choices.landscape = c.landscape;
  choices.title = c.japanese ? QStringLiteral("表題") : QStringLiteral("Title");
  choices.author = c.japanese ? QStringLiteral("著者") : QStringLiteral("Author");

  const bool slides = choices.classItem == SlideClassItem();
  const QString typed = slides ? QStringLiteral("\\begin{frame}{Frame}\n\\emph{Text} $\\mathbb{R}$\n\\end{frame}")
                        : c.japanese ? QStringLiteral("本文です。\\textbf{太字}と$\\mathbb{R}$。")
                                     : QStringLiteral("Body text, \\textbf{bold} and $\\mathbb{R}$.");
  // Typed on the middle one of the three empty rows before \end{document}, where the caret goes.
  QString text = DocumentClassSkeleton(choices);
  const QString ending = QStringLiteral("\n\n\n\\end{document}\n");
  ASSERT_TRUE(text.endsWith(ending));
  text.insert(text.size() - ending.size() + 2, typed);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString tex = dir.filePath(QStringLiteral("skeleton.tex"));
  ASSERT_TRUE(WriteWholeFile(tex, text.toUtf8()));
  QString output;
  EXPECT_TRUE(TypesetsToPdf(tex, QString::fromLatin1(c.engine), &output))
      << text.toStdString() << output.right(3000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Engines, SkeletonTypeset,
    ::testing::Values(
        SkeletonCase{"JapanesePLaTeX", true, "pLaTeX", "小論文 (jsarticle)", "A4j", "platex", false, true, true},
        SkeletonCase{"JapanesePLaTeXJlreq", true, "pLaTeX", "jlreq", "B5j", "platex"},
        SkeletonCase{"JapaneseUpLaTeXVertical", true, "upLaTeX", "書籍 (jsbook)", "A5j", "uplatex", true, true},
        SkeletonCase{"JapaneseLuaLaTeX", true, "LuaLaTeX", "報告書 (ltjsreport)", "A4j", "lualatex"},
        SkeletonCase{"JapaneseXeLaTeX", true, "XeLaTeX", "bxjsarticle", "A4j", "xelatex"},
        SkeletonCase{"EnglishPdfLaTeX", false, "pdflatex", "欧文小論文 (amsart)", "A4", "pdflatex"},
        SkeletonCase{"EnglishPLaTeX", false, "pLaTeX", "欧文報告書 (report)", "B5", "platex"},
        SkeletonCase{"SlidesJapanesePLaTeX", true, "pLaTeX", "スライド (beamer)", "Madrid", "platex"},
        SkeletonCase{"SlidesJapaneseLuaLaTeX", true, "LuaLaTeX", "スライド (beamer)", "Berlin", "lualatex"},
        SkeletonCase{"SlidesJapaneseXeLaTeX", true, "XeLaTeX", "スライド (beamer)", "", "xelatex"},
        SkeletonCase{"SlidesEnglishPdfLaTeX", false, "pdflatex", "スライド (beamer)", "Szeged", "pdflatex"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
