#include "session/SessionFiles.h"

#include "series/SeriesRecord.h"

SeriesRecord* SessionWindows::NewDataWindow(int32_t rows, int32_t number) const {
  if (!s_.Windows) return nullptr;
  if (number != 0) {
    if (number < 1 || number > MaxSeries || s_.Doc.Series.NumberInUse(number)) return nullptr;
    s_.Doc.Series.ForceNextNumber(number);
  }
  // The request ends with the call, whether a window came of it or not.
  struct EndRequest {
    Session& s;
    ~EndRequest() { s.Doc.Series.ClearForcedNumber(); }
  } end{s_};
  return s_.NewDataWindow(rows);
}

void SessionWindows::CloseAllDataWindows() const { s_.CloseAllWindows(false); }

void SessionWindows::DiscardDataWindow(SeriesRecord* s) const { s_.DiscardDataWindow(s); }

void SessionWindows::GraphLoaded() const {
  s_.GraphJustCreated = true;
  s_.GraphLoaded();
}

bool OpenDataFile(Session& s, const std::string& path) { return OpenDataFile(path, s.Doc.Series, SessionWindows(s)); }

bool OpenDataText(Session& s, std::string_view text, const std::string& path) {
  return OpenDataText(text, path, s.Doc.Series, SessionWindows(s));
}

GraphLoadResult ReadGraphFile(Session& s, const std::string& path) {
  return ReadGraphFile(s.GraphFileView(), path, SessionWindows(s));
}

GraphLoadResult ReadGraphText(Session& s, std::string_view text) {
  return ReadGraphText(s.GraphFileView(), text, SessionWindows(s));
}

bool WriteGraphFile(Session& s, const std::string& path) {
  return WriteGraphFile(s.GraphFileView(), path, SessionWindows(s));
}

bool SaveGraphAs(Session& s) { return SaveGraphAs(s.GraphFileView(), SessionWindows(s)); }

std::string GraphFileText(Session& s) { return GraphFileText(s.GraphFileView()); }

std::string GraphCaption(const Session& s) { return GraphCaption(s.Doc.GraphFileName); }
