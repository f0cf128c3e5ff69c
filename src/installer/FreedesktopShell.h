// The desktop services on a freedesktop.org desktop (GNOME, KDE, Xfce and the like): menu
// entries in $XDG_DATA_HOME/applications, named by reverse-DNS desktop-file IDs that every
// tool reads alike and the package uses too, gathered into the menu folder "Zorbel
// Graphics"; a launcher in the XDG desktop folder; and ".gra" files as the shared-mime-info
// type application/x-zorbel-graphics with the program as their default.
#pragma once
#include <string>
#include <vector>

#include "installer/DesktopShell.h"

inline constexpr const char* GraphMimeType = "application/x-zorbel-graphics";
// The program's file name, and the desktop-file IDs of the menu entries.
inline constexpr const char* ProgramFileName = "Zorb32";
inline constexpr const char* ProgramDesktopId = "org.zorbel.Graphics.desktop";
inline constexpr const char* InstallerDesktopId = "org.zorbel.Graphics.Installer.desktop";
inline constexpr const char* ReadMeDesktopId = "org.zorbel.Graphics.ReadMe.desktop";
inline constexpr const char* UninstallDesktopId = "org.zorbel.Graphics.Uninstall.desktop";

// What a menu entry or launcher is for; it decides the entry's name, comment and command.
enum class EntryRole { Program, Installer, ReadMe, Uninstall, Other };
// The role of an entry for target, by the target's file name.
EntryRole RoleOf(const std::string& target);
// The desktop-file ID of the menu entry for target.
std::string MenuEntryId(const std::string& target);

class FreedesktopShell : public DesktopShell {
public:
  // Reads HOME and the XDG variables of the environment.
  FreedesktopShell();

  std::string HomeDir() override { return home_; }
  std::string CreateProgramsLink(const std::string& target, const std::string& workDir) override;
  std::string CreateUninstallLink(const std::string& installerPath, const std::string& installDir) override;
  std::string CreateDesktopLink(const std::string& target, const std::string& workDir) override;
  void RegisterGraphFiles(const std::string& programPath, const std::string& workDir) override;
  void RemoveDefaultApplication(const ManifestRecord& record) override;
  void Refresh() override;

  std::string DataHome() const { return dataHome_; }
  std::string ConfigHome() const { return configHome_; }
  std::string ApplicationsFolder() const { return dataHome_ + "/applications"; }
  // The XDG desktop folder: XDG_DESKTOP_DIR of user-dirs.dirs, else ~/Desktop.
  std::string DesktopFolder() const;

private:
  void MakeDirs(const std::string& dir);
  void PrepareMenuBase();
  void Write(const std::string& path, const std::string& text, bool executable = false);
  void WriteMenuEntry(const std::string& id, const std::string& text);
  void SetDefaultApplication();
  bool GraphFilesRegistered() const;
  void RemoveOlderEntries();

  std::string home_, dataHome_, configHome_;
};

// Desktop-entry text rules.  A string value with its backslashes, line ends and tabs escaped.
std::string EscapeEntryValue(const std::string& s);
// One Exec argument in double quotes, with ", `, $ and \ escaped and % doubled.
std::string QuoteExecArg(const std::string& arg);
// The Exec command that starts program with args (each quoted).  A program path that is not
// one plain word is started through env: GLib looks the program up before it expands the
// field codes (a "%%" would stay in the path), and xdg-utils takes the command's first word
// as it stands, quotes and all.  env is given the path once every launcher has read it.
std::string ExecCommand(const std::string& program, const std::vector<std::string>& args = {});
// The desktop entry of role for target (an executable is started, any other file opened),
// in workDir; mimeType, when given, is the type the entry opens.  For Uninstall, target is
// the installer and workDir the installation to remove.
std::string DesktopEntryText(EntryRole role, const std::string& target, const std::string& workDir,
                             const std::string& mimeType);
// mimeapps.list text with mimeType's default application set to desktopId, the rest kept.
std::string WithDefaultApplication(const std::string& mimeapps, const std::string& mimeType,
                                   const std::string& desktopId);
// mimeapps.list text without line in its [Default Applications] section, the rest kept.
std::string WithoutDefaultLine(const std::string& mimeapps, const std::string& line);
