// The keyboard of every dialog of the program, one rule for all:
// - the dialog opens with the focus on its first control in reading order, the first choice
//   group or field (an edit with its text selected; a group of radio buttons on its chosen
//   button), passing over controls that are disabled or hidden;
// - Tab and Shift+Tab go from control to control in reading order, round and round; a group
//   of radio buttons is one stop, and the arrow keys choose inside it;
// - Enter presses the default button ("OK", or the command a dialog is for);
// - Escape presses "Cancel", or "OK" where the dialog has no "Cancel" or has hidden it
//   because a change is already in effect: Escape always closes the dialog.
#pragma once
#include <QObject>
#include <vector>

class QDialog;
class QPushButton;
class QWidget;

class DialogKeys : public QObject {
public:
  // order: the dialog's controls in reading order; a QGroupBox stands for the radio buttons
  // in it.  ok: the button Escape presses when cancel is missing or hidden.  defaultButton:
  // the button Enter presses (ok when none is given); every other push button acts on a click
  // or Space only.
  static DialogKeys* Install(QDialog* dialog, std::vector<QWidget*> order, QPushButton* ok, QPushButton* cancel,
                             QPushButton* defaultButton = nullptr);
  // The keyboard of a dialog, or nullptr when it has none.
  static DialogKeys* Of(const QDialog* dialog);

  // Gives the focus to the first control that can take it (the dialog does this as it is shown).
  void FocusFirst();
  // The widget a stop of the order gives the focus to; nullptr when it cannot take it now.
  QWidget* FocusTarget(QWidget* stop) const;
  const std::vector<QWidget*>& Order() const { return order_; }

protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  DialogKeys(QDialog* dialog, std::vector<QWidget*> order, QPushButton* ok, QPushButton* cancel);
  // The stop that holds w, or -1.
  int StopOf(const QWidget* w) const;
  void Step(QWidget* from, bool forward);
  void Escape();

  QDialog* dialog_;
  std::vector<QWidget*> order_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
