/*
 * Runs fcitx5 on a given X display and private bus. A profile written under the given folder sets
 * up one group with the US keyboard and anthy, with anthy as the default input method. The
 * constructor waits up to fifteen seconds for the controller object to answer State, and only then
 * sets m_ok. State, current input method, activation and deactivation all go through
 * DBusSession::send to /controller. The destructor terminates fcitx5 and kills it if it does not
 * exit.
 */
#include "InputMethodSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

namespace {
const char kProfile[] =
    "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=anthy\n\n"
    "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
    "[Groups/0/Items/1]\nName=anthy\nLayout=\n\n"
    "[GroupOrder]\n0=Default\n";
}

InputMethodSession::InputMethodSession(const XvfbSession &x, const DBusSession &bus, const QString &folder)
    : m_bus(bus) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("fcitx5"));
  // The anthy module is looked for at one fixed multiarch path; a system that keeps it elsewhere
  // counts as not installed.
  if (program.isEmpty() || !QFile::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/fcitx5/anthy.so"))) {
    ADD_FAILURE() << "fcitx5 with anthy is not installed (the test command installs fcitx5 and fcitx5-anthy)";
    return;
  }
  // This is where fcitx5 finds its profile, because XDG_CONFIG_HOME is set to the folder below.
  const QString config = QDir(folder).filePath(QStringLiteral("fcitx5"));
  QDir().mkpath(config);
  QFile profile(QDir(config).filePath(QStringLiteral("profile")));
  if (!profile.open(QIODevice::WriteOnly) || profile.write(kProfile) < 0) {
    ADD_FAILURE() << "cannot write the fcitx5 profile";
    return;
  }
  profile.close();
  QProcessEnvironment env = bus.environment(x.environment());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
  env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  m_process.setProcessEnvironment(env);
  // stdout and stderr go together into fcitx5.log in the folder, which can be read after a
  // failure.
  m_process.setProcessChannelMode(QProcess::MergedChannels);
  m_process.setStandardOutputFile(QDir(folder).filePath(QStringLiteral("fcitx5.log")));
  m_process.start(program, {QStringLiteral("--disable=wayland,waylandim,notificationitem,unicode,clipboard")});
  if (!m_process.waitForStarted(5000)) {
    ADD_FAILURE() << "fcitx5 did not start";
    return;
  }
  // state() is -1 until the controller replies, so this polls every 50 ms.
  const QDeadlineTimer deadline(15000);
  while (!deadline.hasExpired() && state() < 0)
    QThread::msleep(50);
  m_ok = state() >= 0;
  if (!m_ok)
    ADD_FAILURE() << "fcitx5 does not answer on its controller";
}

InputMethodSession::~InputMethodSession() {
  if (m_process.state() != QProcess::NotRunning) {
    m_process.terminate();
    if (!m_process.waitForFinished(3000))
      m_process.kill();
    m_process.waitForFinished();
  }
}

QString InputMethodSession::call(const QString &method) const {
  return m_bus.send({QStringLiteral("--dest=org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                     QStringLiteral("org.fcitx.Fcitx.Controller1.") + method});
}

int InputMethodSession::state() const {
  const QString out = call(QStringLiteral("State"));
  // Reads the number after the last "int32 " in the reply; for example "   int32 2" gives 2. A
  // failed call gives -1.
  const qsizetype at = out.lastIndexOf(QStringLiteral("int32 "));
  return at < 0 ? -1 : out.mid(at + 6).trimmed().toInt();
}

QString InputMethodSession::currentInputMethod() const {
  const QString out = call(QStringLiteral("CurrentInputMethod"));
  // Returns the text between the first and last quote of the reply; for example `string "anthy"`
  // gives anthy.
  const qsizetype open = out.indexOf(u'"');
  return open < 0 ? QString() : out.mid(open + 1, out.lastIndexOf(u'"') - open - 1);
}

void InputMethodSession::activate() const { call(QStringLiteral("Activate")); }

void InputMethodSession::deactivate() const { call(QStringLiteral("Deactivate")); }

// Checks once more after the deadline, so a state reached just as time runs out still counts.
bool InputMethodSession::waitForState(int wanted, int timeoutMs) const {
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    if (state() == wanted)
      return true;
    QThread::msleep(50);
  }
  return state() == wanted;
}

// These are the variables that select fcitx as the input method for Qt clients and for X clients
// through XIM.
void InputMethodSession::addClientEnvironment(QProcessEnvironment &env) {
  env.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("fcitx"));
  env.insert(QStringLiteral("XMODIFIERS"), QStringLiteral("@im=fcitx"));
}
