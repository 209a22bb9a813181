// Asymptote: the output format a drawing's text asks for, and the error position in what asy
// printed (any text: asy echoes the drawing's own lines).  Input: text that is read both as a
// drawing and as asy's output.

#include "FuzzInput.h"

#include "typeset/AsymptoteCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString text = fuzz::Text(data, size);

  const QString format = AsyOutputFormat(text);
  static const QStringList kFormats = {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("svg"),
                                       QStringLiteral("eps"), QStringLiteral("html"), QStringLiteral("v3d")};
  FUZZ_CHECK(kFormats.contains(format));

  // The drawing as the callers name it: a full path, possibly with blanks and colons.
  for (const QString &drawing : {QStringLiteral("/home/user/図/a b.asy"), QStringLiteral("/tmp/x: 1.2: y.asy")}) {
    const AsymptoteError e = FindAsymptoteError(text, drawing);
    if (!e.found) {
      FUZZ_CHECK(!e.inDocument && e.report.isEmpty());
      continue;
    }
    FUZZ_CHECK(!e.report.contains(u'\n'));
    FUZZ_CHECK(text.contains(e.report));
    if (e.inDocument)
      FUZZ_CHECK(e.line >= 0 && e.column >= 0);
    (void)AsymptoteOutputPath(drawing, format);
  }
  return 0;
}
