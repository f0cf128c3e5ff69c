// Clipboard and typed text: any text pasted into a series, or typed into a cell, must leave
// only numbers in the X and Y columns, in the display form, and never touch the fit column.
#include <cstdint>
#include <string>

#include "FuzzState.h"
#include "series/DataWindowOps.h"
#include "base/Platform.h"
#include "base/NumberText.h"

namespace {
void CheckGrid(const SeriesRecord& s) {
  for (int32_t r = 1; r <= s.RowCount; ++r) {
    for (int c = 1; c <= 2; ++c) {
      const std::string& t = s.Cell(c, r);
      long double v = 0;
      if (!t.empty() && (!TryParseNumber(t, v) || FormatNumber(v) != t)) __builtin_trap();
    }
    if (!s.CellEmpty(3, r)) __builtin_trap();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  FreshFuzzState();
  App().NewRowCount = 1 + data[0] % 40;
  SeriesRecord* s = App().NewDataWindow();
  const int32_t col = 1 + data[1] % 3;
  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  if (text.size() > MaxClipboardRead) text.resize(MaxClipboardRead);
  PasteText(*s, text, col, 1, App());
  CheckGrid(*s);

  // The same text typed into a cell: a number in display form, or the old text back.
  const std::string before = s->Cell(1, 1);
  BeginCellEdit(*s, 1, 1);
  CommitCellEdit(*s, text, App());
  if (s->Cell(1, 1) != before && !text.empty()) {
    long double v = 0;
    if (!TryParseNumber(s->Cell(1, 1), v)) __builtin_trap();
  }
  if (text.empty()) s->SetCellText(1, 1, before);
  CheckGrid(*s);
  return 0;
}
