#pragma once
// The editing commands of the Edit menu and the editors' context menu, the comment toggle,
// the jump to the matching bracket, insert/overwrite and the character run at the caret.
// They act on the active editor of the workbench.

#include "config/AppSettings.h"
#include "workbench/Command.h"

#include <QObject>
#include <QList>
#include <QPoint>
#include <QPointer>

class CompletionPopup;
class QMenu;
class TextEditor;
class Workbench;

// Where the completion word list is: beside the program, else in the installed data folder;
// empty when neither has it.
QString CompletionListPath();

class EditingController : public QObject {
  Q_OBJECT
public:
  explicit EditingController(Workbench &bench, QObject *parent = nullptr);

  CommandList commands();

  // A pane of the document: it gets the editors' context menu and follows the insert mode.
  void attachPane(TextEditor *editor);
  // Run when the Edit menu opens: enables its items by the clipboard and the active editor.
  void updateEditMenu();
  // Run when it closes: its keys act again whatever the menu showed.
  void enableEditMenu();
  // Completion from the word list beside the program, when the settings ask for it.
  void setUpCompletion(const TAppSettings::EditorSection &settings);
  CompletionPopup *completion() const { return m_completion; }

  void toggleComment();
  void goToMatchingBracket();
  void toggleInsertMode();
  // Selects the run of characters of one class starting at the caret (nothing when there is
  // a selection already or the caret is at the end of its line).
  void selectCharRun(TextEditor &editor);
  void reconvert();

  QMenu *contextMenu() const { return m_contextMenu; }

private:
  void showContextMenu(TextEditor *editor, const QPoint &pos);
  bool canEdit(const TextEditor &editor) const;

  Workbench &m_bench;
  QMenu *m_contextMenu = nullptr;
  CompletionPopup *m_completion = nullptr;
  bool m_insertMode = true;
  QList<QPointer<TextEditor>> m_panes;
};
