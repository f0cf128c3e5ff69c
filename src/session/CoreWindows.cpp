#include "session/CoreWindows.h"

#include <algorithm>

#include "base/Platform.h"
#include "session/Session.h"

void CoreWindows::CloseAll() {
  while (!owned.empty()) owned.pop_back();
}

void CoreWindows::Install(Session& app) {
  app.NewDataWindow = [this, &app](int32_t rows) {
    owned.push_back(app.Doc.Series.Create(rows));
    return owned.back().get();
  };
  app.CloseAllWindows = [this, &app](bool) {
    // Last in the series list first.
    auto& list = app.Doc.Series;
    while (!list.empty()) {
      SeriesRecord* last = list.back();
      auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == last; });
      if (it == owned.end()) break;
      owned.erase(it);
    }
  };
  app.DiscardDataWindow = [this](SeriesRecord* s) {
    auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == s; });
    if (it != owned.end()) owned.erase(it);
  };
  app.CloseDataWindowAsked = [this](SeriesRecord* s) {
    if (Plat().MessageBox("Possible data loss. Continue?", MsgType::Warning, MbYes | MbAbort) != MsgResult::Yes) return;
    auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == s; });
    if (it != owned.end()) owned.erase(it);
  };
}
