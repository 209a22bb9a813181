#include "platform/Fcitx5InputMethod.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

namespace {
const QString kService = QStringLiteral("org.fcitx.Fcitx5");
const QString kPath = QStringLiteral("/controller");
const QString kInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");
// A call normally answers within a millisecond; a daemon that hangs must not hold the window.
constexpr int kTimeoutMs = 150;
constexpr int kStateOn = 2;

QDBusMessage callController(const QString &method) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  // Never start a daemon the user does not run.
  call.setAutoStartService(false);
  return QDBusConnection::sessionBus().call(call, QDBus::Block, kTimeoutMs);
}
} // namespace

Fcitx5InputMethod::Fcitx5InputMethod(QObject *parent) : QObject(parent) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return;
  // Not QDBusConnectionInterface::isServiceRegistered: it waits up to 25 s on a hung bus.
  QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
  ask << kService;
  const QDBusMessage reply = bus.call(ask, QDBus::Block, kTimeoutMs);
  m_available = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                reply.arguments().constFirst().toBool();
  m_watcher = new QDBusServiceWatcher(kService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString &, const QString &, const QString &owner) { m_available = !owner.isEmpty(); });
}

bool Fcitx5InputMethod::isOpen() const {
  if (!m_available)
    return false;
  const QDBusMessage reply = callController(QStringLiteral("State"));
  return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
         reply.arguments().constFirst().toInt() == kStateOn;
}

void Fcitx5InputMethod::setOpen(bool open) {
  if (!m_available)
    return;
  // Waited for, so that the next key already meets the new state.
  callController(open ? QStringLiteral("Activate") : QStringLiteral("Deactivate"));
}
