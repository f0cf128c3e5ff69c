// The desktop services on a freedesktop.org desktop (GNOME, KDE, Xfce and the like):
// menu entries under $XDG_DATA_HOME/applications/zorbel-graphics/ gathered into the menu
// folder "Zorbel Graphics", a launcher in the XDG desktop folder, and ".gra" files as the
// shared-mime-info type application/x-zorbel-graphics with the program as their default.
#pragma once
#include <string>
#include <vector>

#include "installer/DesktopShell.h"

inline constexpr const char* GraphMimeType = "application/x-zorbel-graphics";
// The program's file name, and the menu entry that graph files open with.
inline constexpr const char* ProgramFileName = "Zorb32";
inline constexpr const char* ProgramDesktopId = "zorbel-graphics-Zorb32.desktop";

class FreedesktopShell : public DesktopShell {
public:
  // Reads HOME and the XDG variables of the environment.
  FreedesktopShell();

  std::string HomeDir() override { return home_; }
  void CreateMenuGroup() override;
  std::string CreateProgramsLink(const std::string& target, const std::string& workDir) override;
  std::string CreateDesktopLink(const std::string& target, const std::string& workDir) override;
  void RegisterGraphFiles(const std::string& programPath, const std::string& workDir) override;

  std::string DataHome() const { return dataHome_; }
  std::string ConfigHome() const { return configHome_; }
  std::string GroupFolder() const { return dataHome_ + "/applications/zorbel-graphics"; }
  // The XDG desktop folder: XDG_DESKTOP_DIR of user-dirs.dirs, else ~/Desktop.
  std::string DesktopFolder() const;

private:
  std::string home_, dataHome_, configHome_;
};

// Desktop-entry text rules.  A string value with its backslashes, line ends and tabs escaped.
std::string EscapeEntryValue(const std::string& s);
// One Exec argument in double quotes, with ", `, $ and \ escaped and % doubled.
std::string QuoteExecArg(const std::string& arg);
// The desktop entry that starts target (an executable) or opens it (any other file).
std::string DesktopEntryText(const std::string& target, const std::string& workDir, const std::string& mimeType);
// mimeapps.list text with mimeType's default application set to desktopId, the rest kept.
std::string WithDefaultApplication(const std::string& mimeapps, const std::string& mimeType,
                                   const std::string& desktopId);
