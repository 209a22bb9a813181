#pragma once
// The list of TeX control sequences offered while a command name is typed.  It lives as a
// child widget of the editor's window, so the editor keeps the keyboard the whole time; the
// keys that steer the list are taken from the editor by an event filter.

#include "editing/CompletionList.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QKeyEvent;
class QListWidget;
class TextEditor;

class CompletionPopup : public QObject {
  Q_OBJECT
public:
  explicit CompletionPopup(TextEditor &editor, QObject *parent = nullptr);
  ~CompletionPopup() override;

  void setEntries(QList<CompletionEntry> entries);
  void setTriggerEnabled(bool on);   // typing "\" opens the list (after the interval); on by default
  void setTriggerInterval(int ms);   // default 500
  bool isVisible() const;
  QStringList visibleDisplayTexts() const;
  QString currentDisplayText() const;

  // A character another part of the program typed for the user (the input-method control
  // types the backslash itself): it counts as typed.
  void noteTyped(QChar character) { onCharAdded(character.unicode()); }

public Q_SLOTS:
  void showForWordAtCaret();
  void hide();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct Word {
    int line = 0;
    int column = 0;    // where the word starts (1-based, UTF-16)
    int length = 0;
    int start = 0;     // where the word starts as an index into the document
    QString text;
  };
  Word wordAtCaret() const;
  bool editable() const;
  bool open(const Word &word);
  void closeList();
  void refresh();
  bool handleKey(QKeyEvent *event);
  bool isListKey(const QKeyEvent *event) const;
  QChar endToken(const QKeyEvent *event) const;   // null when the key does not end the word
  void moveSelection(int rows);
  void pick(QChar endToken);
  void place();
  void onCharAdded(int character);
  void onTriggerTimeout();

  QPointer<TextEditor> m_editor;
  QPointer<QListWidget> m_list;
  QList<CompletionEntry> m_entries;
  QList<qsizetype> m_shown;     // indexes into m_entries, in list order
  QString m_word;               // the word the list was filtered on
  int m_wordStart = -1;
  bool m_forwarding = false;
  bool m_triggerEnabled = true;
  int m_triggerStart = -1;      // document index of the backslash that started the timer
  QTimer m_trigger;
};
