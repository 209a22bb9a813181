// A TeX log as an engine (or anything that wrote a file named like the log) left it: decoded,
// searched for the first error with and without a file system to ask, and explained.  The same
// text is also read as Asymptote's output pane.  Input: the log's bytes.

#include "FuzzInput.h"

#include "typeset/LogAnalysis.h"

#include <QDir>

namespace {

const QString kSourceFolder = QStringLiteral("/home/user/論文");

void CheckError(const TeXLogError &e) {
  if (!e.found) {
    FUZZ_CHECK(!e.hasSourceLine && e.file.isEmpty() && e.filePath.isEmpty());
    return;
  }
  FUZZ_CHECK(e.errorLogLine >= 1);
  FUZZ_CHECK(e.errorLine.startsWith(QLatin1String("! ")));
  if (e.hasSourceLine)
    FUZZ_CHECK(e.contextLogLine > e.errorLogLine);
  FUZZ_CHECK(e.filePath.isEmpty() || QDir::isAbsolutePath(e.filePath));
  if (!e.filePath.isEmpty())
    (void)ErrorPlaceText(e.filePath, kSourceFolder, e.sourceLine);
  (void)ExplainTeXError(e.errorLine);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString text = DecodeLogBytes(fuzz::Bytes(data, size));

  CheckError(FindTeXError(text));
  CheckError(FindTeXError(text, kSourceFolder));
  // Some names exist: those the analysis must then take whole, blanks and all.
  CheckError(FindTeXError(text, kSourceFolder, [](const QString &path) {
    FUZZ_CHECK(QDir::isAbsolutePath(path));
    return path.endsWith(QLatin1String(".tex")) || path.size() % 7 == 0;
  }));

  // The explanation takes any line, not only one that found an error.
  (void)ExplainTeXError(text.left(text.indexOf(u'\n')));

  for (const qsizetype from : {qsizetype(0), text.size() / 2, text.size()}) {
    const AsymptotePosition p = FindAsymptoteErrorPosition(text, from);
    if (p.found)
      FUZZ_CHECK(p.line >= 0 && p.column >= 0);
  }
  return 0;
}
