// The scale dialog: the bounds of the three axes, "Find" and "Auto" per axis, and the
// multi-scale box.
#pragma once
#include <QDialog>

#include "axes/Scaling.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ChoiceGroup;
class GridDialog;
struct Session;

class ScaleDialog : public QDialog {
  Q_OBJECT
public:
  // mainFrame: the window the dialog is placed against (and its owner); may be null.
  ScaleDialog(Session& session, QWidget* mainFrame);

  // The grid dialog that the "Grid" button opens.
  void SetGridDialog(GridDialog* grid) { grid_ = grid; }

  // Prepares the dialog as on opening and runs it modally; returns the dialog result.
  int ShowModal();

  // Handlers; the tests call them directly.
  void FillFields();
  void ApplyAndClose();        // "OK"
  void FindBounds(Axis axis);  // "Find" of an axis: its bounds from the data
  void AutoScale(Axis axis);   // "Auto" of an axis: round bounds and grids
  void FindAll();              // "Find All"
  void View();                 // "View"
  void OpenGrid();             // "Grid"
  void ShowHelp();             // "Help"
  void MultiScaleClicked();    // the current selection of the multi-scale box

  // The multi-scale box's item index (0 "X", 1 "Y", 2 "Both", 3 "Disable").
  int MultiScaleIndex() const;
  // Selects an item as a command does; a change counts as a selection (multiScaleClicked).
  void SelectMultiScale(int index);
  QRadioButton* MultiScaleItem(int index) const;

  // The bound texts and the multi-scale choice.
  ScaleFields Fields() const;

  PerAxis<QGroupBox*> axisBox;
  PerAxis<QLineEdit*> maxEdit, minEdit;
  PerAxis<QPushButton*> findButton, autoButton;
  ChoiceGroup* multiScaleBox;
  QPushButton *okButton, *cancelButton, *viewButton, *findAllButton, *gridButton, *helpButton;

private:
  void ShowBounds(Axis axis);
  void HideCancel();
  // Runs the box's rule for a new selection and shows the selection in force afterwards.
  void MultiScaleChanged(bool byShow);
  void SetMultiScaleSilently(int index);

  Session& session_;
  QWidget* mainFrame_;
  GridDialog* grid_ = nullptr;
  bool showing_ = false;    // the selection made while opening
  bool selecting_ = false;  // a selection shown without running the rule again
};
