#include "editor/TeXHighlighter.h"
#include "editor/TextEditor.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <cstdlib>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

namespace {

using B = QsciScintillaBase;

class TextEditorTest : public testing::Test {
protected:
  TextEditorTest() {
    editor.resize(480, 320);
    editor.show();
  }
  long send(unsigned msg, unsigned long w = 0, long l = 0) { return editor.SendScintilla(msg, w, l); }
  long caretByteInLine() {
    const long pos = send(B::SCI_GETCURRENTPOS);
    return pos - send(B::SCI_POSITIONFROMLINE, send(B::SCI_LINEFROMPOSITION, pos));
  }
  void select(long from, long to) { send(B::SCI_SETSEL, from, to); }

  TextEditor editor;
};

// ---- Caret positions in UTF-16 units -----------------------------------------------------

struct CaretCase {
  const char *name;
  int line, column;              // requested
  int wantLine, wantColumn;      // reported back
  long wantByte;                 // caret's byte offset within its line
};

void PrintTo(const CaretCase &c, std::ostream *os) { *os << c.name; }

class TextEditorCaret : public TextEditorTest, public testing::WithParamInterface<CaretCase> {};

// Line 2 is "あ𠮷b": あ is one unit and 3 bytes, 𠮷 two units (a surrogate pair) and 4 bytes.
TEST_P(TextEditorCaret, CountsColumnsInUtf16UnitsAndClamps) {
  editor.setDocumentText(QStringLiteral("first\nあ𠮷b\nx"));
  const CaretCase &c = GetParam();
  editor.setCaret(c.line, c.column);
  EXPECT_EQ(editor.caretLine(), c.wantLine);
  EXPECT_EQ(editor.caretColumn(), c.wantColumn);
  EXPECT_EQ(caretByteInLine(), c.wantByte);
}

const CaretCase kCarets[] = {
    {"BeforeSurrogatePair", 2, 2, 2, 2, 3},
    {"AfterSurrogatePair", 2, 4, 2, 4, 7},
    {"LineEnd", 2, 5, 2, 5, 8},
    {"InsideSurrogatePairGoesBeforeIt", 2, 3, 2, 2, 3},
    {"ColumnPastLineEnd", 2, 99, 2, 5, 8},
    {"ColumnBelowOne", 2, 0, 2, 1, 0},
    {"LinePastEnd", 9, 1, 3, 1, 0},
    {"LineBelowOne", -4, 3, 1, 3, 2},
};

INSTANTIATE_TEST_SUITE_P(Positions, TextEditorCaret, testing::ValuesIn(kCarets),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Text in and out ---------------------------------------------------------------------

TEST_F(TextEditorTest, KeepsNulCharacters) {
  const QString text = QStringLiteral("a") + QChar(0) + QStringLiteral("b\n日本") + QChar(0);
  editor.setDocumentText(text);
  EXPECT_EQ(editor.documentText(), text);
  EXPECT_EQ(editor.lineCount(), 2);
  EXPECT_EQ(editor.lineText(1), QStringLiteral("a") + QChar(0) + QStringLiteral("b"));

  select(0, 1);
  editor.replaceSelection(QString(QChar(0)) + QStringLiteral("z"));
  EXPECT_EQ(editor.documentText(), QString(QChar(0)) + QStringLiteral("z") + text.mid(1));
  select(0, 3);
  EXPECT_EQ(editor.selectionText(), QString(QChar(0)) + QStringLiteral("z") + QChar(0));
}

struct EolCase {
  const char *name;
  const char *document;
  const char *afterInsert;
};

void PrintTo(const EolCase &c, std::ostream *os) { *os << c.name; }

class TextEditorEol : public TextEditorTest, public testing::WithParamInterface<EolCase> {};

// "ab" + break + "cd": "b" is replaced by a text holding all three kinds of line break.
TEST_P(TextEditorEol, ReplaceSelectionIsOneUndoStepInTheDocumentsLineBreaks) {
  const EolCase &c = GetParam();
  editor.setDocumentText(QString::fromUtf8(c.document));
  select(1, 2);
  editor.replaceSelection(QStringLiteral("1\r\n2\r3\n4"));
  EXPECT_EQ(editor.documentText(), QString::fromUtf8(c.afterInsert));
  EXPECT_EQ(editor.caretLine(), 4);
  EXPECT_EQ(editor.caretColumn(), 2);
  editor.undo();
  EXPECT_EQ(editor.documentText(), QString::fromUtf8(c.document));
  EXPECT_FALSE(editor.isDocumentModified());
}

const EolCase kEols[] = {
    {"Lf", "ab\ncd", "a1\n2\n3\n4\ncd"},
    {"CrLf", "ab\r\ncd", "a1\r\n2\r\n3\r\n4\r\ncd"},
    {"Cr", "ab\rcd", "a1\r2\r3\r4\rcd"},
};

INSTANTIATE_TEST_SUITE_P(LineBreaks, TextEditorEol, testing::ValuesIn(kEols),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Modified flag and signals -----------------------------------------------------------

TEST_F(TextEditorTest, ModifiedFlagAndSignals) {
  QSignalSpy edited(&editor, &TextEditor::textEdited);
  QSignalSpy status(&editor, &TextEditor::statusChanged);
  editor.setDocumentText(QStringLiteral("abc"));
  EXPECT_EQ(edited.count(), 0);
  EXPECT_FALSE(editor.isDocumentModified());
  EXPECT_FALSE(editor.isUndoAvailable());   // the loaded text is not an undo step

  status.clear();
  QTest::keyClicks(&editor, QStringLiteral("xy"));
  EXPECT_EQ(editor.documentText(), QStringLiteral("xyabc"));
  EXPECT_GE(edited.count(), 2);
  EXPECT_TRUE(editor.isDocumentModified());
  EXPECT_GT(status.count(), 0);

  editor.setDocumentModified(false);
  EXPECT_FALSE(editor.isDocumentModified());

  // Forced "modified" with an unchanged text survives undoing back to the save point.
  status.clear();
  editor.setDocumentModified(true);
  EXPECT_TRUE(editor.isDocumentModified());
  EXPECT_EQ(status.count(), 1);
  QTest::keyClicks(&editor, QStringLiteral("z"));
  editor.undo();
  EXPECT_TRUE(editor.isDocumentModified());
  editor.setDocumentModified(false);
  EXPECT_FALSE(editor.isDocumentModified());
}

// Every change is reported once, before it is made, with its place; undo and a second view
// of the document report the same way.
TEST_F(TextEditorTest, ReportsEachChangeOnceBeforeItIsMade) {
  editor.setDocumentText(QStringLiteral("ab\ncd"));
  QSignalSpy changing(&editor, &TextEditor::textChanging);
  QString textWhenReported;
  QObject::connect(&editor, &TextEditor::textChanging, &editor, [&] { textWhenReported = editor.documentText(); });
  auto last = [&] {
    const QList<QVariant> args = changing.takeLast();
    return std::make_pair(args.at(0).toLongLong(), args.at(1).toLongLong());
  };
  send(B::SCI_GOTOPOS, 1);
  QTest::keyClicks(&editor, QStringLiteral("x"));
  ASSERT_EQ(changing.count(), 1);
  EXPECT_EQ(last(), std::make_pair(1LL, 1LL));
  EXPECT_EQ(textWhenReported, QStringLiteral("ab\ncd"));
  editor.replaceSelection(QStringLiteral("1\n2"));
  ASSERT_EQ(changing.count(), 1);
  EXPECT_EQ(last(), std::make_pair(2LL, 3LL));
  editor.undo();   // removes "1\n2" again
  ASSERT_EQ(changing.count(), 1);
  EXPECT_EQ(last(), std::make_pair(2LL, 3LL));
  select(3, 5);    // "\nc"
  editor.replaceSelection(QString());
  ASSERT_EQ(changing.count(), 1);
  EXPECT_EQ(last(), std::make_pair(3LL, 2LL));

  TextEditor view;
  view.setDocument(editor.document());
  QSignalSpy viewChanging(&view, &TextEditor::textChanging);
  QTest::keyClicks(&editor, QStringLiteral("y"));
  EXPECT_EQ(viewChanging.count(), 1);
  // Without an assistive technology the control's character-counting text interface is never made.
  ASSERT_NE(QAccessible::queryAccessibleInterface(&editor), nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&editor)->textInterface(), nullptr);
}

// An input method is told about the caret's line, bounded around the caret, in UTF-16 units.
TEST_F(TextEditorTest, InputMethodSeesABoundedPieceOfTheCaretsLine) {
  const QString longLine = QString(2000, QLatin1Char('a')) + QStringLiteral("𠮷日本") + QString(2000, QLatin1Char('b'));
  editor.setDocumentText(QStringLiteral("first line\n") + longLine + QStringLiteral("\nlast"));
  editor.setCaret(2, 2000 + 4);   // after "𠮷日"
  const QString around = editor.inputMethodQuery(Qt::ImSurroundingText).toString();
  const int cursor = editor.inputMethodQuery(Qt::ImCursorPosition).toInt();
  EXPECT_LE(around.size(), 2 * 256 + 2);
  EXPECT_TRUE(around.startsWith(QLatin1Char('a')));
  EXPECT_TRUE(around.endsWith(QLatin1Char('b')));
  EXPECT_EQ(around.left(cursor).right(3), QStringLiteral("𠮷日"));
  EXPECT_EQ(editor.inputMethodQuery(Qt::ImTextBeforeCursor).toString(), around.left(cursor));
  EXPECT_EQ(editor.inputMethodQuery(Qt::ImTextAfterCursor).toString(), around.mid(cursor));

  editor.setCaret(1, 6);   // a short line: all of it, and nothing of the next
  EXPECT_EQ(editor.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("first line"));
  EXPECT_EQ(editor.inputMethodQuery(Qt::ImCursorPosition).toInt(), 5);
  editor.select(1, 2, 1, 6);
  EXPECT_EQ(editor.inputMethodQuery(Qt::ImAnchorPosition).toInt(), 1);
}

TEST_F(TextEditorTest, InsertKeyTogglesInsertModeAndReportsIt) {
  QSignalSpy status(&editor, &TextEditor::statusChanged);
  ASSERT_TRUE(editor.insertMode());
  QTest::keyClick(&editor, Qt::Key_Insert);
  EXPECT_FALSE(editor.insertMode());
  EXPECT_EQ(status.count(), 1);
}

TEST_F(TextEditorTest, DroppedFilesAreNotInserted) {
  editor.setDocumentText(QStringLiteral("abc"));
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/other.tex"))});
  mime.setText(QStringLiteral("/tmp/other.tex"));
  const QPoint at(20, 10);
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(editor.viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(editor.viewport(), &drop);
  EXPECT_EQ(editor.documentText(), QStringLiteral("abc"));
}

// Attaching the highlighter hands indentation rules to QScintilla's lexer code; the
// editing options must not change with it.
class TextEditorOptions : public TextEditorTest, public testing::WithParamInterface<bool> {};

TEST_P(TextEditorOptions, AutoIndentAndTabsAsSpaces) {
  editor.setHighlighting(GetParam());
  editor.setTabWidthChars(4);
  editor.setDocumentText(QString());
  QTest::keyClicks(&editor, QStringLiteral("  \\item a"));
  QTest::keyClick(&editor, Qt::Key_Return);
  QTest::keyClick(&editor, Qt::Key_Tab);
  EXPECT_EQ(editor.documentText(), QStringLiteral("  \\item a\n    "));
}

INSTANTIATE_TEST_SUITE_P(Highlighting, TextEditorOptions, testing::Bool(),
                         [](const auto &info) { return info.param ? "On" : "Off"; });

// ---- View ------------------------------------------------------------------------------

TEST_F(TextEditorTest, TopLineRoundTripsUnderWordWrap) {
  QString text;
  for (int i = 0; i < 40; ++i)
    text += QString(300, u'あ') + u'\n';   // each wraps to several rows
  for (int i = 0; i < 400; ++i)
    text += QStringLiteral("line\n");
  editor.setDocumentText(text);
  editor.setWordWrapOn(true);
  QTest::qWait(50);   // let Scintilla wrap
  ASSERT_GT(send(B::SCI_VISIBLEFROMDOCLINE, 99), 99) << "wrapping did not happen";
  for (int line : {1, 30, 100, 250}) {
    editor.setTopLine(line);
    EXPECT_EQ(editor.topLine(), line);
  }
}

// ---- Wrapping at the right-edge column ---------------------------------------------------

class TextEditorWrapColumn : public TextEditorTest {
protected:
  TextEditorWrapColumn() { resizeTo(900); }
  void resizeTo(int width) {
    editor.resize(width, 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.width() == width; }, 1000));
  }
  // The rows the first line takes as Scintilla lays it out now (the text has a line after it).
  long displayLines() {
    send(B::SCI_ENSUREVISIBLE, 1);   // wraps what waits for wrapping, at the width of now
    return send(B::SCI_VISIBLEFROMDOCLINE, 1) - send(B::SCI_VISIBLEFROMDOCLINE, 0);
  }
  void setText(const QString &firstLine) { editor.setDocumentText(firstLine + QStringLiteral("\nend")); }
};

struct WrapCase {
  const char *name;
  bool wrap;
  int column;
  QString line;
  long displayLines;
};
void PrintTo(const WrapCase &c, std::ostream *os) { *os << c.name; }

class TextEditorWrapColumns : public TextEditorWrapColumn, public testing::WithParamInterface<WrapCase> {};

TEST_P(TextEditorWrapColumns, WrapsAtTheColumnOnlyWhenWrapping) {
  const WrapCase &c = GetParam();
  setText(c.line);
  editor.setWordWrapOn(c.wrap);
  editor.setRightEdge(c.column);
  EXPECT_EQ(displayLines(), c.displayLines);
  // The edge line stays, wrapping or not.
  EXPECT_EQ(send(B::SCI_GETEDGEMODE), c.column > 0 ? B::EDGE_LINE : B::EDGE_NONE);
  EXPECT_EQ(send(B::SCI_GETEDGECOLUMN), c.column);
}

const WrapCase kWrapCases[] = {
    {"HundredAtForty", true, 40, QString(100, u'x'), 3},
    {"FortyAtForty", true, 40, QString(40, u'x'), 1},
    {"EightyAtForty", true, 40, QString(80, u'x'), 2},
    {"EightyOneAtForty", true, 40, QString(81, u'x'), 3},
    {"FortyOneAtForty", true, 40, QString(41, u'x'), 2},
    {"TabStopsCount", true, 40, u'\t' + QString(33, u'x'), 2},    // 8 + 33 = 41 columns
    {"WrapOffOnlyTheEdge", false, 40, QString(100, u'x'), 1},
    {"ThreeColumns", true, 3, QStringLiteral("abcdefgh"), 3},
    {"BreaksAtBlanks", true, 10, QStringLiteral("aaaa bbb cc dddd"), 2},
};
INSTANTIATE_TEST_SUITE_P(Cases, TextEditorWrapColumns, testing::ValuesIn(kWrapCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TextEditorWrapColumn, TheColumnHoldsThroughResizesFontsZoomAndTheGutter) {
  setText(QString(100, u'x'));
  editor.setWordWrapOn(true);
  editor.setRightEdge(40);
  ASSERT_EQ(displayLines(), 3);
  resizeTo(1400);
  EXPECT_EQ(displayLines(), 3) << "wider window";
  QFont big = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  big.setPointSize(20);
  editor.setEditorFont(big);
  EXPECT_EQ(displayLines(), 3) << "larger font";
  editor.setLineNumbersVisible(!editor.lineNumbersVisible());
  EXPECT_EQ(displayLines(), 3) << "gutter shown or hidden";
  send(B::SCI_ZOOMIN);
  send(B::SCI_ZOOMIN);
  EXPECT_EQ(displayLines(), 3) << "zoomed in";
  // A window narrower than the column wraps at its own edge, and the column comes back.
  resizeTo(300);
  EXPECT_GT(displayLines(), 3) << "narrow window";
  resizeTo(1400);
  EXPECT_EQ(displayLines(), 3) << "wide again";
  // Without wrapping, or without a column, the text area is the whole window again.
  send(B::SCI_SETZOOM, 0);
  big.setPointSize(10);
  editor.setEditorFont(big);
  ASSERT_EQ(displayLines(), 3);
  editor.setRightEdge(0);
  EXPECT_EQ(displayLines(), 1);
  editor.setRightEdge(40);
  editor.setWordWrapOn(false);
  EXPECT_EQ(displayLines(), 1);
}

TEST_F(TextEditorWrapColumn, WithoutAColumnOrWithOneWiderThanTheWindowWrapsAtTheWindowsEdge) {
  resizeTo(400);
  setText(QString(300, u'x'));
  editor.setWordWrapOn(true);
  const long atTheEdge = displayLines();
  ASSERT_GT(atTheEdge, 3);
  for (int column : {1000, 2000000000}) {
    editor.setRightEdge(column);
    EXPECT_EQ(displayLines(), atTheEdge) << column;
  }
}

// The column counts half-width characters: in a Japanese font, whose full-width characters are
// twice as wide, one of those counts two.
TEST_F(TextEditorWrapColumn, AFullWidthCharacterCountsTwo) {
  const QStringList families = QFontDatabase::families();
  QString family;
  for (const char *candidate : {"Noto Sans Mono CJK JP", "IPAGothic"})
    if (families.contains(QLatin1String(candidate)))
      family = QLatin1String(candidate);
  ASSERT_FALSE(family.isEmpty()) << "no Japanese fixed-pitch font: install fonts-noto-cjk";
  editor.setEditorFont(QFont(family, 12));
  ASSERT_EQ(send(B::SCI_TEXTWIDTH, B::STYLE_DEFAULT, reinterpret_cast<long>("\xE3\x81\x82\xE3\x81\x82")),
            send(B::SCI_TEXTWIDTH, B::STYLE_DEFAULT, reinterpret_cast<long>("aaaa")))
      << family.toStdString() << " does not draw あ twice as wide as a";
  editor.setWordWrapOn(true);
  editor.setRightEdge(40);
  const struct {
    QString line;
    long displayLines;
  } cases[] = {
      {QString(20, u'あ'), 1},
      {QString(21, u'あ'), 2},
      {u'a' + QString(20, u'あ'), 2},
      {QString(38, u'a') + u'あ', 1},
      {QString(39, u'a') + u'あ', 2},   // あ does not fit in the one column left
  };
  for (const auto &c : cases) {
    setText(c.line);
    EXPECT_EQ(displayLines(), c.displayLines) << c.line.toStdString();
  }
}

// ---- Highlighting ------------------------------------------------------------------------

class TextEditorHighlight : public TextEditorTest {
protected:
  TextEditorHighlight() { editor.setHighlighting(true); }
  void colourise(long end) { send(B::SCI_COLOURISE, 0, end); }
  // Style at the UTF-16 column (0-based) of a 1-based line.
  int styleAt(int line, int unit) {
    const long start = send(B::SCI_POSITIONFROMLINE, line - 1);
    const long pos = send(B::SCI_POSITIONRELATIVECODEUNITS, start, unit);
    return int(send(B::SCI_GETSTYLEAT, pos));
  }
};

TEST_F(TextEditorHighlight, StylesTokensAfterMultiByteText) {
  editor.setDocumentText(QStringLiteral("日本𠮷\\section{A} % c\n$$\n  a\\alpha"));
  colourise(send(B::SCI_GETLENGTH));
  EXPECT_EQ(styleAt(1, 3), TeXHighlighter::TextStyle);             // low half of 𠮷
  EXPECT_EQ(styleAt(1, 4), TeXHighlighter::ControlSequenceStyle);  // the backslash
  EXPECT_EQ(styleAt(1, 11), TeXHighlighter::ControlSequenceStyle); // last letter
  EXPECT_EQ(styleAt(1, 12), TeXHighlighter::BraceStyle);
  EXPECT_EQ(styleAt(1, 15), TeXHighlighter::BlankStyle);
  EXPECT_EQ(styleAt(1, 16), TeXHighlighter::CommentStyle);
  EXPECT_EQ(styleAt(3, 2), TeXHighlighter::MathModeStyle);          // carried from line 2
  EXPECT_EQ(styleAt(3, 3), TeXHighlighter::ControlSequenceStyle);

  // Removing the "$$" ends the formula: the line after it is restyled as text.
  editor.setCaret(2, 1);
  send(B::SCI_LINEDELETE);
  colourise(send(B::SCI_GETLENGTH));
  EXPECT_EQ(styleAt(2, 2), TeXHighlighter::TextStyle);
}

TEST_F(TextEditorHighlight, StateReachesLinesFarBelowTheStyledPart) {
  QString text = QStringLiteral("\\[\n");
  for (int i = 0; i < 20000; ++i)
    text += QStringLiteral("x + y\n");
  text += QStringLiteral("z\\]w\n");
  editor.setDocumentText(text);
  colourise(-1);   // a whole-document request is served only in part
  EXPECT_LT(send(B::SCI_GETENDSTYLED), send(B::SCI_GETLENGTH));

  const int last = editor.lineCount() - 1;   // "z\]w"
  editor.setTopLine(last);
  colourise(send(B::SCI_GETLINEENDPOSITION, last - 1));
  EXPECT_EQ(styleAt(last, 0), TeXHighlighter::MathModeStyle);
  EXPECT_EQ(styleAt(last, 3), TeXHighlighter::TextStyle);
}

// Lines skipped over on the way to the end are styled afterwards in idle time, also when the
// text changes inside them first, and at once when the view scrolls to them.
TEST_F(TextEditorHighlight, SkippedLinesAreStyledLater) {
  QString text;
  for (int i = 0; i < 30000; ++i)
    text += i % 3 == 0 ? QStringLiteral("$a\n") : i % 3 == 1 ? QStringLiteral("b$ % c\n") : QStringLiteral("\\x\n");
  auto expectLineStyled = [&](int line) {   // 1-based; a line "$a", "b$ % c" or "\x"
    const QString t = editor.lineText(line);
    SCOPED_TRACE(line);
    if (t.startsWith(u'$'))
      EXPECT_EQ(styleAt(line, 1), TeXHighlighter::MathModeStyle);
    else if (t.startsWith(u'b'))
      EXPECT_EQ(styleAt(line, 4), TeXHighlighter::CommentStyle);
    else
      EXPECT_EQ(styleAt(line, 0), TeXHighlighter::ControlSequenceStyle);
  };
  TeXHighlighter *lexer = editor.highlighter();

  editor.setDocumentText(text);
  send(B::SCI_DOCUMENTEND);
  editor.viewport()->repaint();
  expectLineStyled(editor.lineCount() - 1);
  ASSERT_TRUE(lexer->hasUnstyledGap());
  EXPECT_EQ(styleAt(15000, 1), TeXHighlighter::TextStyle);   // not yet

  // A line typed in the middle of the gap, before any slice reached it.
  editor.setCaret(15001, 1);
  editor.replaceSelection(QStringLiteral("\\new\n"));
  send(B::SCI_DOCUMENTEND);
  while (lexer->hasUnstyledGap())
    QCoreApplication::processEvents();
  for (int line : {2, 9999, 15000, 15001, 15002, 29000})
    expectLineStyled(line);

  // Back at the top, a jump to the end and at once to the middle: the middle is styled when shown.
  editor.setDocumentText(text);
  send(B::SCI_DOCUMENTEND);
  editor.viewport()->repaint();
  ASSERT_TRUE(lexer->hasUnstyledGap());
  editor.setTopLine(20000);
  QCoreApplication::processEvents();
  editor.viewport()->repaint();
  for (int line = 20000; line < 20010; ++line)
    expectLineStyled(line);
}

TEST_F(TextEditorHighlight, AttributeColoursReachTheEditor) {
  const QColor red(200, 10, 20);
  editor.highlighter()->setAttribute(TeXTokenKind::ControlSequence, red, true);
  const long bgr = red.red() | (red.green() << 8) | (red.blue() << 16);
  EXPECT_EQ(send(B::SCI_STYLEGETFORE, TeXHighlighter::ControlSequenceStyle), bgr);
  // QScintilla stores Qt weights negated, hence the absolute value.
  EXPECT_GE(std::abs(send(B::SCI_STYLEGETWEIGHT, TeXHighlighter::ControlSequenceStyle)), 700);
  // A later change of the editor's colours keeps the attribute.
  editor.setColors(Qt::black, Qt::white);
  EXPECT_EQ(send(B::SCI_STYLEGETFORE, TeXHighlighter::ControlSequenceStyle), bgr);
  EXPECT_GE(std::abs(send(B::SCI_STYLEGETWEIGHT, TeXHighlighter::ControlSequenceStyle)), 700);
  EXPECT_EQ(send(B::SCI_STYLEGETBACK, TeXHighlighter::ControlSequenceStyle), 0);
}

}  // namespace

// ---- A view-only second view of one document ----------------------------------------------

namespace {
struct Attempt {
  const char *name;
  std::function<void(TextEditor &view)> act;
};

void PrintTo(const Attempt &a, std::ostream *os) { *os << a.name; }

void key(TextEditor &view, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(&view, k, m); }

void dropText(TextEditor &view, const QString &text) {
  QMimeData mime;
  mime.setText(text);
  const QPoint at(20, 10);
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &drop);
}

// Each is a way a user or a command could change text; in a view-only view none may.
const Attempt kAttempts[] = {
    {"Typing", [](TextEditor &v) { QTest::keyClicks(&v, "xyz"); }},
    {"Return", [](TextEditor &v) { key(v, Qt::Key_Return); }},
    {"Backspace", [](TextEditor &v) { key(v, Qt::Key_Backspace); }},
    {"Delete", [](TextEditor &v) { key(v, Qt::Key_Delete); }},
    {"Tab", [](TextEditor &v) { key(v, Qt::Key_Tab); }},
    {"CtrlV", [](TextEditor &v) { key(v, Qt::Key_V, Qt::ControlModifier); }},
    {"ShiftInsert", [](TextEditor &v) { key(v, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"CtrlX", [](TextEditor &v) { key(v, Qt::Key_X, Qt::ControlModifier); }},
    {"CtrlD", [](TextEditor &v) { key(v, Qt::Key_D, Qt::ControlModifier); }},
    {"CtrlT",
     [](TextEditor &v) {
       v.setCaret(2, 1);
       key(v, Qt::Key_T, Qt::ControlModifier);
     }},
    {"CtrlL", [](TextEditor &v) { key(v, Qt::Key_L, Qt::ControlModifier); }},
    {"CtrlShiftL", [](TextEditor &v) { key(v, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier); }},
    {"CtrlU", [](TextEditor &v) { key(v, Qt::Key_U, Qt::ControlModifier); }},
    {"CtrlShiftU", [](TextEditor &v) { key(v, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier); }},
    {"CtrlDel", [](TextEditor &v) { key(v, Qt::Key_Delete, Qt::ControlModifier); }},
    {"CtrlZUndoesNothingOfTheOtherView", [](TextEditor &v) { key(v, Qt::Key_Z, Qt::ControlModifier); }},
    {"MiddleClick", [](TextEditor &v) { QTest::mouseClick(v.viewport(), Qt::MiddleButton, {}, QPoint(30, 8)); }},
    {"InputMethodCommit",
     [](TextEditor &v) {
       QInputMethodEvent commit;
       commit.setCommitString(QStringLiteral("日本語"));
       QCoreApplication::sendEvent(&v, &commit);
     }},
    {"InputMethodPreedit",
     [](TextEditor &v) {
       QInputMethodEvent preedit(QStringLiteral("にほん"), {});
       QCoreApplication::sendEvent(&v, &preedit);
     }},
    {"DropOfText", [](TextEditor &v) { dropText(v, QStringLiteral("dropped")); }},
    {"ReplaceSelectionCommand", [](TextEditor &v) { v.replaceSelection(QStringLiteral("inserted")); }},
    {"SetDocumentTextCommand", [](TextEditor &v) { v.setDocumentText(QStringLiteral("replaced")); }},
};

class ViewOnlyView : public testing::TestWithParam<Attempt> {
protected:
  void SetUp() override {
    editor.resize(480, 200);
    view.resize(480, 200);
    editor.show();
    view.show();
    editor.setFocus();
    QTest::keyClicks(&editor, "alpha");
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, "Beta gamma");
    view.setViewOnly(true);
    view.showDocumentOf(editor);
    QApplication::clipboard()->setText(QStringLiteral("PASTED"));
    QApplication::clipboard()->setText(QStringLiteral("PASTED"), QClipboard::Selection);
  }

  TextEditor editor;
  TextEditor view;
};

TEST_P(ViewOnlyView, NeverChangesTheText) {
  const QString before = editor.documentText();
  view.setFocus();
  view.setCaret(2, 3);
  view.SendScintilla(QsciScintillaBase::SCI_SELECTALL);
  GetParam().act(view);
  QCoreApplication::processEvents();
  EXPECT_EQ(editor.documentText(), before);
  EXPECT_EQ(view.documentText(), before);
  // The document itself stays writable through its own editor.
  editor.setFocus();
  QTest::keyClicks(&editor, "!");
  EXPECT_EQ(editor.documentText(), before + "!");
  EXPECT_EQ(view.documentText(), before + "!");
}

INSTANTIATE_TEST_SUITE_P(Attempts, ViewOnlyView, testing::ValuesIn(kAttempts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ViewOnlyView, SelectsAndCopiesTheCurrentText) {
  editor.setFocus();
  QTest::keyClicks(&editor, " delta");
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("alpha\nBeta gamma delta"));
  // Its caret is its own.
  view.setCaret(2, 3);
  editor.setCaret(1, 1);
  EXPECT_EQ(view.caretLine(), 2);
  EXPECT_EQ(view.caretColumn(), 3);
}

// A drag out of the view ends, inside the view's own mouse event, with a drop on the other
// view: that one inserts as usual.
class DraggingView : public TextEditor {
public:
  TextEditor *target = nullptr;

protected:
  void keyPressEvent(QKeyEvent *) override { dropText(*target, QStringLiteral("dragged ")); }
};

TEST(ViewOnlyDrag, ADropFromTheViewIntoTheDocumentsEditorIsInserted) {
  TextEditor editor;
  DraggingView view;
  editor.show();
  view.show();
  editor.setDocumentText(QStringLiteral("text"));
  view.setViewOnly(true);
  view.showDocumentOf(editor);
  view.target = &editor;
  QTest::keyClick(&view, Qt::Key_A);
  EXPECT_TRUE(editor.documentText().contains(QStringLiteral("dragged "))) << editor.documentText().toStdString();
  editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
  QTest::keyClicks(&editor, "!");  // nor is the document left read-only
  EXPECT_TRUE(editor.documentText().endsWith(QStringLiteral("!")));
}

TEST_F(ViewOnlyView, TakesTheAppearanceOfTheDocumentsEditor) {
  TextEditor original;
  original.setLineNumbersVisible(false);
  original.setWordWrapOn(true);
  original.setRightEdge(72);
  original.setHighlighting(true);
  original.setDocumentText(QStringLiteral("\\section{x}"));
  TextEditor second;
  second.showDocumentOf(original);
  EXPECT_FALSE(second.lineNumbersVisible());
  EXPECT_TRUE(second.wordWrapOn());
  EXPECT_EQ(second.rightEdge(), 72);
  EXPECT_TRUE(second.highlighting());
  EXPECT_EQ(second.documentText(), QStringLiteral("\\section{x}"));
}
} // namespace

namespace {
// The horizontal scroll bar appears when the caret reaches a long last line: that line must
// not end up under it.
TEST(TextEditorScrolling, CtrlEndShowsTheLastLineAboveTheScrollBar) {
  TextEditor editor;
  editor.resize(400, 200);
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  QString text;
  for (int i = 1; i < 60; ++i)
    text += QStringLiteral("line %1\n").arg(i);
  text += QStringLiteral("last ").repeated(80);
  editor.setDocumentText(text);
  editor.setFocus();
  QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
  QCoreApplication::processEvents();
  QTest::qWait(50);
  const long first = editor.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long onScreen = editor.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
  EXPECT_GE(first + onScreen, 60) << "first " << first << " on screen " << onScreen;
  // Lines on screen count what the viewport shows, the scroll bar taken off.
  const int lineHeight = int(editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0));
  EXPECT_LE(onScreen * lineHeight, editor.viewport()->height());
  EXPECT_TRUE(editor.horizontalScrollBar()->isVisible());
}
} // namespace
