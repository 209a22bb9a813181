// Spell checking as the user meets it: a keystroke in a 100,000-line English document with
// checking on, until the lines in view are checked and marked and the view is painted
// again; and the loading of Debian's en_US dictionary (hunspell-en-us), which happens off
// the window's thread.
//
// The keystroke figures are per key (manual time); p50 and p99 are reported as counters.

#include "app/MainWindow.h"
#include "editing/SpellChecker.h"
#include "editing/SpellController.h"
#include "editor/TextEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <thread>
#include <vector>

namespace {

const char kAff[] = "/usr/share/hunspell/en_US.aff";
const char kDic[] = "/usr/share/hunspell/en_US.dic";

bool waitFor(const std::function<bool()> &done, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > milliseconds)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Plain prose, a misspelling every few lines, now and then a command or a formula.
QString englishDocument(int lines) {
  const QStringList sentences = {
      QStringLiteral("The quick brown fox jumps over the lazy dog near the river bank."),
      QStringLiteral("Spelling is checked only for the words of plain text in view."),
      QStringLiteral("This sentence has a mistaek and another wrod in it."),
      QStringLiteral("We prove the theorem by induction on $n$ as \\cite{knuth} suggests."),
      QStringLiteral("A long paragraph of ordinary English words follows after this one."),
      QStringLiteral("Nothing here is wrong, although the line is rather long for a line."),
      QStringLiteral("% a comment with a mispelled word that is never underlined"),
  };
  QString text;
  text.reserve(lines * 70);
  for (int i = 0; i < lines; ++i)
    text += sentences.at(i % sentences.size()) + QLatin1Char('\n');
  return text;
}

struct Window {
  QTemporaryDir dir;
  std::unique_ptr<MainWindow> form;

  Window() {
    QFile ini(dir.filePath(QStringLiteral("quorlix.Ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[TeX]\r\nCompiler=pdflatex\r\nLanguage=\xE8\x8B\xB1\xE8\xAA\x9E\r\n[Editor]\r\nHilight=Yes\r\n");
    ini.close();
    qputenv("QUORLIX_SETTINGS", dir.filePath(QStringLiteral("quorlix.Ini")).toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    form = std::make_unique<MainWindow>();
    form->resize(1000, 800);
    form->show();
    waitFor([this] { return form->windowHandle() && form->windowHandle()->isExposed(); }, 5000);
  }
  ~Window() {
    form->documentEditor()->setDocumentModified(false);
    form.reset();
  }
  SpellController *spell() const { return form->spelling(); }
  TextEditor *editor() const { return form->documentEditor(); }
  void settle() {
    do
      QCoreApplication::processEvents();
    while (spell()->marksPending());
    editor()->viewport()->repaint();
  }
};

void BM_KeystrokeToPaintedWithSpelling(benchmark::State &state) {
  Window w;
  if (!waitFor([&] { return w.spell()->isChecking(); }, 10000)) {
    state.SkipWithError("en_US did not load");
    return;
  }
  // Arguments: spell checking on (1) or off (0, for comparison), and the document's lines.
  if (state.range(0) == 0)
    w.spell()->chooseLanguage(0);
  const int lines = int(state.range(1));
  w.editor()->setDocumentText(englishDocument(lines));
  w.editor()->goToLine(lines / 2, 1);
  // In the middle of "quick": each key makes the word wrong or right again.
  w.editor()->setCaret(w.editor()->caretLine(), 8);
  w.settle();

  std::vector<double> samples;
  bool typeLetter = true;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, typeLetter ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
                    typeLetter ? QStringLiteral("x") : QString());
    QApplication::sendEvent(w.editor(), &press);
    w.settle();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    state.SetIterationTime(seconds);
    samples.push_back(seconds * 1000);
    typeLetter = !typeLetter;
  }
  std::sort(samples.begin(), samples.end());
  auto percentile = [&](double p) { return samples[std::min(samples.size() - 1, std::size_t(p * samples.size()))]; };
  state.counters["p50_ms"] = percentile(0.50);
  state.counters["p99_ms"] = percentile(0.99);
  state.counters["max_ms"] = samples.back();
}
BENCHMARK(BM_KeystrokeToPaintedWithSpelling)
    ->Args({1, 100000})
    ->Args({0, 100000})
    ->Args({1, 1000})
    ->Args({0, 1000})
    ->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

// The engine built on a thread of its own, as the window has it built.
void BM_LoadEnglishDictionaryOffTheWindowThread(benchmark::State &state) {
  for (auto _ : state) {
    std::unique_ptr<SpellChecker> checker;
    std::thread worker([&] { checker = SpellChecker::load(QString::fromLatin1(kAff), QString::fromLatin1(kDic)); });
    worker.join();
    if (!checker) {
      state.SkipWithError("en_US cannot be loaded");
      return;
    }
    state.PauseTiming();
    checker.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadEnglishDictionaryOffTheWindowThread)->Unit(benchmark::kMillisecond);

// From choosing the language in the menu to the first marks in view; the window's thread
// stays free meanwhile (its longest stretch without the event loop is reported).
void BM_ChooseEnglishUntilMarked(benchmark::State &state) {
  Window w;
  w.editor()->setDocumentText(englishDocument(2000));
  waitFor([&] { return w.spell()->isChecking(); }, 10000);
  double longestBlockMs = 0;
  for (auto _ : state) {
    w.spell()->chooseLanguage(0);
    w.spell()->chooseLanguage(2057);   // not installed: the English engine is dropped
    w.settle();
    QElapsedTimer timer;
    timer.start();
    w.spell()->chooseLanguage(1033);
    qint64 last = timer.nsecsElapsed();
    while (!w.spell()->isChecking() || w.spell()->marksPending()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      const qint64 now = timer.nsecsElapsed();
      longestBlockMs = std::max(longestBlockMs, double(now - last) / 1e6);
      last = now;
    }
    w.editor()->viewport()->repaint();
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
  }
  state.counters["longest_gui_block_ms"] = longestBlockMs;
}
BENCHMARK(BM_ChooseEnglishUntilMarked)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
