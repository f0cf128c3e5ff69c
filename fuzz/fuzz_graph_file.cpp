// Graph-file reader: any bytes must load or be refused without a fault, a hang or an
// allocation out of proportion to the input; a file the program writes must read back to
// the same file.
//
// The first save normalises: values to the 15-digit form, titles without control
// characters.  A fit is recomputed on every load from the values it finds.  When the first
// save left every value as it was, the next load refits the same numbers and the file comes
// back byte for byte.  When it rounded a hand-written value with more digits than the file
// keeps, the next load fits other numbers: the coefficients and R² may move in their last
// digit (1.000000200000003 is saved as 1.00000020000000E+0000), and at the edge of the range
// the fit may be refused where the first was not (X = 1.090748135619415E+2466 squares within
// the range, the saved 1.09074813561942E+2466 does not).  Only that way round: a fit refused
// on a load is saved as not shown, and no later load runs it.  So the second save then
// differs from the first at most in the has-fit line and the seven result lines of each
// block, and from then on a load and a save change nothing.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzState.h"
#include "base/NumberText.h"
#include "files/GraphFile.h"
#include "session/SessionFiles.h"

namespace {
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    out.push_back(text.substr(start, at - start));
  out.push_back(text.substr(start));
  return out;
}

// The exact values of the X and Y cells of every series, in order, with the empty ones.
std::string CellValues() {
  std::string out;
  for (const SeriesRecord* s : App().Doc.Series) {
    out += "#" + std::to_string(s->SeriesNumber) + " " + std::to_string(s->RowCount) + "\n";
    for (int32_t r = 1; r <= s->RowCount; ++r)
      for (int32_t c = 1; c <= 2; ++c) {
        if (!s->CellHasValue(c, r)) {
          out += '-';
          continue;
        }
        const long double v = s->CellValue(c, r);
        char bits[10];  // the 80 bits of the value, without the padding of its storage
        std::memcpy(bits, &v, sizeof bits);
        out.append(bits, sizeof bits);
      }
  }
  return out;
}

// A written file with whether each series has a fit and its results A to F and R² blanked:
// the 5th and the 7th to 13th lines after the rows of each block.  The layout is the
// writer's own, so a file it does not fit is a fault of the writer.
std::string WithoutFitResults(const std::string& file) {
  std::vector<std::string> lines = Lines(file);
  int32_t blocks = 0, rows = 0;
  if (lines.empty() || !ParseInt32(lines[0], blocks) || blocks < 0) __builtin_trap();
  size_t at = 1;
  for (int32_t b = 0; b < blocks; ++b) {
    if (at >= lines.size() || !ParseInt32(lines[at], rows) || rows < 0) __builtin_trap();
    at += 2 + static_cast<size_t>(rows) + 6;  // R, the number, the rows, six settings
    if (at + 7 + 2 > lines.size()) __builtin_trap();
    lines[at - 2].clear();
    for (size_t i = 0; i < 7; ++i) lines[at + i].clear();
    at += 7 + 2;  // the results, the two colours
  }
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

std::string SaveOfLoad(const std::string& file) {
  FreshFuzzState();
  if (!ReadGraphText(App(), file)) __builtin_trap();
  return GraphFileText(App());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreshFuzzState();
  if (!ReadGraphText(App(), std::string_view(reinterpret_cast<const char*>(data), size))) return 0;

  const std::string values = CellValues();
  const std::string once = GraphFileText(App());

  FreshFuzzState();
  if (!ReadGraphText(App(), once)) __builtin_trap();
  const bool sameValues = CellValues() == values;
  const std::string twice = GraphFileText(App());
  if (sameValues ? twice != once : WithoutFitResults(twice) != WithoutFitResults(once)) __builtin_trap();
  if (twice != once && SaveOfLoad(twice) != twice) __builtin_trap();
  return 0;
}
