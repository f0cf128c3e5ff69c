/*
 * Answers F1 through an event filter installed on the whole application. Over an open pop-up menu,
 * the highlighted action's topic is shown. Otherwise the topic comes from the active modal dialog
 * or active window, climbing parents to the first widget that carries one.
 */
#include "gui/HelpKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>

#include "base/Platform.h"
#include "qtplatform/HelpTopicProperty.h"

HelpTopic HelpTopicOf(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (HasHelpTopic(w)) return OwnHelpTopic(w);
  return HelpTopic::Contents;
}

HelpKey::HelpKey(QWidget* frame, QMdiArea* area) : QObject(frame), frame_(frame), area_(area) {
  qApp->installEventFilter(this);
}

bool HelpKey::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 && obj->isWidgetType()) {
    // Over an open menu: the topic of the highlighted command.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      QAction* a = menu->activeAction();
      if (a && HasHelpTopic(a)) {
        Plat().ShowHelp(OwnHelpTopic(a));
        return true;
      }
    }
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    // When the main frame itself is active, its active child's widget is asked instead, and the
    // frame only when no child is active.
    if (w == frame_) {
      QMdiSubWindow* sub = area_->activeSubWindow();
      w = sub && sub->widget() ? sub->widget() : frame_;
    }
    Plat().ShowHelp(HelpTopicOf(w));
    return true;
  }
  return QObject::eventFilter(obj, e);
}
