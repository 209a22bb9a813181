// The cross-reference commands' logic: the label scan and its preselection, the texts of
// references, citations and the bibliography, where the label command puts a label, the index
// command's word, and the files the label browser reads beside the document.

#include "TestFiles.h"
#include "authoring/LabelIndexEntry.h"
#include "authoring/LabelPlacement.h"
#include "authoring/LabelScan.h"
#include "authoring/LabelSources.h"
#include "authoring/LabelTexts.h"
#include "document/TextEncoding.h"

#include <QDir>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList EntryTexts(const QList<LabelEntry> &entries) {
  QStringList texts;
  for (const LabelEntry &e : entries)
    texts << LabelEntryText(e);
  return texts;
}

TEST(LabelScan, EveryOccurrenceWithItsKeyAndRow) {
  const struct {
    const char *text, *prefix;
    QStringList want;
  } cases[] = {
      {"intro\n\n\\label{thm:a}\nx\ny\nz\nw\nv\n\\label{thm:b}\n", "\\label{thm:", {"a;3", "b;9"}},
      {"x\n\\label{eq:x}\\label{eq:y}\n", "\\label{eq:", {"x;2", "y;2"}},
      // No closing brace on the row: an empty key, even when a later row has one.
      {"a\n\\label{eq:broken\n}\n", "\\label{eq:", {";2"}},
      // Letter case is ignored; the key keeps its own.
      {"\\LABEL{Thm:Key}", "\\label{thm:", {"Key;1"}},
      // CR LF is one break, a lone CR and a lone LF one each.
      {"a\r\nb\rc\n\\bibitem{knuth} D. Knuth}\r\n", "\\bibitem{", {"knuth;4"}},
      // Other kinds are not listed; the whole-label prefix lists them all.
      {"\\label{eq:e}\n\\label{thm:t}\n", "\\label{thm:", {"t;2"}},
      {"\\label{eq:e}\n\\label{thm:t}\n", "\\label{", {"eq:e;1", "thm:t;2"}},
      {"\\label{a}", "", {}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(EntryTexts(ScanLabels(QString::fromUtf8(c.text), QString::fromUtf8(c.prefix))), c.want) << c.text;
}

TEST(LabelScan, ThePreselectedEntryIsTheLastOneAtOrAboveTheCaret) {
  const QList<LabelEntry> rows3And9 = {{"a", 3}, {"b", 9}};
  const QList<LabelEntry> twoOnOneRow = {{"x", 3}, {"y", 3}, {"z", 4}, {"w", 8}};
  const struct {
    const QList<LabelEntry> *entries;
    int caretRow, want;
  } cases[] = {
      {&rows3And9, 5, 0}, {&rows3And9, 9, 1}, {&rows3And9, 2, 0}, {&rows3And9, 0, 0}, {&rows3And9, 99, 1},
      {&twoOnOneRow, 5, 2}, {&twoOnOneRow, 3, 1}, {&twoOnOneRow, 8, 3},
  };
  for (const auto &c : cases)
    EXPECT_EQ(PreselectedLabelEntry(*c.entries, c.caretRow), c.want) << c.caretRow;
  EXPECT_EQ(PreselectedLabelEntry({}, 5), 0);
}

TEST(LabelTexts, ReferencesInEitherLanguage) {
  const struct {
    int tag;
    bool japanese;
    const char *want;
  } cases[] = {
      {1, true, "定理\\ref{thm:abc}"},       {1, false, "Theorem \\ref{thm:abc}"},
      {0, true, "\\eqref{eq:abc}"},          {0, false, "\\eqref{eq:abc}"},
      {4, true, "系\\ref{cor:abc}"},         {5, false, "Definition \\ref{df:abc}"},
      {9, true, "練習問題\\ref{exer:abc}"},  {11, false, "Table \\ref{table:abc}"},
  };
  for (const auto &c : cases) {
    const ReferenceKind *kind = ReferenceKindForTag(c.tag);
    ASSERT_NE(kind, nullptr) << c.tag;
    EXPECT_EQ(ReferenceText(*kind, QStringLiteral("abc"), c.japanese), QString::fromUtf8(c.want));
  }
  EXPECT_EQ(ReferenceSearchPrefix(*ReferenceKindForTag(8)), QStringLiteral("\\label{fig:"));
  EXPECT_EQ(ReferenceKindForTag(12), nullptr);
  EXPECT_EQ(ReferenceKindForTag(-1), nullptr);
}

TEST(LabelTexts, KindsHaveTheirTagsInOrderAndEnglishWordsEndInABlank) {
  const QList<ReferenceKind> &kinds = ReferenceKinds();
  ASSERT_EQ(kinds.size(), 12);
  QSet<QString> prefixes;
  for (int i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(kinds[i].tag, i);
    EXPECT_TRUE(QString::fromUtf8(kinds[i].englishWord).endsWith(u' ')) << kinds[i].itemName;
    EXPECT_FALSE(QString::fromUtf8(kinds[i].japaneseWord).contains(u' ')) << kinds[i].itemName;
    prefixes << QString::fromUtf8(kinds[i].prefix);
  }
  EXPECT_EQ(prefixes.size(), 12);
}

TEST(LabelTexts, JapaneseIsWhenTheLanguageSaysSo) {
  EXPECT_TRUE(IsJapaneseLanguage(QStringLiteral("日本語")));
  EXPECT_TRUE(IsJapaneseLanguage(QStringLiteral("日本語 (upLaTeX)")));
  EXPECT_FALSE(IsJapaneseLanguage(QStringLiteral("English")));
  EXPECT_FALSE(IsJapaneseLanguage(QString()));
}

TEST(LabelTexts, CitationsAndBibliographies) {
  EXPECT_EQ(WholeLabelReferenceText(QStringLiteral("thm:a")), QStringLiteral("\\ref{thm:a}"));
  EXPECT_EQ(CitationText(QStringLiteral("knuth")), QStringLiteral("\\cite[]{knuth}"));
  // "]{knuth}" is eight characters: the caret ends between the brackets.
  EXPECT_EQ(CitationCaretColumns(QStringLiteral("knuth")), -8);
  EXPECT_EQ(CitationCaretColumns(QString()), -3);

  const struct {
    int count;
    const char *want;
    int rowsUp;
  } cases[] = {
      {2, "\\begin{thebibliography}{99}\n \\bibitem{}\n \\bibitem{}\n\\end{thebibliography}\n", 3},
      {1, "\\begin{thebibliography}{99}\n \\bibitem{}\n\\end{thebibliography}\n", 2},
      {0, "\\begin{thebibliography}{99}\n\\end{thebibliography}\n", 1},
      {-3, "\\begin{thebibliography}{99}\n\\end{thebibliography}\n", 1},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(BibliographyText(c.count), QString::fromUtf8(c.want)) << c.count;
    EXPECT_EQ(BibliographyFirstItemRowsUp(c.count), c.rowsUp) << c.count;
  }
  // Column 11 is inside the braces of " \bibitem{}".
  EXPECT_EQ(QStringLiteral(" \\bibitem{}").indexOf(u'}') + 1, kBibliographyItemColumn);
  EXPECT_EQ(BibliographyText(10000).count(QStringLiteral("\\bibitem{}")), 10000);
}

TEST(LabelPlacement, TheLabelGoesOnTheBeginRowOfTheEnvironment) {
  const struct {
    QStringList rows;
    int caretRow;
    int wantRow;          // 0: nothing
    const char *appended;
  } cases[] = {
      {{"\\begin{align*}", "x = y"}, 2, 1, "\\label{eq:}"},
      {{"\\begin{figure}[htbp]", "\\includegraphics{a}"}, 2, 1, ""},
      {{"\\begin{multline*}", "a"}, 2, 1, "\\label{eq:}"},
      {{"\\begin{alignat}{2}", "a &= b"}, 2, 1, "\\label{eq:}"},
      {{"\\begin{equation}", "", "y"}, 3, 1, "\\label{eq:}"},
      {{"\\begin{thm}[Fermat]", "text"}, 2, 1, "\\label{thm:}"},
      {{"\\begin{thm}"}, 1, 1, "\\label{thm:}"},
      {{"\\begin{table}[h]", "\\caption{T}"}, 2, 1, "\\label{table:}"},
      {{"} \\begin{exer}", "x"}, 2, 1, "\\label{exer:}"},
      // A row naming a part of the list ("a") is found, but only the \begin row decides.
      {{"\\begin{lem}", "\\textbf{a}", "x"}, 3, 1, "\\label{lem:}"},
      {{"\\begin{document}", "\\section{Intro}", "\\begin{df}", "A \\emph{word}", "more"}, 5, 3, "\\label{df:}"},
      // Found without a \begin row: the first row is where the scan stops.
      {{"\\section{eq}", "x"}, 2, 1, ""},
      // The stop row is empty: nothing.
      {{"", "\\ref{df}"}, 2, 0, ""},
      // No known environment above the caret.
      {{"\\begin{document}", "text"}, 2, 0, ""},
      {{"\\begin{itemize}", "\\item x"}, 2, 0, ""},
      {{""}, 1, 0, ""},
      // Environments below the caret do not count.
      {{"text", "\\begin{thm}"}, 1, 0, ""},
  };
  for (const auto &c : cases) {
    const auto rowText = [&c](int row) { return c.rows.value(row - 1); };
    const std::optional<LabelPlacement> place = PlaceLabel(c.caretRow, rowText);
    const QString what = c.rows.join(u'|');
    if (c.wantRow == 0) {
      EXPECT_FALSE(place.has_value()) << what.toStdString();
      continue;
    }
    ASSERT_TRUE(place.has_value()) << what.toStdString();
    EXPECT_EQ(place->row, c.wantRow) << what.toStdString();
    EXPECT_EQ(place->appended, QString::fromUtf8(c.appended)) << what.toStdString();
    // Just before the last character of the row as it becomes.
    EXPECT_EQ(place->caretColumn, c.rows[c.wantRow - 1].size() + place->appended.size()) << what.toStdString();
  }
}

TEST(LabelPlacement, LabelTextsOfTheKnownEnvironments) {
  const struct {
    const char *environment, *want;
  } cases[] = {
      {"equation", "\\label{eq:}"}, {"gather", "\\label{eq:}"}, {"ex", "\\label{ex:}"},
      {"fact", "\\label{fact:}"},  {"rem", "\\label{rem:}"},   {"prop", "\\label{prop:}"},
      {"figure", ""},              {"document", ""},          {"eq", ""},
      {"Equation", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(LabelTextFor(QString::fromUtf8(c.environment)), QString::fromUtf8(c.want)) << c.environment;
  EXPECT_EQ(LabelCandidateOf(QStringLiteral("\\begin{align*}")), QStringLiteral("align"));
  EXPECT_EQ(LabelCandidateOf(QStringLiteral("\\begin{align")), QString());
  EXPECT_EQ(LabelCandidateOf(QStringLiteral("no braces")), QString());
}

TEST(LabelIndexEntry, TheWordOfASelection) {
  const struct {
    const char *selection, *want;
  } cases[] = {
      {"\\textbf{W}", "W"}, {"word", "word"}, {"\\textgt{重要}", "重要"}, {"{a}b}", "a"}, {"a{b", "b"}, {"a}b", "a"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(IndexWordOfSelection(QString::fromUtf8(c.selection)), QString::fromUtf8(c.want)) << c.selection;
  EXPECT_EQ(IndexOpening() + IndexClosing(QStringLiteral("W")), QStringLiteral("\\index{@W}"));
}

TEST(LabelIndexEntry, TheNearestBoldOrGothicCommandBeforeTheCaret) {
  const QStringList rows = {"\\TEXTBF{C} first", "nothing here", "\\textbf{A} and \\textgt{B} x \\textbf{a \\textbf{b}",
                            "\\textbf{open"};
  const auto rowText = [&rows](int row) { return rows.value(row - 1); };
  const struct {
    int row, column;
    const char *want;  // nullptr: none
    int wantRow, wantColumn;
  } cases[] = {
      {3, 26, "B", 3, 16},   // the end of the row's text before " x"
      {3, 11, "A", 3, 1},    // just behind \textbf{A}
      {3, 25, "A", 3, 1},    // inside \textgt{B: not closed before the caret
      {3, 49, "b", 3, 39},   // the inner command of an unclosed one
      {4, 13, "b", 3, 39},   // an unclosed command on the caret's row is skipped
      {2, 5, "C", 1, 1},     // letter case ignored, rows above searched
      {1, 10, nullptr, 0, 0},
  };
  for (const auto &c : cases) {
    const std::optional<EmphasisMatch> m = LastEmphasisBefore(c.row, c.column, rowText);
    if (!c.want) {
      EXPECT_FALSE(m.has_value()) << c.row << ',' << c.column;
      continue;
    }
    ASSERT_TRUE(m.has_value()) << c.row << ',' << c.column;
    EXPECT_EQ(m->word, QString::fromUtf8(c.want)) << c.row << ',' << c.column;
    EXPECT_EQ(m->row, c.wantRow);
    EXPECT_EQ(m->column, c.wantColumn) << c.row << ',' << c.column;
    EXPECT_EQ(m->length, m->word.size() + 9);
  }
}

TEST(LabelSources, TheTeXFilesOfTheFolderReadInTheirOwnEncoding) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString japanese = QStringLiteral("\\section{整数論}\n\\begin{thm}\\label{thm:素数定理}\n"
                                          "素数は無限にある。\n\\end{thm}\n");
  ASSERT_TRUE(WriteWholeFile(dir.filePath("main.tex"), "\\label{thm:a}\n"));
  ASSERT_TRUE(WriteWholeFile(dir.filePath("other.tex"), CreateEncoding(teShiftJIS)->encode(japanese)));
  ASSERT_TRUE(WriteWholeFile(dir.filePath("notes.txt"), "x"));
  ASSERT_TRUE(WriteWholeFile(dir.filePath("style.sty"), "x"));
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  ASSERT_TRUE(WriteWholeFile(dir.filePath("sub/inner.tex"), "x"));

  EXPECT_EQ(TeXFilesBeside(dir.filePath("main.tex")), QStringList({"main.tex", "other.tex"}));
  // A document that is no ".tex" file still names itself in the list.
  EXPECT_EQ(TeXFilesBeside(dir.filePath("style.sty")), QStringList({"style.sty", "main.tex", "other.tex"}));

  EXPECT_EQ(ReadTeXSource(dir.filePath("other.tex")), japanese);
  EXPECT_EQ(ReadTeXSource(dir.filePath("missing.tex")), QString());
  EXPECT_EQ(EntryTexts(ScanLabels(ReadTeXSource(dir.filePath("other.tex")), QStringLiteral("\\label{thm:"))),
            QStringList({"素数定理;2"}));
}

} // namespace
