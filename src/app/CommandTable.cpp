#include "app/CommandTable.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

QAction *CommandTable::action(const char *id) const {
  return m_window->findChild<QAction *>(QString::fromLatin1(id));
}

void CommandTable::bindAction(QAction *action, std::function<void()> run) {
  QObject::connect(action, &QAction::triggered, m_window, [run = std::move(run)] { run(); });
  m_wanted[action] = !action->property("startsDisabled").toBool();
  apply(action);
}

void CommandTable::bind(const CommandList &commands) {
  for (const Command &command : commands) {
    QAction *a = action(command.id);
    if (!a) {
      qWarning("no action for command %s", command.id);
      continue;
    }
    if (!command.runWithTag) {
      bindAction(a, command.run);
      continue;
    }
    for (QAction *item : a->menu()->actions()) {
      if (item->isSeparator() || item->menu())
        continue;
      const int tag = item->data().toInt();
      bindAction(item, [run = command.runWithTag, tag] { run(tag); });
    }
  }
}

void CommandTable::disableUnbound(QWidget *menus) {
  for (QAction *a : menus->findChildren<QAction *>()) {
    if (a->isSeparator() || a->menu() || a->objectName().isEmpty() || m_wanted.contains(a))
      continue;
    m_wanted[a] = false;
    apply(a);
  }
}

void CommandTable::setEnabled(const char *id, bool enabled) {
  if (QAction *a = action(id)) {
    m_wanted[a] = enabled;
    apply(a);
  }
}

void CommandTable::holdBackEditing(bool holdBack) {
  m_holdBack = holdBack;
  for (QAction *a : std::as_const(m_editsText))
    apply(a);
}

void CommandTable::holdBack(const char *id, bool holdBack) {
  if (QAction *a = action(id)) {
    if (holdBack)
      m_heldBack.insert(a);
    else
      m_heldBack.remove(a);
    apply(a);
  }
}

void CommandTable::apply(QAction *a) {
  // Menus of the menu bar are not commands: they are enabled unless held back.
  const bool heldBack = m_heldBack.contains(a) || (m_holdBack && m_editsText.contains(a));
  a->setEnabled(m_wanted.value(a, true) && !heldBack);
}
