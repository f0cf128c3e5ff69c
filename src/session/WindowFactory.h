// The windows the commands ask for.  The gui's child-window manager makes real ones;
// CoreWindows stands in for it in tests and batch runs.  What changed in the document reaches
// the windows through DocumentObserver, not through here.
#pragma once
#include <cstdint>

class SeriesRecord;

class WindowFactory {
public:
  virtual ~WindowFactory() = default;
  // A data window of rows empty rows as New Data makes it (a forced series number honoured);
  // returns its series, which the window owns.
  virtual SeriesRecord* NewDataWindow(int32_t rows) = 0;
  // Frees the graph window and every data window, last first (and the text windows with
  // withText), without asking.
  virtual void CloseAllWindows(bool withText) = 0;
  // Closes one data window as the user would: it asks "Possible data loss. Continue?".
  virtual void CloseDataWindowAsked(SeriesRecord* s) = 0;
  // Closes one data window without asking (a load that failed gives back what it made).
  virtual void DiscardDataWindow(SeriesRecord* s) = 0;
};
