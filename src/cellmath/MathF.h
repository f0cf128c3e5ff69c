// The cell-math dialogs (operate on cells, fill cells, X & Y operations) and the data
// window's commands that open them.  Widgets and wiring only; the rules live in CellMath.
#pragma once
#include <QDialog>

#include "cellmath/CellMath.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ChoiceGroup;
class TCalcF;
class TSpreadF;

// "Math Operations on Cells".  Window-modal over the main frame, so that the calculator it
// opens can be used while it is up.
class TMathF : public QDialog {
  Q_OBJECT
public:
  TMathF(QWidget* mainFrame, TCalcF* calc);
  static TMathF* Instance();
  int ShowModal(TSpreadF& w);

  // Handlers; the tests call them directly.
  void FormShow(TSpreadF& w);
  void FormDeactivate();
  void SelectedCellsRBClick();
  void ButtonOperateClick();
  void ButtonCopyClick();
  void NextBClick();
  void ButtonCalClick();
  void Button3Click();
  // The calculator was closed: K shows its X.
  void CalculatorClosed();

  TargetCells Target() const;

  QLabel* Label1;
  ChoiceGroup* OperationBox;
  QLineEdit* Edit1;
  QRadioButton *SelectedCellsRB, *XColumnCellsRB, *YColumnCellsRB;
  QLineEdit *Edit2, *Edit3, *Edit4;
  QPushButton *Button1, *ButtonOperate, *ButtonCopy, *NextB, *ButtonCal, *Button3;

protected:
  void changeEvent(QEvent* e) override;

private:
  void ShowStats();
  QWidget* mainFrame_;
  TCalcF* calc_;
  TSpreadF* window_ = nullptr;
};

// "Math Fill Cells".
class TFillF : public QDialog {
  Q_OBJECT
public:
  explicit TFillF(QWidget* mainFrame);
  static TFillF* Instance();
  int ShowModal(TSpreadF& w);
  void FormShow(TSpreadF& w);
  void ButtonOperateClick();
  void NextBClick();
  void ButtonHelpClick();

  QLabel* Label1;
  ChoiceGroup* OperateOnBox;
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;  // start, stop, start value, step
  QPushButton *ButtonOK, *ButtonOperate, *ButtonHelp, *NextB;

private:
  QWidget* mainFrame_;
  TSpreadF* window_ = nullptr;
};

// "Math X & Y Operations".
class TMath_XYF : public QDialog {
  Q_OBJECT
public:
  explicit TMath_XYF(QWidget* mainFrame);
  static TMath_XYF* Instance();
  int ShowModal(TSpreadF& w);
  void FormShow(TSpreadF& w);
  void ButtonOperateClick();
  void NextBClick();
  void ButtonHelpClick();

  QLabel* Label1;
  ChoiceGroup* Math_XYBox;
  QPushButton *ButtonOK, *ButtonOperate, *ButtonHelp, *NextB;

private:
  QWidget* mainFrame_;
  TSpreadF* window_ = nullptr;
};

// Creates the three dialogs at start; calc is the program's calculator.
void CreateCellMathDialogs(QWidget* mainFrame, TCalcF* calc);
// The data window's Math commands: the per-series loop with each dialog.
void OperateOnCells1Click();
void FillCells1Click();
void XYOperations1Click();
