// Reading and writing 21 series of 10,000 rows as data and graph files.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <random>
#include <string>

#include "BenchSession.h"
#include "base/AtomicFile.h"
#include "base/NumberText.h"
#include "files/DataFile.h"
#include "files/GraphFile.h"
#include "session/CoreWindows.h"
#include "session/SessionFiles.h"

namespace {
constexpr int kRows = 10000;
constexpr int kSeries = 21;

// Never destroyed: its series would reach into the program state after that is gone.
CoreWindows& Windows() {
  static CoreWindows* w = new CoreWindows;
  return *w;
}

void Fresh() {
  Windows().CloseAll();
  App().Doc.Series.clear();
  App() = Session();
  Windows().Install(App());
}

// X and 21 Y columns, every value in the 23-character file form: about 5.3 MB.
const std::string& BigDataText() {
  static const std::string text = [] {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> y(-1000.0, 1000.0);
    std::string s;
    s.reserve(static_cast<size_t>(kRows) * (kSeries + 1) * 24);
    for (int r = 0; r < kRows; ++r) {
      s += FormatReal23(r * 0.25L);
      for (int k = 0; k < kSeries; ++k) {
        s += ' ';
        s += FormatReal23(static_cast<long double>(y(rng)));
      }
      s += "\r\n";
    }
    return s;
  }();
  return text;
}

std::string TempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/zorbel-bench-" + std::to_string(::getpid()) + "-" + name;
}

void LoadBigData() {
  Fresh();
  OpenDataText(App(), BigDataText(), "big.prn");
}

// Both passes and the grids of 21 new windows, from the text in memory.
void BM_ReadDataFile(benchmark::State& state) {
  const std::string path = TempPath("big.prn");
  std::string err;
  WriteFileAtomically(path, BigDataText(), err);
  for (auto _ : state) {
    state.PauseTiming();
    Fresh();
    state.ResumeTiming();
    OpenDataFile(App(), path);
    benchmark::DoNotOptimize(App().Doc.Series.size());
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(BigDataText().size()));
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond);

// The counting pass and the number conversion alone (no windows).
void BM_ParseDataNumbers(benchmark::State& state) {
  const std::string& text = BigDataText();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CountDataFile(text));
    TextCursor c(text);
    long double sum = 0;
    while (true) {
      c.SkipSpace();
      if (c.AtEnd()) break;
      long double v;
      if (ParseFileReal(c.Token(), v)) sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ParseDataNumbers)->Unit(benchmark::kMillisecond);

// The conversion of 10,000 rows of X and 21 empty cells, each written as the marker.
void BM_ParseEmptyCells(benchmark::State& state) {
  std::string text;
  for (int r = 0; r < kRows; ++r) {
    text += FormatReal23(r * 0.25L);
    for (int k = 0; k < kSeries; ++k) text += ' ' + CellValueText(0, false);
    text += "\r\n";
  }
  for (auto _ : state) {
    TextCursor c(text);
    int32_t empty = 0;
    while (true) {
      c.SkipSpace();
      if (c.AtEnd()) break;
      long double v;
      if (ParseFileReal(c.Token(), v) && v >= MissingThreshold) ++empty;
    }
    benchmark::DoNotOptimize(empty);
  }
}
BENCHMARK(BM_ParseEmptyCells)->Unit(benchmark::kMillisecond);

// The 21 series written as 21 data files (each one 10,000 rows).
void BM_WriteDataFiles(benchmark::State& state) {
  LoadBigData();
  std::vector<std::string> paths;
  for (int k = 0; k < kSeries; ++k) paths.push_back(TempPath(("s" + std::to_string(k) + ".prn").c_str()));
  for (auto _ : state) {
    for (int k = 0; k < kSeries; ++k)
      WriteDataFile(*App().Doc.Series[static_cast<size_t>(k)], paths[static_cast<size_t>(k)], App());
  }
  for (const std::string& p : paths) std::remove(p.c_str());
}
BENCHMARK(BM_WriteDataFiles)->Unit(benchmark::kMillisecond);

void BM_WriteGraphFile(benchmark::State& state) {
  LoadBigData();
  const std::string path = TempPath("big.gra");
  for (auto _ : state) WriteGraphFile(App(), path);
  std::remove(path.c_str());
}
BENCHMARK(BM_WriteGraphFile)->Unit(benchmark::kMillisecond);

void BM_ReadGraphFile(benchmark::State& state) {
  LoadBigData();
  const std::string path = TempPath("big.gra");
  WriteGraphFile(App(), path);
  for (auto _ : state) {
    ReadGraphFile(App(), path);
    benchmark::DoNotOptimize(App().Doc.Series.size());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadGraphFile)->Unit(benchmark::kMillisecond);
}  // namespace
