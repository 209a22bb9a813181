/*
 * Sorts each UTF-16 code unit into a CharClass: ASCII through a table built at compile time,
 * higher units through fixed Japanese ranges, everything else as Other. CharRunLength scans
 * forward with ClassifyChar while the class stays the one at the start.
 */
#include "editing/CharClass.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<CharClass, 128> makeAsciiTable() {
  std::array<CharClass, 128> t{};
  // Every entry starts as Other, so ASCII characters none of the lists below name (controls, ! ',
  // DEL) stay Other.
  for (auto &c : t)
    c = CharClass::Other;
  for (char c : std::string_view(" \"#%&*+,-./:;<=>?@^`|~"))
    t[std::size_t(c)] = CharClass::Symbol;
  for (char c : std::string_view("$()[]{}"))
    t[std::size_t(c)] = CharClass::Bracket;
  for (char c = '0'; c <= '9'; ++c)
    t[std::size_t(c)] = CharClass::Word;
  for (char c = 'A'; c <= 'Z'; ++c)
    t[std::size_t(c)] = CharClass::Word;
  for (char c = 'a'; c <= 'z'; ++c)
    t[std::size_t(c)] = CharClass::Word;
  t[std::size_t('\\')] = CharClass::Word;
  t[std::size_t('_')] = CharClass::Word;
  return t;
}

constexpr std::array<CharClass, 128> kAscii = makeAsciiTable();

bool isLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

}  // namespace

CharClass ClassifyChar(char16_t c) {
  // The bound keeps the index inside the 128-entry table.
  if (c < 0x80)
    return kAscii[c];
  if (c >= 0x3041 && c <= 0x3093)
    return CharClass::Hiragana;
  if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FC)
    return CharClass::Katakana;
  switch (c) {
  case 0x3000:
  case 0x3001:
  case 0x3002:
  case 0xFF0C:
  case 0xFF0E:
  case 0xFF1F:
    return CharClass::JapanesePunctuation;
  case 0xFF01:
    return CharClass::Symbol;
  default:
    return CharClass::Other;
  }
}

int CharRunLength(QStringView text, int index) {
  const qsizetype size = text.size();
  if (index < 0 || index >= size || isLineBreak(text[index].unicode()))
    return 0;
  const CharClass kind = ClassifyChar(text[index].unicode());
  qsizetype end = index + 1;
  // Example: in "ab$c" from index 0, a and b are Word but $ is Bracket, so the loop stops at 2 and
  // returns 2.
  while (end < size) {
    const char16_t c = text[end].unicode();
    if (isLineBreak(c) || ClassifyChar(c) != kind)
      break;
    ++end;
  }
  return int(end - index);
}
