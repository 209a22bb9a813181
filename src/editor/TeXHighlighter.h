#pragma once
// TeXHighlighter: the TeX syntax colouring as a QScintilla container lexer.  The colours
// of each token kind are set from the settings; styling is done line by line from the
// tokenizer state stored in Scintilla's line state, and only for the range Scintilla asks
// for (plus nothing beyond the view), so large documents stay responsive.

#include "editor/TeXTokenizer.h"

#include <Qsci/qscilexercustom.h>
#include <QColor>
#include <QFont>
#include <QString>
#include <array>
#include <vector>

class TeXHighlighter : public QsciLexerCustom {
  Q_OBJECT
public:
  // Scintilla style numbers used by the highlighter.
  enum Style {
    TextStyle = 0,
    CommentStyle,
    ControlSequenceStyle,
    MathModeStyle,
    BraceStyle,
    BracketStyle,
    BlankStyle,
    StyleCount
  };
  static int styleOf(TeXTokenKind kind);

  explicit TeXHighlighter(QObject *parent = nullptr);

  // The editor's own font and colours, which plain text uses and the other kinds start from.
  void setBaseAppearance(const QFont &font, const QColor &text, const QColor &background);
  // Text colour and font style of one token kind.  Text and Blank take the editor's text
  // colour again at the next setBaseAppearance.
  void setAttribute(TeXTokenKind kind, const QColor &color, bool bold = false, bool italic = false,
                    bool underline = false);
  // Background of blanks (the other kinds use the editor's background).
  void setBlankBackground(const QColor &color);
  // Every colour and font style of `other`: a second view of one document looks the same.
  void copyAttributesFrom(const TeXHighlighter &other);

  // QsciLexer
  const char *language() const override { return "TeX"; }
  QString description(int style) const override;
  QColor color(int style) const override;
  QColor paper(int style) const override;
  QFont font(int style) const override;
  QColor defaultColor(int style) const override { return color(style); }
  QColor defaultPaper(int style) const override { return paper(style); }
  QFont defaultFont(int style) const override { return font(style); }
  bool eolFill(int) const override { return false; }

  // QsciLexerCustom: styles whole lines from the line of `start` through the line of `end`.
  // A request that starts far above the view (Ctrl+End) only works out the state the view
  // starts in, styles the view, and leaves the lines in between to slices in idle time (or to
  // the moment they come into view).
  void styleText(int start, int end) override;
  void setEditor(QsciScintilla *editor) override;

  // Bytes Scintilla counts as styled that are not yet: empty once the idle slices are done.
  bool hasUnstyledGap() const { return !m_gaps.empty(); }

private:
  struct Attribute {
    QColor color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
  };
  void announceStyle(int style);
  int lastLineToStyle(int firstLine, int requestedLastLine) const;
  // Styles lines firstLine..lastLine (0-based) from the state stored for the line before.
  void styleLines(int firstLine, int lastLine);
  // The state after the lines firstLine..lastLine, found without styling them.
  TeXLineState scanState(int firstLine, int lastLine, TeXLineState state) const;
  void noteGap(long from, long to);
  void removeFromGaps(long styledFrom, long styledTo);
  // Styles lines firstLine..lastLine as the view needs them: Scintilla's styled end stays where it was.
  void styleLinesAside(int firstLine, int lastLine);
  void queueGapSlice();
  void fillGapSlice();
  void fillGapInView();
  void onTextChanging(long position, long length, bool removal);

  struct Gap {
    long start, end;   // byte positions, start < end
  };
  std::vector<Gap> m_gaps;   // in order, apart
  bool m_fillQueued = false;

  QFont m_baseFont;
  QColor m_background;
  QColor m_blankBackground;
  std::array<Attribute, StyleCount> m_attributes;

  // Scratch buffers reused between calls.
  QString m_lineText;
  std::vector<int> m_unitOffsets;
  std::vector<TeXTokenRun> m_runs;
  QByteArray m_styles;
};
