// Graph-file reader: any bytes must load or be refused without a fault, a hang or an
// allocation out of proportion to the input; a file the program writes must read back to
// the same file.
#include <cstdint>
#include <string>

#include "FuzzState.h"
#include "files/GraphFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreshFuzzState();
  ReadGraphText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (App().GraphLoadFailed) return 0;

  // The first save normalises (texts to the 15-digit form, refits); after that, a
  // load and a save change nothing.
  const std::string once = GraphFileText();
  FreshFuzzState();
  ReadGraphText(once);
  if (App().GraphLoadFailed) __builtin_trap();
  const std::string twice = GraphFileText();
  if (twice != once) __builtin_trap();
  return 0;
}
