#pragma once
// Finding and replacing in a document's text as the Search menu does it: literal text or a
// regular expression, with or without case, whole words only, forwards or backwards; and the
// small rules around it (the answer of the line jump, the web search address, where the
// replace question goes).  Positions are indexes into the text in UTF-16 units.

#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUrl>

#include <optional>

struct SearchOptions {
  bool caseSensitive = false;
  bool wholeWords = false;
  bool regularExpression = false;
  bool backwards = false;
};

struct TextMatch {
  int start = -1;
  int length = 0;
  // The whole match first, then each capture group of a regular expression ("" for a group
  // that took no part); a literal search has the whole match only.
  QStringList groups;
  bool found() const { return start >= 0; }
  int end() const { return start + length; }
};

struct ReplaceAllResult {
  QString text;        // the new text of the range
  int count = 0;       // matches replaced
  // The first replacement's start and the last one's end, as indexes into the whole text
  // after the change; -1 when nothing was replaced.
  int firstStart = -1;
  int lastEnd = -1;
};

// A pattern prepared once for many searches in one text.
class TextMatcher {
public:
  TextMatcher(const QString &pattern, const SearchOptions &options);

  // False for an empty pattern and for a regular expression that does not compile.
  bool isValid() const;
  // Why a regular expression does not compile; empty otherwise.
  QString errorString() const;
  const SearchOptions &options() const { return m_options; }
  // Capture groups of a regular expression; 0 for literal text.
  int groupCount() const;

  // Forwards: the first match that starts at or after `from`.  Backwards: of the matches
  // that end at or before `from`, the one that starts last.  A match never starts or ends
  // between the halves of a surrogate pair; `from` inside a pair counts as past it
  // forwards and before it backwards.
  TextMatch find(QStringView text, int from) const;

private:
  // A match and the regular expression's own result for it (empty for literal text): the
  // replace-all loop takes the groups from it instead of building TextMatch::groups for
  // every match.  `checked`: the text is known to be valid UTF-16, so the regular
  // expression need not check it again on every call.
  struct Hit {
    int start = -1, length = 0;
    QRegularExpressionMatch match;
  };
  friend ReplaceAllResult ReplaceAll(QStringView text, int from, int to, const TextMatcher &matcher,
                                     const QString &replacement);
  bool findForward(QStringView text, int from, bool checked, Hit &hit) const;
  bool findBackward(QStringView text, int limit, bool checked, Hit &hit) const;
  bool wordBoundsOk(QStringView text, int start, int end) const;
  TextMatch toMatch(QStringView text, const Hit &hit) const;

  QString m_pattern;
  SearchOptions m_options;
  QRegularExpression m_regex;
};

TextMatch FindInText(QStringView text, const QString &pattern, const SearchOptions &options, int from,
                     QString *error = nullptr);

// The search of a command run with a selection in the editor: forwards it starts at the end
// of the selection, backwards it ends at its start; without `fromCaret` it covers the whole
// text (from its start, or from its end backwards).  An empty match at the very point an
// empty selection (the caret) stands on is stepped over, so repeating the search moves on.
TextMatch FindFromSelection(QStringView text, const TextMatcher &matcher, int selectionStart, int selectionEnd,
                            bool fromCaret);

// Where a search goes on after an empty match at `at`: one character on (forwards) or back,
// a surrogate pair and a CR LF line break taken whole, so that "$" does not match again
// between CR and LF.
int NextSearchStart(QStringView text, int at);
int PreviousSearchLimit(QStringView text, int at);

// The replacement for one regular-expression match.  "\0".."\9" and "$0".."$99" stand for
// the whole match and its groups ("$12" is group 12 when there is one, else group 1 and
// "2"); "\\" is one backslash and "$$" one dollar sign.  A reference to a group the pattern
// does not have, and a backslash before anything else, stay as they are, so "\section"
// needs no doubling.  `groups` as TextMatch::groups.
QString ExpandReplacement(const QString &replacement, const QStringList &groups);
// The replacement for a match of `matcher`: expanded for a regular expression, as it is
// for literal text.
QString ReplacementFor(const TextMatcher &matcher, const QString &replacement, const TextMatch &match);

// Every match that lies within [from, to) of `text` replaced, in one pass (the text around
// the range is still seen by anchors and look-arounds).  Returns the new text of the range.
ReplaceAllResult ReplaceAll(QStringView text, int from, int to, const TextMatcher &matcher,
                            const QString &replacement);
ReplaceAllResult ReplaceAll(QStringView text, int from, int to, const QString &pattern, const SearchOptions &options,
                            const QString &replacement, QString *error = nullptr);

// The line jump's answer: "line" or "line,column" (split at the first comma), each a whole
// number as ParseWholeNumber reads it; the column is 1 when there is no comma.  Nothing for
// an answer with an invalid part.  The numbers are as typed: the editor clamps them.
struct LinePosition {
  int line = 1;
  int column = 1;
  bool operator==(const LinePosition &) const = default;
};
std::optional<LinePosition> ParseGoToLineAnswer(const QString &answer);

// The web search for `text` in Japanese pages; the text is one query value, whatever it holds.
QUrl GoogleSearchUrl(const QString &text);

// Where the replace question goes, in screen coordinates: just below the line of the match
// (`matchLine`: its left edge is the match's x), or just above it when the line is in the
// lower third of `window`; horizontally at the match, but inside the window.
QPoint ConfirmDialogPosition(const QRect &window, const QRect &matchLine, const QSize &dialog);
