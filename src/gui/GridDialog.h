// The grid dialog: major and minor grid counts, scale-number intervals and decimals.
#pragma once
#include <QDialog>

#include "operations/AutoGrid.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class ScaleDialog;

class GridDialog : public QDialog {
  Q_OBJECT
public:
  // mainFrame: the window the dialog is placed against (and its owner); may be null.
  explicit GridDialog(QWidget* mainFrame);

  // The scale dialog that the "Scale" button opens.
  void SetScaleDialog(ScaleDialog* scale) { scale_ = scale; }

  // Prepares the dialog as on opening and runs it modally; returns the dialog result.
  int ShowModal();

  // Handlers; the tests call them directly.
  void FormShow();
  void OKBtnClick();
  void DrawGridBClick();
  void ClearBClick();
  void AutoXGridBClick();
  void AutoYLGridBClick();
  void AutoYRGridBClick();
  void GoScaleBClick();
  void HelpBClick();

  // Resets the grids of the linear axes and shows them here (also run by the scale dialog's
  // "Find All").
  void ClearGrids();

  // The ten edit texts.
  GridFields Fields() const;

  QGroupBox *XBox, *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4;
  QLineEdit *XMajor, *XMinor, *YMajor, *YMinor;
  QLineEdit *XTicks, *XDec, *YLTicks, *YLDec, *YRTicks, *YRDec;
  QPushButton *OKBtn, *CancelBtn, *DrawGridB, *ClearB;
  QPushButton *AutoXGridB, *AutoYLGridB, *AutoYRGridB, *GoScaleB, *HelpB;

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  void ShowFields(const GridFields& f);
  void HideCancel();
  // After a successful "Auto": no "Cancel", the graph shown and redrawn.
  void AutoDone();

  QWidget* mainFrame_;
  ScaleDialog* scale_ = nullptr;
};
