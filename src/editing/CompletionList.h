#pragma once
// Completion of TeX control sequences: the word list, which entries fit the word being
// typed, and where a picked entry goes.  Pure, so that the popup only has to carry the
// result into the editor.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>

struct CompletionEntry {
  QString insertText;    // what goes into the document; may be empty
  QString displayText;   // what the list shows
  friend bool operator==(const CompletionEntry &, const CompletionEntry &) = default;
};

// One entry a line: "insert:\display", split at the first ":\" (the backslash belongs to
// the display text).  A line without ":\" is all display text with an empty insert text;
// blank lines are skipped.  LF, CR LF and a leading byte-order mark are accepted.
QList<CompletionEntry> ParseCompletionList(const QString &fileText);

// The characters that end a control word and pick the current entry when typed.
bool IsCompletionEndToken(QChar c);

// How many UTF-16 units at the end of `textBeforeCaret` (the caret's line up to the caret)
// form the word being completed: from the last backslash when only letters, "@" or "*"
// follow it, otherwise the letters directly before the caret (possibly none).  Letters are
// Unicode letters, as pTeX takes kanji and kana into control-sequence names (\西暦).
int CompletionWordLength(QStringView textBeforeCaret);

// Case-sensitive prefix match of `word` against the insert text, or against the display
// text for an entry without insert text.
bool CompletionEntryMatches(const CompletionEntry &entry, QStringView word);

// Where the picked entry goes: `typedLength` is how many characters of the word were already
// typed (they are replaced).  Returns the text that replaces the typed word (line breaks as
// "\n") and the caret's final offset from the start of that text (UTF-16 units).
struct CompletionEdit {
  QString text;
  int caretOffset;
  friend bool operator==(const CompletionEdit &, const CompletionEdit &) = default;
};
CompletionEdit PlanCompletion(const QString &insertText, int typedLength, QChar endToken /* QChar() when none */);
