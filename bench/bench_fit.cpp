// RunFit of every model on a 10,000-row series: preparing the rows, the sums, the solve and
// writing the fitted column back into the grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/AppState.h"
#include "series/NumberText.h"
#include "series/Series.h"

namespace {

constexpr int32_t kRows = 10000;

// X from 1 upward in steps of 0.37, Y positive and scattered, so every model applies.
std::unique_ptr<SeriesRecord> MakeRows() {
  App().NewRowCount = kRows;
  auto s = CreateSeries();
  for (int32_t i = 0; i < kRows; ++i) {
    const long double x = 1 + 0.37L * i;
    const long double y = 5 + std::sin(static_cast<long double>(i)) + 0.001L * x;
    s->SetCellText(1, i + 1, FormatNumber(x));
    s->SetCellText(2, i + 1, FormatNumber(y));
  }
  return s;
}

void BM_RunFit(benchmark::State& state) {
  auto s = MakeRows();
  s->Fit.FitType = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    s->Fit.RunFit();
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
    PrepareSeries(*s, true);
    RowsToGrid(*s);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PrepareAndWriteBack)->Unit(benchmark::kMillisecond);

}  // namespace
