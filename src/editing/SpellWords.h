#pragma once
// The words of a line that spelling looks at.

#include <QStringView>
#include <optional>
#include <vector>

struct SpellWordSpan {
  int start = 0;    // UTF-16 index into the line
  int length = 0;   // UTF-16 units
  friend bool operator==(const SpellWordSpan &, const SpellWordSpan &) = default;
};

// The words of `line`, left to right: maximal runs of letters (combining marks included)
// in which an apostrophe (' or U+2019) may stand alone between two letters.  Left out are
// runs of one character, runs that touch a digit or "_" (names such as x1 or my_label),
// and runs with any Han, kana, Hangul or full-width character: Japanese text is never
// spell-checked.  `words` is cleared first.
void FindSpellWords(QStringView line, std::vector<SpellWordSpan> &words);
std::vector<SpellWordSpan> SpellWords(QStringView line);

// The word that holds `index` or ends right at it (the caret at a word's end still means
// that word); none when the caret touches no word.
std::optional<SpellWordSpan> SpellWordAt(QStringView line, int index);
