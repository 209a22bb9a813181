#include "PerformanceTrace.h"

#include "document/Document.h"
#include "editing/SpellController.h"
#include "editor/TextEditor.h"
#include "workbench/Workbench.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {
// Seconds since boot at which this process started (field 22 of /proc/self/stat).
double processStartSeconds() {
  QFile f(QStringLiteral("/proc/self/stat"));
  if (!f.open(QIODevice::ReadOnly))
    return -1;
  const QByteArray stat = f.readAll();
  const int close = stat.lastIndexOf(')');
  const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
  // fields[0] is field 3 (state); start time is field 22.
  if (fields.size() < 20)
    return -1;
  return fields.at(19).toDouble() / double(sysconf(_SC_CLK_TCK));
}

double nowSinceBoot() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

bool isModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

bool isEditorViewport(QObject *object) {
  const auto *editor = qobject_cast<QsciScintillaBase *>(object->parent());
  return editor && editor->viewport() == object;
}

template <typename... Args> QByteArray printed(const char *format, Args... args) {
  return QString::asprintf(format, args...).toUtf8();
}

int s_summaryRequests = -1;   // write end of the pipe the SIGUSR1 handler wakes the loop through

void requestSummary(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(s_summaryRequests, &byte, 1);
}

class PerformanceTrace : public QObject {
public:
  PerformanceTrace(Workbench &bench, const SpellController *spelling, FILE *out)
      : QObject(bench.mainWindow()), m_bench(bench), m_window(bench.mainWindow()), m_spelling(spelling), m_out(out) {
    m_clock.start();
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread());
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, &PerformanceTrace::onNextPass);
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &PerformanceTrace::onAboutToWait);
    m_dispatcherName = dispatcher->metaObject()->className();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
      s_summaryRequests = fds[1];
      auto *notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, this);
      connect(notifier, &QSocketNotifier::activated, this, [this, fd = fds[0]] {
        char drain[64];
        while (::read(fd, drain, sizeof drain) > 0) {
        }
        writeSummary();
      });
      struct sigaction action{};
      action.sa_handler = requestSummary;
      action.sa_flags = SA_RESTART;
      sigaction(SIGUSR1, &action, nullptr);
    }
    qApp->installEventFilter(this);
  }
  ~PerformanceTrace() override { std::fclose(m_out); }

  bool eventFilter(QObject *watched, QEvent *event) override {
    // Work after a wait starts with an event: the dispatchers say "awake" only when they
    // begin their next pass, after the timers and window system events of this one.
    if (m_waiting) {
      m_waiting = false;
      m_passStartNs = m_clock.nsecsElapsed();
    }
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
      if (watched == m_window && !m_windowPainted) {
        m_windowPainted = true;
        writePaint("window", " dispatcher=" + m_dispatcherName);
      }
      if (event->type() == QEvent::Paint && isEditorViewport(watched)) {
        for (PendingKey &key : m_pending)
          key.painted = true;
        if (!m_documentPainted && !m_bench.document().isUntitled()) {
          m_documentPainted = true;
          writePaint("document", {});
        }
      }
      break;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
      noteKey(static_cast<QKeyEvent *>(event));
      break;
    default:
      break;
    }
    return false;
  }

private:
  struct PendingKey {
    int number;
    int code;
    qint64 seenNs;
    bool painted = false;
    double shownMs = -1;   // until the end of the loop pass that painted a view after the key
    bool idleUnpainted = false;
  };

  double msSince(qint64 ns) const { return double(m_clock.nsecsElapsed() - ns) / 1e6; }

  void writeLine(const QByteArray &line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), m_out);
    std::fputc('\n', m_out);
    std::fflush(m_out);
  }

  void writePaint(const char *what, const QByteArray &extra) {
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    // The wall-clock stamp lets a reader that noted the time before exec measure finely; the
    // process start time from /proc has only clock-tick resolution.
    writeLine(QByteArray("paint ") + what +
              printed(" ms=%.0f wall=%lld.%09ld", (nowSinceBoot() - processStartSeconds()) * 1000.0,
                      static_cast<long long>(wall.tv_sec), wall.tv_nsec) +
              extra);
  }

  // ShortcutOverride and KeyPress of one physical key, and its delivery to each receiver,
  // carry the same time stamp: the key is counted once.
  void noteKey(QKeyEvent *key) {
    if (isModifierKey(key->key()) || (!key->spontaneous() && key->timestamp() == 0))
      return;
    if (key->timestamp() == m_lastKeyStamp && key->key() == m_lastKeyCode)
      return;
    m_lastKeyStamp = key->timestamp();
    m_lastKeyCode = key->key();
    writeKeys([](const PendingKey &k) { return k.idleUnpainted; }, false);
    m_pending.push_back({++m_keyCount, key->key(), m_clock.nsecsElapsed()});
  }

  // Writes and forgets the pending keys that `done` picks.
  template <typename Pick> void writeKeys(Pick done, bool painted) {
    bool any = false;
    for (const PendingKey &key : m_pending) {
      if (!done(key))
        continue;
      any = true;
      const QByteArray shown = painted ? QByteArray::number(key.shownMs, 'f', 2) : QByteArray("none");
      const QByteArray latency = painted ? QByteArray::number(msSince(key.seenNs), 'f', 2) : QByteArray("none");
      writeLine(printed("key n=%d code=0x%x paint_ms=", key.number, unsigned(key.code)) + shown + " latency_ms=" +
                latency + printed(" stall_ms=%.2f", m_longestBusyMs));
    }
    if (!any)
      return;
    m_longestBusyMs = 0;
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), done), m_pending.end());
  }

  void writeSummary() {
    writeKeys([](const PendingKey &) { return true; }, false);
    const SpellController *spell = m_spelling;
    const char *spelling = spell && spell->isChecking() ? "on" : spell && spell->isLoading() ? "loading" : "off";
    writeLine(printed("summary stall_ms=%.2f highlighting=%s spelling=%s", m_longestBusyMs,
                      m_bench.documentEditor()->highlighting() ? "on" : "off", spelling));
    m_longestBusyMs = 0;
  }

  // A pass of the event loop ends where the dispatcher starts its next one or is about to
  // wait; while a pass runs, no input is looked at: the longest pass is the stall.
  void endPass() {
    const qint64 now = m_clock.nsecsElapsed();
    if (!m_waiting)
      m_longestBusyMs = std::max(m_longestBusyMs, double(now - m_passStartNs) / 1e6);
    m_passStartNs = now;
    for (PendingKey &key : m_pending)
      if (key.painted && key.shownMs < 0)
        key.shownMs = msSince(key.seenNs);
  }

  void onNextPass() {
    endPass();
    m_waiting = false;
  }

  void onAboutToWait() {
    endPass();
    m_waiting = true;
    writeKeys([](const PendingKey &k) { return k.painted; }, true);
    for (PendingKey &key : m_pending)
      key.idleUnpainted = true;
  }

  Workbench &m_bench;
  QObject *m_window;
  const SpellController *m_spelling;
  FILE *m_out;
  QElapsedTimer m_clock;
  QByteArray m_dispatcherName;
  bool m_windowPainted = false;
  bool m_documentPainted = false;
  bool m_waiting = false;
  qint64 m_passStartNs = 0;
  double m_longestBusyMs = 0;
  int m_keyCount = 0;
  ulong m_lastKeyStamp = 0;
  int m_lastKeyCode = 0;
  std::vector<PendingKey> m_pending;
};
} // namespace

void TracePerformance(Workbench &bench, const SpellController *spelling) {
  const QByteArray path = qgetenv("QUORLIX_PERF_TRACE");
  if (path.isEmpty())
    return;
  if (FILE *out = std::fopen(path.constData(), "ae"))
    new PerformanceTrace(bench, spelling, out);
}
