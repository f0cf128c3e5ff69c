// Graph files are ours for the desktop's own tools (xdg-utils, GIO and Qt), with a per-user
// installation and with the package's files installed for every user, although the stock
// MIME database gives *.gra to another type.  A tool that is missing skips its checks with
// a message.
#include <functional>

#include "InstallerFixture.h"
#include "ToolSupport.h"

namespace {
struct Tool {
  const char* name;
  std::string missing;  // why it cannot run here, or empty
  std::function<std::string(const std::string& file)> typeOf;
};

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// Each tool that names a file's MIME type, as an application opening the file would ask.
std::vector<Tool> Tools() {
  const bool gio = HaveTool("gio");
  const bool xdgMime = HaveTool("xdg-mime");
  return {
      // Without a known desktop xdg-utils asks File::MimeInfo (package libfile-mimeinfo-perl).
      {"xdg-mime",
       !xdgMime                ? "xdg-mime is missing"
       : !HaveTool("mimetype") ? "mimetype is missing"
                               : "",
       [](const std::string& f) {
         return Trimmed(Capture("XDG_CURRENT_DESKTOP= xdg-mime query filetype " + ShellQuote(f)));
       }},
      // On GNOME, Cinnamon, MATE, Xfce and LXDE xdg-utils asks GIO.
      {"xdg-mime on GNOME",
       !xdgMime ? "xdg-mime is missing"
       : !gio   ? "gio is missing"
                : "",
       [](const std::string& f) {
         return Trimmed(Capture("XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype " + ShellQuote(f)));
       }},
      {"gio", gio ? "" : "gio is missing",
       [](const std::string& f) {
         const std::string out = Capture("gio info -a standard::content-type " + ShellQuote(f));
         const std::string key = "standard::content-type: ";
         const size_t at = out.find(key);
         return at == std::string::npos ? out
                                        : Trimmed(out.substr(at + key.size(), out.find('\n', at) - at - key.size()));
       }},
#ifdef MIME_TYPE_OF
      {"Qt", "",
       [](const std::string& f) { return Trimmed(Capture(std::string(MIME_TYPE_OF) + " " + ShellQuote(f))); }},
#else
      {"Qt", "the Qt programs are not built", nullptr},
#endif
  };
}

// perUser: the type is in the user's database alone.  File::MimeInfo, which xdg-mime asks
// outside a known desktop, reads the system's globs before the user's and keeps the first
// type it meets for an extension, so there the system's *.gra stays; every other tool
// weighs the globs of all databases together.
void ExpectGraphFilesAreOurs(const std::string& graph, bool perUser) {
  for (const Tool& t : Tools()) {
    std::string missing = t.missing;
    if (perUser && std::string(t.name) == "xdg-mime")
      missing = "File::MimeInfo lets the system's glob win over the user's whatever the weights";
    if (!missing.empty()) {
      std::printf("[  SKIPPED ] %s: %s\n", t.name, missing.c_str());
      continue;
    }
    EXPECT_EQ(t.typeOf(graph), GraphMimeType) << t.name;
  }
  if (HaveTool("xdg-mime")) {
    EXPECT_EQ(Capture("XDG_CURRENT_DESKTOP= xdg-mime query default application/x-zorbel-graphics"),
              "org.zorbel.Graphics.desktop\n");
  }
  if (HaveTool("gio")) {
    EXPECT_NE(Capture("gio mime application/x-zorbel-graphics").find(": org.zorbel.Graphics.desktop\n"),
              std::string::npos);
  }
}

class MimeResolutionTest : public InstallerTest {
protected:
  void SetUp() override {
    InstallerTest::SetUp();
    for (const char* name : {"XDG_DATA_DIRS", "PATH"}) {
      const char* v = std::getenv(name);
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    InstallerTest::TearDown();
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
}  // namespace

TEST_F(MimeResolutionTest, PerUserInstallation) {
  Start();
  plat_.answers = {MsgResult::OK, MsgResult::No, MsgResult::Yes};
  Install(root_ + "/Zorbel");
  ASSERT_TRUE(installer_->view.okShown);
  ExpectGraphFilesAreOurs(root_ + "/Zorbel/demo12.gra", true);
}

// The package's MIME type and menu entry in a data folder of their own, beside the stock
// database, as dpkg's triggers would leave them.
TEST_F(MimeResolutionTest, PackageInstalledForEveryUser) {
  for (const char* tool : {"update-mime-database", "update-desktop-database"})
    if (!HaveTool(tool)) GTEST_SKIP() << tool << " is missing (packages shared-mime-info, desktop-file-utils)";
  const std::string share = root_ + "/share";
  fs::create_directories(share + "/mime/packages");
  fs::create_directories(share + "/applications");
  const std::string stock = "/usr/share/mime/packages/freedesktop.org.xml";
  if (fs::exists(stock)) fs::copy_file(stock, share + "/mime/packages/freedesktop.org.xml");
  fs::copy_file(PACKAGING_DIR "/zorbel-graphics.xml", share + "/mime/packages/zorbel-graphics.xml");
  fs::copy_file(PACKAGING_DIR "/org.zorbel.Graphics.desktop", share + "/applications/org.zorbel.Graphics.desktop");
  int rc = 0;
  EXPECT_EQ((Capture("update-mime-database " + ShellQuote(share + "/mime"), &rc), rc), 0);
  EXPECT_EQ((Capture("update-desktop-database " + ShellQuote(share + "/applications"), &rc), rc), 0);
  // The entry starts Zorb32 from the PATH, as the package's link in /usr/bin provides it.
  fs::create_directories(root_ + "/bin");
  WriteAll(root_ + "/bin/Zorb32", "#!/bin/sh\n", fs::perms(0755));
  setenv("PATH", (root_ + "/bin:" + std::getenv("PATH")).c_str(), 1);
  setenv("XDG_DATA_DIRS", share.c_str(), 1);
  WriteAll(root_ + "/x.gra", "1\r\n");
  ExpectGraphFilesAreOurs(root_ + "/x.gra", false);
}
