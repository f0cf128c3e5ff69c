#include "session/SessionFiles.h"

#include <sys/stat.h>

#include "base/PathText.h"
#include "base/Platform.h"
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

namespace {
// A graph file read replaces the document: the windows it closes are not kept as steps, and
// once it has changed the document the history starts anew.
template <class Read>
GraphLoadResult LoadGraph(Session& s, Read read) {
  const std::vector<SeriesRecord*> before = s.Doc.Series.All();
  s.History.Suspend(true);
  const GraphLoadResult r = read();
  s.History.Suspend(false);
  if (r || s.Doc.Series.All() != before) s.History.Clear();
  return r;
}
}  // namespace

GraphLoadResult ReadGraphFile(Session& s, const std::string& path) {
  return LoadGraph(s, [&] { return ReadGraphFile(s.GraphFileView(), path, SessionWindows(s)); });
}

GraphLoadResult ReadGraphText(Session& s, std::string_view text) {
  return LoadGraph(s, [&] { return ReadGraphText(s.GraphFileView(), text, SessionWindows(s)); });
}

bool WriteGraphFile(Session& s, const std::string& path) {
  const bool written = WriteGraphFile(s.GraphFileView(), path, SessionWindows(s));
  if (written) s.History.MarkSaved();
  return written;
}

namespace {
bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}
}  // namespace

std::optional<std::string> AskSavePath(const std::string& filter, const std::string& defaultExt,
                                       const std::string& current,
                                       const std::function<std::string(const std::string&)>& overwriteQuestion) {
  FileDialogRequest req;
  req.filter = filter;
  req.defaultExt = defaultExt;
  req.fileName = WithoutExtension(current);
  for (;;) {
    FileDialogResult res = Plat().SaveDialog(req);
    if (!res.accepted) return std::nullopt;
    res.path = AbsolutePath(res.path);
    if (!Exists(res.path) || res.path == current) return res.path;
    Plat().Beep();
    if (Plat().MessageBox(overwriteQuestion(res.path), MsgType::Warning, MbYes | MbNo) == MsgResult::Yes)
      return res.path;
    req.fileName = res.path;
  }
}

bool SaveGraphAs(Session& s) {
  const auto path = AskSavePath("Graph File|*.gra", "gra", s.Doc.GraphFileName, [](const std::string& p) {
    return "The File [ " + p + " ] already exists overwrite it?";
  });
  return path && WriteGraphFile(s, *path);
}

bool SaveDataAs(Session& s, SeriesRecord& series) {
  const auto path = AskSavePath("Data File|*.prn", "prn", series.FileName, [](const std::string& p) {
    return "The File  " + p + "  already exists overwrite it?";
  });
  return path && WriteDataFile(series, *path, s);
}

std::string GraphFileText(Session& s) { return GraphFileText(s.GraphFileView()); }

std::string GraphCaption(const Session& s) { return GraphCaption(s.Doc.GraphFileName); }
