/*
 * Gives the files tests one never-freed state whose windowless data windows are series made in the
 * document's list and owned by Windows. NewDataWindow honours a requested number and can be made
 * to run out of memory, the hooks count their calls, and ResetTestState frees the windows last
 * first before emptying the list and replacing the state.
 */
#include "FilesTestSupport.h"

#include <algorithm>
#include <new>

FilesTestState& App() {
  // Never destroyed: series a test still holds reach into it when they go.
  static FilesTestState* state = new FilesTestState;
  return *state;
}

SeriesRecord* FilesTestState::NewDataWindow(int32_t rows, int32_t number) const {
  // A nonzero number must be free and within 1..MaxSeries; it is forced on the list only for the
  // Create below.
  if (number != 0) {
    if (number < 1 || number > MaxSeries || Doc.Series.NumberInUse(number)) return nullptr;
    Doc.Series.ForceNextNumber(number);
  }
  // Clears the forced number on every way out, the bad_alloc throw included, so it never carries
  // over to a later window.
  struct EndRequest {
    SeriesList& list;
    ~EndRequest() { list.ClearForcedNumber(); }
  } end{Doc.Series};
  // With WindowsBeforeOutOfMemory at 2, two windows are made and the third throws; a negative
  // value never counts down and never throws.
  if (WindowsBeforeOutOfMemory == 0) throw std::bad_alloc();
  if (WindowsBeforeOutOfMemory > 0) --WindowsBeforeOutOfMemory;
  Windows.push_back(Doc.Series.Create(rows));
  return Windows.back().get();
}

void FilesTestState::CloseAllDataWindows() const {
  ++CloseAllCount;
  while (!Windows.empty()) Windows.pop_back();
}

void FilesTestState::DiscardDataWindow(SeriesRecord* s) const {
  ++DiscardCount;
  // A series not among the windows is counted as discarded but leaves Windows unchanged.
  auto it = std::find_if(Windows.begin(), Windows.end(), [&](auto& p) { return p.get() == s; });
  if (it != Windows.end()) Windows.erase(it);
}

void FilesTestState::CloseWindow(int32_t n) {
  Windows.erase(std::find_if(Windows.begin(), Windows.end(), [n](auto& p) { return p->SeriesNumber == n; }));
}

void ResetTestState() {
  // The windows go before the list is cleared, and both before the state is replaced.
  FilesTestState& s = App();
  while (!s.Windows.empty()) s.Windows.pop_back();
  // Series a test still holds must not reach into the next test's list.
  s.Doc.Series.clear();
  s = FilesTestState();
  ResetTestPlatform();
}

std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount, const std::vector<std::pair<std::string, std::string>>& xy) {
  return MakeSeriesIn(App().Doc.Series, rowCount, xy);
}
