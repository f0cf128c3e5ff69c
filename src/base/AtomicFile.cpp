// Write to "<dir>/.<name>.XXXXXX", fsync, rename over the target, fsync the directory.
#include "base/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
std::string ErrorText(int err) { return std::strerror(err); }

// Closes the descriptor and removes the temporary file unless it was renamed.
struct TempFile {
  int fd = -1;
  std::string path;
  bool renamed = false;
  ~TempFile() {
    if (fd >= 0) ::close(fd);
    if (!path.empty() && !renamed) ::unlink(path.c_str());
  }
};

bool WriteAll(int fd, std::string_view bytes, int& err) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}
// Writes the file itself, truncating it.  Used for what a rename cannot replace: a device or
// a pipe (a rename would put a plain file in its place), and a file in a directory where no
// temporary file may be made.  A pipe without a reader fails (ENXIO) instead of blocking.
bool WriteInPlace(const std::string& path, const std::string& bytes, std::string& errorText, bool sync) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    errorText = ErrorText(errno);
    return false;
  }
  if (const int fl = ::fcntl(fd, F_GETFL); fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  int err = 0;
  bool ok = WriteAll(fd, bytes, err);
  if (ok && sync && ::fsync(fd) != 0) {
    ok = false;
    err = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) errorText = ErrorText(err);
  return ok;
}

// Follows symbolic links to the name they finally lead to, also when that file does not
// exist yet (a dangling link): saving creates the file and the link stays a link.
bool ResolveLinks(const std::string& path, std::string& out, int& err) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      out = p;
      return true;
    }
    std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n;
    while ((n = ::readlink(p.c_str(), buf.data(), buf.size())) >= static_cast<ssize_t>(buf.size()))
      buf.resize(buf.size() * 2);
    if (n < 0) {
      err = errno;
      return false;
    }
    std::string link(buf.data(), static_cast<size_t>(n));
    if (link.empty()) {
      err = ENOENT;
      return false;
    }
    // A relative link is relative to the directory holding it.
    if (link[0] != '/') {
      const size_t slash = p.rfind('/');
      if (slash != std::string::npos) link = p.substr(0, slash + 1) + link;
    }
    p = std::move(link);
  }
  err = ELOOP;
  return false;
}
}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& errorText) {
  errorText.clear();
  if (path.empty()) {
    errorText = ErrorText(ENOENT);
    return false;
  }
  // A symbolic link is followed: the file it points to is replaced, the link stays.
  std::string target;
  if (int err = 0; !ResolveLinks(path, target, err)) {
    errorText = ErrorText(err);
    return false;
  }
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : target.substr(0, slash));
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && S_ISDIR(old.st_mode)) {
    errorText = ErrorText(EISDIR);
    return false;
  }
  if (existed && !S_ISREG(old.st_mode)) return WriteInPlace(target, bytes, errorText, false);
  // Without write access to the old file, refuse as an ordinary overwrite would, rather than
  // replace a file the user protected.
  if (existed && ::access(target.c_str(), W_OK) != 0) {
    errorText = ErrorText(errno);
    return false;
  }

  // The temporary's name adds 8 bytes to the target's; a name near the 255-byte limit would
  // make it too long, so only the first 200 bytes of the name go into it.
  constexpr size_t kNameInTemp = 200;
  TempFile tmp;
  std::string templ = (dir == "/" ? std::string() : dir) + "/." + name.substr(0, kNameInTemp) + ".XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  tmp.fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (tmp.fd < 0) {
    const int err = errno;
    // A directory the user may not write to can still hold a file he may write: that file is
    // written in place.  The old content is then lost if the write fails part-way, but there
    // is no other way to save it there.
    if (existed && (err == EACCES || err == EPERM)) return WriteInPlace(target, bytes, errorText, true);
    errorText = ErrorText(err);
    return false;
  }
  tmp.path = buf.data();
  // The new file keeps the old one's owner and group where that is allowed (root may give
  // both; another user may keep a group he belongs to).  Done before fchmod, as a change of
  // owner clears the set-user-ID and set-group-ID bits.
  if (existed && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
      ::fchown(tmp.fd, old.st_uid, old.st_gid) != 0)
    (void)::fchown(tmp.fd, static_cast<uid_t>(-1), old.st_gid);

  // mkstemp creates the file with mode 0600; give it the old file's mode, or what a plain
  // create would give (0666 less the umask).
  mode_t mode;
  if (existed) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int err = 0;
  if (::fchmod(tmp.fd, mode) != 0) {
    errorText = ErrorText(errno);
    return false;
  }
  if (!WriteAll(tmp.fd, bytes, err)) {
    errorText = ErrorText(err);
    return false;
  }
  if (::fsync(tmp.fd) != 0) {
    errorText = ErrorText(errno);
    return false;
  }
  const int fd = tmp.fd;
  tmp.fd = -1;
  if (::close(fd) != 0) {
    errorText = ErrorText(errno);
    return false;
  }
  if (::rename(tmp.path.c_str(), target.c_str()) != 0) {
    errorText = ErrorText(errno);
    return false;
  }
  tmp.renamed = true;
  // Make the rename itself durable.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}
