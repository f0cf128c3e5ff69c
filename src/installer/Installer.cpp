#include "installer/Installer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Platform.h"

const std::vector<DistributionFile>& DistributionFiles() {
  static const std::vector<DistributionFile> files = {
      {"Zorb32.hlp", 2, true}, {"Zorb32.cfg", 2},   {"readme.txt", 3},    {"math_p.txt", 3},   {"math_p1.gra", 4},
      {"math_p2.gra", 4},      {"logbar.gra", 4},   {"install", 4, true}, {"file_id.diz", 5},  {"demo12.gra", 5},
      {"demo21.gra", 6},       {"datadem8.prn", 6}, {"datadem1.prn", 6},  {"Zorb32", 8, true},
  };
  return files;
}

namespace {
bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Linux compares places, not spellings: a symbolic link or ".." still names the same folder.
bool SameDirectory(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

MsgResult Ask(const std::string& question) { return Plat().MessageBox(question, MsgType::Confirmation, MbYes | MbNo); }
}  // namespace

int CopyFileSafely(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(in);
    return e;
  }
  int readError = 0;
  const int error = InstallFileAtomically(
      to,
      [&](FileSink& sink) {
        std::vector<char> buf(size_t{1} << 16);
        for (;;) {
          const ssize_t r = ::read(in, buf.data(), buf.size());
          if (r < 0 && errno == EINTR) continue;
          if (r < 0) {
            readError = errno;
            return false;
          }
          if (r == 0) return true;
          if (!sink.Write(std::string_view(buf.data(), static_cast<size_t>(r)))) return false;
        }
      },
      st.st_mode & 07777);
  ::close(in);
  return readError != 0 ? readError : error;
}

Installer::Installer(DesktopShell& shell, std::string ownDir) : shell_(shell), ownDir_(std::move(ownDir)) {}

void Installer::Start() {
  homeDir_ = shell_.HomeDir();
  shell_.CreateMenuGroup();
  installDir_ = homeDir_ + "/Zorbel";
  view = InstallerView();
  view.path = installDir_;
  view.caption = "Enter desired Zorbel Graphics directory path.";
}

void Installer::Progress(int units) {
  view.path.clear();
  for (int i = 0; i < units; ++i) view.path += "|||||||||||";
  if (repaint) repaint();
}

bool Installer::PrepareDirectory(bool& update) {
  update = false;
  if (installDir_.empty() || installDir_[0] != '/') {
    Plat().MessageBox(
        "Please enter the full path of a directory, beginning with \"/\", for example " + homeDir_ + "/Zorbel.",
        MsgType::Error, MbOK);
    return false;
  }
  if (::mkdir(installDir_.c_str(), 0755) == 0) {
    Plat().MessageBox("New directory " + installDir_ + " created ", MsgType::Information, MbOK);
    return true;
  }
  const int e = errno;
  if (e != EEXIST) {
    Plat().MessageBox("The directory " + installDir_ + " cannot be created: " + std::strerror(e) + ".", MsgType::Error,
                      MbOK);
    return false;
  }
  struct stat st {};
  if (::stat(installDir_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    Plat().MessageBox(installDir_ + " is a file, not a directory.  Please choose another path.", MsgType::Error, MbOK);
    return false;
  }
  const bool prior = Exists(installDir_ + "/Zorb32");
  const std::string question =
      prior ? "A prior copy of Zorbel Graphics Program was found.  Update only program files not user data?"
            : "Directory " + installDir_ + " already exists.  Proceed with installation??";
  if (Ask(question) == MsgResult::No) return false;
  update = prior;
  return true;
}

void Installer::CopyFiles(bool onlyProgram) {
  view.caption = "Please wait, files being transfred to [" + installDir_ + "]";
  Progress(1);
  Progress(2);
  int step = 2;
  for (const DistributionFile& f : DistributionFiles()) {
    if (f.step != step) Progress(step = f.step);
    if (onlyProgram && !f.program) continue;
    if (const int e = CopyFileSafely(ownDir_ + "/" + f.name, installDir_ + "/" + f.name); e != 0) {
      Plat().Beep();
      failureCode_ = e;
    }
  }
}

void Installer::MakeShortcuts() {
  shell_.CreateProgramsLink(installDir_ + "/readme.txt", installDir_);
  if (Exists(installDir_ + "/install")) shell_.CreateProgramsLink(installDir_ + "/install", installDir_);
  const std::string program = installDir_ + "/Zorb32";
  if (!Exists(program)) return;
  shell_.CreateProgramsLink(program, installDir_);

  bool desktop = false, registered = false;
  if (Ask("Do you want a desktop icon for Zorbel Graphics?") == MsgResult::Yes) {
    shell_.CreateDesktopLink(program, installDir_);
    desktop = true;
  }
  if (Ask("Do you want to register the Zorbel Graphics [.gra] graph files\n"
          "with Windows?  This will associate the [.gra] files with the\n"
          "the [Zorb32.exe] program.  Clicking on any [.gra] file will\n"
          "open it using [Zorb32.exe].") == MsgResult::Yes) {
    registered = true;
    shell_.RegisterGraphFiles(program, installDir_);
  }
  if (desktop && registered)
    view.path = "Use Start Menu-Zorbel Graphics, desktop icon or click on .gra file to run Zorb32.exe.";
  else if (desktop)
    view.path = "Use [Start Menu][Zorbel Graphics] or click on desktop icon to run [Zorb32.exe].";
  else if (registered)
    view.path = "Use [Start Menu][Zorbel Graphics] or click on [.gra] file to run [Zorb32.exe].";
  else
    view.path = "Use [Start Menu][Zorbel Graphics] to run [Zorb32.exe].";
  view.caption = "Zorbel Graphics is installed in [" + installDir_ + "]";
}

void Installer::Finish() {
  view.installShown = false;
  view.okShown = true;
  view.pathReadOnly = true;
  if (repaint) repaint();
}

void Installer::Install() {
  installDir_ = view.path;
  if (!installDir_.empty() && installDir_.back() == '/') installDir_.pop_back();
  view.cancelShown = false;
  failureCode_ = 0;
  if (repaint) repaint();  // "Cancel" is gone before any question is asked

  // Started from the folder it would install into: the files are in place already.
  if (!SameDirectory(ownDir_, installDir_ + "/")) {
    bool update = false;
    if (!PrepareDirectory(update)) {
      view.cancelShown = true;
      return;
    }
    CopyFiles(update);
    if (failureCode_ != 0) Plat().MessageBox("Warning some Zorbel Graphics files are missing.", MsgType::Warning, MbOK);
  }
  if (failureCode_ != 0) {
    view.path = "Zorbel Graphics installation is not complete.";
    view.caption = "Some Zorbel Graphics files where missing.";
  } else {
    try {
      MakeShortcuts();
    } catch (const ShellError& e) {
      // The form keeps its state: "Install" stays, "Cancel" stays hidden.
      Plat().MessageBox(e.what(), MsgType::Error, MbOK);
      return;
    }
  }
  Finish();
}
