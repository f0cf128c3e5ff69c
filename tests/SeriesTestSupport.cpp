#include "SeriesTestSupport.h"

SeriesTestState& App() {
  // Never destroyed: series a test still holds reach into it when they go.
  static SeriesTestState* state = new SeriesTestState;
  return *state;
}

void ResetTestState() {
  App().CloseAll();
  App() = SeriesTestState();
  ResetTestPlatform();
}

std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount, const std::vector<std::pair<std::string, std::string>>& xy) {
  return MakeSeriesIn(App().Series, rowCount, xy);
}
