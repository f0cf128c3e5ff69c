/*
 * Carries out the copy-based installation and the manifest-driven removal. Install takes the
 * folder from the view and checks or creates it with PrepareDirectory. It copies the distribution
 * files through CopyFileSafely while Progress redraws a bar, then asks the DesktopShell for menu
 * entries, a desktop launcher and the .gra registration. SaveManifest merges what was made into
 * the folder's manifest, each file with a fingerprint of its bytes. Uninstall later removes a
 * program file only if that fingerprint still matches, and removes user files only on request.
 * ParseInstallCommand and the text helpers serve the command-line uninstall.
 */
#include "installer/Installer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Platform.h"

// Files in copy order. The number is the progress step shown when the file is reached, and the
// flag marks program files, the only ones copied on an update. The steps never decrease, so the
// bar only grows.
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
  // The error_code overload keeps a missing path from throwing; a path that does not exist
  // compares unequal.
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

// A manifest is small; anything else under its name is not read.
bool ReadSmallFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A read error or a size of 1 MiB or more counts as unreadable; an empty file is accepted.
  return !in.bad() && text.size() < (size_t{1} << 20);
}

MsgResult Ask(const std::string& question) { return Plat().MessageBox(question, MsgType::Confirmation, MbYes | MbNo); }
}  // namespace

// Returns 0 or an errno value. The source must be a regular file, and a directory gives EISDIR.
// Its bytes stream to InstallFileAtomically with the source's permission bits and are
// fingerprinted on the way, so the fingerprint covers exactly the bytes handed to the sink.
int CopyFileSafely(const std::string& from, const std::string& to, uint64_t* fingerprint) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(in);
    return e;
  }
  int readError = 0;
  Fingerprint bytes;
  const int error = InstallFileAtomically(
      to,
      [&](FileSink& sink) {
        std::vector<char> buf(size_t{1} << 16);
        for (;;) {
          const ssize_t r = ::read(in, buf.data(), buf.size());
          // An interrupted read is retried. Any other read error aborts the write and is kept in
          // readError, which is returned in place of the install's own result.
          if (r < 0 && errno == EINTR) continue;
          if (r < 0) {
            readError = errno;
            return false;
          }
          // End of file: returning true lets the installed file be put in place.
          if (r == 0) return true;
          const std::string_view piece(buf.data(), static_cast<size_t>(r));
          bytes.Add(piece);
          if (!sink.Write(piece)) return false;
        }
      },
      st.st_mode & 07777);
  ::close(in);
  if (readError != 0) return readError;
  // The fingerprint is set only on success, so a failed copy leaves the caller's value untouched.
  if (error == 0 && fingerprint) *fingerprint = bytes.Value();
  return error;
}

Installer::Installer(DesktopShell& shell, std::string ownDir) : shell_(shell), ownDir_(std::move(ownDir)) {}

// Resets the view to a fresh state whose path is HOME/Zorbel; the form calls this before it shows
// anything.
void Installer::Start() {
  homeDir_ = shell_.HomeDir();
  installDir_ = homeDir_ + "/Zorbel";
  view = InstallerView();
  view.path = installDir_;
  view.caption = "Enter desired Zorbel Graphics directory path.";
}

// Replaces the field's text with units blocks of eleven bars; for example, Progress(3) shows 33
// bars.
void Installer::Progress(int units) {
  view.path.clear();
  for (int i = 0; i < units; ++i) view.path += "|||||||||||";
  if (repaint) repaint();
}

// Returns false, after telling the user why, when the installation should stop. update becomes
// true only for an existing folder that holds Zorb32 and a Yes answer, and CopyFiles then copies
// program files only.
bool Installer::PrepareDirectory(bool& update) {
  update = false;
  if (installDir_.empty() || installDir_[0] != '/') {
    Plat().MessageBox(
        "Please enter the full path of a directory, beginning with \"/\", for example " + homeDir_ + "/Zorbel.",
        MsgType::Error, MbOK);
    return false;
  }
  // Only a folder made here is recorded, so Uninstall may remove it again once it is empty; an
  // existing folder is not recorded.
  if (::mkdir(installDir_.c_str(), 0755) == 0) {
    made_.Add({ManifestRecord::Kind::Folder, installDir_, 0, ""});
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
  // EEXIST also comes from a non-folder of that name, hence the separate directory check.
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

// Progress steps 1 and 2 show before any copy. After that, the bar grows whenever the list's step
// changes, even for files skipped on an update. A failed copy beeps and stores its errno in
// failureCode_, but the loop goes on, so every file that did copy is recorded.
void Installer::CopyFiles(bool onlyProgram) {
  view.caption = "Please wait, files being transfred to [" + installDir_ + "]";
  Progress(1);
  Progress(2);
  int step = 2;
  for (const DistributionFile& f : DistributionFiles()) {
    if (f.step != step) Progress(step = f.step);
    if (onlyProgram && !f.program) continue;
    const std::string to = installDir_ + "/" + f.name;
    uint64_t fingerprint = 0;
    if (const int e = CopyFileSafely(ownDir_ + "/" + f.name, to, &fingerprint); e != 0) {
      Plat().Beep();
      failureCode_ = e;
    } else {
      // The configuration and the .gra and .prn files are recorded as user files, which Uninstall
      // keeps unless asked otherwise.
      made_.Add(
          {IsUserFile(f.name) ? ManifestRecord::Kind::UserFile : ManifestRecord::Kind::File, to, fingerprint, ""});
    }
  }
}

// The readme always gets a menu entry; the installer gets its own and an uninstall entry only when
// it was copied. Without Zorb32, nothing more is made and the view is left as it was. A ShellError
// from the shell passes up to Install.
void Installer::MakeShortcuts() {
  shell_.CreateProgramsLink(installDir_ + "/readme.txt", installDir_);
  if (Exists(installDir_ + "/install")) {
    shell_.CreateProgramsLink(installDir_ + "/install", installDir_);
    shell_.CreateUninstallLink(installDir_ + "/install", installDir_);
  }
  const std::string program = installDir_ + "/Zorb32";
  if (!Exists(program)) return;
  shell_.CreateProgramsLink(program, installDir_);

  bool desktop = false, registered = false;
  if (Ask("Do you want a desktop icon for Zorbel Graphics?") == MsgResult::Yes) {
    shell_.CreateDesktopLink(program, installDir_);
    desktop = true;
  }
  if (Ask("Do you want to register the Zorbel Graphics [.gra] graph files\n"
          "with the desktop?  This will associate the [.gra] files with the\n"
          "the [Zorb32] program.  Clicking on any [.gra] file will\n"
          "open it using [Zorb32].") == MsgResult::Yes) {
    registered = true;
    shell_.RegisterGraphFiles(program, installDir_);
  }
  // The final message names only the extras the user accepted.
  if (desktop && registered)
    view.path = "Use Applications Menu-Zorbel Graphics, desktop icon or click on .gra file to run Zorb32.";
  else if (desktop)
    view.path = "Use [Applications Menu][Zorbel Graphics] or click on desktop icon to run [Zorb32].";
  else if (registered)
    view.path = "Use [Applications Menu][Zorbel Graphics] or click on [.gra] file to run [Zorb32].";
  else
    view.path = "Use [Applications Menu][Zorbel Graphics] to run [Zorb32].";
  view.caption = "Zorbel Graphics is installed in [" + installDir_ + "]";
}

void Installer::Finish() {
  view.installShown = false;
  view.okShown = true;
  view.pathReadOnly = true;
  if (repaint) repaint();
}

void Installer::Install() {
  // A trailing slash is dropped, so /home/u/Zorbel/ and /home/u/Zorbel give the same paths; "/"
  // alone becomes empty, which PrepareDirectory refuses.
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
  // Only CopyFiles sets failureCode_, which is reset above, so a run started from the install
  // folder always goes on to the shortcuts.
  if (failureCode_ != 0) {
    view.path = "Zorbel Graphics installation is not complete.";
    view.caption = "Some Zorbel Graphics files where missing.";
  } else {
    // A ShellError ends the run before Finish, but the records written so far still go into the
    // manifest, so Uninstall can remove them.
    try {
      MakeShortcuts();
    } catch (const ShellError& e) {
      // The form keeps its state: "Install" stays, "Cancel" stays hidden.
      SaveManifest();
      Plat().MessageBox(e.what(), MsgType::Error, MbOK);
      return;
    }
  }
  // This also runs after an incomplete copy, recording the files that did arrive.
  SaveManifest();
  Finish();
}

// Reads any existing manifest, merges this run's records and the shell's into it, and writes the
// result. Both sources are then cleared, so a later call does not merge them again. An empty
// result writes no file.
void Installer::SaveManifest() {
  Manifest manifest;
  const std::string path = installDir_ + "/" + ManifestFileName;
  // A prior installation's records stay: an update leaves the user's files as they were.
  if (std::string text; ReadSmallFile(path, text)) Manifest::Parse(text, manifest);
  manifest.Merge(made_);
  manifest.Merge(shell_.written);
  made_ = Manifest();
  shell_.written = Manifest();
  if (manifest.Empty()) return;
  std::string error;
  if (!WriteFileAtomically(path, manifest.Text(), error))
    Plat().MessageBox("The list of the installed files, " + path + ", could not be written: " + error +
                          ".  \"install --uninstall\" cannot remove this installation.",
                      MsgType::Warning, MbOK);
}

// Decided by file name: Zorb32.cfg, or a last extension of .gra or .prn; a name without a dot has
// no extension. For example, demo12.gra is a user file and Zorb32.hlp is not.
bool IsUserFile(const std::string& name) {
  const size_t dot = name.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
  return name == "Zorb32.cfg" || ext == ".gra" || ext == ".prn";
}

// Without a readable, parsable manifest, report.found stays false and nothing is touched.
UninstallReport Uninstall(DesktopShell& shell, const std::string& installDir, bool removeUserFiles) {
  UninstallReport report;
  const std::string manifestPath = installDir + "/" + ManifestFileName;
  std::string text;
  Manifest manifest;
  if (!ReadSmallFile(manifestPath, text) || !Manifest::Parse(text, manifest)) return report;
  report.found = true;

  auto remove = [&](const std::string& path) {
    if (::unlink(path.c_str()) == 0)
      report.removed.push_back(path);
    else
      report.failed.push_back(path + ": " + std::strerror(errno));
  };
  std::vector<std::string> folders;
  for (const ManifestRecord& r : manifest.Records()) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link at the path counts as present.
    const bool present = ::lstat(r.path.c_str(), &st) == 0;
    switch (r.kind) {
      case ManifestRecord::Kind::File: {
        uint64_t now = 0;
        // A program file goes only if its current bytes give the recorded fingerprint; a missing
        // file is neither removed nor listed as kept.
        if (FingerprintOfFile(r.path, now) && now == r.fingerprint)
          remove(r.path);
        else if (present)
          report.kept.push_back(r.path);  // changed since it was written
        break;
      }
      case ManifestRecord::Kind::UserFile:
        // User files go only with removeUserFiles, and only while they are still regular files.
        if (removeUserFiles && present && S_ISREG(st.st_mode))
          remove(r.path);
        else if (present)
          report.kept.push_back(r.path);
        break;
      case ManifestRecord::Kind::Folder: folders.push_back(r.path); break;
      case ManifestRecord::Kind::DefaultApp: shell.RemoveDefaultApplication(r); break;
    }
  }
  // The manifest is deleted even when some removals failed.
  if (::unlink(manifestPath.c_str()) != 0) report.failed.push_back(manifestPath + ": " + std::strerror(errno));
  // The desktop's databases forget the type and the entries while their folders are there.
  shell.Refresh();
  // Deeper folders first; a folder still holding anything stays.
  std::sort(folders.begin(), folders.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  // rmdir fails on a folder that is not empty, and that failure is not reported.
  for (const std::string& f : folders) ::rmdir(f.c_str());
  return report;
}

// Without any of its four options, the command is the dialog, and Qt's own arguments pass through
// untouched. Once one appears, every argument must be one of them. --help ends parsing where it
// stands, but an unknown argument before it is an error. For example, with currentDir /home/u,
// "--uninstall Zorbel --yes" gives an Uninstall of /home/u/Zorbel with yes set.
InstallCommand ParseInstallCommand(const std::vector<std::string>& args, const std::string& currentDir) {
  InstallCommand c;
  bool ours = false;
  for (const std::string& a : args)
    if (a == "--uninstall" || a == "--all" || a == "--yes" || a == "--help") ours = true;
  if (!ours) return c;  // the dialog; Qt takes its own options
  auto usage = [&c](const std::string& error) {
    c.kind = InstallCommand::Kind::UsageError;
    c.error = error;
    return c;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help") {
      c.kind = InstallCommand::Kind::Help;
      return c;
    }
    if (a == "--all") {
      c.all = true;
    } else if (a == "--yes") {
      c.yes = true;
    } else if (a == "--uninstall") {
      // The folder is the next argument and is consumed here, so a folder named like an option is
      // still taken as the folder.
      if (i + 1 == args.size() || args[i + 1].empty()) return usage("--uninstall needs the installation folder");
      if (c.kind == InstallCommand::Kind::Uninstall) return usage("--uninstall is given twice");
      c.kind = InstallCommand::Kind::Uninstall;
      c.folder = args[++i];
    } else {
      return usage("unknown argument: " + a);
    }
  }
  if (c.kind != InstallCommand::Kind::Uninstall) return usage("--all and --yes go with --uninstall FOLDER");
  // The folder is known to be non-empty here. A relative folder is joined to currentDir, and
  // trailing slashes are dropped, except the root's lone one.
  if (c.folder[0] != '/') c.folder = currentDir + "/" + c.folder;
  while (c.folder.size() > 1 && c.folder.back() == '/') c.folder.pop_back();
  return c;
}

const char* InstallUsageText() {
  return "Usage: install                          copy Zorbel Graphics into a folder of your choice\n"
         "       install --uninstall FOLDER [--all] [--yes]\n"
         "                                        remove the installation in FOLDER: the programs,\n"
         "                                        the help, the menu entries, the desktop icon and\n"
         "                                        the .gra file type; --all removes the configuration\n"
         "                                        and the sample graph and data files too; --yes\n"
         "                                        asks nothing and reports on the terminal\n"
         "       install --help                   this text\n";
}

std::string UninstallQuestion(const std::string& folder, bool all) {
  return "Remove Zorbel Graphics from " + folder +
         "?\nThe programs, the help, the menu entries, the desktop icon and the [.gra] file type go" +
         (all ? "; so do the configuration and the sample graph and data files."
              : ".\nYour configuration and your graph and data files stay.");
}

std::string UninstallSummary(const UninstallReport& report, const std::string& folder) {
  if (!report.found)
    return "No Zorbel Graphics installation was found in " + folder + " (its list of installed files, " +
           ManifestFileName + ", is missing).  Nothing was removed.";
  // The headline reports failure if anything could not be removed; the failed and kept paths
  // follow in their own paragraphs, and an empty list is left out.
  std::string t = report.failed.empty() ? "Zorbel Graphics was removed from " + folder + "."
                                        : "Zorbel Graphics was not removed completely from " + folder + ".";
  auto list = [&t](const char* title, const std::vector<std::string>& items) {
    if (items.empty()) return;
    t += std::string("\n\n") + title;
    for (const std::string& i : items) t += "\n  " + i;
  };
  list("Could not be removed:", report.failed);
  list("Kept (your files, or changed since they were installed):", report.kept);
  return t;
}
