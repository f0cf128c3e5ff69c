// Data-file reader: any bytes must load without a fault, and what it loads must survive a
// save and a reload.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzState.h"
#include "files/DataFile.h"
#include "session/SessionFiles.h"
#include "base/NumberText.h"

namespace {
// Values this large display as a text that reads back at or above the missing-cell
// threshold; the round trip is only asked of the others.
bool Ordinary(const std::string& cell) {
  long double v = 0;
  return cell.empty() || (TryParseNumber(cell, v) && std::fabs(v) < 1.0E+4900L);
}

// Two grid texts of the same value: the text itself may differ where a rounded display
// crosses a boundary of the display rule (".000000002" reads back as 2E-9, shown as
// "2.00000E-0009").
bool SameValue(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  long double x = 0, y = 0;
  return TryParseNumber(a, x) && TryParseNumber(b, y) && x == y;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreshFuzzState();
  const std::string text(reinterpret_cast<const char*>(data), size);
  OpenDataText(App(), text, "/tmp/fuzz.prn");
  if (App().DataWindows.empty()) return 0;

  // The first series written and read back gives the same grid.
  SeriesRecord& first = *App().DataWindows.front();
  const int32_t rows = first.RowCount;
  std::vector<std::pair<std::string, std::string>> cells;
  for (int32_t r = 1; r <= rows; ++r) cells.emplace_back(first.Cell(1, r), first.Cell(2, r));
  const std::string saved = DataFileText(first);
  if (saved.size() != static_cast<size_t>(rows) * 49) __builtin_trap();

  FreshFuzzState();
  OpenDataText(App(), saved, "/tmp/fuzz.prn");
  if (rows == 0) return 0;
  if (App().DataWindows.size() != 1) __builtin_trap();
  const SeriesRecord& back = *App().DataWindows.front();
  if (back.RowCount != rows) __builtin_trap();
  for (int32_t r = 1; r <= rows; ++r) {
    const auto& [x, y] = cells[static_cast<size_t>(r - 1)];
    if (Ordinary(x) && !SameValue(back.Cell(1, r), x)) __builtin_trap();
    if (Ordinary(y) && !SameValue(back.Cell(2, r), y)) __builtin_trap();
  }
  return 0;
}
