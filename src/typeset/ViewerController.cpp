/*
 * Finds the typeset output of the compiled source and shows it in an external program. The program
 * depends on the output: a browser for extensions that ShowsInBrowser accepts, the PDF reader
 * setting for PDFs, and xdvi or the DVIDriver setting for DVI. How a PDF is opened depends on the
 * reader's kind. zathura, okular and qpdfview are started detached with an optional forward-search
 * position. evince is driven over the session D-Bus. A reader of no known kind is started
 * detached, and its pid and start time are kept in m_viewerPid and m_viewerStartTime. showOutput
 * and showPdf always call closePdf before openPdf, so that a reader of no known kind started
 * earlier is ended before a new one opens the file.
 */
#include "typeset/ViewerController.h"

#include "config/AppSettings.h"
#include "document/Document.h"
#include "editor/TextEditor.h"
#include "typeset/CompileCommand.h"
#include "typeset/ViewerCommands.h"
#include "workbench/Prompts.h"
#include "workbench/Workbench.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <sys/types.h>

namespace {
// Upper bound for each blocking D-Bus call; zathuraShows makes one such call per running zathura,
// so its total wait can be several times this.
constexpr int kDBusTimeoutMs = 5000;

// A setting naming a program: a path that must exist, or a bare name looked up on the PATH.
QString ResolveProgram(const QString &setting) {
  // An empty setting yields an empty string, which openPdf reports as an unset reader.
  if (setting.isEmpty())
    return {};
  // A bare name is looked up on the PATH and yields the full path, or an empty string when nothing
  // there matches.
  if (!setting.contains(QLatin1Char('/')))
    return QStandardPaths::findExecutable(setting);
  // A relative path with a slash is resolved against the current working directory; a directory or
  // a missing file yields an empty string.
  const QFileInfo info(setting);
  return info.isFile() ? info.absoluteFilePath() : QString();
}

// Yields -1 when /proc/<pid>/stat cannot be opened, for example when the process has already
// ended.
qint64 ProcessStartTime(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  return stat.open(QIODevice::ReadOnly) ? StartTimeFromProcStat(stat.readAll()) : -1;
}

// Builds the method call from the DBusCall's fields; a list-valued argument is sent as a struct of
// ints, so {12, 5} becomes one (ii) struct, and a field that does not convert to int is sent as 0.
QDBusMessage ToMessage(const DBusCall &call) {
  QDBusMessage message = QDBusMessage::createMethodCall(call.service, call.path, call.interface, call.method);
  QVariantList arguments;
  for (const QVariant &value : call.arguments) {
    if (value.typeId() != QMetaType::QVariantList) {
      arguments << value;
      continue;
    }
    QDBusArgument structure;  // the data's nested list of ints is a D-Bus struct
    structure.beginStructure();
    for (const QVariant &field : value.toList())
      structure << field.toInt();
    structure.endStructure();
    arguments << QVariant::fromValue(structure);
  }
  message.setArguments(arguments);
  return message;
}

// Yields the folder of `path` with a trailing slash, so "/w/a.dvi" gives "/w/"; a relative path is
// resolved against the current directory first.
QString FolderWithSlash(const QString &path) {
  return QFileInfo(path).absolutePath() + QLatin1Char('/');
}
} // namespace

// Keeps a reference to the workbench, so the workbench must outlive this controller.
ViewerController::ViewerController(Workbench &bench, QObject *parent) : QObject(parent), m_bench(bench) {}

// The ids are action object names; the window binds its menu actions to these lambdas.
CommandList ViewerController::commands() {
  return {
      {"OpenPdfButton", [this] { showOutput(); }},
      {"DVIOpen", [this] { showDvi(); }},
  };
}

void ViewerController::showMessage(const QString &text) {
  // The texts carry CR LF as the Windows message boxes had them; a label breaks on LF alone.
  QString shown = text;
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  m_bench.prompts().showPlain(shown);
}

// Names the document, not the compiled source, so a forward search points into the file being
// edited even when a project file is compiled.
SourcePosition ViewerController::caretPosition() const {
  const TextEditor *editor = m_bench.activeEditor();
  return {m_bench.document().name(), editor->caretLine(), editor->caretColumn()};
}

// Resolved again on each call, so a changed setting takes effect at the next open.
QString ViewerController::resolvedPdfReader() const {
  return ResolveProgram(m_bench.settings().PDF.PDFReader);
}

// The viewer is detached and outlives this program; its stdin is the null device. `pid` is filled
// only when it is non-null and the start succeeds. Returns false when the program could not be
// started.
bool ViewerController::startViewer(const ProcessRun &run, qint64 *pid) {
  QProcess process;
  process.setProgram(run.program);
  process.setArguments(run.arguments);
  if (!run.workingDirectory.isEmpty())
    process.setWorkingDirectory(run.workingDirectory);
  process.setStandardInputFile(QProcess::nullDevice());
  return process.startDetached(pid);
}

// For an Asymptote source, the output extension comes from the document editor's text; for any
// other source it is ".pdf", so "main.tex" gives "main.pdf". A missing target only raises a
// confirmation box.
void ViewerController::showOutput() {
  const QString source = m_bench.document().compiledSource();
  const bool asymptote = QFileInfo(source).suffix() == QLatin1String("asy");
  const QString extension =
      asymptote ? AsyOutputExtension(m_bench.documentEditor()->documentText()) : QStringLiteral(".pdf");
  const QString target = ReplaceExtension(source, extension);
  if (!QFileInfo::exists(target)) {
    m_bench.prompts().showConfirmation(MissingTargetMessage(target));
    return;
  }
  if (ShowsInBrowser(extension)) {
    // The browser takes it from the desktop's default handler for the file type.
    QDesktopServices::openUrl(QUrl::fromLocalFile(target));
    return;
  }
  // Closing first lets a viewer of no known kind that still holds the file be ended before the new
  // one starts.
  closePdf(target);
  openPdf(target);
}

void ViewerController::showPdf(const QString &pdf) {
  if (!QFileInfo::exists(pdf)) {
    m_bench.prompts().showConfirmation(MissingTargetMessage(pdf));
    return;
  }
  closePdf(pdf);
  openPdf(pdf);
}

// The suffix comparison is case-sensitive, so "a.PDF" goes to the desktop's handler rather than
// the PDF viewer.
void ViewerController::showOutputFile(const QString &path) {
  if (QFileInfo(path).suffix() == QLatin1String("pdf")) {
    showPdf(path);
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
    showMessage(QStringLiteral("%1 を開くプログラムが見つかりません。").arg(path));
}

void ViewerController::openPdf(const QString &pdf) {
  const QString reader = resolvedPdfReader();
  if (reader.isEmpty()) {
    showMessage(PdfReaderNotSetMessage(m_bench.settings().PDF.PDFReader, m_bench.settings().SettingsFile));
    return;
  }
  const TAppSettings &s = m_bench.settings();
  // The position is passed only when the SyncTeX setting is on and the viewer kind takes a forward
  // search; otherwise the viewer is simply opened on the file.
  const PdfViewerKind kind = PdfViewerKindFor(reader);
  const SourcePosition position = caretPosition();
  const SourcePosition *forward = s.TeX.SyncTeX && HasForwardSearch(kind) ? &position : nullptr;

  // Starts as true so that the zathura branch that launches nothing does not report a failure.
  bool started = true;
  switch (kind) {
  case PdfViewerKind::Zathura:
    // A zathura already showing the file reloads it by itself; without a position to show
    // there is nothing to tell it.
    if (forward || !zathuraShows(pdf))
      started = startViewer(ZathuraRun(reader, pdf, QCoreApplication::applicationFilePath(), forward));
    break;
  case PdfViewerKind::Okular:
    started = startViewer(OkularRun(reader, pdf, forward));
    break;
  case PdfViewerKind::Qpdfview:
    started = startViewer(QpdfviewRun(reader, pdf, forward));
    break;
  // evinceShow reports its own failures, so the common failure message below is skipped.
  case PdfViewerKind::Evince:
    evinceShow(pdf, forward);
    return;
  case PdfViewerKind::Other: {
    // Replaces any earlier record: only the latest viewer of no known kind can be ended later.
    qint64 pid = 0;
    started = startViewer(OtherViewerRun(reader, pdf), &pid);
    if (started) {
      m_viewerPid = pid;
      m_viewerStartTime = ProcessStartTime(pid);
    }
    break;
  }
  }
  if (!started)
    showMessage(PdfReaderLinkMessage());
}

void ViewerController::closePdf(const QString &pdf) {
  Q_UNUSED(pdf);
  // zathura, okular, qpdfview and evince watch the file and reload it when it is rewritten.
  if (PdfViewerKindFor(m_bench.settings().PDF.PDFReader) == PdfViewerKind::Other)
    endLastViewer();
}

void ViewerController::endLastViewer() {
  if (m_viewerPid <= 0)
    return;
  const qint64 pid = m_viewerPid;
  // If the start time could not be read at launch (-1), the process is never signalled. A pid
  // whose start time has changed now belongs to another process.
  const bool same = m_viewerStartTime >= 0 && ProcessStartTime(pid) == m_viewerStartTime;
  // The record is cleared before signalling, so a second call does nothing.
  m_viewerPid = 0;
  m_viewerStartTime = -1;
  if (same)
    ::kill(pid_t(pid), SIGTERM);  // the window manager's Close: the viewer ends in its own way
}

bool ViewerController::zathuraShows(const QString &pdf) const {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // With no session bus, zathura is treated as not showing the file, so openPdf starts one.
  if (!bus.isConnected() || !bus.interface())
    return false;
  const QString wanted = QFileInfo(pdf).canonicalFilePath();
  // The zathura names on the bus start with a fixed prefix; each one found is asked for its
  // "filename" property in turn.
  const QStringList names = bus.interface()->registeredServiceNames().value();
  for (const QString &name : names) {
    if (!name.startsWith(QLatin1String("org.pwmt.zathura.PID-")))
      continue;
    QDBusMessage get = QDBusMessage::createMethodCall(name, QStringLiteral("/org/pwmt/zathura"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.pwmt.zathura") << QStringLiteral("filename");
    const QDBusMessage reply = bus.call(get, QDBus::Block, kDBusTimeoutMs);
    // Properties.Get wraps the value in a D-Bus variant, which is unwrapped before it is compared
    // with the canonical path.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
        reply.arguments().first().value<QDBusVariant>().variant().toString() == wanted)
      return true;
  }
  return false;
}

void ViewerController::evinceShow(const QString &pdf, const SourcePosition *forward) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    showMessage(PdfReaderLinkMessage());
    return;
  }
  const QDBusMessage reply = bus.call(ToMessage(EvinceFindDocument(pdf, true)), QDBus::Block, kDBusTimeoutMs);
  // The first reply argument is the bus name of the evince process owning the document; an error
  // reply or an empty name counts as no viewer.
  const QString owner = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                            ? reply.arguments().first().toString()
                            : QString();
  if (owner.isEmpty()) {
    showMessage(PdfReaderLinkMessage());
    return;
  }
  if (forward) {
    // An evince the daemon has just started lists its window a moment later: ask again
    // every 100 ms for up to TimeWait.
    const int tries = std::max(1, m_bench.settings().PDF.TimeWait / 100);
    evinceSyncView(owner, forward->source, forward->line, forward->column, tries);
  }
}

void ViewerController::evinceSyncView(const QString &owner, const QString &source, int line, int column,
                                      int triesLeft) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QDBusMessage windows = bus.call(ToMessage(EvinceGetWindowList(owner)), QDBus::Block, kDBusTimeoutMs);
  QList<QDBusObjectPath> paths;
  if (windows.type() == QDBusMessage::ReplyMessage && !windows.arguments().isEmpty())
    paths = qdbus_cast<QList<QDBusObjectPath>>(windows.arguments().first());
  // An empty window list is retried 100 ms later with one try fewer; when the tries run out, it
  // gives up without a message.
  if (paths.isEmpty()) {
    if (triesLeft > 1) {
      // The lambda copies owner, source and the numbers, because this call returns before the
      // timer fires.
      QPointer<ViewerController> self(this);
      QTimer::singleShot(100, this, [=] {
        if (self)
          self->evinceSyncView(owner, source, line, column, triesLeft - 1);
      });
    }
    return;
  }
  const SourcePosition position{source, line, column};
  // Only the first window is synced, and no reply is awaited.
  bus.call(ToMessage(EvinceSyncView(owner, paths.first().path(), position)), QDBus::NoBlock);
}

void ViewerController::showDvi() {
  TAppSettings &s = m_bench.settings();
  // With these compiler settings, the DVI command does nothing and shows no message.
  if (s.TeX.Compiler == QLatin1String("LuaLaTeX") || s.TeX.Compiler == QLatin1String("pdflatex"))
    return;
  const QString source = m_bench.document().compiledSource();
  const QString dvi = ReplaceExtension(source, QStringLiteral(".dvi"));
  // InputPath is updated before the existence check, so it changes even when the DVI file is
  // missing.
  s.TeX.InputPath = FolderWithSlash(dvi);
  const PaperOption paper = PaperFromDocumentClass(m_bench.documentEditor()->documentText());
  if (!QFileInfo::exists(dvi)) {
    m_bench.prompts().showConfirmation(MissingDviMessage(dvi));
    return;
  }
  const QString xdvi = s.TeX.DVIDriver.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdvi"))
                                                 : ResolveProgram(s.TeX.DVIDriver);
  // Forward search concerns the file being edited, also when a project file is set.
  const SourcePosition position{m_bench.document().name(), m_bench.activeEditor()->caretLine(), 1};
  // The message names the setting as written, or "xdvi", when the lookup fails; after a failed
  // start it names the resolved path instead.
  const QString tried = s.TeX.DVIDriver.isEmpty() ? QStringLiteral("xdvi") : s.TeX.DVIDriver;
  if (xdvi.isEmpty())
    showMessage(DviViewerLinkMessage(tried, false));
  else if (!startViewer(XdviRun(xdvi, dvi, paper, s.TeX.SourceSpecial ? &position : nullptr)))
    showMessage(DviViewerLinkMessage(xdvi, true));
}

void ViewerController::onEditorDoubleClicked() {
  const TAppSettings &s = m_bench.settings();
  if (ForwardSearchOnDoubleClick(s.TeX.SyncTeX, s.PDF.PDFReader))
    showOutput();
}
