#include "TestSupport.h"
#include "SeriesFixture.h"

CoreWindows& TestWindows() {
  // Never destroyed: its series would reach into the program state after that is gone.
  static CoreWindows* w = new CoreWindows;
  return *w;
}

void ResetTestState() {
  TestWindows().CloseAll();
  // Series a test still holds must not reach into the next test's state.
  App().Doc.Series.clear();
  App() = Session();
  TestWindows().Install(App());
  ResetTestPlatform();
}

std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount, const std::vector<std::pair<std::string, std::string>>& xy) {
  return MakeSeriesIn(App().Doc.Series, rowCount, xy);
}
