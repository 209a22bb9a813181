#pragma once
// TextEditor: the one wrapper around QScintilla.  The rest of the program speaks to the
// editor only through this API: 1-based lines, columns counted in UTF-16 units, and
// replacement of the selection as one undo step.

#include "editor/TeXTokenizer.h"

#include <Qsci/qsciscintilla.h>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <utility>

class TeXHighlighter;

class TextEditor : public QsciScintilla {
  Q_OBJECT
public:
  explicit TextEditor(QWidget *parent = nullptr);
  ~TextEditor() override;

  // Caret and view (lines 1-based, columns 1-based in UTF-16 units).
  int caretLine() const;
  int caretColumn() const;
  // Clamps to the document: a line past the end goes to the last line, a column past the
  // end of its line to the line's end.
  void setCaret(int line, int column);
  // The caret as an index into documentText() (UTF-16 units), and back.
  int caretIndex() const;
  void setCaretIndex(int index);
  // Selects from the anchor to the caret (1-based lines, UTF-16 columns, clamped like setCaret).
  void select(int anchorLine, int anchorColumn, int caretLine, int caretColumn);
  // Goes to a line as a jump does: the line clamped to the text, three lines of context
  // above it where there are, the column clamped to the line, and the keyboard focus.
  void goToLine(int line, int column);
  int topLine() const;
  void setTopLine(int line);
  // The last line with any part in view (wrapped lines counted as the rows they take).
  int lastVisibleLine() const;
  int lineCount() const;
  QString lineText(int line) const;   // without its line break

  // Whole text.  setDocumentText keeps NUL characters and marks the document unmodified with an
  // empty undo history.
  QString documentText() const;
  void setDocumentText(const QString &text);

  // Selection.
  bool hasSelectedText() const { return QsciScintilla::hasSelectedText(); }
  QString selectionText() const;
  // Replaces the selection (or inserts at the caret) as one undo step.  CR LF, CR and LF in
  // `text` are converted to the document's own line-break style.
  void replaceSelection(const QString &text);

  // Modified flag (the save point).
  bool isDocumentModified() const;
  void setDocumentModified(bool modified);

  // Suspend and resume painting around bulk changes; calls nest.
  void beginUpdate();
  void endUpdate();

  // Appearance.
  void setColors(const QColor &background, const QColor &text);
  void setSelectionColors(const QColor &text, const QColor &background);
  void setEditorFont(const QFont &font);
  void setVerticalBarCaret(bool verticalBar);
  bool verticalBarCaret() const { return m_verticalBar; }
  void setLineNumbersVisible(bool visible);   // gutter wide enough for 6 digits
  bool lineNumbersVisible() const { return m_lineNumbers; }
  void setExtraLineSpacing(int pixels);
  int extraLineSpacing() const { return m_lineSpacing; }
  void setTabWidthChars(int chars);
  void setUndoLimit(int steps);
  int undoLimit() const { return m_undoLimit; }
  void setSpecialCharactersVisible(bool visible);  // blanks, control characters, line ends
  bool specialCharactersVisible() const { return m_specialChars; }
  // With word wrap on, lines wrap at the right-edge column when there is one (and the
  // window is wide enough for it), else at the window's edge.  The column is counted in
  // the width of the font's half-width character, so a full-width character, drawn twice
  // as wide by a Japanese font, counts two.
  void setWordWrapOn(bool on);
  bool wordWrapOn() const { return m_wordWrap; }
  void setRightEdge(int column);   // 0: none; the edge line is drawn whether wrapping or not
  int rightEdge() const { return m_rightEdge; }
  void setInsertMode(bool insert);
  bool insertMode() const;

  // Syntax highlighting with the TeX highlighter (attached or detached).
  TeXHighlighter *highlighter() const { return m_highlighter; }
  void setHighlighting(bool on);
  bool highlighting() const;
  // The highlighter's style (TeXHighlighter::Style) of each UTF-16 unit of a line, the line
  // styled first where it has not been yet; empty with highlighting off.
  QByteArray lineStyles(int line);
  // The state the highlighter starts a line in (inside mathematics or not).
  TeXLineState lineStartState(int line);

  // Indicators: marks drawn over runs of text (the underline of a misspelt word).  They
  // belong to the document; each view decides how to draw them, and a second view draws
  // none of them.
  enum Indicator { MisspeltWordIndicator = 8 };
  struct LineRun {
    int column;   // 1-based, UTF-16 units
    int length;
    friend bool operator==(const LineRun &, const LineRun &) = default;
  };
  struct IndicatorRange {
    int line;
    int column;
    int length;
    friend bool operator==(const IndicatorRange &, const IndicatorRange &) = default;
  };
  // Marks exactly `runs` of `line` with `indicator`; a line already marked so is left as it
  // is (nothing repainted).
  void setLineIndicator(int indicator, int line, const QList<LineRun> &runs);
  void clearIndicator(int indicator);
  QList<IndicatorRange> indicatorRanges(int indicator) const;

  // A second view: this editor shows the document of `other` from now on, so both always
  // show the same text, and takes over its appearance (colours, font, margins, wrapping,
  // highlighting).  Caret, selection and scroll position stay this view's own.
  void showDocumentOf(TextEditor &other);
  // A view-only editor never changes the text, whatever the user does in it (typing, paste,
  // middle click, drops, input-method commits, the control's own key bindings) and whatever
  // a command asks of it; selecting, copying and scrolling still work.  Unlike read-only,
  // which Scintilla keeps per document, it concerns this view alone.
  void setViewOnly(bool viewOnly) { m_viewOnly = viewOnly; }
  bool isViewOnly() const { return m_viewOnly; }
  void setReadOnly(bool readOnly) override;

  // The control's own key bindings (Ctrl+D duplicates a line, Ctrl+T swaps two…) give way
  // to `taken`, the window's shortcuts, so a shortcut always reaches its command; a binding
  // no longer taken comes back.
  void yieldKeys(const QList<QKeySequence> &taken);

  // What an input method may ask about the text around the caret is the caret's line, and
  // at most a few hundred characters of it either way: the control itself answers with the
  // whole paragraph, which in a document without blank lines is the whole document, on
  // every repaint of the caret.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  // Asks Scintilla for the change reports this editor needs (see the .cpp); called again when
  // an assistive technology comes or goes.
  void followAssistiveTechnology();

Q_SIGNALS:
  // The text is about to change (typing, a command, undo; from whichever view of the
  // document): `length` bytes are inserted at byte `position`, or removed from there.
  // Emitted before the change is made.
  void textChanging(long position, long length, bool removal);
  // The text is being changed by the user (not by setDocumentText).  Also emitted before the
  // change is made.
  void textEdited();
  void highlightingChanged(bool on);
  // Caret, selection, insert mode or modified flag changed.
  void statusChanged();

protected:
  bool event(QEvent *event) override;
  bool viewportEvent(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  // Drops that carry file names are refused (left to the window), never inserted as text.
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  template <typename Handler> bool underEditPolicy(const QEvent *event, Handler handle);
  void applyAppearance();
  void updateLineNumberMargin();
  void announceChange(long position, long length, bool removal);
  void highlightBraces();
  void updateWrapWidth();
  void noteModifiedFlag();
  void styleThrough(int line);
  void placeCaretForContextMenu(const QPoint &point);
  int lineStartPosition(int line) const;   // line 1-based, already clamped
  long positionAt(int line, int column) const;  // clamped, never between surrogate halves
  QString textRange(long start, long end) const;

  QColor m_background, m_text;
  QColor m_selectionText, m_selectionBackground;
  QFont m_font;
  int m_suppressEdited = 0;
  bool m_forcedModified = false;
  bool m_lastModified = false;
  TeXHighlighter *m_highlighter = nullptr;
  int m_updateDepth = 0;
  bool m_statusPending = false;
  int m_undoLimit = 1024;
  int m_lineSpacing = 1;
  int m_rightEdge = 0;
  long m_plainRightMargin = 1;   // Scintilla's own right margin, used when not wrapping at a column
  bool m_verticalBar = true;
  bool m_lineNumbers = true;
  bool m_specialChars = false;
  bool m_wordWrap = false;
  bool m_viewOnly = false;
  bool m_readOnly = false;
  QList<std::pair<int, int>> m_defaultKeys;  // key and alternate key of each control command
};
