#include "gui/GraphScreen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "graph/GraphDraw.h"
#include "gui/GraphWindow.h"
#include "gui/RasterCanvas.h"
#include "session/Session.h"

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

void GraphScreen::EnsureBitmap(const ScreenMetrics& m) {
  const int32_t cls = ScreenClassOf(m.width);
  if (cls != session_.View.ScreenClass || Bitmap().isNull()) {
    session_.View.ScreenClass = cls;
    bitmaps_[shown_] = NewRasterImage(std::max(1, m.width), std::max(1, m.height - 2 * m.menuBar));
    bitmaps_[1 - shown_] = QImage();
  }
}

void GraphScreen::Setup() {
  bitmaps_[0] = bitmaps_[1] = QImage();
  EnsureBitmap(CurrentScreenMetrics());
}

void GraphScreen::Draw(GraphWindow* win) {
  if (drawing_) return;  // the enlargement below resizes the window, which asks for a redraw
  drawing_ = true;
  const ScreenMetrics m = CurrentScreenMetrics();
  EnsureBitmap(m);
  if (win) win->EnsureOuterSize(160, 120);
  QSize outer(session_.GraphWidth, session_.GraphHeight);
  if (win) outer = win->OuterGeometry().size();
  outer = outer.expandedTo(QSize(160, 120));
  session_.GraphWidth = outer.width();
  session_.GraphHeight = outer.height();

  // The bitmap the window is not showing, made like the one it shows (null, and drawn as
  // nothing, when memory is short).
  QImage& bmp = bitmaps_[1 - shown_];
  if (bmp.size() != Bitmap().size()) bmp = NewRasterImage(Bitmap().width(), Bitmap().height());
  bmp.fill(Qt::black);
  {
    RasterCanvas canvas(bmp, 96);
    GraphTarget t = session_.ScreenTarget(outer.width(), outer.height() - 2 * m.menuBar);
    t.StoreLayout = true;
    session_.DrawGraphOn(canvas, t);
  }
  shown_ = 1 - shown_;
  if (win) win->ShowPicture(bmp);
  drawing_ = false;
}
