/*
 * Keeps data series as owned records instead of windows: NewDataWindow creates and owns each one,
 * and the close calls free a series by finding its pointer in owned.
 */
#include "session/CoreWindows.h"

#include <algorithm>

#include "base/Platform.h"
#include "session/Session.h"

void CoreWindows::CloseAll() {
  while (!owned.empty()) owned.pop_back();
}

void CoreWindows::Install(Session& session) {
  session_ = &session;
  session.Windows = this;
}

SeriesRecord* CoreWindows::NewDataWindow(int32_t rows) {
  owned.push_back(session_->Doc.Series.Create(rows));
  // A series made with no number still opens, and the beep is the only sign of it.
  if (owned.back()->SeriesNumber == NoSeriesNumber) Plat().Beep();
  return owned.back().get();
}

void CoreWindows::CloseAllWindows(bool) {
  // Last in the series list first.
  auto& list = session_->Doc.Series;
  while (!list.empty()) {
    SeriesRecord* last = list.back();
    auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == last; });
    // A last series not owned here ends the loop. Otherwise the loop relies on freeing a record
    // taking it off the series list.
    if (it == owned.end()) break;
    owned.erase(it);
  }
}

void CoreWindows::DiscardDataWindow(SeriesRecord* s) {
  auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == s; });
  if (it != owned.end()) owned.erase(it);
}

void CoreWindows::CloseDataWindowAsked(SeriesRecord* s) {
  // Only Yes discards the series, and any other answer keeps it.
  if (Plat().MessageBox("Possible data loss. Continue?", MsgType::Warning, MbYes | MbAbort) != MsgResult::Yes) return;
  DiscardDataWindow(s);
}
