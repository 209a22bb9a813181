#include "editing/CompletionList.h"

#include <QStringTokenizer>
#include <algorithm>

QList<CompletionEntry> ParseCompletionList(const QString &fileText) {
  QList<CompletionEntry> entries;
  QStringView text(fileText);
  if (text.startsWith(QChar(0xFEFF)))
    text = text.mid(1);
  for (QStringView line : QStringTokenizer(text, u'\n')) {
    if (line.endsWith(u'\r'))
      line.chop(1);
    if (line.trimmed().isEmpty())
      continue;
    const qsizetype colon = line.indexOf(u":\\");
    if (colon < 0)
      entries.append({QString(), line.toString()});
    else
      entries.append({line.left(colon).toString(), line.mid(colon + 1).toString()});
  }
  return entries;
}

bool IsCompletionEndToken(QChar c) {
  static constexpr QStringView kTokens = u"$ =&<>+-|/*%:;!,'\"`^_.\uFF0C\uFF0E\uFF1B\uFF1A";
  return !c.isNull() && kTokens.contains(c);
}

namespace {

// The code point that ends at `end` (exclusive) and how many units it takes, so that a
// letter outside the Basic Multilingual Plane counts as one letter.
std::pair<char32_t, int> codePointBefore(QStringView text, qsizetype end) {
  const QChar low = text[end - 1];
  if (low.isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate())
    return {QChar::surrogateToUcs4(text[end - 2], low), 2};
  return {low.unicode(), 1};
}

}  // namespace

int CompletionWordLength(QStringView textBeforeCaret) {
  const qsizetype end = textBeforeCaret.size();
  qsizetype i = end;
  qsizetype lettersStart = -1;   // where the run of plain letters before the caret starts
  while (i > 0) {
    const auto [c, units] = codePointBefore(textBeforeCaret, i);
    if (c == u'\\')
      return int(end - (i - 1));
    const bool letter = QChar::isLetter(c);
    if (!letter && c != u'@' && c != u'*')
      break;
    if (!letter && lettersStart < 0)
      lettersStart = i;
    i -= units;
  }
  // No backslash heads the word: only the letters right before the caret count.
  if (lettersStart < 0)
    lettersStart = i;
  return int(end - lettersStart);
}

bool CompletionEntryMatches(const CompletionEntry &entry, QStringView word) {
  const QString &key = entry.insertText.isEmpty() ? entry.displayText : entry.insertText;
  return QStringView(key).startsWith(word, Qt::CaseSensitive);
}

CompletionEdit PlanCompletion(const QString &insertText, int typedLength, QChar endToken) {
  const QString &value = insertText;
  const int length = int(value.size());

  if (value.contains(u"\\begin")) {
    // An environment opens on a line of its own: the body gets an empty line between
    // \begin and \end.
    const int p = int(value.indexOf(u' ')) + 1;
    QString text = value;
    text.insert(p, u"\n\n");
    const int caret = value.contains(u"{}") ? p - 2 : p + 1;
    return {text, std::clamp(caret, 0, int(text.size()))};
  }

  int p = 0;
  if (const qsizetype pair = value.indexOf(u" \\"); pair >= 0)
    p = int(pair);   // behind the opening half of a pair such as \left( \right)
  else if (const qsizetype bracket = value.indexOf(u'['); bracket >= 0)
    p = int(bracket) + 1;
  else if (const qsizetype brace = value.indexOf(u'{'); brace >= 0)
    p = int(brace) + 1;
  else if (const qsizetype paren = value.indexOf(u'('); paren >= 0)
    p = int(paren) + 1;

  if (p > 0)
    return {value, p > typedLength ? p : length};
  QString text = value;
  if (IsCompletionEndToken(endToken))
    text.append(endToken);
  return {text, int(text.size())};
}
