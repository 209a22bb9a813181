/*
 * Starts a private Xvfb server on a display number that no lock file claims, and waits until its
 * Unix socket accepts connections. environment() is the base for every child started here: tools
 * through run(), openbox in WindowManagerSession, and the built program in EditorProcess all get
 * this display and the xcb platform. The window helpers parse the text that xdotool, xwininfo and
 * xprop print. Failures go through ADD_FAILURE and leave ok() false rather than throwing. Each
 * destructor that stops a process waits for it to end, so no process outlives its object.
 */
#include "XvfbSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

XvfbSession::XvfbSession() {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) {
    ADD_FAILURE() << "Xvfb is not installed (the test command installs it)";
    return;
  }
  // Find a display number whose lock file is free; Xvfb refuses a taken one.
  // Each session of this process takes a display number of its own, so a server that is
  // still shutting down is never mistaken for the new one.
  static int next = 90 + int(QCoreApplication::applicationPid() % 300);
  for (int n = next; n < 1000; ++n) {
    if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
      continue;
    // Advanced before the server is tried, so a number that failed is never retried by a later
    // session.
    next = n + 1;
    QFile::remove(QStringLiteral("/tmp/.X11-unix/X%1").arg(n));  // left by a server that was killed
    m_display = QStringLiteral(":%1").arg(n);
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -nolisten tcp leaves only the Unix socket, which the probe below connects to. -noreset keeps
    // the server from resetting when its last client disconnects.
    m_server->start(xvfb, {m_display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
    // A failed start is not a taken display, so no other number is tried.
    if (!m_server->waitForStarted(5000)) {
      ADD_FAILURE() << "Xvfb did not start";
      return;
    }
    // Each number gets its own 10 s budget.
    QDeadlineTimer deadline(10000);
    // Ready once the server accepts connections on its socket.
    bool ready = false;
    // The loop also ends when the server exits early, which happens when another server holds the
    // display.
    while (!ready && !deadline.hasExpired() && m_server->state() != QProcess::NotRunning) {
      QLocalSocket probe;
      probe.connectToServer(socket);
      // Each probe takes up to 100 ms plus a 20 ms pause, so the budget allows about 83 probes.
      ready = probe.waitForConnected(100);
      if (!ready)
        QThread::msleep(20);
    }
    if (ready) {
      m_ok = true;
      return;
    }
    // Another server took the display first: stop ours politely so it removes its lock.
    m_server->terminate();
    // Three seconds' grace before a kill; the final wait reaps the process either way.
    if (!m_server->waitForFinished(3000))
      m_server->kill();
    m_server->waitForFinished();
    // Only a server that exited before the deadline lets the search move to the next number. One
    // that never answered within 10 s ends the search.
    if (deadline.hasExpired())
      break;
  }
  // Reached when every number up to 999 is locked, or when a server timed out.
  ADD_FAILURE() << "could not start Xvfb";
}

XvfbSession::~XvfbSession() {
  // Null when Xvfb was not found.
  if (m_server) {
    m_server->terminate();
    if (!m_server->waitForFinished(3000))
      m_server->kill();
    m_server->waitForFinished();
  }
}

// Copies the test process's own environment. WAYLAND_DISPLAY is removed and xcb is forced, so a Qt
// program cannot choose a compositor over this display.
QProcessEnvironment XvfbSession::environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), m_display);
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  return env;
}

// The X tools read window titles in the character locale: with none (an empty environment)
// xdotool cannot match a Japanese title.  The program under test gets no such help.
static QProcessEnvironment toolEnvironment(QProcessEnvironment env) {
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  return env;
}

QString XvfbSession::run(const QString &program, const QStringList &args, int *exitCode, int timeoutMs) const {
  QProcess p;
  // Only the tools get the C.UTF-8 locale; EditorProcess uses environment() unchanged.
  p.setProcessEnvironment(toolEnvironment(environment()));
  p.start(program, args);
  // Any failure to start is reported as a missing program, and exitCode is set to -1.
  if (!p.waitForStarted()) {
    ADD_FAILURE() << program.toStdString() << " is not installed";
    if (exitCode)
      *exitCode = -1;
    return {};
  }
  p.waitForFinished(timeoutMs);
  if (exitCode)
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  // Only standard output is returned; standard error stays unread in its separate channel.
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString XvfbSession::waitForWindow(const QString &title, int timeoutMs) const {
  QDeadlineTimer deadline(timeoutMs);
  // Polls every 50 ms, plus the time each xdotool run takes.
  while (!deadline.hasExpired()) {
    const QString out = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                        QStringLiteral("--name"), title});
    // xdotool prints one id per line; only the first match is used.
    const QString id = out.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (!id.isEmpty())
      return id;
    QThread::msleep(50);
  }
  return {};
}

QString XvfbSession::windowOfProcess(qint64 pid) const {
  // A single search with no waiting, unlike waitForWindow.
  return run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                         QString::number(pid)})
      .section(QLatin1Char('\n'), 0, 0)
      .trimmed();
}

QRect XvfbSession::clientGeometry(const QString &id) const {
  const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
  // Reads a value by its label in xwininfo's text, for example "Width: 900" gives 900. A missing
  // label gives 0, because an empty capture converts to 0.
  auto field = [&](const char *name) {
    const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
    return re.match(info).captured(1).toInt();
  };
  return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

QRect XvfbSession::frameGeometry(const QString &id) const {
  const QRect client = clientGeometry(id);
  // _NET_FRAME_EXTENTS: left, right, top, bottom; absent without a window manager.
  static const QRegularExpression extentsRe(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"));
  const QRegularExpressionMatch e =
      extentsRe.match(run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}));
  if (!e.hasMatch())
    return client;
  // Client (100,50,800,600) with extents 2,2,20,4 gives adjusted(-2,-20,2,4), which is
  // (98,30,804,624).
  return client.adjusted(-e.captured(1).toInt(), -e.captured(3).toInt(), e.captured(2).toInt(), e.captured(4).toInt());
}

WindowManagerSession::WindowManagerSession(const XvfbSession &x, const QString &folder) {
  const QString rc = folder + QStringLiteral("/rc.xml");
  QFile f(rc);
  if (!f.open(QIODevice::WriteOnly)) {
    ADD_FAILURE() << "cannot write " << rc.toStdString();
    return;
  }
  // The file holds only the root element, so no user configuration is involved.
  f.write("<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\"></openbox_config>\n");
  f.close();
  QProcessEnvironment env = x.environment();
  env.insert(QStringLiteral("HOME"), folder);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
  env.insert(QStringLiteral("XDG_CONFIG_DIRS"), folder + QStringLiteral("/config"));
  m_process.setProcessEnvironment(env);
  m_process.setProcessChannelMode(QProcess::MergedChannels);
  // MergedChannels sends standard error to the null device as well.
  m_process.setStandardOutputFile(QProcess::nullDevice());
  m_process.start(QStringLiteral("openbox"), {QStringLiteral("--config-file"), rc});
  if (!m_process.waitForStarted()) {
    ADD_FAILURE() << "openbox is not installed (the test command installs it)";
    return;
  }
  // Ready once it has announced itself on the root window.
  QDeadlineTimer deadline(10000);
  // waitForFinished(30) serves as a 30 ms pause between checks, and it ends the loop if openbox
  // exits.
  while (!m_ok && !deadline.hasExpired() && !m_process.waitForFinished(30))
    m_ok = x.run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
               .contains(QLatin1String("window id"));
  if (!m_ok)
    ADD_FAILURE() << "openbox did not take the display";
}

WindowManagerSession::~WindowManagerSession() {
  if (m_process.state() != QProcess::NotRunning) {
    m_process.terminate();
    if (!m_process.waitForFinished(3000))
      m_process.kill();
    m_process.waitForFinished();
  }
}

// Only prepares the process; start() or startWithRawArguments() launches it. ForwardedChannels
// puts the program's output in the test's own output.
EditorProcess::EditorProcess(const XvfbSession &x, const QString &settingsFile) {
  QProcessEnvironment env = x.environment();
  env.insert(QStringLiteral("QUORLIX_SETTINGS"), settingsFile);
  m_process.setProcessEnvironment(env);
  m_process.setProcessChannelMode(QProcess::ForwardedChannels);
}

EditorProcess::~EditorProcess() {
  if (m_process.state() != QProcess::NotRunning) {
    // Killed at once, with no terminate first.
    m_process.kill();
    m_process.waitForFinished();
  }
}

void EditorProcess::start(const QStringList &args) {
  // QX_PROGRAM is a string macro given at build time.
  m_process.start(QStringLiteral(QX_PROGRAM), args);
  ASSERT_TRUE(m_process.waitForStarted()) << "the editor did not start";
}

void EditorProcess::startWithRawArguments(const QList<QByteArray> &args) {
  // The list lives in m_argsDir, which exists as long as the object does.
  const QString list = m_argsDir.filePath(QStringLiteral("args"));
  QFile f(list);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  for (const QByteArray &a : args)
    f.write(a + '\0');
  f.close();
  // m_process is then xargs itself, so process() and waitForExit() see xargs rather than the
  // editor.
  m_process.start(QStringLiteral("xargs"), {QStringLiteral("-0"), QStringLiteral("-a"), list, QStringLiteral(QX_PROGRAM)});
  ASSERT_TRUE(m_process.waitForStarted()) << "xargs did not start";
}

bool EditorProcess::waitForExit(int timeoutMs) {
  // Checks only that the process ended in time without crashing; the exit code is not examined.
  return m_process.waitForFinished(timeoutMs) && m_process.exitStatus() == QProcess::NormalExit;
}
