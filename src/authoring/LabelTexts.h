#pragma once
// The texts of the cross-reference commands: typed references, references to any label,
// citations and the bibliography skeleton.

#include <QList>
#include <QString>

// A kind of label, as the label command writes its prefix and the typed references name it.
struct ReferenceKind {
  const char *itemName;      // the menu item that inserts a reference of this kind
  int tag;
  const char *prefix;        // "thm" in "\label{thm:…}"
  const char *japaneseWord;  // "定理" (no blank: Japanese needs none before \ref)
  const char *englishWord;   // "Theorem " (with its blank)
};

// The kinds in menu order; tags 0 to 11.
const QList<ReferenceKind> &ReferenceKinds();
const ReferenceKind *ReferenceKindForTag(int tag);

// A document is Japanese when the TeX language setting names Japanese.
bool IsJapaneseLanguage(const QString &language);

// What the browser lists for a kind: "\label{thm:".
QString ReferenceSearchPrefix(const ReferenceKind &kind);
// The word of the kind in the document's language.
QString ReferenceWord(const ReferenceKind &kind, bool japanese);
// 定理\ref{thm:key} or Theorem \ref{thm:key}; an equation is \eqref{eq:key} in either language.
// `key` is what follows the kind's prefix and colon.
QString ReferenceText(const ReferenceKind &kind, const QString &key, bool japanese);

// \ref{key} for a label of any kind.
QString WholeLabelReferenceText(const QString &key);

// \cite[]{key}, and the caret move that puts the caret between the brackets.
QString CitationText(const QString &key);
int CitationCaretColumns(const QString &key);

// The thebibliography environment with `count` empty \bibitem{} rows (none for a count below 1).
QString BibliographyText(int count);
// Where the first \bibitem's braces are: rows up from the row after the environment, and the
// column inside the braces.
int BibliographyFirstItemRowsUp(int count);
constexpr int kBibliographyItemColumn = 11;
