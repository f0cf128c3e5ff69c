// Data-file reader: any bytes must load without a fault, and what it loads must survive a
// save and a reload in the file's 15-digit form.  The first save rounds every value to
// fifteen significant digits (a hand-written -2200005000000000003 is saved as
// -2.20000500000000E+0018), so it is the saved text, not the first load's values or their
// display texts, that must come back: every cell reads back as the nearest extended value of
// its written text, and a second save writes the same bytes as the first.
#include <cstdint>
#include <string>

#include "FuzzState.h"
#include "base/NumberText.h"
#include "files/DataFile.h"
#include "session/SessionFiles.h"

namespace {
constexpr size_t kLineBytes = 49;  // X, a blank, Y, CR LF
constexpr size_t kFieldBytes = 23;

// The value a saved field stands for, by the C library's own correctly rounded reading
// (false for the empty-cell marker, which it reads slowly).
bool FieldValue(const std::string& saved, size_t at, long double& v) {
  const std::string field = saved.substr(at, kFieldBytes);
  if (field == " 1.00000000000000E+4932") return false;
  char* end = nullptr;
  v = StrToLD(field.c_str(), &end);
  return end == field.c_str() + field.size() && v < MissingThreshold;
}

// Row r of the reloaded series holds the values of line r of the saved text.
bool RowMatches(const SeriesRecord& s, int32_t r, const std::string& saved) {
  const size_t line = static_cast<size_t>(r - 1) * kLineBytes;
  for (int32_t c = 1; c <= 2; ++c) {
    long double want = 0;
    const bool number = FieldValue(saved, line + static_cast<size_t>(c - 1) * (kFieldBytes + 1), want);
    if (s.CellHasValue(c, r) != number) return false;
    if (number && s.CellValue(c, r) != want) return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreshFuzzState();
  const std::string text(reinterpret_cast<const char*>(data), size);
  OpenDataText(App(), text, "/tmp/fuzz.prn");
  if (App().Doc.Series.empty()) return 0;

  SeriesRecord& first = *App().Doc.Series.front();
  const int32_t rows = first.RowCount;
  const std::string saved = DataFileText(first);
  if (saved.size() != static_cast<size_t>(rows) * kLineBytes) __builtin_trap();

  FreshFuzzState();
  OpenDataText(App(), saved, "/tmp/fuzz.prn");
  if (rows == 0) return 0;
  if (App().Doc.Series.size() != 1) __builtin_trap();
  SeriesRecord& back = *App().Doc.Series.front();
  if (back.RowCount != rows) __builtin_trap();
  for (int32_t r = 1; r <= rows; ++r)
    if (!RowMatches(back, r, saved)) __builtin_trap();
  if (DataFileText(back) != saved) __builtin_trap();
  return 0;
}
