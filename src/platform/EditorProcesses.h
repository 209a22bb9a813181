#pragma once
#include <QString>
#include <QStringList>

// Starts another process of this program for `file` (no argument when empty), passing
// the name as one argument so blanks, quotes and "$" reach it unchanged.  Does not wait.
bool CreateNewEditorProcess(const QString &file);

// Starts another process of this program with `arguments` ("/j12" and a file, say), each
// passed as one argument.  Does not wait.
bool StartEditorProcess(const QStringList &arguments);
