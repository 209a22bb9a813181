#include "extensions/OutlinePanel.h"

#include "editor/TextEditor.h"
#include "extensions/Outline.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

int DepthOf(const QTreeWidgetItem *item) {
  int depth = 0;
  for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
    ++depth;
  return depth;
}

// The placement of a new heading only looks at lines and depths, so titles are left out.
void AppendInDisplayOrder(QTreeWidgetItem *item, int depth, QList<OutlineNode> &nodes,
                          QList<QTreeWidgetItem *> &items) {
  nodes.append({QString(), OutlineNodeLine(item->text(0)), depth});
  items.append(item);
  for (int i = 0; i < item->childCount(); ++i)
    AppendInDisplayOrder(item->child(i), depth + 1, nodes, items);
}

// Expansion is kept by the view per row, so it is lost when items are taken out of the tree.
void CollectExpanded(QTreeWidgetItem *item, QList<QTreeWidgetItem *> &expanded) {
  if (item->isExpanded())
    expanded.append(item);
  for (int i = 0; i < item->childCount(); ++i)
    CollectExpanded(item->child(i), expanded);
}

}  // namespace

OutlinePanel::OutlinePanel(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SidePanel"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(3);

  auto *label = new QLabel(QStringLiteral("文書の構造"), this);
  label->setObjectName(QStringLiteral("Label1"));
  layout->addWidget(label);

  m_tree = new QTreeWidget(this);
  m_tree->setObjectName(QStringLiteral("TreeView1"));
  m_tree->setHeaderHidden(true);
  m_tree->setColumnCount(1);
  m_tree->setIndentation(19);
  m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tree->installEventFilter(this);
  layout->addWidget(m_tree, 1);

  auto *buttons = new QHBoxLayout;
  auto addButton = [&](const char *name, const QString &caption) {
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    buttons->addWidget(b);
    return b;
  };
  QPushButton *collapse = addButton("CollapseButton", QStringLiteral("縮小"));
  QPushButton *expand = addButton("ExpandButton", QStringLiteral("展開"));
  QPushButton *close = addButton("SidePanelCloseButton", QStringLiteral("閉じる"));
  layout->addLayout(buttons);

  connect(collapse, &QPushButton::clicked, m_tree, &QTreeWidget::collapseAll);
  connect(expand, &QPushButton::clicked, m_tree, &QTreeWidget::expandAll);
  connect(close, &QPushButton::clicked, this, &OutlinePanel::closeRequested);
  connect(m_tree, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem *item) { choose(item); });
}

void OutlinePanel::showOutlineOf(TextEditor &editor) {
  const Outline outline = ScanOutline(editor.documentText());
  m_topLevel = outline.topLevel;

  m_tree->setUpdatesEnabled(false);
  m_tree->clear();
  // Depths come in display order, so the latest item of each depth is the next one's parent.
  QTreeWidgetItem *latest[3] = {};
  QList<QTreeWidgetItem *> tops;
  for (const OutlineNode &node : outline.nodes) {
    const QStringList text(OutlineNodeText(node));
    QTreeWidgetItem *item = nullptr;
    if (node.depth == 0 || !latest[node.depth - 1]) {
      item = new QTreeWidgetItem(text);
      tops.append(item);
    } else {
      item = new QTreeWidgetItem(latest[node.depth - 1], text);
    }
    latest[DepthOf(item)] = item;
  }
  m_tree->addTopLevelItems(tops);
  m_tree->expandAll();
  m_tree->setUpdatesEnabled(true);
}

void OutlinePanel::addHeading(const QString &command, const QString &title, int line) {
  QList<OutlineNode> nodes;
  QList<QTreeWidgetItem *> items;
  for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
    AppendInDisplayOrder(m_tree->topLevelItem(i), 0, nodes, items);

  const OutlinePlacement place = PlaceInsertedHeading(nodes, m_topLevel, command, line);
  if (!place.listed)
    return;
  auto *item = new QTreeWidgetItem(QStringList(OutlineNodeText({title, line, place.depth})));
  if (place.index == 0) {
    m_tree->insertTopLevelItem(0, item);
    return;
  }

  QTreeWidgetItem *before = items[place.index - 1];
  if (place.depth == nodes[place.index - 1].depth + 1) {
    // The node before's own children come later in the text, so they follow as siblings.
    before->insertChild(0, item);
    before->setExpanded(true);
    return;
  }

  // Otherwise the new node follows the node before's ancestor of its own depth, and takes
  // over the nodes one level deeper than itself that come after it there, as the text
  // now has them under the new heading.
  QTreeWidgetItem *sibling = before;
  QTreeWidgetItem *firstBelow = nullptr;   // the ancestor one level under `sibling`
  while (DepthOf(sibling) > place.depth) {
    firstBelow = sibling;
    sibling = sibling->parent();
  }
  if (QTreeWidgetItem *parent = sibling->parent())
    parent->insertChild(parent->indexOfChild(sibling) + 1, item);
  else
    m_tree->insertTopLevelItem(m_tree->indexOfTopLevelItem(sibling) + 1, item);

  QList<QTreeWidgetItem *> moved;
  QList<QTreeWidgetItem *> expanded;
  const int from = firstBelow ? sibling->indexOfChild(firstBelow) + 1 : 0;
  while (sibling->childCount() > from) {
    CollectExpanded(sibling->child(from), expanded);
    moved.append(sibling->takeChild(from));
  }
  item->addChildren(moved);
  item->setExpanded(true);
  for (QTreeWidgetItem *e : expanded)
    e->setExpanded(true);
}

bool OutlinePanel::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_tree && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_tree->currentItem()) {
      choose(m_tree->currentItem());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void OutlinePanel::choose(const QTreeWidgetItem *item) {
  if (item)
    Q_EMIT headingChosen(OutlineNodeLine(item->text(0)));
}

void JumpToHeading(TextEditor &editor, int line) {
  const int column = editor.caretColumn();
  editor.setTopLine(line);
  editor.setCaret(line, column);
  editor.setFocus();
}
