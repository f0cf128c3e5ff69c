// Removing a per-user installation: everything the installer wrote goes, the user's files
// stay unless asked, and nothing the installer did not write is touched.  And a re-install
// that declines the file type leaves the registration there is.
#include <map>
#include <set>

#include "InstallerFixture.h"
#include "ToolSupport.h"

namespace {
// Every file and folder under root but skip, by its path below root; a file with its bytes.
std::map<std::string, std::string> Tree(const std::string& root, const std::string& skip) {
  // Keys are paths with root cut off the front, so with root "/tmp/r" the folder "/tmp/r/Zorbel"
  // becomes "/Zorbel"; whole trees then compare with one EXPECT_EQ on the maps.
  std::map<std::string, std::string> t;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string p = it->path().string();
    // The skip test is an exact string match, so skip must be spelled as root plus the path the
    // iterator yields; the skipped folder is neither recorded nor entered.
    if (p == skip) {
      it.disable_recursion_pending();
      continue;
    }
    // A folder holds the marker "<folder>" so that an empty folder still counts; a symbolic link,
    // even one to a folder, is recorded through ReadAll like a file.
    t[p.substr(root.size())] = it->is_directory() && !it->is_symlink() ? "<folder>" : ReadAll(p);
  }
  return t;
}

// The desktop's caches, which its tools build from the entries and types: not the
// installer's files.
void DropCaches(std::map<std::string, std::string>& tree) {
  // erase hands back the next element, so the iterator moves on either way without touching an
  // erased node.
  for (auto it = tree.begin(); it != tree.end();) {
    const std::string& p = it->first;
    // rfind(x, 0) == 0 is a prefix test: "/data/mime/globs2" and "/data/mime" itself are dropped,
    // while "/data/mime/packages" and the package XML files inside it stay and are compared.
    const bool cache = (p.rfind("/data/mime", 0) == 0 && p.rfind("/data/mime/packages", 0) != 0) ||
                       p == "/data/applications/mimeinfo.cache";
    it = cache ? tree.erase(it) : std::next(it);
  }
}

// The type GIO gives file (as xdg-mime does on GNOME and the like).
std::string MimeTypeOf(const std::string& file) {
  // An empty XDG_CURRENT_DESKTOP would send xdg-mime to File::MimeInfo, so GNOME is named to make
  // it ask GIO; only trailing newlines are cut.
  std::string out = Capture("XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype " + ShellQuote(file));
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// MimeTypeOf runs xdg-mime, which goes through gio, so both tools are needed before its answer
// means anything.
bool HaveMimeTools() { return HaveTool("xdg-mime") && HaveTool("gio"); }
}  // namespace

TEST_F(InstallerTest, UninstallRemovesWhatWasWrittenAndKeepsTheUsersFiles) {
  struct Case {
    const char* what;
    bool userChanges, removeUserFiles;
    // Names relative to the installation folder that must still exist after the uninstall; when
    // this set is empty the folder itself must go.
    std::set<std::string> kept;  // below the installation folder
  } cases[] = {
      {"user's files kept",
       true,
       false,
       {"mine.gra", "Zorb32.cfg", "readme.txt", "math_p1.gra", "math_p2.gra", "logbar.gra", "demo12.gra", "demo21.gra",
        "datadem8.prn", "datadem1.prn"}},
      {"user's files removed as asked", true, true, {"mine.gra", "readme.txt"}},
      {"nothing of the user's", false, true, {}},
  };
  const std::string target = root_ + "/Zorbel";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share root_, so each starts from an empty tree, with only the home folder made
    // again.
    for (const char* sub : {"/data", "/config", "/home", "/Zorbel"}) fs::remove_all(root_ + sub);
    fs::create_directories(home_);
    // What the user had before: someone else's menu entry and file associations.
    fs::create_directories(Apps());
    WriteAll(Apps() + "/other.desktop", "[Desktop Entry]\nType=Application\nName=Other\nExec=true\n");
    fs::create_directories(root_ + "/config");
    WriteAll(root_ + "/config/mimeapps.list", "[Added Associations]\ntext/plain=other.desktop;\n");
    // The snapshot holds only what the user had before, the other entry and associations, so the
    // uninstall must give back exactly this plus the kept files.
    std::map<std::string, std::string> before = Tree(root_, dist_);

    plat_.Reset();
    Start();
    plat_.answers = {MsgResult::OK, MsgResult::Yes, MsgResult::Yes};
    Install(target);
    ASSERT_TRUE(installer_->view.okShown);
    // Zorb32.cfg and readme.txt overwrite files the installer wrote, while mine.gra is new to the
    // folder.
    if (c.userChanges) {
      WriteAll(target + "/mine.gra", "the user's own graph");
      WriteAll(target + "/Zorb32.cfg", "25\r\n3\r\n0\r\n1\r\n800\r\n600\r\n");
      WriteAll(target + "/readme.txt", "the user's notes");
    }

    const UninstallReport report = Uninstall(*shell_, target, c.removeUserFiles);
    EXPECT_TRUE(report.found);
    // The message is evaluated only when the expectation fails, so front() is called only on a
    // non-empty list.
    EXPECT_TRUE(report.failed.empty()) << report.failed.front();
    std::map<std::string, std::string> after = Tree(root_, dist_);
    // The caches are rebuilt by the desktop's tools after the entries change, so they are left out
    // of the comparison.
    DropCaches(after);
    std::map<std::string, std::string> expected = before;
    std::set<std::string> keptReported;
    // report.kept holds full paths; cutting the target and its slash turns
    // "/tmp/r/Zorbel/readme.txt" into "readme.txt".
    for (const std::string& k : report.kept) keptReported.insert(k.substr(target.size() + 1));
    if (!c.kept.empty()) expected["/Zorbel"] = "<folder>";
    // The contents are read back after the uninstall, so this pins which files survive, not their
    // bytes.
    for (const std::string& k : c.kept) expected["/Zorbel/" + k] = ReadAll(target + "/" + k);
    EXPECT_EQ(after, expected);
    std::set<std::string> keptWritten = c.kept;
    // mine.gra was never written by the installer, so Uninstall keeps it without reporting it;
    // every other kept name must be reported.
    keptWritten.erase("mine.gra");  // never the installer's
    EXPECT_EQ(keptReported, keptWritten);

    // Once the per-user type is removed, a surviving .gra file must no longer resolve to the graph
    // type.
    if (HaveMimeTools() && fs::exists(target + "/mine.gra")) {
      EXPECT_NE(MimeTypeOf(target + "/mine.gra"), GraphMimeType) << "the type is gone from the user's database";
    }
  }
}

// A folder the installer never recorded: even with the user's files to be removed, Uninstall must
// find no record, change nothing and say why.
TEST_F(InstallerTest, UninstallWithoutARecordTouchesNothing) {
  const std::string folder = root_ + "/Zorbel";
  fs::create_directories(folder);
  WriteAll(folder + "/Zorb32", "a program", fs::perms(0755));
  WriteAll(folder + "/demo12.gra", "a graph");
  const std::map<std::string, std::string> before = Tree(root_, dist_);
  FreedesktopShell shell;
  const UninstallReport report = Uninstall(shell, folder, true);
  EXPECT_FALSE(report.found);
  EXPECT_EQ(Tree(root_, dist_), before);
  EXPECT_EQ(UninstallSummary(report, folder), "No Zorbel Graphics installation was found in " + folder +
                                                  " (its list of installed files, installed-files.txt, is "
                                                  "missing).  Nothing was removed.");
}

// Declining the file type on a re-install leaves the registration there is, also one that an
// older version made under its own entry names; the older entries give way to the new ones.
TEST_F(InstallerTest, DecliningTheFileTypeOnAReinstallKeepsTheRegistration) {
  const std::string target = root_ + "/Zorbel";
  // The same checks run after a re-install over this version's registration and over an older
  // version's.
  for (const bool olderVersion : {false, true}) {
    SCOPED_TRACE(olderVersion ? "registered by an older version" : "registered by this version");
    for (const char* sub : {"/data", "/config", "/Zorbel"}) fs::remove_all(root_ + sub);
    plat_.Reset();
    if (olderVersion) {
      // The older entries sit in a subfolder, so their desktop file IDs take the folder as prefix:
      // zorbel-graphics/Zorb32.desktop has the ID zorbel-graphics-Zorb32.desktop, the one named as
      // default below.
      const std::string older = Apps() + "/zorbel-graphics";
      fs::create_directories(older);
      for (const char* name : {"Zorb32", "readme", "install"})
        WriteAll(older + "/" + name + ".desktop", "[Desktop Entry]\nType=Application\nName=" + std::string(name) +
                                                      "\nExec=true\nMimeType=application/x-zorbel-graphics;\n");
      fs::create_directories(root_ + "/data/mime/packages");
      // A bare package file; the check below on weight="80" shows the re-install wrote its own
      // over it.
      WriteAll(root_ + "/data/mime/packages/zorbel-graphics.xml", "<mime-info/>");
      fs::create_directories(root_ + "/config");
      WriteAll(root_ + "/config/mimeapps.list",
               "[Default Applications]\napplication/x-zorbel-graphics=zorbel-graphics-Zorb32.desktop;\n");
      Start();
      plat_.answers = {MsgResult::OK, MsgResult::No, MsgResult::No};
      Install(target);
    } else {
      Start();
      plat_.answers = {MsgResult::OK, MsgResult::No, MsgResult::Yes};
      Install(target);
      plat_.Reset();
      Start();
      plat_.answers = {MsgResult::Yes, MsgResult::No, MsgResult::No};  // update, no icon, no file type
      Install(target);
    }
    ASSERT_TRUE(installer_->view.okShown);
    EXPECT_EQ(installer_->view.path, "Use [Applications Menu][Zorbel Graphics] to run [Zorb32].");
    // The file type was declined, yet the program's entry still claims the type, the package file
    // holds the new content, the default points to the new ID and the older folder is gone.
    EXPECT_NE(ReadAll(Entry(ProgramDesktopId)).find("\nMimeType=application/x-zorbel-graphics;\n"), std::string::npos);
    EXPECT_NE(ReadAll(root_ + "/data/mime/packages/zorbel-graphics.xml").find("weight=\"80\""), std::string::npos);
    EXPECT_EQ(ReadAll(root_ + "/config/mimeapps.list"),
              "[Default Applications]\napplication/x-zorbel-graphics=org.zorbel.Graphics.desktop;\n");
    EXPECT_FALSE(fs::exists(Apps() + "/zorbel-graphics"));
    // With the real tools, the default application and a .gra file's type are checked as the
    // desktop would resolve them.
    if (HaveMimeTools()) {
      EXPECT_EQ(Capture("XDG_CURRENT_DESKTOP= xdg-mime query default application/x-zorbel-graphics"),
                "org.zorbel.Graphics.desktop\n");
      WriteAll(target + "/x.gra", "1\r\n");
      EXPECT_EQ(MimeTypeOf(target + "/x.gra"), GraphMimeType);
    }
  }
}

TEST(ManifestTest, TextReadsBackAndAnythingElseIsRefused) {
  Manifest m;
  // The path holds a backslash, a tab and a newline, the characters a line- and tab-based text
  // must escape to read back unchanged.
  m.Add({ManifestRecord::Kind::Folder, "/home/a/Zorbel \\ tab\there\nnew line", 0, ""});
  m.Add({ManifestRecord::Kind::File, "/home/a/Zorbel/Zorb32", Fingerprint::Of("program"), ""});
  m.Add({ManifestRecord::Kind::UserFile, "/home/a/Zorbel/demo12.gra", Fingerprint::Of("graph"), ""});
  m.Add({ManifestRecord::Kind::DefaultApp, "/home/a/.config/mimeapps.list", 0, "a/b=c.desktop;"});
  Manifest back;
  ASSERT_TRUE(Manifest::Parse(m.Text(), back));
  ASSERT_EQ(back.Records().size(), 4u);
  // Each record must come back in the same order with its kind, path, fingerprint and line.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(back.Records()[i].kind, m.Records()[i].kind);
    EXPECT_EQ(back.Records()[i].path, m.Records()[i].path);
    EXPECT_EQ(back.Records()[i].fingerprint, m.Records()[i].fingerprint);
    EXPECT_EQ(back.Records()[i].line, m.Records()[i].line);
  }
  // Refused: empty text, text without the heading, a relative path and an unknown kind; a refused
  // parse must leave the output manifest empty.
  for (const char* other : {"", "readme\n", "# What the Zorbel Graphics installer wrote\nfile\t0\trelative/path\n",
                            "# What the Zorbel Graphics installer wrote\nsomething\t0000000000000000\t/x\n"}) {
    Manifest none;
    EXPECT_FALSE(Manifest::Parse(other, none)) << other;
    EXPECT_TRUE(none.Empty());
  }
}

TEST(InstallCommandTest, ArgumentsAreReadOrRefused) {
  using K = InstallCommand::Kind;
  struct Case {
    std::vector<std::string> args;
    K kind;
    std::string folder;
    bool all, yes;
  } cases[] = {
      {{}, K::Dialog, "", false, false},
      {{"-platform", "offscreen"}, K::Dialog, "", false, false},
      {{"--uninstall", "/home/a/Zorbel/"}, K::Uninstall, "/home/a/Zorbel", false, false},
      {{"--yes", "--uninstall", "Zorbel", "--all"}, K::Uninstall, "/work/Zorbel", true, true},
      {{"--help"}, K::Help, "", false, false},
      {{"--uninstall"}, K::UsageError, "", false, false},
      {{"--all"}, K::UsageError, "", false, false},
      {{"--uninstall", "/a", "--uninstall", "/b"}, K::UsageError, "", false, false},
      {{"--uninstall", "/a", "-platform", "offscreen"}, K::UsageError, "", false, false},
  };
  for (const Case& c : cases) {
    // "/work" stands for the current folder: "Zorbel" becomes "/work/Zorbel", and a trailing slash
    // is dropped from "/home/a/Zorbel/".
    const InstallCommand r = ParseInstallCommand(c.args, "/work");
    EXPECT_EQ(r.kind, c.kind) << testing::PrintToString(c.args);
    // Folder, --all and --yes are checked only for an uninstall; for the other kinds only the kind
    // itself is compared.
    if (c.kind != K::Uninstall) continue;
    EXPECT_EQ(r.folder, c.folder);
    EXPECT_EQ(r.all, c.all);
    EXPECT_EQ(r.yes, c.yes);
  }
}
