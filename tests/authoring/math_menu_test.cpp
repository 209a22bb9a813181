// The 数式 and ギリシャ menus as data, and the texts their questioning items build.

#include "authoring/InsertionItem.h"
#include "authoring/MathText.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// Readable failures: the text, not its UTF-16 units.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The item's fixed text as a QString, compared as characters rather than bytes.
QString Text(const InsertionItem &item) { return QString::fromUtf8(item.text); }

// Linear search by row name. Returns the first match, skips unnamed rows, and gives null when
// nothing matches.
const InsertionItem *Find(const QList<InsertionItem> &items, const char *name) {
  for (const InsertionItem &item : items)
    if (item.row.name && qstrcmp(item.row.name, name) == 0)
      return &item;
  return nullptr;
}

// The submenu each row of `items` belongs to ("" for the top level).
QString ParentOf(const QList<InsertionItem> &items, const char *name) {
  QStringList path = {QString()};
  for (const InsertionItem &item : items) {
    path.resize(item.row.level);
    if (item.row.name && qstrcmp(item.row.name, name) == 0)
      return path.last();
    if (item.row.flags & mfSubmenu)
      path << QString::fromLatin1(item.row.name);
  }
  return QStringLiteral("?");
}

TEST(MathMenuTable, EveryRowHasAPlaceAndEveryNameIsUnique) {
  QSet<QString> names;
  for (const QList<InsertionItem> *items : {&MathMenuItems(), &GreekMenuItems()}) {
    int deepest = 1;   // a row may go one level below the submenu just opened
    for (const InsertionItem &item : *items) {
      ASSERT_NE(item.row.name, nullptr);
      ASSERT_NE(item.row.caption, nullptr);
      EXPECT_GE(item.row.level, 1) << item.row.name;
      EXPECT_LE(item.row.level, deepest) << item.row.name;
      // After a submenu row the next row may go one level deeper. After any other row it may stay
      // at that level or rise.
      deepest = (item.row.flags & mfSubmenu) ? item.row.level + 1 : item.row.level;
      EXPECT_FALSE(names.contains(QString::fromLatin1(item.row.name))) << item.row.name;
      names.insert(QString::fromLatin1(item.row.name));
    }
  }
  // Names must be unique across both menus together, not just within each.
  EXPECT_EQ(names.size(), 241 + 52);   // the rows of the 数式 and ギリシャ menus
}

// The rows without fixed text and not a submenu are the dot items and the Matrix, Case1 and
// nthroot1 items, whose text is built at run time. Each dot row must have a fixed text in
// MathDotItems under the same name and caption.
TEST(MathMenuTable, OnlyTheQuestioningItemsAndTheDotsHaveNoFixedText) {
  QStringList served;
  for (const InsertionItem &item : MathMenuItems())
    if (!(item.row.flags & mfSubmenu) && !item.text)
      served << QString::fromLatin1(item.row.name);
  EXPECT_EQ(served, QStringList({"CDotMenu", "CDotSMenu", "LDotsMenu", "VDotsMenu", "DDotsMenu", "DotsFillMenu",
                                 "Matrix", "Case1", "nthroot1"}));
  for (const InsertionItem &dot : MathDotItems()) {
    ASSERT_NE(dot.text, nullptr) << dot.row.name;
    const InsertionItem *row = Find(MathMenuItems(), dot.row.name);
    ASSERT_NE(row, nullptr) << dot.row.name;
    EXPECT_STREQ(row->row.caption, dot.row.caption);
  }
}

// The items with a keyboard shortcut keep their names; they stand in the submenus the
// symbols and fonts belong to.
TEST(MathMenuTable, ShortcutItemsAndTheirSubmenus) {
  // Each row gives an item name, the submenu it must sit in, its caption with "&" marking the
  // accelerator, and its exact text.
  const struct { const char *name, *parent, *caption, *text; } cases[] = {
      {"mathcal1", "MathFont", "筆記体(&C)", R"(\mathcal{})"},
      {"mathfrak1", "MathFont", "ドイツ文字(&F) (AMS)", R"(\mathfrak{})"},
      {"mathbb1", "MathFont", "白抜き太字(&B) (AMS)", R"(\mathbb{})"},
      {"mathscr1", "MathFont", R"(花文字(&H) (\mathscr))", R"(\mathscr{})"},
      {"boldmath1", "MathFont", "ボールドマス(&M)　(bm)", R"(\bm{})"},
      {"Omathbf1", "MathFont", R"(ボールド(&O) (\mathbf))", R"(\mathbf{})"},
      {"mathbbZ1", "Symbol", R"( &Z : \mathbb{Z})", R"(\mathbb{Z})"},
      {"mathbbQ1", "Symbol", R"( &Q : \mathbb{Q})", R"(\mathbb{Q})"},
      {"mathbbR1", "Symbol", R"( &R : \mathbb{R})", R"(\mathbb{R})"},
      {"mathbbC1", "Symbol", R"( &C : \mathbb{C})", R"(\mathbb{C})"},
      {"longrightarrow1", "LongArrow", R"(→  (\long&rightarrow))", R"(\longrightarrow )"},
      {"hookrightarrow1", "ShortArrow", R"(↪  (\&hookrightarrow))", R"(\hookrightarrow )"},
      {"rightsquigarrow1", "OtherArrow", R"(⇝  (\right&squigarrow))", R"(\rightsquigarrow )"},
      {"grave1", "Brace1", R"( ` : \&grave)", R"(\grave{})"},
      {"Vert2", "Symbol", R"( || : \&Vert)", R"(\Vert )"},
      {"mid1", "Rrlation", R"(   | : \&mid)", R"(\mid )"},
      {"notequiv1", "Rrlation", R"( ≢ : \&notequiv)", R"(\not\equiv )"},
      {"pertial1", "Symbol", R"(∂ : \&pertial)", R"(\partial )"},
      {"backspace1", "Space1", "バックスペース(&B)", R"(\! )"},
      {"sup1", "LogFunction", R"(\&sup)", R"(\sup )"},
      {"bigabsolutevalue1", "MathExtra", "大きい | | (&A)", R"(\left| \right|)"},
      {"tag1", "MathExtra", "非標準数式番号 (&tag)", R"(\tag{$*$})"},
  };
  for (const auto &c : cases) {
    const InsertionItem *item = Find(MathMenuItems(), c.name);
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(ParentOf(MathMenuItems(), c.name), QString::fromLatin1(c.parent)) << c.name;
    EXPECT_STREQ(item->row.caption, c.caption) << c.name;
    EXPECT_STREQ(item->text, c.text) << c.name;
  }
  // These submenus, and the Matrix and Case1 items, hang straight off the top level.
  for (const char *submenu : {"Arrow", "Dot", "Brace1", "Space1", "Symbol", "Operation", "Rrlation", "LogFunction",
                              "MathFont", "MathExtra"})
    EXPECT_EQ(ParentOf(MathMenuItems(), submenu), QString()) << submenu;
  EXPECT_EQ(ParentOf(MathMenuItems(), "Matrix"), QString());
  EXPECT_EQ(ParentOf(MathMenuItems(), "Case1"), QString());
}

// A symbol ends in a blank or a brace, never in a command name the next letter typed would
// lengthen ("\ll" then "a" is "\lla").  The pairs of delimiters leave the caret between
// them and end in their closing one.
TEST(MathMenuTable, NoSymbolSwallowsTheNextLetter) {
  // A backslash followed by letters at the very end. Only the four delimiter pairs may end that
  // way, and they must have a negative caretColumns so the caret steps back between the two
  // halves.
  const QRegularExpression endsInName(QStringLiteral(R"(\\[A-Za-z]+$)"));
  const QStringList pairs = {"angles1", "bigangles1", "floor1", "ceil1"};
  int checked = 0;
  for (const QList<InsertionItem> *items : {&MathMenuItems(), &MathDotItems()})
    for (const InsertionItem &item : *items)
      if (item.text) {
        const bool pair = pairs.contains(QString::fromLatin1(item.row.name));
        EXPECT_EQ(endsInName.match(Text(item)).hasMatch(), pair) << item.row.name << ": " << item.text;
        if (pair) {
          EXPECT_LT(item.caretColumns, 0) << item.row.name;
        }
        ++checked;
      }
  // 219 items with fixed text in the menu plus 5 dot items, so an item that loses its text shows
  // up as a count change.
  EXPECT_EQ(checked, 219 + 5);   // the fixed items and the dots
  EXPECT_EQ(Text(*Find(MathMenuItems(), "ll1")), QStringLiteral(R"(\ll )"));
}

TEST(MathMenuTable, RelationsAndFunctionsInsertTheirCaptionsCommand) {
  // The caption names the command after "\&" (or "\s&"); the text is that command and a blank.
  int checked = 0;
  for (const InsertionItem &item : MathMenuItems()) {
    const QString parent = ParentOf(MathMenuItems(), item.row.name);
    if (parent != QLatin1String("Rrlation") && parent != QLatin1String("LogFunction"))
      continue;
    QString command = QString::fromUtf8(item.row.caption);
    // The command is read from the first backslash with "&" removed. For example, "   | : \&mid"
    // gives \mid, so the text must be "\mid ".
    command = command.mid(command.indexOf(u'\\')).remove(u'&');
    // Its caption names \notequiv, but the item inserts \not\equiv.
    if (qstrcmp(item.row.name, "notequiv1") == 0)
      command = QStringLiteral(R"(\not\equiv)");
    EXPECT_EQ(Text(item), command + u' ') << item.row.name;
    ++checked;
  }
  // 42 relations and 26 log-like functions.
  EXPECT_EQ(checked, 42 + 26);
}

TEST(MathMenuTable, TagsFollowTheHandlersNumbering) {
  const struct { const char *name; int tag; } cases[] = {
      {"xleftarrow1", 8}, {"rightarrow1", 10}, {"swarrow1", 27}, {"nleftarrow1", 30}, {"rightsquigarrow1", 41},
      {"DotsFillMenu", 5}, {"widetilde1", 17}, {"stackrel1", 15}, {"underset1", 20}, {"mathbbC1", 21},
      {"ointegral1", 29}, {"not1", 41}, {"sup1", 25}, {"mathscr1", 10}, {"tag1", 22},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Find(MathMenuItems(), c.name)->row.tag, c.tag) << c.name;
}

// The letters' tags run 0 to 50 in menu order. The one submenu must come after exactly 40 letters,
// with letters before it at level 1 and after it at level 2. Each letter's text is its caption
// from the backslash with "&" removed, for example "α :\&alpha" to \alpha, and it moves no caret.
TEST(GreekMenuTable, FiftyOneLettersWithTheCommandOfTheirCaption) {
  int tag = 0;
  for (const InsertionItem &item : GreekMenuItems()) {
    if (item.row.flags & mfSubmenu) {
      EXPECT_STREQ(item.row.name, "AmsFontGreekVar");
      EXPECT_STREQ(item.row.caption, "斜体大文字(Ams&Font)");
      EXPECT_EQ(tag, 40);
      continue;
    }
    EXPECT_EQ(item.row.tag, tag) << item.row.name;
    EXPECT_EQ(item.row.level, tag < 40 ? 1 : 2) << item.row.name;
    QString caption = QString::fromUtf8(item.row.caption);
    EXPECT_EQ(Text(item), caption.mid(caption.indexOf(u'\\')).remove(u'&')) << item.row.name;
    EXPECT_EQ(item.caretRows, 0);
    EXPECT_EQ(item.caretColumns, 0);
    ++tag;
  }
  EXPECT_EQ(tag, 51);
  const struct { const char *name, *caption, *text; } cases[] = {
      {"alpha1", R"(α :\&alpha)", R"(\alpha)"},
      {"iota1", R"( ι: \&iota)", R"(\iota)"},
      {"varepsilon1", R"(  : \&varepsilon)", R"(\varepsilon)"},
      {"heta1", R"(Θ: \&Theta)", R"(\Theta)"},
      {"varOmega1", R"(Ω: \var&Omega)", R"(\varOmega)"},
  };
  for (const auto &c : cases) {
    const InsertionItem *item = Find(GreekMenuItems(), c.name);
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_STREQ(item->row.caption, c.caption);
    EXPECT_STREQ(item->text, c.text);
  }
}

// The accepted answers and the pair each yields are listed first. Braces come back escaped as \{
// and \}, since a bare brace would group in TeX. The second loop lists answers that yield no pair
// at all.
TEST(MathText, MatrixTypesPickTheirDelimitersByFirstOccurrence) {
  const struct { const char *answer, *opening, *closing; } cases[] = {
      {"(", "(", ")"},     {")", "(", ")"},     {"[", "[", "]"},   {"]", "[", "]"},   {"{", R"(\{)", R"(\})"},
      {"}", R"(\{)", R"(\})"}, {"|", "|", "|"}, {"()", "(", ")"}, {"]{", "[", "]"}, {"{}|", R"(\{)", R"(\})"},
  };
  for (const auto &c : cases) {
    const std::optional<MatrixDelimiters> d = MatrixDelimitersFor(QString::fromUtf8(c.answer));
    ASSERT_TRUE(d.has_value()) << c.answer;
    EXPECT_EQ(d->opening, QString::fromUtf8(c.opening)) << c.answer;
    EXPECT_EQ(d->closing, QString::fromUtf8(c.closing)) << c.answer;
  }
  for (const char *none : {"", ")(", "<", "x", " (", "||", "()[]{}|x"})
    EXPECT_FALSE(MatrixDelimitersFor(QString::fromUtf8(none)).has_value()) << '"' << none << '"';
}

TEST(MathText, MatrixOfTwoRowsAndThreeColumns) {
  // Columns give the "ccc" spec. Cells in a row are joined by " & ", and every row but the last
  // ends in " \\".
  EXPECT_EQ(MatrixText(2, 3, {QStringLiteral("["), QStringLiteral("]")}),
            QStringLiteral("\\left[\n\\begin{array}{ccc}\n & &  \\\\\n & & \n\\end{array}\n\\right]\n"));
  EXPECT_EQ(MatrixText(1, 1, {QStringLiteral("|"), QStringLiteral("|")}),
            QStringLiteral("\\left|\n\\begin{array}{c}\n \n\\end{array}\n\\right|\n"));
  // rows + 4 lines: the first cell row is rows + 2 above the row after the text.
  EXPECT_EQ(MatrixText(5, 2, {QStringLiteral("("), QStringLiteral(")")}).count(u'\n'), 5 + 4);
}

// 10000 x 10 (100000 cells) passes, while 10000 x 11 (110000) and 400 x 400 (160000) fail, so the
// number of cells is capped as well as each side.
TEST(MathText, MatrixSizes) {
  const struct { int rows, columns; bool allowed; } cases[] = {
      {1, 1, true}, {10000, 10, true}, {10, 10000, true}, {10000, 11, false}, {400, 400, false},
      {10001, 1, false}, {1, 10001, false}, {0, 3, false}, {3, 0, false}, {-2, -2, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(MatrixSizeAllowed(c.rows, c.columns), c.allowed) << c.rows << " x " << c.columns;
}

TEST(MathText, Cases) {
  // n rows of " , &\quad", all but the last ending in " \\". \right. closes \left\{ with an
  // invisible delimiter.
  EXPECT_EQ(CasesText(3), QStringLiteral("\\left\\{\n\\begin{array}{ll}\n , &\\quad  \\\\\n , &\\quad  \\\\\n"
                                         " , &\\quad\n\\end{array}\n\\right.\n"));
  EXPECT_EQ(CasesText(1), QStringLiteral("\\left\\{\n\\begin{array}{ll}\n , &\\quad\n\\end{array}\n\\right.\n"));
}

TEST(MathText, CountsAreWholeNumbersUpToTenThousand) {
  const struct { const char *answer; int count; } cases[] = {
      {"1", 1}, {"3", 3}, {" 4", 4}, {"+5", 5}, {"10000", 10000}, {"0", 0}, {"-1", 0}, {"10001", 0},
      {"99999999999", 0}, {"", 0}, {"2.5", 0}, {"x", 0}, {"3 ", 0},
  };
  for (const auto &c : cases) {
    // Starts at -7 and is checked only when the parse succeeds.
    int n = -7;
    // Success only for 1 to 10000. A leading blank or "+" is accepted, while a trailing blank, a
    // fraction or an overflowing number is not.
    EXPECT_EQ(ParseMathCount(QString::fromUtf8(c.answer), &n), c.count > 0) << '"' << c.answer << '"';
    if (c.count > 0) {
      EXPECT_EQ(n, c.count) << c.answer;
    }
  }
}

TEST(MathText, DotsFillCopiesTheAnswerAsTyped) {
  EXPECT_EQ(DotsFillText(QStringLiteral("3")), QStringLiteral("\\multicolumn{3}{c}{\\dotfill} "));
  // The answer goes into the braces as typed, blank included. The same answers the count parser
  // refuses give an empty string.
  EXPECT_EQ(DotsFillText(QStringLiteral(" 2")), QStringLiteral("\\multicolumn{ 2}{c}{\\dotfill} "));
  for (const char *invalid : {"", "0", "-3", "two", "10001"})
    EXPECT_EQ(DotsFillText(QString::fromUtf8(invalid)), QString()) << invalid;
}

TEST(MathText, NthRootKeepsAnyIndex) {
  // Any index text, even empty, goes into the brackets unchanged.
  EXPECT_EQ(NthRootText(QStringLiteral("3")), QStringLiteral("\\sqrt[3]{}"));
  EXPECT_EQ(NthRootText(QString()), QStringLiteral("\\sqrt[]{}"));
  EXPECT_EQ(NthRootText(QStringLiteral("n+1")), QStringLiteral("\\sqrt[n+1]{}"));
}

} // namespace
