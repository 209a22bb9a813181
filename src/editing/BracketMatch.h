#pragma once
// "Go to matching bracket" (対応する括弧, F1) as a pure rule on the document's text.

#include <QString>
#include <QStringView>

struct BracketMatch {
  enum Outcome { NoToken, Found, NotFound } outcome = NoToken;
  int position = -1;       // Found: index of the counterpart token's first character
  QString counterpart;     // the token that was looked for, e.g. ")" or "\\]" or "$$" (for the message)
};

// The counterpart of the token under the caret.  `caret` is the UTF-16 index of the character
// under the caret; the result's position is a UTF-16 index too.
//
// Tokens: a plain bracket ( ) [ ] { }; a backslash pair \( \) \[ \] \{ \} (the caret on either of
// its characters); an inline-math "$"; a display-math "$$".  A character is escaped when an odd
// number of backslashes stands right before it: escaped brackets are backslash pairs, escaped
// dollars are no tokens.  Brackets nest (plain and backslash pairs apart, each bracket pair
// apart) and are searched forwards from an opening, backwards from a closing one; 19 further
// openings met before the counterpart (depth 20) end the search as NotFound.  Dollars do not nest:
// the direction comes from the character after the token (backwards when it closes a formula:
// end of text, line break, Japanese or Other class, or one of blank ) , - . : ; ] _ } ~).  A run of
// unescaped dollars is read in pairs from its start ("$$$$" is two "$$", "$$$" is "$$" then "$");
// a "$" search skips "$$" and a "$$" search skips "$".
//
// NoToken: position -1.  Found: the counterpart's start.  NotFound: the start of the last token
// the search met, or `caret` when it met none; `counterpart` is set for Found and NotFound.
// Linear in the length of the text.
BracketMatch FindMatchingBracket(QStringView text, int caret);
