// What the automatic input-method control costs per keystroke: ordinary keys only update a
// few flags; the input method is asked (a D-Bus round trip in the program) only where a name
// or mathematics may begin.  "im_calls_per_key" counts those calls.

#include "editing/TeXInputControl.h"
#include "platform/InputMethod.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QString>

namespace {
class CountingInputMethod : public InputMethod {
public:
  bool isOpen() const override {
    ++calls;
    return open;
  }
  void setOpen(bool on) override {
    ++calls;
    open = on;
  }
  bool open = true;
  mutable long calls = 0;
};

TeXKey keyOf(QChar c) {
  switch (c.unicode()) {
  case '\\': return TeXKey::Backslash;
  case '$': return TeXKey::Dollar;
  case '[': return TeXKey::OpenBracket;
  case ']': return TeXKey::CloseBracket;
  case '{': return TeXKey::OpenBrace;
  case ' ': return TeXKey::NameEnd;
  default: return c.isLetter() && c.unicode() < 128 ? TeXKey::Letter : TeXKey::OtherPrintable;
  }
}

void RunKeys(benchmark::State &state, const QString &keys) {
  QList<TeXKey> sequence;
  for (QChar c : keys)
    sequence << keyOf(c);
  CountingInputMethod im;
  TeXInputControl control(im);
  long keysTyped = 0;
  for (auto _ : state) {
    for (TeXKey key : sequence) {
      const TeXKeyOutcome out = control.keyDown(key);
      if (out.typeItselfAndClose)
        im.setOpen(false);
      if (out.reopenAfterKey)
        im.setOpen(true);
      benchmark::DoNotOptimize(out);
    }
    keysTyped += sequence.size();
  }
  state.SetItemsProcessed(keysTyped);
  state.counters["im_calls_per_key"] = double(im.calls) / double(keysTyped);
}

void BM_OrdinaryText(benchmark::State &state) {
  RunKeys(state, QStringLiteral("the quick brown fox jumps over the lazy dog 0123456789 "));
}
BENCHMARK(BM_OrdinaryText);

void BM_TeXSource(benchmark::State &state) {
  RunKeys(state, QStringLiteral("\\section{Results} we find $x^2 + y^2 = r^2$ and \\[ \\int f \\] so \\emph{this} "));
}
BENCHMARK(BM_TeXSource);
} // namespace
