// Data "windows" without a window system: the series live in a list owned here.  Tests and
// the batch commands install these as the session's window factory.
#pragma once
#include <memory>
#include <vector>

#include "series/SeriesRecord.h"
#include "session/WindowFactory.h"

struct Session;

class CoreWindows final : public WindowFactory {
public:
  // Makes this the session's window factory.
  void Install(Session& session);
  // Frees every series, last created first.
  void CloseAll();

  SeriesRecord* NewDataWindow(int32_t rows) override;
  // Frees the data windows, last in the series list first (there are no others).
  void CloseAllWindows(bool withText) override;
  void CloseDataWindowAsked(SeriesRecord* s) override;
  void DiscardDataWindow(SeriesRecord* s) override;

  std::vector<std::unique_ptr<SeriesRecord>> owned;

private:
  Session* session_ = nullptr;
};
