#pragma once
// The user menu: its items made from the table of the current language's section, the
// definition dialog, and the tool-bar command that puts the marked texts on the clipboard.

#include "extensions/NumberedMenuItems.h"
#include "extensions/UserMenuEntries.h"
#include "workbench/Command.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class InputMethod;
class QAction;
class QMenu;
class Workbench;

class UserMenuController : public QObject {
  Q_OBJECT
public:
  UserMenuController(Workbench &bench, InputMethod &im, QMenu *menu, QObject *parent = nullptr);

  // "UserMenuDef" (the definition dialog) and "ClipboardButton".
  CommandList commands();

  // Reads the section of the current language and makes the menu's items anew; also what a
  // change of the language calls.
  void load();
  // load() unless the table has been read already: the settings file is known only after the
  // window has read its settings.
  void ensureLoaded();

  // Replaces the active pane's selection by entry `index`'s text and moves the caret.
  void insertEntry(int index);
  void defineEntries();
  void copyToClipboard();

  const UserMenuTable &table() const { return m_table; }
  QList<QAction *> items() const;
  // Shown by the definition dialog's Help button.
  void setHelp(std::function<void()> help) { m_help = std::move(help); }
  // The pause between two texts put on the clipboard, so a clipboard history takes each.
  void setClipboardPause(int milliseconds) { m_clipboardPause = milliseconds; }

private:
  void save();
  void rebuildMenu();

  Workbench &m_bench;
  InputMethod &m_im;
  QPointer<QMenu> m_menu;
  UserMenuTable m_table;
  NumberedMenuItems m_items;
  std::function<void()> m_help;
  int m_clipboardPause = 300;
  bool m_loaded = false;
  bool m_copying = false;
};
