#include "gui/GraphScreen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "session/Session.h"
#include "graph/GraphDraw.h"
#include "gui/GraphWindow.h"
#include "gui/RasterCanvas.h"

QImage& GraphBitmap() {
  static QImage bitmap;
  return bitmap;
}

namespace {
int MenuBarHeight() {
  static int height = -1;
  if (height < 0) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QMenuBar bar;
      bar.addMenu("&File");
      height = bar.sizeHint().height();
    } else {
      height = 20;
    }
  }
  return height;
}

void EnsureBitmap(const ScreenMetrics& m) {
  Session& app = App();
  const int32_t cls = ScreenClassOf(m.width);
  QImage& bmp = GraphBitmap();
  if (cls != app.ScreenClass || bmp.isNull()) {
    app.ScreenClass = cls;
    bmp = QImage(std::max(1, m.width), std::max(1, m.height - 2 * m.menuBar), QImage::Format_RGB32);
  }
}
}  // namespace

ScreenMetrics CurrentScreenMetrics() {
  ScreenMetrics m;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
      m.width = s->size().width();
      m.height = s->size().height();
    }
    m.menuBar = MenuBarHeight();
  }
  return m;
}

void SetupGraphScreen() {
  const ScreenMetrics m = CurrentScreenMetrics();
  GraphBitmap() = QImage();
  EnsureBitmap(m);
}

void DrawGraph() {
  static bool drawing = false;
  if (drawing) return;  // the enlargement below resizes the window, which asks for a redraw
  drawing = true;
  Session& app = App();
  const ScreenMetrics m = CurrentScreenMetrics();
  EnsureBitmap(m);
  GraphWindow* win = GraphWindow::Instance();
  if (win) win->EnsureOuterSize(160, 120);
  QSize outer(app.GraphWidth, app.GraphHeight);
  if (win) outer = win->OuterGeometry().size();
  outer = outer.expandedTo(QSize(160, 120));
  app.GraphWidth = outer.width();
  app.GraphHeight = outer.height();

  QImage& bmp = GraphBitmap();
  bmp.fill(Qt::black);
  {
    RasterCanvas canvas(bmp, 96);
    GraphTarget t = GraphTarget::Screen(outer.width(), outer.height() - 2 * m.menuBar);
    t.StoreLayout = true;
    DrawGraph(canvas, t);
  }
  if (win) win->ShowPicture(bmp);
  drawing = false;
}
