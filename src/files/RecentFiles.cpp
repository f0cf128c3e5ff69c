/*
 * Keeps the recent-files list in memory and in its own small text file. Add and Remove edit the
 * list; LoadRecentFiles parses the "folder=" and "file=" lines back into it, and SaveRecentFiles
 * writes them out atomically. Both directions leave out paths that hold a line end, so each entry
 * stays on a single line.
 */
#include "files/RecentFiles.h"

#include <algorithm>
#include <string_view>

#include "base/AtomicFile.h"
#include "files/DataFile.h"

namespace {
// Passed to ReadFileBytes as the byte limit; a list file it refuses loads as an empty list.
constexpr std::size_t kMaxListBytes = 64 * 1024;
constexpr std::string_view kFolder = "folder=", kFile = "file=";

// An empty path, or one with CR or LF, would break the one-entry-a-line format, so it is neither
// added nor saved.
bool Keepable(const std::string& path) {
  return !path.empty() && path.find_first_of("\r\n") == std::string::npos;
}
}  // namespace

void RecentFiles::Add(const std::string& path) {
  if (!Keepable(path)) return;
  // Removing first moves a listed path to the front instead of listing it twice: [b, a] with
  // Add(a) gives [a, b].
  Remove(path);
  Files.insert(Files.begin(), path);
  if (Files.size() > MaxRecentFiles) Files.resize(MaxRecentFiles);
}

void RecentFiles::Remove(const std::string& path) { Files.erase(std::remove(Files.begin(), Files.end(), path), Files.end()); }

std::string RecentFilesPathFor(const std::string& configPath) {
  constexpr std::string_view cfg = ".cfg";
  std::string base = configPath;
  // "Zorb32.cfg" gives "Zorb32.recent"; a name without ".cfg" keeps it whole, so "x.ini" gives
  // "x.ini.recent".
  if (base.size() >= cfg.size() && std::string_view(base).substr(base.size() - cfg.size()) == cfg)
    base.resize(base.size() - cfg.size());
  return base + ".recent";
}

RecentFiles LoadRecentFiles(const std::string& path) {
  RecentFiles list;
  std::string text, error;
  if (!ReadFileBytes(path, text, error, kMaxListBytes)) return list;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    // Dropping a trailing CR lets a list saved with CR LF line ends parse the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    if (line.substr(0, kFolder.size()) == kFolder) {
      list.LastFolder = std::string(line.substr(kFolder.size()));
    } else if (line.substr(0, kFile.size()) == kFile) {
      const std::string file(line.substr(kFile.size()));
      // The first copy of a path wins and reading stops adding at MaxRecentFiles, so the
      // most-recent-first order survives a hand-edited file.
      if (!file.empty() && list.Files.size() < MaxRecentFiles &&
          std::find(list.Files.begin(), list.Files.end(), file) == list.Files.end())
        list.Files.push_back(file);
    }
  }
  return list;
}

bool SaveRecentFiles(const std::string& path, const RecentFiles& list, std::string& errorText) {
  std::string text;
  if (Keepable(list.LastFolder)) text += std::string(kFolder) + list.LastFolder + "\n";
  for (const std::string& f : list.Files)
    if (Keepable(f)) text += std::string(kFile) + f + "\n";
  return WriteFileAtomically(path, text, errorText);
}
