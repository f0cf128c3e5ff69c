// Replacing a file safely: the new content goes to a temporary file beside the target and
// takes its place only when every byte has been written and flushed to disk.
#pragma once
#include <string>

// Writes bytes to path.  The old file (if any) is replaced by a rename after the new content
// is complete and synced, so a failed write (disk full, no access) leaves it as it was.  On
// failure returns false and errorText holds the system's text for the error (strerror).
// A new file gets the usual permissions (0666 less the umask); a replaced file keeps its mode
// and, where allowed, its owner and group.  A symbolic link is followed to the file it names,
// which is created if it does not exist.  A device or a pipe is written directly, and so is
// a writable file in a directory where the user may not create the temporary file.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& errorText);
