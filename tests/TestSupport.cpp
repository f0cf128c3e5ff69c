#include "TestSupport.h"

ScriptedPlatform& TestPlatform() {
  static ScriptedPlatform p;
  return p;
}

void ResetTestState() {
  // Data windows own their series; tests must release them before the next test starts.
  App().DataWindows.clear();
  ResetApp();
  TestPlatform().Reset();
  SetPlatform(&TestPlatform());
}

std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount,
                                         const std::vector<std::pair<std::string, std::string>>& xy) {
  App().NewRowCount = rowCount;
  auto s = CreateSeries();
  for (size_t i = 0; i < xy.size() && static_cast<int32_t>(i) < rowCount; ++i) {
    s->SetCell(1, static_cast<int32_t>(i) + 1, xy[i].first);
    s->SetCell(2, static_cast<int32_t>(i) + 1, xy[i].second);
  }
  return s;
}
