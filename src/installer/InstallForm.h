// The installer's one window: the directory field (which also shows the progress and the
// final message), the group caption as status line, and Install, OK and Cancel.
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
  void CloseClick();    // "OK" and "Cancel"

  Installer& Engine() { return installer_; }
  QGroupBox* directoryGroup;
  QLineEdit* pathEdit;
  QPushButton *installButton, *okButton, *cancelButton;

private:
  void ShowView();
  Installer installer_;
};
