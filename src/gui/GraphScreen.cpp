#include "gui/GraphScreen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "graph/GraphDraw.h"
#include "gui/GraphWindow.h"
#include "gui/RasterCanvas.h"
#include "gui/ScaledCanvas.h"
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

namespace {
// The device pixels per logical pixel where the window is (the application's before it is
// shown): 1.5 at QT_SCALE_FACTOR=1.5 or on a screen scaled so.
double PixelRatio(const QWidget* w) {
  if (w) return w->devicePixelRatioF();
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return app->devicePixelRatio();
  return 1;
}

int Device(int logical, double ratio) { return static_cast<int>(std::ceil(logical * ratio)); }
}  // namespace

void GraphScreen::EnsureBitmap(const ScreenMetrics& m, double ratio) {
  const int32_t cls = ScreenClassOf(m.width);
  if (cls != session_.View.ScreenClass || Bitmap().isNull() || ratio != ratio_) {
    session_.View.ScreenClass = cls;
    ratio_ = ratio;
    bitmaps_[shown_] = NewRasterImage(Device(std::max(1, m.width), ratio),
                                      Device(std::max(1, m.height - 2 * m.menuBar), ratio));
    bitmaps_[shown_].setDevicePixelRatio(ratio);
    bitmaps_[1 - shown_] = QImage();
  }
}

void GraphScreen::Setup() {
  bitmaps_[0] = bitmaps_[1] = QImage();
  EnsureBitmap(CurrentScreenMetrics(), PixelRatio(nullptr));
}

void GraphScreen::Draw(GraphWindow* win) {
  if (drawing_) return;  // the enlargement below resizes the window, which asks for a redraw
  drawing_ = true;
  const ScreenMetrics m = CurrentScreenMetrics();
  EnsureBitmap(m, PixelRatio(win));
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
  // The canvas paints device pixels (its text painter would scale once more by a ratio the
  // image carried); the image is told its ratio once drawn.
  bmp.setDevicePixelRatio(1);
  bmp.fill(Qt::black);
  {
    GraphTarget t = session_.ScreenTarget(outer.width(), outer.height() - 2 * m.menuBar);
    t.StoreLayout = true;
    if (ratio_ == 1) {
      RasterCanvas canvas(bmp, 96);
      session_.DrawGraphOn(canvas, t);
    } else {
      RasterCanvas device(bmp, static_cast<int32_t>(std::lround(96 * ratio_)));
      ScaledCanvas canvas(device, ratio_);
      session_.DrawGraphOn(canvas, t);
    }
  }
  bmp.setDevicePixelRatio(ratio_);
  shown_ = 1 - shown_;
  if (win) win->ShowPicture(bmp);
  drawing_ = false;
}

QImage GraphScreen::SavedPicture() {
  const int w = std::max(1, session_.GraphWidth), h = std::max(1, session_.GraphHeight);
  if (ratio_ == 1) return Bitmap().copy(0, 0, w, h);
  // Drawn again as a screen of ratio 1 draws it; the layout of the window stays as it is.
  QImage picture = NewRasterImage(w, h);
  if (picture.isNull()) return picture;
  picture.fill(Qt::black);
  RasterCanvas canvas(picture, 96);
  const GraphTarget t = session_.ScreenTarget(w, h - 2 * CurrentScreenMetrics().menuBar);
  session_.DrawGraphOn(canvas, t);
  return picture;
}
