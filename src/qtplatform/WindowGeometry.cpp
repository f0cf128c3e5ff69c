/*
 * Sizes and places top-level windows with Qt. SetFixedBorder rewrites a dialog's window flags and,
 * when the dialog's size is not yet fixed, attaches a one-shot FixSizeOnShow filter that freezes
 * the size at the first Show event. FrameMarginsOf reads the window manager's frame margins
 * through OwnMargins, and borrows another window's margins when this window is not framed yet.
 * FrameSizeOf and KeepOnScreen add those margins to the client size. KeepOnScreen takes the screen
 * area from AvailableScreenArea and clamps the framed rectangle with FitInto.
 */
#include "qtplatform/WindowGeometry.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {
// Fixes a dialog's size at its first showing, once its layout has given it its final size.
class FixSizeOnShow : public QObject {
public:
  using QObject::QObject;
  // Returning false lets the Show event reach the dialog. The filter then removes itself and is
  // deleted later, so only the first showing fixes the size.
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      auto* w = static_cast<QWidget*>(obj);
      if (w->minimumSize() != w->maximumSize()) w->setFixedSize(w->size());
      obj->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

// Returns empty margins unless w is a top-level window that has a native handle, is created and is
// visible. Only then are the handle's frame margins read.
QMargins OwnMargins(const QWidget* w) {
  if (!w || !w->isWindow()) return {};
  const QWindow* h = w->windowHandle();
  if (!h || !w->testAttribute(Qt::WA_WState_Created) || !w->isVisible()) return {};
  return h->frameMargins();
}
}  // namespace

void SetFixedBorder(QDialog* dialog) {
  // Only the stay-on-top flag is carried over, because setWindowFlags replaces all the others.
  const Qt::WindowFlags keep = dialog->windowFlags() & Qt::WindowStaysOnTopHint;
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint | keep);
  dialog->setSizeGripEnabled(false);
  if (dialog->minimumSize() != dialog->maximumSize()) dialog->installEventFilter(new FixSizeOnShow(dialog));
}

QMargins FrameMarginsOf(const QWidget* window, const QWidget* sameKind) {
  const QMargins own = OwnMargins(window);
  if (!own.isNull()) return own;
  if (sameKind) return OwnMargins(sameKind->window());
  return {};
}

QSize FrameSizeOf(const QWidget* window, const QWidget* sameKind) {
  return window->size().grownBy(FrameMarginsOf(window, sameKind));
}

// Example: r is 800x600 at (900,100) and area is (0,0,1024,768). The width stays 800. The right
// edge, 1699, is beyond 1023, so r moves to left 224 and ends at (224,100).
QRect FitInto(QRect r, const QRect& area) {
  r.setWidth(std::min(r.width(), area.width()));
  r.setHeight(std::min(r.height(), area.height()));
  if (r.right() > area.right()) r.moveRight(area.right());
  if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
  if (r.left() < area.left()) r.moveLeft(area.left());
  if (r.top() < area.top()) r.moveTop(area.top());
  return r;
}

QRect AvailableScreenArea(const QWidget* window) {
  const QScreen* s = window ? window->screen() : nullptr;
  if (!s) s = QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect();
}

void KeepOnScreen(QWidget* window) {
  QRect area = AvailableScreenArea(window);
  if (area.isEmpty()) return;
  const QMargins m = FrameMarginsOf(window);
  const QRect frame(window->pos(), window->size().grownBy(m));
  // A window of fixed size is only moved: where it is larger than the screen, its top-left
  // part, title bar first, stays on it.
  const bool fixed = window->minimumSize() == window->maximumSize();
  if (fixed) area.setSize(area.size().expandedTo(frame.size()));
  const QRect fitted = FitInto(frame, area);
  // The fitted size is shrunk by the margins because resize takes a client size. The move uses the
  // frame's top-left, since a top-level window's pos() includes its frame.
  if (fitted.size() != frame.size()) window->resize(fitted.size().shrunkBy(m));
  if (fitted.topLeft() != frame.topLeft()) window->move(fitted.topLeft());
}
