// Series made in a series list without a window: the pieces the series, graph, operations
// and session fixtures share.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlatformTestSupport.h"
#include "base/DocumentObserver.h"
#include "series/SeriesList.h"

// rowCount rows whose first rows hold the given X and Y texts ("" = empty cell).
inline std::unique_ptr<SeriesRecord> MakeSeriesIn(SeriesList& list, int32_t rowCount,
                                                  const std::vector<std::pair<std::string, std::string>>& xy) {
  auto s = list.Create(rowCount);
  for (size_t i = 0; i < xy.size() && static_cast<int32_t>(i) < rowCount; ++i) {
    s->SetCellText(1, static_cast<int32_t>(i) + 1, xy[i].first);
    s->SetCellText(2, static_cast<int32_t>(i) + 1, xy[i].second);
  }
  return s;
}

// The views a command tells about its changes: they count what they were told.
struct CountingViews : DocumentObserver {
  mutable int GridsChangedCount = 0, RedrawCount = 0, EnsureGraphCount = 0;

  void NotifyGridsChanged() const override { ++GridsChangedCount; }
  void Redraw() const override { ++RedrawCount; }
  void EnsureGraph() const override { ++EnsureGraphCount; }
  // Beeps and boxes go to the scripted platform, as the session gives them on the desktop.
  void Report(const Notices& notices) const override { Tell(TestPlatform(), notices); }
};

// The series of windowless data windows, and views that count.
struct SeriesTestState : CountingViews {
  SeriesList Series;
  // The series of the windows made, as the program's windows would own them.
  std::vector<std::unique_ptr<SeriesRecord>> Windows;

  // A window of rowCount empty rows.
  SeriesRecord* NewDataWindow(int32_t rowCount) {
    Windows.push_back(Series.Create(rowCount));
    return Windows.back().get();
  }
  // Frees the windows, last made first, and forgets series a test still holds, so that they
  // cannot reach into the next test's list.
  void CloseAll() {
    while (!Windows.empty()) Windows.pop_back();
    Series.clear();
  }
};
