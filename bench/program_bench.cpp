// The whole program as a user meets it: the built quorlix started under Xvfb (with openbox),
// driven with real X key events (xdotool, through XTEST), timed from the lines its
// performance trace (QUORLIX_PERF_TRACE, see src/app/PerformanceTrace.h) writes.
//
// Times are manual: exec to first paint, or a key to the paint it caused.  Counters:
//   rss_mib, rss_per_byte   resident memory once the program has gone idle after opening,
//                           and that divided by the file's size
//   settled_s               exec until the process stops using CPU (background work done)
//   p50_ms, p99_ms, max_ms  key to idle after the paint it caused (latency_ms of the trace) in a
//                           typing run; the time column is their mean
//   paint_p50_ms, ...       key to the end of the event loop pass that painted (paint_ms)
//   stall_ms                the longest single event loop pass of the window thread in the run
//                           (for opening: from exec until idle)
//   cpu_ms_per_key          user + system CPU of the process over the run, per key
//   unpainted               keys after which no editor view painted
// With QUORLIX_BENCH_TRACES=<folder> set, each run's trace is kept there, named after the run.
// The program: QUORLIX_BIN, else bin/quorlix beside this program's folder.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <map>
#include <numeric>
#include <unistd.h>
#include <vector>

namespace {

double wallNow() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

QByteArray readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The value after "name=" in a trace line.
QByteArray traceField(const QByteArray &line, const QByteArray &name) {
  const QByteArray key = ' ' + name + '=';
  const int at = line.indexOf(key);
  if (at < 0)
    return {};
  const int from = at + key.size();
  const int end = line.indexOf(' ', from);
  return line.mid(from, end < 0 ? -1 : end - from);
}

// User + system CPU of a process in clock ticks (fields 14 and 15 of /proc/<pid>/stat).
qint64 cpuTicks(qint64 pid) {
  const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
  const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
  return fields.size() > 12 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : 0;
}

qint64 residentKiB(qint64 pid) {
  for (const QByteArray &line : readFile(QStringLiteral("/proc/%1/status").arg(pid)).split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
  return 0;
}

// ---- Documents --------------------------------------------------------------------------

// Japanese and English prose with the TeX a highlighter and a spell checker have to look at:
// sections, inline mathematics, comments, groups.  Lines average about 52 bytes.
QByteArray proseLine(int i) {
  switch (i % 8) {
  case 0: return "\\section{第" + QByteArray::number(i) + "節 結果と考察 Results}";
  case 1: return "日本語の文章と English words が混ざる行です。" + QByteArray::number(i);
  case 2: return "The value $x_{" + QByteArray::number(i) + "} + y^2$ is small, see 式(1).";
  case 3: return "% コメント: this line is a comment " + QByteArray::number(i);
  case 4: return "{\\bf 強調} された語と \\emph{text " + QByteArray::number(i) + "} の例です。";
  case 5: return "This is a plain English sentence about " + QByteArray::number(i) + " cats.";
  case 6: return "数式 $\\alpha + \\beta = " + QByteArray::number(i) + "$ を考える。";
  default: return "定理 " + QByteArray::number(i) + " の証明は {簡単} である。We omit it here.";
  }
}

struct Document {
  QString path;
  qint64 bytes = 0;
  int lines = 0;
};

class Documents {
public:
  // Lines of prose until `bytes` is reached.
  Document ofSize(qint64 bytes) { return make(QStringLiteral("size%1.tex").arg(bytes), bytes, -1, '\n'); }
  Document ofLines(int lines) { return make(QStringLiteral("lines%1.tex").arg(lines), -1, lines, '\n'); }
  // One line of prose, `bytes` long, ending in a line break.
  Document singleLine(qint64 bytes) { return make(QStringLiteral("line%1.tex").arg(bytes), bytes, -1, ' '); }

private:
  Document make(const QString &name, qint64 bytes, int lines, char separator) {
    auto found = m_made.find(name);
    if (found != m_made.end())
      return found->second;
    QByteArray text;
    int count = 0;
    while ((bytes < 0 || text.size() < bytes) && (lines < 0 || count < lines))
      text += proseLine(count++) + separator;
    if (separator != '\n')
      text += '\n';
    Document doc{m_dir.filePath(name), text.size(), separator == '\n' ? count : 1};
    if (!writeFile(doc.path, text))
      doc.path.clear();
    m_made[name] = doc;
    return doc;
  }
  QTemporaryDir m_dir;
  std::map<QString, Document> m_made;
};

// ---- The display ------------------------------------------------------------------------

class Desktop {
public:
  Desktop() {
    // Xvfb picks a free display itself and tells its number: no race with other servers.
    m_server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
    QElapsedTimer timer;
    timer.start();
    while (m_server.state() != QProcess::NotRunning && !m_server.canReadLine() && timer.elapsed() < 10000)
      m_server.waitForReadyRead(100);
    const QByteArray number = m_server.readLine().trimmed();
    if (number.isEmpty()) {
      m_error = "Xvfb did not start (is it installed?)";
      return;
    }
    m_display = ':' + QString::fromLatin1(number);
    const QString rc = m_dir.filePath(QStringLiteral("rc.xml"));
    writeFile(rc, "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\"></openbox_config>\n");
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_dir.filePath(QStringLiteral("config")));
    m_windowManager.setProcessEnvironment(env);
    m_windowManager.setStandardOutputFile(QProcess::nullDevice());
    m_windowManager.setStandardErrorFile(QProcess::nullDevice());
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--config-file"), rc});
    timer.restart();
    while (!run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id")) {
      if (timer.elapsed() > 10000) {
        m_error = "openbox did not take the display (is it installed?)";
        return;
      }
      QThread::msleep(50);
    }
  }
  ~Desktop() {
    for (QProcess *p : {&m_windowManager, &m_server}) {
      p->terminate();
      if (!p->waitForFinished(3000))
        p->kill();
      p->waitForFinished();
    }
  }
  const QByteArray &error() const { return m_error; }

  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
  }

  // Runs an X tool on the display and returns its standard output.
  QByteArray run(const QString &program, const QStringList &args, int timeoutMs = 30000) const {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs))
      p.kill();
    p.waitForFinished();
    return p.readAllStandardOutput();
  }

private:
  QTemporaryDir m_dir;
  QProcess m_server;
  QProcess m_windowManager;
  QString m_display;
  QByteArray m_error;
};

Desktop *g_desktop = nullptr;
Documents *g_documents = nullptr;

QString programPath() {
  const QString given = qEnvironmentVariable("QUORLIX_BIN");
  return given.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/quorlix") : given;
}

// ---- One run of the program -------------------------------------------------------------

class Editor {
public:
  // `name` names the run's kept trace.
  Editor(const QString &name, const QStringList &args) : m_name(name) {
    for (const char *sub : {"runtime", "instances", "data", "config"})
      QDir().mkpath(m_dir.filePath(QLatin1String(sub)));
    QFile::setPermissions(m_dir.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Highlighting on, and English as the TeX language, which starts spell checking with en_US.
    writeFile(m_dir.filePath("quorlix.Ini"),
              "[TeX]\r\nCompiler=pdflatex\r\nLanguage=英語\r\n[Editor]\r\nHilight=Yes\r\n"
              "[Window]\r\nLeft=100\r\nTop=100\r\nWidth=1000\r\nHeight=800\r\n");
    QProcessEnvironment env = g_desktop->environment();
    env.insert("QUORLIX_SETTINGS", m_dir.filePath("quorlix.Ini"));
    env.insert("QUORLIX_PERF_TRACE", m_dir.filePath("trace"));
    env.insert("QUORLIX_INSTANCE_DIR", m_dir.filePath("instances"));
    env.insert("XDG_RUNTIME_DIR", m_dir.filePath("runtime"));
    env.insert("XDG_DATA_HOME", m_dir.filePath("data"));
    env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
    // No session bus: nothing of the user's desktop is reached, and no bus is started for us.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_dir.filePath("no-bus"));
    // Qt's own dispatcher tells when the window thread really waits (see PerformanceTrace.h).
    env.insert("QT_NO_GLIB", "1");
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(m_dir.path());
    m_process.setStandardOutputFile(m_dir.filePath("output"));
    m_process.setStandardErrorFile(m_dir.filePath("output"));
    m_startWall = wallNow();
    m_process.start(programPath(), args);
    m_process.waitForStarted();
  }
  ~Editor() {
    m_process.kill();   // no close prompt for a typed-in document
    m_process.waitForFinished();
    const QString keep = qEnvironmentVariable("QUORLIX_BENCH_TRACES");
    if (!keep.isEmpty()) {
      static int run = 0;
      QDir().mkpath(keep);
      QFile::copy(m_dir.filePath("trace"),
                  QStringLiteral("%1/%2.%3.trace").arg(keep, m_name).arg(++run));
    }
  }
  bool running() const { return m_process.state() == QProcess::Running; }
  qint64 pid() const { return m_process.processId(); }

  // The next trace line beginning with `prefix` (empty after `timeoutMs`); the lines before
  // it are gathered into `passed`.
  QByteArray waitForLine(const QByteArray &prefix, int timeoutMs, QList<QByteArray> *passed = nullptr) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
      const QByteArray text = readFile(m_dir.filePath("trace"));
      int end;
      while ((end = text.indexOf('\n', m_read)) >= 0) {
        const QByteArray line = text.mid(m_read, end - m_read);
        m_read = end + 1;
        if (line.startsWith(prefix))
          return line;
        if (passed)
          passed->append(line);
      }
      if (timer.elapsed() > timeoutMs || !running())
        return {};
      QThread::msleep(5);
    }
  }

  // Seconds from exec to a "paint ..." line's wall clock stamp.
  double secondsToPaint(const QByteArray &what, int timeoutMs) {
    const QByteArray line = waitForLine("paint " + what, timeoutMs);
    return line.isEmpty() ? -1 : traceField(line, "wall").toDouble() - m_startWall;
  }

  // Waits until the process uses no CPU for a while (a tick at most in 300 ms); returns the
  // seconds since exec at which that quiet stretch began, or -1.
  double waitUntilIdle(int timeoutMs = 600000) {
    QElapsedTimer timer;
    timer.start();
    while (running() && timer.elapsed() < timeoutMs) {
      const double began = wallNow();
      const qint64 before = cpuTicks(pid());
      QThread::msleep(300);
      if (cpuTicks(pid()) - before <= 1)
        return began - m_startWall;
    }
    return -1;
  }

  // Asks for a summary line (SIGUSR1); the key lines written since the last one come in `keys`.
  QByteArray summary(QList<QByteArray> *keys = nullptr) {
    ::kill(pid_t(pid()), SIGUSR1);
    return waitForLine("summary", 30000, keys);
  }

  bool waitForSpelling(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
      if (traceField(summary(), "spelling") == "on")
        return true;
      QThread::msleep(100);
    }
    return false;
  }

  // Gives the main window the keyboard, as a click on it would.
  bool focus() {
    QElapsedTimer timer;
    timer.start();
    QByteArray window;
    while (window.isEmpty() && timer.elapsed() < 30000) {
      const QByteArray found = g_desktop->run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid())});
      window = found.split('\n').constFirst();
      if (window.isEmpty())
        QThread::msleep(50);
    }
    if (window.isEmpty())
      return false;
    g_desktop->run("xdotool", {"windowactivate", "--sync", window});
    g_desktop->run("xdotool", {"windowfocus", "--sync", window});
    return true;
  }

  // Real key events (XTEST) to the focused window, `delayMs` apart.
  void press(const QStringList &keys, int delayMs = 25) {
    g_desktop->run("xdotool", QStringList{"key", "--delay", QString::number(delayMs)} + keys, 600000);
  }

private:
  QString m_name;
  QTemporaryDir m_dir;
  QProcess m_process;
  double m_startWall = 0;
  qint64 m_read = 0;
};

bool setUp(benchmark::State &state) {
  if (!g_desktop->error().isEmpty()) {
    state.SkipWithError(g_desktop->error().constData());
    return false;
  }
  if (!QFile::exists(programPath())) {
    state.SkipWithError("the program is not built (or set QUORLIX_BIN)");
    return false;
  }
  return true;
}

double percentile(const std::vector<double> &sorted, double p) {
  return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size())))];
}

// The key lines of a run: `ms` to idle (latency_ms), `paintMs` to the pass that painted.
struct Latencies {
  std::vector<double> ms;
  std::vector<double> paintMs;
  double stallMs = 0;
  int unpainted = 0;

  void add(const QList<QByteArray> &lines) {
    for (const QByteArray &line : lines) {
      if (!line.startsWith("key ") && !line.startsWith("summary "))
        continue;
      stallMs = std::max(stallMs, traceField(line, "stall_ms").toDouble());
      if (!line.startsWith("key "))
        continue;
      const QByteArray latency = traceField(line, "latency_ms");
      if (latency == "none") {
        ++unpainted;
        continue;
      }
      ms.push_back(latency.toDouble());
      paintMs.push_back(traceField(line, "paint_ms").toDouble());
    }
    std::sort(ms.begin(), ms.end());
    std::sort(paintMs.begin(), paintMs.end());
  }
  double mean() const { return ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size()); }
};

// ---- Benchmarks -------------------------------------------------------------------------

void BM_StartWithNoFile(benchmark::State &state) {
  if (!setUp(state))
    return;
  for (auto _ : state) {
    Editor editor("start", {});
    const double seconds = editor.secondsToPaint("window", 30000);
    if (seconds < 0) {
      state.SkipWithError("no first paint");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_StartWithNoFile)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Argument: the document's size in MiB.
void BM_OpenDocument(benchmark::State &state) {
  if (!setUp(state))
    return;
  const Document doc = g_documents->ofSize(state.range(0) << 20);
  double rssKiB = 0, settled = 0, stall = 0;
  for (auto _ : state) {
    Editor editor(QStringLiteral("open%1MiB").arg(state.range(0)), {doc.path});
    const double seconds = editor.secondsToPaint("document", 600000);
    if (seconds < 0) {
      state.SkipWithError("the document was never painted");
      return;
    }
    state.SetIterationTime(seconds);
    settled += editor.waitUntilIdle();
    rssKiB += double(residentKiB(editor.pid()));
    // The longest stretch the window thread could not answer, from exec until idle.
    stall += traceField(editor.summary(), "stall_ms").toDouble();
  }
  const double runs = double(state.iterations());
  state.counters["rss_mib"] = rssKiB / runs / 1024;
  state.counters["rss_per_byte"] = rssKiB * 1024 / runs / double(doc.bytes);
  state.counters["settled_s"] = settled / runs;
  state.counters["stall_ms"] = stall / runs;
  state.counters["bytes"] = double(doc.bytes);
}
BENCHMARK(BM_OpenDocument)->Arg(5)->Arg(20)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocument)->Arg(100)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Ctrl+End the first time after a 20 MiB document is opened and the program has gone idle.
void BM_CtrlEndAfterOpening(benchmark::State &state) {
  if (!setUp(state))
    return;
  const Document doc = g_documents->ofSize(20 << 20);
  Latencies all;
  for (auto _ : state) {
    Editor editor("ctrl-end", {doc.path});
    if (editor.secondsToPaint("document", 600000) < 0 || editor.waitUntilIdle() < 0 || !editor.focus()) {
      state.SkipWithError("the document was never shown");
      return;
    }
    editor.waitUntilIdle();
    editor.summary();
    editor.press({"ctrl+End"});
    QList<QByteArray> lines;
    lines << editor.waitForLine("key ", 600000);
    editor.waitUntilIdle();
    editor.summary(&lines);
    Latencies one;
    one.add(lines);
    if (one.ms.empty()) {
      state.SkipWithError("Ctrl+End painted nothing");
      return;
    }
    state.SetIterationTime(one.ms.front() / 1000);
    all.ms.push_back(one.ms.front());
    all.paintMs.push_back(one.paintMs.front());
    all.stallMs = std::max(all.stallMs, one.stallMs);
  }
  state.counters["max_ms"] = *std::max_element(all.ms.begin(), all.ms.end());
  state.counters["paint_max_ms"] = *std::max_element(all.paintMs.begin(), all.paintMs.end());
  state.counters["stall_ms"] = all.stallMs;
}
BENCHMARK(BM_CtrlEndAfterOpening)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

enum Place { MiddleOf100kLines, EndOfLongLine };
enum Keys { PlainText, Backslashes, Dollars, OpeningBraces };
constexpr int kKeysPerRun = 200;

QStringList keysToType(Keys kind) {
  if (kind != PlainText)
    return QStringList(kKeysPerRun, kind == Backslashes ? "backslash" : kind == Dollars ? "dollar" : "braceleft");
  const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog and a mistaek ");
  QStringList keys;
  for (int i = 0; i < kKeysPerRun; ++i) {
    const QChar c = words.at(i % words.size());
    keys << (c == u' ' ? QStringLiteral("space") : QString(c));
  }
  return keys;
}

// Arguments: where (Place) and what (Keys) is typed, with highlighting and spell checking on.
void BM_Typing(benchmark::State &state) {
  if (!setUp(state))
    return;
  const auto place = Place(state.range(0));
  const Document doc = place == MiddleOf100kLines ? g_documents->ofLines(100000) : g_documents->singleLine(2 << 20);
  const QStringList keys = keysToType(Keys(state.range(1)));
  for (auto _ : state) {
    // The middle through the inverse-search form of the command line, which jumps to a line.
    const QStringList args = place == MiddleOf100kLines
                                 ? QStringList{QStringLiteral("/j%1").arg(doc.lines / 2), doc.path}
                                 : QStringList{doc.path};
    Editor editor(QStringLiteral("typing-place%1-keys%2").arg(state.range(0)).arg(state.range(1)), args);
    if (editor.secondsToPaint("document", 600000) < 0 || editor.waitUntilIdle() < 0 || !editor.focus()) {
      state.SkipWithError("the document was never shown");
      return;
    }
    if (!editor.waitForSpelling(30000)) {
      state.SkipWithError("spell checking did not come on");
      return;
    }
    if (place == EndOfLongLine)
      editor.press({"ctrl+End"});
    editor.waitUntilIdle();
    const QByteArray before = editor.summary();
    const qint64 cpuBefore = cpuTicks(editor.pid());
    editor.press(keys);
    editor.waitUntilIdle();
    const qint64 cpuAfter = cpuTicks(editor.pid());
    QList<QByteArray> lines;
    const QByteArray after = editor.summary(&lines);
    lines << after;
    Latencies run;
    run.add(lines);
    if (run.ms.empty()) {
      state.SkipWithError("no key painted");
      return;
    }
    state.SetIterationTime(run.mean() / 1000);
    state.counters["p50_ms"] = percentile(run.ms, 0.50);
    state.counters["p99_ms"] = percentile(run.ms, 0.99);
    state.counters["max_ms"] = run.ms.back();
    state.counters["paint_p50_ms"] = percentile(run.paintMs, 0.50);
    state.counters["paint_p99_ms"] = percentile(run.paintMs, 0.99);
    state.counters["paint_max_ms"] = run.paintMs.back();
    state.counters["stall_ms"] = run.stallMs;
    state.counters["unpainted"] = run.unpainted;
    state.counters["keys"] = double(run.ms.size()) + run.unpainted;
    const double cpuMs = double(cpuAfter - cpuBefore) * 1000.0 / double(sysconf(_SC_CLK_TCK));
    state.counters["cpu_ms_per_key"] = cpuMs / double(keys.size());
    state.counters["bytes"] = double(doc.bytes);
    if (traceField(before, "spelling") != "on" || traceField(after, "spelling") != "on" ||
        traceField(after, "highlighting") != "on")
      state.SkipWithError("highlighting or spell checking was off during the run");
  }
}
BENCHMARK(BM_Typing)
    ->ArgsProduct({{MiddleOf100kLines, EndOfLongLine}, {PlainText, Backslashes, Dollars, OpeningBraces}})
    ->ArgNames({"place", "keys"})
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Desktop desktop;
  Documents documents;
  g_desktop = &desktop;
  g_documents = &documents;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
