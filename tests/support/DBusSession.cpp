/*
 * Starts a private dbus-daemon from a configuration written to a temporary file and keeps the
 * address the daemon prints. Queries on that bus run dbus-send and parse its printed reply with
 * regular expressions. Each setup failure is reported with ADD_FAILURE and returns early, which
 * leaves the address empty so that ok() is false. The destructor stops the daemon, escalating to a
 * kill when needed.
 */
#include "DBusSession.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

DBusSession::DBusSession() {
  const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
  // findExecutable searches PATH and gives an empty string when nothing is found.
  if (daemon.isEmpty()) {
    ADD_FAILURE() << "dbus-daemon is not installed (the test command installs it)";
    return;
  }
  // A bus without service files: nothing is started on demand behind a test's back (a
  // second input-method daemon, say, racing the one the test started).
  if (!m_config.open()) {
    ADD_FAILURE() << "cannot write the bus configuration";
    return;
  }
  // Listens on a Unix socket under /tmp and authenticates by the peer's user id. The policy lets
  // any client own any name, send to anyone and eavesdrop.
  m_config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                 " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                 "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>\n"
                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
  // Without the flush the buffered configuration might not reach the file before the daemon reads
  // it.
  m_config.flush();
  m_daemon = std::make_unique<QProcess>();
  // Only stderr is forwarded, so stdout stays available for reading the address.
  m_daemon->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // --nofork keeps the daemon as this process's child, so QProcess can stop it. --print-address=1
  // writes the address to stdout.
  m_daemon->start(daemon, {QStringLiteral("--config-file=") + m_config.fileName(), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
  // The daemon prints its address once it listens.
  if (!m_daemon->waitForStarted(5000) || !m_daemon->waitForReadyRead(10000)) {
    ADD_FAILURE() << "dbus-daemon did not start";
    return;
  }
  // The first line is the address; trimmed drops its newline.
  m_address = QString::fromUtf8(m_daemon->readLine()).trimmed();
  if (m_address.isEmpty())
    ADD_FAILURE() << "dbus-daemon printed no address";
}

DBusSession::~DBusSession() {
  // m_daemon is null when the constructor returned before creating the process.
  if (m_daemon && m_daemon->state() != QProcess::NotRunning) {
    // Sends SIGTERM first and kills only after three seconds; the last wait collects the exited
    // process.
    m_daemon->terminate();
    if (!m_daemon->waitForFinished(3000))
      m_daemon->kill();
    m_daemon->waitForFinished();
  }
}

// base is taken by value, and the changed copy is returned.
QProcessEnvironment DBusSession::environment(QProcessEnvironment base) const {
  base.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
  return base;
}

QString DBusSession::send(const QStringList &args) const {
  QProcess p;
  p.start(QStringLiteral("dbus-send"), QStringList{QStringLiteral("--bus=") + m_address, QStringLiteral("--print-reply")} + args);
  // A timeout, a crash or a nonzero exit all give an empty string, which the parsers below treat
  // as no match.
  if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList DBusSession::names() const {
  const QString out = send({QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                            QStringLiteral("org.freedesktop.DBus.ListNames")});
  QStringList names;
  // The ListNames reply lists each name as `string "name"`. Unique names such as ":1.0" are
  // collected along with well-known ones.
  static const QRegularExpression name(QStringLiteral("string \"([^\"]*)\""));
  for (auto it = name.globalMatch(out); it.hasNext();)
    names << it.next().captured(1);
  return names;
}

qint64 DBusSession::uintProperty(const QString &service, const QString &path, const QString &interface,
                                 const QString &property) const {
  const QString out = send({QStringLiteral("--dest=") + service, path, QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                            QStringLiteral("string:") + interface, QStringLiteral("string:") + property});
  // Takes the first uint32 in the reply. qint64 holds the whole unsigned 32-bit range and leaves
  // -1 free to mean failure.
  static const QRegularExpression value(QStringLiteral("uint32 (\\d+)"));
  const QRegularExpressionMatch m = value.match(out);
  return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

QString DBusSession::stringProperty(const QString &service, const QString &path, const QString &interface,
                                    const QString &property) const {
  const QString out = send({QStringLiteral("--dest=") + service, path, QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                            QStringLiteral("string:") + interface, QStringLiteral("string:") + property});
  // dbus-send prints the value between quotes and does not escape quotes inside it.
  static const QRegularExpression value(QStringLiteral("variant\\s+string \"(.*)\"\\s*$"),
                                        QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = value.match(out);
  return m.hasMatch() ? m.captured(1) : QString();
}
