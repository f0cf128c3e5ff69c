// Clipboard and typed text: any text pasted into a series, or typed into a cell, must leave
// in the X and Y columns only the exact values of numbers the text holds, each one a cell can
// hold, and never touch the fit column.  A cell keeps the value it was given, not the value of its display text:
// .00000000200002 pasted is 2.00002E-9 although it shows as .000000002, whose own value (2E-9)
// would show as 2.00000E-0009.
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "FuzzState.h"
#include "base/CellRange.h"
#include "base/NumberText.h"
#include "base/Platform.h"
#include "series/DataWindowOps.h"

namespace {
bool TokenChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e'; }

// The value of a number text by the C library's own correctly rounded reading; false for a
// text that is not one number as a whole (the reading of the program may still refuse some of
// these: a superset is enough here).
bool ValueOf(std::string_view text, long double& v) {
  const std::string t = CommaToPoint(text);
  char* end = nullptr;
  v = StrToLD(t.c_str(), &end);
  return !t.empty() && end == t.c_str() + t.size();
}

// Every value the text could paste: its runs of number characters (without the leading E's,
// which only separate) and its TAB-, CR- and LF-separated fields without their blanks.
std::set<long double> NumbersIn(std::string_view text) {
  std::set<long double> out;
  long double v = 0;
  for (size_t i = 0; i < text.size();) {
    if (!TokenChar(text[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < text.size() && TokenChar(text[i])) ++i;
    while (start < i && (text[start] == 'E' || text[start] == 'e')) ++start;
    if (start < i && ValueOf(text.substr(start, i - start), v)) out.insert(v);
  }
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find_first_of("\t\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view field = text.substr(start, end - start);
    while (!field.empty() && static_cast<unsigned char>(field.front()) <= ' ') field.remove_prefix(1);
    while (!field.empty() && static_cast<unsigned char>(field.back()) <= ' ') field.remove_suffix(1);
    if (ValueOf(field, v)) out.insert(v);
    start = end + 1;
  }
  return out;
}

void CheckGrid(const SeriesRecord& s, const std::set<long double>& numbers) {
  for (int32_t r = 1; r <= s.RowCount; ++r) {
    for (int c = 1; c <= 2; ++c)
      if (s.CellHasValue(c, r) && (!CellCanHold(s.CellValue(c, r)) || !numbers.count(s.CellValue(c, r))))
        __builtin_trap();
    if (!s.CellEmpty(3, r)) __builtin_trap();
  }
}

bool SameCell(const SeriesRecord& s, bool had, long double old) {
  return s.CellHasValue(1, 1) == had && (!had || s.CellValue(1, 1) == old);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  FreshFuzzState();
  SeriesRecord* s = App().NewDataWindow(1 + data[0] % 40);
  const int32_t col = 1 + data[1] % 3;
  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  if (text.size() > MaxClipboardRead) text.resize(MaxClipboardRead);
  const std::set<long double> numbers = NumbersIn(text);
  PasteText(*s, text, col, 1, App());
  CheckGrid(*s, numbers);

  // The same text typed into a cell: a number a cell can hold is stored exactly; text that
  // is not one, or that is the cell's own display text, leaves the cell's value as it was.
  const bool had = s->CellHasValue(1, 1);
  const long double old = s->CellValue(1, 1);
  BeginCellEdit(*s, 1, 1);
  const bool sameText = text == s->EditOldText;
  const CellEntry entry = CommitCellEdit(*s, text, App());
  long double parsed = 0, exact = 0;
  if (text.empty()) {
    if (s->CellHasValue(1, 1)) __builtin_trap();
  } else if (sameText) {
    if (entry != CellEntry::Done || !SameCell(*s, had, old)) __builtin_trap();
  } else if (TryParseNumber(CommaToPoint(text), parsed) && CellCanHold(parsed)) {
    if (entry != CellEntry::Done || !ValueOf(text, exact)) __builtin_trap();
    if (!s->CellHasValue(1, 1) || s->CellValue(1, 1) != exact) __builtin_trap();
  } else {
    if (entry != CellEntry::Refused || !SameCell(*s, had, old)) __builtin_trap();
  }
  CheckGrid(*s, numbers);
  return 0;
}
