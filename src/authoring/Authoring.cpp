/*
 * Implements Authoring's access to the editors and its questions through the workbench. insert and
 * insertInto replace the selection in an editor, ask shows the one-line input dialog, and
 * askNumber and askYesNo are built on ask and on the workbench's prompts.
 */
#include "authoring/Authoring.h"

#include "authoring/InputDialog.h"
#include "authoring/InputDialogLayout.h"
#include "authoring/Insertion.h"
#include "config/AppSettings.h"
#include "editor/TextEditor.h"
#include "workbench/Prompts.h"
#include "workbench/Workbench.h"

bool Authoring::inputMethodControl() const { return const_cast<Workbench &>(m_bench).settings().Editor.IMEAutoCtrl; }

TextEditor &Authoring::editor() { return *m_bench.activeEditor(); }

TextEditor &Authoring::documentEditor() { return *m_bench.documentEditor(); }

void Authoring::insert(const QString &text, int caretRows, int caretColumns) {
  insertInto(editor(), text, caretRows, caretColumns);
}

void Authoring::insertInto(TextEditor &ed, const QString &text, int caretRows, int caretColumns) {
  // A view-only or read-only editor takes nothing: the call returns quietly and the caret stays
  // where it was.
  if (ed.isViewOnly() || ed.isReadOnly())
    return;
  ed.replaceSelection(text);
  // For (0, 0) MoveCaretWrapping is skipped, so the caret stays where replaceSelection left it.
  if (caretRows != 0 || caretColumns != 0)
    MoveCaretWrapping(ed, caretRows, caretColumns);
}

bool Authoring::ask(const QString &title, const QString &prompt, QString &answer) {
  return ExecuteInputDialog(m_bench.prompts(), m_bench.mainWindow(), title, prompt, answer);
}

bool Authoring::askNumber(const QString &title, const QString &prompt, int *value, int min, int max,
                          const QString &initial) {
  QString answer = initial;
  int number = 0;
  // Cancel, an answer ParseWholeNumber rejects, or a number outside min..max all return false with
  // *value untouched; with the defaults, 0 or 10001 is refused.
  if (!ask(title, prompt, answer) || !ParseWholeNumber(answer, &number) || number < min || number > max)
    return false;
  *value = number;
  return true;
}

bool Authoring::askYesNo(const QString &text) { return m_bench.prompts().askYesNo(text); }
