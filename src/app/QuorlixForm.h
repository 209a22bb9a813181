/*
 * Declares the main window, a QMainWindow that holds the settings by value and keeps pointers to
 * two text editors, a side tree, the tool bar, the status panels, the input method and the
 * document, instance, typeset and viewer controllers. Other code reaches the subsystems through
 * the const accessors and the editor through editor(). Qt events arrive in the protected
 * overrides, while the Form*, build* and wire* routines are private and are not slots.
 */
#pragma once
// TQuorlixForm: the main window.  It composes the editor, menus, tool bar and status bar and
// wires them to the subsystems; the subsystems own their state.

#include "config/AppSettings.h"

#include <QMainWindow>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeWidget;
class DocumentController;
class InstanceCoordinator;
class InputMethod;
class StatusPanels;
class TextEditor;
class TypesetController;
class ViewerController;

class TQuorlixForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TQuorlixForm(QWidget *parent = nullptr);
  ~TQuorlixForm() override;

  static QString captionSuffix() { return QStringLiteral(" - Quorlix"); }
  static QString untitledName() { return QStringLiteral("新規ファイル"); }
  // The document's full path, or "新規ファイル": the caption without its suffix.
  QString DocumentName() const;
  void setDocumentName(const QString &name);

  // Only SynEdit1 is exposed; SynEdit2 stays private to the window.
  TextEditor *editor() const { return SynEdit1; }
  StatusPanels *statusPanels() const { return m_status; }
  // Returns a reference to the window's own settings, so callers change them in place, and they
  // live as long as the window.
  TAppSettings &settings() { return m_settings; }
  DocumentController *document() const { return m_document; }
  InstanceCoordinator *instances() const { return m_instances; }
  TypesetController *typeset() const { return m_typeset; }
  QAction *action(const char *name) const;

  // These are public and unguarded, so any code holding the window may change the project name and
  // the history list; FTopIndex starts at 0.
  QString ProjectName;
  QStringList FHisList;
  int FTopIndex = 0;

  // Processes the command line once, when the window is first shown.
  void setCommandLine(const QStringList &args) { m_args = args; }

public Q_SLOTS:
  void FileExitClick();
  void DisplayStatusBarClick();
  void HilightMenuClick();
  void SaveEditorSetting();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void moveEvent(QMoveEvent *event) override;

private:
  void FormCreate();
  void FormShow();
  bool FormCloseQuery();
  void FormDestroy();
  void FormResize();
  void SynEdit1Change();
  void SynEdit1StatusChange();

  void buildMenus();
  void buildToolBar();
  void buildCentral();
  void loadSettings();
  void applySpellLanguage();
  void wireDocumentCommands();
  void wireInstanceCommands();
  void wireTypesetCommands();
  void jumpTo(int line, int column);

  // Every widget and subsystem pointer starts null, so none may be used before the window's setup
  // code assigns it.
  TextEditor *SynEdit1 = nullptr;
  TextEditor *SynEdit2 = nullptr;
  QWidget *SidePanel = nullptr;
  QTreeWidget *TreeView1 = nullptr;
  QToolBar *ToolBar1 = nullptr;
  StatusPanels *m_status = nullptr;
  InputMethod *m_inputMethod = nullptr;
  DocumentController *m_document = nullptr;
  InstanceCoordinator *m_instances = nullptr;
  TypesetController *m_typeset = nullptr;
  ViewerController *m_viewer = nullptr;
  TAppSettings m_settings;
  QStringList m_args;
  bool m_shown = false;
  bool m_destroyed = false;
};
