#include "TestSupport.h"

ScriptedPlatform& TestPlatform() {
  static ScriptedPlatform p;
  return p;
}

CoreWindows& TestWindows() {
  // Never destroyed: its series would reach into the program state after that is gone.
  static CoreWindows* w = new CoreWindows;
  return *w;
}

void ResetTestState() {
  TestWindows().CloseAll();
  // Series a test still holds must not reach into the next test's state.
  App().DataWindows.clear();
  App() = Session();
  TestWindows().Install(App());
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
