// RunFit of every model on a 10,000-row series: preparing the rows, the sums, the solve and
// writing the fitted column back into the grid.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchRows.h"

namespace {

constexpr int32_t kRows = 10000;

std::unique_ptr<SeriesRecord> MakeRows() { return MakeScatteredRows(kRows); }

void BM_RunFit(benchmark::State& state) {
  auto s = MakeRows();
  s->Fit.FitType = static_cast<FitType>(state.range(0));
  for (auto _ : state) {
    FitSeries(*s, App().Doc.Graph.LogX, App().Doc.Graph.LogY, App());
    benchmark::DoNotOptimize(s->Fit.A);
  }
  if (!s->Fit.FitOk) state.SkipWithError("the fit failed");
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RunFit)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

// The share of RunFit that is not the fit: reading the grid, sorting and writing it back.
void BM_PrepareAndWriteBack(benchmark::State& state) {
  auto s = MakeRows();
  for (auto _ : state) {
    PrepareSeries(*s, true, App().Doc.Graph.LogX, App().Doc.Graph.LogY);
    RowsToGrid(*s);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PrepareAndWriteBack)->Unit(benchmark::kMillisecond);

}  // namespace
