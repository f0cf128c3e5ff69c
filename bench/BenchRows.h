// The series the fit and cell-math benchmarks work on.
#pragma once
#include <cmath>
#include <memory>

#include "BenchSession.h"
#include "base/NumberText.h"
#include "series/SeriesRecord.h"

// rows rows with X from 1 upward in steps of 0.37 and Y positive and scattered, so that
// every fit model applies.
inline std::unique_ptr<SeriesRecord> MakeScatteredRows(int32_t rows) {
  auto s = App().Doc.Series.Create(rows);
  for (int32_t i = 0; i < rows; ++i) {
    const long double x = 1 + 0.37L * i;
    const long double y = 5 + std::sin(static_cast<long double>(i)) + 0.001L * x;
    s->SetCellText(1, i + 1, FormatNumber(x));
    s->SetCellText(2, i + 1, FormatNumber(y));
  }
  return s;
}
