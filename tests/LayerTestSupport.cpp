#include "LayerTestSupport.h"
#include "SeriesFixture.h"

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
  return ScreenGraphTarget(w, h, ScreenClass, CondensedFontPresent, Prefs.BarWidth, FloatSettled);
}

GraphLayout LayerTestState::DrawGraphOn(Canvas& canvas, const GraphTarget& target) {
  return DrawGraphKeeping(canvas, target, Graph, DataWindows, LastLayout);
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
  return MakeSeriesIn(App().DataWindows, rowCount, xy);
}
