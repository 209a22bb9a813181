#pragma once
// The tools menu: its items made from the table of the settings file, the tools dialog, and
// running a tool on the document, detached or with its output in the log pane.

#include "extensions/NumberedMenuItems.h"
#include "extensions/ToolEntries.h"
#include "typeset/ProcessRunner.h"
#include "workbench/Command.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class InputMethod;
class LogPane;
class QAction;
class QMenu;
class Workbench;

class ToolController : public QObject {
  Q_OBJECT
public:
  ToolController(Workbench &bench, InputMethod &im, LogPane *logPane, QMenu *menu, QObject *parent = nullptr);

  // "ToolDef": the tools dialog.
  CommandList commands();

  void load();
  // load() unless the table has been read already: the settings file is known only after the
  // window has read its settings.
  void ensureLoaded();

  void runTool(int index);
  void defineTools();

  const ToolTable &table() const { return m_table; }
  QList<QAction *> items() const;
  // Shown by the dialog's Help button.
  void setHelp(std::function<void()> help) { m_help = std::move(help); }

private:
  void save();
  void rebuildMenu();

  Workbench &m_bench;
  InputMethod &m_im;
  QPointer<LogPane> m_logPane;
  QPointer<QMenu> m_menu;
  ToolTable m_table;
  NumberedMenuItems m_items;
  ProcessRunner m_runner;
  std::function<void()> m_help;
  bool m_loaded = false;
};
