// The cell-math dialogs (operate on cells, fill cells, X & Y operations).  Widgets and
// wiring only; the rules live in CellMath.
#pragma once
#include <QDialog>

#include "base/HelpTopic.h"
#include "operations/CellMath.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ChoiceGroup;
class CalculatorWindow;
class DataWindow;
struct Session;

// What the three dialogs share: the data window they act on while shown; at every showing the
// window back from an icon, the series' colour, the place in the main frame's bottom-right
// corner and the series label; the OK, Operate, Next and Help buttons.
class CellMathDialog : public QDialog {
  Q_OBJECT
public:
  int ShowModal(DataWindow& w);
  virtual void FillFields(DataWindow& w);
  virtual void Operate() = 0;
  // Next closes the dialog; the per-series loop shows it again for the next series in use.
  void NextSeries();
  void ShowHelp();

  QLabel* seriesLabel;
  QPushButton *okButton, *operateButton, *nextButton, *helpButton;

protected:
  // labelText: the text before the series number in seriesLabel.
  CellMathDialog(Session& session, QWidget* mainFrame, const char* name, const QString& caption, HelpTopic help,
                 const QString& labelText);
  Session& session_;
  QWidget* mainFrame_;
  DataWindow* window_ = nullptr;

private:
  HelpTopic help_;
  QString labelText_;
};

// "Math Operations on Cells".  Window-modal over the main frame, so that the calculator it
// opens can be used while it is up.
class OperateOnCellsDialog : public CellMathDialog {
  Q_OBJECT
public:
  OperateOnCellsDialog(Session& session, QWidget* mainFrame, CalculatorWindow* calc);

  // Handlers; the tests call them directly.
  void FillFields(DataWindow& w) override;
  void StoreConstant();
  void SelectedCellsChosen();
  void Operate() override;
  void CopyTotal();
  void OpenCalculator();
  // The calculator was closed: K shows its X.
  void CalculatorClosed();

  TargetCells Target() const;

  ChoiceGroup* OperationBox;
  QLineEdit* constantEdit;
  QRadioButton *SelectedCellsRB, *XColumnCellsRB, *YColumnCellsRB;
  QLineEdit *totalEdit, *averageEdit, *sigmaEdit;
  QPushButton *copyButton, *calculatorButton;

protected:
  void changeEvent(QEvent* e) override;

private:
  void ShowStats();
  CalculatorWindow* calc_;
};

// "Math Fill Cells".
class FillDialog : public CellMathDialog {
  Q_OBJECT
public:
  FillDialog(Session& session, QWidget* mainFrame);
  void FillFields(DataWindow& w) override;
  void Operate() override;

  ChoiceGroup* OperateOnBox;
  QLineEdit *startEdit, *stopEdit, *startValueEdit, *stepEdit;

private:
  FillTexts Texts() const;
  void SetTexts(const FillTexts& f);
};

// "Math X & Y Operations".
class XYOperationsDialog : public CellMathDialog {
  Q_OBJECT
public:
  XYOperationsDialog(Session& session, QWidget* mainFrame);
  void Operate() override;

  ChoiceGroup* operationBox;
};
