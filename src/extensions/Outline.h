#pragma once
// The document structure shown in the side panel: the \chapter, \section, \subsection and
// \subsubsection headings of a LaTeX source, arranged in a tree of at most three levels.

#include <QList>
#include <QString>
#include <QStringView>

struct OutlineNode {
  QString title;
  int line = 0;    // 1-based
  int depth = 0;   // 0, 1 or 2 in the tree
};

// The headings of a document with their depth in the tree, in the order the tree shows them
// (the document's order, unless a heading was hung under an earlier parent).
struct Outline {
  QList<OutlineNode> nodes;
  // The level of the tree's top nodes: -1 undetermined, 0 chapters, 1 sections.  The first
  // \chapter or \section heading decides it.
  int topLevel = -1;
};

// Lines end at LF, CR LF or a lone CR, as in the editor, so the line numbers agree with it.
Outline ScanOutline(QStringView text);

// What the tree shows for a node: the title, ";" and the line number.
QString OutlineNodeText(const OutlineNode &node);
// The line number of a node's text: the number after the last ";", since a title may contain
// ";" itself; 0 if there is none.
int OutlineNodeLine(const QString &nodeText);

// Where a heading inserted at `line` goes in an existing tree: at display index `index` with
// depth `depth`, or nowhere when not listed.
struct OutlinePlacement {
  bool listed = false;
  int index = 0;
  int depth = 0;
};

// `nodes` are the tree's nodes in display order with their depths; `command` is the heading
// command without its argument ("\section"); `line` is the line it is inserted on.
OutlinePlacement PlaceInsertedHeading(const QList<OutlineNode> &nodes, int topLevel,
                                      const QString &command, int line);
