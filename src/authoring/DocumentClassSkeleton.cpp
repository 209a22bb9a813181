/*
 * Supplies the wizard's lists and turns the author's choices into a LaTeX skeleton. The class,
 * paper, size, package and theme lists are fixed tables; the class list is trimmed for language
 * and engine by index picks from one master list. DocumentClassSkeleton gets the class name from
 * DocumentClassName and the bracket options from DocumentClassOptions, which chains PaperCode with
 * the engine's options. It then appends the package lines in the package list's order, the title
 * block and the body.
 */
#include "authoring/DocumentClassSkeleton.h"

namespace {

// Pick's indexes refer to positions in this master list. Its last entry must stay the slide class,
// because SlideClassItem returns the last item.
const QStringList &AllClassItems() {
  static const QStringList items = {
      QStringLiteral("小論文 (jsarticle)"),   QStringLiteral("小論文 (ltjsarticle)"), QStringLiteral("報告書 (jsreport)"),
      QStringLiteral("報告書 (ltjsreport)"),  QStringLiteral("書籍 (jsbook)"),        QStringLiteral("書籍 (ltjsbook)"),
      QStringLiteral("jlreq"),                QStringLiteral("欧文小論文 (article)"), QStringLiteral("欧文小論文 (amsart)"),
      QStringLiteral("欧文報告書 (report)"),  QStringLiteral("欧文書籍 (book)"),      QStringLiteral("スライド (beamer)"),
  };
  return items;
}

// Copies the master items at the given positions, in the order given.
QStringList Pick(std::initializer_list<int> indexes) {
  QStringList picked;
  for (int i : indexes)
    picked << AllClassItems().at(i);
  return picked;
}

// Engines that make PDF themselves; the others go through a DVI file and dvipdfmx.
bool MakesPdfItself(const QString &compiler) {
  return compiler == QLatin1String("LuaLaTeX") || compiler == QLatin1String("XeLaTeX") ||
         compiler == QLatin1String("pdflatex");
}

const QString kMathPackages = QStringLiteral("amsmath,amsthm,amssymb,bm,mathrsfs");

// Xy-pic through its own LaTeX interface: its version-2 loader "xypic" takes the class's
// "dvipdfmx" option and then loads its PDF driver where LaTeX forbids it, so the DVI engines
// stop.  Under LuaLaTeX that PDF driver needs the pdfTeX names of the graphics primitives,
// which luatex85 provides.
QString PackageLine(const QString &item, const QString &compiler) {
  if (item != QLatin1String("xypic"))
    return QStringLiteral("\\usepackage{%1}\n").arg(item);
  if (compiler == QLatin1String("LuaLaTeX"))
    return QStringLiteral("\\usepackage{luatex85}\n\\usepackage[all]{xy}\n");
  return QStringLiteral("\\usepackage[all]{xy}\n");
}

// The chosen packages in the order of the list, whatever order they were chosen in.
QString PackageLines(const QStringList &chosen, const QString &compiler) {
  QString lines;
  // Walking PackageItems rather than the chosen list fixes the order and drops unknown items; a
  // duplicate in the chosen list still gives one line.
  for (const QString &item : PackageItems())
    if (chosen.contains(item))
      lines += PackageLine(item, compiler);
  return lines;
}

} // namespace

bool IsJapaneseDocument(const QString &language) { return language.contains(QStringLiteral("日本語")); }

QStringList DocumentClassItems(bool japanese, const QString &compiler) {
  // Non-Japanese documents get the four European classes and the slide class, whatever the engine.
  if (!japanese)
    return Pick({7, 8, 9, 10, 11});
  if (compiler == QLatin1String("XeLaTeX"))
    return QStringList{QStringLiteral("bxjsarticle")} + Pick({7, 8, 9, 10, 11});
  if (compiler == QLatin1String("LuaLaTeX"))
    return Pick({1, 3, 5, 6, 11});
  // latexmk is offered every class, Japanese and European alike.
  if (compiler == QLatin1String("latexmk"))
    return AllClassItems();
  // Any other engine gets the js classes, jlreq and beamer.
  return Pick({0, 2, 4, 6, 11});
}

QString SlideClassItem() { return AllClassItems().last(); }

QString DocumentClassHeading(bool japanese) {
  return japanese ? QStringLiteral("文書クラス (和文)") : QStringLiteral("文書クラス (欧文)");
}

bool VerticalWritingOffered(bool japanese, const QString &compiler) {
  return japanese && compiler != QLatin1String("XeLaTeX");
}

QStringList PaperItems(bool japanese) {
  if (japanese)
    return {"A4", "A4j", "A5", "A5j", "B4", "B4j", "B5", "B5j"};
  return {"A4", "A5", "B4", "B5"};
}

QString DefaultPaperItem(bool japanese) { return japanese ? QStringLiteral("A4j") : QStringLiteral("A4"); }

QStringList SizeItems() {
  return {QStringLiteral("10ポイント"), QStringLiteral("11ポイント"), QStringLiteral("12ポイント")};
}

QString DefaultSizeItem() { return SizeItems().last(); }

QStringList PackageItems() { return {kMathPackages, "tikz", "amscd", "xypic", "graphicx", "color"}; }

QStringList SlideThemes() {
  return {"Boadilla", "Madrid",    "Pittsburgh", "Antibes",     "Montpellier", "Berkeley", "Goettingen",
          "Hannover", "Berlin",    "AnnArbor",   "CambridgeUS", "Singapore",   "Szeged"};
}

QString DocumentClassName(const QString &classItem) {
  const qsizetype open = classItem.indexOf(u'(');
  // The search for ')' starts just after '('. An item without '(' such as 'jlreq' is returned
  // whole.
  const qsizetype close = classItem.indexOf(u')', open + 1);
  if (open < 0 || close < 0)
    return classItem;
  return classItem.mid(open + 1, close - open - 1);
}

QString PaperCode(const QString &paperItem) {
  // Checked against the Japanese list, which contains every European size too, so items from both
  // languages pass.
  static const QStringList items = PaperItems(true);
  if (!items.contains(paperItem))
    return {};
  // "A4j" names the Japanese class's own paper option; "A4" the standard one.
  return paperItem.endsWith(u'j') ? paperItem.toLower() : paperItem.toLower() + QStringLiteral("paper");
}

QString DocumentClassOptions(const DocumentClassChoices &c) {
  const QString &compiler = c.compiler;
  QString options;
  // For beamer, paper, size, columns and orientation are ignored. Its options are the aspect ratio
  // and, for DVI engines, the driver: under upLaTeX this gives [dvipdfmx, aspectratio=43].
  if (DocumentClassName(c.classItem) == QLatin1String("beamer")) {
    options = QStringLiteral("aspectratio=43");
    if (!MakesPdfItself(compiler))
      options.prepend(QStringLiteral("dvipdfmx, "));
    return u'[' + options + u']';
  }
  options = PaperCode(c.paperItem);
  if (c.vertical)
    options += QStringLiteral(",tate");
  // Only 11 and 12 point add an option; 10ポイント adds none.
  for (const char *size : {"11", "12"})
    if (c.sizeItem.contains(QLatin1String(size))) {
      if (!options.isEmpty())
        options += u',';
      options += QLatin1String(size) + QStringLiteral("pt");
    }
  if (c.twoColumns)
    options += QStringLiteral(",twocolumn");
  // The driver is prepended only when some option exists. A4j at 12 point under platex gives
  // [dvipdfmx, a4j,12pt].
  if (!MakesPdfItself(compiler) && !options.isEmpty())
    options.prepend(QStringLiteral("dvipdfmx, "));
  // upLaTeX's own option goes ahead of the driver, as in 'uplatex, dvipdfmx, a4j'.
  if (compiler == QLatin1String("upLaTeX"))
    options = options.isEmpty() ? QStringLiteral("uplatex") : QStringLiteral("uplatex, ") + options;
  if (compiler == QLatin1String("XeLaTeX"))
    options = options.isEmpty() ? QStringLiteral("xelatex,ja=standard")
                                : QStringLiteral("xelatex,ja=standard, ") + options;
  // Landscape is appended last, after any engine prefix.
  if (c.landscape)
    options += QStringLiteral(",landscape");
  return options.isEmpty() ? QString() : u'[' + options + u']';
}

QString DocumentClassSkeleton(const DocumentClassChoices &c) {
  const QString className = DocumentClassName(c.classItem);
  const bool xelatex = c.compiler == QLatin1String("XeLaTeX");
  // With no options, %1 is empty and the line reads \documentclass{article}.
  QString text = QStringLiteral("\\documentclass%1{%2}\n").arg(DocumentClassOptions(c), className);
  if (className == QLatin1String("beamer")) {
    text += QStringLiteral("% 画面の横縦の比が16:9のときaspectratio=169，4:3のときaspectratio=43\n");
    if (c.compiler == QLatin1String("LuaLaTeX"))
      text += QStringLiteral("\\usepackage[no-math,deluxe]{luatexja-preset}\n");
    text += PackageLines(c.packages, c.compiler);
    // Only the Japanese engines know kanji families; elsewhere the line would stop the run.
    if (c.japanese && !xelatex && c.compiler != QLatin1String("pdflatex"))
      text += QStringLiteral("\\renewcommand{\\kanjifamilydefault}{\\gtdefault}\n");
    text += QStringLiteral("\\renewcommand{\\emph}[1]{{\\upshape\\bfseries #1}}\n");
    if (!c.paperItem.isEmpty())
      text += QStringLiteral("\\usetheme{%1}\n").arg(c.paperItem);
    text += QStringLiteral("\\title{%1}\n\\author{%2}\n\\institute[]{}\n\\date{\\today}\n\\begin{document}\n")
                .arg(c.title, c.author);
  } else {
    if (xelatex)
      text += QStringLiteral("\\usepackage{fontspec}\n");
    QStringList packages = c.packages;
    // amsart always gets the math packages. If the author also ticked them, PackageLines still
    // writes them once, because it walks the package list.
    if (className.contains(QLatin1String("amsart")))
      packages << kMathPackages;
    text += PackageLines(packages, c.compiler);
    // Under XeLaTeX the Japanese fonts and line breaking are set after the packages, whatever the
    // language setting.
    if (xelatex)
      text += QStringLiteral("\\setmainfont{Noto Serif CJK JP}[BoldFont=Noto Serif CJK JP Bold]\n"
                             "\\setsansfont{Noto Sans CJK JP}[BoldFont=Noto Sans CJK JP Bold]\n"
                             "\\XeTeXlinebreaklocale \"ja\"\n"
                             "\\XeTeXlinebreakskip=0em plus 0.1em minus 0.01em\n"
                             "\\setlength{\\parindent}{1em}\n");
    text += QStringLiteral("\\title{%1}\n\\author{%2}\n\\date{\\today}\n\\begin{document}\n").arg(c.title, c.author);
    // \maketitle is written unless the no-title box is ticked; the beamer branch never writes it.
    if (!c.noTitle)
      text += QStringLiteral("\\maketitle\n");
  }
  // Three empty rows before \end{document}: the wizard's caret offset of -3 rows from the end
  // lands on the middle one.
  return text + QStringLiteral("\n\n\n\\end{document}\n");
}
