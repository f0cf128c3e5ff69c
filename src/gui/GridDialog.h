// The grid dialog: major and minor grid counts, scale-number intervals and decimals.
#pragma once
#include <QDialog>

#include "axes/AutoGrid.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class ScaleDialog;
struct Session;

class GridDialog : public QDialog {
  Q_OBJECT
public:
  // mainFrame: the window the dialog is placed against (and its owner); may be null.
  GridDialog(Session& session, QWidget* mainFrame);

  // The scale dialog that the "Scale" button opens.
  void SetScaleDialog(ScaleDialog* scale) { scale_ = scale; }

  // Prepares the dialog as on opening and runs it modally; returns the dialog result.
  int ShowModal();

  // Handlers; the tests call them directly.
  void FillFields();
  void ApplyAndClose();      // "OK"
  void View();               // "View"
  void Clear();              // "Clear"
  void AutoGrid(Axis axis);  // "Auto X", "Auto YL", "Auto YR"
  void OpenScale();          // "Scale"
  void ShowHelp();           // "Help"

  // Resets the grids of the linear axes and shows them here (also run by the scale dialog's
  // "Find All").
  void ClearGrids();

  // The ten edit texts.
  GridFields Fields() const;

  QGroupBox *xGridBox, *yGridBox;
  PerAxis<QGroupBox*> scaleNumbersBox;
  QLineEdit *xMajorEdit, *xMinorEdit, *yMajorEdit, *yMinorEdit;
  PerAxis<QLineEdit*> ticksEdit, decimalsEdit;
  QPushButton *okButton, *cancelButton, *viewButton, *clearButton, *scaleButton, *helpButton;
  PerAxis<QPushButton*> autoButton;

private:
  void ShowFields(const GridFields& f);
  void HideCancel();
  // The grid edits of an axis (the Y axes share theirs).
  QLineEdit* MajorEdit(Axis axis) const { return axis == Axis::X ? xMajorEdit : yMajorEdit; }
  QLineEdit* MinorEdit(Axis axis) const { return axis == Axis::X ? xMinorEdit : yMinorEdit; }

  Session& session_;
  QWidget* mainFrame_;
  ScaleDialog* scale_ = nullptr;
};
