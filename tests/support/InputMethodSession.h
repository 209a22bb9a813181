#pragma once
// fcitx5 with the anthy engine on a test's display and bus, with a profile of its own
// (keyboard-us and anthy), ended with the object.  Its state is read and switched through
// its controller with dbus-send.

#include "DBusSession.h"
#include "XvfbSession.h"

#include <QProcess>
#include <QString>

class InputMethodSession {
public:
  // `folder` receives the configuration (fcitx5/profile).  Fails the calling test when
  // fcitx5 or anthy is missing or does not answer.
  InputMethodSession(const XvfbSession &x, const DBusSession &bus, const QString &folder);
  ~InputMethodSession();
  bool ok() const { return m_ok; }

  // 0: no input context yet, 1: off, 2: on; -1 when it cannot be read.
  int state() const;
  QString currentInputMethod() const;
  void activate() const;
  void deactivate() const;
  // Waits until state() is `wanted`.
  bool waitForState(int wanted, int timeoutMs = 10000) const;

  // The environment a Qt program needs to use it.
  static void addClientEnvironment(QProcessEnvironment &env);

private:
  QString call(const QString &method) const;
  const DBusSession &m_bus;
  QProcess m_process;
  bool m_ok = false;
};
