/*
 * Runs Find, Replace, find-again, go to line, first and last line and web search on the
 * workbench's active editor. The search text, options, replacement and the fromCaret flag live in
 * m_state, which takeDialogAnswers fills from the dialogs; setSearchText also enables the two
 * find-again commands. Matching runs on a cached copy of the editor's text from textOf, in UTF-16
 * indexes, and results are converted back to Scintilla byte positions through its UTF-16 line
 * index. Replacing visits the matches one at a time with a confirmation dialog beside each, all
 * inside one undo action. During that run it keeps its own copy of the text in step with the
 * editor.
 */
#include "editing/SearchController.h"

#include "authoring/InputDialog.h"
#include "config/AppSettings.h"
#include "editing/CharClass.h"
#include "editing/SearchDialogs.h"
#include "editor/TextEditor.h"
#include "platform/InputMethod.h"
#include "workbench/Prompts.h"
#include "workbench/StatusPanels.h"
#include "workbench/Workbench.h"

#include <QApplication>
#include <QDesktopServices>

using B = QsciScintillaBase;

namespace {

// Status messages go after a while: while one shows, the status bar hides its panels.
constexpr int kMessageTimeout = 5000;

// Conversions between indexes into documentText() (UTF-16 units) and Scintilla's byte
// positions, through Scintilla's UTF-16 line index instead of counting from the text's start.
long positionOfIndex(const TextEditor &editor, int index) {
  // The line holding the index, then the index's offset within that line added to the line's byte
  // start; index 12 on a line starting at index 10 moves two code units past that line's first
  // byte.
  const long line = editor.SendScintilla(B::SCI_LINEFROMINDEXPOSITION, (unsigned long)index, B::SC_LINECHARACTERINDEX_UTF16);
  const long lineIndex = editor.SendScintilla(B::SCI_INDEXPOSITIONFROMLINE, (unsigned long)line, B::SC_LINECHARACTERINDEX_UTF16);
  const long lineStart = editor.SendScintilla(B::SCI_POSITIONFROMLINE, (unsigned long)line);
  return editor.SendScintilla(B::SCI_POSITIONRELATIVECODEUNITS, (unsigned long)lineStart, long(index - lineIndex));
}

int indexOfPosition(const TextEditor &editor, long position) {
  const long line = editor.SendScintilla(B::SCI_LINEFROMPOSITION, (unsigned long)position);
  const long lineIndex = editor.SendScintilla(B::SCI_INDEXPOSITIONFROMLINE, (unsigned long)line, B::SC_LINECHARACTERINDEX_UTF16);
  const long lineStart = editor.SendScintilla(B::SCI_POSITIONFROMLINE, (unsigned long)line);
  // The line's UTF-16 start plus the code units between the line's first byte and the position.
  return int(lineIndex + editor.SendScintilla(B::SCI_COUNTCODEUNITS, (unsigned long)lineStart, position));
}

struct SelectionRange {
  int start, end;
};
// Scintilla reports the selection's lower end as its start, whichever side the caret is on.
SelectionRange selectionOf(const TextEditor &editor) {
  return {indexOfPosition(editor, editor.SendScintilla(B::SCI_GETSELECTIONSTART)),
          indexOfPosition(editor, editor.SendScintilla(B::SCI_GETSELECTIONEND))};
}

// Selects a range with the caret at its end, or at its start for a backward search, and
// scrolls it into view.
void selectRange(TextEditor &editor, int start, int end, bool caretAtStart) {
  const long from = positionOfIndex(editor, start);
  const long to = positionOfIndex(editor, end);
  // A backward search leaves the caret at the match's start, so the next backward search continues
  // before it.
  const long anchor = caretAtStart ? to : from;
  const long caret = caretAtStart ? from : to;
  editor.SendScintilla(B::SCI_SETSEL, (unsigned long)anchor, caret);
  editor.SendScintilla(B::SCI_SCROLLRANGE, (unsigned long)anchor, caret);
  // Vertical caret moves then keep the new column.
  editor.SendScintilla(B::SCI_CHOOSECARETX);
}

void placeCaret(TextEditor &editor, int index) {
  editor.SendScintilla(B::SCI_GOTOPOS, (unsigned long)positionOfIndex(editor, index));
  editor.SendScintilla(B::SCI_CHOOSECARETX);
}

// Replaces a range of the text with one change of Scintilla's (REPLACETARGET takes a byte
// count, so NUL characters survive).
void replaceRange(TextEditor &editor, int start, int end, const QString &text) {
  const QByteArray bytes = text.toUtf8();
  editor.SendScintilla(B::SCI_SETTARGETRANGE, (unsigned long)positionOfIndex(editor, start), positionOfIndex(editor, end));
  editor.SendScintilla(B::SCI_REPLACETARGET, (uintptr_t)bytes.size(), bytes.constData());
}

// Line breaks typed into a replacement take the document's style, as typed text does.
QString withDocumentLineBreaks(const TextEditor &editor, QString text) {
  // CR LF is folded before lone CR so one break never becomes two; "a\r\nb" becomes "a\nb", then
  // "a\r\nb" again in CR LF mode.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  switch (editor.SendScintilla(B::SCI_GETEOLMODE)) {
  case B::SC_EOL_CRLF: text.replace(u'\n', QStringLiteral("\r\n")); break;
  case B::SC_EOL_CR: text.replace(u'\n', u'\r'); break;
  default: break;
  }
  return text;
}

// However many replacements a run makes, one undo takes them all back.
class UndoGroup {
public:
  // The action ends in the destructor, so a break out of the replace loop still closes it.
  explicit UndoGroup(TextEditor &editor) : m_editor(editor) { m_editor.SendScintilla(B::SCI_BEGINUNDOACTION); }
  ~UndoGroup() { m_editor.SendScintilla(B::SCI_ENDUNDOACTION); }
  UndoGroup(const UndoGroup &) = delete;
  UndoGroup &operator=(const UndoGroup &) = delete;

private:
  TextEditor &m_editor;
};

} // namespace

SearchController::SearchController(Workbench &bench, InputMethod &inputMethod, QObject *parent, UrlOpener openUrl)
    : QObject(parent), m_bench(bench), m_inputMethod(inputMethod), m_openUrl(std::move(openUrl)) {
  // Without a caller's opener, the desktop's URL handler opens the search page.
  if (!m_openUrl)
    m_openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };
  // An empty search text starts with find-again disabled.
  setSearchText(QString());
  // The window enables every command it binds, after its subsystems are made: say it again
  // once it has.
  QMetaObject::invokeMethod(this, [this] { setSearchText(m_state.searchText); }, Qt::QueuedConnection);
}

CommandList SearchController::commands() {
  return {
      {"FindMenu", [this] { find(); }},
      {"ReplaceMenu", [this] { replace(); }},
      {"FindNextMenu", [this] { findAgain(false); }},
      {"findPrevMenu", [this] { findAgain(true); }},
      {"JumpMenu", [this] { jumpToLine(); }},
      {"GoTopMenu", [this] { goToFirstLine(); }},
      {"GoBottomMenu", [this] { goToLastLine(); }},
      {"GoogleSearch", [this] { searchWeb(); }},
  };
}

void SearchController::setSearchText(const QString &text) {
  m_state.searchText = text;
  m_bench.setCommandEnabled("FindNextMenu", !text.isEmpty());
  m_bench.setCommandEnabled("findPrevMenu", !text.isEmpty());
}

void SearchController::takeDialogAnswers(const SearchDialog &dialog) {
  const QString &file = m_bench.settings().SettingsFile;
  // The history is stored only when there is a settings file to hold it.
  if (!file.isEmpty()) {
    QString error;
    // The lists are a convenience: a settings file that cannot be written does not stop the search.
    if (!dialog.store(&error))
      qWarning("search history not written: %s", qPrintable(error));
  }
  const SearchDialogOptions options = dialog.options();
  m_state.caseSensitive = options.matchCase;
  m_state.wholeWords = options.wholeWord;
  m_state.regularExpression = options.regExp;
  m_state.fromCursor = options.fromCursor;
  m_state.backwards = options.backwards;
  // find and replace set fromCaret after each run, so find-again continues from the selection.
  m_state.fromCaret = options.fromCursor;
  setSearchText(dialog.searchText());
}

SearchOptions SearchController::searchOptions(bool backwards) const {
  SearchOptions options;
  options.caseSensitive = m_state.caseSensitive;
  options.wholeWords = m_state.wholeWords;
  options.regularExpression = m_state.regularExpression;
  options.backwards = backwards;
  return options;
}

bool SearchController::patternUsable(const TextMatcher &matcher) {
  if (matcher.isValid())
    return true;
  // An invalid matcher with no error string fails without a message.
  if (!matcher.errorString().isEmpty())
    m_bench.statusPanels().showMessage(QStringLiteral("正規表現が正しくありません: %1").arg(matcher.errorString()),
                                       kMessageTimeout);
  return false;
}

const QString &SearchController::textOf(TextEditor &editor) {
  // The cache belongs to one editor: a different editor drops the old connection and forces a
  // reread, and any text change marks it stale.
  if (m_cachedEditor != &editor) {
    disconnect(m_cacheWatch);
    m_cachedEditor = &editor;
    m_cacheValid = false;
    // Every view of a document hears of every change to it, whichever view made it.
    m_cacheWatch = connect(&editor, &TextEditor::textChanging, this, [this] { m_cacheValid = false; });
  }
  if (!m_cacheValid) {
    m_cachedText = editor.documentText();
    m_cacheValid = true;
  }
  return m_cachedText;
}

// ---- Commands ---------------------------------------------------------------------------

void SearchController::find() {
  TextEditor *editor = m_bench.activeEditor();
  if (!editor)
    return;
  if (editor->hasSelectedText()) {
    setSearchText(editor->selectionText());
  } else if (m_state.searchText.isEmpty()) {
    const int line = editor->caretLine();
    const int column = editor->caretColumn();
    if (const int length = CharRunLength(editor->lineText(line), column - 1); length > 0) {
      editor->select(line, column, line, column + length);
      setSearchText(editor->selectionText());
    }
  }
  InputMethodPause pause(m_inputMethod, m_bench.settings().Editor.IMEAutoCtrl);
  SearchDialog dialog(m_bench.mainWindow(), m_bench.settings().SettingsFile);
  dialog.setSearchText(m_state.searchText);
  if (m_bench.prompts().runDialog(dialog) != QDialog::Accepted)
    return;
  takeDialogAnswers(dialog);
  // An accepted dialog with empty text searches nothing.
  if (m_state.searchText.isEmpty())
    return;
  search(*editor, m_state.backwards);
  m_state.fromCaret = true;
}

void SearchController::replace() {
  TextEditor *editor = m_bench.activeEditor();
  if (!editor)
    return;
  // One pause for the dialog and every question of the run that follows it.
  InputMethodPause pause(m_inputMethod, m_bench.settings().Editor.IMEAutoCtrl);
  ReplaceDialog dialog(m_bench.mainWindow(), m_bench.settings().SettingsFile);
  dialog.setSearchText(m_state.searchText);
  dialog.setReplaceText(m_state.replaceText);
  if (m_bench.prompts().runDialog(dialog) != QDialog::Accepted)
    return;
  takeDialogAnswers(dialog);
  // Kept so the next Replace dialog offers it again.
  m_state.replaceText = dialog.replaceText();
  if (m_state.searchText.isEmpty())
    return;
  replaceMatches(*editor);
  m_state.fromCaret = true;
}

void SearchController::findAgain(bool backwards) {
  TextEditor *editor = m_bench.activeEditor();
  if (editor && !m_state.searchText.isEmpty())
    search(*editor, backwards);
}

void SearchController::jumpToLine() {
  TextEditor *editor = m_bench.activeEditor();
  if (!editor)
    return;
  QString answer;
  {
    InputMethodPause pause(m_inputMethod, m_bench.settings().Editor.IMEAutoCtrl);
    // The inner block ends the pause once the dialog closes, before the caret moves.
    answer = ShowInputDialog(m_bench.prompts(), m_bench.mainWindow(), QStringLiteral("指定行への移動"),
                             QStringLiteral("行番号 または 行番号, 桁番号 "), QString());
  }
  // Only an answer that ParseGoToLineAnswer accepts moves the caret.
  if (const std::optional<LinePosition> position = ParseGoToLineAnswer(answer))
    editor->goToLine(position->line, position->column);
}

void SearchController::goToFirstLine() {
  if (TextEditor *editor = m_bench.activeEditor())
    editor->setCaret(1, editor->caretColumn());
}

void SearchController::goToLastLine() {
  if (TextEditor *editor = m_bench.activeEditor())
    editor->setCaret(editor->lineCount(), editor->caretColumn());
}

void SearchController::searchWeb() {
  TextEditor *editor = m_bench.activeEditor();
  // Without a selection the query is built from an empty string.
  m_openUrl(GoogleSearchUrl(editor && editor->hasSelectedText() ? editor->selectionText() : QString()));
}

// ---- Searching and replacing ------------------------------------------------------------

void SearchController::search(TextEditor &editor, bool backwards) {
  // Clears an earlier not-found message before searching again.
  m_bench.statusPanels().clearMessage();
  const TextMatcher matcher(m_state.searchText, searchOptions(backwards));
  if (!patternUsable(matcher))
    return;
  const QString &text = textOf(editor);
  const SelectionRange selection = selectionOf(editor);
  // The selection is passed as UTF-16 indexes, the same units as the cached text.
  const TextMatch match = FindFromSelection(text, matcher, selection.start, selection.end, m_state.fromCaret);
  if (!match.found()) {
    notFound(editor, backwards);
    return;
  }
  selectRange(editor, match.start, match.end(), backwards);
}

void SearchController::notFound(TextEditor &editor, bool backwards) {
  QApplication::beep();
  m_bench.statusPanels().showMessage(QStringLiteral("検索文字列が見つかりません"), kMessageTimeout);
  // The selection collapses to its end, or to its start when backwards, so an earlier match is no
  // longer selected.
  const long position = editor.SendScintilla(backwards ? B::SCI_GETSELECTIONSTART : B::SCI_GETSELECTIONEND);
  editor.SendScintilla(B::SCI_SETEMPTYSELECTION, (unsigned long)position);
  editor.SendScintilla(B::SCI_CHOOSECARETX);
}

int SearchController::askToReplace(TextEditor &editor, int start) {
  ConfirmReplaceDialog dialog(m_bench.mainWindow(), m_state.searchText);
  // Sized first so the dialog's final size is known when it is positioned.
  dialog.adjustSize();
  const long position = positionOfIndex(editor, start);
  const int x = int(editor.SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, position));
  const int y = int(editor.SendScintilla(B::SCI_POINTYFROMPOSITION, 0UL, position));
  const long lineNumber = editor.SendScintilla(B::SCI_LINEFROMPOSITION, (unsigned long)position);
  const int lineHeight = int(editor.SendScintilla(B::SCI_TEXTHEIGHT, (unsigned long)lineNumber));
  // A one-pixel-wide rectangle covering the match's line, in screen coordinates, from the match's
  // viewport point and that line's height.
  const QRect line(editor.viewport()->mapToGlobal(QPoint(x, y)), QSize(1, lineHeight));
  const QRect window = m_bench.mainWindow() ? m_bench.mainWindow()->frameGeometry() : editor.window()->frameGeometry();
  dialog.move(ConfirmDialogPosition(window, line, dialog.size()));
  return m_bench.prompts().runDialog(dialog);
}

// Every match in the scope in turn, each selected and asked about, until the user replaces
// all the rest at once.  The scope takes in the selection, so a match just found is
// replaced too: forwards it starts at the selection's start, backwards it ends at its end.
void SearchController::replaceMatches(TextEditor &editor) {
  m_bench.statusPanels().clearMessage();
  // Read-only and view-only editors are left untouched, with no message.
  if (editor.isViewOnly() || editor.isReadOnly())
    return;
  const bool backwards = m_state.backwards;
  const TextMatcher matcher(m_state.searchText, searchOptions(backwards));
  if (!patternUsable(matcher))
    return;
  const QString replacement = withDocumentLineBreaks(editor, m_state.replaceText);
  // A copy, changed along with the editor, so the search goes on in the text as it now is.
  QString text = textOf(editor);
  const SelectionRange selection = selectionOf(editor);
  // From the caret, a forward run starts at the selection's start and a backward one at its end,
  // so a selected match is included; otherwise the whole text, from 0 or from its end.
  int position = m_state.fromCaret ? (backwards ? selection.end : selection.start) : (backwards ? int(text.size()) : 0);
  int replaced = 0;
  int caret = -1;
  {
    UndoGroup undo(editor);
    while (position >= 0 && position <= text.size()) {
      const TextMatch match = matcher.find(text, position);
      if (!match.found())
        break;
      selectRange(editor, match.start, match.end(), backwards);
      const int answer = askToReplace(editor, match.start);
      if (answer == ConfirmReplaceDialog::Replace) {
        // The replacement text for this match comes from the matcher and the replacement pattern.
        const QString with = ReplacementFor(matcher, replacement, match);
        replaceRange(editor, match.start, match.end(), with);
        // The copy is kept in step so later match indexes agree with the editor.
        text.replace(match.start, match.length, with);
        ++replaced;
        // Forwards, a match at 5 replaced by "abcd" puts the caret at 9, and the search resumes
        // there without rescanning the inserted text.
        caret = backwards ? match.start : match.start + int(with.size());
        if (backwards)
          position = match.length > 0 ? match.start : PreviousSearchLimit(text, match.start);
        else
          position = match.length > 0 ? caret : NextSearchStart(text, caret);
      } else if (answer == ConfirmReplaceDialog::Skip) {
        if (backwards)
          position = match.length > 0 ? match.start : PreviousSearchLimit(text, match.start);
        else
          position = match.length > 0 ? match.end() : NextSearchStart(text, match.end());
      } else if (answer == ConfirmReplaceDialog::ReplaceAll) {
        // The rest of the scope in one pass and one change of the editor's text, however
        // many matches it has.
        const int from = backwards ? 0 : match.start;
        const int to = backwards ? match.end() : int(text.size());
        const ReplaceAllResult all = ReplaceAll(text, from, to, matcher, replacement);
        replaceRange(editor, from, to, all.text);
        replaced += all.count;
        // The caret goes to the first replacement's start when backwards, or to the last one's
        // end.
        caret = backwards ? all.firstStart : all.lastEnd;
        break;
      } else {
        // Any other answer stops the run; the replacements made so far stay.
        break;
      }
    }
  }
  // Skipping every match or cancelling at the first one also ends in the not-found beep and
  // message.
  if (replaced == 0) {
    notFound(editor, backwards);
    return;
  }
  // The caret goes after the last change, or before it when backwards.
  if (caret >= 0)
    placeCaret(editor, caret);
}
