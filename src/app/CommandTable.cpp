/*
 * Binds the window's actions, found by object name, to command callbacks, and keeps each action's
 * enabled state as what its subsystem wants combined with the hold-backs in force. bind looks up
 * each command id and binds a plain command to its action, or a tagged command to every leaf item
 * of that action's submenu, passing the item's data as the tag. Every state change ends in apply,
 * which recomputes isEnabled and copies the result to the action and to its shortcut action, if it
 * has one. So m_wanted, m_heldBack, m_holdBack and m_editsText must be updated before apply runs.
 */
#include "app/CommandTable.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

QAction *CommandTable::action(const char *id) const {
  return m_window->findChild<QAction *>(QString::fromLatin1(id));
}

void CommandTable::bindAction(QAction *action, std::function<void()> command) {
  // The command is moved into the lambda, and both triggered connections below copy it. The
  // after-command hook runs after the command, so it sees the command's effects.
  auto run = [this, command = std::move(command)] {
    command();
    if (m_afterCommand)
      m_afterCommand();
  };
  // With the window as the context object, the connection ends when the window is destroyed.
  QObject::connect(action, &QAction::triggered, m_window, run);
  // A hidden item gets a second action on the window with the same handler and the item's name
  // plus "Shortcut". The changed connection copies the item's shortcut and context to it each time
  // they change, including when settings set them later.
  if (!action->isVisible()) {
    auto *standIn = new QAction(m_window);
    standIn->setObjectName(action->objectName() + QStringLiteral("Shortcut"));
    m_window->addAction(standIn);
    QObject::connect(standIn, &QAction::triggered, m_window, [run] { run(); });
    QObject::connect(action, &QAction::changed, standIn, [standIn, action] {
      standIn->setShortcut(action->shortcut());
      standIn->setShortcutContext(action->shortcutContext());
    });
    // Recorded so that apply keeps the shortcut action enabled exactly when the item is.
    m_standIns.insert(action, standIn);
  }
  m_bound.insert(action);
  // The first wish comes from the property buildMenus sets. A missing property reads as false, so
  // the action starts enabled. Binding an action again overwrites its wish.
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
    // The named action must carry a submenu here. Example: items whose data is 1, 2 and 3 run
    // runWithTag(1), runWithTag(2) and runWithTag(3). Separators and nested submenus are passed
    // over.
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
    // An action that already has a wish, from bind or setEnabled, is left alone, as are
    // separators, submenu actions and unnamed actions.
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

bool CommandTable::isEnabled(QAction *a) const {
  // Menus of the menu bar are not commands: they are enabled unless held back.
  const bool heldBack = m_heldBack.contains(a) || (m_holdBack && m_editsText.contains(a));
  // An action that never got a wish counts as wanted, and a hold-back beats the wish. Example:
  // wanted true, with the clone active and the action marked as editing text, gives false.
  return m_wanted.value(a, true) && !heldBack;
}

void CommandTable::apply(QAction *a) {
  a->setEnabled(isEnabled(a));
  if (QAction *standIn = m_standIns.value(a))
    standIn->setEnabled(isEnabled(a));
}

QList<QKeySequence> CommandTable::shortcuts() const {
  QList<QKeySequence> out;
  // Only bound actions that have a key are listed, in the set's order, and a key two actions share
  // appears twice.
  for (const QAction *a : m_bound)
    if (!a->shortcut().isEmpty())
      out.append(a->shortcut());
  return out;
}
