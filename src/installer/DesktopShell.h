// The desktop services the installer needs (menu folder, shortcuts, file-type registration)
// behind one interface, so the installation steps stay free of any one desktop's rules.
#pragma once
#include <stdexcept>
#include <string>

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
  // Makes the program group's folder in the applications menu; errors are ignored.
  virtual void CreateMenuGroup() = 0;
  // A menu entry for target in the program group, started in workDir; returns its path.
  virtual std::string CreateProgramsLink(const std::string& target, const std::string& workDir) = 0;
  // A launcher for target on the user's desktop; returns its path.
  virtual std::string CreateDesktopLink(const std::string& target, const std::string& workDir) = 0;
  // Makes graph files (".gra") open with programPath, which gets the file's path as its argument.
  virtual void RegisterGraphFiles(const std::string& programPath, const std::string& workDir) = 0;
};

// The link's file name: the target's file name without its extension, plus ".desktop"
// ("/x/readme.txt" -> "readme.desktop"; a leading "." does not start an extension).
std::string LinkFileName(const std::string& path);
