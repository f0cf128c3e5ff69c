// Configuration file: any bytes must load without a fault, leave every preference in its
// range (or the reserved/printer values as read), and either be rewritten as four lines or
// be left exactly as it was.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzState.h"
#include "files/Config.h"

namespace {
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreshFuzzState();
  static const std::string path = "/tmp/zorbel-fuzz-" + std::to_string(::getpid()) + ".cfg";
  App().ConfigPath = path;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  { std::ofstream(path, std::ios::binary) << bytes; }
  int32_t w = -1, h = -1;
  LoadWindowSize(App().ConfigPath, w, h);
  (void)LoadPreferences(App().ConfigPath, App().Prefs);
  const Session& a = App();
  if (a.Prefs.MaxDataIndex < 1 || a.Prefs.MaxDataIndex > 10000 || a.Prefs.BarWidth < 1 || a.Prefs.BarWidth > 10)
    __builtin_trap();
  const std::string after = ReadAll(path);
  const std::string four = std::to_string(a.Prefs.MaxDataIndex) + "\r\n" + std::to_string(a.Prefs.BarWidth) + "\r\n" +
                           std::to_string(a.Prefs.ReservedValue) + "\r\n" + std::to_string(a.Prefs.PrinterStyle) +
                           "\r\n";
  std::remove(path.c_str());
  if (after != four && after != bytes) __builtin_trap();
  return 0;
}
