#include "editing/BracketMatch.h"

#include "editing/CharClass.h"

namespace {

// Openings met before the counterpart that end the search (the original command's limit).
constexpr int kDepthLimit = 20;

// True when an odd number of backslashes stands right before `i`.  Costs the length of that
// run of backslashes; a scan asks once per bracket or dollar, so each run is walked once.
bool isEscaped(QStringView t, qsizetype i) {
  qsizetype j = i;
  while (j > 0 && t[j - 1] == u'\\')
    --j;
  return (i - j) % 2 == 1;
}

char16_t counterpartOf(char16_t bracket) {
  switch (bracket) {
  case u'(': return u')';
  case u')': return u'(';
  case u'[': return u']';
  case u']': return u'[';
  case u'{': return u'}';
  case u'}': return u'{';
  default: return 0;
  }
}

bool isOpening(char16_t bracket) { return bracket == u'(' || bracket == u'[' || bracket == u'{'; }

// Whether a "$" or "$$" followed by the character at `after` closes a formula (search backwards).
bool closesFormula(QStringView t, qsizetype after) {
  if (after >= t.size())
    return true;
  const char16_t c = t[after].unicode();
  if (c == u'\r' || c == u'\n')
    return true;
  switch (ClassifyChar(c)) {
  case CharClass::JapanesePunctuation:
  case CharClass::Hiragana:
  case CharClass::Katakana:
  case CharClass::Other:
    return true;
  default:
    break;
  }
  switch (c) {
  case u' ': case u')': case u',': case u'-': case u'.': case u':':
  case u';': case u']': case u'_': case u'}': case u'~':
    return true;
  default:
    return false;
  }
}

BracketMatch found(qsizetype position, QString counterpart) {
  return {BracketMatch::Found, int(position), std::move(counterpart)};
}
BracketMatch notFound(qsizetype position, QString counterpart) {
  return {BracketMatch::NotFound, int(position), std::move(counterpart)};
}

// The token is the bracket `self` at `bracketAt` (after a backslash when `backslashPair`).
// Only brackets of the same pair and the same kind count: a bracket belongs to a backslash pair
// exactly when it is escaped.
BracketMatch searchBrackets(QStringView t, qsizetype bracketAt, bool backslashPair, int caret) {
  const char16_t self = t[bracketAt].unicode();
  const char16_t other = counterpartOf(self);
  const bool forwards = isOpening(self);
  QString counterpart;
  if (backslashPair)
    counterpart += u'\\';
  counterpart += QChar(other);
  const qsizetype size = t.size();
  const qsizetype step = forwards ? 1 : -1;
  int depth = 1;
  qsizetype last = -1;
  for (qsizetype i = bracketAt + step; i >= 0 && i < size; i += step) {
    const char16_t c = t[i].unicode();
    if (c != self && c != other)
      continue;
    if (isEscaped(t, i) != backslashPair)
      continue;
    last = backslashPair ? i - 1 : i;
    if (c == self) {
      if (++depth >= kDepthLimit)
        return notFound(last, counterpart);
    } else if (--depth == 0) {
      return found(last, counterpart);
    }
  }
  return notFound(last >= 0 ? last : caret, counterpart);
}

// The start of the run of unescaped dollars that holds the unescaped dollar at `i`.
qsizetype dollarRunStart(QStringView t, qsizetype i) {
  qsizetype j = i;
  while (j > 0 && t[j - 1] == u'$')
    --j;
  return isEscaped(t, j) ? j + 1 : j;
}

// The token is "$" (length 1) or "$$" (length 2) at `start`.  Runs of unescaped dollars are
// read in pairs from their start, the same way in both directions.
BracketMatch searchDollars(QStringView t, qsizetype start, int length, int caret) {
  const QString counterpart = length == 2 ? QStringLiteral("$$") : QStringLiteral("$");
  const qsizetype size = t.size();
  if (!closesFormula(t, start + length)) {
    qsizetype i = start + length;
    while (i < size) {
      if (t[i] != u'$' || isEscaped(t, i)) {
        ++i;
        continue;
      }
      qsizetype end = i;   // [i, end) is a run read in pairs from i
      while (end < size && t[end] == u'$')
        ++end;
      const qsizetype run = end - i;
      if (length == 2 && run >= 2)
        return found(i, counterpart);
      if (length == 1 && run % 2 == 1)
        return found(end - 1, counterpart);
      i = end;
    }
  } else {
    qsizetype i = start - 1;
    while (i >= 0) {
      if (t[i] != u'$') {
        --i;
        continue;
      }
      // [runStart, i + 1) is read in pairs from runStart; it is the whole run, or the part of
      // the token's own run before the token (of even length).
      qsizetype j = i;
      while (j > 0 && t[j - 1] == u'$')
        --j;
      const qsizetype runStart = isEscaped(t, j) ? j + 1 : j;
      const qsizetype run = i + 1 - runStart;
      if (length == 1 && run % 2 == 1)
        return found(i, counterpart);
      if (length == 2 && run >= 2)
        return found(run % 2 == 1 ? i - 2 : i - 1, counterpart);
      i = j - 1;
    }
  }
  return notFound(caret, counterpart);
}

bool isBracket(char16_t c) { return counterpartOf(c) != 0; }

}  // namespace

BracketMatch FindMatchingBracket(QStringView text, int caret) {
  const qsizetype size = text.size();
  if (caret < 0 || caret >= size)
    return {};
  const char16_t ch = text[caret].unicode();
  if (isBracket(ch))
    return searchBrackets(text, caret, isEscaped(text, caret), caret);
  if (ch == u'\\') {
    if (caret + 1 < size && isBracket(text[caret + 1].unicode()) && isEscaped(text, caret + 1))
      return searchBrackets(text, caret + 1, true, caret);
    return {};
  }
  if (ch == u'$') {
    if (isEscaped(text, caret))
      return {};
    const qsizetype runStart = dollarRunStart(text, caret);
    qsizetype runEnd = caret + 1;
    while (runEnd < size && text[runEnd] == u'$')
      ++runEnd;
    const qsizetype start = runStart + (caret - runStart) / 2 * 2;
    return searchDollars(text, start, start + 1 < runEnd ? 2 : 1, caret);
  }
  return {};
}
