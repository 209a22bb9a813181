// The highlighter's tokenizer over every line of any document, from every state a line can
// start in.  The runs must cover each line without gap or overlap, since the highlighter paints
// them as they are.  The spelling's word finder goes over the same lines.  Input: the document
// as UTF-8.

#include "FuzzInput.h"

#include "editing/SpellWords.h"
#include "editor/TeXTokenizer.h"

namespace {

void CheckRuns(QStringView line, const std::vector<TeXTokenRun> &runs) {
  int at = 0;
  for (const TeXTokenRun &run : runs) {
    FUZZ_CHECK(run.start == at);
    FUZZ_CHECK(run.length > 0);
    FUZZ_CHECK(int(run.kind) <= int(TeXTokenKind::Blank));
    at += run.length;
  }
  FUZZ_CHECK(at == line.size());
}

// Words lie inside the line, left to right, apart, at least two characters long; the word at an
// index holds it or ends right at it.
void CheckSpellWords(QStringView line) {
  const std::vector<SpellWordSpan> words = SpellWords(line);
  int end = 0;
  for (const SpellWordSpan &w : words) {
    FUZZ_CHECK(w.start >= end && w.length >= 2 && w.start + w.length <= line.size());
    end = w.start + w.length;
  }
  for (const int index : {0, int(line.size() / 2), int(line.size())}) {
    if (const auto w = SpellWordAt(line, index))
      FUZZ_CHECK(w->start <= index && index <= w->start + w->length);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString text = fuzz::Text(data, size);
  std::vector<TeXTokenRun> runs;
  std::vector<TeXTokenRun> again;

  // Line by line as the highlighter goes, each line restarted from the state stored for it.
  TeXLineState state = TeXLineState::Normal;
  qsizetype start = 0;
  int lines = 0;
  while (start <= text.size() && lines < 4096) {
    qsizetype end = start;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
      ++end;
    const QStringView line = QStringView(text).sliced(start, end - start);
    const TeXLineState next = tokenizeTeXLine(line, state, runs);
    FUZZ_CHECK(int(next) <= int(TeXLineState::BracketMath));
    CheckRuns(line, runs);
    // Restarting at this line from its stored state gives the same runs.
    FUZZ_CHECK(tokenizeTeXLine(line, state, again) == next && again == runs);
    // Every other state a line can start in.
    for (const TeXLineState other : {TeXLineState::Normal, TeXLineState::InlineMath, TeXLineState::DisplayMath,
                                     TeXLineState::ParenMath, TeXLineState::BracketMath}) {
      if (other == state)
        continue;
      (void)tokenizeTeXLine(line, other, again);
      CheckRuns(line, again);
    }
    CheckSpellWords(line);
    state = next;
    ++lines;
    if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
      ++end;
    start = end + 1;
  }
  return 0;
}
