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
  void styleText(int start, int end) override;

private:
  struct Attribute {
    QColor color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
  };
  void announceStyle(int style);
  int lastLineToStyle(int firstLine, int requestedLastLine) const;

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
