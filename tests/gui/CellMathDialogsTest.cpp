/*
 * Tests the Operate on Cells, Fill and XY Operations dialogs that the main frame provides, each
 * run against the first data window of a new data set. The fixture puts 1..4 in column 1, rows
 * 1..4, and 7 in column 2, row 1. It then refreshes the window so the grid shows the record. Shown
 * reads the text the grid's model displays: the series column is used directly as the model
 * column, and the row is one-based. Each dialog takes its values from the data window through
 * FillFields before its Operate key is clicked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "TestSupport.h"
#include "gui/CalculatorWindow.h"
#include "gui/CellMathDialogs.h"
#include "gui/ChoiceGroup.h"
#include "gui/DataWindow.h"
#include "gui/MainFrame.h"

namespace {
class MathDialogsTest : public ::testing::Test {
protected:
  void SetUp() override {
    main_ = std::make_unique<MainFrame>(App());
    main_->NewData();
    form_ = main_->Children().DataForms().at(0);
    for (int r = 1; r <= 4; ++r) form_->Series().SetCellText(1, r, std::to_string(r));
    form_->Series().SetCellText(2, 1, "7");
    form_->RefreshFromRecord();
  }
  // Closes every child window before the frame is destroyed.
  void TearDown() override {
    main_->Children().CloseAll(true);
    main_.reset();
  }
  QString Shown(int col, int row) {
    auto* m = form_->Grid()->model();
    return m->data(m->index(row - 1, col)).toString();
  }
  std::unique_ptr<MainFrame> main_;
  DataWindow* form_ = nullptr;
};
}  // namespace

TEST_F(MathDialogsTest, OperateShowsStatisticsOperatesAndCopies) {
  OperateOnCellsDialog* d = main_->Dialogs().OperateOnCells();
  ASSERT_NE(d, nullptr);
  // CalcX is zeroed first, since the constant field is expected to start at 0 and a successful
  // operation stores K back into CalcX.
  App().Doc.CalcX = 0;
  // Cells X1..X4 selected.
  auto* grid = form_->Grid();
  grid->SetCurrentCell(1, 1);
  // Selects model rows 0..3 of column 1, which are cells X1..X4.
  grid->selectionModel()->select(QItemSelection(grid->model()->index(0, 1), grid->model()->index(3, 1)),
                                 QItemSelectionModel::Select);
  d->FillFields(*form_);
  EXPECT_EQ(d->seriesLabel->text(), "Series # 1");
  EXPECT_EQ(d->constantEdit->text(), "0");
  EXPECT_EQ(d->totalEdit->text(), "10");
  EXPECT_EQ(d->averageEdit->text(), "2.5");
  // The sample standard deviation of 1..4: the mean is 2.5, the squared deviations sum to 5, 5/3 ≈
  // 1.667 and its square root is 1.29099444874.
  EXPECT_EQ(d->sigmaEdit->text(), "1.29099444874");
  d->YColumnCellsRB->click();
  EXPECT_EQ(d->totalEdit->text(), "7");
  EXPECT_EQ(d->sigmaEdit->text(), "0");

  // "Cell / K" with K = 0: nothing changes, one beep and one box.
  d->OperationBox->Click(OpDivide);
  d->operateButton->click();
  EXPECT_EQ(Shown(2, 1), "7");
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(TestPlatform().LastMessage(), "Undefined math operation.  Some cells may be incorrect.");

  d->constantEdit->setText("2,5");
  d->OperationBox->Click(OpMultiply);
  // Multiplying X1..X4 by 2.5 gives 2.5, 5, 7.5 and 10, a total of 25, an average of 6.25 and a
  // sigma of 2.5 × 1.29099 ≈ 3.22748612184.
  d->XColumnCellsRB->click();
  d->operateButton->click();
  EXPECT_EQ(App().Doc.CalcX, 2.5L);
  EXPECT_EQ(Shown(1, 4), "10");  // the grid shows the new values
  EXPECT_EQ(d->totalEdit->text(), "25");

  d->copyButton->click();
  // Copy puts the total, the average and the sigma on the clipboard, separated by carriage
  // returns.
  EXPECT_EQ(TestPlatform().clipboard, "25\r6.25\r3.22748612184");
  EXPECT_EQ(d->result(), QDialog::Accepted);

  // Bad K: a beep and nothing else.
  d->FillFields(*form_);
  // 1e5000 cannot be read as K, so the cells and CalcX stay as they were.
  d->constantEdit->setText("1e5000");
  d->operateButton->click();
  EXPECT_EQ(TestPlatform().beeps, 2);
  EXPECT_EQ(Shown(1, 4), "10");
  EXPECT_EQ(App().Doc.CalcX, 2.5L);
  d->helpButton->click();
  EXPECT_EQ(TestPlatform().helpShown, std::vector<HelpTopic>{HelpTopic::OperateOnCells});
}

TEST_F(MathDialogsTest, ConstantFollowsTheCalculator) {
  OperateOnCellsDialog* d = main_->Dialogs().OperateOnCells();
  d->FillFields(*form_);
  d->show();
  d->constantEdit->setText("2,5");
  // Opening the calculator writes K into CalcX. Closing the calculator writes its X back into K,
  // replacing the "9" typed in the meantime.
  d->OpenCalculator();  // K goes to CalcX and the calculator starts from it
  auto* calc = qobject_cast<CalculatorWindow*>(QApplication::activeWindow());
  // The calculator is searched for among the top-level windows, so the test does not depend on
  // which window is active.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<CalculatorWindow*>(w)) calc = c;
  ASSERT_NE(calc, nullptr);
  EXPECT_TRUE(calc->isVisible());
  EXPECT_EQ(calc->Engine().XField().text, "2.5");
  d->constantEdit->setText("9");
  calc->close();
  EXPECT_EQ(d->constantEdit->text(), "2.5");
  d->hide();
}

TEST_F(MathDialogsTest, FillProposesDefaultsAndKeepsErrorWords) {
  FillDialog* d = main_->Dialogs().Fill();
  ASSERT_NE(d, nullptr);
  d->FillFields(*form_);
  EXPECT_EQ(d->startEdit->text(), "1");
  EXPECT_EQ(d->stopEdit->text(), "10");
  EXPECT_EQ(d->startValueEdit->text(), "1");
  EXPECT_EQ(d->stepEdit->text(), "1");
  d->OperateOnBox->Click(1);
  d->startValueEdit->setText("0");
  // A fill from 0 in steps of 0.1 over rows 1..10 of the chosen column gives 0 + 9 × 0.1 = .9 in
  // row 10. Values are shown without a leading zero.
  d->stepEdit->setText("0.1");
  d->operateButton->click();
  EXPECT_EQ(Shown(2, 11 - 1), ".9");
  EXPECT_EQ(Shown(2, 2), ".1");

  // A start row that is not an integer is replaced by the words "Enter integer" and beeps once.
  d->startEdit->setText("x");
  d->operateButton->click();
  EXPECT_EQ(d->startEdit->text(), "Enter integer");
  EXPECT_EQ(TestPlatform().beeps, 1);
  d->FillFields(*form_);  // the error word stays; only empty boxes get defaults
  EXPECT_EQ(d->startEdit->text(), "Enter integer");
}

TEST_F(MathDialogsTest, XYOperationsSumTheYColumn) {
  XYOperationsDialog* d = main_->Dialogs().XYOperations();
  ASSERT_NE(d, nullptr);
  for (int r = 1; r <= 4; ++r) form_->Series().SetCellText(2, r, "1");
  d->FillFields(*form_);
  EXPECT_EQ(d->seriesLabel->text(), "Series Number  1");
  // "&&" in Qt button text shows one literal ampersand, so the caption reads "Switch X&Y".
  EXPECT_EQ(d->operationBox->Button(0)->text(), "Switch X&&Y");
  d->operationBox->Click(XYSum);
  d->operateButton->click();
  // XYSum leaves running totals in Y, so four 1s give 4 in row 4.
  EXPECT_EQ(Shown(2, 4), "4");
}
