/*
 * Binds the file readers and writers to a session. SessionWindows passes their window requests and
 * notices on to the session, and the free functions hand them the session's document. Graph reads
 * run with the undo history suspended and clear it once the document changed, and a written graph
 * marks the history saved. The save commands run the dialog, then remember the chosen folder and,
 * after a successful write, the file in the list kept at RecentFilesPath.
 */
#include "session/SessionFiles.h"

#include <sys/stat.h>
#include <cstdlib>

#include "base/PathText.h"
#include "base/Platform.h"
#include "files/RecentFiles.h"
#include "series/SeriesRecord.h"

// Number 0 lets the list choose. Any other number must be free and in 1..MaxSeries, or no window
// is made. Without a window factory nothing is made or forced.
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
  // Set before the views hear of the load, so the graph window's first resize already sees it.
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
  // Kept so that afterwards a failed read can still be seen to have opened or closed windows.
  const std::vector<SeriesRecord*> before = s.Doc.Series.All();
  s.History.Suspend(true);
  const GraphLoadResult r = read();
  s.History.Suspend(false);
  // The history is cleared on success, and also on failure once the series differ, since the steps
  // recorded before describe a document the read has altered.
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
  // Only a written file marks the newest step as the saved state.
  if (written) s.History.MarkSaved();
  return written;
}

namespace {
bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads the list, lets change alter it and writes it back; a list that cannot be written
// costs the user nothing but the convenience, so it is not reported.
template <class Change>
void UpdateRecentFiles(const Session& s, Change change) {
  // A session without a list path keeps nothing, so the file is neither read nor written.
  if (s.RecentFilesPath.empty()) return;
  RecentFiles list = LoadRecentFiles(s.RecentFilesPath);
  change(list);
  std::string error;
  (void)SaveRecentFiles(s.RecentFilesPath, list, error);
}
}  // namespace

std::optional<std::string> AskSavePath(const std::string& filter, const std::string& defaultExt,
                                       const std::string& current, const std::string& initialDir,
                                       const std::function<std::string(const std::string&)>& overwriteQuestion) {
  FileDialogRequest req;
  req.filter = filter;
  req.initialDir = initialDir;
  req.defaultExt = defaultExt;
  req.fileName = WithoutExtension(current);
  for (;;) {
    FileDialogResult res = Plat().SaveDialog(req);
    if (!res.accepted) return std::nullopt;
    // The existence check and the comparison with current both use the absolute form of the chosen
    // path.
    res.path = AbsolutePath(res.path);
    // Saving back over current never asks. Example: with current /a/b.gra, an existing /a/c.gra
    // beeps and asks, and No reopens the dialog on /a/c.gra.
    if (!Exists(res.path) || res.path == current) return res.path;
    Plat().Beep();
    if (Plat().MessageBox(overwriteQuestion(res.path), MsgType::Warning, MbYes | MbNo) == MsgResult::Yes)
      return res.path;
    req.fileName = res.path;
  }
}

bool SaveGraphAs(Session& s) {
  const auto path =
      AskSavePath("Graph File|*.gra", "gra", s.Doc.GraphFileName, DialogFolder(s),
                  [](const std::string& p) { return "The File [ " + p + " ] already exists overwrite it?"; });
  if (!path) return false;
  // The folder is remembered even when the write then fails, but the recent list gets the file
  // only after it is written.
  RememberDialogFolder(s, *path);
  if (!WriteGraphFile(s, *path)) return false;
  RememberRecentFile(s, *path);
  return true;
}

bool SaveDataAs(Session& s, SeriesRecord& series) {
  const auto path =
      AskSavePath("Data File|*.prn", "prn", series.FileName, DialogFolder(s),
                  [](const std::string& p) { return "The File  " + p + "  already exists overwrite it?"; });
  if (!path) return false;
  RememberDialogFolder(s, *path);
  if (!WriteDataFile(series, *path, s)) return false;
  RememberRecentFile(s, *path);
  return true;
}

std::string DialogFolder(const Session& s) {
  if (s.RecentFilesPath.empty()) return std::string();
  const std::string last = LoadRecentFiles(s.RecentFilesPath).LastFolder;
  if (IsFolder(last)) return last;
  // With no usable last folder, HOME is tried, and when it is unset or not a folder the dialog
  // gets an empty folder.
  const char* home = std::getenv("HOME");
  return home && IsFolder(home) ? std::string(home) : std::string();
}

void RememberDialogFolder(const Session& s, const std::string& chosenPath) {
  std::string folder = FolderPart(AbsolutePath(chosenPath));
  // A trailing slash is dropped except on the root: /a/b/ becomes /a/b, while / stays /.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty()) return;
  UpdateRecentFiles(s, [&](RecentFiles& list) { list.LastFolder = folder; });
}

void RememberRecentFile(const Session& s, const std::string& path) {
  // Stored in absolute form, whereas ForgetRecentFile removes the path exactly as given.
  UpdateRecentFiles(s, [&](RecentFiles& list) { list.Add(AbsolutePath(path)); });
}

void ForgetRecentFile(const Session& s, const std::string& path) {
  UpdateRecentFiles(s, [&](RecentFiles& list) { list.Remove(path); });
}

std::string GraphFileText(Session& s) { return GraphFileText(s.GraphFileView()); }

std::string GraphCaption(const Session& s) { return GraphCaption(s.Doc.GraphFileName); }
