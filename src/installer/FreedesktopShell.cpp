#include "installer/FreedesktopShell.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/AtomicFile.h"
#include "base/PathText.h"
#include "installer/ProgramIcon.h"

extern char** environ;

namespace fs = std::filesystem;

std::string LinkFileName(const std::string& path) {
  std::string name = FileNamePart(path);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name + ".desktop";
}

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
std::string EnvDir(const char* name) {
  const char* v = std::getenv(name);
  // Relative XDG paths are invalid and must be ignored.
  return v && v[0] == '/' ? std::string(v) : std::string();
}

std::string StripTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

bool IsDir(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsExecutableFile(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

std::string Stem(const std::string& path) {
  std::string n = LinkFileName(path);
  return n.substr(0, n.size() - 8);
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

void WriteOrThrow(const std::string& path, const std::string& text, mode_t mode = 0) {
  std::string error;
  if (!WriteFileAtomically(path, text, error)) throw ShellError("The file " + path + " could not be written: " + error);
  if (mode != 0 && ::chmod(path.c_str(), mode) != 0)
    throw ShellError("The file " + path + " could not be made executable: " + std::strerror(errno));
}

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

std::string ReadFileOrEmpty(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

std::string DesktopEntryText(const std::string& target, const std::string& workDir, const std::string& mimeType) {
  const std::string stem = Stem(target);
  const bool program = stem == ProgramFileName;
  std::string exec, icon;
  if (IsExecutableFile(target)) {
    exec = QuoteExecArg(target) + (program ? " %f" : "");
    icon = program ? "zorbel-graphics" : "system-software-install";
  } else {
    exec = "xdg-open " + QuoteExecArg(target);
    icon = "text-x-generic";
  }
  std::string t = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  t += "Name=" + EscapeEntryValue(stem) + "\n";
  if (program) t += "GenericName=Zorbel Graphics\n";
  if (!workDir.empty()) t += "Comment=" + EscapeEntryValue(workDir) + "\n";
  t += "Exec=" + EscapeEntryValue(exec) + "\n";
  if (!workDir.empty()) t += "Path=" + EscapeEntryValue(workDir) + "\n";
  t += "Icon=" + icon + "\nTerminal=false\n";
  if (!mimeType.empty()) t += "MimeType=" + mimeType + ";\n";
  return t;
}

std::string WithDefaultApplication(const std::string& mimeapps, const std::string& mimeType,
                                   const std::string& desktopId) {
  std::vector<std::string> lines;
  std::istringstream in(mimeapps);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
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
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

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

void FreedesktopShell::CreateMenuGroup() {
  std::error_code ec;
  fs::create_directories(GroupFolder(), ec);
}

namespace {
// The applications folder stands where the Programs folder of the shell's settings would:
// a data folder or an applications folder that cannot be found is reported as such.
void CheckMenuBase(const std::string& dataHome) {
  if (!IsDir(dataHome)) throw ShellError("Folder key \"" + dataHome + "\" not found");
  if (!IsDir(dataHome + "/applications")) throw ShellError("\"Programs\" item not found in registry");
}
}  // namespace

std::string FreedesktopShell::CreateProgramsLink(const std::string& target, const std::string& workDir) {
  CheckMenuBase(dataHome_);
  MakeDirsOrThrow(GroupFolder());
  const std::string link = GroupFolder() + "/" + LinkFileName(target);
  WriteOrThrow(link, DesktopEntryText(target, workDir, ""));

  // The entries name the icon by its theme name; a user's own theme folder provides it.
  const std::string icons = dataHome_ + "/icons/hicolor/scalable/apps";
  MakeDirsOrThrow(icons);
  WriteOrThrow(icons + "/zorbel-graphics.svg", ProgramIconSvg);

  // The menu folder "Zorbel Graphics" holds every entry of the group folder.
  MakeDirsOrThrow(dataHome_ + "/desktop-directories");
  WriteOrThrow(dataHome_ + "/desktop-directories/zorbel-graphics.directory",
               "[Desktop Entry]\nType=Directory\nVersion=1.0\nName=Zorbel Graphics\nIcon=zorbel-graphics\n");
  std::vector<std::string> ids;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(GroupFolder(), ec)) {
    const std::string n = e.path().filename().string();
    if (n.size() > 8 && n.compare(n.size() - 8, 8, ".desktop") == 0) ids.push_back("zorbel-graphics-" + n);
  }
  std::sort(ids.begin(), ids.end());
  std::string menu =
      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
      "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>Zorbel Graphics</Name>\n"
      "    <Directory>zorbel-graphics.directory</Directory>\n    <Include>\n";
  for (const std::string& id : ids) menu += "      <Filename>" + XmlEscape(id) + "</Filename>\n";
  menu += "    </Include>\n  </Menu>\n</Menu>\n";
  const std::string menuDir = configHome_ + "/menus/applications-merged";
  MakeDirsOrThrow(menuDir);
  WriteOrThrow(menuDir + "/zorbel-graphics.menu", menu);
  return link;
}

std::string FreedesktopShell::CreateDesktopLink(const std::string& target, const std::string& workDir) {
  const std::string folder = DesktopFolder();
  MakeDirsOrThrow(folder);
  const std::string link = folder + "/" + LinkFileName(target);
  // Desktops start only launchers that are executable.
  WriteOrThrow(link, DesktopEntryText(target, workDir, ""), 0755);
  return link;
}

void FreedesktopShell::RegisterGraphFiles(const std::string& programPath, const std::string& workDir) {
  CheckMenuBase(dataHome_);
  const std::string packages = dataHome_ + "/mime/packages";
  MakeDirsOrThrow(packages);
  WriteOrThrow(packages + "/zorbel-graphics.xml",
               std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                           "  <mime-type type=\"") +
                   GraphMimeType +
                   "\">\n"
                   "    <comment>Zorbel Graphics graph</comment>\n"
                   "    <generic-icon name=\"zorbel-graphics\"/>\n"
                   "    <glob pattern=\"*.gra\"/>\n"
                   "  </mime-type>\n"
                   "</mime-info>\n");

  // The program's menu entry names the type it opens.
  MakeDirsOrThrow(GroupFolder());
  const std::string entry = GroupFolder() + "/" + LinkFileName(programPath);
  WriteOrThrow(entry, DesktopEntryText(programPath, workDir, GraphMimeType));

  MakeDirsOrThrow(configHome_);
  const std::string mimeapps = configHome_ + "/mimeapps.list";
  WriteOrThrow(mimeapps, WithDefaultApplication(ReadFileOrEmpty(mimeapps), GraphMimeType,
                                                "zorbel-graphics-" + LinkFileName(programPath)));

  RunToolIfPresent("update-mime-database", dataHome_ + "/mime");
  RunToolIfPresent("update-desktop-database", dataHome_ + "/applications");
}
