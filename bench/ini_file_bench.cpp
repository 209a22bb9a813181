// The settings file with very many sections (users and scripts add their own): reading it
// at start-up and the read-modify-write at close must grow with the file's size, not with its
// square.  Run: build/bench/ini_file_bench

#include "config/AppSettings.h"
#include "config/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// `sections` sections of three keys each, then the program's own sections last, so every
// lookup of Window or Editor passes all the others.
QByteArray settingsText(int sections) {
  QByteArray text("\xEF\xBB\xBF");
  text.reserve(sections * 48);
  for (int i = 0; i < sections; ++i) {
    const QByteArray n = QByteArray::number(i);
    text += "[User" + n + "]\r\nPath=/home/user/doc" + n + ".tex\r\nLine=" + n + "\r\nMark=Yes\r\n\r\n";
  }
  text += "[Window]\r\nLeft=100\r\nTop=80\r\n\r\n[Editor]\r\nFontName=Consolas\r\n";
  return text;
}

void setCounters(benchmark::State &state, const QByteArray &text) {
  state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
  state.SetComplexityN(state.range(0));
}

// Parsing the bytes and reading every key the program reads at start-up.
void BM_ReadSettings(benchmark::State &state) {
  const QByteArray text = settingsText(int(state.range(0)));
  for (auto _ : state) {
    const IniFile ini = IniFile::fromBytes(text);
    TAppSettings settings;
    settings.read(ini);
    benchmark::DoNotOptimize(settings.Editor.FontName);
  }
  setCounters(state, text);
}

// Writing every key of sections Window and Editor (new keys and a new section among them)
// into a parsed file and turning it back into bytes.
void BM_WriteSettings(benchmark::State &state) {
  const QByteArray text = settingsText(int(state.range(0)));
  const TAppSettings settings;
  for (auto _ : state) {
    IniFile ini = IniFile::fromBytes(text);
    settings.writeWindowAndEditor(ini);
    settings.writeTeXAndPDF(ini);
    benchmark::DoNotOptimize(ini.toBytes());
  }
  setCounters(state, text);
}

// The whole start-up load and close-time save on a real file: load, then IniFile::update
// under its lock with the atomic rename.
void BM_LoadAndUpdateFile(benchmark::State &state) {
  const QByteArray text = settingsText(int(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("quorlix.Ini"));
  for (auto _ : state) {
    state.PauseTiming();
    {
      QFile f(path);
      if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
        state.SkipWithError("cannot write the settings file");
        return;
      }
    }
    state.ResumeTiming();
    TAppSettings settings;
    if (!settings.load(path) || !settings.saveWindowAndEditor()) {
      state.SkipWithError("load or update failed");
      return;
    }
  }
  setCounters(state, text);
}

} // namespace

BENCHMARK(BM_ReadSettings)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_WriteSettings)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_LoadAndUpdateFile)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
