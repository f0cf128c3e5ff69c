#include "LayerTestSupport.h"

ScriptedPlatform& TestPlatform() {
  static ScriptedPlatform p;
  return p;
}

LayerTestState& App() {
  // Never destroyed: series a test still holds reach into it when they go.
  static LayerTestState* state = new LayerTestState;
  return *state;
}

SeriesRecord* LayerTestState::NewDataWindow() {
  Windows.push_back(DataWindows.Create(NewRowCount));
  return Windows.back().get();
}

SeriesRecord* LayerTestState::NewDataWindowOf(int32_t rowCount) {
  const int32_t saved = NewRowCount;
  NewRowCount = rowCount;
  SeriesRecord* s = NewDataWindow();
  NewRowCount = saved;
  return s;
}

GraphTarget LayerTestState::ScreenTarget(int32_t w, int32_t h) const {
  GraphTarget t;
  t.W = w;
  t.H = h;
  t.ScreenClass = ScreenClass;
  t.CondensedFont = CondensedFontPresent;
  t.BarWidth = Prefs.BarWidth;
  t.FloatSettled = FloatSettled;
  return t;
}

GraphLayout LayerTestState::DrawGraphOn(Canvas& canvas, const GraphTarget& target) {
  GraphDrawing d = DrawGraph(canvas, target, Graph, DataWindows);
  Graph = std::move(d.Settings);
  if (target.StoreLayout) LastLayout = d.Mouse;
  return d.Layout;
}

void ResetTestState() {
  LayerTestState& s = App();
  while (!s.Windows.empty()) s.Windows.pop_back();  // last made first
  // Series a test still holds must not reach into the next test's state.
  s.DataWindows.clear();
  s = LayerTestState();
  TestPlatform().Reset();
  SetPlatform(&TestPlatform());
}

std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount,
                                         const std::vector<std::pair<std::string, std::string>>& xy) {
  App().NewRowCount = rowCount;
  auto s = App().DataWindows.Create(App().NewRowCount);
  for (size_t i = 0; i < xy.size() && static_cast<int32_t>(i) < rowCount; ++i) {
    s->SetCellText(1, static_cast<int32_t>(i) + 1, xy[i].first);
    s->SetCellText(2, static_cast<int32_t>(i) + 1, xy[i].second);
  }
  return s;
}
