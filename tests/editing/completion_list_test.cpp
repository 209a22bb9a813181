/*
 * Tests the string functions behind completion: parsing the word list into insert and display
 * texts, the end-token test, and the length of the word before the caret. It also tests prefix
 * matching and the plan for the edit a picked entry makes. Each works on plain strings without an
 * editor, so cases are checked directly. The shipped list is read from the source tree through the
 * QX_SOURCE_DIR string macro.
 */
#include "editing/CompletionList.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

// Prints an entry as {insert | display} when an expected list differs.
void PrintTo(const CompletionEntry &e, std::ostream *os) {
  *os << '{' << e.insertText.toStdString() << " | " << e.displayText.toStdString() << '}';
}

namespace {

// ---- The word list file --------------------------------------------------------------------

TEST(CompletionList, ParsesEntriesInFileOrder) {
  // Blank and whitespace-only lines yield no entry. A line without ":\" becomes an entry with
  // empty insert text and the whole line as display text. A line starting with ":\" also gets
  // empty insert text.
  const QString file = QStringLiteral(
      "\\frac{}{}:\\frac{分子}{分母}\r\n"
      "\r\n"
      "   \t\n"
      "\\colon:\\a:\\b\n"                 // the first ":\" splits
      " \\x{} :\\x{ y } \n"                // neither part is trimmed
      "\\begin{itemize} \\end{itemize}:\\begin{itemize} … \\end{itemize}\n"
      "no separator: here\n"
      ":\\empty insert\n"
      "\\last:\\last");                    // no line break at the end
  const QList<CompletionEntry> want = {
      {"\\frac{}{}", "\\frac{分子}{分母}"},
      {"\\colon", "\\a:\\b"},
      {" \\x{} ", "\\x{ y } "},
      {"\\begin{itemize} \\end{itemize}", "\\begin{itemize} … \\end{itemize}"},
      {"", "no separator: here"},
      {"", "\\empty insert"},
      {"\\last", "\\last"},
  };
  // QList equality compares element by element, so file order matters as well as content.
  EXPECT_EQ(ParseCompletionList(file), want);
}

TEST(CompletionList, SkipsAByteOrderMark) {
  EXPECT_EQ(ParseCompletionList(QStringLiteral("\uFEFF\\alpha:\\alpha\n")),
            (QList<CompletionEntry>{{"\\alpha", "\\alpha"}}));
  // An empty string gives an empty list, not one blank entry.
  EXPECT_TRUE(ParseCompletionList(QString()).isEmpty());
}

TEST(CompletionList, ShippedListIsUsable) {
  // The path is joined to QX_SOURCE_DIR by string literal concatenation, so the macro must be a
  // quoted path.
  QFile file(QStringLiteral(QX_SOURCE_DIR "/../data/TeXCommands.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<CompletionEntry> entries = ParseCompletionList(QString::fromUtf8(file.readAll()));
  EXPECT_GE(entries.size(), 400);
  QSet<QString> seen;
  for (const CompletionEntry &e : entries) {
    const std::string name = e.insertText.toStdString();
    EXPECT_TRUE(e.insertText.startsWith(u'\\')) << name;
    EXPECT_TRUE(e.displayText.startsWith(u'\\')) << name;
    // A repeated insert text is reported each time after its first appearance.
    EXPECT_FALSE(seen.contains(e.insertText)) << "twice: " << name;
    seen.insert(e.insertText);
    // Anything holding \begin is planned as an environment: it needs its blank and \end.
    if (e.insertText.contains(u"\\begin")) {
      // The blank before \end is where PlanCompletion opens the body lines, as EnvironmentBodyLine
      // below shows.
      EXPECT_TRUE(e.insertText.contains(u" \\end{")) << name;
    }
    // Leading or trailing blanks would pass into the text that PlanCompletion plans.
    EXPECT_EQ(e.insertText.trimmed(), e.insertText) << name;
  }
}

// ---- End tokens ------------------------------------------------------------------------------

TEST(CompletionList, EndTokens) {
  // The full-width comma, full stop, semicolon and colon count like their ASCII forms.
  for (QChar c : QStringView(u"$ =&<>+-|/*%:;!,'\"`^_.，．；："))
    EXPECT_TRUE(IsCompletionEndToken(c)) << int(c.unicode());
  for (QChar c : QStringView(u"aZ0@\\{}[]()\t#~?　、。"))
    EXPECT_FALSE(IsCompletionEndToken(c)) << int(c.unicode());
  // A null QChar is not an end token either.
  EXPECT_FALSE(IsCompletionEndToken(QChar()));
}

// ---- The word being typed --------------------------------------------------------------------

struct WordCase {
  const char16_t *before;   // the line up to the caret
  const char16_t *word;
};

TEST(CompletionList, WordBeforeTheCaret) {
  const WordCase cases[] = {
      {u"", u""},
      {u"text \\", u"\\"},
      {u"x\\fr", u"\\fr"},
      {u"\\make@title*", u"\\make@title*"},
      {u"\\alpha\\be", u"\\be"},
      {u"今日は\\西暦", u"\\西暦"},                 // pTeX takes kanji into command names
      {u"\\𠮷", u"\\𠮷"},                           // a letter beyond the BMP
      {u"\\frac{ab", u"ab"},                        // a brace ends the command: plain letters
      {u"\\a b", u"b"},
      {u"a*b", u"b"},                               // "*" and "@" only after a backslash
      {u"\\x1", u""},
      {u"\\ ", u""},
  };
  for (const WordCase &c : cases) {
    const QString before = QString::fromUtf16(c.before);
    // right(n) takes the last n code units, so the lengths returned count 𠮷 as 2.
    EXPECT_EQ(before.right(CompletionWordLength(before)), QString::fromUtf16(c.word)) << before.toStdString();
  }
}

TEST(CompletionList, MatchesByCaseSensitivePrefix) {
  const CompletionEntry frac{"\\frac{}{}", "\\frac{分子}{分母}"};
  const CompletionEntry bare{"", "\\bare"};
  // Matching uses the insert text only and is case sensitive; the empty prefix matches every
  // entry.
  EXPECT_TRUE(CompletionEntryMatches(frac, u"\\fr"));
  EXPECT_TRUE(CompletionEntryMatches(frac, u"\\"));
  EXPECT_TRUE(CompletionEntryMatches(frac, u""));
  EXPECT_FALSE(CompletionEntryMatches(frac, u"\\Fr"));
  EXPECT_FALSE(CompletionEntryMatches(frac, u"\\frac{分"));   // not the display text
  // An entry with empty insert text is matched on its display text instead.
  EXPECT_TRUE(CompletionEntryMatches(bare, u"\\ba"));          // no insert text: the display text
  EXPECT_FALSE(CompletionEntryMatches(bare, u"\\bad"));
}

// ---- Where the picked entry goes ------------------------------------------------------------

struct PlanCase {
  const char *name;
  const char16_t *insert;
  // Count of leading insert characters already in the document; a target at or before this count
  // is not used.
  int typed;
  char16_t endToken;   // 0: none
  const char16_t *text;
  int caret;
};

TEST(CompletionList, PlansTheEdit) {
  // For \frac{}{} the caret goes just past the first brace (offset 6) when fewer than 6 characters
  // are typed, else to the end (9). In a pair like \left( \right) it stops at the blank before the
  // second command (6, or 8 for \bigl[ x \bigr]). An end token is appended only without a target:
  // \alpha plus blank gives offset 7.
  const PlanCase cases[] = {
      {"FirstBrace", u"\\frac{}{}", 3, 0, u"\\frac{}{}", 6},
      {"BracketBeforeBrace", u"\\usepackage[]{}", 4, 0, u"\\usepackage[]{}", 12},
      {"ParenLast", u"\\foo(x)", 2, 0, u"\\foo(x)", 5},
      {"PairStopsBeforeTheBlank", u"\\left( \\right)", 3, 0, u"\\left( \\right)", 6},
      {"PairBeatsBracket", u"\\bigl[ x \\bigr]", 1, 0, u"\\bigl[ x \\bigr]", 8},
      {"PairWithoutBrackets", u"\\left. \\right|", 3, u' ', u"\\left. \\right|", 6},
      {"TargetAlreadyTypedGoesToTheEnd", u"\\frac{}{}", 6, 0, u"\\frac{}{}", 9},
      {"TargetJustAheadOfTyped", u"\\frac{}{}", 5, 0, u"\\frac{}{}", 6},
      {"EndTokenDroppedWithATarget", u"\\frac{}{}", 3, u' ', u"\\frac{}{}", 6},
      {"PlainWordGetsTheEndToken", u"\\alpha", 3, u' ', u"\\alpha ", 7},
      {"FullWidthEndToken", u"\\alpha", 3, u'，', u"\\alpha，", 7},
      {"PlainWordWithoutEndToken", u"\\alpha", 3, 0, u"\\alpha", 6},
      {"NotAnEndToken", u"\\alpha", 3, u'a', u"\\alpha", 6},
      {"EnvironmentBodyLine", u"\\begin{itemize} \\end{itemize}", 4, u' ',
       u"\\begin{itemize} \n\n\\end{itemize}", 17},
      {"EnvironmentArgument", u"\\begin{tabular}{} \\end{tabular}", 2, 0,
       u"\\begin{tabular}{} \n\n\\end{tabular}", 16},
      {"EnvironmentName", u"\\begin{} \\end{}", 6, 0, u"\\begin{} \n\n\\end{}", 7},
      {"EnvironmentWithoutBlank", u"\\begin{x}", 2, 0, u"\n\n\\begin{x}", 1},
  };
  // An environment keeps its blank and gains two breaks after it, with the caret on the empty
  // middle line: 15 + blank + break = 17. For tabular it goes into the empty argument braces at
  // 16. Without a blank the breaks go first and the caret is 1.
  for (const PlanCase &c : cases) {
    const QChar token = c.endToken ? QChar(c.endToken) : QChar();
    const CompletionEdit edit = PlanCompletion(QString::fromUtf16(c.insert), c.typed, token);
    EXPECT_EQ(edit.text, QString::fromUtf16(c.text)) << c.name;
    EXPECT_EQ(edit.caretOffset, c.caret) << c.name;
  }
}

}  // namespace
