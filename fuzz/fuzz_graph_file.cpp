// Graph-file reader: any bytes must load or be refused without a fault, a hang or an
// allocation out of proportion to the input; a file the program writes must read back to
// the same file.
//
// The first save normalises: values to the 15-digit form, titles without control
// characters.  A fit is recomputed on every load from the values it finds, so a hand-written
// value with more digits than the file keeps (1.000000200000003 is saved as
// 1.00000020000000E+0000) can move the refitted coefficients and R² of the next load in their
// last digit.  So: the second save differs from the first at most in those seven lines of each
// block, and from then on a load and a save change nothing.
#include <cstdint>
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

// A written file with the fit results (A to F and R², lines 11 to 17 of each series block
// after its rows) blanked.  The layout is the writer's own, so a file it does not fit is a
// fault of the writer.
std::string WithoutFitResults(const std::string& file) {
  std::vector<std::string> lines = Lines(file);
  int32_t blocks = 0, rows = 0;
  if (lines.empty() || !ParseInt32(lines[0], blocks) || blocks < 0) __builtin_trap();
  size_t at = 1;
  for (int32_t b = 0; b < blocks; ++b) {
    if (at >= lines.size() || !ParseInt32(lines[at], rows) || rows < 0) __builtin_trap();
    at += 2 + static_cast<size_t>(rows) + 6;  // R, the number, the rows, six settings
    if (at + 7 + 2 > lines.size()) __builtin_trap();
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

  const std::string once = GraphFileText(App());
  const std::string twice = SaveOfLoad(once);
  if (WithoutFitResults(twice) != WithoutFitResults(once)) __builtin_trap();
  if (twice != once && SaveOfLoad(twice) != twice) __builtin_trap();
  return 0;
}
