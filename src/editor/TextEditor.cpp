#include "editor/TextEditor.h"

#include "editor/BraceHighlight.h"
#include "editor/TeXHighlighter.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QApplication>
#include <QMimeData>
#include <QPointer>
#include <QSet>
#include <algorithm>
#include <cmath>

using B = QsciScintillaBase;

namespace {

QColor blend(const QColor &a, const QColor &b, double towardsB) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * towardsB),
                          float(a.greenF() + (b.greenF() - a.greenF()) * towardsB),
                          float(a.blueF() + (b.blueF() - a.blueF()) * towardsB));
}

QByteArray eolBytes(long mode) {
  switch (mode) {
  case B::SC_EOL_CRLF: return QByteArrayLiteral("\r\n");
  case B::SC_EOL_CR: return QByteArrayLiteral("\r");
  default: return QByteArrayLiteral("\n");
  }
}

// The line-break style of a text, from its first line break; -1 when it has none.
int eolModeOf(const QString &text) {
  const QChar *p = text.constData();
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (p[i] == u'\n')
      return B::SC_EOL_LF;
    if (p[i] == u'\r')
      return (i + 1 < n && p[i + 1] == u'\n') ? B::SC_EOL_CRLF : B::SC_EOL_CR;
  }
  return -1;
}

// How many view-only editors are handling an event right now (one inside another when text
// is dragged out of one view into another).
int g_viewOnlyEventDepth = 0;

// The events through which a user edits text.  Only these are handled under the view-only
// rule; the others (painting, and the deferred delete that destroys the editor) are not.
bool isInputEvent(const QEvent *event) {
  switch (event->type()) {
  case QEvent::KeyPress:
  case QEvent::ShortcutOverride:
  case QEvent::InputMethod:
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::Drop:
  case QEvent::ContextMenu:
    return true;
  default:
    return false;
  }
}

// Without an assistive technology the editor is described by Qt's plain widget interface:
// the control's own text interface, once created, counts the characters from the start of the
// text to the caret every time the caret moves.  Factories installed later are asked first,
// so this one, installed after the control's, decides; it leaves the rest to the others.
QAccessibleInterface *plainEditorAccessible(const QString &, QObject *object) {
  auto *editor = qobject_cast<TextEditor *>(object);
  if (!editor || QAccessible::isActive())
    return nullptr;
  return new QAccessibleWidget(editor, QAccessible::EditableText);
}

// When an assistive technology comes or goes, every editor's interface is made afresh by the
// factory that fits, and the editor asks for the change reports it then needs.
class AccessibilityWatch : public QAccessible::ActivationObserver {
public:
  void accessibilityActiveChanged(bool) override {
    for (QWidget *widget : QApplication::allWidgets()) {
      if (auto *editor = qobject_cast<TextEditor *>(widget)) {
        if (QAccessibleInterface *current = QAccessible::queryAccessibleInterface(editor))
          QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
        editor->followAssistiveTechnology();
      }
    }
  }
};

}  // namespace

TextEditor::TextEditor(QWidget *parent) : QsciScintilla(parent) {
  setUtf8(true);
  // Positions in UTF-16 units (caretIndex) without counting from the start of the text.
  SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
  m_plainRightMargin = SendScintilla(SCI_GETMARGINRIGHT);
  m_highlighter = new TeXHighlighter(this);

  m_background = QColor(0, 0, 128);
  m_text = Qt::white;
  m_selectionText = QColor(0, 0, 128);
  m_selectionBackground = Qt::yellow;
  m_font = QFont(QStringLiteral("Consolas"), 12);

  setAutoIndent(true);
  // Braces are matched here, within a bounded stretch (the control scans to the end of the text).
  setBraceMatching(NoBraceMatch);
  setIndentationsUseTabs(false);
  setTabIndents(true);
  setBackspaceUnindents(true);
  SendScintilla(SCI_SETTABWIDTH, 8);
  // Japanese input is composed in place, in the text, not in a separate window.
  SendScintilla(SCI_SETIMEINTERACTION, SC_IME_INLINE);
  // Only the line-number margin: no symbol or fold gutter.
  setMarginType(0, NumberMargin);
  setMarginWidth(1, 0);
  setMarginWidth(2, 0);
  // The horizontal scroll range follows the longest line shown instead of a fixed width.
  SendScintilla(SCI_SETSCROLLWIDTH, 1);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
  setVerticalBarCaret(true);
  setWordWrapOn(false);
  // Until a view says how to draw them, the document's marks are not drawn (a second view
  // of the document never shows the spelling marks the first one keeps up to date).
  SendScintilla(SCI_INDICSETSTYLE, (unsigned long)MisspeltWordIndicator, long(INDIC_HIDDEN));
  setExtraLineSpacing(m_lineSpacing);
  applyAppearance();

  for (const QsciCommand *command : standardCommands()->commands())
    m_defaultKeys.append({command->key(), command->alternateKey()});

  followAssistiveTechnology();
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char *, int length) {
            if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))
              announceChange(position, length, (type & SC_MOD_BEFOREDELETE) != 0);
          });
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
    if (updated & (SC_UPDATE_SELECTION | SC_UPDATE_CONTENT)) {
      highlightBraces();
      Q_EMIT statusChanged();
    }
  });
  // Zooming changes the width of a character, and with it the width of the wrap column.
  connect(this, &QsciScintillaBase::SCN_ZOOM, this, &TextEditor::updateWrapWidth);
  connect(this, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, &TextEditor::noteModifiedFlag);
  connect(this, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, &TextEditor::noteModifiedFlag);
}

TextEditor::~TextEditor() = default;

// Scintilla reports a change twice, before and after it is made.  The control's accessibility
// support turns every "after" report into a count of the characters from the start of the
// text to the change, which costs tens of milliseconds a key in the middle of a large
// document.  Unless an assistive technology is listening, only the "before" reports are asked
// for, and everything here listens to those alone, so nothing is heard twice either way.
void TextEditor::followAssistiveTechnology() {
  static bool observing = false;
  if (!observing) {
    observing = true;
    static AccessibilityWatch watch;   // for the life of the process, as the factory
    QAccessible::installFactory(plainEditorAccessible);
    QAccessible::installActivationObserver(&watch);
  }
  constexpr long kBeforeChanges = SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_CHANGESTYLE;
  SendScintilla(SCI_SETMODEVENTMASK, QAccessible::isActive() ? long(SC_MODEVENTMASKALL) : kBeforeChanges);
}

void TextEditor::announceChange(long position, long length, bool removal) {
  Q_EMIT textChanging(position, length, removal);
  if (m_suppressEdited == 0)
    Q_EMIT textEdited();
  // The caret moves only after the change is done, and Scintilla reports it only when it
  // next paints: report the new state as soon as the change has finished.
  if (!m_statusPending) {
    m_statusPending = true;
    QMetaObject::invokeMethod(this, [this] {
      m_statusPending = false;
      Q_EMIT statusChanged();
    }, Qt::QueuedConnection);
  }
}

// ---- Braces --------------------------------------------------------------------------------

void TextEditor::highlightBraces() {
  constexpr long kSearchBytes = 64 * 1024;   // about a thousand lines either way
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  const long length = SendScintilla(SCI_GETLENGTH);
  const long from = std::max(0L, caret - kSearchBytes);
  const long to = std::min(length, caret + kSearchBytes);
  const char *bytes = reinterpret_cast<const char *>(SendScintilla(SCI_GETRANGEPOINTER, (unsigned long)from, to - from));
  const long styledEnd = highlighting() ? SendScintilla(SCI_GETENDSTYLED) : 0;
  const BraceHighlight found = FindBraceHighlight(
      std::string_view(bytes ? bytes : "", bytes ? std::size_t(to - from) : 0), from, length, caret,
      [&](long p) { return p < styledEnd ? int(SendScintilla(SCI_GETSTYLEAT, (unsigned long)p)) : -1; });
  switch (found.outcome) {
  case BraceHighlight::Matched:
    SendScintilla(SCI_BRACEHIGHLIGHT, (unsigned long)found.brace, found.match);
    break;
  case BraceHighlight::Unmatched:
    SendScintilla(SCI_BRACEBADLIGHT, (unsigned long)found.brace);
    break;
  case BraceHighlight::None:
  case BraceHighlight::TooFar:
    SendScintilla(SCI_BRACEHIGHLIGHT, (unsigned long)-1, -1L);   // none
    break;
  }
}

// ---- Input method ------------------------------------------------------------------------

QVariant TextEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query != Qt::ImSurroundingText && query != Qt::ImCursorPosition && query != Qt::ImAnchorPosition &&
      query != Qt::ImTextBeforeCursor && query != Qt::ImTextAfterCursor)
    return QsciScintilla::inputMethodQuery(query);
  constexpr long kContextCharacters = 256;
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  const long anchor = SendScintilla(SCI_GETANCHOR);
  const long line = SendScintilla(SCI_LINEFROMPOSITION, (unsigned long)caret);
  const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
  const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, line);
  // Scintilla's relative moves stop at character boundaries and give 0 past either end.
  const long from =
      std::max(lineStart, long(SendScintilla(SCI_POSITIONRELATIVE, (unsigned long)caret, -kContextCharacters)));
  const long ahead = SendScintilla(SCI_POSITIONRELATIVE, (unsigned long)caret, kContextCharacters);
  const long to = ahead <= caret ? lineEnd : std::min(lineEnd, ahead);
  const QString before = textRange(from, caret);
  switch (query) {
  case Qt::ImTextBeforeCursor: return before;
  case Qt::ImTextAfterCursor: return textRange(caret, to);
  case Qt::ImSurroundingText: return before + textRange(caret, to);
  case Qt::ImCursorPosition: return int(before.size());
  default: {
    // The anchor as an offset into the same text, clamped to it.
    const long clamped = std::clamp(anchor, from, to);
    return clamped <= caret ? int(before.size() - textRange(clamped, caret).size())
                            : int(before.size() + textRange(caret, clamped).size());
  }
  }
}

// ---- Caret and view ---------------------------------------------------------------------

int TextEditor::lineStartPosition(int line) const {
  return int(SendScintilla(SCI_POSITIONFROMLINE, line - 1));
}

QString TextEditor::textRange(long start, long end) const {
  if (end <= start)
    return {};
  const char *p =
      reinterpret_cast<const char *>(SendScintilla(SCI_GETRANGEPOINTER, (unsigned long)start, end - start));
  return p ? QString::fromUtf8(p, end - start) : QString();
}

int TextEditor::caretLine() const {
  return int(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS))) + 1;
}

int TextEditor::caretColumn() const {
  const long pos = SendScintilla(SCI_GETCURRENTPOS);
  const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, pos));
  return int(SendScintilla(SCI_COUNTCODEUNITS, (unsigned long)lineStart, pos)) + 1;
}

long TextEditor::positionAt(int line, int column) const {
  line = std::clamp(line, 1, lineCount());
  const long lineStart = lineStartPosition(line);
  const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, line - 1);
  const long units = SendScintilla(SCI_COUNTCODEUNITS, (unsigned long)lineStart, lineEnd);
  long offset = std::clamp<long>(column - 1, 0, units);
  if (offset >= units)
    return lineEnd;
  // Scintilla cannot stop between the halves of a surrogate pair (it runs on to the end
  // of the document); such a column means the character itself.
  if (offset > 0 && lineText(line).at(offset - 1).isHighSurrogate())
    --offset;
  return SendScintilla(SCI_POSITIONRELATIVECODEUNITS, (unsigned long)lineStart, offset);
}

void TextEditor::setCaret(int line, int column) {
  SendScintilla(SCI_GOTOPOS, (unsigned long)positionAt(line, column));
  SendScintilla(SCI_CHOOSECARETX);
}

void TextEditor::select(int anchorLine, int anchorColumn, int caretLine, int caretColumn) {
  SendScintilla(SCI_SETSEL, (unsigned long)positionAt(anchorLine, anchorColumn), positionAt(caretLine, caretColumn));
  SendScintilla(SCI_CHOOSECARETX);
}

void TextEditor::goToLine(int line, int column) {
  line = std::clamp(line, 1, lineCount());
  setTopLine(std::max(1, line - 3));
  setCaret(line, std::max(1, column));
  setFocus();
}

int TextEditor::caretIndex() const {
  const int line = caretLine();
  return int(SendScintilla(SCI_INDEXPOSITIONFROMLINE, (unsigned long)(line - 1), SC_LINECHARACTERINDEX_UTF16)) +
         caretColumn() - 1;
}

void TextEditor::setCaretIndex(int index) {
  index = std::max(0, index);
  const long line = SendScintilla(SCI_LINEFROMINDEXPOSITION, (unsigned long)index, SC_LINECHARACTERINDEX_UTF16);
  const long lineStart = SendScintilla(SCI_INDEXPOSITIONFROMLINE, (unsigned long)line, SC_LINECHARACTERINDEX_UTF16);
  setCaret(int(line) + 1, int(index - lineStart) + 1);
}

int TextEditor::topLine() const {
  const long visible = SendScintilla(SCI_GETFIRSTVISIBLELINE);
  return int(SendScintilla(SCI_DOCLINEFROMVISIBLE, visible)) + 1;
}

void TextEditor::setTopLine(int line) {
  line = std::clamp(line, 1, lineCount());
  SendScintilla(SCI_SETFIRSTVISIBLELINE, SendScintilla(SCI_VISIBLEFROMDOCLINE, line - 1));
}

int TextEditor::lastVisibleLine() const {
  const long lastRow = SendScintilla(SCI_GETFIRSTVISIBLELINE) + SendScintilla(SCI_LINESONSCREEN);
  return std::min(int(SendScintilla(SCI_DOCLINEFROMVISIBLE, lastRow)) + 1, lineCount());
}

int TextEditor::lineCount() const { return int(SendScintilla(SCI_GETLINECOUNT)); }

QString TextEditor::lineText(int line) const {
  if (line < 1 || line > lineCount())
    return {};
  return textRange(lineStartPosition(line), SendScintilla(SCI_GETLINEENDPOSITION, line - 1));
}

// ---- Whole text -------------------------------------------------------------------------

QString TextEditor::documentText() const {
  const long length = SendScintilla(SCI_GETLENGTH);
  const char *p = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
  return p ? QString::fromUtf8(p, length) : QString();
}

void TextEditor::setDocumentText(const QString &text) {
  if (m_viewOnly)
    return;
  const QByteArray bytes = text.toUtf8();
  ++m_suppressEdited;
  // No undo record of a text that is about to become the undo baseline anyway: it would
  // double the memory of a large file.
  SendScintilla(SCI_SETUNDOCOLLECTION, 0);
  // With wrapping on, Scintilla would wrap the whole new text synchronously (seconds for a
  // large Japanese file); switched on again afterwards it wraps in idle slices instead.
  const long wrapMode = SendScintilla(SCI_GETWRAPMODE);
  SendScintilla(SCI_SETWRAPMODE, SC_WRAP_NONE);
  SendScintilla(SCI_CLEARALL);
  // APPENDTEXT takes a byte count, so NUL characters survive (SETTEXT stops at the first).
  SendScintilla(SCI_APPENDTEXT, (uintptr_t)bytes.size(), bytes.constData());
  SendScintilla(SCI_SETUNDOCOLLECTION, 1);
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  // New lines typed into the document follow the line breaks it already has.
  if (const int eol = eolModeOf(text); eol >= 0)
    SendScintilla(SCI_SETEOLMODE, eol);
  SendScintilla(SCI_DOCUMENTSTART);
  SendScintilla(SCI_SETWRAPMODE, wrapMode);
  m_forcedModified = false;
  SendScintilla(SCI_SETSAVEPOINT);
  --m_suppressEdited;
  noteModifiedFlag();
  Q_EMIT statusChanged();
}

// ---- Selection --------------------------------------------------------------------------

QString TextEditor::selectionText() const {
  if (SendScintilla(SCI_GETSELECTIONMODE) != SC_SEL_STREAM || SendScintilla(SCI_GETSELECTIONS) > 1)
    return selectedText();   // rectangular and multiple selections: QScintilla joins them
  return textRange(SendScintilla(SCI_GETSELECTIONSTART), SendScintilla(SCI_GETSELECTIONEND));
}

void TextEditor::replaceSelection(const QString &text) {
  if (m_viewOnly)
    return;
  QString normalized = text;
  normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normalized.replace(u'\r', u'\n');
  QByteArray bytes = normalized.toUtf8();
  const QByteArray eol = eolBytes(SendScintilla(SCI_GETEOLMODE));
  if (eol != "\n")
    bytes.replace('\n', eol);

  ++m_suppressEdited;
  SendScintilla(SCI_BEGINUNDOACTION);
  SendScintilla(SCI_TARGETFROMSELECTION);
  const bool changed = !bytes.isEmpty() || SendScintilla(SCI_GETTARGETEND) > SendScintilla(SCI_GETTARGETSTART);
  // The length-taking REPLACETARGET, not REPLACESEL, so that NUL characters survive.
  SendScintilla(SCI_REPLACETARGET, (uintptr_t)bytes.size(), bytes.constData());
  SendScintilla(SCI_GOTOPOS, (unsigned long)SendScintilla(SCI_GETTARGETEND));
  SendScintilla(SCI_CHOOSECARETX);
  SendScintilla(SCI_ENDUNDOACTION);
  --m_suppressEdited;
  if (changed)
    Q_EMIT textEdited();
}

// ---- Modified flag ----------------------------------------------------------------------

bool TextEditor::isDocumentModified() const {
  return m_forcedModified || SendScintilla(SCI_GETMODIFY) != 0;
}

// Scintilla can only be told that the text is unmodified (a save point); "modified" with
// an unchanged text (say, after a change of encoding) is our own flag, which holds until
// the next save point we set.
void TextEditor::setDocumentModified(bool modified) {
  if (modified) {
    m_forcedModified = true;
  } else {
    m_forcedModified = false;
    SendScintilla(SCI_SETSAVEPOINT);
  }
  noteModifiedFlag();
}

void TextEditor::noteModifiedFlag() {
  const bool now = isDocumentModified();
  if (now != m_lastModified) {
    m_lastModified = now;
    Q_EMIT statusChanged();
  }
}

// ---- Painting suspension ----------------------------------------------------------------

void TextEditor::beginUpdate() {
  if (m_updateDepth++ == 0)
    viewport()->setUpdatesEnabled(false);
}

void TextEditor::endUpdate() {
  if (m_updateDepth == 0)
    return;
  if (--m_updateDepth == 0) {
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
  }
}

// ---- Appearance -------------------------------------------------------------------------

void TextEditor::setColors(const QColor &background, const QColor &text) {
  m_background = background;
  m_text = text;
  applyAppearance();
}

void TextEditor::setSelectionColors(const QColor &text, const QColor &background) {
  m_selectionText = text;
  m_selectionBackground = background;
  SendScintilla(SCI_SETSELFORE, 1UL, m_selectionText);
  SendScintilla(SCI_SETSELBACK, 1UL, m_selectionBackground);
}

void TextEditor::setEditorFont(const QFont &font) {
  m_font = font;
  applyAppearance();
}

// Every style starts from STYLE_DEFAULT (STYLECLEARALL copies it), so the editor-wide
// styles and the highlighter's styles are set again after it.
void TextEditor::applyAppearance() {
  auto setStyleFont = [this](int style, const QFont &f) {
    SendScintilla(SCI_STYLESETFONT, (uintptr_t)style, f.family().toUtf8().constData());
    double points = f.pointSizeF();
    if (points <= 0)
      points = f.pixelSize() * 72.0 / std::max(1, logicalDpiY());
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, (unsigned long)style, long(std::lround(points * int(SC_FONT_SIZE_MULTIPLIER))));
    SendScintilla(SCI_STYLESETWEIGHT, (unsigned long)style, long(f.weight()));
    SendScintilla(SCI_STYLESETITALIC, (unsigned long)style, long(f.italic()));
    SendScintilla(SCI_STYLESETUNDERLINE, (unsigned long)style, long(f.underline()));
  };

  setStyleFont(STYLE_DEFAULT, m_font);
  SendScintilla(SCI_STYLESETFORE, (unsigned long)STYLE_DEFAULT, m_text);
  SendScintilla(SCI_STYLESETBACK, (unsigned long)STYLE_DEFAULT, m_background);
  SendScintilla(SCI_STYLECLEARALL);

  const QColor gutterBack = blend(m_background, m_text, 0.12);
  const QColor dimText = blend(m_background, m_text, 0.55);
  SendScintilla(SCI_STYLESETFORE, (unsigned long)STYLE_LINENUMBER, dimText);
  SendScintilla(SCI_STYLESETBACK, (unsigned long)STYLE_LINENUMBER, gutterBack);
  SendScintilla(SCI_STYLESETBACK, (unsigned long)STYLE_BRACELIGHT, blend(m_background, m_text, 0.35));
  SendScintilla(SCI_STYLESETBOLD, (unsigned long)STYLE_BRACELIGHT, 1L);
  SendScintilla(SCI_STYLESETFORE, (unsigned long)STYLE_BRACEBAD, QColor(255, 64, 64));
  SendScintilla(SCI_SETCARETFORE, m_text);
  SendScintilla(SCI_SETWHITESPACEFORE, 1UL, dimText);
  SendScintilla(SCI_SETEDGECOLOUR, dimText);
  SendScintilla(SCI_SETSELFORE, 1UL, m_selectionText);
  SendScintilla(SCI_SETSELBACK, 1UL, m_selectionBackground);

  m_highlighter->setBaseAppearance(m_font, m_text, m_background);
  if (highlighting()) {
    for (int s = 0; s < TeXHighlighter::StyleCount; ++s) {
      setStyleFont(s, m_highlighter->font(s));
      SendScintilla(SCI_STYLESETFORE, (unsigned long)s, m_highlighter->color(s));
      SendScintilla(SCI_STYLESETBACK, (unsigned long)s, m_highlighter->paper(s));
    }
  }
  updateLineNumberMargin();
}

void TextEditor::updateLineNumberMargin() {
  int width = 0;
  if (m_lineNumbers)
    width = int(SendScintilla(SCI_TEXTWIDTH, (uintptr_t)STYLE_LINENUMBER, "_999999")) + 4;
  SendScintilla(SCI_SETMARGINWIDTHN, 0UL, long(width));
  updateWrapWidth();
}

// Scintilla wraps at the width of its text area and has no column of its own to wrap at, so
// the right margin takes whatever the window has beyond the column.  The width of the column
// is that of as many blanks, measured in one piece so that fractional widths add up as they
// do in a laid-out line; the edge line stands at the same place.  Half a blank more lets the
// column's last character end exactly on the edge (Scintilla breaks before a character that
// reaches the text area's end).  The result depends on the window's width only, not on the
// scroll bars the wrapped text needs, so showing or hiding one does not wrap anew.
//
// Wrapping at a column breaks at blanks, and inside a run without blanks (Japanese text) right
// at the column.  This Scintilla's character wrapping always moves the last character that
// still fits to the next row: with full-width characters no text-area width makes every row
// end at the column.  Its blank wrapping breaks exactly where no blank is.
void TextEditor::updateWrapWidth() {
  const bool atColumn = m_wordWrap && m_rightEdge > 0;
  const long mode = !m_wordWrap ? SC_WRAP_NONE : atColumn ? SC_WRAP_WHITESPACE : SC_WRAP_CHAR;
  if (SendScintilla(SCI_GETWRAPMODE) != mode)
    SendScintilla(SCI_SETWRAPMODE, mode);
  long margin = m_plainRightMargin;
  if (atColumn) {
    long fixed = SendScintilla(SCI_GETMARGINLEFT);
    for (long i = 0, n = SendScintilla(SCI_GETMARGINS); i < n; ++i)
      fixed += SendScintilla(SCI_GETMARGINWIDTHN, (unsigned long)i);
    const long room = viewport()->width() - fixed;
    const long blank = SendScintilla(SCI_TEXTWIDTH, (uintptr_t)STYLE_DEFAULT, " ");
    // A column wider than the window (whatever its number) wraps at the window's edge.
    if (blank > 0 && m_rightEdge <= room / blank + 1) {
      const QByteArray blanks(m_rightEdge, ' ');
      const long column = SendScintilla(SCI_TEXTWIDTH, (uintptr_t)STYLE_DEFAULT, blanks.constData());
      margin = std::max(m_plainRightMargin, room - column - std::max(1L, blank / 2));
    }
  }
  if (SendScintilla(SCI_GETMARGINRIGHT) != margin)
    SendScintilla(SCI_SETMARGINRIGHT, 0UL, margin);
}

void TextEditor::setVerticalBarCaret(bool verticalBar) {
  m_verticalBar = verticalBar;
  // Scintilla has no underline caret for insert mode; the block is the nearest to the
  // horizontal bar.  (Its overwrite caret is drawn as a bar at the bottom in either case.)
  SendScintilla(SCI_SETCARETSTYLE, verticalBar ? CARETSTYLE_LINE : CARETSTYLE_BLOCK);
  SendScintilla(SCI_SETCARETWIDTH, 2);
}

void TextEditor::setLineNumbersVisible(bool visible) {
  m_lineNumbers = visible;
  updateLineNumberMargin();
}

void TextEditor::setExtraLineSpacing(int pixels) {
  m_lineSpacing = std::max(0, pixels);
  SendScintilla(SCI_SETEXTRAASCENT, m_lineSpacing / 2);
  SendScintilla(SCI_SETEXTRADESCENT, m_lineSpacing - m_lineSpacing / 2);
}

void TextEditor::setTabWidthChars(int chars) { SendScintilla(SCI_SETTABWIDTH, std::max(1, chars)); }

// Scintilla keeps every undo step; the limit is only remembered for the settings file.
void TextEditor::setUndoLimit(int steps) { m_undoLimit = steps; }

void TextEditor::setSpecialCharactersVisible(bool visible) {
  m_specialChars = visible;
  // Control characters (NUL and the like) are always drawn as mnemonics: hiding them would
  // hide text that is really there.
  SendScintilla(SCI_SETVIEWWS, visible ? SCWS_VISIBLEALWAYS : SCWS_INVISIBLE);
  SendScintilla(SCI_SETVIEWEOL, visible ? 1 : 0);
}

void TextEditor::setWordWrapOn(bool on) {
  m_wordWrap = on;
  // At the window's edge lines wrap by character, which suits Japanese, which has no spaces
  // to break at; at a column see updateWrapWidth().
  // Unwrapped, the horizontal scroll bar stays: appearing when the caret reaches a long line
  // it would take the height of the last line shown, and cover it.
  setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
  updateWrapWidth();
}

void TextEditor::setRightEdge(int column) {
  m_rightEdge = std::max(0, column);
  SendScintilla(SCI_SETEDGECOLUMN, m_rightEdge);
  SendScintilla(SCI_SETEDGEMODE, m_rightEdge > 0 ? EDGE_LINE : EDGE_NONE);
  updateWrapWidth();
}

void TextEditor::setInsertMode(bool insert) {
  if (insert == insertMode())
    return;
  SendScintilla(SCI_SETOVERTYPE, insert ? 0 : 1);
  Q_EMIT statusChanged();
}

bool TextEditor::insertMode() const { return SendScintilla(SCI_GETOVERTYPE) == 0; }

// ---- Highlighting -----------------------------------------------------------------------

void TextEditor::setHighlighting(bool on) {
  if (on == highlighting())
    return;
  setLexer(on ? m_highlighter : nullptr);
  applyAppearance();
  Q_EMIT highlightingChanged(on);
}

bool TextEditor::highlighting() const { return lexer() == m_highlighter; }

// The highlighter styles what Scintilla asks for as it paints, and in pieces; a caller that
// reads styles of lines not painted yet asks for them here.  The highlighter is asked
// directly, as Scintilla would ask it: COLOURISE would repaint the whole view, where styling
// repaints only what changed.
void TextEditor::styleThrough(int line) {
  if (!highlighting() || line < 1)
    return;
  line = std::min(line, lineCount());
  const long needed = SendScintilla(SCI_GETLINEENDPOSITION, line - 1);
  long styled = SendScintilla(SCI_GETENDSTYLED);
  while (styled < needed) {
    const long from = SendScintilla(SCI_POSITIONFROMLINE, (unsigned long)SendScintilla(SCI_LINEFROMPOSITION, (unsigned long)styled));
    m_highlighter->styleText(int(from), int(needed));
    const long now = SendScintilla(SCI_GETENDSTYLED);
    if (now <= styled)
      break;
    styled = now;
  }
}

QByteArray TextEditor::lineStyles(int line) {
  if (!highlighting() || line < 1 || line > lineCount())
    return {};
  styleThrough(line);
  const long start = lineStartPosition(line);
  const long end = SendScintilla(SCI_GETLINEENDPOSITION, line - 1);
  QByteArray styled(2 * (end - start) + 2, '\0');
  SendScintilla(SCI_GETSTYLEDTEXT, start, end, styled.data());
  // One style per UTF-16 unit: a character's units take the style of its first byte.
  const char *pairs = styled.constData();
  QByteArray styles;
  styles.reserve(end - start);
  for (long i = 0; i < end - start;) {
    const auto lead = static_cast<unsigned char>(pairs[2 * i]);
    const char style = pairs[2 * i + 1];
    const long size = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    styles.append(style);
    if (size == 4)
      styles.append(style);
    i += size;
  }
  return styles;
}

TeXLineState TextEditor::lineStartState(int line) {
  if (!highlighting() || line <= 1)
    return TeXLineState::Normal;
  line = std::min(line, lineCount());
  styleThrough(line - 1);
  const auto state = TeXLineState(SendScintilla(SCI_GETLINESTATE, line - 2));
  return state > TeXLineState::BracketMath ? TeXLineState::Normal : state;
}

// ---- Indicators -------------------------------------------------------------------------

void TextEditor::setLineIndicator(int indicator, int line, const QList<LineRun> &runs) {
  if (line < 1 || line > lineCount())
    return;
  const long lineStart = lineStartPosition(line);
  const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, line - 1);
  QList<std::pair<long, long>> wanted;
  for (const LineRun &run : runs) {
    const long from = SendScintilla(SCI_POSITIONRELATIVECODEUNITS, (unsigned long)lineStart, long(run.column - 1));
    const long to = SendScintilla(SCI_POSITIONRELATIVECODEUNITS, (unsigned long)from, long(run.length));
    if (from >= lineStart && to > from && to <= lineEnd)
      wanted.append({from, to});
  }
  QList<std::pair<long, long>> present;
  for (long pos = lineStart; pos < lineEnd;) {
    const long end = std::min(SendScintilla(SCI_INDICATOREND, (unsigned long)indicator, pos), lineEnd);
    if (end <= pos)
      break;
    if (SendScintilla(SCI_INDICATORVALUEAT, (unsigned long)indicator, pos) != 0)
      present.append({pos, end});
    pos = end;
  }
  if (present == wanted)
    return;
  SendScintilla(SCI_SETINDICATORCURRENT, indicator);
  SendScintilla(SCI_INDICATORCLEARRANGE, (unsigned long)lineStart, lineEnd - lineStart);
  for (const auto &[from, to] : std::as_const(wanted))
    SendScintilla(SCI_INDICATORFILLRANGE, (unsigned long)from, to - from);
}

void TextEditor::clearIndicator(int indicator) {
  SendScintilla(SCI_SETINDICATORCURRENT, indicator);
  SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, SendScintilla(SCI_GETLENGTH));
}

QList<TextEditor::IndicatorRange> TextEditor::indicatorRanges(int indicator) const {
  QList<IndicatorRange> ranges;
  const long length = SendScintilla(SCI_GETLENGTH);
  for (long pos = 0; pos < length;) {
    const long end = std::min(SendScintilla(SCI_INDICATOREND, (unsigned long)indicator, pos), length);
    if (end <= pos)
      break;
    if (SendScintilla(SCI_INDICATORVALUEAT, (unsigned long)indicator, pos) != 0) {
      const long line = SendScintilla(SCI_LINEFROMPOSITION, (unsigned long)pos);
      const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, (unsigned long)line);
      ranges.append({int(line) + 1, int(SendScintilla(SCI_COUNTCODEUNITS, (unsigned long)lineStart, pos)) + 1,
                     int(SendScintilla(SCI_COUNTCODEUNITS, (unsigned long)pos, end))});
    }
    pos = end;
  }
  return ranges;
}

// ---- Key bindings -----------------------------------------------------------------------

void TextEditor::yieldKeys(const QList<QKeySequence> &taken) {
  QSet<int> keys;
  for (const QKeySequence &sequence : taken)
    if (sequence.count() == 1)
      keys.insert(sequence[0].toCombined());
  const QList<QsciCommand *> &commands = standardCommands()->commands();
  for (qsizetype i = 0; i < commands.size() && i < m_defaultKeys.size(); ++i) {
    const auto [key, alternate] = m_defaultKeys[i];
    commands[i]->setKey(keys.contains(key) ? 0 : key);
    commands[i]->setAlternateKey(keys.contains(alternate) ? 0 : alternate);
  }
}

// ---- Second views -----------------------------------------------------------------------

void TextEditor::showDocumentOf(TextEditor &other) {
  setDocument(other.document());
  SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
  m_background = other.m_background;
  m_text = other.m_text;
  m_selectionText = other.m_selectionText;
  m_selectionBackground = other.m_selectionBackground;
  m_font = other.m_font;
  m_highlighter->copyAttributesFrom(*other.m_highlighter);
  setHighlighting(other.highlighting());
  applyAppearance();
  setVerticalBarCaret(other.m_verticalBar);
  setLineNumbersVisible(other.m_lineNumbers);
  setExtraLineSpacing(other.m_lineSpacing);
  setTabWidthChars(int(other.SendScintilla(SCI_GETTABWIDTH)));
  setSpecialCharactersVisible(other.m_specialChars);
  setWordWrapOn(other.m_wordWrap);
  setRightEdge(other.m_rightEdge);
  setAutoIndent(other.autoIndent());
  const QList<QsciCommand *> &mine = standardCommands()->commands();
  const QList<QsciCommand *> &theirs = other.standardCommands()->commands();
  for (qsizetype i = 0; i < mine.size() && i < theirs.size(); ++i) {
    mine[i]->setKey(theirs[i]->key());
    mine[i]->setAlternateKey(theirs[i]->alternateKey());
  }
}

void TextEditor::setReadOnly(bool readOnly) {
  m_readOnly = readOnly;
  QsciScintilla::setReadOnly(readOnly);
}

// Scintilla has no read-only view, only a read-only document.  A view-only editor makes the
// shared document read-only for as long as it handles an event, so anything the event sets
// off in Scintilla is refused; an editor handling an event nested in that (the drop end of
// a drag out of the view-only one) gets the document as it wants it for its own event.
template <typename Handler> bool TextEditor::underEditPolicy(const QEvent *event, Handler handle) {
  if ((!m_viewOnly && g_viewOnlyEventDepth == 0) || !isInputEvent(event))
    return handle();
  const bool viewOnly = m_viewOnly;
  const long before = SendScintilla(SCI_GETREADONLY);
  SendScintilla(SCI_SETREADONLY, (viewOnly || m_readOnly) ? 1 : 0);
  if (viewOnly)
    ++g_viewOnlyEventDepth;
  // The handler may delete this editor (a command that removes the pane, say).
  QPointer<TextEditor> self(this);
  const bool handled = handle();
  if (viewOnly)
    --g_viewOnlyEventDepth;
  if (self)
    SendScintilla(SCI_SETREADONLY, before);
  return handled;
}

// ---- Events -----------------------------------------------------------------------------

bool TextEditor::event(QEvent *event) {
  return underEditPolicy(event, [&] { return QsciScintilla::event(event); });
}

// Scintilla leaves the caret where it was on a right click: the context menu's items that
// act on the word at the caret would miss the word under the mouse.
void TextEditor::placeCaretForContextMenu(const QPoint &point) {
  const long pos = SendScintilla(SCI_POSITIONFROMPOINT, (unsigned long)point.x(), long(point.y()));
  if (hasSelectedText() && pos >= SendScintilla(SCI_GETSELECTIONSTART) && pos <= SendScintilla(SCI_GETSELECTIONEND))
    return;
  SendScintilla(SCI_SETEMPTYSELECTION, (unsigned long)pos);
  SendScintilla(SCI_CHOOSECARETX);
}

bool TextEditor::viewportEvent(QEvent *event) {
  if (event->type() == QEvent::ContextMenu) {
    const auto *menu = static_cast<QContextMenuEvent *>(event);
    if (menu->reason() == QContextMenuEvent::Mouse)
      placeCaretForContextMenu(menu->pos());
  }
  return underEditPolicy(event, [&] { return QsciScintilla::viewportEvent(event); });
}

void TextEditor::resizeEvent(QResizeEvent *event) {
  QsciScintilla::resizeEvent(event);
  updateWrapWidth();
}

void TextEditor::keyPressEvent(QKeyEvent *event) {
  const bool wasInsert = insertMode();
  QsciScintilla::keyPressEvent(event);
  if (insertMode() != wasInsert)
    Q_EMIT statusChanged();
}

void TextEditor::dragEnterEvent(QDragEnterEvent *event) {
  if (event->mimeData()->hasUrls()) {
    event->ignore();
    return;
  }
  QsciScintilla::dragEnterEvent(event);
}

void TextEditor::dragMoveEvent(QDragMoveEvent *event) {
  if (event->mimeData()->hasUrls()) {
    event->ignore();
    return;
  }
  QsciScintilla::dragMoveEvent(event);
}

void TextEditor::dropEvent(QDropEvent *event) {
  if (event->mimeData()->hasUrls()) {
    event->ignore();
    return;
  }
  QsciScintilla::dropEvent(event);
}
