// Throughput of the TeX tokenizer over a long Japanese LaTeX document, line by line with
// the state carried, as the highlighter runs it.  Items are lines.

#include "editor/TeXTokenizer.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// Sixteen template lines are repeated in turn; they mix prose with inline, display and environment
// mathematics, a comment, a surrogate pair and an empty line.
QStringList japaneseDocument(int lines) {
  static const char16_t *kTemplate[] = {
      u"\\section{序論}\\label{sec:intro}",
      u"本研究では、偏微分方程式 $\\partial_t u = \\Delta u$ の解の挙動を調べる。",
      u"先行研究\\cite{tanaka2020,suzuki2021}では、境界条件が滑らかな場合に限って議論されていた。",
      u"\\begin{equation}",
      u"  \\int_{\\Omega} |\\nabla u|^{2} \\, dx \\leq C \\|f\\|_{L^{2}(\\Omega)}^{2}",
      u"\\end{equation}",
      u"ここで　$C$ は定数であり、$\\Omega \\subset \\mathbb{R}^{n}$ は有界領域とする。% 要確認",
      u"\\[",
      u"  E(t) = \\frac{1}{2}\\sum_{k=1}^{N} \\left[ \\dot{x}_k^2 + \\omega_k^2 x_k^2 \\right]",
      u"\\]",
      u"\\begin{itemize}",
      u"  \\item 第一に、解の一意性を示す。",
      u"  \\item 第二に、𠮷野家の例のような\\textbf{サロゲートペア}を含む文も扱う。",
      u"\\end{itemize}",
      u"$$ a_{n+1} = \\sqrt{a_n + 2} $$ が収束することを示す。",
      u"",
  };
  QStringList out;
  out.reserve(lines);
  const int n = int(std::size(kTemplate));
  for (int i = 0; i < lines; ++i)
    out.append(QString::fromUtf16(kTemplate[i % n]));
  return out;
}

void BM_TokenizeJapaneseDocument(benchmark::State &state) {
  const QStringList doc = japaneseDocument(int(state.range(0)));
  // units counts UTF-16 code units, so the surrogate pair counts as two.
  qint64 units = 0;
  for (const QString &line : doc)
    units += line.size();
  std::vector<TeXTokenRun> runs;
  for (auto _ : state) {
    // The state is reset on each pass so every iteration tokenizes the same input; between lines
    // it is carried, as constructs such as \[ … \] span lines.
    TeXLineState s = TeXLineState::Normal;
    for (const QString &line : doc) {
      s = tokenizeTeXLine(line, s, runs);
      benchmark::DoNotOptimize(runs.data());
    }
    benchmark::DoNotOptimize(s);
  }
  state.SetItemsProcessed(state.iterations() * doc.size());
  // Each UTF-16 code unit is two bytes, which gives the byte throughput.
  state.SetBytesProcessed(state.iterations() * units * 2);   // UTF-16 bytes
}
BENCHMARK(BM_TokenizeJapaneseDocument)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
