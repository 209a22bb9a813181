// External tools: a stored entry, the words of its parameter template and the run it becomes
// for a document whose names come from the input too.  Whatever the document's path holds
// (blanks, quotes, "%f", ";"), it fills words and never makes or splits one: the program and
// the number of arguments depend on the entry alone.
// Input: stored value NUL document path NUL project path NUL another document path (parts
// may be missing); the stored value is also read as a settings file.

#include "FuzzInput.h"

#include "config/IniFile.h"
#include "extensions/ToolEntries.h"

#include <QDir>

namespace {

void CheckRun(const ToolEntry &entry, const ToolDocument &document, const ToolRun &reference) {
  const ToolRun run = BuildToolRun(entry, document);
  const QStringList words = SplitToolParameters(entry.parameters);
  FUZZ_CHECK(run.program == reference.program);
  FUZZ_CHECK(run.arguments.size() == words.size());
  FUZZ_CHECK(run.captureOutput == entry.showOutput);
  for (qsizetype i = 0; i < words.size(); ++i) {
    FUZZ_CHECK(run.arguments[i] == FillToolPlaceholders(words[i], document));
    if (!words[i].contains(u'%'))
      FUZZ_CHECK(run.arguments[i] == words[i]);
  }
  if (!document.exists)
    FUZZ_CHECK(run.workingFolder.isEmpty());
  else if (QDir::isAbsolutePath(document.path))
    FUZZ_CHECK(QDir::isAbsolutePath(run.workingFolder));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QList<QString> parts = fuzz::SplitTextOnNul(QByteArrayView(data, qsizetype(size)));
  const QString &value = parts[0];
  const ToolEntry entry = ParseToolValue(value);
  FUZZ_CHECK(entry.defined == !value.isEmpty());

  // Stored and read again, an entry keeps its fields when they hold nothing the format cannot
  // carry: a quote in the caption, a comma in the program or the parameters.
  if (!entry.caption.contains(u'"') && !entry.program.contains(u',') && !entry.parameters.contains(u',')) {
    const ToolEntry again = ParseToolValue(ToolValue(entry));
    FUZZ_CHECK(again.caption == entry.caption && again.program == entry.program &&
               again.parameters == entry.parameters && again.showOutput == entry.showOutput);
  }

  // A word comes out empty only from a pair of quotes.
  for (const QString &word : SplitToolParameters(value))
    FUZZ_CHECK(!word.isEmpty() || value.contains(QLatin1String("\"")));

  ToolDocument document;
  document.path = parts.size() > 1 ? parts[1] : QStringLiteral("/home/user/a b/文書 1.tex");
  document.projectPath = parts.size() > 2 ? parts[2] : QString();
  document.exists = size % 2 == 0;
  const ToolRun reference = BuildToolRun(entry, document);
  CheckRun(entry, document, reference);

  // The same entry for other documents: a plain one, and one whose path is all placeholders,
  // quotes and blanks.
  ToolDocument other;
  other.path = parts.size() > 3 ? parts[3] : QStringLiteral("/tmp/x.tex");
  other.exists = !document.exists;
  CheckRun(entry, other, reference);
  ToolDocument tricky;
  tricky.path = QStringLiteral("/tmp/\"%f %x\" ; $(rm) '%b'.tex");
  tricky.projectPath = document.path;
  tricky.exists = true;
  CheckRun(entry, tricky, reference);

  // The menu table from the same text read as a settings file.
  IniFile ini = IniFile::fromBytes(fuzz::Bytes(data, size));
  ToolTable table = ReadTools(ini);
  WriteTools(ini, table);
  const ToolTable again = ReadTools(IniFile::fromBytes(ini.toBytes()));
  for (int i = 0; i < kToolCount; ++i)
    FUZZ_CHECK(again[i].defined == table[i].defined);
  return 0;
}
