/*
 * Readies a new session before the first window: exponent log labels, whether the condensed graph
 * font is installed, configuration and recent-files paths from the executable's path, the screen
 * class and default graph settings.
 */
#include "gui/StartUp.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include "files/Config.h"
#include "files/RecentFiles.h"
#include "graph/GraphDraw.h"
#include "session/Session.h"

void PrepareSession(Session& session) {
  session.Doc.Graph.LogLabelsExp = true;
  session.View.CondensedFontPresent = QFontDatabase::families().contains("Abadi MT Condensed Extra Bold");
  session.ConfigPath = ConfigPathFor(QCoreApplication::applicationFilePath().toStdString());
  session.RecentFilesPath = RecentFilesPathFor(session.ConfigPath);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, the class is taken for a width of 1024.
  session.View.ScreenClass = ScreenClassOf(screen ? screen->geometry().width() : 1024);
  ResetGraphSettings(session.Doc.Graph);
  session.Closing = false;
}
