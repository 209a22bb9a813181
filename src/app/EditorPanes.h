#pragma once
// The editing area: the document's editor and, while the window is split, a second view of
// the same document above it or to its left (the clone).  The clone always shows the
// current text and never changes it.  Whichever pane last had the focus is the active one:
// the pane commands act on.

#include <QPointer>
#include <QWidget>

class QSplitter;
class TextEditor;

class EditorPanes : public QWidget {
  Q_OBJECT
public:
  enum class Split { None, Stacked, SideBySide };

  explicit EditorPanes(QWidget *parent = nullptr);
  // Stops following the focus before the panes are destroyed: deleting them moves the focus.
  ~EditorPanes() override;

  TextEditor *documentEditor() const { return m_editor; }
  TextEditor *clone() const { return m_clone; }
  TextEditor *activeEditor() const;
  bool isCloneActive() const { return m_cloneActive; }

  Split split() const { return m_split; }
  // Splits, switches between the two layouts (the clone stays as it is), or removes the
  // split, which gives the focus back to the document's editor.
  void setSplit(Split split);
  // The Window menu's items: choosing the layout shown now removes the split.
  void toggleSplit(Split split) { setSplit(m_split == split ? Split::None : split); }

Q_SIGNALS:
  void splitChanged(EditorPanes::Split split);
  void activePaneChanged(bool cloneActive);
  // A new clone exists: the window connects what both panes share (double click).
  void cloneCreated(TextEditor *clone);

private:
  void createClone();
  void onFocusChanged(QWidget *now);
  void setCloneActive(bool active);

  QSplitter *m_splitter;
  TextEditor *m_editor;
  QPointer<TextEditor> m_clone;
  Split m_split = Split::None;
  bool m_cloneActive = false;
};
