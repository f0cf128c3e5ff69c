// The installer's one window: the directory field (which also shows the progress and the
// final message) with Browse… to pick the folder, the group caption as status line, and
// Install, OK and Cancel.  Enter in the field installs.
#pragma once
#include <QDialog>

#include "installer/Installer.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

class InstallForm : public QDialog {
public:
  InstallForm(DesktopShell& shell, const std::string& ownDir, QWidget* parent = nullptr);

  void InstallClick();  // "Install"
  void BrowseClick();   // "Browse…": a folder dialog, run as a modal dialog of the platform
  void CloseClick();    // "OK" and "Cancel"

  Installer& Engine() { return installer_; }
  QGroupBox* directoryGroup;
  QLineEdit* pathEdit;
  QPushButton *browseButton, *installButton, *okButton, *cancelButton;

private:
  void ShowView();
  Installer installer_;
};
