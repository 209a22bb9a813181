/*
 * Finds matches of a plain or regular-expression pattern in a QStringView, forwards or backwards,
 * and builds replacements. TextMatcher compiles the pattern once. Its find clamps the start, moves
 * it off a surrogate half, checks UTF-16 validity once, and hands over to findForward or
 * findBackward; toMatch turns the resulting Hit into a TextMatch with its groups.
 * FindFromSelection steps past an empty match at the caret, and ReplaceAll drives findForward over
 * a range, splicing in the parsed replacement pieces.
 */
#include "editing/TextSearch.h"

#include "authoring/InputDialogLayout.h"

#include <algorithm>

namespace {

bool startsPair(QStringView text, qsizetype at) {
  return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
}

// `at` falls between the halves of a surrogate pair.
bool insidePair(QStringView text, qsizetype at) { return at > 0 && startsPair(text, at - 1); }

int codePointLength(QStringView text, qsizetype at) { return startsPair(text, at) ? 2 : 1; }

bool isCrLfAt(QStringView text, qsizetype at) {
  return at >= 0 && at + 1 < text.size() && text[at] == u'\r' && text[at + 1] == u'\n';
}

char32_t codePointAt(QStringView text, qsizetype at) {
  return startsPair(text, at) ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
}

char32_t codePointBefore(QStringView text, qsizetype at) {
  return at >= 2 && startsPair(text, at - 2) ? QChar::surrogateToUcs4(text[at - 2], text[at - 1])
                                             : text[at - 1].unicode();
}

// A word character is a letter, a digit or "_" in Unicode's sense, as "\w" is for the
// regular expressions (which use Unicode properties): kana and kanji are letters too.
bool isWordChar(char32_t c) { return c == U'_' || QChar::isLetterOrNumber(c); }

// A replacement text taken apart once: literal runs and group references.
struct ReplacementPiece {
  // Either a literal run with group -1, or a reference to `group` with an empty literal.
  QString literal;
  int group = -1;
};

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// "\\" gives "\" and "$$" gives "$". "\N" takes one digit and "$N" one or two, each only when the
// number is at most groupCount; anything else stays literal. A second digit is taken only while
// the number stays within range: with 12 groups "$12" is group 12, and with 5 groups it is group 1
// followed by a literal "2".
QList<ReplacementPiece> ParseReplacement(const QString &replacement, int groupCount) {
  QList<ReplacementPiece> pieces;
  QString literal;
  auto reference = [&](int group) {
    if (!literal.isEmpty())
      pieces.append({literal, -1});
    literal.clear();
    pieces.append({QString(), group});
  };
  const qsizetype n = replacement.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = replacement[i];
    const QChar next = i + 1 < n ? replacement[i + 1] : QChar();
    if (c == u'\\' && next == u'\\') {
      literal += u'\\';
      i += 2;
    } else if (c == u'$' && next == u'$') {
      literal += u'$';
      i += 2;
    } else if (c == u'\\' && isAsciiDigit(next) && next.digitValue() <= groupCount) {
      reference(next.digitValue());
      i += 2;
    } else if (c == u'$' && isAsciiDigit(next) && next.digitValue() <= groupCount) {
      int group = next.digitValue();
      qsizetype used = 2;
      if (i + 2 < n && isAsciiDigit(replacement[i + 2]) && group * 10 + replacement[i + 2].digitValue() <= groupCount) {
        group = group * 10 + replacement[i + 2].digitValue();
        used = 3;
      }
      reference(group);
      i += used;
    } else {
      literal += c;
      ++i;
    }
  }
  if (!literal.isEmpty())
    pieces.append({literal, -1});
  return pieces;
}

} // namespace

// ---- TextMatcher ------------------------------------------------------------------------

TextMatcher::TextMatcher(const QString &pattern, const SearchOptions &options)
    : m_pattern(pattern), m_options(options) {
  if (!options.regularExpression || pattern.isEmpty())
    return;
  // Unicode properties make \w, \d and case folding follow Unicode, and MultilineOption lets "^"
  // and "$" match at every line.
  QRegularExpression::PatternOptions patternOptions =
      QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption;
  if (!options.caseSensitive)
    patternOptions |= QRegularExpression::CaseInsensitiveOption;
  // CR LF, CR and LF all end a line for "^", "$" and "." (PCRE would take LF alone), as a
  // document may have any of them.
  m_regex.setPattern(QStringLiteral("(*ANYCRLF)") + pattern);
  m_regex.setPatternOptions(patternOptions);
}

bool TextMatcher::isValid() const {
  return !m_pattern.isEmpty() && (!m_options.regularExpression || m_regex.isValid());
}

QString TextMatcher::errorString() const {
  return m_options.regularExpression && !m_pattern.isEmpty() && !m_regex.isValid() ? m_regex.errorString() : QString();
}

int TextMatcher::groupCount() const { return m_options.regularExpression && isValid() ? m_regex.captureCount() : 0; }

// Looks at whole code points on both sides, so a letter outside the BMP next to the hit also
// blocks it.
bool TextMatcher::wordBoundsOk(QStringView text, int start, int end) const {
  if (start > 0 && isWordChar(codePointBefore(text, start)))
    return false;
  return end >= text.size() || !isWordChar(codePointAt(text, end));
}

// A rejected candidate resumes one code point after its start, so overlapping occurrences are
// tried. For example, whole-word "cat" in "concat cat" rejects the hit at 3, which follows "n",
// and finds the one at 7.
bool TextMatcher::findForward(QStringView text, int from, bool checked, Hit &hit) const {
  const auto cs = m_options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const auto matchOptions =
      checked ? QRegularExpression::DontCheckSubjectStringMatchOption : QRegularExpression::NoMatchOption;
  const int n = int(text.size());
  int pos = std::clamp(from, 0, n);
  if (insidePair(text, pos))
    ++pos;
  while (pos <= n) {
    Hit candidate;
    if (m_options.regularExpression) {
      // The offset keeps the text before pos visible to the expression, so "^" and lookbehinds see
      // the real context.
      candidate.match = m_regex.match(text, pos, QRegularExpression::NormalMatch, matchOptions);
      if (!candidate.match.hasMatch())
        return false;
      candidate.start = int(candidate.match.capturedStart());
      candidate.length = int(candidate.match.capturedLength());
    } else {
      const qsizetype at = text.indexOf(QStringView(m_pattern), pos, cs);
      if (at < 0)
        return false;
      candidate.start = int(at);
      candidate.length = int(m_pattern.size());
    }
    const int end = candidate.start + candidate.length;
    // A plain indexOf can land between the halves of a pair, and such a hit is skipped. Regex hits
    // are taken as the engine reports them.
    const bool splitsPair = !m_options.regularExpression && (insidePair(text, candidate.start) || insidePair(text, end));
    if (!splitsPair && (!m_options.wholeWords || wordBoundsOk(text, candidate.start, end))) {
      hit = std::move(candidate);
      return true;
    }
    pos = candidate.start + codePointLength(text, candidate.start);
  }
  return false;
}

bool TextMatcher::findBackward(QStringView text, int limit, bool checked, Hit &hit) const {
  const int n = int(text.size());
  if (!m_options.regularExpression) {
    const auto cs = m_options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int length = int(m_pattern.size());
    // A hit must end at or before limit: with limit 10 and a three-unit pattern the search starts
    // at 7. A limit below the pattern's length finds nothing.
    int last = limit - length;
    while (last >= 0) {
      const qsizetype at = text.lastIndexOf(QStringView(m_pattern), last, cs);
      if (at < 0)
        return false;
      const int start = int(at);
      if (!insidePair(text, start) && !insidePair(text, start + length) &&
          (!m_options.wholeWords || wordBoundsOk(text, start, start + length))) {
        hit = {start, length, {}};
        return true;
      }
      last = start - 1;
    }
    return false;
  }

  // A regular expression only runs forwards.  Every position where a match starts is found
  // in a window before the limit (each search resumes just after the last start, so matches
  // that overlap are seen too); the last one that ends in time wins.  The window doubles
  // until a match turns up or the text's start is reached, so a match near the caret costs
  // little however long the text is.
  const auto matchOptions =
      checked ? QRegularExpression::DontCheckSubjectStringMatchOption : QRegularExpression::NoMatchOption;
  qsizetype upper = qsizetype(limit) + 1;   // starts below this are candidates
  qsizetype window = 1024;
  for (;;) {
    qsizetype low = std::max<qsizetype>(0, upper - window);
    // Keeps the window from beginning inside a surrogate pair or between the CR and LF of one line
    // end.
    if (insidePair(text, low) || isCrLfAt(text, low - 1))
      --low;
    bool found = false;
    qsizetype pos = low;
    while (pos < upper && pos <= n) {
      QRegularExpressionMatch m = m_regex.match(text, pos, QRegularExpression::NormalMatch, matchOptions);
      if (!m.hasMatch() || m.capturedStart() >= upper)
        break;
      const int start = int(m.capturedStart());
      const int end = int(m.capturedEnd());
      // A later qualifying start overwrites an earlier one, so the hit kept is the last start in
      // the window that ends by limit.
      if (end <= limit && (!m_options.wholeWords || wordBoundsOk(text, start, end))) {
        hit = {start, end - start, m};
        found = true;
      }
      // After a non-empty match the next try starts one code point on, so overlapping matches are
      // seen. After an empty match, NextSearchStart also steps over a whole CR LF.
      pos = end > start ? start + codePointLength(text, start) : NextSearchStart(text, start);
    }
    if (found)
      return true;
    if (low == 0)
      return false;
    // Earlier windows are searched only when this one yields nothing. The windows reach back 1024,
    // 2048, 4096 and more units.
    upper = low;
    window *= 2;
  }
}

// groups[0] is the whole match. A plain search gets only the matched text as it stands in the
// document.
TextMatch TextMatcher::toMatch(QStringView text, const Hit &hit) const {
  TextMatch match;
  match.start = hit.start;
  match.length = hit.length;
  if (m_options.regularExpression) {
    for (int i = 0; i <= m_regex.captureCount(); ++i)
      match.groups << hit.match.captured(i);
  } else {
    match.groups << text.sliced(hit.start, hit.length).toString();
  }
  return match;
}

TextMatch TextMatcher::find(QStringView text, int from) const {
  if (!isValid())
    return {};
  const int n = int(text.size());
  from = std::clamp(from, 0, n);
  // Backwards, the limit moves to the pair's start; forwards, the start moves past the pair's end.
  // Either way no character is split.
  if (insidePair(text, from))
    from += m_options.backwards ? -1 : 1;
  // PCRE must not be handed text that is not valid UTF-16 unchecked; checking once here
  // spares it checking the whole text again on each of its calls.
  const bool checked = !m_options.regularExpression || text.isValidUtf16();
  Hit hit;
  const bool found = m_options.backwards ? findBackward(text, from, checked, hit) : findForward(text, from, checked, hit);
  return found ? toMatch(text, hit) : TextMatch();
}

TextMatch FindInText(QStringView text, const QString &pattern, const SearchOptions &options, int from,
                     QString *error) {
  const TextMatcher matcher(pattern, options);
  if (error)
    *error = matcher.errorString();
  return matcher.find(text, from);
}

// Searches forwards from the selection's end, or from the text's start without fromCaret, and
// backwards up to the selection's start, or the text's end. With an empty selection, an empty
// match right at the caret, such as "^" at a line start, would give the same spot each time. So
// the search is repeated one character or one CR LF past it, or before it when going backwards.
TextMatch FindFromSelection(QStringView text, const TextMatcher &matcher, int selectionStart, int selectionEnd,
                            bool fromCaret) {
  const int n = int(text.size());
  const bool atCaret = fromCaret && selectionStart == selectionEnd;
  if (!matcher.options().backwards) {
    const int from = fromCaret ? std::clamp(selectionEnd, 0, n) : 0;
    const TextMatch match = matcher.find(text, from);
    if (!atCaret || !match.found() || match.length > 0 || match.start != from)
      return match;
    return from < n ? matcher.find(text, NextSearchStart(text, from)) : TextMatch();
  }
  const int limit = fromCaret ? std::clamp(selectionStart, 0, n) : n;
  const TextMatch match = matcher.find(text, limit);
  if (!atCaret || !match.found() || match.length > 0 || match.start != limit)
    return match;
  return limit > 0 ? matcher.find(text, PreviousSearchLimit(text, limit)) : TextMatch();
}

// Steps over a CR LF or a surrogate pair as one unit: in "a\r\nb", from 1 it gives 3.
int NextSearchStart(QStringView text, int at) { return at + (isCrLfAt(text, at) ? 2 : codePointLength(text, at)); }

// The mirror of NextSearchStart: in "a\r\nb", from 3 it gives 1.
int PreviousSearchLimit(QStringView text, int at) {
  return at - (isCrLfAt(text, at - 2) || (at >= 2 && startsPair(text, at - 2)) ? 2 : 1);
}

// ---- Replacing --------------------------------------------------------------------------

QString ExpandReplacement(const QString &replacement, const QStringList &groups) {
  QString out;
  // groups[0] is the whole match, so the group count is one less. With no groups the count is -1,
  // and every reference stays literal.
  for (const ReplacementPiece &piece : ParseReplacement(replacement, int(groups.size()) - 1))
    out += piece.group >= 0 ? groups[piece.group] : piece.literal;
  return out;
}

QString ReplacementFor(const TextMatcher &matcher, const QString &replacement, const TextMatch &match) {
  return matcher.options().regularExpression ? ExpandReplacement(replacement, match.groups) : replacement;
}

ReplaceAllResult ReplaceAll(QStringView text, int from, int to, const TextMatcher &matcher,
                            const QString &replacement) {
  const int n = int(text.size());
  from = std::clamp(from, 0, n);
  to = std::clamp(to, from, n);
  ReplaceAllResult result;
  // An invalid matcher copies the range unchanged and counts nothing.
  if (!matcher.isValid()) {
    result.text = text.sliced(from, to - from).toString();
    return result;
  }
  const bool regex = matcher.options().regularExpression;
  const QList<ReplacementPiece> pieces = regex ? ParseReplacement(replacement, matcher.groupCount())
                                               : QList<ReplacementPiece>();
  const bool checked = !regex || text.isValidUtf16();
  result.text.reserve(to - from);
  int copied = from;
  int pos = from;
  TextMatcher::Hit hit;
  // The loop ends at the first match that runs past `to`, even if that match starts inside the
  // range.
  while (pos <= to && matcher.findForward(text, pos, checked, hit) && hit.start + hit.length <= to) {
    result.text.append(text.sliced(copied, hit.start - copied));
    // firstStart and lastEnd are positions in the replaced text. With from 10, the range "a cat"
    // and the replacement "lion", the copied "a " gives firstStart 12, and lastEnd becomes 16.
    if (result.count == 0)
      result.firstStart = from + int(result.text.size());
    if (regex) {
      for (const ReplacementPiece &piece : pieces) {
        if (piece.group >= 0)
          result.text.append(hit.match.capturedView(piece.group));
        else
          result.text.append(piece.literal);
      }
    } else {
      result.text.append(replacement);
    }
    ++result.count;
    result.lastEnd = from + int(result.text.size());
    copied = hit.start + hit.length;
    // After an empty match the next search starts a character on, or it would find the same.
    pos = hit.length > 0 ? copied : NextSearchStart(text, copied);
  }
  result.text.append(text.sliced(copied, to - copied));
  return result;
}

ReplaceAllResult ReplaceAll(QStringView text, int from, int to, const QString &pattern, const SearchOptions &options,
                            const QString &replacement, QString *error) {
  const TextMatcher matcher(pattern, options);
  if (error)
    *error = matcher.errorString();
  return ReplaceAll(text, from, to, matcher, replacement);
}

// ---- Small rules of the Search menu -----------------------------------------------------

std::optional<LinePosition> ParseGoToLineAnswer(const QString &answer) {
  const qsizetype comma = answer.indexOf(u',');
  const QString linePart = comma < 0 ? answer : answer.left(comma);
  const QString columnPart = comma < 0 ? QStringLiteral("1") : answer.mid(comma + 1);
  LinePosition position;
  if (!ParseWholeNumber(linePart, &position.line) || !ParseWholeNumber(columnPart, &position.column))
    return std::nullopt;
  return position;
}

// The whole query text is percent-encoded and appended to a fixed query that asks for Japanese.
// StrictMode rejects malformed encoding.
QUrl GoogleSearchUrl(const QString &text) {
  // Every reserved character is escaped: QUrlQuery would leave "+" as it is, which the
  // search reads as a blank.
  return QUrl::fromEncoded("https://www.google.com/search?hl=ja&lr=lang_ja&q=" + QUrl::toPercentEncoding(text),
                           QUrl::StrictMode);
}

// The dialog goes 4 pixels above the match line when that line's top lies in the window's lower
// third, and 4 pixels below it otherwise. In a window starting at 0 and 900 high, a line at 650
// puts it above. Only x is clamped; rightmost never falls below the left edge, which keeps
// std::clamp's bounds in order when the dialog is wider than the window.
QPoint ConfirmDialogPosition(const QRect &window, const QRect &matchLine, const QSize &dialog) {
  const bool lowerThird = matchLine.top() >= window.top() + window.height() * 2 / 3;
  const int y = lowerThird ? matchLine.top() - dialog.height() - 4 : matchLine.top() + matchLine.height() + 4;
  const int rightmost = std::max(window.left(), window.left() + window.width() - dialog.width());
  return {std::clamp(matchLine.left(), window.left(), rightmost), y};
}
