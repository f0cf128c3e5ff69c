// The desktop services the installer needs (menu entries, launcher, file-type registration)
// behind one interface, so the installation steps stay free of any one desktop's rules.
#pragma once
#include <stdexcept>
#include <string>

#include "installer/Manifest.h"

// An error of a shortcut or registration step; its text is shown to the user as it is.
class ShellError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class DesktopShell {
public:
  virtual ~DesktopShell() = default;
  // The user's home directory, without a trailing separator.
  virtual std::string HomeDir() = 0;
  // A menu entry for target in the program group, started in workDir; returns its path.
  virtual std::string CreateProgramsLink(const std::string& target, const std::string& workDir) = 0;
  // A menu entry in the program group that removes the installation in installDir with
  // the installer at installerPath; returns its path.
  virtual std::string CreateUninstallLink(const std::string& installerPath, const std::string& installDir) = 0;
  // A launcher for target on the user's desktop; returns its path.
  virtual std::string CreateDesktopLink(const std::string& target, const std::string& workDir) = 0;
  // Makes graph files (".gra") open with programPath, which gets the file's path as its argument.
  virtual void RegisterGraphFiles(const std::string& programPath, const std::string& workDir) = 0;
  // Undoes a default-application setting the shell made (a DefaultApp record), if it is
  // still as the shell made it.
  virtual void RemoveDefaultApplication(const ManifestRecord& record) = 0;
  // Brings the desktop's MIME and menu caches up to date after files were removed.
  virtual void Refresh() = 0;

  // Everything the shell has written, for the installation's manifest.
  Manifest written;
};

// The link's file name: the target's file name without its extension, plus ".desktop"
// ("/x/readme.txt" -> "readme.desktop"; a leading "." does not start an extension).
std::string LinkFileName(const std::string& path);
