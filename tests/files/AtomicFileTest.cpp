#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "FileTestUtil.h"
#include "platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace {
// Root ignores permission bits, so the "no access" cases only mean something for others.
bool RunningAsRoot() { return ::geteuid() == 0; }

size_t EntriesIn(const fs::path& dir) {
  size_t n = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
  return n;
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

  // A directory without write access: no temporary file can be made beside the target.
  fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(WriteFileAtomically(p, "replacement", err));
  EXPECT_EQ(err, std::strerror(EACCES));
  fs::permissions(dir.Path(), fs::perms::owner_all);
  EXPECT_EQ(ReadAll(p), "precious");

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
