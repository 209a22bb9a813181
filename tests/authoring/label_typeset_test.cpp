// Everything the cross-reference commands insert typesets: labels where the label command puts
// them, references of every kind, citations, the bibliography and index entries, with the keys
// and readings the author would type filled in.  One Japanese document for platex and one
// English document for pdflatex.

#include "TeXRun.h"
#include "TestFiles.h"
#include "authoring/LabelIndexEntry.h"
#include "authoring/LabelPlacement.h"
#include "authoring/LabelTexts.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString KeyOf(const QString &environment) { return u'k' + environment; }

// An environment of each known name with its body, the label put on it as the label command
// does and the key typed where the command leaves the caret.  The starred forms (align*…),
// which the command labels as well, are left out: amsmath keeps the label of an unnumbered
// display pending, and the next labelled display then stops the run ("Multiple \label's").
QString LabelledEnvironments() {
  QString out;
  for (const QString &name : KnownLabelEnvironments().split(u',')) {
    QStringList rows;
    if (name == QLatin1String("alignat"))
      rows = {QStringLiteral("\\begin{alignat}{1}"), QStringLiteral("a &= b"), QStringLiteral("\\end{alignat}")};
    else if (name == QLatin1String("table"))
      rows = {QStringLiteral("\\begin{table}[h]"), QStringLiteral("\\centering\\begin{tabular}{c}x\\end{tabular}\\caption{T}"),
              QStringLiteral("\\end{table}")};
    else if (name == QLatin1String("figure"))
      rows = {QStringLiteral("\\begin{figure}[htbp]"), QStringLiteral("\\centering x\\caption{F}"), QStringLiteral("\\end{figure}")};
    else if (QStringList({"equation", "align", "gather", "multline"}).contains(name))
      rows = {QStringLiteral("\\begin{%1}").arg(name), QStringLiteral("a = b"), QStringLiteral("\\end{%1}").arg(name)};
    else
      rows = {QStringLiteral("\\begin{%1}").arg(name), QStringLiteral("Text."), QStringLiteral("\\end{%1}").arg(name)};
    const std::optional<LabelPlacement> place = PlaceLabel(2, [&rows](int row) { return rows.value(row - 1); });
    EXPECT_TRUE(place.has_value()) << name.toStdString();
    if (place && !place->appended.isEmpty()) {
      QString &row = rows[place->row - 1];
      row += place->appended;
      row.insert(place->caretColumn - 1, KeyOf(name));
    }
    out += rows.join(u'\n') + u'\n';
  }
  return out;
}

// A reference of every kind, to the label of the environment that carries the kind's prefix.
QString References(bool japanese) {
  QString out;
  for (const ReferenceKind &kind : ReferenceKinds()) {
    QString key = QStringLiteral("undefined");
    for (const QString &name : KnownLabelEnvironments().split(u','))
      if (LabelTextFor(name) == QStringLiteral("\\label{%1:}").arg(QString::fromUtf8(kind.prefix))) {
        key = KeyOf(name);
        break;
      }
    out += ReferenceText(kind, key, japanese) + u'\n';
  }
  return out + WholeLabelReferenceText(QStringLiteral("thm:") + KeyOf(QStringLiteral("thm"))) + u'\n';
}

// A citation with a note typed between its brackets, and the bibliography with its keys and
// entries typed in.
QString Citations() {
  QString cite = CitationText(QStringLiteral("knuth"));
  cite.insert(cite.size() + CitationCaretColumns(QStringLiteral("knuth")), QStringLiteral("p.~3"));
  QStringList rows = BibliographyText(2).split(u'\n');
  const int first = rows.size() - 1 - BibliographyFirstItemRowsUp(2);  // the text ends in a line break
  rows[first].insert(kBibliographyItemColumn - 1, QStringLiteral("knuth"));
  rows[first] += QStringLiteral(" D. E. Knuth, The \\TeX book.");
  rows[first + 1].insert(kBibliographyItemColumn - 1, QStringLiteral("lamport"));
  rows[first + 1] += QStringLiteral(" L. Lamport, \\LaTeX.");
  return cite + QStringLiteral("\n\n") + rows.join(u'\n');
}

QString IndexEntry(const QString &source, const QString &reading) {
  return source + IndexOpening() + reading + IndexClosing(IndexWordOfSelection(source)) + u'\n';
}

QString Document(bool japanese) {
  QString text = japanese ? QStringLiteral("\\documentclass{jarticle}\n") : QStringLiteral("\\documentclass{article}\n");
  text += QStringLiteral("\\usepackage{amsmath}\n\\usepackage{makeidx}\n\\makeindex\n");
  for (const char *theorem : {"thm", "prop", "lem", "cor", "df", "rem", "ex", "exer", "fact"})
    text += QStringLiteral("\\newtheorem{%1}{%1}\n").arg(QLatin1String(theorem));
  text += QStringLiteral("\\begin{document}\n");
  text += LabelledEnvironments();
  text += References(japanese);
  text += IndexEntry(QStringLiteral("\\textbf{Word}"), QStringLiteral("word"));
  if (japanese)
    text += IndexEntry(QStringLiteral("\\textgt{索引語}"), QStringLiteral("さくいんご"));
  text += Citations();
  return text + QStringLiteral("\n\\end{document}\n");
}

TEST(LabelTypeset, EveryInsertedTextTypesets) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    const char *file, *engine;
    bool japanese;
  } runs[] = {{"ja.tex", "platex", true}, {"en.tex", "pdflatex", false}};
  for (const auto &run : runs) {
    const QString text = Document(run.japanese);
    // Every kind of the cross-reference menu is there, and the labels were put in.
    EXPECT_TRUE(text.contains(QStringLiteral("\\begin{align}\\label{eq:kalign}")));
    EXPECT_TRUE(text.contains(QStringLiteral("\\begin{thm}\\label{thm:kthm}")));
    EXPECT_TRUE(text.contains(QStringLiteral("\\cite[p.~3]{knuth}")));
    const QString path = dir.filePath(QString::fromLatin1(run.file));
    ASSERT_TRUE(WriteWholeFile(path, text.toUtf8()));
    QString output;
    EXPECT_TRUE(TypesetsToPdf(path, QString::fromLatin1(run.engine), &output))
        << run.engine << "\n" << text.toStdString() << "\n" << output.toStdString();
  }
}

} // namespace
