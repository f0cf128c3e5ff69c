#include "FuzzState.h"

#include "base/Platform.h"
#include "session/CoreWindows.h"

Session& App() {
  // Never destroyed, as the windows below.
  static Session* session = new Session;
  return *session;
}

namespace {
// Never destroyed: its series would reach into the program state after that is gone.
CoreWindows& Windows() {
  static CoreWindows* w = new CoreWindows;
  return *w;
}
}  // namespace

void FreshFuzzState() {
  Windows().CloseAll();
  App().Doc.Series.clear();
  App() = Session();
  Windows().Install(App());
  SetPlatform(nullptr);
}

std::string GridDump() {
  std::string out;
  for (const SeriesRecord* s : App().Doc.Series) {
    out += "#" + std::to_string(s->SeriesNumber) + "\n";
    for (int32_t r = 1; r <= s->RowCount; ++r) out += s->Cell(1, r) + " " + s->Cell(2, r) + "\n";
  }
  return out;
}
