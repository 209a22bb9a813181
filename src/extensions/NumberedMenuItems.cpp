#include "extensions/NumberedMenuItems.h"

#include "extensions/UserMenuEntries.h"

#include <QAction>
#include <QMenu>

void NumberedMenuItems::clear() {
  for (const QPointer<QAction> &item : std::as_const(m_items))
    delete item.data();
  m_items.clear();
}

QAction *NumberedMenuItems::add(QMenu &menu, const QString &caption, const QString &objectName, int row,
                                int itemsPerColumn) {
  QAction *item = menu.addAction(caption);
  item->setObjectName(objectName);
  item->setData(row);
  // A Qt menu has no column breaks: it wraps into columns or scrolls by itself when it is
  // taller than the screen.  The rule is kept on the item for whoever lays it out.
  item->setProperty("startsMenuColumn", StartsMenuColumn(int(m_items.size()) + 1, itemsPerColumn));
  m_items << item;
  return item;
}

QList<QAction *> NumberedMenuItems::items() const {
  QList<QAction *> out;
  for (const QPointer<QAction> &item : m_items)
    if (item)
      out << item.data();
  return out;
}
