#pragma once
// What every insertion command is built from: the text replaces the selection as one undo
// step, and the caret is then moved relative to where it ends.

#include <QString>

class TextEditor;

// Moves the caret by rows and columns.  A column move that would pass the start of the row
// lands instead that many columns to the left of the end of the row above (the displayed
// row, under word wrap).
void MoveCaretWrapping(TextEditor &editor, int rows, int columns);

// An empty environment, with the caret on its empty middle line.
void InsertEnvironment(TextEditor &editor, const QString &name);
