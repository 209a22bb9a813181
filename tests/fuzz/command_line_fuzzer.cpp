// The program's arguments, as any caller (a viewer's inverse search, a file manager, a user)
// may pass them.  Input: the arguments, separated by NUL bytes, as the kernel hands them over.

#include "FuzzInput.h"

#include "app/CommandLine.h"

#include <QDir>

namespace {

const QString kCurrentFolder = QStringLiteral("/home/user/文書");

void CheckRequest(const QStringList &args) {
  const CommandLineRequest r = ParseCommandLine(args);
  const bool jump = !args.isEmpty() && args.first().startsWith(QLatin1String("/j"));
  switch (r.kind) {
  case CommandLineRequest::Nothing:
    FUZZ_CHECK(args.isEmpty() || (jump && args.size() < 2));
    FUZZ_CHECK(r.files.isEmpty());
    break;
  case CommandLineRequest::OpenFiles:
    FUZZ_CHECK(!jump && r.files == args);
    break;
  case CommandLineRequest::InverseSearch:
    FUZZ_CHECK(jump && args.size() >= 2 && r.files == QStringList{args.at(1)});
    FUZZ_CHECK(r.column >= 1);
    break;
  case CommandLineRequest::Invalid:
    FUZZ_CHECK(jump && args.size() >= 2 && !r.error.isEmpty());
    break;
  }
  for (const QString &file : r.files) {
    const QString path = ExpandCommandLineFile(file, kCurrentFolder);
    FUZZ_CHECK(QDir::isAbsolutePath(path));
  }
  if (r.kind == CommandLineRequest::InverseSearch)
    // A document has no negative number of lines.
    for (const int lineCount : {0, 1, qBound(0, r.line, 1 << 30), 1000}) {
      const int line = ClampJumpLine(r.line, lineCount);
      FUZZ_CHECK(line >= 1 && line <= lineCount + 1);
    }
  const QString information = CommandLineInformation(args);
  const bool asks = args.contains(QLatin1String("--help")) || args.contains(QLatin1String("--version"));
  if (!information.isEmpty())
    FUZZ_CHECK(asks);
  if (asks && !args.contains(QLatin1String("--")))
    FUZZ_CHECK(!information.isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QList<QByteArray> raw = size == 0 ? QList<QByteArray>() : fuzz::SplitOnNul(QByteArrayView(data, qsizetype(size)));

  // Where no reading names a file, every argument is read as UTF-8.
  const QStringList plain = DecodeCommandLine(raw, [](const QString &) { return false; });
  FUZZ_CHECK(plain.size() == raw.size());
  for (qsizetype i = 0; i < raw.size(); ++i)
    FUZZ_CHECK(plain[i] == QString::fromUtf8(raw[i]));
  CheckRequest(plain);

  // A file system on which some of the readings name files.
  const QStringList decoded = DecodeCommandLine(raw, [](const QString &path) {
    return ExpandCommandLineFile(path, kCurrentFolder).size() % 3 == 0;
  });
  FUZZ_CHECK(decoded.size() == raw.size());
  CheckRequest(decoded);
  return 0;
}
