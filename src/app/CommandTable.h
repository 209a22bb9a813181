#pragma once
// The window's actions bound to the commands the subsystems offer, and who decides whether
// each can run: its subsystem says so, and while the view-only clone pane is active the
// actions that edit text are held back whatever their subsystem says.

#include "workbench/Command.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QSet>

class QAction;
class QWidget;

class CommandTable {
public:
  explicit CommandTable(QWidget *window) : m_window(window) {}

  QAction *action(const char *id) const;

  // Runs after every command: the window gives the keyboard back to the editor, so keys
  // never stay with the menu bar after a command chosen from the keyboard.
  void setAfterCommand(std::function<void()> after) { m_afterCommand = std::move(after); }

  // An action that changes the text (from the menu table's rows).
  void markEditsText(QAction *action) { m_editsText.insert(action); }
  // Runs each command from the action of its id, or from every item of the submenu it
  // names.  A bound action is enabled unless it starts disabled (the "startsDisabled"
  // property the menu table sets).
  void bind(const CommandList &commands);
  // Disables every item under `menus` that no command was bound to: it is there to hold
  // its place, not to be chosen.
  void disableUnbound(QWidget *menus);

  void setEnabled(const char *id, bool enabled);
  // Holds back every action that changes the text.
  void holdBackEditing(bool holdBack);
  // Holds back one action, whatever its subsystem says.
  void holdBack(const char *id, bool holdBack);

private:
  void bindAction(QAction *action, std::function<void()> run);
  void apply(QAction *action);
  bool isEnabled(QAction *action) const;

public:
  // The shortcuts of every bound action: the editor control gives these keys up.  An item
  // nobody serves yet leaves the control its key (Ctrl+C copies until the Edit menu does).
  QList<QKeySequence> shortcuts() const;

private:
  // Qt disables an invisible action, shortcut included; a hidden item's shortcut is served
  // by a stand-in action of the window.
  QHash<QAction *, QAction *> m_standIns;

  QWidget *m_window;
  QHash<QAction *, bool> m_wanted;  // what the action's subsystem says
  QSet<QAction *> m_editsText;
  QSet<QAction *> m_heldBack;
  QSet<QAction *> m_bound;
  std::function<void()> m_afterCommand;
  bool m_holdBack = false;
};
