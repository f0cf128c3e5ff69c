// install: copies the Zorbel Graphics distribution from its own folder into a folder the
// user chooses and adds the program to the desktop's menu; "install --uninstall FOLDER"
// removes such an installation again.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <string>
#include <vector>

#include "installer/FreedesktopShell.h"
#include "installer/InstallForm.h"
#include "qtplatform/QtPlatform.h"

namespace {
int RunUninstall(const InstallCommand& c, bool withWindow) {
  FreedesktopShell shell;
  if (withWindow &&
      Plat().MessageBox(UninstallQuestion(c.folder, c.all), MsgType::Confirmation, MbYes | MbNo) != MsgResult::Yes)
    return 1;
  const UninstallReport report = Uninstall(shell, c.folder, c.all);
  const std::string summary = UninstallSummary(report, c.folder);
  const bool ok = report.found && report.failed.empty();
  if (withWindow)
    Plat().MessageBox(summary, ok ? MsgType::Information : MsgType::Error, MbOK);
  else
    std::fprintf(ok ? stdout : stderr, "%s\n", summary.c_str());
  return ok ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  const InstallCommand command =
      ParseInstallCommand(std::vector<std::string>(argv + 1, argv + argc), QDir::currentPath().toStdString());
  switch (command.kind) {
    case InstallCommand::Kind::Help: std::fputs(InstallUsageText(), stdout); return 0;
    case InstallCommand::Kind::UsageError:
      std::fprintf(stderr, "install: %s\n%s", command.error.c_str(), InstallUsageText());
      return 2;
    case InstallCommand::Kind::Uninstall:
      if (command.yes) return RunUninstall(command, false);
      break;
    case InstallCommand::Kind::Dialog: break;
  }
  QApplication app(argc, argv);
  // Docks and task bars match the window to its menu entry by this name.
  QGuiApplication::setDesktopFileName(command.kind == InstallCommand::Kind::Uninstall
                                          ? "org.zorbel.Graphics.Uninstall"
                                          : "org.zorbel.Graphics.Installer");
  QtPlatform platform;
  SetPlatform(&platform);
  int rc;
  if (command.kind == InstallCommand::Kind::Uninstall) {
    rc = RunUninstall(command, true);
  } else {
    FreedesktopShell shell;
    const QString ownDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    InstallForm form(shell, ownDir.toStdString());
    form.show();
    rc = app.exec();
  }
  SetPlatform(nullptr);
  return rc;
}
