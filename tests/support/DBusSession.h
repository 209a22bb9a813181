#pragma once
// A private D-Bus session bus for end-to-end tests, and small queries on it through
// dbus-send (the test programs do not link QtDBus).

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <memory>

class DBusSession {
public:
  // Starts a session bus of its own.  Fails the calling test when it cannot.
  DBusSession();
  ~DBusSession();
  bool ok() const { return !m_address.isEmpty(); }
  QString address() const { return m_address; }
  // `base` with DBUS_SESSION_BUS_ADDRESS naming this bus.
  QProcessEnvironment environment(QProcessEnvironment base) const;

  // The bus names now registered.
  QStringList names() const;
  // An unsigned property of an object, or -1 when it cannot be read.
  qint64 uintProperty(const QString &service, const QString &path, const QString &interface,
                      const QString &property) const;
  // A string property of an object, or a null string when it cannot be read.
  QString stringProperty(const QString &service, const QString &path, const QString &interface,
                         const QString &property) const;

  // Calls a method (dbus-send's arguments after --print-reply) and returns its printed
  // reply; empty when the call failed.
  QString send(const QStringList &args) const;

private:
  QTemporaryFile m_config;
  std::unique_ptr<QProcess> m_daemon;
  QString m_address;
};
