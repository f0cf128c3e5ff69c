// The installation steps against a temporary home: copying with progress, the questions and
// refusals, the menu entries, the desktop launcher and the graph-file registration.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "InstallerFixture.h"
#include "ToolSupport.h"

// The process environment is passed to posix_spawnp so that variables the test sets, such as
// ZORBEL_ARGS_OUT, reach the started program.
extern char** environ;

namespace {
// One progress unit is eleven bar characters.
const std::string kBar = "|||||||||||";

// Bars(3), for example, is 33 characters.
std::string Bars(int units) {
  std::string s;
  for (int i = 0; i < units; ++i) s += kBar;
  return s;
}

bool IsFile(const std::string& p) { return fs::is_regular_file(p); }

// The Exec line of a desktop entry as a launcher reads it: the string value's escapes
// first, then the quoting of arguments, then the field codes (%f is the file).
std::vector<std::string> ExecArgv(const std::string& entryText, const std::string& file) {
  // The last line that begins with "Exec=" wins; lines are split only on '\n', so a '\r' before it
  // would stay in the value.
  std::string value;
  for (size_t at = 0; at < entryText.size();) {
    size_t end = entryText.find('\n', at);
    if (end == std::string::npos) end = entryText.size();
    const std::string line = entryText.substr(at, end - at);
    if (line.rfind("Exec=", 0) == 0) value = line.substr(5);
    at = end + 1;
  }
  std::string unescaped;
  // Pass one, the string escapes: "\s" becomes a blank and "\n", "\t", "\r" their control
  // characters; any other escaped character stands for itself, so "\\" gives one backslash. A
  // trailing lone backslash is kept.
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char c = value[++i];
      unescaped += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    } else {
      unescaped += value[i];
    }
  }
  std::vector<std::string> argv;
  std::string cur;
  bool inArg = false, quoted = false;
  // Pass two splits on blanks outside double quotes; inside quotes a backslash takes the next
  // character literally. For example, env "/a b/install" "--uninstall" gives three arguments.
  for (size_t i = 0; i < unescaped.size(); ++i) {
    const char c = unescaped[i];
    if (quoted) {
      if (c == '\\' && i + 1 < unescaped.size())
        cur += unescaped[++i];
      else if (c == '"')
        quoted = false;
      else
        cur += c;
    } else if (c == '"') {
      // A quote starts an argument on its own, so "" yields an empty argument rather than nothing.
      quoted = inArg = true;
    } else if (c == ' ') {
      if (inArg) argv.push_back(cur);
      cur.clear();
      inArg = false;
    } else {
      cur += c;
      inArg = true;
    }
  }
  if (inArg) argv.push_back(cur);
  // Pass three, the field codes: "%%" becomes "%", "%f" becomes the file, any other code is
  // dropped with its letter, and a lone '%' at the end stays.
  for (std::string& a : argv) {
    std::string r;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] == '%' && i + 1 < a.size()) {
        const char code = a[++i];
        if (code == '%')
          r += '%';
        else if (code == 'f')
          r += file;
      } else {
        r += a[i];
      }
    }
    a = r;
  }
  return argv;
}

int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The copy gives posix_spawnp the non-const char pointers it takes; argv[0] is looked up in
  // PATH.
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // Gives -1 when the spawn fails or the child did not end with a normal exit.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

// A fresh install into a path with blanks, quotes, shell characters, a percent sign and
// non-ASCII letters: every file, every entry, the launcher and the registration.
TEST_F(InstallerTest, FullInstallIntoAnAwkwardPath) {
  Start();
  EXPECT_EQ(installer_->view.path, home_ + "/Zorbel");
  EXPECT_EQ(installer_->view.caption, "Enter desired Zorbel Graphics directory path.");
  // Start alone fills the field and caption but writes nothing under the data home.
  EXPECT_FALSE(fs::exists(root_ + "/data")) << "nothing is made before Install";
  EXPECT_FALSE(installer_->view.okShown);

  // The target holds a double quote, single quotes, "$HOME", backticks, a percent sign, a
  // backslash and "ü", each of which needs a different escape in a desktop entry.
  const std::string target = root_ + "/Zorbel \"Graphs\" 'ü' $HOME `x` 100% a\\b";
  // OK to the "created" notice, Yes to the desktop icon and Yes to the registration.
  plat_.answers = {MsgResult::OK, MsgResult::Yes, MsgResult::Yes};
  Install(target);

  ASSERT_EQ(MessageTexts().size(), 3u);
  EXPECT_EQ(MessageTexts()[0], "New directory " + target + " created ");
  EXPECT_EQ(plat_.messages[0].type, MsgType::Information);
  EXPECT_EQ(MessageTexts()[1], "Do you want a desktop icon for Zorbel Graphics?");
  EXPECT_EQ(MessageTexts()[2],
            "Do you want to register the Zorbel Graphics [.gra] graph files\n"
            "with the desktop?  This will associate the [.gra] files with the\n"
            "the [Zorb32] program.  Clicking on any [.gra] file will\n"
            "open it using [Zorb32].");
  // No beep and a zero failure code mean every file was found and copied.
  EXPECT_EQ(plat_.beeps, 0);
  EXPECT_EQ(installer_->FailureCode(), 0);

  // The progress grows 11, 22, 33, 44, 55, 66 and then 88 bars.
  const std::vector<std::string> progress = Progress();
  EXPECT_EQ(progress, (std::vector<std::string>{Bars(1), Bars(2), Bars(3), Bars(4), Bars(5), Bars(6), Bars(8)}));

  // Each installed file matches its source byte for byte, the "\r\n" endings included.
  for (const DistributionFile& f : DistributionFiles())
    EXPECT_EQ(ReadAll(target + "/" + f.name), ReadAll(dist_ + "/" + f.name)) << f.name;
  EXPECT_EQ(fs::status(target + "/Zorb32").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);

  EXPECT_EQ(installer_->view.path,
            "Use Applications Menu-Zorbel Graphics, desktop icon or click on .gra file to run Zorb32.");
  EXPECT_EQ(installer_->view.caption, "Zorbel Graphics is installed in [" + target + "]");
  EXPECT_FALSE(installer_->view.installShown);
  EXPECT_FALSE(installer_->view.cancelShown);
  EXPECT_TRUE(installer_->view.okShown);
  EXPECT_TRUE(installer_->view.pathReadOnly);

  // The menu folder lists the four entries, each named for people.
  const std::vector<std::pair<const char*, const char*>> named = {{ProgramDesktopId, "Zorbel Graphics"},
                                                                  {ReadMeDesktopId, "Read Me"},
                                                                  {InstallerDesktopId, "Zorbel Graphics Installer"},
                                                                  {UninstallDesktopId, "Uninstall Zorbel Graphics"}};
  const std::string menu = ReadAll(root_ + "/config/menus/applications-merged/zorbel-graphics.menu");
  // The desktop launcher comes first; the four menu entries are added below and all of them are
  // validated later.
  std::vector<std::string> entries = {home_ + "/Desktop/Zorb32.desktop"};
  for (const auto& [id, name] : named) {
    entries.push_back(Entry(id));
    // The match includes the newlines on both sides, so "Name=Zorbel Graphics" is not satisfied by
    // the line "Name=Zorbel Graphics Installer".
    EXPECT_NE(ReadAll(Entry(id)).find(std::string("\nName=") + name + "\n"), std::string::npos) << id;
    EXPECT_NE(menu.find(std::string("<Filename>") + id + "</Filename>"), std::string::npos) << id;
  }
  // The menu entry and the desktop launcher must both carry these four lines.
  for (const std::string& e : {Entry(ProgramDesktopId), home_ + "/Desktop/Zorb32.desktop"}) {
    const std::string text = ReadAll(e);
    for (const char* line : {"Categories=Graphics;Science;DataVisualization;", "StartupWMClass=Zorb32",
                             "Comment=Draw graphs of data series and fit curves to them", "Icon=zorbel-graphics"})
      EXPECT_NE(text.find(std::string("\n") + line + "\n"), std::string::npos) << e << ": " << line;
  }
  EXPECT_TRUE(IsFile(target + "/" + ManifestFileName));
  EXPECT_NE(menu.find("<Name>Zorbel Graphics</Name>"), std::string::npos);
  EXPECT_NE(ReadAll(root_ + "/data/desktop-directories/zorbel-graphics.directory").find("Name=Zorbel Graphics"),
            std::string::npos);
  EXPECT_NE(ReadAll(root_ + "/data/icons/hicolor/scalable/apps/zorbel-graphics.svg").find("<svg"), std::string::npos);
  EXPECT_EQ(fs::status(home_ + "/Desktop/Zorb32.desktop").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_NE(ReadAll(root_ + "/data/mime/packages/zorbel-graphics.xml").find("weight=\"80\""), std::string::npos);
  EXPECT_NE(ReadAll(Entry(ProgramDesktopId)).find("MimeType=application/x-zorbel-graphics;"), std::string::npos);

  // Opening a graph file through the program's entry starts the program with that file.  The
  // path holds "%", so the program is started through env (GLib would not find it else).
  const std::string graph = target + "/demo12.gra";
  const std::vector<std::string> argv = ExecArgv(ReadAll(Entry(ProgramDesktopId)), graph);
  // The quoted program path comes back as one argument despite its blanks, quotes and shell
  // characters.
  ASSERT_EQ(argv, (std::vector<std::string>{"env", target + "/Zorb32", graph}));
  // The script writes each argument on its own line to this file; the variable is unset again so
  // later runs write nothing.
  setenv("ZORBEL_ARGS_OUT", (root_ + "/args").c_str(), 1);
  EXPECT_EQ(RunProgram(argv), 0);
  unsetenv("ZORBEL_ARGS_OUT");
  EXPECT_EQ(ReadAll(root_ + "/args"), graph + "\n");
  // The read-me entry opens the read-me; the uninstall entry removes this installation.
  EXPECT_EQ(ExecArgv(ReadAll(Entry(ReadMeDesktopId)), ""),
            (std::vector<std::string>{"xdg-open", target + "/readme.txt"}));
  // The uninstall entry passes the target as its own argument, so the uninstaller gets the folder
  // unchanged.
  EXPECT_EQ(ExecArgv(ReadAll(Entry(UninstallDesktopId)), ""),
            (std::vector<std::string>{"env", target + "/install", "--uninstall", target}));

  // A missing validator fails the test instead of skipping it, so this check cannot go unnoticed.
  if (HaveTool("desktop-file-validate")) {
    std::vector<std::string> written = entries;
    written.push_back(root_ + "/data/desktop-directories/zorbel-graphics.directory");
    for (const std::string& e : written) {
      int rc = 0;
      // The single quotes suffice here because these paths lie under the mkdtemp root and the
      // home, not under the awkward target.
      const std::string out = Capture("desktop-file-validate '" + e + "'", &rc);
      EXPECT_EQ(rc, 0) << e << "\n" << out;
      // Both the exit code and the absence of "error" in the output are required; warnings alone
      // still pass.
      EXPECT_EQ(out.find("error"), std::string::npos) << e << "\n" << out;
    }
  } else {
    ADD_FAILURE() << "desktop-file-validate is missing (package desktop-file-utils, scripts/deps.sh)";
  }
  if (HaveTool("xdg-mime")) {
    // XDG_CURRENT_DESKTOP is emptied for this one command, so xdg-mime answers from the
    // desktop-neutral files.
    EXPECT_EQ(Capture("XDG_CURRENT_DESKTOP= xdg-mime query default application/x-zorbel-graphics"),
              "org.zorbel.Graphics.desktop\n");
  } else {
    ADD_FAILURE() << "xdg-mime is missing (package xdg-utils, scripts/deps.sh)";
  }
  // GLib loads the program's entry and starts the program with the file.
  if (!HaveTool("gio")) GTEST_SKIP() << "gio is missing (package libglib2.0-bin): the entry was not loaded by GLib";
  EXPECT_NE(Capture("gio mime application/x-zorbel-graphics").find(": org.zorbel.Graphics.desktop\n"),
            std::string::npos);
  setenv("ZORBEL_ARGS_OUT", (root_ + "/gio-args").c_str(), 1);
  int rc = 0;
  // Both the entry path and the graph path are shell-quoted, since the graph path holds quotes,
  // "$" and backticks.
  const std::string out = Capture("gio launch " + ShellQuote(Entry(ProgramDesktopId)) + " " + ShellQuote(graph), &rc);
  unsetenv("ZORBEL_ARGS_OUT");
  EXPECT_EQ(rc, 0) << out;
  // The program may write its file only after gio returns, so the file is waited for before it is
  // read.
  ASSERT_TRUE(AwaitFile(root_ + "/gio-args")) << out;
  EXPECT_EQ(ReadAll(root_ + "/gio-args"), graph + "\n");
}

TEST_F(InstallerTest, FinalTextForEachPairOfAnswers) {
  struct Case {
    MsgResult desktop, registration;
    const char* text;
    bool launcher, mime;
  } cases[] = {
      {MsgResult::Yes, MsgResult::Yes,
       "Use Applications Menu-Zorbel Graphics, desktop icon or click on .gra file to run Zorb32.", true, true},
      {MsgResult::Yes, MsgResult::No,
       "Use [Applications Menu][Zorbel Graphics] or click on desktop icon to run [Zorb32].", true, false},
      {MsgResult::No, MsgResult::Yes,
       "Use [Applications Menu][Zorbel Graphics] or click on [.gra] file to run [Zorb32].", false, true},
      {MsgResult::No, MsgResult::No, "Use [Applications Menu][Zorbel Graphics] to run [Zorb32].", false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The launcher and the registration from the previous case are removed, so the checks reflect
    // only this case's answers.
    fs::remove_all(home_ + "/Desktop");
    fs::remove_all(root_ + "/data/mime");
    plat_.Reset();
    Start();
    plat_.answers = {MsgResult::OK, c.desktop, c.registration};
    // A new target per case (target1 to target4) is always a new folder, so the first answer
    // always meets the "created" notice.
    Install(root_ + "/target" + std::to_string(++n));
    EXPECT_EQ(installer_->view.path, c.text);
    EXPECT_EQ(IsFile(home_ + "/Desktop/Zorb32.desktop"), c.launcher);
    EXPECT_EQ(IsFile(root_ + "/data/mime/packages/zorbel-graphics.xml"), c.mime);
    EXPECT_TRUE(installer_->view.okShown);
  }
}

// The desktop folder named in user-dirs.dirs is used for the launcher.
TEST_F(InstallerTest, LauncherGoesToTheXdgDesktopFolder) {
  fs::create_directories(root_ + "/config");
  // The comment line must be skipped and "$HOME" expanded to the fixture's home, which gives
  // home_/Schreibtisch.
  WriteAll(root_ + "/config/user-dirs.dirs", "# made by hand\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  Start();
  // No registration is asked for, so only the launcher is made.
  plat_.answers = {MsgResult::OK, MsgResult::Yes, MsgResult::No};
  Install(root_ + "/target");
  EXPECT_TRUE(IsFile(home_ + "/Schreibtisch/Zorb32.desktop"));
}

TEST_F(InstallerTest, OneTrailingSeparatorIsRemoved) {
  struct Case {
    std::string typed, installDir;
  } cases[] = {
      {root_ + "/one/", root_ + "/one"},
      {root_ + "/two//", root_ + "/two/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    plat_.Reset();
    Start();
    Install(c.typed);
    EXPECT_EQ(installer_->InstallDir(), c.installDir);
    EXPECT_EQ(MessageTexts().at(0), "New directory " + c.installDir + " created ");
    EXPECT_TRUE(IsFile(c.installDir + "/Zorb32"));
    EXPECT_EQ(installer_->view.caption, "Zorbel Graphics is installed in [" + c.installDir + "]");
  }
}

// Started from the folder it is asked to install into, the installer copies nothing and goes
// straight to the shortcuts, however that folder is spelled.
TEST_F(InstallerTest, OwnFolderInAnySpellingIsNotCopied) {
  fs::create_symlink(dist_, root_ + "/link");
  fs::create_directories(root_ + "/sub");
  // Five spellings of the distribution folder: as is, with a trailing slash, through a symlink,
  // through "..", and with a doubled slash.
  const std::string spellings[] = {dist_, dist_ + "/", root_ + "/link", root_ + "/sub/../dist", root_ + "//dist"};
  for (const std::string& typed : spellings) {
    SCOPED_TRACE(typed);
    plat_.Reset();
    // shown_ is cleared because Progress reads everything recorded since the last clear, across
    // restarts.
    shown_.clear();
    Start();
    // Only two answers, because nothing is made, so no "created" notice comes before the
    // questions.
    plat_.answers = {MsgResult::No, MsgResult::No};
    Install(typed);
    ASSERT_EQ(MessageTexts().size(), 2u) << "only the desktop and registration questions";
    EXPECT_EQ(MessageTexts()[0], "Do you want a desktop icon for Zorbel Graphics?");
    EXPECT_EQ(installer_->view.path, "Use [Applications Menu][Zorbel Graphics] to run [Zorb32].");
    EXPECT_TRUE(Progress().empty());
    EXPECT_TRUE(IsFile(Entry(ProgramDesktopId)));
  }
}

// Without the program in the folder (possible only when nothing was copied), the read-me and
// installer entries are made and no question is asked.
TEST_F(InstallerTest, NoProgramInOwnFolderMeansNoQuestions) {
  fs::remove(dist_ + "/Zorb32");
  Start();
  // Installing into its own folder copies nothing, so the missing program is never looked for in
  // the distribution.
  Install(dist_);
  EXPECT_TRUE(plat_.messages.empty());
  EXPECT_TRUE(IsFile(Entry(ReadMeDesktopId)));
  EXPECT_TRUE(IsFile(Entry(InstallerDesktopId)));
  EXPECT_TRUE(IsFile(Entry(UninstallDesktopId)));
  EXPECT_FALSE(IsFile(Entry(ProgramDesktopId)));
  EXPECT_EQ(installer_->view.path, dist_);  // the texts stay as they were
  EXPECT_EQ(installer_->view.caption, "Enter desired Zorbel Graphics directory path.");
  EXPECT_TRUE(installer_->view.okShown);
  EXPECT_FALSE(installer_->view.installShown);
}

TEST_F(InstallerTest, NoToAnExistsQuestionKeepsTheFormUsable) {
  struct Case {
    bool priorCopy;
    std::string question;
  } cases[] = {
      {false, "Directory " + root_ + "/old already exists.  Proceed with installation??"},
      {true, "A prior copy of Zorbel Graphics Program was found.  Update only program files not user data?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    fs::remove_all(root_ + "/old");
    fs::create_directories(root_ + "/old");
    // A Zorb32 already in the folder turns the plain "exists" question into the prior-copy
    // question.
    if (c.priorCopy) WriteAll(root_ + "/old/Zorb32", "old program", fs::perms(0755));
    plat_.Reset();
    Start();
    plat_.answers = {MsgResult::No};
    // Typed with a trailing slash; the question shows the path without it, since the separator is
    // removed first.
    Install(root_ + "/old/");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.question});
    EXPECT_EQ(plat_.messages[0].type, MsgType::Confirmation);
    EXPECT_EQ(plat_.messages[0].buttons, MbYes | MbNo);
    EXPECT_TRUE(installer_->view.installShown);
    EXPECT_TRUE(installer_->view.cancelShown);
    EXPECT_FALSE(installer_->view.okShown);
    EXPECT_FALSE(installer_->view.pathReadOnly);
    EXPECT_FALSE(IsFile(root_ + "/old/readme.txt"));
    // ReadAll of a file that is not there returns "", so in the plain case this confirms no Zorb32
    // was written.
    EXPECT_EQ(ReadAll(root_ + "/old/Zorb32"), c.priorCopy ? "old program" : "");

    // Yes to the same question installs over the old copy.
    plat_.Reset();
    // The same installer is used again; the folder exists, so there is no "created" notice and no
    // OK answer is needed.
    plat_.answers = {MsgResult::Yes, MsgResult::No, MsgResult::No};
    Install(root_ + "/old");
    EXPECT_EQ(MessageTexts().at(0), c.question);
    EXPECT_EQ(ReadAll(root_ + "/old/Zorb32"), ReadAll(dist_ + "/Zorb32"));
    EXPECT_TRUE(installer_->view.okShown);
  }
}

// "Update only program files not user data?" answered Yes: the programs and the help are
// replaced by the new ones; the configuration, the samples and the notes the user has are
// kept as they are, and none of the user's deleted files comes back.
TEST_F(InstallerTest, UpdateOfAPriorCopyKeepsTheUsersData) {
  const std::string target = root_ + "/Zorbel";
  Start();
  plat_.answers = {MsgResult::OK, MsgResult::No, MsgResult::No};
  Install(target);
  ASSERT_TRUE(installer_->view.okShown);
  // The user's changes after the first install: an edited configuration, an edited sample, edited
  // notes, and one sample deleted.
  WriteAll(target + "/Zorb32.cfg", "25\r\n3\r\n0\r\n1\r\n800\r\n600\r\n");
  WriteAll(target + "/demo12.gra", "the user's own graph");
  WriteAll(target + "/readme.txt", "the user's notes");
  fs::remove(target + "/logbar.gra");
  // The new version's files.
  for (const DistributionFile& f : DistributionFiles())
    WriteAll(dist_ + "/" + f.name, std::string("version 2 of ") + f.name,
             fs::status(dist_ + "/" + f.name).permissions());

  plat_.Reset();
  shown_.clear();
  Start();
  plat_.answers = {MsgResult::Yes, MsgResult::No, MsgResult::No};
  Install(target);
  EXPECT_EQ(MessageTexts().at(0),
            "A prior copy of Zorbel Graphics Program was found.  Update only program files not user data?");
  EXPECT_EQ(installer_->FailureCode(), 0);
  EXPECT_EQ(plat_.beeps, 0);
  // The program, its help and the installer are replaced by version 2.
  for (const char* program : {"Zorb32", "Zorb32.hlp", "install"})
    EXPECT_EQ(ReadAll(target + "/" + program), std::string("version 2 of ") + program) << program;
  // The edited configuration, sample and notes stay as the user left them, and the deleted sample
  // does not come back.
  EXPECT_EQ(ReadAll(target + "/Zorb32.cfg"), "25\r\n3\r\n0\r\n1\r\n800\r\n600\r\n");
  EXPECT_EQ(ReadAll(target + "/demo12.gra"), "the user's own graph");
  EXPECT_EQ(ReadAll(target + "/readme.txt"), "the user's notes");
  EXPECT_FALSE(fs::exists(target + "/logbar.gra"));
  // A sample the user never touched also keeps its first-install content instead of becoming
  // version 2.
  EXPECT_EQ(ReadAll(target + "/math_p1.gra"), "content of math_p1.gra\r\n");
  // The progress runs through the same seven steps as a fresh install, although the user's files
  // are passed over.
  EXPECT_EQ(Progress(), (std::vector<std::string>{Bars(1), Bars(2), Bars(3), Bars(4), Bars(5), Bars(6), Bars(8)}));
  EXPECT_EQ(installer_->view.path, "Use [Applications Menu][Zorbel Graphics] to run [Zorb32].");
}

// A missing file: everything else is copied, one beep, the warning, both "not complete"
// texts, and no entry and no registration.
TEST_F(InstallerTest, MissingFileIsReportedAndNothingIsRegistered) {
  fs::remove(dist_ + "/demo21.gra");
  Start();
  Install(root_ + "/target");
  EXPECT_EQ(plat_.beeps, 1);
  // The failure code is the errno of the missing source, ENOENT.
  EXPECT_EQ(installer_->FailureCode(), ENOENT);
  // The "created" notice, then the warning; neither question about shortcuts is asked.
  ASSERT_EQ(MessageTexts().size(), 2u);
  EXPECT_EQ(MessageTexts()[1], "Warning some Zorbel Graphics files are missing.");
  EXPECT_EQ(plat_.messages[1].type, MsgType::Warning);
  for (const DistributionFile& f : DistributionFiles())
    EXPECT_EQ(IsFile(root_ + "/target/" + f.name), std::string(f.name) != "demo21.gra") << f.name;
  EXPECT_EQ(installer_->view.path, "Zorbel Graphics installation is not complete.");
  EXPECT_EQ(installer_->view.caption, "Some Zorbel Graphics files where missing.");
  EXPECT_FALSE(fs::exists(root_ + "/data")) << "no entry and no registration";
  EXPECT_FALSE(fs::exists(home_ + "/Desktop"));
  EXPECT_TRUE(installer_->view.okShown);
  EXPECT_FALSE(installer_->view.installShown);
}

// A write that fails halfway (the disk full, here a file-size limit) leaves no part of the
// file under its name and no temporary file, and counts as a missing file.
// A file whose name is near the 255-byte limit is copied like any other: the temporary name
// beside it must stay inside the limit too ("." + 250 bytes + ".XXXXXX" would not).
TEST_F(InstallerTest, CopyOfAFileWithALongNameKeepsItsBytesAndMode) {
  // A 250-byte name; with "." before it and ".XXXXXX" after it, a temporary name would pass the
  // 255-byte limit.
  const std::string name(250, 'n');
  const std::string from = dist_ + "/" + name, to = home_ + "/" + name;
  WriteAll(from, "program bytes", fs::perms(0750));
  ASSERT_EQ(CopyFileSafely(from, to), 0);
  EXPECT_EQ(ReadAll(to), "program bytes");
  // The mask compares only the permission bits, so the source's 0750 mode must arrive unchanged.
  EXPECT_EQ(fs::status(to).permissions() & fs::perms::mask, fs::perms(0750));
  // Copying over an existing file must replace both its bytes and its mode.
  WriteAll(from, "newer bytes", fs::perms(0755));
  ASSERT_EQ(CopyFileSafely(from, to), 0);
  EXPECT_EQ(ReadAll(to), "newer bytes");
  EXPECT_EQ(fs::status(to).permissions() & fs::perms::mask, fs::perms(0755));
  EXPECT_EQ(std::distance(fs::directory_iterator(home_), fs::directory_iterator()), 1);  // no temporary left
}

TEST_F(InstallerTest, FailedWriteLeavesNoHalfFile) {
  // 256 KiB, which is more than the 64 KiB limit set below, so the write of the program fails
  // partway.
  WriteAll(dist_ + "/Zorb32", std::string(256 * 1024, 'z'), fs::perms(0755));
  Start();
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // Only the soft limit is lowered, so the old value can be restored without privileges.
  small.rlim_cur = 64 * 1024;
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the test
  // process.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  Install(root_ + "/target");
  // Restored right after Install, so neither the checks nor TearDown work under the lowered limit.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(installer_->FailureCode(), EFBIG);
  EXPECT_EQ(plat_.beeps, 1);
  EXPECT_FALSE(fs::exists(root_ + "/target/Zorb32"));
  // The small files are still copied after the program fails.
  EXPECT_TRUE(IsFile(root_ + "/target/demo21.gra"));
  // Any name beginning with '.' is taken here as a leftover temporary file.
  for (const auto& e : fs::directory_iterator(root_ + "/target"))
    EXPECT_NE(e.path().filename().string()[0], '.') << "temporary file left: " << e.path();
  EXPECT_EQ(installer_->view.path, "Zorbel Graphics installation is not complete.");
}

// A folder that cannot be made is refused with a message and the form stays editable.
TEST_F(InstallerTest, UnusablePathIsRefused) {
  // A plain file, used below both as the target and as the parent of the target.
  WriteAll(root_ + "/afile", "x");
  struct Case {
    std::string typed, message;
  } cases[] = {
      {"", "Please enter the full path of a directory, beginning with \"/\", for example " + home_ + "/Zorbel."},
      {"/", "Please enter the full path of a directory, beginning with \"/\", for example " + home_ + "/Zorbel."},
      {"Zorbel", "Please enter the full path of a directory, beginning with \"/\", for example " + home_ + "/Zorbel."},
      {root_ + "/afile", root_ + "/afile is a file, not a directory.  Please choose another path."},
      {root_ + "/missing/Zorbel",
       "The directory " + root_ + "/missing/Zorbel cannot be created: No such file or directory."},
      {root_ + "/afile/Zorbel", "The directory " + root_ + "/afile/Zorbel cannot be created: Not a directory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    plat_.Reset();
    Start();
    Install(c.typed);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(plat_.messages[0].type, MsgType::Error);
    // The field keeps exactly what was typed, so it can be corrected.
    EXPECT_EQ(installer_->view.path, c.typed);
    EXPECT_TRUE(installer_->view.installShown);
    EXPECT_TRUE(installer_->view.cancelShown);
    EXPECT_FALSE(installer_->view.pathReadOnly);
  }
}

TEST_F(InstallerTest, ReadOnlyParentIsRefused) {
  // The super-user could write into the read-only folder, so the refusal would not happen.
  if (geteuid() == 0) GTEST_SKIP() << "access rights do not bind the super-user";
  fs::create_directories(root_ + "/ro");
  fs::permissions(root_ + "/ro", fs::perms(0555));
  Start();
  Install(root_ + "/ro/Zorbel");
  // Write access is restored before the checks run.
  fs::permissions(root_ + "/ro", fs::perms(0755));
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"The directory " + root_ + "/ro/Zorbel cannot be created: Permission denied."});
  EXPECT_TRUE(installer_->view.cancelShown);
}

// Where the menu base cannot be found, the error ends the step; "Install" stays.
TEST_F(InstallerTest, MissingMenuBaseGivesItsError) {
  struct Case {
    std::string dataHome, message;
    bool applicationsIsFile;
  } cases[] = {
      {root_ + "/afile/data", "Folder key \"" + root_ + "/afile/data\" not found", false},
      {root_ + "/data", "\"Programs\" item not found in registry", true},
  };
  WriteAll(root_ + "/afile", "x");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Overrides the fixture's data home; TearDown restores the value saved in SetUp.
    setenv("XDG_DATA_HOME", c.dataHome.c_str(), 1);
    if (c.applicationsIsFile) {
      fs::create_directories(c.dataHome);
      WriteAll(c.dataHome + "/applications", "x");
    }
    plat_.Reset();
    Start();
    // A new target each time, so the first message is always the "created" notice and the menu
    // error is the second.
    Install(root_ + "/target" + std::to_string(++n));
    ASSERT_EQ(MessageTexts().size(), 2u);
    EXPECT_EQ(MessageTexts()[1], c.message);
    EXPECT_EQ(plat_.messages[1].type, MsgType::Error);
    // Install stays, but Cancel is gone and OK is not shown.
    EXPECT_TRUE(installer_->view.installShown);
    EXPECT_FALSE(installer_->view.cancelShown);
    EXPECT_FALSE(installer_->view.okShown);
  }
}
