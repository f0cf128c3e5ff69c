// Zorb32: the graphing workbench.
#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "gui/Batch.h"
#include "gui/MainFrame.h"
#include "gui/QtPlatform.h"
#include "session/Session.h"

int main(int argc, char** argv) {
  if (IsBatchCommand(argc, argv)) {
    // Batch commands draw off-screen and need no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RunBatchCommand(argc, argv);
  }
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QtPlatform platform;
  SetPlatform(&platform);
  Session session;
  int rc;
  {
    MainFrame mainF(session);
    platform.SetMainWindow(&mainF);
    mainF.show();
    QStringList args = QApplication::arguments();
    args.removeFirst();
    mainF.openCommandLine(args);
    rc = app.exec();
  }
  SetPlatform(nullptr);
  return rc;
}
