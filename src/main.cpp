// Zorb32: the graphing workbench.
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/Batch.h"
#include "gui/CommandLine.h"
#include "gui/MainFrame.h"
#include "qtplatform/QtPlatform.h"
#include "session/Session.h"

int main(int argc, char** argv) {
  const CommandLine cl = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  switch (cl.kind) {
    case CommandLine::Kind::Version: std::printf("%s\n", VersionText().c_str()); return 0;
    case CommandLine::Kind::Help: std::fputs(UsageText(), stdout); return 0;
    case CommandLine::Kind::UsageError: std::fprintf(stderr, "Zorb32: %s\n%s", cl.error.c_str(), UsageText()); return 2;
    case CommandLine::Kind::Batch: return RunBatchCommand(cl.qtOptions, cl.command);
    case CommandLine::Kind::Window: break;
  }
  // QApplication is given Qt's options alone; it keeps argc and argv for its lifetime.
  std::vector<std::string> qtArgs = {argv[0]};
  qtArgs.insert(qtArgs.end(), cl.qtOptions.begin(), cl.qtOptions.end());
  std::vector<char*> qtArgv;
  for (std::string& a : qtArgs) qtArgv.push_back(a.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(qtArgs.size());
  QApplication app(qtArgc, qtArgv.data());
  // Docks and task bars match the window to its menu entry (and its icon) by this name.
  QGuiApplication::setDesktopFileName("org.zorbel.Graphics");
  std::setlocale(LC_NUMERIC, "C");
  QtPlatform platform;
  SetPlatform(&platform);
  Session session;
  int rc;
  {
    MainFrame mainF(session);
    platform.SetMainWindow(&mainF);
    mainF.show();
    if (!cl.file.empty()) mainF.OpenCommandLine({QString::fromStdString(cl.file)});
    rc = app.exec();
  }
  SetPlatform(nullptr);
  return rc;
}
