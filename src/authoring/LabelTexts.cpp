/*
 * Holds the reference kinds and builds the texts the cross-reference commands insert: a reference,
 * a citation with the caret inside its brackets, and the bibliography skeleton with the count of
 * rows back up to its first item.
 */
#include "authoring/LabelTexts.h"

#include <algorithm>

const QList<ReferenceKind> &ReferenceKinds() {
  // Each row gives a menu item name, a tag, a label prefix, a Japanese word and an English word.
  // The English words end in a space so that they stand apart from the \ref that follows. Each tag
  // equals the row's index.
  static const QList<ReferenceKind> kinds = {
      {"RefEquation", 0, "eq", "等式", "equation "},
      {"RefTheorem", 1, "thm", "定理", "Theorem "},
      {"RefProposition", 2, "prop", "命題", "Proposition "},
      {"RefLemma", 3, "lem", "補題", "Lemma "},
      {"RefCorollary", 4, "cor", "系", "Corollary "},
      {"RefDefinition", 5, "df", "定義", "Definition "},
      {"RefRemark", 6, "rem", "注意", "Remark "},
      {"RefExample", 7, "ex", "例", "Example "},
      {"RefFigure", 8, "fig", "図", "Figure "},
      {"RefExercise", 9, "exer", "練習問題", "Exercise "},
      {"RefFact", 10, "fact", "事実", "Fact "},
      {"RefTable", 11, "table", "表", "Table "},
  };
  return kinds;
}

const ReferenceKind *ReferenceKindForTag(int tag) {
  const QList<ReferenceKind> &kinds = ReferenceKinds();
  const auto it = std::find_if(kinds.begin(), kinds.end(), [tag](const ReferenceKind &k) { return k.tag == tag; });
  // The pointer is into the static list, so it stays valid once returned.
  return it == kinds.end() ? nullptr : &*it;
}

bool IsJapaneseLanguage(const QString &language) { return language.contains(QStringLiteral("日本語")); }

QString ReferenceSearchPrefix(const ReferenceKind &kind) {
  // "thm" gives "\label{thm:".
  return QStringLiteral("\\label{") + QString::fromUtf8(kind.prefix) + u':';
}

QString ReferenceWord(const ReferenceKind &kind, bool japanese) {
  return QString::fromUtf8(japanese ? kind.japaneseWord : kind.englishWord);
}

QString ReferenceText(const ReferenceKind &kind, const QString &key, bool japanese) {
  // The key is what follows the prefix, so the prefix is put back. Key "main" of the theorem kind
  // in English gives "Theorem \ref{thm:main}".
  const QString label = QString::fromUtf8(kind.prefix) + u':' + key + u'}';
  // \eqref prints its own parentheses, and no word goes before an equation number.
  if (kind.tag == 0)
    return QStringLiteral("\\eqref{") + label;
  return ReferenceWord(kind, japanese) + QStringLiteral("\\ref{") + label;
}

QString WholeLabelReferenceText(const QString &key) { return QStringLiteral("\\ref{") + key + u'}'; }

QString CitationText(const QString &key) { return QStringLiteral("\\cite[]{") + key + u'}'; }

// Moves the caret back over "}", the key, "{" and "]". For key "abc" that is 6 columns, which
// leaves the caret between "[" and "]".
int CitationCaretColumns(const QString &key) { return -int(key.size() + 3); }

QString BibliographyText(int count) {
  QString text = QStringLiteral("\\begin{thebibliography}{99}\n");
  // A count of 0 or less gives only the \begin and \end rows.
  for (int i = 0; i < count; ++i)
    text += QStringLiteral(" \\bibitem{}\n");
  return text + QStringLiteral("\\end{thebibliography}\n");
}

// After insertion the caret is on the row below \end. Example: with 3 items, \end is 1 row up and
// the first \bibitem is 4 rows up; with a count of 0, it is the \end row, 1 row up.
int BibliographyFirstItemRowsUp(int count) { return std::max(count, 0) + 1; }
