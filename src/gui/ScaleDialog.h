// The scale dialog: the six axis bounds, "Find" and "Auto" per axis, and the multi-scale box.
#pragma once
#include <QDialog>

#include "operations/Scaling.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class GridDialog;

class ScaleDialog : public QDialog {
  Q_OBJECT
public:
  // mainFrame: the window the dialog is placed against (and its owner); may be null.
  explicit ScaleDialog(QWidget* mainFrame);

  // The grid dialog that the "Grid" button opens.
  void SetGridDialog(GridDialog* grid) { grid_ = grid; }

  // Prepares the dialog as on opening and runs it modally; returns the dialog result.
  int ShowModal();

  // Handlers; the tests call them directly.
  void FormShow();
  void OKBtnClick();
  void Button1Click();  // "Find" X
  void Button2Click();  // "Find" Y left
  void Button3Click();  // "Find" Y right
  void Button4Click();  // "Help"
  void AutoBXClick();
  void AutoBYLClick();
  void AutoBYRClick();
  void AutoBoxClick();  // the current selection of the multi-scale box
  void DrawScaleBClick();
  void SetMaxMin1Click();
  void GoGridBClick();

  // The multi-scale box's item index (0 "X", 1 "Y", 2 "Both", 3 "Disable").
  int AutoBoxIndex() const;
  // Selects an item as a command does; a change counts as a selection (AutoBoxClick).
  void SelectAutoBox(int index);
  QRadioButton* AutoBoxItem(int index) const;

  // The six edit texts and the multi-scale choice.
  ScaleFields Fields() const;

  QGroupBox *XBox, *YLBox, *YRBox, *AutoBox;
  QLineEdit *MaxX, *MinX, *MaxYL, *MinYL, *MaxYR, *MinYR;
  QPushButton *Button1, *Button2, *Button3, *Button4;
  QPushButton *AutoBX, *AutoBYL, *AutoBYR;
  QPushButton *OKBtn, *CancelBtn, *DrawScaleB, *SetMaxMin1, *GoGridB;

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  void ShowXBounds();
  void ShowYLBounds();
  void ShowYRBounds();
  void HideCancel();
  // Runs the box's rule for a new selection and shows the selection in force afterwards.
  void MultiScaleChanged(bool byShow);
  void SetAutoBoxSilently(int index);

  QWidget* mainFrame_;
  GridDialog* grid_ = nullptr;
  QButtonGroup* autoGroup_;
  bool showing_ = false;    // the selection made while opening
  bool selecting_ = false;  // a selection shown without running the rule again
};
