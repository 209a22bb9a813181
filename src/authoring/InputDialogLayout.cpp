#include "authoring/InputDialogLayout.h"

int InputDialogWidening(const QString &prompt) {
  const int length = int(prompt.size());
  return length > 32 ? 2 * (length - 30) : 0;
}

bool ParseWholeNumber(const QString &answer, int *value) {
  qsizetype start = 0;
  while (start < answer.size() && answer.at(start) == u' ')
    ++start;
  const QString rest = answer.mid(start);
  // toInt would also take blanks after the number, and a blank between sign and digits.
  if (rest.isEmpty() || rest.back().isSpace() || (rest.size() > 1 && rest.at(1).isSpace()))
    return false;
  bool ok = false;
  const int number = rest.toInt(&ok, 10);
  if (ok && value)
    *value = number;
  return ok;
}
