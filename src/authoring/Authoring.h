#pragma once
// What an insertion command works with: the active editor, the questions it asks and the
// input method it keeps out of the way while it asks.

#include <QString>
#include <functional>

class InputMethod;
class TextEditor;
class Workbench;

class Authoring {
public:
  Authoring(Workbench &bench, InputMethod &im) : m_bench(bench), m_im(im) {}

  Workbench &bench() { return m_bench; }
  InputMethod &inputMethod() { return m_im; }
  // Whether the automatic input-method control is on (the guard closes the input method only then).
  bool inputMethodControl() const;

  // The pane the user works in; the document's editor for the commands that always write there.
  TextEditor &editor();
  TextEditor &documentEditor();

  // Replaces the selection by `text` as one undo step ("\n" becomes the document's own line
  // break), then moves the caret by rows and columns from the end of the text.
  void insert(const QString &text, int caretRows = 0, int caretColumns = 0);
  void insertInto(TextEditor &editor, const QString &text, int caretRows = 0, int caretColumns = 0);

  // One question through the one-line dialog; false when cancelled.
  bool ask(const QString &title, const QString &prompt, QString &answer);
  // A whole number from `min` to `max` (counts above max are refused as invalid input, so an
  // absurd answer cannot hang the editor).  False on Cancel or an invalid answer.
  bool askNumber(const QString &title, const QString &prompt, int *value, int min = 1, int max = 10000,
                 const QString &initial = QString());
  bool askYesNo(const QString &text);

  // A heading command inserted `command` + "{" + `title` + "}" at `line` (the caret line before
  // the insertion): the structure panel, when open, takes it into its tree.
  void setHeadingListener(std::function<void(const QString &command, const QString &title, int line)> listener) {
    m_headingListener = std::move(listener);
  }
  void noteHeading(const QString &command, const QString &title, int line) {
    if (m_headingListener)
      m_headingListener(command, title, line);
  }

private:
  std::function<void(const QString &, const QString &, int)> m_headingListener;
  Workbench &m_bench;
  InputMethod &m_im;
};
