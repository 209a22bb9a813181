// The テキスト menu's rows and the texts of its text-structure items.

#include "authoring/InsertionItem.h"
#include "authoring/TextStructureTexts.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Searches TextMenuItems() in order and returns the first row whose name matches, or nullptr;
// separators are skipped because their name is null. The pointer points into the list that
// TextMenuItems() returns by reference, so it stays valid as long as that list does.
const InsertionItem *ItemNamed(const char *name) {
  for (const InsertionItem &item : TextMenuItems())
    if (item.row.name && qstrcmp(item.row.name, name) == 0)
      return &item;
  return nullptr;
}

// Tests and windows find items by name, and ItemNamed returns only the first match, so a name
// repeated in the text, math or Greek menu would hide the later item.
TEST(TextMenu, EveryNameIsUniqueAcrossTheInsertionMenus) {
  QSet<QString> seen;
  // Each menu function returns a reference to its list, which is why its address can be taken
  // here.
  for (const QList<InsertionItem> *items : {&TextMenuItems(), &MathMenuItems(), &GreekMenuItems()})
    for (const InsertionItem &item : *items)
      if (item.row.name) {
        const QString name = QString::fromLatin1(item.row.name);
        // A name that appears n times fails n - 1 times, and each failure prints the repeated
        // name.
        EXPECT_FALSE(seen.contains(name)) << item.row.name;
        seen.insert(name);
      }
}

// Each row below the top level belongs to a submenu one level up, and a submenu is never
// empty: a row out of place would land in the wrong menu or nowhere.
TEST(TextMenu, RowsNestUnderTheirSubmenus) {
  // This is the deepest level the next row may take. A submenu row at level 1 raises it to 2, so a
  // following row at level 2 passes and one at level 3 fails.
  int depth = 1;   // deepest open level
  const InsertionItem *previous = nullptr;
  for (const InsertionItem &item : TextMenuItems()) {
    const MenuRow &row = item.row;
    EXPECT_GE(row.level, 1);
    EXPECT_LE(row.level, depth) << (row.name ? row.name : "separator");
    // The row right after a submenu row must be exactly one level deeper, or that submenu has no
    // entries.
    if (previous && (previous->row.flags & mfSubmenu)) {
      EXPECT_EQ(row.level, previous->row.level + 1) << previous->row.name << " is empty";
    }
    // After a plain row the limit falls back to its own level. A later row may still climb back to
    // any shallower level, which closes the submenus in between.
    depth = (row.flags & mfSubmenu) ? row.level + 1 : row.level;
    // Submenu rows only open menus and never carry text to insert.
    EXPECT_FALSE((row.flags & mfSubmenu) && item.text) << row.name;
    // A separator has neither a name nor a caption; every other row has both.
    EXPECT_EQ(row.name == nullptr, row.caption == nullptr);
    previous = &item;
  }
}

// These spot checks cover captions with their accelerators, levels and tags. The tag is what
// HeadingKindOf and ListKindOf read: ChapterMenu carries 5.
TEST(TextMenu, ItemsOthersBindAndShortcutsFind) {
  const struct { const char *name, *caption; int level, tag; } rows[] = {
      {"DocClassMenu", "文書クラス(&D)", 1, 0},   {"IndexMenu", "インデックス(&X)", 1, 0},
      {"RefTable", "表(&H)", 2, 11},              {"ReferWholeLabels", "すべてのラベル(&A)", 2, 0},
      {"EquationMenu", "1行の数式(&E)", 1, 0},    {"alignintertext1", "align (&i)ntertext", 2, 0},
      {"MakeTableMenu", "表組み(&T)", 1, 0},      {"N11", "黒塗りの円 (&circle*)", 2, 0},
      {"tikzfor", "繰り返し(&F)", 2, 0},          {"Bold1", "&Bold", 2, 0},
      {"Italic1", "&Italic", 2, 1},               {"ChapterMenu", "章(書籍, 報告書) (&C)", 2, 5},
      {"Accent", "アクセント(&A)", 2, 7},         {"LaTeXe1", "\\&LaTeXe", 3, 15},
  };
  for (const auto &r : rows) {
    const InsertionItem *item = ItemNamed(r.name);
    // ASSERT ends the test at the first missing name, so the null item is never dereferenced.
    ASSERT_TRUE(item) << r.name;
    EXPECT_STREQ(item->row.caption, r.caption);
    EXPECT_EQ(item->row.level, r.level) << r.name;
    EXPECT_EQ(item->row.tag, r.tag) << r.name;
  }
}

// caretRows and caretColumns move the caret back from the end of the inserted text. For FigureMenu
// the text ends in a newline, so -3 rows lands on the \includegraphics row, and column 23 skips
// "\includegraphics[width=" to stand before "cm". For Baselineskip, -3 columns puts the caret
// before "pt}".
TEST(TextMenu, FixedTextsAndCaretMoves) {
  const struct { const char *name, *text; int rows, columns; } rows[] = {
      {"Bold1", "\\textbf{}", 0, -1},
      {"LemmaMenu", "\\begin{lem}\n\n\\end{lem}\n", -2, 0},
      {"tikzpictureK1", "\\begin{tikzpicture}\n\n\\end{tikzpicture}\n", -2, 0},
      {"FigureMenu",
       "\\begin{figure}[htbp]\n\\centering\n\\includegraphics[width=cm,clip]{}\n\\caption{}\\label{fig:}\n"
       "\\end{figure}%\n", -3, 23},
      {"TableMenu", "\\begin{table}\n\\centering\n\\caption{}\\label{table:}\n\n\\end{table}%\n", -3, 9},
      {"ProofQedMenu", "\\Proof\n\n\\qed\n", -2, 0},
      {"Quotation2", "\\begin{quotation}\n\n\\end{quotation}\n", -2, 0},
      {"normalsize10pt1", "{\\normalsize }", 0, -1},
      {"newparagraph", "\\newpage\n", 0, 0},
      {"Baselineskip", "\\setlength{\\baselineskip}{pt}", 0, -3},
      {"Grave", "\\`{}", 0, -1},
      {"Umlaut", "\\\"{}", 0, -1},
      {"Y1", "Y\\llap=", 0, 0},
      {"N12", "\\_", 0, 0},
  };
  for (const auto &r : rows) {
    const InsertionItem *item = ItemNamed(r.name);
    // The check covers the text as well, so EXPECT_STREQ never receives a null pointer.
    ASSERT_TRUE(item && item->text) << r.name;
    EXPECT_STREQ(item->text, r.text);
    EXPECT_EQ(item->caretRows, r.rows) << r.name;
    EXPECT_EQ(item->caretColumns, r.columns) << r.name;
  }
  // The items that ask, or place the caret by what they inserted, carry no text.
  for (const char *name : {"SectionMenu", "imemizeMenu", "PictureMenu", "SlideMenu", "FrameMenu", "Break"}) {
    const InsertionItem *item = ItemNamed(name);
    ASSERT_TRUE(item) << name;
    EXPECT_EQ(item->text, nullptr) << name;
  }
}

// Every heading and list item of the menu has its entry, found by the item's tag.
TEST(TextStructure, HeadingsAndListsByTag) {
  // Each kind's item must carry a tag that maps back to that same kind; the pointers are compared,
  // not the contents.
  for (int i = 0; i < HeadingKindCount(); ++i) {
    const HeadingKind &kind = HeadingKindAt(i);
    const InsertionItem *item = ItemNamed(kind.name);
    ASSERT_TRUE(item) << kind.name;
    EXPECT_EQ(HeadingKindOf(item->row.tag), &kind);
  }
  for (int i = 0; i < ListKindCount(); ++i) {
    const ListKind &kind = ListKindAt(i);
    const InsertionItem *item = ItemNamed(kind.name);
    ASSERT_TRUE(item) << kind.name;
    EXPECT_EQ(ListKindOf(item->row.tag), &kind);
  }
  // Tags just past either end find no kind.
  EXPECT_EQ(HeadingKindOf(6), nullptr);
  EXPECT_EQ(ListKindOf(-1), nullptr);
}

TEST(TextStructure, Headings) {
  // Tag 1 is the unnumbered section.
  const HeadingKind &starred = *HeadingKindOf(1);
  EXPECT_EQ(HeadingPrompt(starred), QStringLiteral("節(番号なし)の見出しを入力ください"));
  EXPECT_EQ(HeadingText(starred, QStringLiteral("序論")), QStringLiteral("\\section*{序論}"));
  // The title is inserted as given, with its blanks kept.
  EXPECT_EQ(HeadingText(*HeadingKindOf(5), QStringLiteral(" a b ")), QStringLiteral("\\chapter{ a b }"));
  // An empty title produces no text at all, not an empty \chapter{}.
  EXPECT_EQ(HeadingText(*HeadingKindOf(0), QString()), QString());
}

TEST(TextStructure, Lists) {
  // Counts of zero and below give the bare environment with no \item rows.
  const struct { int tag, count; const char *text; } cases[] = {
      {0, 3, "\\begin{itemize} \n \\item \n \\item \n \\item \n\\end{itemize} \n"},
      {1, 1, "\\begin{enumerate} \n \\item \n\\end{enumerate} \n"},
      {2, 2, "\\begin{description} \n \\item[] \n \\item[] \n\\end{description} \n"},
      {0, 0, "\\begin{itemize} \n\\end{itemize} \n"},
      {2, -4, "\\begin{description} \n\\end{description} \n"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ListText(*ListKindOf(c.tag), c.count), QString::fromUtf8(c.text)) << c.tag << ' ' << c.count;
  // Inside the brackets of the description item, behind the blank of the others.
  EXPECT_EQ(QStringLiteral(" \\item[] ").indexOf(u']') + 1, ListCaretColumn);
  EXPECT_EQ(QStringLiteral(" \\item ").size() + 1, ListCaretColumn);
}

TEST(TextStructure, PictureSlideAndFrame) {
  // Width and height are spliced in unchecked, and the unit length is left empty.
  EXPECT_EQ(PictureEnvironmentText(QStringLiteral("100"), QStringLiteral("1/2")),
            QStringLiteral("\\setlength{\\unitlength}{}\n\\begin{picture}(100,1/2)\n\n\\end{picture}\n"));
  // Empty answers leave "(,)" for the author to fill.
  EXPECT_EQ(PictureEnvironmentText({}, {}),
            QStringLiteral("\\setlength{\\unitlength}{}\n\\begin{picture}(,)\n\n\\end{picture}\n"));
  EXPECT_EQ(SlideEnvironmentText(), QStringLiteral("\\begin{slide}{}\n\n\\end{slide}\n"));
  EXPECT_EQ(FrameEnvironmentText(), QStringLiteral("\\begin{frame}\\frametitle{}\n\n\\end{frame}\n"));
}

TEST(TextStructure, LineBreaks) {
  EXPECT_EQ(LineBreakText(), QStringLiteral("\\\\\n"));
  // Whole numbers are accepted, with leading blanks or a '+' kept as typed. A minus sign, a
  // decimal point, a trailing blank, letters or an empty answer all give an empty text.
  const struct { const char *answer, *text; } cases[] = {
      {"6", "\\\\[6pt]\n"}, {" 6", "\\\\[ 6pt]\n"}, {"0", "\\\\[0pt]\n"}, {"+3", "\\\\[+3pt]\n"},
      {"-1", ""},          {"", ""},             {"1.5", ""},         {"6 ", ""}, {"x", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(SpacedLineBreakText(QString::fromUtf8(c.answer)), QString::fromUtf8(c.text)) << c.answer;
}

} // namespace
