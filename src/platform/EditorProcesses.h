#pragma once
#include <QString>

// Starts another process of this program for `file` (no argument when empty), passing
// the name as one argument so blanks, quotes and "$" reach it unchanged.  Does not wait.
bool CreateNewEditorProcess(const QString &file);
