/*
 * Holds the document's editor in a splitter and, while split, a view-only clone of the same
 * document in the splitter's first slot. setSplit creates or removes the clone and sets the
 * orientation and the two halves. The application-wide focus signal feeds onFocusChanged, which
 * records which pane last took the focus. Each change of split or active pane is announced by a
 * signal.
 */
#include "app/EditorPanes.h"

#include "editor/TextEditor.h"

#include <QApplication>
#include <QSplitter>
#include <QVBoxLayout>

EditorPanes::EditorPanes(QWidget *parent)
    : QWidget(parent), m_splitter(new QSplitter(this)), m_editor(new TextEditor(m_splitter)) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_splitter);
  m_splitter->setObjectName(QStringLiteral("PaneSplitter"));
  m_splitter->setHandleWidth(3);
  m_splitter->setChildrenCollapsible(false);
  m_splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: palette(highlight); }"));
  m_editor->setObjectName(QStringLiteral("DocumentEditor"));
  m_splitter->addWidget(m_editor);
  // Focus changes anywhere in the application arrive here, but only widgets inside one of the two
  // panes change the active pane.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { onFocusChanged(now); });
}

EditorPanes::~EditorPanes() { disconnect(qApp, nullptr, this, nullptr); }

// The clone counts only while it exists: the QPointer becomes null once the clone is deleted, and
// setSplit clears it at once.
TextEditor *EditorPanes::activeEditor() const { return m_cloneActive && m_clone ? m_clone.data() : m_editor; }

void EditorPanes::createClone() {
  auto *clone = new TextEditor;
  clone->setObjectName(QStringLiteral("CloneEditor"));
  clone->setViewOnly(true);
  clone->showDocumentOf(*m_editor);
  // Index 0 puts the clone above the editor when stacked, and to its left when side by side.
  m_splitter->insertWidget(0, clone);
  m_clone = clone;
  // The clone opens at the editor's top line, so both panes first show the same place.
  clone->setTopLine(m_editor->topLine());
  Q_EMIT cloneCreated(clone);
}

void EditorPanes::setSplit(Split split) {
  if (split == m_split)
    return;
  if (split == Split::None) {
    m_split = split;
    if (m_clone) {
      m_clone->hide();
      // Later: the request may come from inside one of the clone's own events.
      m_clone->deleteLater();
      // Cleared at once, so activeEditor and yieldEditorKeys stop using the clone before the
      // deferred deletion happens.
      m_clone = nullptr;
    }
    setCloneActive(false);
    m_editor->setFocus();
    Q_EMIT splitChanged(m_split);
    return;
  }
  // Switching between Stacked and SideBySide keeps the existing clone, and only the orientation
  // and sizes change.
  const bool created = !m_clone;
  m_split = split;
  m_splitter->setOrientation(split == Split::Stacked ? Qt::Vertical : Qt::Horizontal);
  if (created)
    createClone();
  const int whole = split == Split::Stacked ? m_splitter->height() : m_splitter->width();
  // Halves the splitter along the split direction, giving an odd pixel to the clone. Example: 801
  // gives 401 to the clone and 400 to the editor.
  m_splitter->setSizes({whole - whole / 2, whole / 2});
  // A new clone does not become active: commands keep acting on the editor until the clone takes
  // the focus.
  if (created)
    setCloneActive(false);
  Q_EMIT splitChanged(m_split);
}

void EditorPanes::onFocusChanged(QWidget *now) {
  // With no split, or when the focus leaves the application (now is null), the active pane stays
  // as it is.
  if (m_split == Split::None || !now)
    return;
  if (m_clone && (now == m_clone || m_clone->isAncestorOf(now)))
    setCloneActive(true);
  else if (now == m_editor || m_editor->isAncestorOf(now))
    setCloneActive(false);
}

void EditorPanes::setCloneActive(bool active) {
  m_cloneActive = active;
  Q_EMIT activePaneChanged(active);
}
