// Write to an unnamed temporary file beside the target (O_TMPFILE), or to a named one
// "<dir>/.<name>.zorbel-XXXXXX" where the file system has no unnamed files; fsync; give it a
// name, rename it over the target, fsync the directory.
#include "base/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {
std::string ErrorText(int err) { return std::strerror(err); }

// A sink writing to a descriptor; it keeps the first error.
class FdSink : public FileSink {
public:
  explicit FdSink(int fd) : fd_(fd) {}
  bool Write(std::string_view bytes) override {
    if (err_ != 0) return false;
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        err_ = errno;
        return false;
      }
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }
  int Error() const { return err_; }

private:
  int fd_;
  int err_ = 0;
};

// Writes into fd what produce writes; 0 or the error.
int Produce(int fd, const std::function<bool(FileSink&)>& produce) {
  FdSink sink(fd);
  const bool ok = produce(sink);
  if (sink.Error() != 0) return sink.Error();
  return ok ? 0 : ECANCELED;
}

// Copies the whole content of from to to; 0 or the error.
int CopyContent(int from, int to) {
  std::vector<char> buf(size_t{1} << 16);
  FdSink sink(to);
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(from, buf.data(), buf.size(), at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    if (!sink.Write(std::string_view(buf.data(), static_cast<size_t>(n)))) return sink.Error();
    at += n;
  }
}

// The temporary file: while it has a name, it is removed again unless it was renamed over
// the target.  Its descriptor holds a lock for as long as it exists (see
// RemoveStaleTemporaries).
struct TempFile {
  int fd = -1;
  std::string path;  // empty while the file has no name
  bool renamed = false;
  ~TempFile() {
    if (!path.empty() && !renamed) ::unlink(path.c_str());
    if (fd >= 0) ::close(fd);
  }
};

// Writes the file itself, truncating it, with what fill writes into the descriptor.  Used
// for what a rename cannot replace: a device or a pipe (a rename would put a plain file in
// its place), and a file the user may write but not replace.  A pipe without a reader fails
// (ENXIO) instead of blocking.
// Returns 0 or the error.
int WriteInPlace(const std::string& path, const std::function<int(int)>& fill, bool sync) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  if (const int fl = ::fcntl(fd, F_GETFL); fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  int err = fill(fd);
  if (err == 0 && sync && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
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

// Temporary names: "." + the target's name + ".zorbel-" + 6 letters or digits.  A name near
// the 255-byte limit would make them too long, so only its first 200 bytes go into them
// (200 + 15 = 215).
constexpr size_t kNameInTemp = 200, kTempSuffix = 6;

std::string TempPrefix(const std::string& name) { return "." + name.substr(0, kNameInTemp) + ".zorbel-"; }

bool IsAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

std::string RandomSuffix() {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device rd;
  std::string s(kTempSuffix, 'A');
  for (char& c : s) c = kChars[rd() % (sizeof kChars - 1)];
  return s;
}

// Removes the named temporaries of saves of this target that died (killed, or the machine
// went down) before they renamed theirs.  Only a plain file of this user whose lock no save
// holds is taken: a save in progress keeps its temporary locked until it is gone.
void RemoveStaleTemporaries(const std::string& dir, const std::string& prefix) {
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  DIR* d = ::fdopendir(dfd);
  if (!d) {
    ::close(dfd);
    return;
  }
  std::vector<std::string> found;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view n = e->d_name;
    if (n.size() != prefix.size() + kTempSuffix || n.substr(0, prefix.size()) != prefix) continue;
    bool suffix = true;
    for (char c : n.substr(prefix.size())) suffix = suffix && IsAlnum(c);
    if (suffix) found.emplace_back(n);
  }
  for (const std::string& n : found) {
    int fd = ::openat(dfd, n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = ::openat(dfd, n.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dfd, n.c_str(), 0);
    ::close(fd);
  }
  ::closedir(d);
}

// The permission bits a write asks for (installed files take their source's), or none.
constexpr int kModeOfOldFile = -1;

// Gives the temporary the old file's owner and group where that is allowed (root may give
// both; another user may keep a group he belongs to), and the mode asked for, else the old
// file's mode or what a plain create would give (0666 less the umask).  The owner goes
// first, as a change of owner clears the set-user-ID and set-group-ID bits.
int TakeOverAttributes(int fd, bool existed, const struct stat& old, int askedMode) {
  if (existed && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
      // not in that group: the file keeps the group a plain create gives
    }
  mode_t mode;
  if (askedMode != kModeOfOldFile) {
    mode = static_cast<mode_t>(askedMode) & 07777;
  } else if (existed) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

// A named temporary file from base + "XXXXXX", locked.
int CreateNamedTemp(const std::string& base, TempFile& tmp) {
  std::vector<char> buf(base.begin(), base.end());
  buf.insert(buf.end(), kTempSuffix, 'X');
  buf.push_back('\0');
  tmp.fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (tmp.fd < 0) return errno;
  tmp.path = buf.data();
  ::flock(tmp.fd, LOCK_EX);
  return 0;
}

// Gives the written unnamed temporary the name base + 6 random characters, through its
// /proc entry (a link from the descriptor itself needs a privilege).  Without /proc its
// content is copied into a named temporary instead.
int NameTemporary(TempFile& tmp, const std::string& base, bool existed, const struct stat& old, int askedMode) {
  const std::string proc = "/proc/self/fd/" + std::to_string(tmp.fd);
  for (int tries = 0; tries < 100; ++tries) {
    const std::string candidate = base + RandomSuffix();
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      tmp.path = candidate;
      return 0;
    }
    if (errno == EEXIST) continue;
    if (errno != ENOENT) return errno;
    break;
  }
  TempFile named;
  if (int err = CreateNamedTemp(base, named)) return err;
  if (int err = TakeOverAttributes(named.fd, existed, old, askedMode)) return err;
  if (int err = CopyContent(tmp.fd, named.fd)) return err;
  if (::fsync(named.fd) != 0) return errno;
  std::swap(tmp.fd, named.fd);
  std::swap(tmp.path, named.path);
  return 0;
}

// The whole write; 0 or the error.  askedMode: the permission bits the file gets, or
// kModeOfOldFile.  An installed file (a mode asked for) replaces the old one even when its
// write permission was taken away, as a rename would.
int WriteAtomically(const std::string& path, const std::function<bool(FileSink&)>& produce, int askedMode) {
  if (path.empty()) return ENOENT;
  // A symbolic link is followed: the file it points to is replaced, the link stays.
  std::string target;
  if (int err = 0; !ResolveLinks(path, target, err)) return err;
  const size_t slash = target.rfind('/');
  const std::string dir =
      slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : target.substr(0, slash));
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const auto produceInto = [&](int fd) { return Produce(fd, produce); };

  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && S_ISDIR(old.st_mode)) return EISDIR;
  if (existed && !S_ISREG(old.st_mode)) return WriteInPlace(target, produceInto, false);
  // Without write access to the old file, refuse as an ordinary overwrite would, rather than
  // replace a file the user protected (an installed file replaces it all the same).
  if (existed && askedMode == kModeOfOldFile && ::access(target.c_str(), W_OK) != 0) return errno;

  const std::string base = (dir == "/" ? std::string() : dir) + "/" + TempPrefix(name);
  RemoveStaleTemporaries(dir, TempPrefix(name));

  TempFile tmp;
  tmp.fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  int err = tmp.fd < 0 ? errno : 0;
  // A file system without unnamed files refuses them with one of these.
  if (err == EOPNOTSUPP || err == EISDIR || err == EINVAL) err = CreateNamedTemp(base, tmp);
  if (err != 0) {
    // A directory the user may not write to can still hold a file he may write: that file is
    // written in place.  The old content is then lost if the write fails part-way, but there
    // is no other way to save it there.
    if (existed && (err == EACCES || err == EPERM)) return WriteInPlace(target, produceInto, true);
    return err;
  }
  if (tmp.path.empty()) ::flock(tmp.fd, LOCK_EX);
  if ((err = TakeOverAttributes(tmp.fd, existed, old, askedMode)) != 0) return err;
  if ((err = Produce(tmp.fd, produce)) != 0) return err;
  if (::fsync(tmp.fd) != 0) return errno;
  if (tmp.path.empty() && (err = NameTemporary(tmp, base, existed, old, askedMode)) != 0) return err;
  if (::rename(tmp.path.c_str(), target.c_str()) != 0) {
    err = errno;
    // In a sticky directory (mode 1777) only the owner of a file or of the directory may
    // replace it; another user allowed to write the file writes it in place, as in a
    // directory he may not write to.
    if (existed && (err == EPERM || err == EACCES))
      return WriteInPlace(
          target, [&](int fd) { return CopyContent(tmp.fd, fd); }, true);
    return err;
  }
  tmp.renamed = true;
  // Make the rename itself durable.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return 0;
}
}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& errorText) {
  return WriteFileAtomically(
      path, [bytes](FileSink& sink) { return sink.Write(bytes); }, errorText);
}

bool WriteFileAtomically(const std::string& path, const std::function<bool(FileSink&)>& produce,
                         std::string& errorText) {
  const int err = WriteAtomically(path, produce, kModeOfOldFile);
  errorText = err == 0 ? std::string() : ErrorText(err);
  return err == 0;
}

int InstallFileAtomically(const std::string& path, const std::function<bool(FileSink&)>& produce, unsigned mode) {
  return WriteAtomically(path, produce, static_cast<int>(mode & 07777));
}
