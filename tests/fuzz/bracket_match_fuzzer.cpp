// "Go to matching bracket" on any document, from carets where the editor can put them: the
// start, the end (one past the last character), every place between, and the values just
// outside that the function also accepts.  Input: four bytes of caret choices at the end, the
// document as UTF-8 before them.

#include "FuzzInput.h"

#include "editing/BracketMatch.h"

namespace {

void Check(const QString &text, int caret) {
  const BracketMatch m = FindMatchingBracket(text, caret);
  switch (m.outcome) {
  case BracketMatch::NoToken:
    FUZZ_CHECK(m.position == -1);
    // A bracket is always a token: a plain one, or the second half of a backslash pair.
    FUZZ_CHECK(caret < 0 || caret >= text.size() || !QStringView(u"()[]{}").contains(text.at(caret)));
    break;
  case BracketMatch::Found:
    FUZZ_CHECK(m.position >= 0 && m.position < text.size());
    FUZZ_CHECK(!m.counterpart.isEmpty());
    // The caret lands on the counterpart the message would name.
    FUZZ_CHECK(QStringView(text).sliced(m.position).startsWith(m.counterpart));
    break;
  case BracketMatch::NotFound:
    FUZZ_CHECK(m.position >= 0 && m.position <= text.size());
    FUZZ_CHECK(!m.counterpart.isEmpty());
    break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::uint16_t a = provider.ConsumeIntegral<std::uint16_t>();
  const std::uint16_t b = provider.ConsumeIntegral<std::uint16_t>();
  const QString text = fuzz::RemainingText(provider);
  const int n = int(text.size());

  for (const int caret : {0, n, n - 1, -1, n + 1, n > 0 ? a % n : 0, n > 0 ? b % n : 0})
    Check(text, caret);
  // Short documents from every caret.
  if (n <= 64)
    for (int caret = 0; caret < n; ++caret)
      Check(text, caret);
  return 0;
}
