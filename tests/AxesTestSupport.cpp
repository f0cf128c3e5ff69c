#include "AxesTestSupport.h"

AxesTestState& App() {
  // Never destroyed: series a test still holds reach into it when they go.
  static AxesTestState* state = new AxesTestState;
  return *state;
}

void ResetTestState() {
  // Series a test still holds must not reach into the next test's list.
  App().Doc.Series.clear();
  App() = AxesTestState();
  ResetTestPlatform();
}

std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount, const std::vector<std::pair<std::string, std::string>>& xy) {
  return MakeSeriesIn(App().Doc.Series, rowCount, xy);
}
