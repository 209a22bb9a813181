#pragma once
// The main window's side of the instance bus: it lists and steers the other running
// instances (inverse-search hand-over, "全終了(&Q)", the Window menu's arrangements, the
// start-up placement count) and carries out what they ask of this window.  The window only
// wires its menu items here.

#include "platform/InstanceBus.h"
#include "platform/WindowArrangement.h"
#include "workbench/Command.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;
class Workbench;

class InstanceCoordinator : public QObject {
  Q_OBJECT
public:
  // What the window does that other instances may ask for, beyond what any widget does.
  struct WindowHooks {
    std::function<void(int line, int column)> jump; // the go-to-line jump, clamping included
    std::function<bool()> closeQuery;               // the close prompt: true when the window may close
  };

  // Starts listening on the default instance folder under this process's id.
  InstanceCoordinator(Workbench &bench, WindowHooks hooks, QObject *parent = nullptr);

  CommandList commands();

  // Replaces the bus with `bus` (owned from now on), listening if the old one was: tests
  // give each window of one process its own id and folder.
  void useBus(InstanceBus *bus);
  // Other instances can reach this window from now on.  Only once the window is set up and
  // its command line served: a close asked for before would write half-read settings, a
  // raise would lose the file being opened.
  void startListening();
  InstanceBus *bus() const { return m_bus; }

  // All live instances, this one included, most recently activated first.
  QList<InstanceInfo> instances();
  // How many other instances run: the start-up placement's n.
  int otherInstanceCount();
  // The last instance in list order, other than this one, whose caption names `file`.
  std::optional<InstanceInfo> instanceShowing(const QString &file);

  // Brings `instance` to the front (un-minimised, raised, activated).
  void bringToFront(const InstanceInfo &instance);
  // Makes `instance` jump to row, column; true when it acknowledged within TimeOut.
  bool jumpInInstance(const InstanceInfo &instance, int row, int column);

  // The inverse-search hand-over: when another instance shows `file`, this window is
  // minimised and that instance jumps.  True when it acknowledged, so this window should
  // close; false (this window restored) when nobody shows the file or the jump went
  // unanswered, so the request is to be served here.
  bool handOverInverseSearch(const QString &file, int line, int column);
  // True once this window handed a request over to another instance and has nothing of its
  // own to show: its start-up place (cascaded from the saved one) and its untouched editor
  // are not the user's, so it writes no settings when it closes.
  bool handedRequestOver() const { return m_handedRequestOver; }
  // The window's files were all shown elsewhere and brought forward there: it showed
  // nothing of its own either.
  void noteRequestHandedOver() { m_handedRequestOver = true; }

  // True once this window answered another instance's close request with "closed": the
  // prompt was decided and must not be asked again.
  bool closeAgreed() const { return m_closeAgreed; }

  // "全終了(&Q)": every other instance is asked to close in turn, this window last.
  void quitAll();
  void arrange(WindowArrangement arrangement);
  void minimizeAll();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void connectBus();
  int timeOut() const;

  // What another instance asks of this window.
  void raiseHere();
  void jumpHere(int row, int column);
  void closeHere(quint64 requestId);
  void setFrameGeometryHere(const QRect &frame);

  Workbench &m_bench;
  QWidget &m_window;
  WindowHooks m_hooks;
  InstanceBus *m_bus = nullptr;
  qint64 m_activatedMs = 0;
  bool m_closeAgreed = false;
  bool m_handedRequestOver = false;
  bool m_listening = false;
  bool m_steering = false; // a quit-all or arrangement loop is running
};
