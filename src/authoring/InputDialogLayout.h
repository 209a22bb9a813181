#pragma once
// The question dialog's layout rule: a long prompt widens the prompt column (and the dialog)
// instead of wrapping into many lines.

#include <QString>

// Pixels to add for `prompt` (at 120 dots per inch): 2 per character beyond 30, for prompts
// longer than 32 characters.
int InputDialogWidening(const QString &prompt);

// An answer as a whole number: blanks before it and a sign are allowed, nothing else.
// Returns false for anything else, an empty answer included.
bool ParseWholeNumber(const QString &answer, int *value);
