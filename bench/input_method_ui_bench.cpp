// The D-Bus round trips of the automatic input-method control against the fcitx5 of the
// session bus: asking whether it is on (at "\" and "$"), and switching it (where a name or
// mathematics begins or ends).  Without fcitx5 the calls return at once; run it inside a
// session with fcitx5 for the figures that matter.

#include "platform/Fcitx5InputMethod.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {
void BM_AskWhetherOn(benchmark::State &state) {
  Fcitx5InputMethod im;
  if (!im.isAvailable())
    state.SetLabel("fcitx5 absent");
  for (auto _ : state)
    benchmark::DoNotOptimize(im.isOpen());
}
BENCHMARK(BM_AskWhetherOn)->Unit(benchmark::kMicrosecond);

void BM_SwitchOffAndOn(benchmark::State &state) {
  Fcitx5InputMethod im;
  if (!im.isAvailable())
    state.SetLabel("fcitx5 absent");
  for (auto _ : state) {
    im.setOpen(false);
    im.setOpen(true);
  }
}
BENCHMARK(BM_SwitchOffAndOn)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
