// Every item of the picture and TikZ submenus typesets: the command each builds from typical
// answers (each form: with and without a line width, filled and outlined, every arrow tip),
// picture items inside a picture environment, TikZ items inside a tikzpicture.

#include "TeXRun.h"
#include "TestFiles.h"
#include "authoring/DrawingItems.h"
#include "authoring/InsertionItem.h"

#include <QMap>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Answers = QList<std::optional<QString>>;   // nullopt cancels (the offered answer stays)
constexpr std::nullopt_t Cancel = std::nullopt;

// Answers per item, one list per form to typeset.
const QMap<QString, QList<Answers>> &SampleAnswers() {
  // Built once; every drawing item in the two submenus needs a key or the typeset test stops, and
  // each inner list is one form, e.g. tikzvector's default arrow, -latex with 2pt, and -stealth.
  static const QMap<QString, QList<Answers>> answers = {
      {"put1", {{}}},
      {"makebox1", {{"20", "10"}}},
      {"framebox1", {{"20", "10"}}},
      {"dashbox1", {{"20", "10"}}},
      {"line1", {{"1", "2", "10"}, {"-3", "1", "15"}}},
      {"vector1", {{"1", "1", "10"}}},
      {"circle1", {{"8"}}},
      {"N11", {{"4"}}},
      {"oval1", {{"20", "10"}}},
      {"qbezier1", {{"50", "0,0", "10,20", "20,0"}}},
      {"thicklines1", {{}}},
      {"thinlines1", {{}}},
      {"multiput1", {{"0,0", "5,5", "4"}}},
      {"tikzline", {{"0,0", "1,1", Cancel}, {"0.5,1.5", "1.5,2.2", "2"}}},
      {"tikzvector", {{"0,0", "1,1", Cancel, Cancel}, {"0,0", "1,1", "1", "2"}, {"0,0", "1,1", "2", Cancel}}},
      {"tikzrectangle", {{Cancel, Cancel, Cancel}, {Cancel, Cancel, "1.5"}}},
      {"tikzcircle", {{Cancel, Cancel, Cancel}, {"1/2,1.3", "1", "1"}}},
      {"tikzarc", {{Cancel, Cancel, Cancel, Cancel, Cancel}, {"1,1", "2", "45", Cancel, "1"}}},
      {"tikzellips", {{Cancel, Cancel, Cancel, Cancel, Cancel}, {"1,1", "2", "1", "30", "1"}}},
      {"tikzbezier", {{"1,0", "2,0", "3,2", "2,3", Cancel}, {"1,0", "2,0", "3,2", "2,3", "2"}}},
      {"tikzinout", {{"1,0", "45", "150", "2,3", Cancel}, {"1,0", "45", "150", "2,3", "1"}}},
      {"tikzplot",
       {{Cancel, Cancel, "sqrt(\\t)", Cancel, Cancel}, {"0:2", "\\t", "\\t*\\t", "la", "1pt"}, {Cancel, Cancel, "\\t", "x", Cancel}}},
      {"tikznode", {{Cancel, Cancel}, {"2,3", "rb"}}},
      {"tikzfor", {{Cancel, Cancel}, {"\\k", "1,3,...,9"}}},
  };
  return answers;
}

// What the author types into the places the commands leave open.
QString Completed(const QString &name, QString text) {
  // Fills the places these two commands leave open: "(,){}" becomes "(10,20){P}", and the loop's
  // placeholder becomes a fill drawn at 0.1*\k; every other item's text is kept as built.
  if (name == QLatin1String("put1"))
    return text.replace(QStringLiteral("(,){}"), QStringLiteral("(10,20){P}"));
  if (name == QLatin1String("tikzfor"))
    return text.replace(QStringLiteral("繰り返す命令"), QStringLiteral("\\fill (0.1*\\k,0) circle (1pt)"));
  return text;
}

// Unlike Scripted, running out of answers here cancels instead of failing, so put1's empty list
// simply takes what is offered.
QString Built(const DrawingItem &item, Answers answers) {
  const DrawingResult result = AnswerDrawing(item, [&answers](const QString &, const QString &, QString &answer) {
    const std::optional<QString> next = answers.isEmpty() ? Cancel : answers.takeFirst();
    if (next)
      answer = *next;
    return next.has_value();
  });
  EXPECT_TRUE(result.ok) << item.name << ": " << result.error.toStdString();
  // Leftover answers mean the item asked fewer questions than the sample assumes.
  EXPECT_TRUE(answers.isEmpty()) << item.name << ": answers left over";
  return Completed(QString::fromLatin1(item.name), result.text);
}

TEST(DrawingTypeset, EveryItemOfBothSubmenusTypesets) {
  QString picture, tikz;
  QString *into = nullptr;
  int items = 0;
  for (const InsertionItem &row : TextMenuItems()) {
    // Each level-1 row resets the target: the picture buffer, the TikZ buffer, or null for any
    // other or unnamed menu, whose level-2 rows are then skipped.
    if (row.row.level == 1)
      into = !row.row.name                                       ? nullptr
             : std::strcmp(row.row.name, "DrawPictureMenu") == 0 ? &picture
             : std::strcmp(row.row.name, "DrawTikzMenu") == 0    ? &tikz
                                                                 : nullptr;
    if (!into || row.row.level != 2 || !row.row.name)
      continue;
    const DrawingItem *item = FindDrawingItem(QString::fromLatin1(row.row.name));
    ASSERT_NE(item, nullptr) << row.row.name << " has no drawing command";
    // ASSERT stops the whole test here, so a new submenu item needs sample answers before anything
    // typesets.
    ASSERT_TRUE(SampleAnswers().contains(item->name)) << item->name << " has no answers to typeset with";
    for (const Answers &answers : SampleAnswers().value(item->name))
      *into += Built(*item, answers) + u'\n';
    // Counts items, not forms, for the comparison below.
    ++items;
  }
  // The number of drawing rows found in the two submenus must equal the item total.
  EXPECT_EQ(items, DrawingItems().size()) << "items missing from the submenus";

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString tex = dir.filePath(QStringLiteral("drawings.tex"));
  // All picture commands go into one 100 by 100 picture and all TikZ commands into one
  // tikzpicture, so a single pdflatex run covers every form.
  const QString document = QStringLiteral("\\documentclass{article}\n\\usepackage{tikz}\n\\begin{document}\n"
                                          "\\begin{picture}(100,100)\n") +
                           picture + QStringLiteral("\\end{picture}\n\n\\begin{tikzpicture}\n") + tikz +
                           QStringLiteral("\\end{tikzpicture}\n\\end{document}\n");
  ASSERT_TRUE(WriteWholeFile(tex, document.toUtf8()));
  QString output;
  // On failure the whole document and the last 3000 characters of the engine's output are printed.
  EXPECT_TRUE(TypesetsToPdf(tex, QStringLiteral("pdflatex"), &output))
      << document.toStdString() << output.right(3000).toStdString();
}

} // namespace
