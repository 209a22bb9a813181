#pragma once
// The document-structure side panel: a tree of the document's headings ("title;line"), with
// buttons to collapse, expand and close it.  A chosen heading is reported as its line; the
// window moves the editor there with JumpToHeading.

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class TextEditor;

class OutlinePanel : public QWidget {
  Q_OBJECT
public:
  explicit OutlinePanel(QWidget *parent = nullptr);

  // Rebuilds the tree from the editor's text, all expanded.  Only reads the editor, so its
  // caret and scroll position stay where they are.
  void showOutlineOf(TextEditor &editor);
  // Adds a heading that was just inserted at `line` (the caret line before the insertion) to
  // the tree as it stands, without scanning the document again.  Headings the tree does not
  // list are ignored.
  void addHeading(const QString &command, const QString &title, int line);

  QTreeWidget *tree() const { return m_tree; }

Q_SIGNALS:
  // A node was clicked or Enter was pressed on it.
  void headingChosen(int line);
  void closeRequested();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void choose(const QTreeWidgetItem *item);

  QTreeWidget *m_tree = nullptr;
  int m_topLevel = -1;   // of the document last shown
};

// Shows `line` at the top of the editor with the caret on it, in the column the caret had,
// and gives the editor the keyboard focus.
void JumpToHeading(TextEditor &editor, int line);
