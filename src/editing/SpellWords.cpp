/*
 * Scans a line code point by code point for the words spelling looks at. Surrogate pairs are
 * decoded, so a letter outside the BMP counts as one character while the spans stay in UTF-16
 * units. SpellWords and SpellWordAt are built on FindSpellWords; SpellWordAt rescans the whole
 * line on each call.
 */
#include "editing/SpellWords.h"

#include <QChar>

namespace {

// A lone or reversed surrogate is returned as its own unit, one unit long.
char32_t codePointAt(QStringView s, qsizetype i, int *units) {
  const QChar c = s[i];
  if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
    *units = 2;
    return QChar::surrogateToUcs4(c, s[i + 1]);
  }
  *units = 1;
  return c.unicode();
}

bool isLetterOrMark(char32_t c) { return QChar::isLetter(c) || QChar::isMark(c); }

bool isApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

bool touchesNameCharacter(char32_t c) { return QChar::isDigit(c) || c == U'_'; }

// Japanese (and Chinese and Korean) letters, and the full-width forms Japanese text uses
// for Latin letters: words made of them are not for a Latin-script dictionary.
bool isEastAsian(char32_t c) {
  if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF00 && c <= 0xFFEF))
    return true;
  switch (QChar::script(c)) {
  case QChar::Script_Han:
  case QChar::Script_Hiragana:
  case QChar::Script_Katakana:
  case QChar::Script_Hangul:
    return true;
  default:
    return false;
  }
}

} // namespace

void FindSpellWords(QStringView line, std::vector<SpellWordSpan> &words) {
  words.clear();
  const qsizetype n = line.size();
  qsizetype i = 0;
  char32_t before = 0;   // the character before the run being looked at
  while (i < n) {
    int units = 1;
    char32_t c = codePointAt(line, i, &units);
    if (!isLetterOrMark(c)) {
      before = c;
      i += units;
      continue;
    }
    const qsizetype start = i;
    int characters = 0;
    bool eastAsian = false;
    qsizetype end = i;
    char32_t after = 0;
    while (end < n) {
      c = codePointAt(line, end, &units);
      if (isLetterOrMark(c)) {
        eastAsian = eastAsian || isEastAsian(c);
        ++characters;
        end += units;
        continue;
      }
      // An apostrophe joins the run only when a letter follows it, and it counts as a character:
      // "don't" is one word of five, while in "dogs'" the word stops before the apostrophe.
      if (isApostrophe(c) && end + units < n) {
        int nextUnits = 1;
        const char32_t next = codePointAt(line, end + units, &nextUnits);
        if (isLetterOrMark(next)) {
          ++characters;
          end += units;
          continue;
        }
      }
      after = c;
      break;
    }
    // `characters` counts code points, so "I" is dropped. "x1" fails on `after`, and "my_label"
    // splits into two runs that each touch "_".
    if (characters > 1 && !eastAsian && !touchesNameCharacter(before) && !touchesNameCharacter(after))
      words.push_back({int(start), int(end - start)});
    before = 0;
    i = end;
  }
}

std::vector<SpellWordSpan> SpellWords(QStringView line) {
  std::vector<SpellWordSpan> words;
  FindSpellWords(line, words);
  return words;
}

std::optional<SpellWordSpan> SpellWordAt(QStringView line, int index) {
  for (const SpellWordSpan &w : SpellWords(line)) {
    if (index < w.start)
      break;
    // For "cat dog", index 3 gives cat (0,3) and index 4 gives dog (4,3). The scan stops at the
    // first word that starts past index.
    if (index <= w.start + w.length)
      return w;
  }
  return std::nullopt;
}
