#pragma once
// Splits one line of TeX source into coloured runs.  Pure and line-at-a-time so that the
// highlighter can restart at any line from the state stored for the line before it.

#include <QStringView>
#include <cstdint>
#include <string_view>
#include <vector>

enum class TeXTokenKind : std::uint8_t {
  Text,
  Comment,
  ControlSequence,
  MathMode,
  Brace,
  Bracket,
  Blank,
};

// Where a line starts: outside mathematics or inside one of the four math delimiters.
enum class TeXLineState : std::uint8_t {
  Normal,
  InlineMath,      // $ ... $
  DisplayMath,     // $$ ... $$
  ParenMath,       // \( ... \)
  BracketMath,     // \[ ... \]
};

struct TeXTokenRun {
  int start;    // UTF-16 index into the line
  int length;   // UTF-16 units
  TeXTokenKind kind;
  friend bool operator==(const TeXTokenRun &, const TeXTokenRun &) = default;
};

// Tokenizes `line` (without its line break) starting in `state`; fills `runs` (cleared
// first) and returns the state the next line starts in.
//
// Runs cover the line without gaps.  Plain text, text inside mathematics and blanks form
// maximal runs; every control sequence, math delimiter, brace and bracket is a run of its
// own; a comment is one run to the end of the line.  Inside mathematics, control
// sequences, braces, brackets, blanks and comments keep their own kind and only the
// remaining text is MathMode.
TeXLineState tokenizeTeXLine(QStringView line, TeXLineState state, std::vector<TeXTokenRun> &runs);

// The state the next line starts in, as tokenizeTeXLine would return it, from the line's UTF-8
// bytes without decoding or tokenizing them: every byte that changes the state is ASCII, and
// UTF-8 never hides one inside a longer character.  Lets the highlighter skip far ahead.
TeXLineState advanceTeXLineState(std::string_view utf8Line, TeXLineState state);
