/*
 * Connects the Edit menu and the editor context menu to the workbench's editors. commands() maps
 * command ids to lambdas that look up the active editor each time they run. updateEditMenu() and
 * showContextMenu() enable entries from that editor's state. attachPane() registers each pane so
 * that the shared insert mode reaches all of them. setUpCompletion() creates or deletes the one
 * completion popup on the document editor and loads its word list; the "CompleteCommand" command
 * does nothing while that popup does not exist.
 */
#include "editing/EditingController.h"

#include "editing/BracketMatch.h"
#include "editing/CharClass.h"
#include "editing/CommentToggle.h"
#include "editing/CompletionList.h"
#include "editing/CompletionPopup.h"
#include "editor/TextEditor.h"
#include "workbench/Prompts.h"
#include "workbench/StatusPanels.h"
#include "workbench/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <functional>

namespace {
// 削除 only collapses the selection to its start; it never removes text.
void collapseSelection(TextEditor &editor) {
  // QScintilla reports -1 for all four values when nothing is selected, so the caret is then left
  // where it is.
  int line = 0, column = 0, endLine = 0, endColumn = 0;
  editor.getSelection(&line, &column, &endLine, &endColumn);
  if (line >= 0)
    editor.setCursorPosition(line, column);
}

bool clipboardHasText() {
  // mimeData() can be null, which is taken as no text.
  const QMimeData *data = QApplication::clipboard()->mimeData();
  return data && data->hasText();
}

// The context menu's items keep their own keys, shown in the menu.
struct ContextItem {
  const char *name;   // nullptr: a separator
  const char *caption;
  const char *keys;
};
// Menu order as listed; a null name makes a separator, and an empty key string ("削除") adds no key
// text to the caption.
const ContextItem kContextItems[] = {
    {"UndoPopMenu", "元に戻す(&U)", "Ctrl+Z"},
    {"RedoPopMenu", "やり直し(&R)", "Ctrl+Y"},
    {nullptr, nullptr, nullptr},
    {"CutPopMenu", "切り取り(&T)", "Ctrl+X"},
    {"CopyPopMenu", "コピー(&C)", "Ctrl+C"},
    {"PastePopMenu", "貼り付け(&P)", "Ctrl+V"},
    {"DeletePopMenu", "削除(&D)", ""},
    {nullptr, nullptr, nullptr},
    {"SelectAllPopMenu", "すべて選択(&A)", "Ctrl+A"},
};
} // namespace

// One menu serves every pane. Actions are found again by objectName in showContextMenu, so the
// names here and there must match.
EditingController::EditingController(Workbench &bench, QObject *parent) : QObject(parent), m_bench(bench) {
  m_contextMenu = new QMenu(bench.mainWindow());
  m_contextMenu->setObjectName(QStringLiteral("PopupMenu1"));
  for (const ContextItem &item : kContextItems) {
    if (!item.name) {
      m_contextMenu->addSeparator();
      continue;
    }
    QAction *a = m_contextMenu->addAction(QString::fromUtf8(item.caption));
    a->setObjectName(QString::fromLatin1(item.name));
    // Shown, not bound: the editor and the Edit menu own these keys.
    if (*item.keys)
      a->setText(a->text() + QLatin1Char('\t') + QString::fromLatin1(item.keys));
  }
}

bool EditingController::canEdit(const TextEditor &editor) const { return !editor.isViewOnly() && !editor.isReadOnly(); }

CommandList EditingController::commands() {
  // Binds a QsciScintilla member function; the editor is fetched when the command runs, not when
  // the list is built.
  auto onEditor = [this](void (QsciScintilla::*op)()) {
    return [this, op] { (m_bench.activeEditor()->*op)(); };
  };
  return {
      {"Undo", onEditor(&QsciScintilla::undo)},
      {"Redo", onEditor(&QsciScintilla::redo)},
      {"CutEdit", onEditor(&QsciScintilla::cut)},
      {"CopyEdit", onEditor(&QsciScintilla::copy)},
      {"PasteEdit", onEditor(&QsciScintilla::paste)},
      {"SelectAllMenu", [this] { m_bench.activeEditor()->selectAll(); }},
      {"DeleteEdit", [this] { collapseSelection(*m_bench.activeEditor()); }},
      {"InsertModeOn", [this] { toggleInsertMode(); }},
      {"Comment1", [this] { toggleComment(); }},
      {"FindBracketMenu", [this] { goToMatchingBracket(); }},
      {"ReConvertMenu", [this] { reconvert(); }},
      {"CompleteCommand", [this] {
         // The popup is attached to the document editor only, so other editors are ignored;
         // m_completion is null while completion is switched off.
         if (m_completion && m_bench.activeEditor() == m_bench.documentEditor())
           m_completion->showForWordAtCaret();
       }},
  };
}

void EditingController::attachPane(TextEditor *editor) {
  // Null entries are dropped before the new pane is added; the pane starts in the current insert
  // mode.
  m_panes.removeAll(nullptr);
  m_panes.append(editor);
  editor->setInsertMode(m_insertMode);
  editor->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(editor, &QWidget::customContextMenuRequested, this,
          [this, editor](const QPoint &pos) { showContextMenu(editor, pos); });
}

void EditingController::showContextMenu(TextEditor *editor, const QPoint &pos) {
  // Copy and Delete need only a selection; the other items also need an editable editor.
  const bool editable = canEdit(*editor);
  const bool selection = editor->hasSelectedText();
  auto item = [this](const char *name) { return m_contextMenu->findChild<QAction *>(QLatin1String(name)); };
  item("UndoPopMenu")->setEnabled(editable && editor->isUndoAvailable());
  item("RedoPopMenu")->setEnabled(editable && editor->isRedoAvailable());
  item("CutPopMenu")->setEnabled(editable && selection);
  item("CopyPopMenu")->setEnabled(selection);
  item("PastePopMenu")->setEnabled(editable && clipboardHasText());
  item("DeletePopMenu")->setEnabled(selection);
  // exec blocks until the menu closes and returns null when it is dismissed.
  QAction *chosen = m_contextMenu->exec(editor->mapToGlobal(pos));
  if (!chosen)
    return;
  const QString name = chosen->objectName();
  if (name == QLatin1String("UndoPopMenu"))
    editor->undo();
  else if (name == QLatin1String("RedoPopMenu"))
    editor->redo();
  else if (name == QLatin1String("CutPopMenu"))
    editor->cut();
  else if (name == QLatin1String("CopyPopMenu"))
    editor->copy();
  else if (name == QLatin1String("PastePopMenu"))
    editor->paste();
  else if (name == QLatin1String("DeletePopMenu"))
    collapseSelection(*editor);
  else if (name == QLatin1String("SelectAllPopMenu"))
    editor->selectAll();
}

void EditingController::updateEditMenu() {
  TextEditor *ed = m_bench.activeEditor();
  const bool selection = ed->hasSelectedText();
  m_bench.setCommandEnabled("PasteEdit", clipboardHasText());
  // "Comment1" needs a selection, the same condition toggleComment checks.
  for (const char *id : {"CutEdit", "CopyEdit", "DeleteEdit", "Comment1"})
    m_bench.setCommandEnabled(id, selection);
  m_bench.setCommandEnabled("Undo", ed->isUndoAvailable());
  m_bench.setCommandEnabled("Redo", ed->isRedoAvailable());
}

void EditingController::enableEditMenu() {
  // Everything is enabled unconditionally; toggleComment still checks the selection and
  // editability itself.
  for (const char *id : {"PasteEdit", "CutEdit", "CopyEdit", "DeleteEdit", "Comment1", "Undo", "Redo"})
    m_bench.setCommandEnabled(id, true);
}

QString CompletionListPath() {
  // Beside the program (a build, or a copy unpacked anywhere), else in the installed data.
  const QDir dir(QCoreApplication::applicationDirPath());
  // For a program in /x/bin the second choice is /x/share/quorlix/TeXCommands.txt; with neither
  // file the result is an empty path.
  const QString beside = dir.filePath(QStringLiteral("TeXCommands.txt"));
  if (QFile::exists(beside))
    return beside;
  const QString installed = dir.filePath(QStringLiteral("../share/quorlix/TeXCommands.txt"));
  return QFile::exists(installed) ? QDir::cleanPath(installed) : QString();
}

// Switching completion off deletes the popup. Later calls reuse the existing popup, apply the
// trigger settings and reload the list.
void EditingController::setUpCompletion(const TAppSettings::EditorSection &settings) {
  if (!settings.CompletionProposal) {
    delete m_completion;
    m_completion = nullptr;
    return;
  }
  if (!m_completion)
    m_completion = new CompletionPopup(*m_bench.documentEditor(), this);
  m_completion->setTriggerEnabled(settings.CompletionTrigger);
  m_completion->setTriggerInterval(settings.ComletetionInterval);
  QFile file(CompletionListPath());
  // An empty path is rejected before open(). A missing list keeps the entries the popup already
  // had, while the new trigger settings stay applied.
  if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
    m_bench.prompts().showPlain(QStringLiteral("TeXCommand.txt がありません!"));
    return;
  }
  // The file is read as UTF-8; setEntries closes any list that is showing.
  m_completion->setEntries(ParseCompletionList(QString::fromUtf8(file.readAll())));
}

void EditingController::toggleComment() {
  TextEditor *ed = m_bench.activeEditor();
  if (!ed->hasSelectedText() || !canEdit(*ed))
    return;
  // The whole selection is replaced by the toggled text, so the first line's "%" decides for every
  // line.
  ed->replaceSelection(ToggleComment(ed->selectionText()));
}

void EditingController::goToMatchingBracket() {
  TextEditor *ed = m_bench.activeEditor();
  const int caret = ed->caretIndex();
  const BracketMatch match = FindMatchingBracket(ed->documentText(), caret);
  if (match.outcome == BracketMatch::NoToken)
    return;
  // Top line and visible line count are taken before the caret moves, because moving it can scroll
  // the view.
  const int top = ed->topLine();
  const int visibleLines = int(ed->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
  if (match.outcome == BracketMatch::NotFound)
    m_bench.prompts().showConfirmation(QStringLiteral("対応する %1 は見つかりません").arg(match.counterpart));
  ed->setCaretIndex(match.position);
  // The view stays where it was while the target is in it.
  const int line = ed->caretLine();
  if (line >= top && line < top + visibleLines)
    ed->setTopLine(top);
}

void EditingController::toggleInsertMode() {
  // The flag, the menu check mark, every live pane and the status panel are updated together.
  m_insertMode = !m_insertMode;
  m_bench.setCommandChecked("InsertModeOn", m_insertMode);
  for (TextEditor *pane : std::as_const(m_panes))
    if (pane)
      pane->setInsertMode(m_insertMode);
  m_bench.statusPanels().setPanelText(StatusPanels::InsertMode,
                                      m_insertMode ? QStringLiteral("挿入") : QStringLiteral("上書き"));
}

void EditingController::selectCharRun(TextEditor &editor) {
  if (editor.hasSelectedText())
    return;
  const int line = editor.caretLine();
  const int column = editor.caretColumn();
  // caretColumn is 1-based, so column - 1 is the index into the line: caret at column 3 gives
  // index 2, and a run of 4 selects columns 3 to 7.
  const int length = CharRunLength(editor.lineText(line), column - 1);
  if (length > 0)
    editor.select(line, column, line, column + length);
}

void EditingController::reconvert() {
  TextEditor *ed = m_bench.activeEditor();
  // An existing selection is kept as it is; only an empty one grows to the character run at the
  // caret.
  selectCharRun(*ed);
  // fcitx5 takes no request to convert a given text again: the text is left selected, and
  // stays as it is, for the input method's own reconversion key.
  m_bench.statusPanels().showMessage(QStringLiteral("再変換: 入力メソッドは選択範囲の再変換の要求を受け付けません"), 5000);
}
