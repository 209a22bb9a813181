#pragma once
// The Search menu: find and replace through their dialogs, the next and previous match, the
// jump to a line, the text's first and last line, and a web search for the selection.  They
// act on the active editor of the workbench.

#include "editing/TextSearch.h"
#include "workbench/Command.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class InputMethod;
class SearchDialog;
class TextEditor;
class Workbench;

// What the last search from a dialog asked for: the next and previous match repeat it.  It
// belongs to the window and is not stored; the settings file keeps the dialogs' own options.
struct SearchState {
  QString searchText;
  QString replaceText;
  bool backwards = false;
  bool caseSensitive = false;
  bool wholeWords = false;
  bool regularExpression = false;
  bool fromCursor = true;
  // Searches start at the caret.  Off until the first search from a dialog, and for that one
  // search when its dialog says not to search from the caret: it covers the whole text.
  bool fromCaret = false;
};

class SearchController : public QObject {
  Q_OBJECT
public:
  using UrlOpener = std::function<void(const QUrl &)>;

  // `openUrl` shows a web page; QDesktopServices::openUrl when none is given.
  SearchController(Workbench &bench, InputMethod &inputMethod, QObject *parent = nullptr, UrlOpener openUrl = {});

  CommandList commands();
  const SearchState &state() const { return m_state; }

  void find();
  void replace();
  void findAgain(bool backwards);
  void jumpToLine();
  void goToFirstLine();
  void goToLastLine();
  void searchWeb();

private:
  void setSearchText(const QString &text);
  void takeDialogAnswers(const SearchDialog &dialog);
  SearchOptions searchOptions(bool backwards) const;
  bool patternUsable(const TextMatcher &matcher);
  void search(TextEditor &editor, bool backwards);
  void replaceMatches(TextEditor &editor);
  int askToReplace(TextEditor &editor, int start);
  void notFound(TextEditor &editor, bool backwards);
  const QString &textOf(TextEditor &editor);

  Workbench &m_bench;
  InputMethod &m_inputMethod;
  UrlOpener m_openUrl;
  SearchState m_state;
  // The active editor's text as a QString, kept until the text changes: converting a large
  // document again for every F3 would cost more than the search.
  QPointer<TextEditor> m_cachedEditor;
  QMetaObject::Connection m_cacheWatch;
  QString m_cachedText;
  bool m_cacheValid = false;
};
