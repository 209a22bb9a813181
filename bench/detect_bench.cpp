// Speed of the encoding detector and of decoding large Japanese files.
#include "document/TextEncoding.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

namespace {

// A TeX-like line with kanji and kana; repeated up to `size` bytes in the given encoding.
QByteArray makeText(int code, std::size_t size) {
  // With teUndecided the sample is plain ASCII; any other code gets the line with kanji and kana.
  const QString line = code == teUndecided
      ? QStringLiteral("\\section{Introduction} The quick brown fox jumps over the lazy dog.\r\n")
      : QStringLiteral("\\section{はじめに} 日本語の文書を組版します。漢字とかなを含みます。\r\n");
  // The ASCII line becomes bytes through toLatin1, since teUndecided gets no encoder here; every
  // other code goes through its own encoder.
  const QByteArray unit = code == teUndecided ? line.toLatin1() : CreateEncoding(code)->encode(line);
  QByteArray out;
  // Whole units are appended until `size` is reached, so the buffer can overshoot by up to one
  // unit; reserving that much more avoids regrowth.
  out.reserve(qsizetype(size + unit.size()));
  while (std::size_t(out.size()) < size)
    out += unit;
  // Cutting back to exactly `size` may end the buffer partway through a multi-byte character.
  out.truncate(qsizetype(size));
  return out;
}

void BM_Detect(benchmark::State &state, int code) {
  // The input is built once, outside the timed loop, so only detection is timed.
  const QByteArray bytes = makeText(code, std::size_t(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(DetectBufferEncoding(bytes));
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_Decode(benchmark::State &state, int code) {
  const QByteArray bytes = makeText(code, std::size_t(state.range(0)));
  const auto codec = CreateEncoding(code);
  for (auto _ : state)
    benchmark::DoNotOptimize(codec->decode(bytes));
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// 1,048,576 bytes; arguments are byte counts, e.g. 64 * kMB = 67,108,864.
constexpr int64_t kMB = 1 << 20;

BENCHMARK_CAPTURE(BM_Detect, ascii, int(teUndecided))->Arg(kMB)->Arg(64 * kMB)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Detect, utf8_japanese, int(teUTF8))->Arg(kMB)->Arg(64 * kMB)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Detect, shiftjis_japanese, int(teShiftJIS))->Arg(kMB)->Arg(64 * kMB)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, shiftjis_japanese, int(teShiftJIS))->Arg(20 * kMB)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, utf8_japanese, int(teUTF8))->Arg(20 * kMB)->Unit(benchmark::kMillisecond);

}  // namespace
