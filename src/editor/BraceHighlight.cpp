/*
 * Picks the brace beside the caret, then walks through `window` one byte at a time towards its
 * counterpart, counting nested braces of the same kind and skipping bytes styled differently; the
 * walk never leaves the window.
 */
#include "editor/BraceHighlight.h"

namespace {

struct BracePair {
  char open, close;
};

// Gives the pair `c` belongs to and whether it opens it; false for any other byte.
bool pairOf(char c, BracePair &pair, bool &opening) {
  for (const BracePair p : {BracePair{'(', ')'}, BracePair{'[', ']'}, BracePair{'{', '}'}}) {
    if (c == p.open || c == p.close) {
      pair = p;
      opening = c == p.open;
      return true;
    }
  }
  return false;
}

}  // namespace

BraceHighlight FindBraceHighlight(std::string_view window, long windowStart, long documentLength, long caret,
                                  const std::function<int(long)> &styleAt) {
  const long windowEnd = windowStart + long(window.size());
  auto byteAt = [&](long position) { return window[std::size_t(position - windowStart)]; };
  BraceHighlight result;
  BracePair pair{};
  bool opening = false;
  // The range checks keep `byteAt` inside the window.
  if (caret > windowStart && caret - 1 < windowEnd && pairOf(byteAt(caret - 1), pair, opening))
    result.brace = caret - 1;
  else if (caret >= windowStart && caret < windowEnd && pairOf(byteAt(caret), pair, opening))
    result.brace = caret;
  else
    return result;

  const int style = styleAt(result.brace);
  const char self = opening ? pair.open : pair.close;
  const char other = opening ? pair.close : pair.open;
  const long step = opening ? 1 : -1;
  int depth = 0;
  for (long p = result.brace + step; p >= windowStart && p < windowEnd; p += step) {
    const char c = byteAt(p);
    if (c != self && c != other)
      continue;
    const int s = styleAt(p);
    if (style >= 0 && s >= 0 && s != style)
      continue;
    // For "(a(b))" with the caret after index 0: '(' at 2 makes depth 1, ')' at 4 brings it back
    // to 0, and ')' at 5 is the match.
    if (c == self) {
      ++depth;
    } else if (depth-- == 0) {
      result.outcome = BraceHighlight::Matched;
      result.match = p;
      return result;
    }
  }
  // A window that stops short of the document's end (or start) gives TooFar rather than Unmatched.
  const bool searchedToTheEnd = opening ? windowEnd >= documentLength : windowStart <= 0;
  result.outcome = searchedToTheEnd ? BraceHighlight::Unmatched : BraceHighlight::TooFar;
  return result;
}
