// The document-structure scan of a 100,000-line document, as the side panel runs it on every
// rebuild: Japanese and ASCII body text full of other commands, with a chapter every 2,000
// lines, a section every 200, a subsection every 50 and a subsubsection every 25; and the
// same length with a heading on every line (a section, a subsection and two subsubsections
// in turn), where building the tree dominates.  Both should stay well under 50 ms.  Items
// are UTF-16 units of the document.

#include "extensions/Outline.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

const QString &structuredDocument() {
  static const QString text = [] {
    static const char16_t *kBody[] = {
        u"本研究では、偏微分方程式 $\\partial_t u = \\Delta u$ の解の挙動を調べる。",
        u"先行研究\\cite{tanaka2020,suzuki2021}では、\\ref{sec:intro}の条件に限って議論されていた。",
        u"\\begin{equation}\\label{eq:energy}",
        u"  \\int_{\\Omega} |\\nabla u|^{2} \\, dx \\leq C \\|f\\|_{L^{2}(\\Omega)}^{2}",
        u"\\end{equation}",
        u"% \\sectionmark{短い題} は使わない",
        u"The set $\\{ x : f(x) > 0 \\}$ is open, and \\textbf{this} follows from \\S\\ref{s:a}.",
        u"",
    };
    const int n = int(std::size(kBody));
    QString t;
    t.reserve(100000 * 40);
    for (int line = 1; line <= 100000; ++line) {
      if (line % 2000 == 1)
        t += QStringLiteral("\\chapter{第%1章}").arg(line / 2000 + 1);
      else if (line % 200 == 2)
        t += QStringLiteral("\\section{節 %1}\\label{sec:%1}").arg(line);
      else if (line % 50 == 3)
        t += QStringLiteral("\\subsection*{項 %1}").arg(line);
      else if (line % 25 == 4)
        t += QStringLiteral("\\subsubsection{小項 %1}").arg(line);
      else
        t += QStringView(kBody[line % n]);
      t += u"\r\n";
    }
    return t;
  }();
  return text;
}

const QString &headingOnEveryLine() {
  static const QString text = [] {
    static const QString kCommands[] = {
        QStringLiteral("\\subsubsection"), QStringLiteral("\\section"),
        QStringLiteral("\\subsection"), QStringLiteral("\\subsubsection")};
    QString t;
    t.reserve(100000 * 24);
    for (int line = 1; line <= 100000; ++line)
      t += QStringLiteral("%1{見出し %2}\n").arg(kCommands[line % 4]).arg(line);
    return t;
  }();
  return text;
}

void run(benchmark::State &state, const QString &text, qsizetype expectedNodes) {
  if (ScanOutline(text).nodes.size() != expectedNodes) {
    state.SkipWithError("the document's headings are not all listed");
    return;
  }
  for (auto _ : state) {
    Outline outline = ScanOutline(text);
    benchmark::DoNotOptimize(outline);
  }
  state.SetItemsProcessed(state.iterations() * text.size());
}

// 50 chapters, 500 sections under them and 2,000 subsections; the subsubsections of a
// chapter-level document are not listed.
void BM_OutlineOfAStructuredDocument(benchmark::State &state) {
  run(state, structuredDocument(), 50 + 500 + 2000);
}
BENCHMARK(BM_OutlineOfAStructuredDocument)->Unit(benchmark::kMillisecond);

void BM_OutlineWithAHeadingOnEveryLine(benchmark::State &state) {
  run(state, headingOnEveryLine(), 100000);
}
BENCHMARK(BM_OutlineWithAHeadingOnEveryLine)->Unit(benchmark::kMillisecond);

}  // namespace
