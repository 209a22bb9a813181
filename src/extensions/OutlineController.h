#pragma once
// The structure panel as a command: 文書構造(&D) opens and closes it beside the document's
// editor; a chosen heading moves the editor there; headings inserted from the Text menu join
// the open tree.  The panel and the split panes exclude each other.

#include "workbench/Command.h"

#include <QObject>

class OutlinePanel;
class Workbench;

class OutlineController : public QObject {
  Q_OBJECT
public:
  OutlineController(Workbench &bench, OutlinePanel &panel, QObject *parent = nullptr);

  CommandList commands();
  bool isOpen() const { return m_open; }
  void open();
  void close();
  // A heading command inserted `command` + "{" + `title` + "}" at `line`.
  void noteHeading(const QString &command, const QString &title, int line);

private:
  Workbench &m_bench;
  OutlinePanel &m_panel;
  bool m_open = false;
};
