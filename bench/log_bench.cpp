// Analysing a long TeX log: decoding it and finding the first error and its context line.
// The log is built from warning lines of a real upLaTeX/LuaLaTeX run, repeated to 5 MB, with
// the error near the end, so the scan reads nearly all of it.
#include "document/TextEncoding.h"
#include "typeset/LogAnalysis.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace {

constexpr qsizetype kLogSize = 5 << 20;

const char kWarnings[] =
    "LaTeX Font Info:    Checking defaults for OML/cmm/m/it on input line 2.\n"
    "LaTeX Font Info:    ... okay on input line 2.\n"
    "LaTeX Font Info:    Font shape `JY3/mc/m/n' will be\n"
    "(Font)              scaled to size 9.24713pt on input line 5.\n"
    "LaTeX Warning: Reference `fig:1' on page 1 undefined on input line 12.\n"
    "Overfull \\hbox (3.77pt too wide) in paragraph at lines 14--15\n"
    "[]\\JY3/mc/m/n/10 日本語の段落です。数式 $x^2$ を含む行があふれました。\n"
    "(./tbl.3.sty) [12] [13]\n";

const char kError[] =
    "! Undefined control sequence.\n"
    "l.4711 ここで未定義の命令 \\foo\n"
    "                              を使います。\n";

// The warning lines, then the error, then a few more warnings; `code` encodes the text.
QByteArray MakeLog(int code, bool cutCharacters) {
  const QString warnings = QString::fromUtf8(kWarnings);
  QString text;
  text.reserve(kLogSize);
  while (text.size() * 2 < kLogSize - 4096)  // Japanese takes 2 or 3 bytes; trimmed below
    text += warnings;
  QByteArray bytes = CreateEncoding(code)->encode(text);
  bytes.truncate(kLogSize - 2048);
  bytes.truncate(bytes.lastIndexOf('\n') + 1);
  if (cutCharacters) {
    // pdfTeX's 79-byte lines that end inside a character, once per 4 KB.
    for (qsizetype at = bytes.indexOf("日本語"); at >= 0 && at < bytes.size();
         at = bytes.indexOf("日本語", at + 4096))
      bytes.insert(at + 1, '\n');
  }
  bytes += CreateEncoding(code)->encode(QString::fromUtf8(kError));
  while (bytes.size() < kLogSize)
    bytes += CreateEncoding(code)->encode(QString::fromUtf8(kWarnings));
  return bytes;
}

void BM_AnalyseLogFile(benchmark::State &state, int code, bool cutCharacters) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.log"));
  const QByteArray bytes = MakeLog(code, cutCharacters);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  file.close();
  for (auto _ : state) {
    QString text;
    ReadLogFile(path, &text);
    const TeXLogError error = FindTeXError(text);
    if (!error.found || error.sourceLine != 4711)
      state.SkipWithError("error not found");
    benchmark::DoNotOptimize(ExplainTeXError(error.errorLine));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_FindErrorInDecodedText(benchmark::State &state) {
  const QString text = DecodeLogBytes(MakeLog(teUTF8, false));
  for (auto _ : state)
    benchmark::DoNotOptimize(FindTeXError(text));
  state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}

}  // namespace

BENCHMARK_CAPTURE(BM_AnalyseLogFile, utf8, int(teUTF8), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalyseLogFile, utf8_cut_by_pdftex, int(teUTF8), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalyseLogFile, shift_jis, int(teShiftJIS), false)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindErrorInDecodedText)->Unit(benchmark::kMillisecond);
