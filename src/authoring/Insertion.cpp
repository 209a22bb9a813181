/*
 * Moves the caret by rows and columns, and inserts an empty environment with the caret two rows up
 * from where the insertion leaves it.
 */
#include "authoring/Insertion.h"

#include "editor/TextEditor.h"

void MoveCaretWrapping(TextEditor &editor, int rows, int columns) {
  const int line = editor.caretLine();
  const int column = editor.caretColumn();
  if (column + columns >= 0) {
    editor.setCaret(line + rows, column + columns);
    return;
  }
  // At column 2 with columns -5: one row further up, to that line's end, then 5 columns left.
  editor.setCaret(line + rows - 1, column);
  editor.SendScintilla(editor.wordWrapOn() ? QsciScintillaBase::SCI_LINEENDDISPLAY : QsciScintillaBase::SCI_LINEEND);
  editor.setCaret(editor.caretLine(), editor.caretColumn() + columns);
}

void InsertEnvironment(TextEditor &editor, const QString &name) {
  editor.replaceSelection(QStringLiteral("\\begin{%1}\n\n\\end{%1}\n").arg(name));
  MoveCaretWrapping(editor, -2, 0);
}
