// The files a user worked with last and the folder the file dialogs were last in, kept from
// one run to the next in a small file of their own beside the configuration file
// (Zorb32.cfg → Zorb32.recent), so that the configuration file keeps its six lines.
//
// The file is UTF-8 text, one entry a line, LF line ends:
//   folder=/home/ann/graphs
//   file=/home/ann/graphs/demo12.gra      (most recent first, at most MaxRecentFiles)
// Lines of any other kind are skipped, so a later program may add kinds an older one ignores.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t MaxRecentFiles = 8;

struct RecentFiles {
  std::vector<std::string> Files;  // absolute paths, the most recent first
  std::string LastFolder;          // empty when no dialog has been used yet

  // Puts path at the front (once), dropping the oldest beyond MaxRecentFiles.  A path that
  // holds a line end cannot be kept and is left out.
  void Add(const std::string& path);
  void Remove(const std::string& path);
};

// The list's file for the configuration file at configPath.
std::string RecentFilesPathFor(const std::string& configPath);
// The list kept at path; an empty one when there is none or it cannot be read.
RecentFiles LoadRecentFiles(const std::string& path);
// Writes the list (atomically); false with errorText when it cannot.
bool SaveRecentFiles(const std::string& path, const RecentFiles& list, std::string& errorText);
