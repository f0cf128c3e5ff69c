// The file commands on a session: its window factory makes and closes the data windows, and
// its state is what the files hold.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/DataFile.h"
#include "files/DataWindowHost.h"
#include "files/GraphFile.h"
#include "session/Session.h"

// The session's windows and views as the file readers see them.
class SessionWindows final : public DataWindowHost {
public:
  explicit SessionWindows(Session& session) : s_(session) {}
  SeriesRecord* NewDataWindow(int32_t rows, int32_t number) const override;
  void CloseAllDataWindows() const override;
  void DiscardDataWindow(SeriesRecord* s) const override;
  // The graph window's first resize draws nothing (GraphJustCreated), then the views are told.
  void GraphLoaded() const override;
  void NotifyGridsChanged() const override { s_.NotifyGridsChanged(); }
  void Redraw() const override { s_.Redraw(); }
  void EnsureGraph() const override { s_.EnsureGraph(); }
  void GraphFileNameChanged() const override { s_.GraphFileNameChanged(); }
  void Report(const Notices& notices) const override { s_.Report(notices); }

private:
  Session& s_;
};

// The readers and writers of files/ on the session's state and windows.
bool OpenDataFile(Session& s, const std::string& path);
bool OpenDataText(Session& s, std::string_view text, const std::string& path);
// A file cut short loads with a warning for the caller to show after the graph is drawn.
GraphLoadResult ReadGraphFile(Session& s, const std::string& path);
GraphLoadResult ReadGraphText(Session& s, std::string_view text);
bool WriteGraphFile(Session& s, const std::string& path);
// Save Graph: the save dialog (proposing the file name), the overwrite question, the write.
// True only when the file was written; false when the user cancelled or the write failed.
// The folder and the file are remembered as those of every dialog and file are.
bool SaveGraphAs(Session& s);
// Save Data: the save dialog, the overwrite question, the write.  True when written.
bool SaveDataAs(Session& s, SeriesRecord& series);

// The save dialog of Save Data and Save Graph, opened on current without its extension (in
// initialDir when current names no folder).  A
// chosen file that exists and is not current beeps and asks overwriteQuestion(path); No opens
// the dialog again on that name.  The absolute path chosen, or nullopt when cancelled.
std::optional<std::string> AskSavePath(const std::string& filter, const std::string& defaultExt,
                                       const std::string& current, const std::string& initialDir,
                                       const std::function<std::string(const std::string&)>& overwriteQuestion);
std::string GraphFileText(Session& s);

// The folder the open and save dialogs start in: the one last used, kept across runs, or the
// user's home folder before any was used; empty where the session keeps nothing.
std::string DialogFolder(const Session& s);
// Remembers the folder of a file chosen in a dialog for the next dialog and the next run.
void RememberDialogFolder(const Session& s, const std::string& chosenPath);
// Puts a file that was opened or saved at the top of File ▸ Recent Files.
void RememberRecentFile(const Session& s, const std::string& path);
// Takes a file off File ▸ Recent Files (it no longer exists).
void ForgetRecentFile(const Session& s, const std::string& path);
// The graph window's caption for the session's graph file.
std::string GraphCaption(const Session& s);
