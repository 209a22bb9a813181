/*
 * Looks up heading and list kinds by tag in two fixed tables and builds the LaTeX text that each
 * structure command inserts from the user's answers. Each builder only turns a kind and answers
 * into a string, and an empty string means nothing should be inserted.
 */
#include "authoring/TextStructureTexts.h"

#include "authoring/InputDialogLayout.h"

#include <iterator>

namespace {

const HeadingKind kHeadings[] = {
    {"SectionMenu", 0, "\\section", "節"},
    {"SectionNoNumberMenu", 1, "\\section*", "節(番号なし)"},
    {"SubSectionMenu", 2, "\\subsection", "小節"},
    {"SubsubSectionMenu", 3, "\\subsubsection", "小小節"},
    {"ParagraphMenu", 4, "\\paragraph", "段落"},
    {"ChapterMenu", 5, "\\chapter", "章"},
};

const ListKind kLists[] = {
    {"imemizeMenu", 0, "・付き箇条書", "itemize", " \\item "},
    {"enumerateMenu", 1, "番号付き箇条書", "enumerate", " \\item "},
    {"descriptionMenu", 2, "見出し付き箇条書", "description", " \\item[] "},
};

// Searches the array in order and returns the first entry whose tag matches, or nullptr when none
// does; the tables here use tags 0–5 and 0–2.
template <typename T, size_t N> const T *ByTag(const T (&table)[N], int tag) {
  for (const T &entry : table)
    if (entry.tag == tag)
      return &entry;
  return nullptr;
}

} // namespace

const HeadingKind *HeadingKindOf(int tag) { return ByTag(kHeadings, tag); }
int HeadingKindCount() { return int(std::size(kHeadings)); }
// No range check: `index` must lie in [0, HeadingKindCount()).
const HeadingKind &HeadingKindAt(int index) { return kHeadings[index]; }

QString HeadingPrompt(const HeadingKind &kind) {
  return QString::fromUtf8(kind.word) + QStringLiteral("の見出しを入力ください");
}

QString HeadingText(const HeadingKind &kind, const QString &title) {
  // An empty title gives an empty text; otherwise \section with title "Intro" gives
  // "\section{Intro}".
  if (title.isEmpty())
    return {};
  return QString::fromUtf8(kind.command) + u'{' + title + u'}';
}

const ListKind *ListKindOf(int tag) { return ByTag(kLists, tag); }
int ListKindCount() { return int(std::size(kLists)); }
const ListKind &ListKindAt(int index) { return kLists[index]; }

QString ListText(const ListKind &kind, int count) {
  const QString environment = QString::fromUtf8(kind.environment);
  const QString item = QString::fromUtf8(kind.itemText) + u'\n';
  QString text = QStringLiteral("\\begin{%1} \n").arg(environment);
  // A count of zero or less skips the loop, leaving just the begin and end rows. A count of 2 for
  // itemize gives "\begin{itemize} \n \item \n \item \n\end{itemize} \n".
  for (int i = 0; i < count; ++i)
    text += item;
  text += QStringLiteral("\\end{%1} \n").arg(environment);
  return text;
}

QString PictureEnvironmentText(const QString &width, const QString &height) {
  return QStringLiteral("\\setlength{\\unitlength}{}\n\\begin{picture}(") + width + u',' + height +
         QStringLiteral(")\n\n\\end{picture}\n");
}

QString SlideEnvironmentText() { return QStringLiteral("\\begin{slide}{}\n\n\\end{slide}\n"); }

QString FrameEnvironmentText() { return QStringLiteral("\\begin{frame}\\frametitle{}\n\n\\end{frame}\n"); }

QString LineBreakText() { return QStringLiteral("\\\\\n"); }

QString SpacedLineBreakText(const QString &answer) {
  int points = 0;
  // A negative number is refused; an accepted answer is inserted unchanged, so "6" gives "\\[6pt]"
  // and a line break.
  if (!ParseWholeNumber(answer, &points) || points < 0)
    return {};
  return QStringLiteral("\\\\[") + answer + QStringLiteral("pt]\n");
}
