/*
 * Builds the main window: a hidden structure panel, two editors, a menu bar and tool bar built
 * from the menu tables, and a status bar. Commands are then routed to the document, instance,
 * typeset and viewer controllers by looking up actions by object name. The constructor's order
 * matters: tool buttons and the wiring steps look up menu actions, and FormCreate needs the
 * instance coordinator. At first show, FormShow handles the command line. Each close goes through
 * FormCloseQuery unless another instance already agreed to it. FormDestroy runs at most once, from
 * closeEvent or the destructor, and saves the settings.
 */
#include "QuorlixForm.h"

#include "CommandLine.h"
#include "EditorSetup.h"
#include "InstanceCoordinator.h"
#include "typeset/TypesetController.h"
#include "typeset/ViewerController.h"
#include "MenuTable.h"
#include "StatusPanels.h"
#include "ToolIcons.h"
#include "config/IniFile.h"
#include "document/DocumentController.h"
#include "MessageBoxes.h"
#include "platform/InputMethod.h"
#include "editor/TextEditor.h"
#include "platform/LanguageNames.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>
#include <functional>

namespace {
// Runs one step of a multi-step procedure so that a failure in it does not stop the rest.
void runStep(const char *what, const std::function<void()> &step) {
  // Whatever the step throws is logged under its name and goes no further, so the caller's next
  // step still runs.
  try {
    step();
  } catch (const std::exception &e) {
    qWarning("%s: %s", what, e.what());
  } catch (...) {
    qWarning("%s failed", what);
  }
}
} // namespace

TQuorlixForm::TQuorlixForm(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("TQuorlixForm"));
  // DocumentName depends on every title ending in captionSuffix, because it chops that many
  // characters off.
  setWindowTitle(untitledName() + captionSuffix());
  buildCentral();
  buildMenus();
  buildToolBar();
  m_status = new StatusPanels(this);
  m_status->setObjectName(QStringLiteral("StatusBar"));
  setStatusBar(m_status);
  // The input method is passed by reference to DocumentController, so it must exist before it. The
  // destructor deletes it, not Qt.
  m_inputMethod = new InertInputMethod;
  m_document = new DocumentController(*this, *m_inputMethod);
  wireDocumentCommands();
  // Before FormCreate: the start-up placement counts the other instances.
  m_instances = new InstanceCoordinator(
      *this, {[this](int line, int column) { jumpTo(line, column); }, [this] { return FormCloseQuery(); }});
  wireInstanceCommands();
  m_typeset = new TypesetController(*this);
  m_viewer = new ViewerController(*this);
  wireTypesetCommands();
  // Runs last because loadSettings asks m_instances for the number of other instances and reads
  // the editors and status bar built above.
  FormCreate();
}

TQuorlixForm::~TQuorlixForm() {
  // A window destroyed without a close event still saves its settings here; after closeEvent the
  // flag is already set.
  if (!m_destroyed)
    FormDestroy();
  delete m_inputMethod;
}

// For example, a title of "paper.tex" plus a 10-character suffix is 19 characters, and chopped(10)
// gives back "paper.tex".
QString TQuorlixForm::DocumentName() const { return windowTitle().chopped(captionSuffix().size()); }

void TQuorlixForm::setDocumentName(const QString &name) { setWindowTitle(name + captionSuffix()); }

// findChild searches recursively, so menu items and tool bar actions are both found; it returns
// nullptr for an unknown name. The wiring steps use the result directly, so every name they pass
// must be in the tables.
QAction *TQuorlixForm::action(const char *name) const { return findChild<QAction *>(QString::fromLatin1(name)); }

void TQuorlixForm::buildCentral() {
  auto *central = new QWidget(this);
  auto *columns = new QHBoxLayout(central);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(3);

  // The document-structure panel starts closed (width 0).
  SidePanel = new QWidget(central);
  SidePanel->setObjectName(QStringLiteral("SidePanel"));
  auto *side = new QVBoxLayout(SidePanel);
  auto *label = new QLabel(QStringLiteral("文書の構造"), SidePanel);
  label->setObjectName(QStringLiteral("Label1"));
  TreeView1 = new QTreeWidget(SidePanel);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  side->addWidget(label);
  side->addWidget(TreeView1, 1);
  auto *buttons = new QHBoxLayout;
  for (auto [name, caption] : {std::pair{"CollapseButton", "縮小"}, std::pair{"ExpandButton", "展開"},
                               std::pair{"SidePanelCloseButton", "閉じる"}}) {
    auto *b = new QPushButton(QString::fromUtf8(caption), SidePanel);
    b->setObjectName(QString::fromLatin1(name));
    b->setEnabled(false);
    buttons->addWidget(b);
  }
  side->addLayout(buttons);
  // 200 is also the lower bound that FormResize keeps.
  SidePanel->setFixedWidth(200);
  SidePanel->hide();
  columns->addWidget(SidePanel);

  auto *editors = new QVBoxLayout;
  editors->setContentsMargins(0, 0, 0, 0);
  // SynEdit1 takes all spare height (stretch 1). The read-only SynEdit2 below it gets only its own
  // size when shown.
  SynEdit1 = new TextEditor(central);
  SynEdit1->setObjectName(QStringLiteral("SynEdit1"));
  SynEdit2 = new TextEditor(central);
  SynEdit2->setObjectName(QStringLiteral("SynEdit2"));
  SynEdit2->setReadOnly(true);
  SynEdit2->hide();
  editors->addWidget(SynEdit1, 1);
  editors->addWidget(SynEdit2);
  columns->addLayout(editors, 1);
  setCentralWidget(central);

  connect(SynEdit1, &TextEditor::textEdited, this, &TQuorlixForm::SynEdit1Change);
  connect(SynEdit1, &TextEditor::statusChanged, this, &TQuorlixForm::SynEdit1StatusChange);
}

void TQuorlixForm::buildMenus() {
  QMenuBar *bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  // levels[k] is the latest menu at depth k, and a row of level n goes into levels[n-1]. radio[n]
  // is the open exclusive group for radio rows at depth n. Both arrays hold 4 entries, so row
  // levels must stay between 0 and 3.
  QMenu *levels[4] = {};
  QActionGroup *radio[4] = {};
  for (const MenuRow &row : MainMenuRows()) {
    const QString name = row.name ? QString::fromLatin1(row.name) : QString();
    const QString caption = QString::fromUtf8(row.caption ? row.caption : "");
    if (row.level == 0) {
      if (row.flags & mfCommand) {
        QAction *a = bar->addAction(caption);
        a->setObjectName(name);
        a->setEnabled(!(row.flags & mfDisabled));
        // A command on the bar itself has no menu, so level-1 rows after it are dropped until the
        // next top-level menu.
        levels[0] = nullptr;
        continue;
      }
      QMenu *m = bar->addMenu(caption);
      m->setObjectName(name);
      m->menuAction()->setObjectName(name);
      levels[0] = m;
      // A new top-level menu starts a fresh radio group for its items.
      radio[1] = nullptr;
      continue;
    }
    // Rows under a bar command have no parent menu and are skipped, together with any submenus
    // among them.
    QMenu *parentMenu = levels[row.level - 1];
    if (!parentMenu)
      continue;
    if (!row.name) {
      parentMenu->addSeparator();
      continue;
    }
    QAction *a = nullptr;
    if (row.flags & mfSubmenu) {
      QMenu *sub = parentMenu->addMenu(caption);
      sub->setObjectName(name);
      a = sub->menuAction();
      levels[row.level] = sub;
      // For example, a submenu at level 1 clears radio[2], so its radio items never join a group
      // from an earlier submenu.
      if (row.level + 1 < 4)
        radio[row.level + 1] = nullptr;
    } else {
      a = parentMenu->addAction(caption);
    }
    a->setObjectName(name);
    // The tag is kept as action data; wireDocumentCommands reads it for the encoding items.
    a->setData(row.tag);
    a->setEnabled(!(row.flags & mfDisabled));
    a->setVisible(!(row.flags & mfHidden));
    if (row.flags & (mfCheckable | mfRadio))
      a->setCheckable(true);
    // setChecked has no effect on an action that is not checkable, so mfChecked counts only
    // together with mfCheckable or mfRadio.
    a->setChecked(row.flags & mfChecked);
    if (row.flags & mfRadio) {
      if (!radio[row.level])
        radio[row.level] = new QActionGroup(parentMenu);
      radio[row.level]->addAction(a);
    }
  }
  connect(action("FileExit"), &QAction::triggered, this, &TQuorlixForm::FileExitClick);
  connect(action("DisplayStatusBar"), &QAction::triggered, this, &TQuorlixForm::DisplayStatusBarClick);
  connect(action("HilightMenu"), &QAction::triggered, this, &TQuorlixForm::HilightMenuClick);
}

void TQuorlixForm::buildToolBar() {
  ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setIconSize(QSize(24, 24));
  for (const ToolButtonRow &row : ToolButtonRows()) {
    if (!row.name) {
      ToolBar1->addSeparator();
      continue;
    }
    auto *button = new QAction(ToolIcon(row.glyph, row.color), QString::fromUtf8(row.hint), ToolBar1);
    button->setObjectName(QString::fromLatin1(row.name));
    button->setToolTip(QString::fromUtf8(row.hint));
    ToolBar1->addAction(button);
    // A button shares its command with a menu item: it follows that item's enabled state.
    QAction *command = action(row.command);
    // If no menu item has the command's name, or the lookup finds this same button, the button
    // stays disabled.
    if (command && command != button) {
      button->setEnabled(command->isEnabled());
      // Triggering the menu action runs every handler connected to it, and it also toggles a
      // checkable command.
      connect(button, &QAction::triggered, command, &QAction::trigger);
      // changed is emitted for text and check changes too, but the lambda copies only the enabled
      // state.
      connect(command, &QAction::changed, button, [button, command] { button->setEnabled(command->isEnabled()); });
    } else {
      button->setEnabled(false);
    }
  }
}

void TQuorlixForm::wireDocumentCommands() {
  DocumentController *doc = m_document;
  connect(action("NewFileMenu"), &QAction::triggered, doc, &DocumentController::ActionNewFileExecute);
  connect(action("FileOpen"), &QAction::triggered, doc, &DocumentController::ActionFileOpenExecute);
  connect(action("FileSave"), &QAction::triggered, doc, &DocumentController::ActionFileSaveExecute);
  connect(action("FileSaveAs"), &QAction::triggered, doc, &DocumentController::FileSaveAsClick);
  connect(action("CloseFileMenu"), &QAction::triggered, doc, &DocumentController::ActionFileCloseExecute);
  // Each plain item of both encoding menus calls EnCodeMenuClick with the tag its row stored. The
  // tag is captured once here, and separators and submenu entries are skipped. Both menus must
  // exist.
  for (const char *menu : {"EncodeMenu", "OtherEncMenu"})
    for (QAction *a : findChild<QMenu *>(QString::fromLatin1(menu))->actions()) {
      if (a->isSeparator() || a->menu())
        continue;
      const int tag = a->data().toInt();
      connect(a, &QAction::triggered, doc, [doc, tag] { doc->EnCodeMenuClick(tag); });
    }
}

void TQuorlixForm::wireInstanceCommands() {
  const std::pair<const char *, void (InstanceCoordinator::*)()> commands[] = {
      {"QuitAllMenu", &InstanceCoordinator::QuitAllMenuClick},
      {"WindowVerticalMenu", &InstanceCoordinator::WindowVerticalMenuClick},
      {"WindowHorizontalMenu", &InstanceCoordinator::WindowHorizontalMenuClick},
      {"WindowTileMenu", &InstanceCoordinator::WindowTileMenuClick},
      {"WindowMinimizeMenu", &InstanceCoordinator::WindowMinimizeMenuClick},
  };
  for (const auto &[name, slot] : commands) {
    // Enabling the item here overrides a disabled state from the menu table, now that a handler is
    // connected.
    action(name)->setEnabled(true);
    connect(action(name), &QAction::triggered, m_instances, slot);
  }
}

void TQuorlixForm::wireTypesetCommands() {
  TypesetController *typeset = m_typeset;
  ViewerController *viewer = m_viewer;
  const std::pair<const char *, std::function<void()>> commands[] = {
      {"TypeSetMenu", [typeset] { typeset->TypeSetMenuClick(); }},
      {"DVIBuild", [typeset] { typeset->DVIBuildClick(); }},
      {"FindErrorMenu", [typeset] { typeset->ActionFindErrorExecute(); }},
      {"DisplayLogButton", [typeset] { typeset->LogDispButtonClick(); }},
      {"OpenPdfButton", [viewer] { viewer->OpenPdfButtonClick(); }},
      {"DVIOpen", [viewer] { viewer->DVIOpenClick(); }},
  };
  for (const auto &[name, command] : commands) {
    action(name)->setEnabled(true);
    // The form is the connection's context, so the lambdas are disconnected when the form is
    // destroyed.
    connect(action(name), &QAction::triggered, this, command);
  }
  // After typesetting, the typeset controller asks the viewer to show the PDF or DVI output.
  connect(typeset, &TypesetController::showPdfRequested, viewer, &ViewerController::OpenPdfButtonClick);
  connect(typeset, &TypesetController::showDviRequested, viewer, &ViewerController::DVIOpenClick);
  // The position, line and modifier arguments of the double-click are dropped.
  connect(SynEdit1, &QsciScintilla::SCN_DOUBLECLICK, viewer, [viewer](int, int, int) { viewer->SynEdit1DblClick(); });
}

void TQuorlixForm::jumpTo(int line, int column) {
  line = ClampJumpLine(line, SynEdit1->lineCount());
  SynEdit1->setTopLine(std::max(1, line - 3));
  SynEdit1->setCaret(line, column > 0 ? column : 1);
  SynEdit1->setFocus();
}

void TQuorlixForm::FormCreate() {
  SynEdit1->setDocumentText(QString());
  ProjectName.clear();
  loadSettings();
  FHisList.clear();
  // FTopIndex is the File menu's action count as built from the table.
  FTopIndex = findChild<QMenu *>(QStringLiteral("FileMenu"))->actions().size();
  m_status->setPanelText(StatusPanels::ChangeMark, QString());
  // Runs after loadSettings because it reads m_settings.TeX.Language.
  applySpellLanguage();
}

void TQuorlixForm::loadSettings() {
  m_settings.SettingsFile = SettingsFilePath(QCoreApplication::applicationFilePath());
  QString error;
  // A failed conversion or load only warns, and m_settings.read still gets whatever the IniFile
  // holds.
  if (!ConvertLegacySettingsFile(m_settings.SettingsFile, &error))
    ShowWarningBox(this, error);
  IniFile ini;
  if (!ini.load(m_settings.SettingsFile, &error))
    ShowWarningBox(this, error);
  m_settings.read(ini);

  ProjectName.clear();
  m_status->setPanelText(StatusPanels::Project, QStringLiteral("No Project"));
  action("SetProjectFile")->setChecked(false);

  const QScreen *screen = QGuiApplication::primaryScreen();
  // Without a primary screen, a size of 1920 by 1080 is assumed.
  const QSize screenSize = screen ? screen->size() : QSize(1920, 1080);
  const auto &w = m_settings.Window;
  const int others = m_instances->otherInstanceCount();
  setGeometry(StartupPlacement(QRect(w.Left, w.Top, w.Width, w.Height), others, screenSize));

  ApplyEditorSettings(m_settings.Editor, {SynEdit1, SynEdit2, this, m_status});
}

void TQuorlixForm::applySpellLanguage() {
  const int id = LanguageIdentifier(m_settings.TeX.Language);
  SynEdit1->setProperty("Tag", id);
  const QString name = LanguageDisplayName(id);
  m_status->setPanelText(StatusPanels::SpellLanguage, name.isEmpty() ? QStringLiteral("<?>") : name);
}

void TQuorlixForm::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // The flag limits FormShow to the first show event, not later ones after a hide or restore.
  if (!m_shown) {
    m_shown = true;
    FormShow();
  }
}

void TQuorlixForm::FormShow() {
  const CommandLineRequest request = ParseCommandLine(m_args);
  const QString cwd = QDir::currentPath();
  switch (request.kind) {
  case CommandLineRequest::Invalid:
    ShowErrorBox(this, request.error);
    break;
  case CommandLineRequest::InverseSearch: {
    // An inverse-search request is expected to carry at least one file; only the first is used.
    const QString file = ExpandCommandLineFile(request.files.constFirst(), cwd);
    // If another instance takes the search, this window only closes.
    if (m_instances->handOverInverseSearch(file, request.line, request.column)) {
      // Closed a turn later, out of the show event, with the usual close-time work.
      QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
      break;
    }
    // The jump happens only if the path is a regular file and it opened.
    if (QFileInfo(file).isFile() && m_document->openNewFile(file))
      jumpTo(request.line, request.column);
    break;
  }
  case CommandLineRequest::OpenFiles:
    for (const QString &arg : request.files) {
      const QString file = ExpandCommandLineFile(arg, cwd);
      // Arguments that are not existing files are skipped without a message.
      if (QFileInfo(file).isFile())
        m_document->openNewFile(file);
    }
    break;
  case CommandLineRequest::Nothing:
    break;
  }
  // Runs after every request kind, so SynEdit2 is always empty and hidden once startup ends.
  SynEdit2->clear();
  SynEdit2->hide();
}

bool TQuorlixForm::FormCloseQuery() {
  // An unmodified document, or an empty one (no lines, or a single empty line), closes without
  // asking.
  if (!SynEdit1->isDocumentModified() || SynEdit1->lineCount() == 0 ||
      (SynEdit1->lineCount() == 1 && SynEdit1->lineText(1).isEmpty()))
    return true;
  switch (AskYesNoCancel(this, QStringLiteral("%1は更新されています。保存しますか？").arg(DocumentName()))) {
  case QMessageBox::Yes:
    // A save that fails or is cancelled keeps the window, so nothing is lost.
    return m_document->ActionFileSaveExecute();
  case QMessageBox::No:
    return true;
  // Cancel, or closing the box with Escape, keeps the window open.
  default:
    return false;
  }
}

void TQuorlixForm::closeEvent(QCloseEvent *event) {
  // A close another instance asked for has had its prompt already.
  if (!m_instances->closeAgreed() && !FormCloseQuery()) {
    event->ignore();
    return;
  }
  // The close-time work runs before the event is accepted.
  FormDestroy();
  event->accept();
}

void TQuorlixForm::FormDestroy() {
  if (m_destroyed)
    return;
  // The flag is set before the steps, so a second call from the destructor returns at once.
  // runStep keeps a failed settings save from stopping the aux-file deletion.
  m_destroyed = true;
  runStep("SaveEditorSetting", [this] { SaveEditorSetting(); });
  runStep("DeleteAuxFiles", [this] { m_typeset->DeleteAuxFiles(); });
  runStep("history", [this] { FHisList.clear(); });
}

void TQuorlixForm::SaveEditorSetting() {
  m_settings.Editor = CollectEditorSettings(m_settings.Editor, {SynEdit1, SynEdit2, this, m_status});
  // When maximised or minimised, the normal geometry is saved so that the next start restores a
  // normal-sized window.
  const QRect g = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  m_settings.Window = {g.left(), g.top(), g.width(), g.height()};
  QString error;
  // The callback writes the window and editor settings into the file's contents. A failure only
  // warns, even during a close.
  if (!IniFile::update(m_settings.SettingsFile, [this](IniFile &ini) { m_settings.writeWindowAndEditor(ini); },
                       &error))
    ShowWarningBox(this, error);
}

// close() goes through closeEvent, so the save prompt still applies.
void TQuorlixForm::FileExitClick() { close(); }

void TQuorlixForm::DisplayStatusBarClick() {
  // The toggle follows the status bar's actual visibility, and the check mark is then set to match
  // it.
  const bool visible = !m_status->isVisible();
  m_status->setVisible(visible);
  action("DisplayStatusBar")->setChecked(visible);
}

void TQuorlixForm::HilightMenuClick() {
  // By the time triggered is handled, the action has already toggled, so isChecked is the new
  // state.
  const bool on = action("HilightMenu")->isChecked();
  SynEdit1->setHighlighting(on);
}

void TQuorlixForm::SynEdit1Change() {
  // Any edit sets the change mark and enables these four commands.
  m_status->setPanelText(StatusPanels::ChangeMark, QStringLiteral("変更"));
  for (const char *name : {"CloseFileMenu", "FileSave", "FileSaveAs", "DVIOpen"})
    action(name)->setEnabled(true);
}

void TQuorlixForm::SynEdit1StatusChange() {
  m_status->setPanelText(StatusPanels::Caret, CaretPanelText(SynEdit1->caretLine(), SynEdit1->caretColumn()));
  if (SynEdit1->isDocumentModified())
    m_status->setPanelText(StatusPanels::ChangeMark, QStringLiteral("更新"));
}

void TQuorlixForm::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TQuorlixForm::moveEvent(QMoveEvent *event) {
  QMainWindow::moveEvent(event);
  m_typeset->followMainWindow();  // the log window stays below this window
}

void TQuorlixForm::FormResize() {
  // The structure panel keeps a width between 200 and 300 pixels.
  const int width = std::clamp(SidePanel->width(), 200, 300);
  // Only a visible panel is fixed. For example, a width of 350 becomes 300, and 150 becomes 200.
  if (SidePanel->isVisible())
    SidePanel->setFixedWidth(width);
  // The check covers resizes handled before m_typeset is set in the constructor.
  if (m_typeset)
    m_typeset->followMainWindow();
}
