#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "FileTestUtil.h"
#include "base/AtomicFile.h"

namespace fs = std::filesystem;

namespace {
// Root ignores permission bits, so the "no access" cases only mean something for others.
bool RunningAsRoot() { return ::geteuid() == 0; }

size_t EntriesIn(const fs::path& dir) {
  size_t n = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

// The file system of dir has unnamed temporary files (O_TMPFILE).
bool UnnamedFilesIn(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Runs body in a child process and returns its wait status.
template <typename F>
int InChild(F body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return status;
}
}  // namespace

TEST(AtomicFile, CreatesAndReplacesWithExactBytesLeavingNoTemporaries) {
  TempDir dir;
  const std::string p = dir.File("a.gra");
  std::string err;
  ASSERT_TRUE(WriteFileAtomically(p, std::string("one\r\ntwo\0three", 14), err)) << err;
  EXPECT_EQ(ReadAll(p), std::string("one\r\ntwo\0three", 14));
  ::chmod(p.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomically(p, "", err)) << err;
  EXPECT_EQ(ReadAll(p), "");
  struct stat st {};
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "a replaced file keeps its permissions";
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicFile, NamesUpToTheSystemLimitAreCreatedAndReplaced) {
  // The temporary beside the target must not be longer than the longest name allowed.
  TempDir dir;
  for (size_t length : {247u, 248u, 255u}) {
    SCOPED_TRACE(length);
    const std::string p = dir.File(std::string(length - 4, 'n') + ".prn");
    std::string err;
    ASSERT_TRUE(WriteFileAtomically(p, "first", err)) << err;
    ASSERT_TRUE(WriteFileAtomically(p, "second", err)) << err;
    EXPECT_EQ(ReadAll(p), "second");
  }
  EXPECT_EQ(EntriesIn(dir.Path()), 3u);
}

TEST(AtomicFile, WritesThroughASymbolicLink) {
  TempDir dir;
  const std::string real = dir.File("real.prn"), link = dir.File("link.prn");
  WriteAll(real, "old");
  fs::create_symlink(real, link);
  std::string err;
  ASSERT_TRUE(WriteFileAtomically(link, "new", err)) << err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(real), "new");
}

TEST(AtomicFile, FailureKeepsTheOldFileAndReportsTheSystemText) {
  if (RunningAsRoot()) GTEST_SKIP() << "permission bits do not bind root";
  TempDir dir;
  const std::string p = dir.File("keep.prn");
  WriteAll(p, "precious");
  std::string err;

  // A read-only file in a writable directory is not replaced behind the user's back.
  ::chmod(p.c_str(), 0444);
  EXPECT_FALSE(WriteFileAtomically(p, "replacement", err));
  EXPECT_EQ(err, std::strerror(EACCES));
  EXPECT_EQ(ReadAll(p), "precious");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicFile, ErrorsForMissingDirectoryAndDirectoryTarget) {
  TempDir dir;
  std::string err;
  EXPECT_FALSE(WriteFileAtomically(dir.File("no/such/dir/x.gra"), "x", err));
  EXPECT_EQ(err, std::strerror(ENOENT));
  EXPECT_FALSE(WriteFileAtomically(dir.Path().string(), "x", err));
  EXPECT_EQ(err, std::strerror(EISDIR));
}

TEST(AtomicFile, WriteErrorKeepsTheOldFileAndTheDirectoryClean) {
  // A file-size limit makes the write fail part-way (EFBIG) as a full disk would (ENOSPC),
  // and it binds root too.
  TempDir dir;
  const std::string p = dir.File("keep.gra");
  WriteAll(p, "precious");
  std::string err;
  bool ok;
  {
    FileSizeLimit limit(64);
    ok = WriteFileAtomically(p, std::string(1000, 'x'), err);
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(err, std::strerror(EFBIG));
  EXPECT_EQ(ReadAll(p), "precious");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicFile, DeviceIsWrittenInPlaceNotReplaced) {
  // /dev/full takes opens and fails every write with ENOSPC; it must still be a device after.
  std::string err;
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  EXPECT_FALSE(WriteFileAtomically("/dev/full", "x", err));
  EXPECT_EQ(err, std::strerror(ENOSPC));
  struct stat st {};
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(AtomicFile, ReplacedFileKeepsItsOwnerAndGroup) {
  if (!RunningAsRoot()) GTEST_SKIP() << "only root may give a file to another user";
  TempDir dir;
  const std::string p = dir.File("owned.gra");
  WriteAll(p, "old");
  ASSERT_EQ(::chown(p.c_str(), 12345, 23456), 0);
  ASSERT_EQ(::chmod(p.c_str(), 02640), 0);
  std::string err;
  ASSERT_TRUE(WriteFileAtomically(p, "new", err)) << err;
  struct stat st {};
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 12345u);
  EXPECT_EQ(st.st_gid, 23456u);
  EXPECT_EQ(st.st_mode & 07777, 02640u);
  EXPECT_EQ(ReadAll(p), "new");
}

TEST(AtomicFile, DanglingLinkCreatesTheFileItNames) {
  TempDir dir;
  fs::create_directories(dir.Path() / "sub");
  fs::create_symlink(dir.File("abs-target.prn"), dir.File("abs.prn"));
  fs::create_symlink("rel-target.prn", dir.File("sub/rel.prn"));
  fs::create_symlink("sub/rel.prn", dir.File("chain.prn"));
  struct Case {
    std::string link, target;
  } cases[] = {{dir.File("abs.prn"), dir.File("abs-target.prn")},
               {dir.File("sub/rel.prn"), dir.File("sub/rel-target.prn")},
               {dir.File("chain.prn"), dir.File("sub/rel-target.prn")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    std::string err;
    ASSERT_TRUE(WriteFileAtomically(c.link, "through " + c.link, err)) << err;
    EXPECT_TRUE(fs::is_symlink(c.link));
    EXPECT_EQ(ReadAll(c.target), "through " + c.link);
  }
  // A loop of links is an error, not a hang.
  fs::create_symlink("loop-b", dir.File("loop-a"));
  fs::create_symlink("loop-a", dir.File("loop-b"));
  std::string err;
  EXPECT_FALSE(WriteFileAtomically(dir.File("loop-a"), "x", err));
  EXPECT_EQ(err, std::strerror(ELOOP));
}

TEST(AtomicFile, WritableFileInADirectoryWithoutWriteAccessIsWrittenInPlace) {
  // The saving user may write the file but not its directory.  Root ignores the directory's
  // bits, so as root the save runs in a child process as the unprivileged user "nobody".
  TempDir dir;
  const fs::path locked = dir.Path() / "locked";
  fs::create_directories(locked);
  const std::string p = (locked / "shared.prn").string(), fresh = (locked / "new.prn").string();
  WriteAll(p, "old content");
  ASSERT_EQ(::chmod(p.c_str(), 0666), 0);
  struct stat before {};
  ASSERT_EQ(::stat(p.c_str(), &before), 0);
  // Bit 0: the existing file was saved; bit 1: a new file was refused with EACCES.
  auto save = [&] {
    std::string err, err2;
    const bool saved = WriteFileAtomically(p, "new", err);
    const bool refused = !WriteFileAtomically(fresh, "x", err2) && err2 == std::strerror(EACCES);
    return (saved ? 1 : 0) | (refused ? 2 : 0);
  };
  int result = 0;
  if (RunningAsRoot()) {
    ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
      ::_exit(save());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    result = WEXITSTATUS(status);
  } else {
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    result = save();
    ::chmod(locked.c_str(), 0755);
  }
  EXPECT_EQ(result, 3);
  EXPECT_EQ(ReadAll(p), "new");
  struct stat after {};
  ASSERT_EQ(::stat(p.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "written in place, not replaced";
  EXPECT_EQ(EntriesIn(locked), 1u);
}

TEST(AtomicFile, ASaveKilledMidwayLeavesNoTemporaryFile) {
  // The child is killed by the file-size signal part-way through its write, as by kill -9:
  // nothing of the save runs after it.
  TempDir dir;
  const std::string p = dir.File("target.gra");
  WriteAll(p, "old");
  const int status = InChild([&] {
    rlimit none{0, 0}, small{4096, 4096};
    ::setrlimit(RLIMIT_CORE, &none);
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_DFL);
    std::string err;
    WriteFileAtomically(p, std::string(1 << 20, 'x'), err);
    return 0;
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(ReadAll(p), "old");
  if (UnnamedFilesIn(dir.Path())) {
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "the temporary had no name";
  }
  std::string err;
  ASSERT_TRUE(WriteFileAtomically(p, "new", err)) << err;
  EXPECT_EQ(ReadAll(p), "new");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Where a file system has no unnamed files, a killed save leaves its named temporary: the
// next save of the same file removes it, and nothing else.
TEST(AtomicFile, NextSaveRemovesLeftoversOfDeadSavesOfTheSameFileOnly) {
  TempDir dir;
  const std::string p = dir.File("a.gra");
  WriteAll(p, "old");
  const std::string stale = dir.File(".a.gra.zorbel-AbC123");
  WriteAll(stale, std::string(1000, 'x'));
  const char* kept[] = {
      ".a.gra.zorbel-Lck456",  // locked: a save in progress
      ".a.gra.backup",         // the user's
      ".b.gra.zorbel-AbC123",  // another file's
      ".a.gra.zorbel-AbC12",   // not the temporaries' form
      ".a.gra.zorbel-AbC1234", ".a.gra.zorbel-Ab-123",
  };
  for (const char* k : kept) WriteAll(dir.File(k), "keep");
  fs::create_directory(dir.Path() / ".a.gra.zorbel-Dir123");
  const int lockFd = ::open(dir.File(kept[0]).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lockFd, 0);
  ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
  std::string other;
  if (RunningAsRoot()) {
    other = dir.File(".a.gra.zorbel-Other1");
    WriteAll(other, "another user's");
    ASSERT_EQ(::chown(other.c_str(), 12345, 12345), 0);
  }

  std::string err;
  ASSERT_TRUE(WriteFileAtomically(p, "new", err)) << err;
  ::close(lockFd);
  EXPECT_EQ(ReadAll(p), "new");
  EXPECT_FALSE(fs::exists(stale));
  for (const char* k : kept) EXPECT_EQ(ReadAll(dir.File(k)), "keep") << k;
  EXPECT_TRUE(fs::is_directory(dir.Path() / ".a.gra.zorbel-Dir123"));
  if (!other.empty()) {
    EXPECT_TRUE(fs::exists(other));
  }
}

TEST(AtomicFile, ContentFromAProducer) {
  TempDir dir;
  const std::string p = dir.File("made.prn");
  std::string err;
  ASSERT_TRUE(WriteFileAtomically(
      p, [](FileSink& sink) { return sink.Write("one ") && sink.Write("two"); }, err))
      << err;
  EXPECT_EQ(ReadAll(p), "one two");
  // A producer that gives up leaves the old file and no temporary.
  EXPECT_FALSE(WriteFileAtomically(
      p, [](FileSink& sink) { return sink.Write("half") && false; }, err));
  EXPECT_EQ(err, std::strerror(ECANCELED));
  EXPECT_EQ(ReadAll(p), "one two");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicFile, GroupWritableFileOfAnotherOwnerInAStickyDirectoryIsWrittenInPlace) {
  // In a directory of mode 1777 only the owner of a file may rename over it; a member of the
  // file's group may still write it.  The save runs as such a user in a child process.
  if (!RunningAsRoot()) GTEST_SKIP() << "needs two users: run as root";
  constexpr uid_t kOwner = 4242, kWriter = 4243;
  constexpr gid_t kGroup = 4244;
  TempDir dir;
  const fs::path shared = dir.Path() / "shared";
  fs::create_directories(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string p = (shared / "theirs.gra").string();
  WriteAll(p, "old content");
  ASSERT_EQ(::chown(p.c_str(), kOwner, kGroup), 0);
  ASSERT_EQ(::chmod(p.c_str(), 0664), 0);
  struct stat before {};
  ASSERT_EQ(::stat(p.c_str(), &before), 0);
  const int status = InChild([&] {
    const gid_t groups[] = {kGroup};
    if (::setgroups(1, groups) != 0 || ::setgid(kGroup) != 0 || ::setuid(kWriter) != 0) return 100;
    std::string err;
    if (WriteFileAtomically(p, "new", err)) return 0;
    std::fprintf(stderr, "%s\n", err.c_str());
    return 1;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(p), "new");
  struct stat after {};
  ASSERT_EQ(::stat(p.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "written in place, not replaced";
  EXPECT_EQ(after.st_uid, kOwner);
  EXPECT_EQ(after.st_mode & 07777, 0664u);
  EXPECT_EQ(EntriesIn(shared), 1u);
}
