#include "extensions/Outline.h"

#include <array>
#include <vector>

namespace {

// Heading levels of the commands, before they are made relative to the document's top level.
constexpr int kChapter = 0;
constexpr int kSection = 1;

struct HeadingLiteral {
  QStringView text;
  int level;
};

// Tested in this order, not by position in the line: a line holding both "\section{" and
// "\chapter{" is a chapter.
constexpr std::array<HeadingLiteral, 8> kLiterals = {{
    {u"\\chapter{", 0},
    {u"\\chapter*{", 0},
    {u"\\section{", 1},
    {u"\\section*{", 1},
    {u"\\subsection{", 2},
    {u"\\subsection*{", 2},
    {u"\\subsubsection{", 3},
    {u"\\subsubsection*{", 3},
}};

bool IsLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

// Command names are ASCII, so folding ASCII letters is all the case-insensitivity needed.
// `lowerName` holds lower-case letters only.
bool NameAt(QStringView text, qsizetype at, QStringView lowerName) {
  if (text.size() - at < lowerName.size())
    return false;
  for (qsizetype i = 0; i < lowerName.size(); ++i) {
    if ((text[at + i].unicode() | 0x20) != lowerName[i].unicode())
      return false;
  }
  return true;
}

// Constants, so that the names' lengths are not counted at every backslash.
constexpr QStringView kChapterName = u"chapter";
constexpr QStringView kSectionName = u"section";
constexpr QStringView kSubsectionName = u"subsection";
constexpr QStringView kSubsubsectionName = u"subsubsection";

// The next backslash at or after `from` that starts a heading command name in any letter
// case; -1 if none.  "\subsubsection" is none of "\chapter", "\section" or "\subsection", so
// its lines are only looked at once the document has turned out to be section-level.
qsizetype NextHit(QStringView text, qsizetype from, bool withSubsubsection) {
  for (;;) {
    const qsizetype at = text.indexOf(u'\\', from);
    if (at < 0)
      return -1;
    const qsizetype name = at + 1;
    if (NameAt(text, name, kChapterName) || NameAt(text, name, kSectionName) ||
        NameAt(text, name, kSubsectionName) ||
        (withSubsubsection && NameAt(text, name, kSubsubsectionName)))
      return at;
    from = name;
  }
}

bool LiteralAt(QStringView line, qsizetype at, QStringView literal) {
  if (line.size() - at < literal.size())
    return false;
  for (qsizetype i = 0; i < literal.size(); ++i) {
    if (line[at + i] != literal[i])
      return false;
  }
  return true;
}

// The first of the literals, in their order, that the line holds, and where it first
// occurs; null if none.  Each literal starts with a backslash, so one pass over the line's
// backslashes finds them all.
const HeadingLiteral *FindLiteral(QStringView line, qsizetype &literalAt) {
  std::array<qsizetype, kLiterals.size()> firstAt;
  firstAt.fill(-1);
  for (qsizetype at = line.indexOf(u'\\'); at >= 0; at = line.indexOf(u'\\', at + 1)) {
    for (size_t k = 0; k < kLiterals.size(); ++k) {
      if (firstAt[k] < 0 && LiteralAt(line, at, kLiterals[k].text))
        firstAt[k] = at;
    }
  }
  for (size_t k = 0; k < kLiterals.size(); ++k) {
    if (firstAt[k] >= 0) {
      literalAt = firstAt[k];
      return &kLiterals[k];
    }
  }
  return nullptr;
}

// The title runs from after the literal's "{" to the end of the line less its last
// character, normally the closing brace; whatever else follows the brace stays.  A character
// outside the BMP is dropped whole rather than leaving half a surrogate pair.
QString TitleAfter(QStringView line, qsizetype titleStart) {
  QStringView title = line.sliced(titleStart);
  if (title.isEmpty())
    return {};
  qsizetype drop = 1;
  if (title.size() >= 2 && title.back().isLowSurrogate() && title[title.size() - 2].isHighSurrogate())
    drop = 2;
  return title.chopped(drop).toString();
}

// The tree as the scan builds it: a heading may be hung under a parent that is not the
// latest one, so the display order is only known at the end.  Nodes are indices into
// m_entries; children are kept as a list linked through their siblings.
class OutlineTree {
public:
  void addTop(OutlineNode node) { add(std::move(node), -1); }
  void addChild(int parent, OutlineNode node) { add(std::move(node), parent); }
  // The node last added at `depth`, -1 if none yet.
  int last(int depth) const { return m_last[size_t(depth)]; }
  int parentOf(int node) const { return m_entries[size_t(node)].parent; }

  QList<OutlineNode> takeDisplayOrder() {
    QList<OutlineNode> nodes;
    nodes.reserve(qsizetype(m_entries.size()));
    // Three levels at most, so plain nested loops walk the tree in display order.
    for (int top = m_firstTop; top >= 0; top = m_entries[size_t(top)].next) {
      nodes.append(std::move(m_entries[size_t(top)].node));
      for (int second = m_entries[size_t(top)].firstChild; second >= 0;
           second = m_entries[size_t(second)].next) {
        nodes.append(std::move(m_entries[size_t(second)].node));
        for (int third = m_entries[size_t(second)].firstChild; third >= 0;
             third = m_entries[size_t(third)].next)
          nodes.append(std::move(m_entries[size_t(third)].node));
      }
    }
    return nodes;
  }

private:
  struct Entry {
    OutlineNode node;
    int parent = -1;
    int firstChild = -1;
    int lastChild = -1;
    int next = -1;   // the next sibling
  };

  void add(OutlineNode node, int parent) {
    node.depth = parent < 0 ? 0 : m_entries[size_t(parent)].node.depth + 1;
    const int index = int(m_entries.size());
    m_last[size_t(node.depth)] = index;
    int &lastSibling = parent < 0 ? m_lastTop : m_entries[size_t(parent)].lastChild;
    int &first = parent < 0 ? m_firstTop : m_entries[size_t(parent)].firstChild;
    if (lastSibling >= 0)
      m_entries[size_t(lastSibling)].next = index;
    else
      first = index;
    lastSibling = index;
    Entry entry;
    entry.node = std::move(node);
    entry.parent = parent;
    m_entries.push_back(std::move(entry));
  }

  std::vector<Entry> m_entries;
  int m_firstTop = -1;
  int m_lastTop = -1;
  std::array<int, 3> m_last = {-1, -1, -1};
};

// Hangs a heading into the tree by its depth `d` and the previous heading's depth `p`, both
// relative to the top level.  A heading that skips a level (a subsection right under a
// chapter) has no place and is left out, as is one whose parent has not appeared yet.
void Place(OutlineTree &tree, int d, int p, OutlineNode node) {
  if (d == 0) {
    tree.addTop(std::move(node));
  } else if (d == 1 && (p == 0 || p == 1 || p == 2)) {
    if (tree.last(0) >= 0)
      tree.addChild(tree.last(0), std::move(node));
  } else if (d == 2 && p == 1) {
    if (tree.last(1) >= 0)
      tree.addChild(tree.last(1), std::move(node));
  } else if (d == 2 && p == 2) {
    // A sibling after the last depth-2 node, which is always its parent's last child.
    if (tree.last(2) >= 0)
      tree.addChild(tree.parentOf(tree.last(2)), std::move(node));
  }
}

// The level a heading command takes in the document, before the top level is applied; -1
// for any other command.
int CommandLevel(const QString &command) {
  if (command == u"\\chapter")
    return 0;
  if (command == u"\\section" || command == u"\\section*")
    return 1;
  if (command == u"\\subsection")
    return 2;
  if (command == u"\\subsubsection")
    return 3;
  return -1;
}

}  // namespace

Outline ScanOutline(QStringView text) {
  OutlineTree tree;
  int topLevel = -1;
  int previous = 0;   // the level of the last heading looked at
  int current = 0;

  int line = 1;
  qsizetype lineStart = 0;
  qsizetype counted = 0;   // line breaks before here are counted in `line`
  qsizetype from = 0;
  for (;;) {
    const qsizetype hit = NextHit(text, from, topLevel == kSection);
    if (hit < 0)
      break;
    // Nearly all of the text passes through this loop, so it counts without branches; a
    // lone CR ends a line as in the editor.  chars[i + 1] is at most the hit's backslash.
    const char16_t *chars = text.utf16();
    int breaks = 0;
    for (qsizetype i = counted; i < hit; ++i)
      breaks += int(chars[i] == u'\n') | (int(chars[i] == u'\r') & int(chars[i + 1] != u'\n'));
    if (breaks > 0) {
      line += breaks;
      lineStart = hit;
      while (lineStart > counted && !IsLineBreak(text[lineStart - 1]))
        --lineStart;
    }
    qsizetype lineEnd = hit;
    while (lineEnd < text.size() && !IsLineBreak(text[lineEnd]))
      ++lineEnd;
    counted = lineEnd;
    // One line, one heading: the further hits on this line would find the same heading
    // literal again, so the scan goes on at the next line.
    from = lineEnd;

    const QStringView lineText = text.sliced(lineStart, lineEnd - lineStart);
    qsizetype at = -1;
    const HeadingLiteral *literal = FindLiteral(lineText, at);
    if (!literal)
      continue;   // "\section[short]{long}", "\Section{…}", "\sectionmark{…}"

    // The first chapter or section decides the top level; subsections met before it leave
    // the levels as they are.
    if (topLevel == -1) {
      if (literal->level == kChapter || literal->level == kSection) {
        topLevel = literal->level;
        previous = current = literal->level;
      }
    } else {
      current = literal->level;
    }
    if (topLevel != -1) {
      Place(tree, current - topLevel, previous - topLevel,
            {TitleAfter(lineText, at + literal->text.size()), line, 0});
    }
    previous = current;
  }
  return {tree.takeDisplayOrder(), topLevel};
}

QString OutlineNodeText(const OutlineNode &node) {
  return node.title + u';' + QString::number(node.line);
}

int OutlineNodeLine(const QString &nodeText) {
  const qsizetype separator = nodeText.lastIndexOf(u';');
  if (separator < 0)
    return 0;
  return QStringView(nodeText).sliced(separator + 1).toInt();
}

OutlinePlacement PlaceInsertedHeading(const QList<OutlineNode> &nodes, int topLevel,
                                      const QString &command, int line) {
  if (nodes.isEmpty() || line < nodes.first().line)
    return {true, 0, 0};
  const int commandLevel = CommandLevel(command);
  if (commandLevel < 0)
    return {false, 0, 0};
  // Until the document has a chapter or a section, every heading is a top node.
  const int level = topLevel == -1 ? 0 : commandLevel - topLevel;
  if (level < 0 || level > 2)
    return {false, 0, 0};

  int index = 0;
  for (int i = 0; i < nodes.size(); ++i) {
    if (nodes[i].line < line)
      index = i + 1;
  }
  // A node needs a parent one level up right before it; under a shallower node it moves up.
  const int depth = index == 0 ? 0 : qMin(level, nodes[index - 1].depth + 1);
  return {true, index, depth};
}
