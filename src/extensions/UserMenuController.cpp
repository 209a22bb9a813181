/*
 * Drives the user menu. It loads the entry table from the settings file, builds one action per
 * defined entry, inserts an entry's text into the active editor, runs the definition dialog and
 * copies the marked texts to the clipboard one after another. The table is read lazily through
 * ensureLoaded, which runs when the menu is about to show and at the start of both commands.
 * defineEntries rebuilds the menu only after Accept, but saves in both cases. copyToClipboard uses
 * m_copying to refuse a second run while its pauses spin the event loop.
 */
#include "extensions/UserMenuController.h"

#include "authoring/Insertion.h"
#include "config/AppSettings.h"
#include "config/IniFile.h"
#include "editor/TextEditor.h"
#include "extensions/UserMenuDialog.h"
#include "platform/InputMethod.h"
#include "workbench/Prompts.h"
#include "workbench/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kItemsPerColumn = 12;

// The small window that tells the user the clipboard is being filled, entry by entry.
class ClipboardSplash : public QWidget {
public:
  ClipboardSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SplashForm"));
    // The splash appears without taking activation away from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *title = new QLabel(QStringLiteral("ユーザーメニューをクリップボードに設定しています。"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont titleFont(QStringLiteral("メイリオ"));
    titleFont.setPixelSize(17);
    title->setFont(titleFont);
    m_progress = new QLabel(QStringLiteral("0番目のユーザーメニューを設定しています"), this);
    m_progress->setObjectName(QStringLiteral("TimeLabel"));
    QFont progressFont(QStringLiteral("Tahoma"));
    progressFont.setPixelSize(17);
    m_progress->setFont(progressFont);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_progress);
    resize(463, 240);
    // The splash is centred on the primary screen; with no screen, it keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
      move(screen->geometry().center() - rect().center());
  }
  void showCount(int count) { m_progress->setText(QStringLiteral("%1番目のユーザーメニューを設定しました").arg(count)); }

private:
  QLabel *m_progress;
};

// Runs a nested event loop until the timer fires, so the splash keeps painting. Any queued event
// can run meanwhile, including one that closes the window.
void Pause(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}
} // namespace

UserMenuController::UserMenuController(Workbench &bench, InputMethod &im, QMenu *menu, QObject *parent)
    : QObject(parent), m_bench(bench), m_im(im), m_menu(menu) {
  // Without a menu, the table is read only when a command runs or load() is called.
  if (menu)
    connect(menu, &QMenu::aboutToShow, this, &UserMenuController::ensureLoaded);
}

CommandList UserMenuController::commands() {
  return {
      {"UserMenuDef", [this] { defineEntries(); }},
      {"ClipboardButton", [this] { copyToClipboard(); }},
  };
}

void UserMenuController::load() {
  IniFile ini;
  ini.load(m_bench.settings().SettingsFile);
  // Reading replaces the whole table, including the `stored` flags that decide which keys save()
  // deletes.
  m_table = ReadUserMenus(ini, m_bench.settings().JapaneseTeX);
  m_loaded = true;
  rebuildMenu();
}

void UserMenuController::ensureLoaded() {
  if (!m_loaded)
    load();
}

void UserMenuController::save() {
  QString error;
  const bool japanese = m_bench.settings().JapaneseTeX;
  // WriteUserMenus writes and deletes only the keys of this language's section. A failure is shown
  // as a warning and is not retried.
  if (!IniFile::update(m_bench.settings().SettingsFile,
                       [this, japanese](IniFile &ini) { WriteUserMenus(ini, m_table, japanese); }, &error))
    m_bench.prompts().showWarning(error);
}

QList<QAction *> UserMenuController::items() const { return m_items.items(); }

void UserMenuController::rebuildMenu() {
  m_items.clear();
  if (!m_menu)
    return;
  for (int i = 0; i < kUserMenuCount; ++i) {
    const UserMenuEntry &entry = m_table[i];
    if (!entry.defined)
      continue;
    QAction *item =
        m_items.add(*m_menu, entry.caption, QStringLiteral("UserMenuItem%1").arg(i), i, kItemsPerColumn);
    // Only entries marked for the clipboard are checkable, and those are shown checked.
    item->setCheckable(entry.copyToClipboard);
    item->setChecked(entry.copyToClipboard);
    // The lambda captures the index and reads m_table when triggered. A later load() replaces
    // these actions through rebuildMenu.
    connect(item, &QAction::triggered, this, [this, item, i] {
      // The check mark shows the clipboard set; choosing the item does not change it.
      item->setChecked(m_table[i].copyToClipboard);
      insertEntry(i);
    });
  }
}

void UserMenuController::insertEntry(int index) {
  if (index < 0 || index >= kUserMenuCount || !m_table[index].defined)
    return;
  const UserMenuEntry &entry = m_table[index];
  TextEditor *editor = m_bench.activeEditor();
  // Nothing is inserted when there is no editor, or when the editor is view-only or read-only.
  if (!editor || editor->isViewOnly() || editor->isReadOnly())
    return;
  editor->replaceSelection(entry.text);
  // The move is skipped when both counts are zero. Otherwise MoveCaretWrapping takes the stored
  // counts, which may be negative.
  if (entry.caretRows != 0 || entry.caretColumns != 0)
    MoveCaretWrapping(*editor, entry.caretRows, entry.caretColumns);
}

void UserMenuController::defineEntries() {
  ensureLoaded();
  bool accepted = false;
  {
    // The braces end the lifetimes of the pause and the dialog before the menu is rebuilt and the
    // file is written.
    InputMethodPause pause(m_im, m_bench.settings().Editor.IMEAutoCtrl);
    UserMenuDialog dialog(m_bench.mainWindow(), m_table, m_bench.settings().JapaneseTeX, m_help);
    if (QWidget *window = m_bench.mainWindow())
      dialog.move(window->frameGeometry().topLeft() + QPoint(40, 40));
    accepted = m_bench.prompts().runDialog(dialog) == QDialog::Accepted;
    if (accepted)
      m_table = dialog.table();
  }
  if (accepted)
    rebuildMenu();
  // Written after Cancel too: the unchanged table, as the file had it.
  save();
}

void UserMenuController::copyToClipboard() {
  ensureLoaded();
  // For example, with entries 2, 5 and 9 marked, the texts go in the order 9, 5, 2.
  const QList<int> order = ClipboardOrder(m_table);
  // The pauses run the event loop: a second press meanwhile would interleave the texts.
  if (order.isEmpty() || m_copying)
    return;
  // The flag is set before the splash shows, because show and processEvents can already deliver a
  // second press.
  m_copying = true;
  ClipboardSplash splash;
  splash.show();
  splash.repaint();
  // The QPointer turns null if this controller is destroyed during a pause; the check after Pause
  // relies on that.
  const QPointer<UserMenuController> self = this;
  int count = 0;
  for (const int index : order) {
    // The clipboard of this desktop takes the platform's line breaks.
    QString text = m_table[index].text;
    // Stored texts use CR LF, which becomes LF here; a lone CR is left as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(text);
    splash.showCount(++count);
    // Lets the splash paint the new count before the pause.
    QCoreApplication::processEvents();
    Pause(m_clipboardPause);
    // The window may have closed during the pause.
    if (!self)
      return;
  }
  m_copying = false;
}
