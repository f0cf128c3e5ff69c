// The series store on a 10,000-row window: deriving the rows from the cells and preparing
// them (compact + sort by X) from reversed order.
#include <benchmark/benchmark.h>

#include "BenchSession.h"
#include "base/NumberText.h"
#include "series/SeriesRecord.h"

namespace {
std::unique_ptr<SeriesRecord> ReversedSeries(int rows) {
  auto s = App().Doc.Series.Create(rows);
  for (int r = 1; r <= rows; ++r) {
    s->SetCellText(1, r, FormatNumber((rows - r) * 0.37L + 0.001L));
    s->SetCellText(2, r, FormatNumber(r * 1.5L));
  }
  return s;
}
}  // namespace

static void BM_PrepareSeriesReversed10k(benchmark::State& state) {
  auto s = ReversedSeries(10000);
  // The cells are the master copy: every preparation starts again from the reversed order.
  for (auto _ : state) {
    PrepareSeries(*s, true, App().Doc.Graph.LogX, App().Doc.Graph.LogY);
    benchmark::DoNotOptimize(s->Rows.data());
  }
}
BENCHMARK(BM_PrepareSeriesReversed10k)->Unit(benchmark::kMillisecond);

static void BM_GridToRows10k(benchmark::State& state) {
  auto s = ReversedSeries(10000);
  for (auto _ : state) {
    GridToRows(*s);
    benchmark::DoNotOptimize(s->Rows.data());
  }
}
BENCHMARK(BM_GridToRows10k)->Unit(benchmark::kMillisecond);

static void BM_RowsToGrid10k(benchmark::State& state) {
  auto s = ReversedSeries(10000);
  GridToRows(*s);
  for (auto _ : state) RowsToGrid(*s);
}
BENCHMARK(BM_RowsToGrid10k)->Unit(benchmark::kMillisecond);

// Reading the cells again after an edit.
static void BM_GridToRows10kAfterEdit(benchmark::State& state) {
  auto s = ReversedSeries(10000);
  int k = 0;
  for (auto _ : state) {
    s->SetCellText(2, 1, (++k & 1) ? "1.5" : "2.5");
    GridToRows(*s);
    benchmark::DoNotOptimize(s->Rows.data());
  }
}
BENCHMARK(BM_GridToRows10kAfterEdit)->Unit(benchmark::kMillisecond);
