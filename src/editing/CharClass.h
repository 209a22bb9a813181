#pragma once
// The class of one UTF-16 code unit, as the editor sees words in Japanese and TeX text
// alike (selecting the run at the caret, the direction of a "$" in bracket matching).

#include <QStringView>

enum class CharClass { Symbol, Bracket, Word, JapanesePunctuation, Hiragana, Katakana, Other };

// Symbol: blank " # % & * + , - . / : ; < = > ? @ ^ ` | ~ and U+FF01.
// Bracket: $ ( ) [ ] { }.   Word: 0-9 A-Z a-z \ _.
// JapanesePunctuation: U+3000 U+3001 U+3002 U+FF0C U+FF0E U+FF1F.
// Hiragana: U+3041..U+3093.   Katakana: U+30A1..U+30F6 and U+30FC.
// Other: everything else (control characters, ! ', DEL, kanji, both halves of a surrogate pair).
CharClass ClassifyChar(char16_t c);

// Length of the run of characters of one class that starts at `index` in `text`; the run never
// crosses a line break (CR or LF). 0 when `index` is at the end of the text or on a line break
// (or outside the text).  Surrogates are Other, so a run never splits a pair.
int CharRunLength(QStringView text, int index);
