// Undo and redo on the loading limit (huge21.prn: 21 series of 100,000 noisy rows): a step
// that rewrote a whole column, one that sorted a series, one that closed a data window, and
// a title changed beside all those rows.  Each iteration takes the step back and repeats it.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchWorkload.h"
#include "operations/CellMath.h"
#include "series/DataWindowOps.h"

namespace {
const DocumentObserver kQuiet;

// The workload with the history kept, and one step made by change on top of it.
template <class Change>
bool Prepare(benchmark::State& state, const char* name, Change change) {
  if (!LoadHuge21(state)) return false;
  Session& s = App();
  if (!s.History.Attached()) s.History.Attach(s);
  s.History.Clear();
  {
    UndoScope step(s.History, name);
    change(s);
  }
  if (!s.History.CanUndo()) {
    state.SkipWithError("the change made no step");
    return false;
  }
  return true;
}

template <class Change>
void UndoRedo(benchmark::State& state, const char* name, Change change) {
  if (!Prepare(state, name, change)) return;
  for (auto _ : state) {
    App().History.Undo();
    App().History.Redo();
  }
  state.counters["step_MB"] = static_cast<double>(App().History.Bytes()) / 1e6;
  App().History.Undo();  // the workload as it was, for the next run
}

void BM_UndoRedoFillColumn(benchmark::State& state) {
  UndoRedo(state, "Fill Cells", [](Session& s) {
    FillTexts f{"1", "100000", "3", "0.5"};
    FillCells(*s.Doc.Series[10], 2, f, kQuiet);
  });
}
BENCHMARK(BM_UndoRedoFillColumn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndoRedoSort(benchmark::State& state) {
  UndoRedo(state, "Sort X Descending", [](Session& s) { SortRows(*s.Doc.Series[5], false, false, false); });
}
BENCHMARK(BM_UndoRedoSort)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndoRedoCloseData(benchmark::State& state) {
  UndoRedo(state, "Close Data", [](Session& s) { s.DiscardDataWindow(s.Doc.Series[20]); });
}
BENCHMARK(BM_UndoRedoCloseData)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndoRedoTitle(benchmark::State& state) {
  UndoRedo(state, "Main Titles", [](Session& s) { s.Doc.Graph.MainTitle[0] += "x"; });
}
BENCHMARK(BM_UndoRedoTitle)->Unit(benchmark::kMillisecond)->UseRealTime();

// What keeping the history adds to a change: a column filled with and without a step.
void BM_FillColumn(benchmark::State& state) {
  if (!LoadHuge21(state)) return;
  Session& s = App();
  const bool kept = state.range(0) != 0;
  if (kept && !s.History.Attached()) s.History.Attach(s);
  if (!kept) s.History.Detach();
  int i = 0;
  for (auto _ : state) {
    FillTexts f{"1", "100000", std::to_string(++i % 7), "0.5"};
    UndoScope step(s.History, "Fill Cells");
    FillCells(*s.Doc.Series[3], 2, f, kQuiet);
  }
  s.History.Clear();
}
BENCHMARK(BM_FillColumn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
