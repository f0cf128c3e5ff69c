// install: copies the Zorbel Graphics distribution from its own folder into a folder the
// user chooses and adds the program to the desktop's menu.
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>

#include "installer/FreedesktopShell.h"
#include "installer/InstallForm.h"
#include "qtplatform/QtPlatform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QtPlatform platform;
  SetPlatform(&platform);
  int rc;
  {
    FreedesktopShell shell;
    const QString ownDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    InstallForm form(shell, ownDir.toStdString());
    form.show();
    rc = app.exec();
  }
  SetPlatform(nullptr);
  return rc;
}
