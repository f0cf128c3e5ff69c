/*
 * Gives the graph tests one never-freed state and draws it through the program's own DrawGraph.
 * Screen targets take the fixture's screen class, font, bar width and float values, and each reset
 * closes what the state holds before replacing it.
 */
#include "GraphTestSupport.h"

GraphTestState& App() {
  // Never destroyed: series a test still holds reach into it when they go.
  static GraphTestState* state = new GraphTestState;
  return *state;
}

GraphTarget GraphTestState::ScreenTarget(int32_t w, int32_t h) const {
  return ScreenGraphTarget(w, h, ScreenClass, CondensedFontPresent, Prefs.BarWidth, FloatSettled);
}

GraphLayout GraphTestState::DrawGraphOn(Canvas& canvas, const GraphTarget& target) {
  const GraphDrawing d = DrawGraph(canvas, target, PrepareDisplay(Graph, Series, target), Series);
  // Only a target with StoreLayout replaces LastLayout; other drawings, such as printed ones, keep
  // the previous mouse layout.
  if (target.StoreLayout) LastLayout = d.Mouse;
  return d.Layout;
}

void ResetTestState() {
  App().CloseAll();
  App() = GraphTestState();
  ResetTestPlatform();
}

std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount, const std::vector<std::pair<std::string, std::string>>& xy) {
  App().NewRowCount = rowCount;
  return MakeSeriesIn(App().Series, rowCount, xy);
}
