// What loading a file needs from the program around it: data windows made and given up, and
// the views told about the result (DocumentObserver).  The session implements it with its
// window factory; the default makes no windows (a load then reads nothing into series).
#pragma once
#include <cstdint>

#include "base/DocumentObserver.h"

class SeriesRecord;

class DataWindowHost : public DocumentObserver {
public:
  // A new data window of `rows` empty rows, and its series (the window owns it).  number 0
  // takes the lowest free series number; another number is taken as it is, and a number in
  // use gives nullptr.  nullptr also when no window can be made.
  virtual SeriesRecord* NewDataWindow(int32_t /*rows*/, int32_t /*number*/) const { return nullptr; }
  // Frees the graph window and every data window, last first, without asking.
  virtual void CloseAllDataWindows() const {}
  // Frees one data window without asking (a load that failed gives back what it made).
  virtual void DiscardDataWindow(SeriesRecord* /*s*/) const {}
};
