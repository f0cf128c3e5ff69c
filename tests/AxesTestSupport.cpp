#include "AxesTestSupport.h"

AxesTestState& App() {
  // Never destroyed: series a test still holds reach into it when they go.
  static AxesTestState* state = new AxesTestState;
  return *state;
}

void ResetTestState() {
  App().CloseAll();
  App() = AxesTestState();
  ResetTestPlatform();
}

std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount, const std::vector<std::pair<std::string, std::string>>& xy) {
  App().NewRowCount = rowCount;
  return MakeSeriesIn(App().Series, rowCount, xy);
}
