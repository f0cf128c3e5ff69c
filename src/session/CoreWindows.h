// Data "windows" without a window system: the series live in a list owned here.  Tests and
// the batch commands install these as the window hooks of Session.
#pragma once
#include <memory>
#include <vector>

#include "series/SeriesRecord.h"

struct Session;

class CoreWindows {
public:
  // Installs NewDataWindow, CloseAllWindows, CloseDataWindowAsked and DiscardDataWindow on the
  // session.
  void Install(Session& session);
  // Frees every series, last created first.
  void CloseAll();
  std::vector<std::unique_ptr<SeriesRecord>> owned;
};
