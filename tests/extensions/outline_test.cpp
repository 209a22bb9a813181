/*
 * Checks the outline logic without widgets. ScanOutline turns document text into a flat list of
 * nodes, each holding a title, a line and a depth, plus the document's top level: 0 for chapters,
 * 1 for sections, -1 when none is found. OutlineNodeText writes a node as "title;line", and
 * OutlineNodeLine reads the number back. PlaceInsertedHeading works on the same flat list and says
 * where a newly added heading goes and at what depth, or that it is not listed.
 */
#include "extensions/Outline.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The tree as "|"-separated node texts, each preceded by one "." per level of depth.
QString Shape(const QList<OutlineNode> &nodes) {
  QStringList parts;
  // Depth comes straight from the node, so a list in document order reads like an indented tree.
  for (const OutlineNode &node : nodes)
    parts << QString(node.depth, u'.') + OutlineNodeText(node);
  return parts.join(u'|');
}

struct ScanCase {
  const char *name;
  const char16_t *text;
  const char16_t *shape;
  // Expected top level: 0 when chapters lead, 1 when sections do, -1 with no heading at all.
  int topLevel;
};
// Names each parameterised case by its name field in gtest output.
void PrintTo(const ScanCase &c, std::ostream *os) { *os << c.name; }

class ScanOutlineTest : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanOutlineTest, BuildsTheTree) {
  const ScanCase &c = GetParam();
  const Outline outline = ScanOutline(QString::fromUtf16(c.text));
  EXPECT_EQ(Shape(outline.nodes), QString::fromUtf16(c.shape));
  EXPECT_EQ(outline.topLevel, c.topLevel);
}

// In a chapter-level document depths run chapter 0, section 1, subsection 2, and subsubsections
// are dropped; in a section-level one they run section 0 down to subsubsection 2. A title runs
// from after the first "{" to the line's end with its last character cut, not up to the matching
// brace: "\section{序論} % 仮" gives "序論} % " and "\section{Intro" gives "Intr".
const ScanCase kScanCases[] = {
    {"NoHeadings", u"\\documentclass{jarticle}\n本文\n", u"", -1},
    {"ChapterLevelSkipsSubsubsections",
     u"\\chapter{A}\n\\section{B}\n\\subsubsection{X}\n\\subsection{C}\n\\section{D}\n"
     u"\\subsubsection{Y}\n\\chapter{E}\n",
     u"A;1|.B;2|..C;4|.D;5|E;7", 0},
    {"SectionLevelListsSubsubsections",
     u"\\section{A}\n\\subsection{B}\n\\subsubsection{C}\n\\subsubsection{D}\n\\subsection{F}\n"
     u"\\section{G}\n",
     u"A;1|.B;2|..C;3|..D;4|.F;5|G;6", 1},
    {"SubsectionRightUnderChapterLeftOut",
     u"\\chapter{A}\n\\subsection{X}\n\\section{B}\n\\subsection{C}\n", u"A;1|.B;3|..C;4", 0},
    {"SecondSkippedSubsectionHasNoSiblingYet",
     u"\\chapter{A}\n\\subsection{X}\n\\subsection{Y}\n\\section{B}\n", u"A;1|.B;4", 0},
    {"SkippedSubsectionJoinsTheLastSubsectionsParent",
     u"\\chapter{A}\n\\section{B}\n\\subsection{C}\n\\chapter{D}\n\\subsection{X}\n\\subsection{Y}\n",
     u"A;1|.B;2|..C;3|..Y;6|D;4", 0},
    {"HeadingsBeforeTheTopLevelLeftOut",
     u"\\subsection{X}\n\\subsubsection{Y}\n\\section{A}\n\\subsection{B}\n", u"A;3|.B;4", 1},
    {"ChapterInSectionLevelDocumentLeftOut",
     u"\\section{A}\n\\chapter{X}\n\\subsection{Y}\n\\subsection{Z}\n\\section{B}\n",
     u"A;1|.Z;4|B;5", 1},
    {"OptionalTitleLeftOutWithoutTouchingLevels",
     u"\\section{A}\n\\section[short]{long}\n\\subsection{B}\n", u"A;1|.B;3", 1},
    {"LiteralsAreCaseSensitive", u"\\Section{A}\n\\SECTION{B}\n\\section{C}\n", u"C;3", 1},
    {"Starred", u"\\chapter*{はじめに}\n\\section*{謝辞}\n", u"はじめに;1|.謝辞;2", 0},
    {"CommentedHeadingsListed", u"%\\section{A}\n  % \\subsection{B}\n", u"A;1|.B;2", 1},
    {"TitleKeepsTextAfterTheBrace", u"\\section{序論} % 仮\n", u"序論} % ;1", 1},
    {"TitleWithSemicolon", u"\\section{A; B}\n", u"A; B;1", 1},
    {"TitleWithoutClosingBrace", u"\\section{Intro\n", u"Intr;1", 1},
    {"EmptyTitle", u"\\section{\n", u";1", 1},
    {"LastCharacterOutsideTheBmpDroppedWhole", u"\\section{𠮷}\n\\section{A}𠮷", u"𠮷;1|A};2", 1},
    {"CrLf", u"\\chapter{A}\r\n\\section{B}\r\n\r\n\\section{C}\r\n", u"A;1|.B;2|.C;4", 0},
    {"LoneCr", u"\\section{A}\r\r\\subsection{B}", u"A;1|.B;3", 1},
    {"OneLineOneHeading", u"\\section{A} \\section{B}\n\\subsection{C}\n",
     u"A} \\section{B;1|.C;2", 1},
    {"ChapterLiteralTestedFirst", u"\\section{S} \\chapter{C}\n\\section{D}\n", u"C;1|.D;2", 0},
    // A subsubsection line found through another command on it counts as a level in a
    // chapter-level document, so the section after it skips a level.
    {"SubsubsectionBesideAnotherHitCountsAsALevel",
     u"\\chapter{A}\n\\section{B}\n\\subsubsection{X}\\sectionmark{x}\n\\section{C}\n",
     u"A;1|.B;2", 0},
    {"CommandsAreFoundInAnyCase",
     u"\\chapter{A}\n\\section{B}\n\\subsubsection{X} \\SubSection\n\\section{C}\n", u"A;1|.B;2", 0},
};
// The name field becomes each test's suffix, so every name must be unique and made only of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Table, ScanOutlineTest, testing::ValuesIn(kScanCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(OutlineNodeLine, ReadsTheNumberAfterTheLastSemicolon) {
  const struct {
    const char16_t *text;
    int line;
  } cases[] = {{u"Intro;3", 3}, {u"A; B;12", 12}, {u";7", 7}, {u"A;", 0}, {u"序論", 0}, {u"A;x", 0}};
  // Text with no semicolon, with nothing after the last one, or with a non-number there reads as
  // 0.
  for (const auto &c : cases)
    EXPECT_EQ(OutlineNodeLine(QString::fromUtf16(c.text)), c.line) << QString::fromUtf16(c.text).toStdString();
  // A title holding semicolons round-trips: the text is "x;1;y;4711", and only the part after the
  // last semicolon is read.
  EXPECT_EQ(OutlineNodeLine(OutlineNodeText({"x;1;y", 4711, 0})), 4711);
}

TEST(OutlineScan, LineNumbersOfALongDocument) {
  QString text;
  // Every 100th line is a section titled with its own line number, so after 3000 CRLF lines any
  // drift in line counting shows up as a title that does not match its line.
  for (int i = 1; i <= 3000; ++i)
    text += i % 100 == 0 ? QStringLiteral("\\section{S%1}\r\n").arg(i) : QStringLiteral("本文 %1\r\n").arg(i);
  const Outline outline = ScanOutline(text);
  ASSERT_EQ(outline.nodes.size(), 30);
  for (const OutlineNode &node : outline.nodes)
    EXPECT_EQ(u'S' + QString::number(node.line), node.title);
}

struct PlaceCase {
  const char *name;
  int topLevel;
  const char16_t *command;
  int line;
  // Where the new heading goes in the flat list and at what depth; index and depth are compared
  // only when listed is true.
  OutlinePlacement expected;
};
void PrintTo(const PlaceCase &c, std::ostream *os) { *os << c.name; }

class PlaceInsertedHeadingTest : public testing::TestWithParam<PlaceCase> {};

// A(B(C), D), E
const QList<OutlineNode> kTree = {
    {"A", 3, 0}, {"B", 5, 1}, {"C", 8, 2}, {"D", 12, 1}, {"E", 20, 0},
};

TEST_P(PlaceInsertedHeadingTest, FindsThePlace) {
  const PlaceCase &c = GetParam();
  const OutlinePlacement p =
      PlaceInsertedHeading(kTree, c.topLevel, QString::fromUtf16(c.command), c.line);
  EXPECT_EQ(p.listed, c.expected.listed);
  if (c.expected.listed) {
    EXPECT_EQ(p.index, c.expected.index);
    EXPECT_EQ(p.depth, c.expected.depth);
  }
}

const PlaceCase kPlaceCases[] = {
    {"SectionBetweenTwoSections", 0, u"\\section", 10, {true, 3, 1}},
    {"StarredSection", 0, u"\\section*", 10, {true, 3, 1}},
    {"SectionAfterTheLastNode", 0, u"\\section", 30, {true, 5, 1}},
    {"ChapterAfterTheLastNode", 0, u"\\chapter", 30, {true, 5, 0}},
    {"ChapterBetweenSections", 0, u"\\chapter", 10, {true, 3, 0}},
    {"BeforeTheFirstNode", 0, u"\\section", 2, {true, 0, 0}},
    {"OnTheFirstNodesLine", 0, u"\\section", 3, {true, 0, 0}},
    {"SubsectionUnderTheSectionBefore", 0, u"\\subsection", 13, {true, 4, 2}},
    {"SubsectionOnAHeadingsLineGoesBeforeIt", 0, u"\\subsection", 12, {true, 3, 2}},
    {"SubsectionUnderAChapterMovesUp", 0, u"\\subsection", 21, {true, 5, 1}},
    {"SubsubsectionInChapterLevel", 0, u"\\subsubsection", 10, {false, 0, 0}},
    {"Paragraph", 0, u"\\paragraph", 10, {false, 0, 0}},
    {"ChapterInSectionLevel", 1, u"\\chapter", 10, {false, 0, 0}},
    {"SectionInSectionLevel", 1, u"\\section", 10, {true, 3, 0}},
    {"SubsubsectionInSectionLevel", 1, u"\\subsubsection", 10, {true, 3, 2}},
    {"SubsectionUndeterminedLevel", -1, u"\\subsection", 10, {true, 3, 0}},
    {"ParagraphUndeterminedLevel", -1, u"\\paragraph", 10, {false, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Table, PlaceInsertedHeadingTest, testing::ValuesIn(kPlaceCases),
                         [](const auto &info) { return std::string(info.param.name); });

// With no nodes and no known top level, a subsection is still listed, as the first node at depth
// 0.
TEST(PlaceInsertedHeading, EmptyTreeTakesATopNode) {
  const OutlinePlacement p = PlaceInsertedHeading({}, -1, QStringLiteral("\\subsection"), 7);
  EXPECT_TRUE(p.listed);
  EXPECT_EQ(p.index, 0);
  EXPECT_EQ(p.depth, 0);
}

}  // namespace
