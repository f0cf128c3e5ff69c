// Writing numbers in the 23-character file form: the formatter per value, and a whole graph
// file of the reference workload (huge21.prn: 21 series of 100,000 noisy rows, 2.1 million
// X and 2.1 million Y values, about 103 MB written).
//
// The workload files are made by the generator in the shared workloads folder (see its
// README); the benchmarks read them from $ZORBEL_WORKLOAD_DIR, else from bench/data, and
// report an error when the file is not there.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BenchWorkload.h"
#include "base/NumberText.h"
#include "files/GraphFile.h"

namespace {
std::string TempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/zorbel-bench-" + std::to_string(::getpid()) + "-" + name;
}

// 2^16 values of each kind, cycled through.
// 0: like the workload: X steps of 1e-4 over -5..5 and Y a trend with noise, 0..25.
// 1: every decade from 1e-30 to 1e30, random mantissas, both signs.
const std::vector<long double>& Values(int kind) {
  static const std::array<std::vector<long double>, 2> sets = [] {
    std::mt19937_64 rng(21);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<long double> near, wide;
    for (int i = 0; i < 1 << 16; ++i) {
      const long double x = -5 + (i % 100000) * 1e-4L;
      near.push_back(i % 2 ? x : x * x * x * 0.1L + 2 + (unit(rng) - 0.5) * 0.05);
      const long double mant = 1 + 9 * unit(rng);
      wide.push_back((i % 2 ? -mant : mant) * std::pow(10.0L, static_cast<int>(unit(rng) * 61) - 30));
    }
    return std::array<std::vector<long double>, 2>{near, wide};
  }();
  return sets[kind];
}

template <typename Format>
void RunFormat(benchmark::State& state, Format format) {
  const std::vector<long double>& v = Values(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    format(v[i]);
    i = (i + 1) & (v.size() - 1);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_WriteReal23(benchmark::State& state) {
  char buf[23];
  RunFormat(state, [&](long double x) {
    WriteReal23(x, buf);
    benchmark::DoNotOptimize(buf);
  });
}
BENCHMARK(BM_WriteReal23)->Arg(0)->Arg(1);

void BM_FormatReal23(benchmark::State& state) {
  RunFormat(state, [](long double x) { benchmark::DoNotOptimize(FormatReal23(x)); });
}
BENCHMARK(BM_FormatReal23)->Arg(0)->Arg(1);

// The former routine, kept as the exact fallback: what every value cost before.
void BM_FormatReal23Exact(benchmark::State& state) {
  RunFormat(state, [](long double x) { benchmark::DoNotOptimize(FormatReal23Exact(x)); });
}
BENCHMARK(BM_FormatReal23Exact)->Arg(0)->Arg(1);

// The graph file of huge21 as Save Graph writes it, to a file in $TMPDIR (or /tmp).
void BM_WriteGraphFileHuge21(benchmark::State& state) {
  if (!LoadHuge21(state)) return;
  const std::string path = TempPath("huge21.gra");
  for (auto _ : state) WriteGraphFile(App(), path);
  std::remove(path.c_str());
}
BENCHMARK(BM_WriteGraphFileHuge21)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same bytes built in memory: the text without the disk.
void BM_GraphFileTextHuge21(benchmark::State& state) {
  if (!LoadHuge21(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(GraphFileText(App()).size());
}
BENCHMARK(BM_GraphFileTextHuge21)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}  // namespace
