// What an installation wrote, kept in the installation folder (ManifestFileName) so that
// the installation can be removed again exactly: every file with a fingerprint of the bytes
// written, the folder it made, and the line it set in the user's mimeapps.list.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* ManifestFileName = "installed-files.txt";

struct ManifestRecord {
  enum class Kind {
    File,        // removed while it still holds what was written
    UserFile,    // the configuration and the sample graph and data files: kept unless asked
    Folder,      // made by the installation; removed when it is empty at the end
    DefaultApp,  // `line` was set in [Default Applications] of the mimeapps.list at `path`
  };
  Kind kind = Kind::File;
  std::string path;
  uint64_t fingerprint = 0;  // File and UserFile
  std::string line;          // DefaultApp
};

// A 64-bit FNV-1a fingerprint, fed piece by piece.  It tells a file the user changed from
// the one written; it is no protection against anyone.
class Fingerprint {
public:
  void Add(std::string_view bytes);
  uint64_t Value() const { return h_; }
  static uint64_t Of(std::string_view bytes);

private:
  uint64_t h_ = 14695981039346656037ull;
};
// The fingerprint of a regular file (a symbolic link is not followed); false when path is
// not a regular file or cannot be read.
bool FingerprintOfFile(const std::string& path, uint64_t& out);

class Manifest {
public:
  // Adds a record; one of the same kind and path is replaced.
  void Add(ManifestRecord r);
  // Adds every record of other, which win over those here.
  void Merge(const Manifest& other);
  const std::vector<ManifestRecord>& Records() const { return records_; }
  bool Empty() const { return records_.empty(); }

  // One record a line: kind, fingerprint (hexadecimal), path, and for DefaultApp the line,
  // separated by tabs; backslashes, tabs and line ends in a text are escaped.
  std::string Text() const;
  // false when text is not a manifest (nothing is added then).
  static bool Parse(const std::string& text, Manifest& out);

private:
  std::vector<ManifestRecord> records_;
};
