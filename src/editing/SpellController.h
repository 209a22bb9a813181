#pragma once
// Spell checking of the document: the dictionary language, the underlining of misspelt
// words in the part of the document in view, the context menu's spelling items
// (suggestions, adding to the personal dictionary, the next misspelling, the language), and
// the loading of dictionaries off the window's thread.

#include "editing/SpellLanguages.h"
#include "editing/SpellWords.h"
#include "workbench/Command.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QSet>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class SpellChecker;
class TextEditor;
class Workbench;

class SpellController : public QObject {
  Q_OBJECT
public:
  // Adds the spelling items to `contextMenu` (the editors' context menu).  The dictionaries
  // are looked for in `folders`, by default the program's folders.
  SpellController(Workbench &bench, QMenu &contextMenu, const QStringList &folders, QObject *parent = nullptr);
  SpellController(Workbench &bench, QMenu &contextMenu, QObject *parent = nullptr);
  ~SpellController() override;

  // The keys of adding a word and of the next misspelling (F5, F6 by default).
  CommandList commands();

  // The language the TeX language setting implies, at start-up: only American English
  // starts checking, its dictionary loaded in the background.
  void applyStartupLanguage(int languageId);
  // A language of the menu; 0 stops checking.
  void chooseLanguage(int languageId);
  void setUnderlineColor(const QColor &color);
  // While the window is split the context menu's spelling items stay as they were.
  void setWindowSplit(bool split) { m_split = split; }

  const QList<SpellDictionary> &dictionaries() const { return m_dictionaries; }
  // The language whose dictionary is in use or on its way; 0 for none.
  int languageId() const { return m_languageId; }
  bool isLoading() const { return m_loading; }
  // A dictionary is ready and checking is on.
  bool isChecking() const;
  bool isMisspelt(const QString &word);
  // The lines in view wait to be checked or marked (the marks follow each change at the
  // next turn of the event loop).
  bool marksPending() const { return m_markQueued; }

  // The context menu's items.
  void addWordAtCaret();
  void goToNextMisspelling();
  void replaceWordAtCaret(const QString &replacement);

Q_SIGNALS:
  // A chosen dictionary has been loaded (or failed to load) and checking goes on with it.
  void dictionaryReady(int languageId);

private:
  struct Loaded;
  void buildMenu(QMenu &contextMenu);
  void updateMenu();
  void selectDictionary(int languageId);
  void startLoading(const SpellDictionary &dictionary);
  void takeLoaded(int generation, std::shared_ptr<Loaded> loaded);
  void retireChecker();
  void showLanguage(int languageId);
  QString wordAtCaret(int *line = nullptr, SpellWordSpan *span = nullptr) const;

  void onTextChanging(long position);
  void onStyleChanged(int position, int length);
  void noteDirtyLines(int from, int to);
  void queueMarking();
  void markVisibleLines();
  void markLine(int line, bool byStyle);
  void clearMarks();

  Workbench &m_bench;
  TextEditor *m_editor;
  QList<SpellDictionary> m_dictionaries;
  std::shared_ptr<SpellChecker> m_checker;
  QSet<QString> m_personalWords;
  QString m_personalPath;
  int m_languageId = 0;
  bool m_enabled = false;
  bool m_loading = false;
  int m_generation = 0;
  bool m_split = false;
  QColor m_underline = Qt::red;

  QMenu *m_suggestions = nullptr;
  QAction *m_addWord = nullptr;
  QAction *m_nextMisspelling = nullptr;
  QMenu *m_languages = nullptr;
  QActionGroup *m_languageGroup = nullptr;
  QAction *m_noLanguage = nullptr;

  // The lines whose marks are up to date: those in view at the last marking, except the
  // dirty ones changed since.
  bool m_markQueued = false;
  bool m_marksShown = false;
  bool m_allDirty = true;
  int m_markedFirst = 0, m_markedLast = -1;
  int m_dirtyFrom = 1, m_dirtyTo = 0;
  int m_markedLineCount = -1;
  std::vector<SpellWordSpan> m_words;
};
