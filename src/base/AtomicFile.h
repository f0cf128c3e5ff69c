// Replacing a file safely: the new content goes to a temporary file beside the target and
// takes its place only when every byte has been written and flushed to disk.
#pragma once
#include <functional>
#include <string>
#include <string_view>

// Writes bytes to path.  The old file (if any) is replaced by a rename after the new content
// is complete and synced, so a failed write (disk full, no access) leaves it as it was.  On
// failure returns false and errorText holds the system's text for the error (strerror).
// A new file gets the usual permissions (0666 less the umask); a replaced file keeps its mode
// and, where allowed, its owner and group.  A symbolic link is followed to the file it names,
// which is created if it does not exist.  A device or a pipe is written directly, and so is
// a writable file that the user may not replace: one in a directory where he may not create
// the temporary file, or one of another owner in a sticky directory (mode 1777), where the
// rename is refused.
//
// The temporary file has no name while it is written (where the file system allows it), so
// a save that is killed leaves nothing behind; elsewhere it is "<dir>/.<name>.zorbel-XXXXXX",
// and the next save of the same file removes such leftovers of saves that died.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& errorText);

// Where the content of a file being written goes, piece by piece.
class FileSink {
public:
  virtual ~FileSink() = default;
  // Appends bytes; false when the write failed (the save then fails with that error).
  virtual bool Write(std::string_view bytes) = 0;
};

// The same with content that produce writes into the sink, for content too large to hold
// twice.  produce returns false to abandon the save (errorText is then the sink's error,
// or the text of ECANCELED when the sink had none); the old file stays as it was.  produce
// is called once.
bool WriteFileAtomically(const std::string& path, const std::function<bool(FileSink&)>& produce,
                         std::string& errorText);

// Installs a file: as the write above, but the file gets the permission bits `mode` (a
// copied program stays executable), new or replacing another, and an old file whose write
// permission was taken away is replaced all the same, as a rename replaces it.  Returns 0 or
// the system's error code (errno); ECANCELED when produce gave up without a sink error.
int InstallFileAtomically(const std::string& path, const std::function<bool(FileSink&)>& produce, unsigned mode);
