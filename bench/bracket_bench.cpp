// "Go to matching bracket" (F1) across a whole long document: a "{" on the second line whose "}"
// is the last character, searched forwards from the "{" and backwards from the "}".  Each search
// walks the 100,000 lines of Japanese and ASCII text with braces, brackets, backslash pairs and
// $...$ in between.  Items are UTF-16 units of the document.

#include "editing/BracketMatch.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

struct Document {
  QString text;
  int open = -1;    // the "{" near the start
  int close = -1;   // its "}", the last character
};

Document longDocument(int lines) {
  static const char16_t *kLines[] = {
      u"\\section{序論}\\label{sec:intro}",
      u"本研究では、偏微分方程式 $\\partial_t u = \\Delta u$ の解の挙動を調べる。",
      u"先行研究\\cite{tanaka2020,suzuki2021}では、境界条件が滑らかな場合に限って議論されていた。",
      u"\\begin{equation}",
      u"  \\int_{\\Omega} |\\nabla u|^{2} \\, dx \\leq C \\|f\\|_{L^{2}(\\Omega)}^{2}",
      u"\\end{equation}",
      u"ここで　$C$ は定数であり、$\\Omega \\subset \\mathbb{R}^{n}$ は有界領域とする。% 要確認",
      u"The set $\\{ x : f(x) > 0 \\}$ is open, and $g(x) = \\sum_{k} a_k x^k$ converges.",
      u"\\[",
      u"  E(t) = \\frac{1}{2}\\sum_{k=1}^{N} \\left[ \\dot{x}_k^2 + \\omega_k^2 x_k^2 \\right]",
      u"\\]",
      u"\\begin{itemize}",
      u"  \\item 第一に、解の一意性を示す。\\\\",
      u"  \\item 第二に、𠮷野家の例のような\\textbf{サロゲートペア}を含む文も扱う。",
      u"\\end{itemize}",
      u"$$ a_{n+1} = \\sqrt{a_n + 2} $$ が収束することを示す。",
      u"",
  };
  Document d;
  d.text.reserve(lines * 48);
  d.text += u"\\documentclass{jarticle}\n";
  d.open = int(d.text.size());
  d.text += u"{\\bfseries 序文\n";
  const int n = int(std::size(kLines));
  for (int i = 2; i < lines; ++i) {
    d.text += QStringView(kLines[i % n]);
    d.text += u'\n';
  }
  d.close = int(d.text.size());
  d.text += u'}';
  return d;
}

const Document &document() {
  static const Document d = longDocument(100000);
  return d;
}

void run(benchmark::State &state, int caret, int expected) {
  const Document &d = document();
  const BracketMatch first = FindMatchingBracket(d.text, caret);
  if (first.outcome != BracketMatch::Found || first.position != expected) {
    state.SkipWithError("the document's outer braces do not match");
    return;
  }
  for (auto _ : state) {
    BracketMatch m = FindMatchingBracket(d.text, caret);
    benchmark::DoNotOptimize(m);
  }
  state.SetItemsProcessed(state.iterations() * d.text.size());
  state.SetBytesProcessed(state.iterations() * d.text.size() * 2);   // UTF-16 bytes
}

void BM_MatchBraceForwardsToTheEnd(benchmark::State &state) {
  run(state, document().open, document().close);
}
BENCHMARK(BM_MatchBraceForwardsToTheEnd)->Unit(benchmark::kMillisecond);

void BM_MatchBraceBackwardsToTheStart(benchmark::State &state) {
  run(state, document().close, document().open);
}
BENCHMARK(BM_MatchBraceBackwardsToTheStart)->Unit(benchmark::kMillisecond);

}  // namespace
