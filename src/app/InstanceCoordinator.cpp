#include "InstanceCoordinator.h"

#include "config/AppSettings.h"
#include "document/Document.h"
#include "workbench/Workbench.h"

#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
// Clears a flag when a steering loop ends, however it ends.
struct SteeringGuard {
  explicit SteeringGuard(bool &flag) : m_flag(flag) { m_flag = true; }
  ~SteeringGuard() { m_flag = false; }
  bool &m_flag;
};
} // namespace

InstanceCoordinator::InstanceCoordinator(Workbench &bench, WindowHooks hooks, QObject *parent)
    : QObject(parent), m_bench(bench), m_window(*bench.mainWindow()), m_hooks(std::move(hooks)),
      // A window not yet activated counts as newer than every window activated before it.
      m_activatedMs(QDateTime::currentMSecsSinceEpoch()) {
  m_window.installEventFilter(this);
  useBus(new InstanceBus);
}

void InstanceCoordinator::useBus(InstanceBus *bus) {
  delete m_bus;
  m_bus = bus;
  m_bus->setParent(this);
  connectBus();
  if (m_listening)
    startListening();
}

void InstanceCoordinator::startListening() {
  m_listening = true;
  QString error;
  // Without a bus this window still works; it is only invisible to the other instances.
  if (!m_bus->start(&error))
    qWarning("instance bus: %s", qPrintable(error));
}

void InstanceCoordinator::connectBus() {
  m_bus->setIdentityProvider([this] {
    InstanceIdentity id;
    id.caption = m_window.windowTitle();
    id.geometry = m_window.frameGeometry();
    id.activatedMs = m_activatedMs;
    return id;
  });
  connect(m_bus, &InstanceBus::jumpRequested, this, &InstanceCoordinator::jumpHere);
  connect(m_bus, &InstanceBus::closeRequested, this, &InstanceCoordinator::closeHere);
  connect(m_bus, &InstanceBus::minimiseRequested, &m_window, &QWidget::showMinimized);
  connect(m_bus, &InstanceBus::setGeometryRequested, this, &InstanceCoordinator::setFrameGeometryHere);
  connect(m_bus, &InstanceBus::raiseRequested, this, &InstanceCoordinator::raiseHere);
}

CommandList InstanceCoordinator::commands() {
  return {
      {"QuitAllMenu", [this] { quitAll(); }},
      {"WindowVerticalMenu", [this] { arrange(WindowArrangement::Vertical); }},
      {"WindowHorizontalMenu", [this] { arrange(WindowArrangement::Horizontal); }},
      {"WindowTileMenu", [this] { arrange(WindowArrangement::Tile); }},
      {"WindowMinimizeMenu", [this] { minimizeAll(); }},
  };
}

int InstanceCoordinator::timeOut() const { return m_bench.settings().Editor.TimeOut; }

bool InstanceCoordinator::eventFilter(QObject *watched, QEvent *event) {
  // Activation order stands in for the z-order from the foreground window down.
  if (watched == &m_window && event->type() == QEvent::WindowActivate)
    m_activatedMs = QDateTime::currentMSecsSinceEpoch();
  return QObject::eventFilter(watched, event);
}

QList<InstanceInfo> InstanceCoordinator::instances() { return m_bus->findInstances(timeOut()); }

int InstanceCoordinator::otherInstanceCount() {
  const QList<InstanceInfo> all = instances();
  return int(std::count_if(all.begin(), all.end(), [](const InstanceInfo &i) { return !i.self; }));
}

std::optional<InstanceInfo> InstanceCoordinator::instanceShowing(const QString &file) {
  const QString caption = Document::captionFor(file);
  std::optional<InstanceInfo> found;
  for (const InstanceInfo &instance : instances())
    if (!instance.self && instance.caption == caption)
      found = instance;
  return found;
}

void InstanceCoordinator::bringToFront(const InstanceInfo &instance) {
  if (instance.self)
    raiseHere();
  else
    m_bus->raise(instance, timeOut());
}

bool InstanceCoordinator::jumpInInstance(const InstanceInfo &instance, int row, int column) {
  // The receiving instance brings itself forward before it jumps, so one message does both.
  return m_bus->sendJump(instance, row, column, timeOut());
}

bool InstanceCoordinator::handOverInverseSearch(const QString &file, int line, int column) {
  const std::optional<InstanceInfo> other = instanceShowing(file);
  if (!other)
    return false;
  m_window.showMinimized();
  if (jumpInInstance(*other, line, column)) {
    m_handedRequestOver = true;
    return true;
  }
  m_window.showNormal();
  return false;
}

void InstanceCoordinator::quitAll() {
  if (m_steering)
    return;
  {
    SteeringGuard guard(m_steering);
    // Each instance is asked in turn and answered before the next: one that asks about
    // unsaved changes holds the loop until the user decides.
    for (const InstanceInfo &instance : instances()) {
      if (instance.self)
        continue;
      bringToFront(instance);
      m_bus->requestClose(instance);
    }
  }
  // This window goes last, so the loop is not cut short by this process ending.
  m_window.close();
}

void InstanceCoordinator::arrange(WindowArrangement arrangement) {
  if (m_steering)
    return;
  SteeringGuard guard(m_steering);
  const QList<InstanceInfo> all = instances();
  // The work area of the screen this window is on, panels left out and at its own offset,
  // so no window's title bar or status bar ends up under a panel or off the screen.
  const QScreen *screen = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
  const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
  const QSize ownSize = m_window.frameGeometry().size();
  for (int i = 0; i < all.size(); ++i) {
    const QRect frame = ArrangedWindowRect(arrangement, workArea, int(all.size()), i, ownSize);
    bringToFront(all[i]);
    if (all[i].self)
      setFrameGeometryHere(frame);
    else
      m_bus->setGeometry(all[i], frame, timeOut());
  }
}

void InstanceCoordinator::minimizeAll() {
  if (m_steering)
    return;
  SteeringGuard guard(m_steering);
  for (const InstanceInfo &instance : instances()) {
    if (instance.self)
      m_window.showMinimized();
    else
      m_bus->minimise(instance, timeOut());
  }
}

void InstanceCoordinator::raiseHere() {
  if (m_window.isMinimized())
    m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
  m_window.show();
  m_window.raise();
  m_window.activateWindow();
  // Under X11 the window manager is asked outright; it may still refuse to steal the focus.
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    if (QWindow *window = m_window.windowHandle())
      window->requestActivate();
}

void InstanceCoordinator::jumpHere(int row, int column) {
  raiseHere();
  m_hooks.jump(row, column);
}

void InstanceCoordinator::closeHere(quint64 requestId) {
  const bool closing = m_hooks.closeQuery();
  m_bus->answerClose(requestId, closing);
  if (!closing)
    return;
  m_closeAgreed = true;
  m_window.close();
}

void InstanceCoordinator::setFrameGeometryHere(const QRect &frame) {
  if (m_window.isMinimized() || m_window.isMaximized())
    m_window.showNormal();
  // The rectangle is the outer one, title bar and borders included, as the identity reports
  // it; the window manager's frame is taken off the size the window asks for.
  const QSize decoration = m_window.frameGeometry().size() - m_window.geometry().size();
  m_window.resize((frame.size() - decoration).expandedTo(QSize(1, 1)));
  m_window.move(frame.topLeft());
}
