#include "StartupTrace.h"

#include <QEvent>
#include <QFile>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <unistd.h>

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

class FirstPaintFilter : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest) {
      const double start = processStartSeconds();
      timespec wall{};
      clock_gettime(CLOCK_REALTIME, &wall);
      // The wall-clock stamp lets a script that noted the time before exec measure finely;
      // the process start time from /proc has only clock-tick resolution.
      std::fprintf(stderr, "quorlix: first paint %.0f ms after exec, at %lld.%09ld\n",
                   (nowSinceBoot() - start) * 1000.0, static_cast<long long>(wall.tv_sec), wall.tv_nsec);
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};
} // namespace

void TraceFirstPaint(QWidget *window) {
  if (qEnvironmentVariableIsSet("QUORLIX_STARTUP_TRACE"))
    window->installEventFilter(new FirstPaintFilter(window));
}
