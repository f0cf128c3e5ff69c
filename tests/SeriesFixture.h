// A series made in a series list, its first rows filled with X and Y texts: shared by the
// layer tests and the session tests.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
