// Cell math and the fit dialog's choice on a 10,000-row series, each with the grid rewrite
// and the row refresh a redraw needs next: every click should answer at once.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchRows.h"
#include "operations/CellMath.h"
#include "operations/FitCommands.h"

namespace {

constexpr int32_t kRows = 10000;

std::unique_ptr<SeriesRecord> MakeRows() { return MakeScatteredRows(kRows); }

// "Cell * K" and "Round(Cell) " over the Y column, then the rows as a redraw reads them.
void BM_OperateColumn(benchmark::State& state) {
  auto s = MakeRows();
  const int32_t op = static_cast<int32_t>(state.range(0));
  const TargetCells t{CellTarget::YColumn, {}, 1};
  for (auto _ : state) {
    OperateCommand(*s, op, op == OpRound ? "3" : "1.0001", t, App().Doc.CalcX, App());
    GridToRows(*s);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OperateColumn)->Arg(OpMultiply)->Arg(OpRound)->Unit(benchmark::kMillisecond);

void BM_FillColumn(benchmark::State& state) {
  auto s = MakeRows();
  for (auto _ : state) {
    FillTexts f{"1", "10000", "0", "0.1"};
    FillCells(*s, 1, f, App());
    GridToRows(*s);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FillColumn)->Unit(benchmark::kMillisecond);

// The integral sorts, integrates and rewrites the grid (RowsToGrid); the series is rebuilt
// outside the timing so that every run integrates the same data.
void BM_Integral(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto s = MakeRows();
    state.ResumeTiming();
    RunXYOperation(*s, XYIntegral, App());
    GridToRows(*s);
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Integral)->Unit(benchmark::kMillisecond);

// The fit dialog's choice handler: RunFit of the chosen model and the fit column.
void BM_FitChoice(benchmark::State& state) {
  auto s = MakeRows();
  FitSession d(App(), App().Doc.Graph);
  d.Begin(*s);
  const int32_t type = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    d.Choose(type);
    benchmark::DoNotOptimize(s->Fit.A);
  }
  if (!s->HasFit) state.SkipWithError("the fit failed");
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FitChoice)->Arg(1)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
