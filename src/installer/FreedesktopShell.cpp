/*
 * Puts the installer's menu entries, desktop launchers and graph-file registration on desktops
 * that follow the freedesktop rules, as the DesktopShell interface asks. The constructor settles
 * the home, data and config folders once, and every method builds its paths from them. Folders
 * made through MakeDirs and files written through Write are recorded in the manifest `written`,
 * and the mimeapps.list default goes in as a DefaultApp record holding its line. Each menu entry
 * passes through WriteMenuEntry, which checks the menu base and then rewrites the icon, the menu
 * folder and the merged menu that lists the entries present. Refresh runs the desktop database
 * tools after MIME or entry changes.
 */
#include "installer/FreedesktopShell.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/AtomicFile.h"
#include "base/PathText.h"
#include "installer/MimePackage.h"
#include "installer/ProgramIcon.h"

extern char** environ;

namespace fs = std::filesystem;

// Only the last extension goes: "a.b.c" gives "a.b.desktop", and ".profile" gives
// ".profile.desktop" because a dot at position 0 is kept.
std::string LinkFileName(const std::string& path) {
  std::string name = FileNamePart(path);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name + ".desktop";
}

// Escapes a desktop entry value: backslash, newline, carriage return and tab become two-character
// sequences, and only the first character is checked for a blank.
std::string EscapeEntryValue(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  // A leading blank would be dropped by readers.
  if (!out.empty() && out[0] == ' ') out.replace(0, 1, "\\s");
  return out;
}

// Quotes one Exec argument: a backslash goes before `"`, backtick, `$` and `\`, and `%` is doubled
// so it is not read as a field code. The whole Exec line then passes through EscapeEntryValue,
// which doubles each backslash again: a$b becomes "a\$b" here and "a\\$b" in the file.
std::string QuoteExecArg(const std::string& arg) {
  std::string q = "\"";
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') q += '\\';
    q += c;
    if (c == '%') q += '%';
  }
  return q + '"';
}

namespace {
// Unset or relative values give an empty string, which the constructor replaces with the
// home-based default.
std::string EnvDir(const char* name) {
  const char* v = std::getenv(name);
  // Relative XDG paths are invalid and must be ignored.
  return v && v[0] == '/' ? std::string(v) : std::string();
}

// A lone "/" is kept: "/a//" gives "/a", and "/" stays "/".
std::string StripTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

bool IsDir(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// stat follows symbolic links, so a link to an executable file counts as one.
bool IsExecutableFile(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

// Drops the 8 characters of ".desktop" from LinkFileName: "/x/readme.txt" gives "readme".
std::string Stem(const std::string& path) {
  std::string n = LinkFileName(path);
  return n.substr(0, n.size() - 8);
}

// An ID component holds letters, digits, "_" and "-" only.
std::string IdComponent(const std::string& s) {
  std::string out;
  for (char c : s) out += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '_';
  if (out.empty() || std::isdigit(static_cast<unsigned char>(out[0]))) out.insert(0, "_");
  return out;
}

std::string XmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// A mode of 0 leaves the permissions as WriteFileAtomically set them; otherwise chmod runs after
// the text is in place.
void WriteOrThrow(const std::string& path, const std::string& text, mode_t mode) {
  std::string error;
  if (!WriteFileAtomically(path, text, error)) throw ShellError("The file " + path + " could not be written: " + error);
  if (mode != 0 && ::chmod(path.c_str(), mode) != 0)
    throw ShellError("The file " + path + " could not be made executable: " + std::strerror(errno));
}

// An error is only reported when the folder still does not exist afterwards.
void MakeDirsOrThrow(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec && !IsDir(dir)) throw ShellError("The folder " + dir + " could not be created: " + ec.message());
}

// Runs a desktop database tool when it is installed; its output and result do not matter.
void RunToolIfPresent(const char* tool, const std::string& arg) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string a0 = tool, a1 = arg;
  char* argv[] = {a0.data(), a1.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, tool, &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  }
  posix_spawn_file_actions_destroy(&actions);
}

// A file that cannot be opened yields an empty string, which callers treat as an empty
// mimeapps.list or user-dirs.dirs.
std::string ReadFileOrEmpty(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

// Chooses by the target's stem; Uninstall never comes from here, and only CreateUninstallLink
// passes it.
EntryRole RoleOf(const std::string& target) {
  const std::string stem = Stem(target);
  if (stem == ProgramFileName) return EntryRole::Program;
  if (stem == "install") return EntryRole::Installer;
  if (stem == "readme") return EntryRole::ReadMe;
  return EntryRole::Other;
}

std::string MenuEntryId(const std::string& target) {
  switch (RoleOf(target)) {
    case EntryRole::Program: return ProgramDesktopId;
    case EntryRole::Installer: return InstallerDesktopId;
    case EntryRole::ReadMe: return ReadMeDesktopId;
    case EntryRole::Uninstall: return UninstallDesktopId;
    case EntryRole::Other: break;
  }
  // Unknown targets get an ID built from their stem: "/opt/z/my tool.sh" gives
  // "org.zorbel.Graphics.my_tool.desktop".
  return "org.zorbel.Graphics." + IdComponent(Stem(target)) + ".desktop";
}

// The program stays a bare word when every byte is a letter, digit, byte above 0x7F or one of
// "/._+,:@=-". Otherwise it is quoted and run through env: "/opt/My App/z" gives `env "/opt/My
// App/z"`. Arguments are always quoted.
std::string ExecCommand(const std::string& program, const std::vector<std::string>& args) {
  const bool plainWord = std::all_of(program.begin(), program.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80) != 0 || std::strchr("/._+,:@=-", c) != nullptr;
  });
  std::string exec = plainWord ? program : "env " + QuoteExecArg(program);
  for (const std::string& a : args) exec += " " + QuoteExecArg(a);
  return exec;
}

std::string DesktopEntryText(EntryRole role, const std::string& target, const std::string& workDir,
                             const std::string& mimeType) {
  std::string name, comment, exec, icon = "zorbel-graphics", extra;
  switch (role) {
    case EntryRole::Program:
      name = "Zorbel Graphics";
      comment = "Draw graphs of data series and fit curves to them";
      // " %f" lets the desktop pass the file being opened to the program.
      exec = ExecCommand(target) + " %f";
      extra =
          "GenericName=Graphing Workbench\nCategories=Graphics;Science;DataVisualization;\n"
          "Keywords=graph;plot;chart;regression;fit;\nStartupWMClass=Zorb32\n";
      break;
    case EntryRole::Installer:
      name = "Zorbel Graphics Installer";
      comment = "Install Zorbel Graphics into another folder, or repair its menu entries";
      exec = ExecCommand(target);
      extra = "StartupWMClass=install\n";
      break;
    case EntryRole::ReadMe:
      name = "Read Me";
      comment = "What Zorbel Graphics does, the files it comes with and how to start it";
      exec = "xdg-open " + QuoteExecArg(target);
      icon = "text-x-generic";
      break;
    case EntryRole::Uninstall:
      name = "Uninstall Zorbel Graphics";
      comment = "Remove Zorbel Graphics from " + workDir + "; your configuration and graph files are kept";
      exec = ExecCommand(target, {"--uninstall", workDir});
      icon = "edit-delete";
      extra = "StartupWMClass=install\n";
      break;
    case EntryRole::Other:
      name = Stem(target);
      comment = workDir;
      // Executable targets run directly; any other file is opened with xdg-open and shown with a
      // text icon.
      if (IsExecutableFile(target)) {
        exec = ExecCommand(target);
      } else {
        exec = "xdg-open " + QuoteExecArg(target);
        icon = "text-x-generic";
      }
      break;
  }
  // Comment, Path and MimeType appear only when they are non-empty; the icon and extra lines are
  // written unescaped.
  std::string t = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  t += "Name=" + EscapeEntryValue(name) + "\n";
  if (!comment.empty()) t += "Comment=" + EscapeEntryValue(comment) + "\n";
  t += "Exec=" + EscapeEntryValue(exec) + "\n";
  if (!workDir.empty()) t += "Path=" + EscapeEntryValue(workDir) + "\n";
  t += "Icon=" + icon + "\nTerminal=false\n" + extra;
  if (!mimeType.empty()) t += "MimeType=" + mimeType + ";\n";
  return t;
}

namespace {
// Trailing carriage returns are dropped, and a last line without a newline is still kept. Joined
// ends every line with "\n", so callers compare against Joined(Lines(text)) rather than the raw
// text to tell whether a change was made.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}
}  // namespace

// In a [Default Applications] section, the first line for mimeType is replaced by
// "mimeType=desktopId;". Without such a line, the entry goes right after the last section header
// of that name. With no such section at all, one is appended after a blank line, so empty text
// gives "[Default Applications]\ntype=id;\n".
std::string WithDefaultApplication(const std::string& mimeapps, const std::string& mimeType,
                                   const std::string& desktopId) {
  std::vector<std::string> lines = Lines(mimeapps);
  const std::string entry = mimeType + "=" + desktopId + ";";
  bool inSection = false, done = false;
  size_t header = lines.size();
  for (size_t i = 0; i < lines.size() && !done; ++i) {
    const std::string& l = lines[i];
    if (!l.empty() && l[0] == '[') {
      inSection = l == "[Default Applications]";
      if (inSection) header = i;
      continue;
    }
    // The "=" in the prefix keeps a longer type name that starts with mimeType from matching.
    if (inSection && l.compare(0, mimeType.size() + 1, mimeType + "=") == 0) {
      lines[i] = entry;
      done = true;
    }
  }
  if (!done) {
    if (header < lines.size()) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(header) + 1, entry);
    } else {
      if (!lines.empty() && !lines.back().empty()) lines.push_back("");
      lines.push_back("[Default Applications]");
      lines.push_back(entry);
    }
  }
  return Joined(lines);
}

// Removes only the first line exactly equal to `line`, and only inside a [Default Applications]
// section; any other header sets header past the end so its lines are skipped.
std::string WithoutDefaultLine(const std::string& mimeapps, const std::string& line) {
  std::vector<std::string> lines = Lines(mimeapps);
  size_t header = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i][0] == '[') {
      header = lines[i] == "[Default Applications]" ? i : lines.size();
    } else if (header < lines.size() && lines[i] == line) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      // A section left empty goes too, with the blank line that set it apart.
      const bool empty = header + 1 == lines.size() || (!lines[header + 1].empty() && lines[header + 1][0] == '[');
      if (empty) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header));
        if (header > 0 && lines[header - 1].empty())
          lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header) - 1);
      }
      break;
    }
  }
  return Joined(lines);
}

// HOME is used only when it is absolute, else the password entry's folder. A home of "/" becomes
// empty so that paths read "/.local/share" rather than "//.local/share".
FreedesktopShell::FreedesktopShell() {
  const char* h = std::getenv("HOME");
  if (h && h[0] == '/') {
    home_ = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home_ = pw->pw_dir;
  }
  home_ = StripTrailingSlashes(home_);
  if (home_ == "/") home_.clear();
  dataHome_ = EnvDir("XDG_DATA_HOME");
  if (dataHome_.empty()) dataHome_ = home_ + "/.local/share";
  configHome_ = EnvDir("XDG_CONFIG_HOME");
  if (configHome_.empty()) configHome_ = home_ + "/.config";
  dataHome_ = StripTrailingSlashes(dataHome_);
  configHome_ = StripTrailingSlashes(configHome_);
}

// The first XDG_DESKTOP_DIR line decides: the value runs to the last quote and a leading "$HOME"
// is replaced. A malformed, empty or relative value falls back to home_ + "/Desktop", and so does
// a file without the key.
std::string FreedesktopShell::DesktopFolder() const {
  // user-dirs.dirs holds lines like XDG_DESKTOP_DIR="$HOME/Schreibtisch".
  std::istringstream in(ReadFileOrEmpty(configHome_ + "/user-dirs.dirs"));
  for (std::string l; std::getline(in, l);) {
    const std::string key = "XDG_DESKTOP_DIR=\"";
    if (l.compare(0, key.size(), key) != 0) continue;
    const size_t end = l.rfind('"');
    if (end <= key.size()) break;
    std::string v = l.substr(key.size(), end - key.size());
    if (v.compare(0, 5, "$HOME") == 0)
      v = home_ + v.substr(5);
    else if (v.empty() || v[0] != '/')
      break;
    return StripTrailingSlashes(v);
  }
  return home_ + "/Desktop";
}

// The missing folders are collected walking upward, then recorded outermost first once they exist.
// For .../share/icons/hicolor where only .../share exists, icons is recorded and then hicolor, and
// folders that already existed are not recorded.
void FreedesktopShell::MakeDirs(const std::string& dir) {
  // Each folder made is recorded, from the outermost, so that removing the installation can
  // take it away again once it is empty.
  std::vector<std::string> missing;
  for (fs::path p = dir; !p.empty() && p != p.root_path() && !fs::exists(p); p = p.parent_path())
    missing.push_back(p.string());
  MakeDirsOrThrow(dir);
  for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    if (IsDir(*it)) written.Add({ManifestRecord::Kind::Folder, *it, 0, ""});
}

// The fingerprint of the text written is recorded, and executable files get mode 0755.
void FreedesktopShell::Write(const std::string& path, const std::string& text, bool executable) {
  WriteOrThrow(path, text, executable ? 0755 : 0);
  written.Add({ManifestRecord::Kind::File, path, Fingerprint::Of(text), ""});
}

namespace {
// The applications folder stands where the Programs folder of the shell's settings would:
// a data folder or an applications folder that cannot be found is reported as such.
void CheckMenuBase(const std::string& dataHome) {
  if (!IsDir(dataHome)) throw ShellError("Folder key \"" + dataHome + "\" not found");
  if (!IsDir(dataHome + "/applications")) throw ShellError("\"Programs\" item not found in registry");
}

constexpr const char* kMimePackage = "/mime/packages/zorbel-graphics.xml";
// Where older versions of the installer put the entries, and the ID they gave the program's.
constexpr const char* kOlderGroupFolder = "/applications/zorbel-graphics";
constexpr const char* kOlderProgramId = "zorbel-graphics-Zorb32.desktop";
}  // namespace

// A new account may have no applications folder yet; one that cannot be made is reported.
void FreedesktopShell::PrepareMenuBase() {
  std::error_code ec;
  if (!fs::exists(ApplicationsFolder(), ec)) {
    try {
      MakeDirs(ApplicationsFolder());
    } catch (const ShellError&) {
      // reported below, in the words of a missing menu base
    }
  }
  CheckMenuBase(dataHome_);
}

bool FreedesktopShell::GraphFilesRegistered() const { return fs::exists(dataHome_ + kMimePackage); }

// The file is written with WriteOrThrow rather than Write, so the manifest holds a DefaultApp
// record with the single line instead of a File record.
void FreedesktopShell::SetDefaultApplication() {
  MakeDirs(configHome_);
  const std::string mimeapps = configHome_ + "/mimeapps.list";
  WriteOrThrow(mimeapps, WithDefaultApplication(ReadFileOrEmpty(mimeapps), GraphMimeType, ProgramDesktopId), 0);
  written.Add(
      {ManifestRecord::Kind::DefaultApp, mimeapps, 0, std::string(GraphMimeType) + "=" + ProgramDesktopId + ";"});
}

// Entries of older versions would stand in the menu beside the new ones: they go, and a
// default application that named the older program entry names the new one.
void FreedesktopShell::RemoveOlderEntries() {
  const std::string older = dataHome_ + kOlderGroupFolder;
  std::error_code ec;
  // Removing the older folder fails quietly, into ec, while anything else is left in it.
  for (const char* name : {"Zorb32.desktop", "readme.desktop", "install.desktop"}) fs::remove(older + "/" + name, ec);
  fs::remove(older, ec);  // only when empty
  const std::string mimeapps = configHome_ + "/mimeapps.list";
  const std::string text = ReadFileOrEmpty(mimeapps);
  const std::string olderLine = std::string(GraphMimeType) + "=" + kOlderProgramId + ";";
  // When the older line was found, SetDefaultApplication rewrites that same line, since it names
  // the same type, with the new program ID.
  if (WithoutDefaultLine(text, olderLine) != Joined(Lines(text))) SetDefaultApplication();
}

// The entry is written before the menu is built, so it is listed itself. Each call rewrites the
// icon, the menu folder and the menu, which lists only those of the four known IDs that exist at
// that moment; entries of role Other are never in the group.
void FreedesktopShell::WriteMenuEntry(const std::string& id, const std::string& text) {
  PrepareMenuBase();
  Write(ApplicationsFolder() + "/" + id, text);

  // The entries name the icon by its theme name; a user's own theme folder provides it.
  const std::string icons = dataHome_ + "/icons/hicolor/scalable/apps";
  MakeDirs(icons);
  Write(icons + "/zorbel-graphics.svg", ProgramIconSvg);

  // The menu folder "Zorbel Graphics" holds the installation's entries.
  MakeDirs(dataHome_ + "/desktop-directories");
  Write(dataHome_ + "/desktop-directories/zorbel-graphics.directory",
        "[Desktop Entry]\nType=Directory\nVersion=1.0\nName=Zorbel Graphics\nIcon=zorbel-graphics\n");
  std::string menu =
      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
      "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>Zorbel Graphics</Name>\n"
      "    <Directory>zorbel-graphics.directory</Directory>\n    <Include>\n";
  for (const char* entry : {ProgramDesktopId, ReadMeDesktopId, InstallerDesktopId, UninstallDesktopId})
    if (fs::exists(ApplicationsFolder() + "/" + entry)) menu += "      <Filename>" + XmlEscape(entry) + "</Filename>\n";
  menu += "    </Include>\n  </Menu>\n</Menu>\n";
  const std::string menuDir = configHome_ + "/menus/applications-merged";
  MakeDirs(menuDir);
  Write(menuDir + "/zorbel-graphics.menu", menu);
}

std::string FreedesktopShell::CreateProgramsLink(const std::string& target, const std::string& workDir) {
  const EntryRole role = RoleOf(target);
  std::string mimeType;
  if (role == EntryRole::Program) {
    // Only for the program, and only when graph files were registered before, is the package
    // rewritten and the type named in the entry; Refresh runs only in that case.
    RemoveOlderEntries();
    // A registration made before stays: the entry keeps naming the type it opens, and the
    // type is this version's.
    if (GraphFilesRegistered()) {
      mimeType = GraphMimeType;
      Write(dataHome_ + kMimePackage, MimePackageXml);
    }
  }
  const std::string id = MenuEntryId(target);
  WriteMenuEntry(id, DesktopEntryText(role, target, workDir, mimeType));
  if (!mimeType.empty()) Refresh();
  return ApplicationsFolder() + "/" + id;
}

std::string FreedesktopShell::CreateUninstallLink(const std::string& installerPath, const std::string& installDir) {
  // installDir serves as the entry's working folder, appears in its comment and follows
  // "--uninstall" in its Exec line.
  WriteMenuEntry(UninstallDesktopId, DesktopEntryText(EntryRole::Uninstall, installerPath, installDir, ""));
  return ApplicationsFolder() + "/" + UninstallDesktopId;
}

std::string FreedesktopShell::CreateDesktopLink(const std::string& target, const std::string& workDir) {
  const std::string folder = DesktopFolder();
  MakeDirs(folder);
  // Launchers are named by LinkFileName, not by the menu ID.
  const std::string link = folder + "/" + LinkFileName(target);
  // Desktops start only launchers that are executable.
  Write(link, DesktopEntryText(RoleOf(target), target, workDir, ""), true);
  return link;
}

// The package and the entry naming the type are written, and the default is set, before Refresh,
// so the databases are rebuilt with all three in place.
void FreedesktopShell::RegisterGraphFiles(const std::string& programPath, const std::string& workDir) {
  PrepareMenuBase();
  MakeDirs(dataHome_ + "/mime/packages");
  Write(dataHome_ + kMimePackage, MimePackageXml);

  // The program's menu entry names the type it opens.
  WriteMenuEntry(ProgramDesktopId, DesktopEntryText(EntryRole::Program, programPath, workDir, GraphMimeType));
  SetDefaultApplication();
  Refresh();
}

// Each tool runs only when the folder it reads exists.
void FreedesktopShell::Refresh() {
  if (IsDir(dataHome_ + "/mime/packages")) RunToolIfPresent("update-mime-database", dataHome_ + "/mime");
  if (IsDir(ApplicationsFolder())) RunToolIfPresent("update-desktop-database", ApplicationsFolder());
}

void FreedesktopShell::RemoveDefaultApplication(const ManifestRecord& record) {
  const std::string text = ReadFileOrEmpty(record.path);
  const std::string without = WithoutDefaultLine(text, record.line);
  std::string error;
  // The file is rewritten only when the line was found, so an untouched file keeps its bytes,
  // carriage returns included.
  if (without != Joined(Lines(text))) WriteFileAtomically(record.path, without, error);
}
