/*
 * Splits one line of TeX into coloured runs and works out the math state the next line starts in.
 * tokenizeTeXLine walks the line's UTF-16 units and gives each control sequence, math delimiter,
 * brace and bracket its own run, maximal runs to text and blanks, and one run to a comment.
 * advanceTeXLineState repeats only the state changes over the line's UTF-8 bytes, building no
 * runs. For any line it must return the state tokenizeTeXLine returns, since a caller may use one
 * for some lines and the other for the rest.
 */
#include "editor/TeXTokenizer.h"

namespace {

// Letters and '@' extend a control word; any other character after a backslash is a one-character
// control symbol.
bool isControlWordLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'@';
}

// U+3000 is the full-width ideographic space, counted as a blank with space and tab.
bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\x3000'; }

}  // namespace

TeXLineState tokenizeTeXLine(QStringView line, TeXLineState state, std::vector<TeXTokenRun> &runs) {
  runs.clear();
  const char16_t *s = reinterpret_cast<const char16_t *>(line.data());
  const int n = int(line.size());
  int i = 0;
  while (i < n) {
    const char16_t c = s[i];
    // Taken at the start of each token, so the default branch colours text by the state it began
    // in.
    const bool inMath = state != TeXLineState::Normal;
    switch (c) {
    case u'%':
      runs.push_back({i, n - i, TeXTokenKind::Comment});
      // The state passes through unchanged, so "$x % $" leaves InlineMath open for the next line.
      return state;
    case u'\\': {
      // A backslash ending the line keeps end at i + 1 and becomes a one-unit ControlSequence run.
      int end = i + 1;
      if (end < n) {
        if (isControlWordLetter(s[end])) {
          while (end < n && isControlWordLetter(s[end]))
            ++end;
        } else {
          // A control symbol takes one character; never split a surrogate pair.
          end += (QChar::isHighSurrogate(s[end]) && end + 1 < n && QChar::isLowSurrogate(s[end + 1])) ? 2 : 1;
        }
      }
      TeXTokenKind kind = TeXTokenKind::ControlSequence;
      // Only two-unit sequences can be delimiters; "\]" inside \( \) closes nothing and stays a
      // ControlSequence.
      if (end == i + 2) {
        const char16_t d = s[i + 1];
        if (state == TeXLineState::Normal && (d == u'(' || d == u'[')) {
          state = d == u'(' ? TeXLineState::ParenMath : TeXLineState::BracketMath;
          kind = TeXTokenKind::MathMode;
        } else if ((state == TeXLineState::ParenMath && d == u')') ||
                   (state == TeXLineState::BracketMath && d == u']')) {
          state = TeXLineState::Normal;
          kind = TeXTokenKind::MathMode;
        }
      }
      runs.push_back({i, end - i, kind});
      i = end;
      break;
    }
    case u'$': {
      const bool doubled = i + 1 < n && s[i + 1] == u'$';
      int length = 1;
      if (state == TeXLineState::Normal) {
        length = doubled ? 2 : 1;
        state = doubled ? TeXLineState::DisplayMath : TeXLineState::InlineMath;
      } else if (state == TeXLineState::InlineMath) {
        state = TeXLineState::Normal;   // "$a$$b$" is two inline formulas
      } else if (state == TeXLineState::DisplayMath) {
        // A lone "$" in display math is an error in TeX; closing here keeps the damage to
        // one formula instead of the rest of the document.
        length = doubled ? 2 : 1;
        state = TeXLineState::Normal;
      }
      // Inside \( \) or \[ \] a dollar is just a math character.
      runs.push_back({i, length, TeXTokenKind::MathMode});
      i += length;
      break;
    }
    case u'{':
    case u'}':
      runs.push_back({i, 1, TeXTokenKind::Brace});
      ++i;
      break;
    case u'[':
    case u']':
      runs.push_back({i, 1, TeXTokenKind::Bracket});
      ++i;
      break;
    default: {
      // The kind is fixed by the first character, so blanks stay Blank even inside mathematics.
      const TeXTokenKind kind =
          isBlank(c) ? TeXTokenKind::Blank : (inMath ? TeXTokenKind::MathMode : TeXTokenKind::Text);
      int end = i + 1;
      while (end < n) {
        const char16_t d = s[end];
        if (d == u'%' || d == u'\\' || d == u'$' || d == u'{' || d == u'}' || d == u'[' || d == u']' ||
            isBlank(d) != (kind == TeXTokenKind::Blank))
          break;
        ++end;
      }
      // The scan stops at every token and at each blank/non-blank change, so two runs
      // of the same kind never meet here.
      runs.push_back({i, end - i, kind});
      i = end;
      break;
    }
    }
  }
  return state;
}

TeXLineState advanceTeXLineState(std::string_view line, TeXLineState state) {
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = line[i];
    if (c == '%')
      return state;
    if (c == '\\') {
      std::size_t end = i + 1;
      if (end < n) {
        const auto d = static_cast<unsigned char>(line[end]);
        // A byte of 0x80 or above ends a control word, as a non-ASCII unit does in
        // tokenizeTeXLine.
        if (d < 0x80 && isControlWordLetter(char16_t(d))) {
          while (end < n && static_cast<unsigned char>(line[end]) < 0x80 && isControlWordLetter(char16_t(line[end])))
            ++end;
        } else {
          // One character: its continuation bytes can never be a byte that matters.
          ++end;
          // A lead byte takes its continuation bytes with it, so a symbol such as "\é" is longer
          // than two bytes and never matches a delimiter.
          while (d >= 0xC0 && end < n && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            ++end;
        }
      }
      // Here end == i + 2 means the symbol is one ASCII byte, so comparing line[i + 1] is exact.
      if (end == i + 2) {
        const char d = line[i + 1];
        if (state == TeXLineState::Normal && (d == '(' || d == '['))
          state = d == '(' ? TeXLineState::ParenMath : TeXLineState::BracketMath;
        else if ((state == TeXLineState::ParenMath && d == ')') || (state == TeXLineState::BracketMath && d == ']'))
          state = TeXLineState::Normal;
      }
      i = end;
      continue;
    }
    if (c == '$') {
      const bool doubled = i + 1 < n && line[i + 1] == '$';
      std::size_t length = 1;
      if (state == TeXLineState::Normal) {
        length = doubled ? 2 : 1;
        state = doubled ? TeXLineState::DisplayMath : TeXLineState::InlineMath;
      } else if (state == TeXLineState::InlineMath) {
        state = TeXLineState::Normal;
      } else if (state == TeXLineState::DisplayMath) {
        length = doubled ? 2 : 1;
        state = TeXLineState::Normal;
      }
      i += length;
      continue;
    }
    // Every other byte, UTF-8 lead and continuation bytes included, leaves the state alone.
    ++i;
  }
  return state;
}
