// Graph-file reader: any bytes must load or be refused without a fault, a hang or an
// allocation out of proportion to the input; a file the program writes must read back to
// the same file.
#include <cstdint>
#include <string>

#include "FuzzState.h"
#include "files/GraphFile.h"
#include "session/SessionFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreshFuzzState();
  if (!ReadGraphText(App(), std::string_view(reinterpret_cast<const char*>(data), size))) return 0;

  // The first save normalises (texts to the 15-digit form, refits); after that, a
  // load and a save change nothing.
  const std::string once = GraphFileText(App());
  FreshFuzzState();
  if (!ReadGraphText(App(), once)) __builtin_trap();
  const std::string twice = GraphFileText(App());
  if (twice != once) __builtin_trap();
  return 0;
}
