/*
 * Builds the main editing window: the hidden outline panel, the splittable editing panes with the
 * Asymptote log below them, menus and a toolbar built from tables, the status bar, and then the
 * subsystem controllers, whose commands are bound to menu actions by object name. The order
 * matters: the menus must exist before the toolbar and the subsystems look up their actions and
 * menus, and the subsystems before bindCommands and loadSettings. The command line is served on
 * the first show, which then starts listening to other instances. Closing asks to save, then
 * finishClosing saves the settings and tidies the typeset output once, from closeEvent or the
 * destructor.
 */
#include "app/MainWindow.h"

#include "app/CommandLine.h"
#include "authoring/Authoring.h"
#include "authoring/AuthoringCommands.h"
#include "app/EditorPanes.h"
#include "app/EditorSetup.h"
#include "app/InstanceCoordinator.h"
#include "app/MenuTable.h"
#include "app/ToolIcons.h"
#include "config/EditorSettingsDialog.h"
#include "config/IniFile.h"
#include "config/TeXEnvironmentDialog.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/HistoryController.h"
#include "extensions/OutlineController.h"
#include "extensions/OutlinePanel.h"
#include "extensions/ToolController.h"
#include "extensions/UserMenuController.h"
#include "editing/CompletionPopup.h"
#include "editing/EditingController.h"
#include "editing/InputMethodSwitcher.h"
#include "editing/SearchController.h"
#include "editing/SpellController.h"
#include "editor/TextEditor.h"
#include "platform/EditorProcesses.h"
#include "platform/Fcitx5InputMethod.h"
#include "platform/LanguageNames.h"
#include "typeset/HelpController.h"
#include "typeset/LogPane.h"
#include "typeset/TypesetController.h"
#include "typeset/ViewerController.h"
#include "workbench/Prompts.h"
#include "workbench/StatusPanels.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>
#include <unistd.h>
#include <functional>

namespace {
// Runs one step of a multi-step procedure so that a failure in it does not stop the rest.
void runStep(const char *what, const std::function<void()> &step) {
  // Catches std::exception and anything else, so a failing step only logs a warning and the caller
  // goes on to its next step.
  try {
    step();
  } catch (const std::exception &e) {
    qWarning("%s: %s", what, e.what());
  } catch (...) {
    qWarning("%s failed", what);
  }
}
} // namespace

// Without an input method argument the Fcitx5 one is used. The document is a QObject child of the
// window.
MainWindow::MainWindow(QWidget *parent, std::unique_ptr<InputMethod> inputMethod)
    : QMainWindow(parent), m_prompts(std::make_unique<MessageBoxPrompts>(this)),
      m_inputMethod(inputMethod ? std::move(inputMethod) : std::make_unique<Fcitx5InputMethod>()),
      m_document(new Document(this)) {
  setObjectName(QStringLiteral("TQuorlixForm"));
  setWindowTitle(Document::captionFor(m_document->name()));
  buildCentral();
  buildMenus();
  buildToolBar();
  m_status = new StatusPanels(this);
  m_status->setObjectName(QStringLiteral("StatusBar"));
  setStatusBar(m_status);
  createSubsystems();
  bindCommands();

  documentEditor()->setDocumentText(QString());
  loadSettings();
  // The change mark is cleared after the empty text is set and the settings are applied, so the
  // window starts unmarked.
  m_status->setPanelText(StatusPanels::ChangeMark, QString());
  // Needs both m_spell and the settings just read, so it comes last.
  applySpellLanguage();
}

MainWindow::~MainWindow() {
  // Closing work still runs when the window is destroyed without a close event, and m_closed keeps
  // it from running twice.
  if (!m_closed)
    finishClosing();
}

TextEditor *MainWindow::activeEditor() const { return m_panes->activeEditor(); }

TextEditor *MainWindow::documentEditor() const { return m_panes->documentEditor(); }

void MainWindow::setCommandChecked(const char *id, bool checked) {
  if (QAction *a = action(id))
    a->setChecked(checked);
}

// A missing action reads as unchecked.
bool MainWindow::isCommandChecked(const char *id) const {
  const QAction *a = action(id);
  return a && a->isChecked();
}

void MainWindow::setPrompts(std::unique_ptr<Prompts> prompts) { m_prompts = std::move(prompts); }

void MainWindow::buildCentral() {
  auto *central = new QWidget(this);
  auto *columns = new QHBoxLayout(central);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(3);

  // The document-structure panel starts closed.
  m_sidePanel = new OutlinePanel(central);
  // Starts at 200 pixels, and resizeEvent keeps a visible panel between 200 and 300.
  m_sidePanel->setFixedWidth(200);
  m_sidePanel->hide();
  columns->addWidget(m_sidePanel);

  // The log pane has a splitter of its own around the editing panes, which split inside.
  auto *editors = new QSplitter(Qt::Vertical, central);
  editors->setObjectName(QStringLiteral("LogPaneSplitter"));
  editors->setChildrenCollapsible(false);
  // The panes take index 0 and the log index 1, and stretch factor 1 on index 0 gives added height
  // to the panes.
  m_panes = new EditorPanes(editors);
  m_asyLog = new TextEditor(editors);
  m_asyLog->setObjectName(QStringLiteral("AsymptoteLog"));
  editors->addWidget(m_panes);
  editors->addWidget(m_asyLog);
  editors->setStretchFactor(0, 1);
  m_logPane = new LogPane(editors, m_asyLog, this);
  columns->addWidget(editors, 1);
  setCentralWidget(central);

  // Only the document's editor drives the change mark and the caret panel; the clone is view-only.
  connect(documentEditor(), &TextEditor::textEdited, this, &MainWindow::onDocumentEdited);
  connect(documentEditor(), &TextEditor::statusChanged, this, &MainWindow::onEditorStatusChanged);
  connect(m_panes, &EditorPanes::splitChanged, this, &MainWindow::onSplitChanged);
  connect(m_panes, &EditorPanes::activePaneChanged, this, &MainWindow::onActivePaneChanged);
}

void MainWindow::buildMenus() {
  QMenuBar *bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  // The rows are flat, each with a level. levels[k] is the menu that rows of level k+1 go into.
  // radio[k] is the action group collecting radio items at level k, reset whenever a new menu
  // opens above it.
  QMenu *levels[4] = {};
  QActionGroup *radio[4] = {};
  for (const MenuRow &row : MainMenuRows()) {
    const QString name = row.name ? QString::fromLatin1(row.name) : QString();
    const QString caption = QString::fromUtf8(row.caption ? row.caption : "");
    QAction *a = nullptr;
    if (row.level == 0) {
      if (row.flags & mfCommand) {
        a = bar->addAction(caption);
        // A command placed directly on the menu bar has no items, so level-1 rows after it are
        // skipped until the next top-level menu.
        levels[0] = nullptr;
      } else {
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(name);
        a = m->menuAction();
        levels[0] = m;
        radio[1] = nullptr;
      }
    } else {
      QMenu *parentMenu = levels[row.level - 1];
      // Rows whose parent menu does not exist are dropped.
      if (!parentMenu)
        continue;
      // A nameless row inside a menu is a separator.
      if (!row.name) {
        parentMenu->addSeparator();
        continue;
      }
      if (row.flags & mfSubmenu) {
        QMenu *sub = parentMenu->addMenu(caption);
        sub->setObjectName(name);
        a = sub->menuAction();
        levels[row.level] = sub;
        if (row.level + 1 < 4)
          radio[row.level + 1] = nullptr;
      } else {
        a = parentMenu->addAction(caption);
      }
      // The tag becomes the action's data, which CommandTable::bind passes to tagged commands.
      a->setData(row.tag);
      // A hidden item is still bindable; CommandTable gives its shortcut a separate window action.
      a->setVisible(!(row.flags & mfHidden));
      a->setCheckable(row.flags & (mfCheckable | mfRadio));
      a->setChecked(row.flags & mfChecked);
      if (row.flags & mfRadio) {
        if (!radio[row.level])
          radio[row.level] = new QActionGroup(parentMenu);
        radio[row.level]->addAction(a);
      }
    }
    // Top-level menus and bar commands reach here too, so the name, the startsDisabled property
    // and the enabled state apply at every level. Data, visibility and checking apply only to
    // deeper rows.
    a->setObjectName(name);
    // CommandTable reads this property back when it binds the action, so the disabled start
    // survives binding.
    a->setProperty("startsDisabled", bool(row.flags & mfDisabled));
    a->setEnabled(!(row.flags & mfDisabled));
    // These are the actions holdBackEditing disables while the clone pane is active.
    if (row.flags & mfEditsText)
      m_commands.markEditsText(a);
  }
}

void MainWindow::buildToolBar() {
  QToolBar *toolBar = addToolBar(QStringLiteral("ToolBar1"));
  toolBar->setObjectName(QStringLiteral("ToolBar1"));
  toolBar->setMovable(false);
  toolBar->setIconSize(QSize(24, 24));
  for (const ToolButtonRow &row : ToolButtonRows()) {
    if (!row.name) {
      toolBar->addSeparator();
      continue;
    }
    auto *button = new QAction(ToolIcon(row.glyph, row.color), QString::fromUtf8(row.hint), toolBar);
    button->setObjectName(QString::fromLatin1(row.name));
    button->setToolTip(QString::fromUtf8(row.hint));
    toolBar->addAction(button);
    // A button shares its command with a menu item: it follows that item's enabled state.
    // A button that is a command of its own is enabled when a subsystem binds it.
    QAction *command = action(row.command);
    // Each button starts disabled. A button whose command is another action mirrors that action's
    // enabled state from then on and triggers it when clicked, so the command's binding and the
    // after-command hook run as if the menu item were chosen.
    button->setEnabled(false);
    if (command && command != button) {
      button->setEnabled(command->isEnabled());
      connect(button, &QAction::triggered, command, &QAction::trigger);
      connect(command, &QAction::changed, button, [button, command] { button->setEnabled(command->isEnabled()); });
    }
  }
}

void MainWindow::createSubsystems() {
  m_documents = new DocumentController(*this, *m_inputMethod, this);
  // Before the settings are read: the start-up placement counts the other instances.
  m_instances = new InstanceCoordinator(
      *this, {[this](int line, int column) { jumpTo(line, column); }, [this] { return askToSaveChanges(); }}, this);
  // Typesetting saves through the document controller, with the default suffix the typeset run
  // asks for.
  m_typeset = new TypesetController(
      *this, [this](const QString &defaultSuffix) { return m_documents->save(defaultSuffix); }, this);
  m_typeset->setLogPane(m_logPane);
  m_viewer = new ViewerController(*this, this);
  m_help = new HelpController(*this, this);
  connect(m_document, &Document::nameChanged, this,
          [this](const QString &name) { setWindowTitle(Document::captionFor(name)); });
  connect(m_document, &Document::encodingChanged, this,
          [this](int code) { m_status->setPanelText(StatusPanels::Encoding, EncodingCaption(code)); });
  // Example: an empty path shows "No Project", and /a/b/main.tex shows "Project:main.tex".
  connect(m_document, &Document::projectNameChanged, this, [this](const QString &path) {
    m_status->setPanelText(StatusPanels::Project,
                           path.isEmpty() ? QStringLiteral("No Project") : QStringLiteral("Project:") + QFileInfo(path).fileName());
  });
  // Before opening a file, the document controller asks whether another instance shows it. If one
  // does, that instance is brought forward and true is returned.
  m_documents->setShownElsewhere([this](const QString &file) {
    const std::optional<InstanceInfo> other = m_instances->instanceShowing(file);
    if (other)
      m_instances->bringToFront(*other);
    return other.has_value();
  });
  connect(m_typeset, &TypesetController::showPdfRequested, m_viewer, &ViewerController::showPdf);
  connect(m_typeset, &TypesetController::showOutputRequested, m_viewer, &ViewerController::showOutputFile);
  connect(m_documents, &DocumentController::documentClosing, m_typeset, &TypesetController::closeLogWindow);
  m_history = new HistoryController(
      *this, *m_documents, *m_inputMethod,
      {[this](const QString &file, int line, int column) {
         const std::optional<InstanceInfo> other = m_instances->instanceShowing(file);
         if (!other)
           return false;
         m_instances->bringToFront(*other);
         return m_instances->jumpInInstance(*other, line, column);
       },
       [](const QString &file, int line, int column) {
         return StartEditorProcess({QStringLiteral("/j%1,%2").arg(line).arg(column), file});
       }},
      this);
  m_outline = new OutlineController(*this, *m_sidePanel, this);
  m_userMenus = new UserMenuController(*this, *m_inputMethod, menuBar()->findChild<QMenu *>(QStringLiteral("UserMenu")), this);
  m_tools = new ToolController(*this, *m_inputMethod, m_logPane, menuBar()->findChild<QMenu *>(QStringLiteral("ToolMenu")), this);
  m_search = new SearchController(*this, *m_inputMethod, this);
  m_editing = new EditingController(*this, this);
  // The document's editor is attached now, and each clone when cloneCreated announces it.
  m_editing->attachPane(documentEditor());
  connect(m_panes, &EditorPanes::cloneCreated, m_editing, &EditingController::attachPane);
  m_spell = new SpellController(*this, *m_editing->contextMenu(), this);
  connect(m_panes, &EditorPanes::splitChanged, m_spell,
          [this] { m_spell->setWindowSplit(m_panes->split() != EditorPanes::Split::None); });
  m_switcher = new InputMethodSwitcher(*this, *m_inputMethod, this);
  connect(m_switcher, &InputMethodSwitcher::reconversionRequested, m_editing, &EditingController::reconvert);
  // Only the first character of the typed text reaches the completion popup, and only while a
  // popup exists.
  connect(m_switcher, &InputMethodSwitcher::typedForTheUser, m_editing, [this](const QString &text) {
    if (CompletionPopup *completion = m_editing->completion())
      completion->noteTyped(text.at(0));
  });
  connect(m_documents, &DocumentController::documentLoaded, m_switcher, &InputMethodSwitcher::reset);
  m_typeset->setShowErrorInFile([this](const QString &file, int line) { showFileAt(file, line); });
  connect(m_typeset, &TypesetController::runningChanged, this, &MainWindow::onTypesettingChanged);
  connect(m_typeset, &TypesetController::showDviRequested, m_viewer, &ViewerController::showDvi);
  // Double-clicking either pane, including clones created later, asks the viewer for a forward
  // search.
  auto forwardSearch = [this](TextEditor *pane) {
    connect(pane, &QsciScintilla::SCN_DOUBLECLICK, m_viewer, [this](int, int, int) { m_viewer->onEditorDoubleClicked(); });
  };
  forwardSearch(documentEditor());
  connect(m_panes, &EditorPanes::cloneCreated, this, forwardSearch);
}

void MainWindow::bindCommands() {
  // After each command the keyboard returns to the active pane, but only while this window is
  // active, no modal dialog is open and closing has not finished.
  m_commands.setAfterCommand([this] {
    if (isActiveWindow() && !QApplication::activeModalWidget() && !m_closed)
      activeEditor()->setFocus();
  });
  // Esc stops a typeset run; it is a window shortcut, in no menu.
  auto *stop = new QAction(this);
  stop->setObjectName(QStringLiteral("StopTypesetting"));
  stop->setShortcut(Qt::Key_Escape);
  // Starts disabled once a command is bound to this id, as menu items marked disabled do.
  stop->setProperty("startsDisabled", true);
  addAction(stop);
  // The typeset button stops the run while one is going on.
  QAction *typesetButton = action("PDFBuildButton");
  // Drops every earlier triggered connection of the button, including the link to its menu command
  // that buildToolBar made, so this lambda alone chooses between stopping and starting.
  disconnect(typesetButton, &QAction::triggered, nullptr, nullptr);
  connect(typesetButton, &QAction::triggered, this, [this] {
    if (m_typeset->isRunning())
      m_typeset->stop();
    else
      action("TypeSetMenu")->trigger();
  });

  // Ctrl+Space lists the commands that complete the word at the caret; it is in no menu.
  auto *complete = new QAction(this);
  complete->setObjectName(QStringLiteral("CompleteCommand"));
  complete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space));
  addAction(complete);
  // The Edit menu shows what its items can do now; its keys work whenever there is
  // something to do.
  QMenu *editMenu = menuBar()->findChild<QMenu *>(QStringLiteral("EditMenu"));
  connect(editMenu, &QMenu::aboutToShow, m_editing, &EditingController::updateEditMenu);
  // Queued, so re-enabling happens on a later turn of the event loop, not inside the menu's hide.
  connect(editMenu, &QMenu::aboutToHide, m_editing, &EditingController::enableEditMenu, Qt::QueuedConnection);
  QMenu *fileMenu = menuBar()->findChild<QMenu *>(QStringLiteral("FileMenu"));
  // The history entries of the File menu are rebuilt each time the menu opens.
  connect(fileMenu, &QMenu::aboutToShow, m_history, [this, fileMenu] { m_history->rebuildMenu(fileMenu); });

  m_commands.bind({
      {"FileExit", [this] { close(); }},
      {"TeXEnvSet", [this] { showTeXEnvironmentDialog(); }},
      {"EditEnvSet", [this] { showEditorSettingsDialog(); }},
      {"DisplayStatusBar", [this] { toggleStatusBar(); }},
      {"HilightMenu", [this] { toggleHighlighting(); }},
      {"WindowSplitHorizontal", [this] { m_panes->toggleSplit(EditorPanes::Split::Stacked); }},
      {"WindowSplitVertical", [this] { m_panes->toggleSplit(EditorPanes::Split::SideBySide); }},
  });
  m_commands.bind(m_documents->commands());
  m_commands.bind(m_instances->commands());
  m_commands.bind(m_typeset->commands());
  m_commands.bind(m_viewer->commands());
  m_commands.bind(m_help->commands());
  m_commands.bind(m_editing->commands());
  m_commands.bind(m_spell->commands());
  m_commands.bind(m_history->commands());
  m_commands.bind(m_search->commands());
  // Authoring is created here, after the other controllers, and its heading listener forwards each
  // heading to the outline controller.
  m_authoring = std::make_unique<Authoring>(*this, *m_inputMethod);
  m_authoring->setHeadingListener([this](const QString &command, const QString &title, int line) {
    m_outline->noteHeading(command, title, line);
  });
  m_commands.bind(AuthoringCommands(*m_authoring));
  m_commands.bind(m_outline->commands());
  m_commands.bind(m_userMenus->commands());
  m_commands.bind(m_tools->commands());
  m_userMenus->setHelp([this] { showHelp(HelpTopic::UserMenuDialog); });
  m_tools->setHelp([this] { showHelp(HelpTopic::ToolDialog); });
  // Their menus are made once the settings are read, after the constructor; a menu opened
  // before that reads its table itself.
  QMetaObject::invokeMethod(this, [this] {
    // Queued, so the loading runs after the constructor, which reads the settings.
    m_userMenus->ensureLoaded();
    m_tools->ensureLoaded();
  }, Qt::QueuedConnection);
  // Runs after every bind, so only items no list named are disabled. A later setEnabled on one of
  // them still enables it.
  m_commands.disableUnbound(menuBar());
}

void MainWindow::showHelp(HelpTopic topic) { m_help->showTopic(topic); }

void MainWindow::showFileAt(const QString &file, int line) {
  // In the window that shows the file, else in a new one, as an inverse search would.
  if (const std::optional<InstanceInfo> other = m_instances->instanceShowing(file))
    if (m_instances->jumpInInstance(*other, line, 1))
      return;
  if (!StartEditorProcess({QStringLiteral("/j%1").arg(line), file}))
    m_prompts->showError(QStringLiteral("%1 を開くための新しいウィンドウを起動できません。").arg(file));
}

void MainWindow::yieldEditorKeys() {
  // Esc is given up only while a run goes on, so this is recomputed when running starts or stops
  // and when shortcuts change. Both panes get the same list.
  QList<QKeySequence> keys = m_commands.shortcuts();
  // Esc cancels in the editor unless it is needed to stop a run.
  if (!m_typeset->isRunning())
    keys.removeAll(QKeySequence(Qt::Key_Escape));
  documentEditor()->yieldKeys(keys);
  if (TextEditor *clone = m_panes->clone())
    clone->yieldKeys(keys);
}

void MainWindow::onTypesettingChanged(bool running) {
  QAction *button = action("PDFBuildButton");
  button->setToolTip(running ? QStringLiteral("タイプセットを中止 (Esc)") : QStringLiteral("pdf作成・表示"));
  button->setIcon(running ? ToolIcon("■", 0xb03a2e) : ToolIcon("TeX", 0xb03a2e));
  // Esc changes meaning with the run, so the keys the editor yields are recomputed.
  yieldEditorKeys();
}

void MainWindow::jumpTo(int line, int column) {
  // The line is bounded by the document's line count before the jump.
  documentEditor()->goToLine(ClampJumpLine(line, documentEditor()->lineCount()), column);
}

void MainWindow::loadSettings() {
  m_settings.SettingsFile = SettingsFilePath(QCoreApplication::applicationFilePath());
  // Checked before conversion or loading touches the file. It decides both the first-start presets
  // and the offer to set up TeX.
  const bool firstStart = !QFileInfo::exists(m_settings.SettingsFile);
  QString error;
  // A failed conversion or load only warns, and reading goes on with whatever the IniFile holds.
  if (!ConvertLegacySettingsFile(m_settings.SettingsFile, &error))
    m_prompts->showWarning(error);
  IniFile ini;
  if (!ini.load(m_settings.SettingsFile, &error))
    m_prompts->showWarning(error);
  m_settings.read(ini);
  // Runs after read, so its presets replace the values just read and are written back at once.
  if (firstStart)
    startFirstTime();
  // A settings file named by the environment is one its caller provides and fills; a file
  // the program chose itself starts with the user setting up TeX once the window shows.
  m_offerTeXSetup = firstStart && qEnvironmentVariableIsEmpty("QUORLIX_SETTINGS");

  // The project is cleared at each start and its menu check turned off.
  m_document->setProjectName(QString());
  action("SetProjectFile")->setChecked(false);

  const QScreen *screen = QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->size() : QSize(1920, 1080);
  const auto &w = m_settings.Window;
  // The saved rectangle goes in with the count of other instances, which needs m_instances,
  // created earlier in createSubsystems.
  setGeometry(StartupPlacement(QRect(w.Left, w.Top, w.Width, w.Height), m_instances->otherInstanceCount(), screenSize));

  applyEditorSettings();
}

void MainWindow::applyEditorSettings() {
  ApplyEditorSettings(m_settings.Editor, {documentEditor(), m_asyLog, this, m_status});
  m_switcher->setEnabled(m_settings.Editor.IMEAutoCtrl);
  m_editing->setUpCompletion(m_settings.Editor);
  // Shortcuts may have changed, so the keys the editor yields are recomputed last.
  yieldEditorKeys();
}

void MainWindow::showTeXEnvironmentDialog() {
  // Remembered so the user menus reload only when the dialog changed the language.
  const QString language = m_settings.TeX.Language;
  TeXEnvironmentDialog dialog(m_settings, *m_prompts, this);
  dialog.setHelpHook([this] { showHelp(HelpTopic::TeXSettingsDialog); });
  dialog.move(pos() + QPoint(40, 40));
  if (m_prompts->runDialog(dialog) != QDialog::Accepted)
    return;
  dialog.applyTo(m_settings);
  // The user menus are reloaded only when the language changed.
  if (m_settings.TeX.Language != language)
    m_userMenus->load();
  // With Japanese TeX the spell language panel is emptied.
  if (m_settings.JapaneseTeX)
    m_status->setPanelText(StatusPanels::SpellLanguage, QString());
}

void MainWindow::showEditorSettingsDialog() {
  TextEditor *ed = documentEditor();
  // The dialog opens on the widgets' present state, collected over the stored section, and is
  // given the editor's width.
  m_settings.Editor = CollectEditorSettings(m_settings.Editor, {ed, m_asyLog, this, m_status});
  EditorSettingsDialog dialog(m_settings.Editor, ed->width(), this);
  dialog.setHelpHook([this] { showHelp(HelpTopic::EditorSettingsDialog); });
  dialog.move(pos() + QPoint(40, 40));
  if (m_prompts->runDialog(dialog) == QDialog::Accepted) {
    m_settings.Editor = dialog.editorSection();
    applyEditorSettings();
    // The spell underline colour is updated only when the TeX setting is not Japanese. The section
    // is then written out at once, without waiting for the window to close.
    if (!m_settings.JapaneseTeX)
      m_spell->setUnderlineColor(ColorFromTColor(m_settings.Editor.SpellChekUnderLineColor));
    saveEditorSettings();
  }
}

void MainWindow::startFirstTime() {
  // What the TeX environment dialog presets on a first start, written as confirming it
  // would, so the next start typesets the same way: LaTeX for Japanese, and a PDF viewer
  // that is there.
  m_settings.TeX.Compiler = QStringLiteral("pLaTeX");
  m_settings.TeX.Language = QStringLiteral("日本語");
  m_settings.JapaneseTeX = true;
  m_settings.PDF.TimeWait = 600;
  m_settings.TeX.SyncTeXOption = 1;
  // The viewer is set only when none is configured and zathura is found on the search path.
  if (m_settings.PDF.PDFReader.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("zathura")).isEmpty())
    m_settings.PDF.PDFReader = QStringLiteral("zathura");
  QString error;
  // Only the TeX and PDF keys are written here; the window and editor keys are written by
  // saveEditorSettings.
  if (!IniFile::update(m_settings.SettingsFile, [this](IniFile &ini) { m_settings.writeTeXAndPDF(ini); }, &error))
    m_prompts->showWarning(error);
}

void MainWindow::applySpellLanguage() {
  m_spell->setUnderlineColor(ColorFromTColor(m_settings.Editor.SpellChekUnderLineColor));
  m_spell->applyStartupLanguage(LanguageIdentifier(m_settings.TeX.Language));
}

void MainWindow::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // Only the first show serves the command line. The TeX setup dialog is queued so it opens once
  // the window is visible.
  if (!m_shown) {
    m_shown = true;
    processCommandLine();
    if (m_offerTeXSetup)
      QMetaObject::invokeMethod(this, &MainWindow::showTeXEnvironmentDialog, Qt::QueuedConnection);
    // A window that handed its request over is about to close, so it never starts listening and
    // other instances never see it.
    if (!m_instances->handedRequestOver())
      m_instances->startListening();
  }
}

void MainWindow::processCommandLine() {
  const CommandLineRequest request = ParseCommandLine(m_args);
  const QString cwd = QDir::currentPath();
  switch (request.kind) {
  case CommandLineRequest::Invalid:
    m_prompts->showError(request.error);
    break;
  case CommandLineRequest::InverseSearch: {
    // An inverse search uses only the first file, made absolute against the current directory.
    const QString file = ExpandCommandLineFile(request.files.constFirst(), cwd);
    if (m_instances->handOverInverseSearch(file, request.line, request.column)) {
      // Closed a turn later, out of the show event, with the usual close-time work.
      QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
      break;
    }
    // The window showing the file did not answer: it is served here after all.
    if (QFileInfo(file).isFile() && m_documents->openFile(file, false)) {
      jumpTo(request.line, request.column);
      // Started by a viewer: the document it shows may be the project's.
      m_history->inferProjectFromViewer(getppid());
    }
    break;
  }
  case CommandLineRequest::OpenFiles: {
    int opened = 0, shownElsewhere = 0;
    // Each path that is a regular file counts as opened, whether it opened here or in another
    // instance.
    for (const QString &arg : request.files) {
      const QString file = ExpandCommandLineFile(arg, cwd);
      if (!QFileInfo(file).isFile())
        continue;
      ++opened;
      m_documents->openFile(file);
      shownElsewhere += m_documents->lastOpenWentElsewhere() ? 1 : 0;
    }
    // Every file is already shown, and now brought forward: this window has nothing to show.
    if (opened > 0 && shownElsewhere == opened && documentEditor()->length() == 0) {
      m_instances->noteRequestHandedOver();
      QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    break;
  }
  case CommandLineRequest::Nothing:
    break;
  }
}

bool MainWindow::askToSaveChanges() {
  TextEditor *ed = documentEditor();
  // A document that is unmodified, has no lines, or holds one empty line closes without asking.
  if (!ed->isDocumentModified() || ed->lineCount() == 0 || (ed->lineCount() == 1 && ed->lineText(1).isEmpty()))
    return true;
  switch (m_prompts->askYesNoCancel(QStringLiteral("%1は更新されています。保存しますか？").arg(m_document->name()))) {
  // Yes saves and closes only if the save succeeds, No closes without saving, and any other answer
  // keeps the window.
  case QMessageBox::Yes:
    // A save that fails or is cancelled keeps the window, so nothing is lost.
    return m_documents->save();
  case QMessageBox::No:
    return true;
  default:
    return false;
  }
}

void MainWindow::closeEvent(QCloseEvent *event) {
  // A close another instance asked for has had its prompt already.
  if (!m_instances->closeAgreed() && !askToSaveChanges()) {
    // Ignoring the event keeps the window open.
    event->ignore();
    return;
  }
  finishClosing();
  event->accept();
}

void MainWindow::finishClosing() {
  if (m_closed)
    return;
  // Set first, so a second call returns at once and the after-command hook no longer moves the
  // focus.
  m_closed = true;
  // The settings are saved before typesetting is abandoned and the aux files are deleted, and each
  // step runs even if an earlier one throws.
  runStep("saveEditorSettings", [this] { saveEditorSettings(); });
  // A run still going on ends here, before its files are deleted, and runs nothing after.
  runStep("abandonTypesetting", [this] { m_typeset->abandon(); });
  runStep("deleteAuxFiles", [this] { m_typeset->deleteAuxFiles(); });
}

void MainWindow::saveEditorSettings() {
  // A window that only handed its request over showed nothing: its place is the cascaded
  // start-up one and its editor untouched, neither of them the user's.
  if (m_instances->handedRequestOver())
    return;
  m_settings.Editor = CollectEditorSettings(m_settings.Editor, {documentEditor(), m_asyLog, this, m_status});
  // A maximised or minimised window stores its normal geometry, so the next start opens an
  // ordinary window.
  QRect g = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  // The log window only borrows the lower part of the height; the window gets it back when
  // the log closes, and so in the next session.
  if (const int height = m_typeset->mainHeightBeforeLog(); height > 0)
    g.setHeight(height);
  // Example: a window 900 pixels high that lent its lower part to the log, and had 700 before, is
  // stored as 700 high.
  m_settings.Window = {g.left(), g.top(), g.width(), g.height()};
  QString error;
  if (!IniFile::update(m_settings.SettingsFile, [this](IniFile &ini) { m_settings.writeWindowAndEditor(ini); }, &error))
    m_prompts->showWarning(error);
}

void MainWindow::toggleStatusBar() {
  // The new state comes from the bar's visibility, and the menu check follows it.
  const bool visible = !m_status->isVisible();
  m_status->setVisible(visible);
  action("DisplayStatusBar")->setChecked(visible);
}

void MainWindow::toggleHighlighting() {
  // A checkable item's check has already flipped when its command runs, so it holds the new state.
  // Both panes follow it.
  const bool on = action("HilightMenu")->isChecked();
  documentEditor()->setHighlighting(on);
  if (TextEditor *clone = m_panes->clone())
    clone->setHighlighting(on);
}

void MainWindow::onDocumentEdited() {
  m_status->setPanelText(StatusPanels::ChangeMark, QStringLiteral("変更"));
  // An edit enables closing, saving and DVI opening through the command table, so a hold-back
  // still in force keeps its effect.
  for (const char *id : {"CloseFileMenu", "FileSave", "FileSaveAs", "DVIOpen"})
    m_commands.setEnabled(id, true);
}

void MainWindow::onEditorStatusChanged() {
  TextEditor *ed = documentEditor();
  m_status->setPanelText(StatusPanels::Caret, CaretPanelText(ed->caretLine(), ed->caretColumn()));
  // The mark is only set here, never cleared, so it stays until something else resets the panel.
  if (ed->isDocumentModified())
    m_status->setPanelText(StatusPanels::ChangeMark, QStringLiteral("更新"));
}

void MainWindow::onSplitChanged() {
  const EditorPanes::Split split = m_panes->split();
  // Both menu checks follow the panes. A split toggled from the menu and one set in code give the
  // same checks.
  action("WindowSplitHorizontal")->setChecked(split == EditorPanes::Split::Stacked);
  action("WindowSplitVertical")->setChecked(split == EditorPanes::Split::SideBySide);
  // The structure panel and the split share the editing area.
  m_commands.holdBack("DisplayDocStr", split != EditorPanes::Split::None);
  // The pane panel is emptied when the split ends. While split, onActivePaneChanged names the
  // active pane.
  if (split == EditorPanes::Split::None)
    m_status->setPanelText(StatusPanels::SplitPane, QString());
}

void MainWindow::onActivePaneChanged(bool cloneActive) {
  // Editing commands are held back while the view-only clone has the focus.
  m_commands.holdBackEditing(cloneActive);
  if (m_panes->split() != EditorPanes::Split::None)
    m_status->setPanelText(StatusPanels::SplitPane, cloneActive ? QStringLiteral("クローン") : QStringLiteral("オリジナル"));
}

void MainWindow::changeEvent(QEvent *event) {
  // Only activation gained after the first show triggers the disk check.
  QMainWindow::changeEvent(event);
  // Out of the event: the check may ask, and a dialog changes the activation again.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_shown)
    QMetaObject::invokeMethod(m_documents, &DocumentController::checkDiskChange, Qt::QueuedConnection);
}

void MainWindow::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  // The structure panel keeps a width between 200 and 300 pixels.
  if (m_sidePanel->isVisible())
    m_sidePanel->setFixedWidth(std::clamp(m_sidePanel->width(), 200, 300));
  // The typeset controller is followed only once it exists.
  if (m_typeset)
    m_typeset->followMainWindow();
}

void MainWindow::moveEvent(QMoveEvent *event) {
  QMainWindow::moveEvent(event);
  // Moving the window makes the typeset controller follow it too.
  if (m_typeset)
    m_typeset->followMainWindow();  // the log window stays below this window
}
