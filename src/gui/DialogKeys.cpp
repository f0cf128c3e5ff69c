/*
 * Installs one keyboard handler per dialog, as a child QObject that filters events on the dialog
 * and on each control of the focus order it is given. Tab and Shift+Tab walk those stops round and
 * round, and a QGroupBox of radio buttons counts as one stop. Escape on the dialog presses Cancel
 * or OK, or else rejects the dialog. Install clears the default and auto-default flags of every
 * push button so that only the chosen button answers Enter, and it repeats the same order as Qt's
 * own tab chain. The dialog's Show event runs FocusFirst, and Of finds the handler again among the
 * dialog's children.
 */
#include "gui/DialogKeys.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

namespace {
// Only a QGroupBox yields its radio buttons; any other widget gives an empty list and is treated
// as a single control.
std::vector<QAbstractButton*> RadioButtonsOf(QWidget* stop) {
  std::vector<QAbstractButton*> out;
  if (qobject_cast<QGroupBox*>(stop))
    for (QRadioButton* r : stop->findChildren<QRadioButton*>()) out.push_back(r);
  return out;
}

bool CanTakeFocus(const QWidget* w) {
  // The focus policy must include Qt::TabFocus, so labels and other widgets with NoFocus or
  // ClickFocus are passed over.
  return w && w->isEnabled() && !w->isHidden() && (w->focusPolicy() & Qt::TabFocus);
}
}  // namespace

DialogKeys::DialogKeys(QDialog* dialog, std::vector<QWidget*> order, QPushButton* ok, QPushButton* cancel)
    : QObject(dialog), dialog_(dialog), order_(std::move(order)), ok_(ok), cancel_(cancel) {}

DialogKeys* DialogKeys::Install(QDialog* dialog, std::vector<QWidget*> order, QPushButton* ok, QPushButton* cancel,
                                QPushButton* defaultButton) {
  // The constructor parents the handler to the dialog, so it is deleted with the dialog and Of can
  // find it among the dialog's children.
  auto* keys = new DialogKeys(dialog, std::move(order), ok, cancel);
  for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  // defaultButton wins over ok; when both are null, no button is default and Enter presses
  // nothing.
  if (QPushButton* d = defaultButton ? defaultButton : ok) d->setDefault(true);
  dialog->installEventFilter(keys);
  // Qt's own chain in the same order, for whatever moves the focus without a key.
  QWidget* previous = nullptr;
  for (QWidget* stop : keys->order_) {
    std::vector<QWidget*> widgets;
    // Each radio button of a group is filtered and chained on its own, so a Tab pressed on any of
    // them still reaches Step; a stop without radios is chained as itself.
    for (QAbstractButton* r : RadioButtonsOf(stop)) widgets.push_back(r);
    if (widgets.empty()) widgets.push_back(stop);
    for (QWidget* w : widgets) {
      w->installEventFilter(keys);
      if (previous) QWidget::setTabOrder(previous, w);
      previous = w;
    }
  }
  return keys;
}

DialogKeys* DialogKeys::Of(const QDialog* dialog) {
  for (QObject* child : dialog->children())
    if (auto* keys = dynamic_cast<DialogKeys*>(child)) return keys;
  return nullptr;
}

QWidget* DialogKeys::FocusTarget(QWidget* stop) const {
  const std::vector<QAbstractButton*> radios = RadioButtonsOf(stop);
  // A plain control is the target itself when it can take focus; a group is checked first as a
  // whole and then button by button.
  if (radios.empty()) return CanTakeFocus(stop) ? stop : nullptr;
  if (!stop->isEnabled() || stop->isHidden()) return nullptr;
  // The checked button is preferred, as the arrow keys choose inside the group; if it is disabled,
  // the first enabled, shown button stands in.
  for (QAbstractButton* r : radios)
    if (r->isChecked() && r->isEnabled()) return r;
  for (QAbstractButton* r : radios)
    if (r->isEnabled() && !r->isHidden()) return r;
  return nullptr;
}

int DialogKeys::StopOf(const QWidget* w) const {
  for (size_t i = 0; i < order_.size(); ++i)
    if (w == order_[i] || order_[i]->isAncestorOf(w)) return static_cast<int>(i);
  return -1;
}

void DialogKeys::FocusFirst() {
  // The focus is shown from the start, as after a Tab: the dialog is there for the keyboard.
  dialog_->setAttribute(Qt::WA_KeyboardFocusChange);
  for (QWidget* stop : order_) {
    if (QWidget* w = FocusTarget(stop)) {
      // As Tab does: an edit's text is selected.
      w->setFocus(Qt::TabFocusReason);
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
      return;
    }
  }
}

void DialogKeys::Step(QWidget* from, bool forward) {
  const int n = static_cast<int>(order_.size());
  int i = StopOf(from);
  // With n = 4, forward starts at 3 and the first step wraps to 0; backward starts at 0 and the
  // first step wraps to 3.
  if (i < 0) i = forward ? n - 1 : 0;  // from outside the order: to its first or last stop
  // At most n tries: when no stop can take focus, the focus stays where it was. With no stops at
  // all the loop does not run.
  for (int k = 0; k < n; ++k) {
    i = forward ? (i + 1) % n : (i + n - 1) % n;
    if (QWidget* w = FocusTarget(order_[static_cast<size_t>(i)])) {
      w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
      return;
    }
  }
}

void DialogKeys::Escape() {
  // Cancel counts only while it is shown and enabled; OK is clicked whenever it is enabled; when
  // neither applies, the dialog rejects.
  if (cancel_ && !cancel_->isHidden() && cancel_->isEnabled())
    cancel_->click();
  else if (ok_ && ok_->isEnabled())
    ok_->click();
  else
    dialog_->reject();
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* e) {
  if (watched == dialog_ && e->type() == QEvent::Show) {
    // The Show event is passed on after the focus is set, so the dialog still handles it.
    FocusFirst();
    return false;
  }
  if (e->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  // Ctrl, Alt and Meta chords are left to Qt.
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (watched == dialog_) {
    // On the dialog itself only Escape is taken; every other key falls through to Qt.
    if (k->key() != Qt::Key_Escape) return false;
    Escape();
    return true;
  }
  // Shift+Tab normally arrives as Key_Backtab; Key_Tab with Shift held is accepted as well.
  const bool back = k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier));
  if (!back && k->key() != Qt::Key_Tab) return false;
  // Only widgets of the order or their radio buttons are watched besides the dialog, so watched is
  // a QWidget here.
  Step(static_cast<QWidget*>(watched), !back);
  return true;
}
