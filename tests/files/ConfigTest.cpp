/*
 * Tests for the configuration file: loading the three preferences with defaults and range checks,
 * rewriting the file as four CRLF lines, reading the window size from lines five and six, applying
 * the preferences dialog, choosing where the file lives, and coping with a directory or FIFO in
 * its place. Each test works in its own temporary directory, made in SetUp and removed in
 * TearDown. Preferences live in App().Prefs. The result of each load, save or apply call goes to
 * Tell with the test platform, and the tests then count that platform's messages and beeps.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FilesTestSupport.h"
#include "files/Config.h"

namespace fs = std::filesystem;

namespace {
class ConfigTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id in the name keeps two test processes running at once out of each other's
    // directory.
    dir_ = fs::temp_directory_path() / ("zcfg-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    path_ = (dir_ / "Zorb32.cfg").string();
    // A file left over from an earlier run is removed, so every test starts with no configuration
    // file; the no-file test depends on this.
    fs::remove(path_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Binary mode writes the bytes unchanged, so the LF-only and CRLF cases reach the loader as
  // written.
  void Write(const std::string& s) { std::ofstream(path_, std::ios::binary) << s; }
  std::string Read() {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir_;
  std::string path_;  // the configuration file of the test
};
}  // namespace

// Loading a missing file keeps the defaults 10, 1 and 0 and creates nothing. Saving then writes
// six CRLF lines: the three values, a fourth 0, then the width and height, 700 and 500.
TEST_F(ConfigTest, NoFileKeepsDefaultsAndWritesNothing) {
  Tell(TestPlatform(), LoadPreferences(path_, App().Prefs));
  EXPECT_EQ(App().Prefs.MaxDataIndex, 10);
  EXPECT_EQ(App().Prefs.BarWidth, 1);
  EXPECT_EQ(App().Prefs.PrinterStyle, 0);
  EXPECT_FALSE(fs::exists(path_));
  Tell(TestPlatform(), SavePreferences(path_, App().Prefs, 700, 500));
  EXPECT_EQ(Read(), "10\r\n1\r\n0\r\n0\r\n700\r\n500\r\n");
}

// Values out of range fall back to their defaults (0 becomes 10 and 11 becomes 1). A missing
// fourth line is added as 0. Lines five and six are dropped on rewrite. LF endings become CRLF.
// Text that is not a number gives one message, keeps the defaults and leaves the file as it was.
TEST_F(ConfigTest, FilesAreCheckedAndRewrittenWithFourLines) {
  struct Case {
    const char* name;
    const char* file;
    int32_t max, bar, style;
    const char* rewritten;
    bool message;
  } cases[] = {
      {"out of range", "0\r\n11\r\n5\r\n6\r\n", 10, 1, 6, "10\r\n1\r\n5\r\n6\r\n", false},
      {"three lines", "20\r\n3\r\n0\r\n", 20, 3, 0, "20\r\n3\r\n0\r\n0\r\n", false},
      {"six lines", "30\r\n2\r\n0\r\n1\r\n640\r\n480\r\n", 30, 2, 1, "30\r\n2\r\n0\r\n1\r\n", false},
      {"LF only", "40\n4\n0\n2\n", 40, 4, 2, "40\r\n4\r\n0\r\n2\r\n", false},
      {"not numbers", "hello\r\nworld\r\n", 10, 1, 0, "hello\r\nworld\r\n", true},
      {"bad line 4", "5\r\n2\r\n0\r\nx\r\n", 10, 1, 0, "5\r\n2\r\n0\r\nx\r\n", true},
      {"empty", "", 10, 1, 0, "10\r\n1\r\n0\r\n0\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole table runs inside one test, so state is reset by hand for each case.
    ResetTestState();
    Write(c.file);
    Tell(TestPlatform(), LoadPreferences(path_, App().Prefs));
    EXPECT_EQ(App().Prefs.MaxDataIndex, c.max);
    EXPECT_EQ(App().Prefs.BarWidth, c.bar);
    EXPECT_EQ(App().Prefs.PrinterStyle, c.style);
    EXPECT_EQ(Read(), c.rewritten);
    EXPECT_EQ(TestPlatform().messages.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(TestPlatform().LastMessage(), "The file " + path_ + " has an incompatible format.");
    }
  }
}

// A size is returned only when lines five and six are both numbers; four lines, or "wide" in line
// five, give false.
TEST_F(ConfigTest, WindowSizeFromLinesFiveAndSix) {
  int32_t w = 1, h = 1;
  Write("10\r\n1\r\n0\r\n0\r\n");
  EXPECT_FALSE(LoadWindowSize(path_, w, h));
  Write("10\r\n1\r\n0\r\n0\r\n812\r\n533\r\n");
  EXPECT_TRUE(LoadWindowSize(path_, w, h));
  EXPECT_EQ(w, 812);
  EXPECT_EQ(h, 533);
  Write("10\r\n1\r\n0\r\n0\r\nwide\r\n533\r\n");
  EXPECT_FALSE(LoadWindowSize(path_, w, h));
}

// Each case gives the dialog's max and bar texts, a colour choice and the Large flag. Values 10001
// and 0 are refused with one beep, as is "2,5". Two empty fields give two beeps. "$14" is accepted
// as 20.
TEST_F(ConfigTest, PreferencesDialogOk) {
  Write("10\r\n1\r\n0\r\n0\r\n");
  struct Case {
    const char* max;
    const char* bar;
    int colour;
    bool large;
    int32_t wantMax, wantBar, wantStyle;
    int beeps;
    bool written;
  } cases[] = {
      {"10000", "1", 0, false, 10000, 1, 0, 0, true},
      {"10001", "1", 0, false, 10, 1, 0, 1, false},
      {"0", "1", 0, false, 10, 1, 0, 1, false},
      {"2,5", "1", 0, false, 10, 1, 0, 1, false},
      {"", "", 0, false, 10, 1, 0, 2, false},
      {"10", "1", 0, true, 10, 1, 4, 0, true},    // "Large" alone raises the style by 4
      {"10", "1", 0, false, 10, 1, 0, 0, false},  // no change: the file is not touched
      {"$14", "10", 3, false, 20, 10, 3, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    ResetTestState();
    // Only a rewrite removes the fifth line "keep", so its absence shows whether the file was
    // written.
    Write("10\r\n1\r\n0\r\n0\r\nkeep\r\n");
    Tell(TestPlatform(), ApplyPreferences(path_, App().Prefs, c.max, c.bar, c.colour, c.large));
    EXPECT_EQ(App().Prefs.MaxDataIndex, c.wantMax);
    EXPECT_EQ(App().Prefs.BarWidth, c.wantBar);
    EXPECT_EQ(App().Prefs.PrinterStyle, c.wantStyle);
    EXPECT_EQ(TestPlatform().beeps, c.beeps);
    EXPECT_EQ(Read().find("keep") == std::string::npos, c.written);
  }
}

TEST_F(ConfigTest, UnreadableFileGivesTheMessageAndTheDefaults) {
  // A directory where the file should be can be neither read nor replaced.
  fs::create_directory(path_);
  // The preset 55 shows that a failed load still puts the default 10 back.
  App().Prefs.MaxDataIndex = 55;
  Tell(TestPlatform(), LoadPreferences(path_, App().Prefs));
  EXPECT_EQ(App().Prefs.MaxDataIndex, 10);
  EXPECT_EQ(TestPlatform().messages.size(), 1u);
  EXPECT_TRUE(fs::is_directory(path_));
}

// The file's place follows how the program was installed.  A program installed for every
// user keeps each user's file in the user's configuration folder, also when the one who runs
// it may write the program's folder (the super-user); any other program keeps it beside
// itself, also in a folder it cannot write.
TEST_F(ConfigTest, FilePlaceFollowsHowTheProgramWasInstalled) {
  // The variable is saved and restored at the end because setenv changes the environment for every
  // later test in the process.
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  fs::create_directories(dir_ / "shared" / "lib" / "zorbel-graphics");
  // The marker file in the program's folder is what makes that program count as installed for all
  // users.
  std::ofstream(dir_ / "shared" / "lib" / "zorbel-graphics" / InstalledForAllUsersMarker) << "marker\n";
  fs::create_directories(dir_ / "home" / "Zorbel");
  fs::create_directories(dir_ / "ro");
  // The folder is made read-only (0555) and is given back 0755 at the end, so that TearDown can
  // remove it.
  fs::permissions(dir_ / "ro", fs::perms(0555));
  const std::string perUser = (dir_ / "config" / "zorbel-graphics" / "Zorb32.cfg").string();
  struct Case {
    fs::path program;
    std::string file;
  } cases[] = {
      {dir_ / "shared" / "lib" / "zorbel-graphics" / "Zorb32", perUser},
      {dir_ / "home" / "Zorbel" / "Zorb32", (dir_ / "home" / "Zorbel" / "Zorb32.cfg").string()},
      {dir_ / "ro" / "Zorb32", (dir_ / "ro" / "Zorb32.cfg").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program.string());
    EXPECT_EQ(ConfigPathFor(c.program.string()), c.file);
  }
  // Asking for the per-user path also creates the per-user folder.
  EXPECT_TRUE(fs::is_directory(dir_ / "config" / "zorbel-graphics"));
  if (old)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  fs::permissions(dir_ / "ro", fs::perms(0755));
}

TEST_F(ConfigTest, AFifoInPlaceOfTheFileNeitherBlocksNorIsRead) {
  // A FIFO stands where the file should be. Reading the window size fails without blocking,
  // loading reports an incompatible format and restores the defaults, and saving fails with ENXIO
  // while the FIFO stays in place.
  ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
  int32_t w = 0, h = 0;
  EXPECT_FALSE(LoadWindowSize(path_, w, h));
  App().Prefs.MaxDataIndex = 77;
  Tell(TestPlatform(), LoadPreferences(path_, App().Prefs));
  EXPECT_EQ(App().Prefs.MaxDataIndex, 10);
  EXPECT_EQ(TestPlatform().LastMessage(), "The file " + path_ + " has an incompatible format.");
  // Nobody reads the pipe: the write fails at once instead of waiting for a reader.
  Tell(TestPlatform(), SavePreferences(path_, App().Prefs, 700, 500));
  EXPECT_EQ(TestPlatform().LastMessage(), "The file " + path_ + " cannot be written: " + std::strerror(ENXIO) + ".");
  EXPECT_TRUE(fs::is_fifo(path_));
}
