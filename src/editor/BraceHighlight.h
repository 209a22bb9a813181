#pragma once
// The brace beside the caret and its counterpart, as the editor highlights them while the caret
// moves.  The search is bounded: a keystroke must never scan the whole document for a brace
// that has no counterpart.

#include <functional>
#include <string_view>

struct BraceHighlight {
  enum Outcome {
    None,        // no brace beside the caret
    Matched,     // `brace` and `match` are a pair
    Unmatched,   // the text ends (or starts) without a counterpart
    TooFar,      // no counterpart within the stretch searched: nothing is shown
  } outcome = None;
  long brace = -1;
  long match = -1;
  friend bool operator==(const BraceHighlight &, const BraceHighlight &) = default;
};

// `window` is the document's bytes from `windowStart` on; it holds the caret.  The brace is one
// of ( ) [ ] { }: the byte before the caret when it is one, else the byte at the caret.  Braces
// nest by kind; an opening one is matched forwards, a closing one backwards.  Only bytes whose
// `styleAt` equals the brace's count (a brace in a comment never pairs with one in the text);
// a style of -1 (not styled yet) counts as equal to any.  Positions are document byte offsets.
BraceHighlight FindBraceHighlight(std::string_view window, long windowStart, long documentLength, long caret,
                                  const std::function<int(long)> &styleAt);
