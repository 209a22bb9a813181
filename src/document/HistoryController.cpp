/*
 * Ties the File menu's recent-file items, the history dialog and the project setting to the shared
 * settings file. Each operation reloads the list before using it and writes it back afterwards,
 * because other windows change the same list; m_history is only a copy of the last read. Opening
 * and saving reach add through DocumentController's signals, rebuildMenu remakes the items each
 * time the menu opens, and each item calls openEntry with its index. The project is set by hand
 * through chooseProject or taken from the viewer that started the window.
 */
#include "document/HistoryController.h"

#include "config/AppSettings.h"
#include "config/IniFile.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/FileHistory.h"
#include "document/HistoryDialog.h"
#include "editor/TextEditor.h"
#include "platform/InputMethod.h"
#include "workbench/Prompts.h"
#include "workbench/Workbench.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QStandardPaths>

namespace {
// Pixel width, in the main window's font, that menu captions are shortened to.
constexpr int kMenuTextWidth = 200;

// Finds the action by object name among the main window's children; it may be null, so callers
// check.
QAction *windowAction(Workbench &bench, const char *name) {
  return bench.mainWindow()->findChild<QAction *>(QLatin1String(name));
}
} // namespace

HistoryController::HistoryController(Workbench &bench, DocumentController &documents, InputMethod &im, Hooks hooks,
                                     QObject *parent)
    : QObject(parent), m_bench(bench), m_documents(documents), m_im(im), m_hooks(std::move(hooks)) {
  connect(&documents, &DocumentController::fileOpened, this, [this](const QString &path) {
    // An entry being opened keeps the position it remembers.
    if (!m_openingEntry)
      add(path, 1, 1);
  });
  // Saving records the caret, so opening the entry later returns to it.
  connect(&documents, &DocumentController::fileSaved, this, [this](const QString &path) {
    const TextEditor *ed = m_bench.documentEditor();
    add(path, ed->caretLine(), ed->caretColumn());
  });
}

CommandList HistoryController::commands() {
  return {
      {"ClearFileHistoryMenu", [this] {
         load();
         HistoryDialog dialog(m_bench.mainWindow(), m_history, m_bench.settings().SettingsFile);
         if (m_bench.prompts().runDialog(dialog) != QDialog::Accepted)
           return;
         // Only unchecked entries survive; the clear action hides when none are left.
         m_history = dialog.kept();
         save();
         if (QAction *clear = windowAction(m_bench, "ClearFileHistoryMenu"))
           clear->setVisible(!m_history.isEmpty());
       }},
      {"SetProjectFile", [this] { chooseProject(); }},
  };
}

void HistoryController::load() {
  IniFile ini;
  ini.load(m_bench.settings().SettingsFile);
  m_history = ReadHistory(ini);
}

void HistoryController::save() {
  QString error;
  if (!IniFile::update(m_bench.settings().SettingsFile, [this](IniFile &ini) { WriteHistory(ini, m_history); }, &error))
    m_bench.prompts().showWarning(error);
}

void HistoryController::add(const QString &path, int line, int column) {
  // Read first: another window may have changed the list since.
  load();
  m_history = AddToHistory(m_history, path, line, column);
  save();
  if (QAction *clear = windowAction(m_bench, "ClearFileHistoryMenu"))
    clear->setVisible(true);
}

void HistoryController::clearEntries() {
  for (const QPointer<QAction> &item : std::as_const(m_items))
    delete item.data();
  m_items.clear();
  // Entries past kHistoryInMenu are the submenu's own actions, not in m_items, and go with it;
  // QPointer turns items already deleted into null rather than dangling pointers.
  delete m_more.data();
}

void HistoryController::rebuildMenu(QMenu *fileMenu) {
  clearEntries();
  load();
  if (QAction *clear = windowAction(m_bench, "ClearFileHistoryMenu"))
    clear->setVisible(!m_history.isEmpty());
  const QFontMetrics metrics(m_bench.mainWindow()->font());
  auto width = [&metrics](const QString &text) { return metrics.horizontalAdvance(text); };
  QMenu *more = nullptr;
  for (int i = 0; i < m_history.size(); ++i) {
    QString caption = ShortenPath(ParseHistoryEntry(m_history.at(i)).path, kMenuTextWidth, width);
    // A path's "&" is text, not a menu key.
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    // With kHistoryInMenu at 5, entries 0 to 4 go straight into the File menu; on reaching index 5
    // the submenu is made once, its action is tracked in m_items, and the rest go into it.
    if (i == kHistoryInMenu) {
      more = new QMenu(QStringLiteral("ファイル履歴のつづき"), fileMenu);
      more->setObjectName(QStringLiteral("HistoryMoreMenu"));
      m_more = more;
      m_items << fileMenu->addMenu(more);
    }
    QAction *item = (more ? more : fileMenu)->addAction(caption);
    item->setObjectName(QStringLiteral("HistoryItem%1").arg(i));
    // Only the index is captured; openEntry reloads the list and bounds-checks it.
    connect(item, &QAction::triggered, this, [this, i] { openEntry(i); });
    if (!more)
      m_items << item;
  }
}

void HistoryController::openEntry(int index) {
  load();
  if (index < 0 || index >= m_history.size())
    return;
  const HistoryEntry entry = ParseHistoryEntry(m_history.at(index));
  if (!QFileInfo(entry.path).isFile())
    return;
  const int line = std::max(1, entry.line);
  const int column = std::max(1, entry.column);
  TextEditor *ed = m_bench.documentEditor();
  // Order of choice: the document shown here jumps to the position; otherwise another window that
  // has the file shows it; otherwise a non-empty editor starts a new window; only an empty editor
  // opens the file in place.
  if (entry.path == m_bench.document().name()) {
    ed->goToLine(line, column);
  } else if (m_hooks.showElsewhere && m_hooks.showElsewhere(entry.path, line, column)) {
    // shown in the window that has it
  } else if (ed->length() > 0) {
    if (m_hooks.startWindow && !m_hooks.startWindow(entry.path, line, column))
      m_bench.prompts().showError(QStringLiteral("%1 を開くための新しいウィンドウを起動できません。").arg(entry.path));
  } else {
    // Set around openFile so the fileOpened handler does not overwrite the stored position with
    // 1,1 before goToLine uses it.
    m_openingEntry = true;
    const bool opened = m_documents.openFile(entry.path, false);
    m_openingEntry = false;
    if (opened)
      ed->goToLine(line, column);
  }
  // The list may have changed while a dialog was up: move the entry by its path.
  load();
  for (int i = 0; i < m_history.size(); ++i) {
    if (ParseHistoryEntry(m_history.at(i)).path == entry.path) {
      m_history = MoveToTop(m_history, i);
      break;
    }
  }
  save();
}

void HistoryController::setProject(const QString &path) {
  m_bench.document().setProjectName(path);
  // An empty path clears the project and unchecks the command.
  m_bench.setCommandChecked("SetProjectFile", !path.isEmpty());
}

void HistoryController::chooseProject() {
  // The command toggles: with a project set, choosing it again only clears it.
  if (!m_bench.document().projectName().isEmpty()) {
    setProject(QString());
    return;
  }
  InputMethodPause pause(m_im, m_bench.settings().Editor.IMEAutoCtrl);
  const Document &doc = m_bench.document();
  QFileDialog dialog(m_bench.mainWindow(), QStringLiteral("プロジェクト名の指定"),
                     doc.isUntitled() ? QString() : QFileInfo(doc.name()).absolutePath(),
                     QStringLiteral("texファイル(*.tex)"));
  dialog.setObjectName(QStringLiteral("ProjectDialog"));
  FitFileDialog(dialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Cancelling or choosing nothing also clears the project.
  if (m_bench.prompts().runDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    setProject(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
  else
    setProject(QString());
}

void HistoryController::inferProjectFromViewer(qint64 viewerPid) {
  const QString reader = m_bench.settings().PDF.PDFReader;
  // A bare program name is looked up on PATH; only the resulting file name is compared below.
  const QString program = QFileInfo(reader).isAbsolute() ? reader : QStandardPaths::findExecutable(reader);
  // Silent without a viewer: /j is also how a user jumps from a shell, not only a viewer's call.
  if (reader.isEmpty() || program.isEmpty())
    return;
  // Only zathura tells which document it shows; the others are left alone.
  if (QFileInfo(program).fileName() != QLatin1String("zathura"))
    return;
  const QString pdf = ZathuraDocument(viewerPid);
  if (pdf.isEmpty())
    return;
  const QFileInfo info(pdf);
  // "/x/paper.v2.pdf" gives "/x/paper.v2.tex", since completeBaseName strips only the last suffix.
  setProject(info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".tex")));
}

QString ZathuraDocument(qint64 pid) {
  if (pid <= 1)
    return {};
  // Each zathura instance owns a bus name ending in its pid, so the pid selects the instance.
  QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.pwmt.zathura.PID-%1").arg(pid),
                                                    QStringLiteral("/org/pwmt/zathura"),
                                                    QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << QStringLiteral("org.pwmt.zathura") << QStringLiteral("filename");
  // No service is started for the call; without a matching instance the reply is an error and the
  // result is empty.
  get.setAutoStartService(false);
  // Blocks this thread for at most a second.
  const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 1000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
    return {};
  // The property arrives wrapped in a D-Bus variant, unwrapped twice to reach the file name.
  return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
}
