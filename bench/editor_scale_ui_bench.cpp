// The editor control alone at scale, highlighting on: Ctrl+End across a 20 MB document the
// first time, and a keystroke until painted in the middle of 100,000 lines and at the end of
// a 2 MB line.  Per key figures are manual time; p50 / p99 / max are counters.
// (bench/program_bench measures the whole program under Xvfb; this one finds where the time goes.)

#include "editor/TextEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

QString proseLines(int lines) {
  const QStringList samples = {
      QStringLiteral("日本語の文章と English words が混ざった行です。\\section{見出し} の後に続く。"),
      QStringLiteral("The integral $\\int_0^1 f(x)\\,dx$ is finite, see \\cite{knuth} and {braces}."),
      QStringLiteral("% a comment line with $ signs that do not count"),
      QStringLiteral("An ordinary line of text, long enough to look like a paragraph of a paper."),
  };
  QString text;
  text.reserve(qsizetype(lines) * 64);
  for (int i = 0; i < lines; ++i)
    text += samples.at(i % samples.size()) + QLatin1Char('\n');
  return text;
}

struct Editor {
  TextEditor editor;
  explicit Editor(const QString &text) {
    editor.resize(1000, 800);
    editor.setHighlighting(true);
    editor.setDocumentText(text);
    editor.show();
    settle();
  }
  void settle() {
    QCoreApplication::processEvents();
    editor.viewport()->repaint();
  }
  double keyToPaintMs(int key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&editor, &press);
    settle();
    return double(timer.nsecsElapsed()) / 1e6;
  }
};

void report(benchmark::State &state, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  auto at = [&](double p) { return samples[std::min(samples.size() - 1, std::size_t(p * double(samples.size())))]; };
  state.counters["p50_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = samples.back();
}

// Types the benchmark's argument (a character) and takes it back with Backspace, key after key.
void typeAndTakeBack(benchmark::State &state, Editor &e) {
  const QString typed(QChar(char16_t(state.range(0))));
  std::vector<double> samples;
  bool type = true;
  for (auto _ : state) {
    const double ms = type ? e.keyToPaintMs(Qt::Key_unknown, typed) : e.keyToPaintMs(Qt::Key_Backspace, QString());
    state.SetIterationTime(ms / 1000);
    samples.push_back(ms);
    type = !type;
  }
  report(state, samples);
}

void BM_CtrlEndFirstTime(benchmark::State &state) {
  const QString text = proseLines(320000);   // about 20 MB of UTF-8
  for (auto _ : state) {
    state.PauseTiming();
    Editor e(text);
    state.ResumeTiming();
    const double ms = e.keyToPaintMs(Qt::Key_End, QString(), Qt::ControlModifier);
    state.SetIterationTime(ms / 1000);
  }
}
BENCHMARK(BM_CtrlEndFirstTime)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Argument: the character typed (and taken back with Backspace), e.g. 'x', '$', '\\', '{'.
void BM_KeyMiddleOf100kLines(benchmark::State &state) {
  Editor e(proseLines(100000));
  e.editor.setCaret(50001, 20);
  e.settle();
  typeAndTakeBack(state, e);
}
BENCHMARK(BM_KeyMiddleOf100kLines)->Arg('x')->Arg('$')->Arg('\\')->Arg('{')
    ->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_KeyAtEndOf2MBLine(benchmark::State &state) {
  QString line;
  const QString words = QStringLiteral("word $x$ \\cmd{arg} 日本語 ");
  while (line.size() < 2 * 1000 * 1000 / 2)
    line += words;
  Editor e(line);
  e.editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
  e.settle();
  typeAndTakeBack(state, e);
}
BENCHMARK(BM_KeyAtEndOf2MBLine)->Arg('x')->Arg('$')->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// Home and End on a 2 MB line: the view scrolls sideways across the whole line each time.
void BM_HomeEndOn2MBLine(benchmark::State &state) {
  QString line;
  const QString words = QStringLiteral("word $x$ \\cmd{arg} 日本語 ");
  while (line.size() < 2 * 1000 * 1000 / 2)
    line += words;
  Editor e(line);
  if (state.range(0) > 0)
    e.editor.SendScintilla(QsciScintillaBase::SCI_SETPOSITIONCACHE, (unsigned long)state.range(0));
  std::vector<double> samples;
  bool end = true;
  for (auto _ : state) {
    const double ms = e.keyToPaintMs(end ? Qt::Key_End : Qt::Key_Home, QString());
    state.SetIterationTime(ms / 1000);
    samples.push_back(ms);
    end = !end;
  }
  report(state, samples);
}
BENCHMARK(BM_HomeEndOn2MBLine)->Arg(0)->Arg(1 << 16)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
