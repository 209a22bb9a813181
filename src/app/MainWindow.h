#pragma once
// The main window.  It composes the editing panes, menus, tool bar and status bar, creates
// the subsystems and binds the menu table's actions to the commands they offer; it is the
// workbench those commands act through.  The subsystems own their state.

#include "app/CommandTable.h"
#include "config/AppSettings.h"
#include "platform/InputMethod.h"
#include "workbench/Workbench.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class Document;
class Authoring;
class DocumentController;
class EditingController;
class SpellController;
class HistoryController;
class InputMethodSwitcher;
class EditorPanes;
class HelpController;
enum class HelpTopic;

class InstanceCoordinator;
class LogPane;
class Prompts;
class QAction;
class OutlineController;
class ToolController;
class UserMenuController;
class SearchController;
class OutlinePanel;
class StatusPanels;
class TextEditor;
class TypesetController;
class ViewerController;

class MainWindow : public QMainWindow, public Workbench {
  Q_OBJECT
public:
  // `inputMethod`: the input method the window switches; fcitx5's when none is given.
  explicit MainWindow(QWidget *parent = nullptr, std::unique_ptr<InputMethod> inputMethod = nullptr);
  ~MainWindow() override;

  // Workbench
  TextEditor *activeEditor() const override;
  TextEditor *documentEditor() const override;
  Document &document() override { return *m_document; }
  TAppSettings &settings() override { return m_settings; }
  StatusPanels &statusPanels() override { return *m_status; }
  Prompts &prompts() override { return *m_prompts; }
  QWidget *mainWindow() override { return this; }
  void setCommandEnabled(const char *id, bool enabled) override { m_commands.setEnabled(id, enabled); }
  void setCommandChecked(const char *id, bool checked) override;
  bool isCommandChecked(const char *id) const override;

  // Replaces the message boxes and modal dialogs (tests answer in place of the user).
  void setPrompts(std::unique_ptr<Prompts> prompts);

  EditorPanes *panes() const { return m_panes; }
  DocumentController *documentController() const { return m_documents; }
  TypesetController *typesetController() const { return m_typeset; }
  EditingController *editing() const { return m_editing; }
  SpellController *spelling() const { return m_spell; }
  HistoryController *history() const { return m_history; }
  OutlineController *outline() const { return m_outline; }
  UserMenuController *userMenus() const { return m_userMenus; }
  ToolController *tools() const { return m_tools; }
  InputMethodSwitcher *inputMethodSwitcher() const { return m_switcher; }
  InstanceCoordinator *instances() const { return m_instances; }
  LogPane *logPane() const { return m_logPane; }
  HelpController *help() const { return m_help; }
  // The help page of `topic` in the one help window (the dialogs' Help buttons).
  void showHelp(HelpTopic topic);
  QAction *action(const char *id) const { return m_commands.action(id); }

  // The command line, processed once, when the window is first shown.
  void setCommandLine(const QStringList &args) { m_args = args; }

  void toggleStatusBar();
  void toggleHighlighting();
  // Writes the window's place and the editor settings to the settings file.
  void saveEditorSettings();
  // The Editor section in memory applied to the editors, menus and window, as at start-up.
  void applyEditorSettings();
  // The option menu's dialogs: the TeX environment and the editor settings.
  void showTeXEnvironmentDialog();
  void showEditorSettingsDialog();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void moveEvent(QMoveEvent *event) override;

private:
  void buildMenus();
  void buildToolBar();
  void buildCentral();
  void createSubsystems();
  void bindCommands();
  void loadSettings();
  void startFirstTime();
  void applySpellLanguage();
  void processCommandLine();
  bool askToSaveChanges();
  void finishClosing();
  void jumpTo(int line, int column);
  void showFileAt(const QString &file, int line);
  void yieldEditorKeys();
  void onTypesettingChanged(bool running);
  void onDocumentEdited();
  void onEditorStatusChanged();
  void onSplitChanged();
  void onActivePaneChanged(bool cloneActive);

  EditorPanes *m_panes = nullptr;
  TextEditor *m_asyLog = nullptr;
  LogPane *m_logPane = nullptr;
  OutlinePanel *m_sidePanel = nullptr;
  OutlineController *m_outline = nullptr;
  UserMenuController *m_userMenus = nullptr;
  ToolController *m_tools = nullptr;
  SearchController *m_search = nullptr;
  StatusPanels *m_status = nullptr;
  std::unique_ptr<Prompts> m_prompts;
  std::unique_ptr<InputMethod> m_inputMethod;
  Document *m_document = nullptr;
  DocumentController *m_documents = nullptr;
  InstanceCoordinator *m_instances = nullptr;
  TypesetController *m_typeset = nullptr;
  ViewerController *m_viewer = nullptr;
  EditingController *m_editing = nullptr;
  SpellController *m_spell = nullptr;
  HistoryController *m_history = nullptr;
  HelpController *m_help = nullptr;
  std::unique_ptr<Authoring> m_authoring;
  InputMethodSwitcher *m_switcher = nullptr;
  CommandTable m_commands{this};
  TAppSettings m_settings;
  QStringList m_args;
  bool m_shown = false;
  bool m_offerTeXSetup = false;
  bool m_closed = false;
};
