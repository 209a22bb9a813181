// Every equation array and table the text menu builds typesets: each builder's text, with a
// formula typed where the caret lands, in one document run through pdflatex.

#include "TeXRun.h"
#include "TestFiles.h"
#include "authoring/EquationText.h"
#include "authoring/TabularText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The text with `typed` inserted where the caret goes, as the author would go on, and into
// every row left blank: a row of blanks in a display is an empty line, which ends the
// paragraph in the middle of the display (the last row of a multline is one until it is
// typed into).
QString Typed(const PlacedText &placed, const QString &typed) {
  QStringList rows = placed.text.split(u'\n');
  rows[placed.caretRow].insert(placed.caretColumn - 1, typed);
  for (qsizetype i = 0; i + 1 < rows.size(); ++i)
    if (rows[i].trimmed().isEmpty())
      rows[i].prepend(typed);
  return rows.join(u'\n');
}

TEST(EquationTypeset, EveryArrayAndTableTypesets) {
  QList<PlacedText> built = {EquationText(), SplitText(1), SplitText(3), TabularText(0, 1), TabularText(3, 4)};
  for (bool numbered : {true, false}) {
    for (int rows : {1, 2, 4}) {
      built << AlignText(rows, false, numbered) << AlignText(rows, true, numbered) << AlignatText(rows, 1, numbered)
            << AlignatText(rows, 3, numbered) << GatherText(rows, numbered) << MultlineText(rows, numbered);
      for (int after = 1; after < rows; ++after)
        built << AlignIntertextText(rows, after, numbered);
    }
  }
  QString body;
  for (const PlacedText &placed : built)
    body += Typed(placed, QStringLiteral("x")) + QStringLiteral("\n\n");

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString tex = dir.filePath(QStringLiteral("equations.tex"));
  ASSERT_TRUE(WriteWholeFile(tex, (QStringLiteral("\\documentclass{article}\n\\usepackage{amsmath}\n"
                                                  "\\begin{document}\n") +
                                   body + QStringLiteral("\\end{document}\n"))
                                      .toUtf8()));
  QString output;
  EXPECT_TRUE(TypesetsToPdf(tex, QStringLiteral("pdflatex"), &output)) << output.right(3000).toStdString();
}

} // namespace
