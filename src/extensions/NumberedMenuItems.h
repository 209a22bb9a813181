#pragma once
// The items a controller adds to a menu from a table of its own: replaced all together when the
// table changes, numbered in the menu for the column rule of long menus.

#include <QList>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

class NumberedMenuItems {
public:
  // Removes the items added before (the menu may already have deleted some).
  void clear();
  // Adds the next item, for row `row` of the table (kept as the item's data).
  QAction *add(QMenu &menu, const QString &caption, const QString &objectName, int row, int itemsPerColumn);
  QList<QAction *> items() const;

private:
  QList<QPointer<QAction>> m_items;
};
