// The installation steps, free of any window: the form shows `view` and forwards its two
// buttons here.  Files are copied from the installer's own folder into the chosen folder,
// then the menu entries, the desktop launcher and the graph-file registration are made
// through the desktop shell.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "installer/DesktopShell.h"

// One file of the distribution, the progress step after which it is copied, and whether it
// is a program file (the programs and the help) rather than the user's data (the
// configuration file, the samples and the notes, which the user may have changed).
struct DistributionFile {
  const char* name;
  int step;
  bool program = false;
};
const std::vector<DistributionFile>& DistributionFiles();

// The texts and states of the dialog's controls.
struct InstallerView {
  std::string path;     // the directory field; also the progress bar and the final message
  std::string caption;  // the group's caption; also the status line
  bool installShown = true, cancelShown = true, okShown = false, pathReadOnly = false;
};

// Copies one file so that the target name only ever holds a complete copy, with the
// program's safe write (InstallFileAtomically): the bytes go to a temporary file beside it,
// which replaces the target once written and synced.  Keeps the source's permission bits.
// Returns 0 or the system's error code (errno); fingerprint, when given, gets the bytes'
// fingerprint after a successful copy.
int CopyFileSafely(const std::string& from, const std::string& to, uint64_t* fingerprint = nullptr);

// The user's files among the distribution: the configuration and the sample graph and data
// files.  An uninstallation keeps them unless asked to remove them.
bool IsUserFile(const std::string& name);

// What an uninstallation did.
struct UninstallReport {
  bool found = false;                // the installation's manifest was read
  std::vector<std::string> removed;  // files removed
  std::vector<std::string> kept;     // the user's files, and files changed since they were written
  std::vector<std::string> failed;   // files that could not be removed, each with the reason
};
// Removes what the installation in installDir wrote, as its manifest lists it: each file that
// still holds what was written, the user's files too when removeUserFiles is set, the
// default-application setting, and the folder when nothing else is left in it.  Without a
// manifest nothing is touched.
UninstallReport Uninstall(DesktopShell& shell, const std::string& installDir, bool removeUserFiles);

class Installer {
public:
  // ownDir: the folder that holds the running installer and the distribution.
  Installer(DesktopShell& shell, std::string ownDir);

  // At start: the menu group's folder and the proposed installation directory.
  void Start();
  // "Install": takes the directory from view.path and runs every step.
  void Install();

  InstallerView view;
  std::function<void()> repaint;  // shows the view at once, while the steps go on

  const std::string& InstallDir() const { return installDir_; }
  const std::string& HomeDir() const { return homeDir_; }
  int FailureCode() const { return failureCode_; }

private:
  void Progress(int units);
  // false: the user said No, or the folder cannot be used.  update: a prior copy is to be
  // updated (its program files only).
  bool PrepareDirectory(bool& update);
  // Every file, or with onlyProgram the program files alone (an update of a prior copy keeps
  // the user's configuration and samples as they are).
  void CopyFiles(bool onlyProgram);
  void MakeShortcuts();
  void Finish();
  // Writes the installation's manifest: a prior one's records, what was made since, and what
  // the shell wrote.
  void SaveManifest();

  DesktopShell& shell_;
  std::string ownDir_, homeDir_, installDir_;
  int failureCode_ = 0;
  Manifest made_;  // the folder and the files copied
};

// The installer's command line: no arguments open the dialog (Qt's own options may be
// given); "--uninstall FOLDER [--all] [--yes]" removes the installation in FOLDER, asking
// first unless --yes is given; --all removes the user's files too.
struct InstallCommand {
  enum class Kind { Dialog, Uninstall, Help, UsageError } kind = Kind::Dialog;
  std::string folder;  // absolute, without a trailing separator
  bool all = false, yes = false;
  std::string error;
};
InstallCommand ParseInstallCommand(const std::vector<std::string>& args, const std::string& currentDir);
const char* InstallUsageText();
// The question asked before an uninstallation, and what it did, in words.
std::string UninstallQuestion(const std::string& folder, bool all);
std::string UninstallSummary(const UninstallReport& report, const std::string& folder);
