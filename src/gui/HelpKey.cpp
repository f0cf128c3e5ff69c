#include "gui/HelpKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "base/Platform.h"

int HelpContextOf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    const QVariant v = w->property("HelpContext");
    if (v.isValid()) return v.toInt();
  }
  return 100;
}

HelpKey::HelpKey(QWidget* frame, QMdiArea* area) : QObject(frame), frame_(frame), area_(area) {
  qApp->installEventFilter(this);
}

bool HelpKey::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 && obj->isWidgetType()) {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    if (w == frame_) {
      QMdiSubWindow* sub = area_->activeSubWindow();
      w = sub && sub->widget() ? sub->widget() : frame_;
    }
    Plat().ShowHelp(HelpContextOf(w));
    return true;
  }
  return QObject::eventFilter(obj, e);
}
