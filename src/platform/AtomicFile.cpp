// Write to "<dir>/.<name>.XXXXXX", fsync, rename over the target, fsync the directory.
#include "platform/AtomicFile.h"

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
// A device or a pipe cannot be replaced by a rename (that would put a plain file in its
// place); it is written directly.
bool WriteInPlace(const std::string& path, const std::string& bytes, std::string& errorText) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) {
    errorText = ErrorText(errno);
    return false;
  }
  int err = 0;
  bool ok = WriteAll(fd, bytes, err);
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) errorText = ErrorText(err);
  return ok;
}
}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& errorText) {
  errorText.clear();
  if (path.empty()) {
    errorText = ErrorText(ENOENT);
    return false;
  }
  // A symbolic link is followed: the file it points to is replaced, the link stays.
  std::string target = path;
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    target = real;
    std::free(real);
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
  if (existed && !S_ISREG(old.st_mode)) return WriteInPlace(target, bytes, errorText);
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
    errorText = ErrorText(errno);
    return false;
  }
  tmp.path = buf.data();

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
