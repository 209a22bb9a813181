#pragma once
// The file history of the File menu and its window, and the project file: the document that
// typesetting uses in place of the one shown.

#include "workbench/Command.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class DocumentController;
class InputMethod;
class QAction;
class QMenu;
class Workbench;

class HistoryController : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    // Shows `file` at the position in another window that has it open; false when none has.
    std::function<bool(const QString &file, int line, int column)> showElsewhere;
    // Starts a new window on `file` at the position.
    std::function<bool(const QString &file, int line, int column)> startWindow;
  };
  HistoryController(Workbench &bench, DocumentController &documents, InputMethod &im, Hooks hooks,
                    QObject *parent = nullptr);

  CommandList commands();

  // The File menu is opening: its history items are made anew from the settings file.
  void rebuildMenu(QMenu *fileMenu);
  void add(const QString &path, int line, int column);
  void openEntry(int index);
  QStringList entries() const { return m_history; }

  void chooseProject();
  void setProject(const QString &path);
  // The viewer that started this window by an inverse search knows the PDF it shows: the
  // .tex file beside it becomes the project.  `viewerPid` is the process that started us.
  void inferProjectFromViewer(qint64 viewerPid);

private:
  void load();
  void save();
  void clearEntries();

  Workbench &m_bench;
  DocumentController &m_documents;
  InputMethod &m_im;
  Hooks m_hooks;
  QStringList m_history;
  QList<QPointer<QAction>> m_items;   // the history's items in the File menu
  QPointer<QMenu> m_more;             // its submenu for the entries past the first five
  bool m_openingEntry = false;
};

// Where zathura's instance `pid` shows its document, asked over D-Bus; empty when it cannot tell.
QString ZathuraDocument(qint64 pid);
