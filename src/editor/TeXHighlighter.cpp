#include "editor/TeXHighlighter.h"

#include "editor/TextEditor.h"

#include <Qsci/qsciscintilla.h>
#include <QTimer>
#include <algorithm>
#include <cstring>

namespace {

// Styling never runs further than this many lines past the first line asked for, unless
// the view itself reaches further: requests for the whole document (a recolour after the
// lexer is attached) then cost only what is needed, and Scintilla asks again for the rest
// as it comes into view.
constexpr int kLinesPerRequest = 2000;
constexpr int kLinesBeyondView = 100;
// A request starting further above the view than this skips ahead (only the state is worked
// out for the lines in between); they are styled later in slices of this many lines.
constexpr int kLinesBeforeSkipping = 5000;
constexpr int kLinesPerSlice = 500;

// Decodes one line of UTF-8 into `out` and records for every UTF-16 unit (plus one past
// the end) its byte offset.  An invalid byte becomes one U+FFFD so that offsets stay in
// step with the bytes Scintilla holds.
void decodeLine(const char *bytes, int length, QString &out, std::vector<int> &offsets) {
  out.resize(length);   // never more units than bytes
  offsets.resize(std::size_t(length) + 1);
  char16_t *dst = reinterpret_cast<char16_t *>(out.data());
  const auto *s = reinterpret_cast<const unsigned char *>(bytes);
  int units = 0;
  int i = 0;
  while (i < length) {
    const unsigned char b = s[i];
    char32_t cp = 0xFFFD;
    int size = 1;
    if (b < 0x80) {
      cp = b;
    } else {
      int need = 0;
      char32_t min = 0;
      if ((b & 0xE0) == 0xC0) { need = 1; cp = b & 0x1F; min = 0x80; }
      else if ((b & 0xF0) == 0xE0) { need = 2; cp = b & 0x0F; min = 0x800; }
      else if ((b & 0xF8) == 0xF0) { need = 3; cp = b & 0x07; min = 0x10000; }
      bool ok = need > 0;
      for (int k = 1; ok && k <= need; ++k) {
        if (i + k >= length || (s[i + k] & 0xC0) != 0x80)
          ok = false;
        else
          cp = (cp << 6) | (s[i + k] & 0x3F);
      }
      if (ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF))
        size = need + 1;
      else
        cp = 0xFFFD;
    }
    if (cp >= 0x10000) {
      offsets[std::size_t(units)] = i;
      dst[units++] = char16_t(0xD800 + ((cp - 0x10000) >> 10));
      offsets[std::size_t(units)] = i + 2;   // never a style boundary: runs keep pairs whole
      dst[units++] = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      offsets[std::size_t(units)] = i;
      dst[units++] = char16_t(cp);
    }
    i += size;
  }
  offsets[std::size_t(units)] = length;
  out.truncate(units);
}

}  // namespace

int TeXHighlighter::styleOf(TeXTokenKind kind) {
  switch (kind) {
  case TeXTokenKind::Text: return TextStyle;
  case TeXTokenKind::Comment: return CommentStyle;
  case TeXTokenKind::ControlSequence: return ControlSequenceStyle;
  case TeXTokenKind::MathMode: return MathModeStyle;
  case TeXTokenKind::Brace: return BraceStyle;
  case TeXTokenKind::Bracket: return BracketStyle;
  case TeXTokenKind::Blank: return BlankStyle;
  }
  return TextStyle;
}

TeXHighlighter::TeXHighlighter(QObject *parent) : QsciLexerCustom(parent) {
  // The colours the editor starts with; the settings replace them.
  m_baseFont = QFont(QStringLiteral("Consolas"), 12);
  m_background = QColor(0, 0, 128);
  m_blankBackground = m_background;
  const QColor fuchsia(255, 0, 255);
  m_attributes[TextStyle].color = Qt::white;
  m_attributes[CommentStyle].color = QColor(0, 255, 0);
  m_attributes[ControlSequenceStyle].color = QColor(255, 140, 0);
  m_attributes[MathModeStyle].color = fuchsia;
  m_attributes[BraceStyle].color = fuchsia;
  m_attributes[BracketStyle].color = fuchsia;
  m_attributes[BlankStyle].color = Qt::white;
}

void TeXHighlighter::setBaseAppearance(const QFont &font, const QColor &text, const QColor &background) {
  const bool blankFollowsBackground = m_blankBackground == m_background;
  m_baseFont = font;
  m_background = background;
  if (blankFollowsBackground)
    m_blankBackground = background;
  m_attributes[TextStyle].color = text;
  m_attributes[BlankStyle].color = text;
  for (int s = 0; s < StyleCount; ++s)
    announceStyle(s);
}

void TeXHighlighter::setAttribute(TeXTokenKind kind, const QColor &color, bool bold, bool italic, bool underline) {
  const int style = styleOf(kind);
  m_attributes[std::size_t(style)] = {color, bold, italic, underline};
  announceStyle(style);
}

void TeXHighlighter::setBlankBackground(const QColor &color) {
  m_blankBackground = color;
  announceStyle(BlankStyle);
}

void TeXHighlighter::copyAttributesFrom(const TeXHighlighter &other) {
  m_baseFont = other.m_baseFont;
  m_background = other.m_background;
  m_blankBackground = other.m_blankBackground;
  m_attributes = other.m_attributes;
  for (int s = 0; s < StyleCount; ++s)
    announceStyle(s);
}

// Tells an attached editor (through QsciLexer's signals) to re-apply one style.
void TeXHighlighter::announceStyle(int style) {
  Q_EMIT colorChanged(color(style), style);
  Q_EMIT paperChanged(paper(style), style);
  Q_EMIT fontChanged(font(style), style);
}

QString TeXHighlighter::description(int style) const {
  switch (style) {
  case TextStyle: return QStringLiteral("Text");
  case CommentStyle: return QStringLiteral("Comment");
  case ControlSequenceStyle: return QStringLiteral("Control sequence");
  case MathModeStyle: return QStringLiteral("Math mode");
  case BraceStyle: return QStringLiteral("Brace");
  case BracketStyle: return QStringLiteral("Bracket");
  case BlankStyle: return QStringLiteral("Blank");
  default: return {};
  }
}

QColor TeXHighlighter::color(int style) const {
  if (style >= 0 && style < StyleCount)
    return m_attributes[std::size_t(style)].color;
  return m_attributes[TextStyle].color;
}

QColor TeXHighlighter::paper(int style) const {
  return style == BlankStyle ? m_blankBackground : m_background;
}

QFont TeXHighlighter::font(int style) const {
  QFont f = m_baseFont;
  if (style > TextStyle && style < StyleCount) {
    const Attribute &a = m_attributes[std::size_t(style)];
    f.setBold(a.bold);
    f.setItalic(a.italic);
    f.setUnderline(a.underline);
  }
  return f;
}

int TeXHighlighter::lastLineToStyle(int firstLine, int requestedLastLine) const {
  const QsciScintilla *sci = editor();
  const long firstVisible = sci->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long onScreen = sci->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
  const int lastInView =
      int(sci->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, firstVisible + onScreen));
  return std::min(requestedLastLine, std::max(firstLine + kLinesPerRequest, lastInView + kLinesBeyondView));
}

void TeXHighlighter::setEditor(QsciScintilla *sci) {
  if (QsciScintilla *old = editor())
    disconnect(old, nullptr, this, nullptr);
  m_gaps.clear();
  QsciLexerCustom::setEditor(sci);
  if (auto *textEditor = qobject_cast<TextEditor *>(sci)) {
    connect(textEditor, &TextEditor::textChanging, this, &TeXHighlighter::onTextChanging);
    connect(textEditor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
      if (hasUnstyledGap() && (updated & QsciScintillaBase::SC_UPDATE_V_SCROLL))
        QMetaObject::invokeMethod(this, &TeXHighlighter::fillGapInView, Qt::QueuedConnection);
    });
  }
}

void TeXHighlighter::styleText(int start, int end) {
  QsciScintilla *sci = editor();
  if (!sci || end <= start)
    return;
  using B = QsciScintillaBase;
  // Lines inside a gap have no state of their own yet: begin where the gap begins.
  for (const Gap &gap : m_gaps)
    if (start > gap.start && start <= gap.end)
      start = int(gap.start);
  const int lineCount = int(sci->SendScintilla(B::SCI_GETLINECOUNT));
  int firstLine = int(sci->SendScintilla(B::SCI_LINEFROMPOSITION, start));
  int lastLine = int(sci->SendScintilla(B::SCI_LINEFROMPOSITION, end));
  if (lastLine > firstLine && sci->SendScintilla(B::SCI_POSITIONFROMLINE, lastLine) == end)
    --lastLine;   // `end` is the start of a line that was not asked for
  lastLine = std::min(lastLineToStyle(firstLine, lastLine), lineCount - 1);

  const int firstInView = int(sci->SendScintilla(
      B::SCI_DOCLINEFROMVISIBLE, sci->SendScintilla(B::SCI_GETFIRSTVISIBLELINE)));
  const int skipTo = firstInView - kLinesBeyondView;
  if (skipTo - firstLine > kLinesBeforeSkipping && skipTo <= lastLine) {
    auto state = TeXLineState(firstLine > 0 ? sci->SendScintilla(B::SCI_GETLINESTATE, firstLine - 1) : 0);
    state = scanState(firstLine, skipTo - 1, state);
    sci->SendScintilla(B::SCI_SETLINESTATE, skipTo - 1, long(state));
    noteGap(sci->SendScintilla(B::SCI_POSITIONFROMLINE, firstLine), sci->SendScintilla(B::SCI_POSITIONFROMLINE, skipTo));
    firstLine = skipTo;
  }
  styleLines(firstLine, lastLine);
}

void TeXHighlighter::styleLines(int firstLine, int lastLine) {
  QsciScintilla *sci = editor();
  using B = QsciScintillaBase;
  const int lineCount = int(sci->SendScintilla(B::SCI_GETLINECOUNT));
  const long rangeStart = sci->SendScintilla(B::SCI_POSITIONFROMLINE, firstLine);
  const long rangeEnd = lastLine + 1 < lineCount ? sci->SendScintilla(B::SCI_POSITIONFROMLINE, lastLine + 1)
                                                 : sci->SendScintilla(B::SCI_GETLENGTH);
  const long rangeLength = rangeEnd - rangeStart;
  if (rangeLength <= 0)
    return;
  const char *text = reinterpret_cast<const char *>(
      sci->SendScintilla(B::SCI_GETRANGEPOINTER, (unsigned long)rangeStart, rangeLength));
  if (!text)
    return;

  // A line's state is the state the next line starts in; lines never styled hold 0 (Normal).
  auto state = TeXLineState(firstLine > 0 ? sci->SendScintilla(B::SCI_GETLINESTATE, firstLine - 1) : 0);
  if (state > TeXLineState::BracketMath)
    state = TeXLineState::Normal;

  m_styles.fill(char(TextStyle), rangeLength);   // line breaks keep the text style
  char *styles = m_styles.data();
  for (int line = firstLine; line <= lastLine; ++line) {
    const long lineStart = sci->SendScintilla(B::SCI_POSITIONFROMLINE, line) - rangeStart;
    const long lineEnd = sci->SendScintilla(B::SCI_GETLINEENDPOSITION, line) - rangeStart;
    decodeLine(text + lineStart, int(lineEnd - lineStart), m_lineText, m_unitOffsets);
    state = tokenizeTeXLine(m_lineText, state, m_runs);
    for (const TeXTokenRun &run : m_runs) {
      const int from = m_unitOffsets[std::size_t(run.start)];
      const int to = m_unitOffsets[std::size_t(run.start + run.length)];
      std::fill(styles + lineStart + from, styles + lineStart + to, char(styleOf(run.kind)));
    }
    // Lines after `lastLine` need no push here: Scintilla's styled end stops at our last
    // line, so whatever follows is styled afresh, from this state, when it is needed.
    sci->SendScintilla(B::SCI_SETLINESTATE, line, long(state));
  }
  sci->SendScintilla(B::SCI_STARTSTYLING, (unsigned long)rangeStart, 0L);
  sci->SendScintilla(B::SCI_SETSTYLINGEX, (uintptr_t)rangeLength, static_cast<const char *>(styles));
  removeFromGaps(rangeStart, rangeEnd);
}

TeXLineState TeXHighlighter::scanState(int firstLine, int lastLine, TeXLineState state) const {
  const QsciScintilla *sci = editor();
  using B = QsciScintillaBase;
  const long from = sci->SendScintilla(B::SCI_POSITIONFROMLINE, firstLine);
  const long to = sci->SendScintilla(B::SCI_GETLINEENDPOSITION, lastLine);
  const char *p = reinterpret_cast<const char *>(sci->SendScintilla(B::SCI_GETRANGEPOINTER, (unsigned long)from, to - from));
  if (!p)
    return state;
  const char *const end = p + (to - from);
  // Lines end at LF, CR or CR LF, as Scintilla's do.
  while (p <= end) {
    const char *lineEnd = p;
    while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r')
      ++lineEnd;
    state = advanceTeXLineState(std::string_view(p, std::size_t(lineEnd - p)), state);
    if (lineEnd >= end)
      break;
    p = lineEnd + ((*lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n') ? 2 : 1);
  }
  return state;
}

void TeXHighlighter::noteGap(long from, long to) {
  if (from >= to)
    return;
  Gap merged{from, to};
  std::vector<Gap> gaps;
  for (const Gap &gap : m_gaps) {
    if (gap.end < merged.start || gap.start > merged.end) {
      gaps.push_back(gap);
    } else {
      merged.start = std::min(merged.start, gap.start);
      merged.end = std::max(merged.end, gap.end);
    }
  }
  gaps.push_back(merged);
  std::sort(gaps.begin(), gaps.end(), [](const Gap &a, const Gap &b) { return a.start < b.start; });
  m_gaps = std::move(gaps);
  queueGapSlice();
}

void TeXHighlighter::removeFromGaps(long styledFrom, long styledTo) {
  std::vector<Gap> gaps;
  for (const Gap &gap : m_gaps) {
    if (gap.start < styledFrom)
      gaps.push_back({gap.start, std::min(gap.end, styledFrom)});
    if (gap.end > styledTo)
      gaps.push_back({std::max(gap.start, styledTo), gap.end});
  }
  m_gaps = std::move(gaps);
}

void TeXHighlighter::styleLinesAside(int firstLine, int lastLine) {
  QsciScintilla *sci = editor();
  // Scintilla's styled end is past every gap; styling inside one would pull it back.
  const long styledEnd = sci->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
  styleLines(firstLine, lastLine);
  sci->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, (unsigned long)styledEnd, 0L);
}

// A millisecond apart, so that input and painting always come between two slices.
void TeXHighlighter::queueGapSlice() {
  if (m_fillQueued)
    return;
  m_fillQueued = true;
  QTimer::singleShot(1, Qt::PreciseTimer, this, &TeXHighlighter::fillGapSlice);
}

void TeXHighlighter::fillGapSlice() {
  m_fillQueued = false;
  QsciScintilla *sci = editor();
  if (!sci || m_gaps.empty())
    return;
  using B = QsciScintillaBase;
  const Gap gap = m_gaps.front();
  const int first = int(sci->SendScintilla(B::SCI_LINEFROMPOSITION, gap.start));
  const int gapLastLine = int(sci->SendScintilla(B::SCI_LINEFROMPOSITION, gap.end - 1));
  styleLinesAside(first, std::min(gapLastLine, first + kLinesPerSlice - 1));
  if (hasUnstyledGap())
    queueGapSlice();
}

// The view moved into a gap: its lines are styled now, from the state scanned up to them when
// the gap begins far above.
void TeXHighlighter::fillGapInView() {
  QsciScintilla *sci = editor();
  if (!sci)
    return;
  using B = QsciScintillaBase;
  const int firstInView =
      int(sci->SendScintilla(B::SCI_DOCLINEFROMVISIBLE, sci->SendScintilla(B::SCI_GETFIRSTVISIBLELINE)));
  const int lastInView = int(sci->SendScintilla(
      B::SCI_DOCLINEFROMVISIBLE, sci->SendScintilla(B::SCI_GETFIRSTVISIBLELINE) + sci->SendScintilla(B::SCI_LINESONSCREEN)));
  const long viewStart = sci->SendScintilla(B::SCI_POSITIONFROMLINE, firstInView);
  const long viewEnd = sci->SendScintilla(B::SCI_GETLINEENDPOSITION, lastInView);
  const auto inView = std::find_if(m_gaps.cbegin(), m_gaps.cend(),
                                   [&](const Gap &gap) { return gap.end > viewStart && gap.start <= viewEnd; });
  if (inView == m_gaps.cend())
    return;
  const Gap gap = *inView;   // styling below changes the gaps; one gap can hold the whole view
  const int gapFirstLine = int(sci->SendScintilla(B::SCI_LINEFROMPOSITION, gap.start));
  const int lastLine =
      std::min(int(sci->SendScintilla(B::SCI_LINEFROMPOSITION, gap.end - 1)), lastInView + kLinesBeyondView);
  int from = std::max(gapFirstLine, firstInView - kLinesBeyondView);
  if (from - gapFirstLine <= kLinesBeforeSkipping) {
    from = gapFirstLine;
  } else {
    auto state = TeXLineState(gapFirstLine > 0 ? sci->SendScintilla(B::SCI_GETLINESTATE, gapFirstLine - 1) : 0);
    sci->SendScintilla(B::SCI_SETLINESTATE, from - 1, long(scanState(gapFirstLine, from - 1, state)));
  }
  styleLinesAside(from, lastLine);
}

void TeXHighlighter::onTextChanging(long position, long length, bool removal) {
  auto moved = [&](long x) {
    if (!removal)
      return x >= position ? x + length : x;
    return x <= position ? x : std::max(position, x - length);
  };
  std::vector<Gap> gaps;
  for (const Gap &gap : m_gaps) {
    // Text inserted where a gap begins goes before it (Scintilla restyles from the change).
    const Gap now{(!removal && position == gap.start) ? gap.start + length : moved(gap.start), moved(gap.end)};
    if (now.start < now.end)
      gaps.push_back(now);
  }
  m_gaps = std::move(gaps);
}
