// Searching and replacing in a 100,000-line text: the next match must come well within a
// frame, and replacing 100,000 matches must take a fraction of a second.

#include "editing/TextSearch.h"

#include <benchmark/benchmark.h>

namespace {

// Built once on first call as a function-local static and returned by reference, so every
// benchmark shares one text: 100,000 lines of the form "\item line N of words x" ending in "\r\n",
// then a final "needle\r\n" line.
const QString &LargeText() {
  static const QString text = [] {
    QString t;
    for (int i = 0; i < 100000; ++i)
      t += QStringLiteral("\\item line %1 of words x\r\n").arg(i);
    return t + QStringLiteral("needle\r\n");
  }();
  return text;
}

SearchOptions Options(bool regex, bool backwards = false, bool wholeWords = false) {
  SearchOptions o;
  o.regularExpression = regex;
  o.backwards = backwards;
  o.wholeWords = wholeWords;
  return o;
}

void Find(benchmark::State &state, const QString &pattern, const SearchOptions &options, bool fromEnd) {
  const QString &text = LargeText();
  const TextMatcher matcher(pattern, options);
  // Backward searches start at text.size(), the position after the last character, so they must
  // cross the whole text to reach a match on the first line.
  const int from = fromEnd ? int(text.size()) : 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(matcher.find(text, from));
}

// The match is at the far end of the text from where the search starts.
void BM_FindLiteral(benchmark::State &state) { Find(state, QStringLiteral("NEEDLE"), Options(false), false); }
// With whole words on, "word" never matches because it only ever occurs inside "words", so this
// search scans all 100,000 lines and fails.
void BM_FindLiteralWholeWordNotFound(benchmark::State &state) {
  Find(state, QStringLiteral("word"), Options(false, false, true), false);
}
void BM_FindLiteralBackwards(benchmark::State &state) {
  Find(state, QStringLiteral("line 0 "), Options(false, true), true);
}
void BM_FindRegex(benchmark::State &state) { Find(state, QStringLiteral("need\\w+$"), Options(true), false); }
void BM_FindRegexBackwards(benchmark::State &state) {
  Find(state, QStringLiteral("^\\\\item line 0\\b"), Options(true, true), true);
}
// The common case: the previous match a line before the caret.
void BM_FindRegexBackwardsNear(benchmark::State &state) {
  // Candidates for "x$" lie just before the start, so this case is timed in microseconds rather
  // than milliseconds.
  Find(state, QStringLiteral("x$"), Options(true, true), true);
}
BENCHMARK(BM_FindLiteral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindLiteralWholeWordNotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindLiteralBackwards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRegex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRegexBackwards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRegexBackwardsNear)->Unit(benchmark::kMicrosecond);

void ReplaceEverywhere(benchmark::State &state, const QString &pattern, bool regex, const QString &replacement) {
  const QString &text = LargeText();
  const TextMatcher matcher(pattern, Options(regex));
  for (auto _ : state) {
    const ReplaceAllResult result = ReplaceAll(text, 0, int(text.size()), matcher, replacement);
    // Each generated line holds exactly one "x" and one "\item line N" prefix, and "needle" holds
    // neither, so both patterns expect 100,000 replacements; any other count marks the run as an
    // error instead of timing partial work.
    if (result.count != 100000)
      state.SkipWithError("not every match replaced");
    benchmark::DoNotOptimize(result.text.size());
  }
}

void BM_ReplaceAllLiteral(benchmark::State &state) {
  ReplaceEverywhere(state, QStringLiteral("x"), false, QStringLiteral("yy"));
}
void BM_ReplaceAllRegexGroups(benchmark::State &state) {
  // $1 carries the captured line number into the replacement, so the run also exercises group
  // substitution on every line.
  ReplaceEverywhere(state, QStringLiteral("^\\\\item line (\\d+)"), true, QStringLiteral("\\\\item[$1]"));
}
BENCHMARK(BM_ReplaceAllLiteral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllRegexGroups)->Unit(benchmark::kMillisecond);

} // namespace
