/*
 * Checks the regression-fit dialog of a main frame: filling it from a series, choosing an
 * equation, Cancel, OK, Help, Escape, stepping through series with Next, and opening it from the
 * graph-type dialog and the graph window. Each test gets a fresh MainFrame and its fit dialog, and
 * adds data windows through NewSeries. ModalScript queues one step for each modal showing in the
 * scripted platform. Each queued answer checks that the shown dialog is the fit dialog, runs the
 * step and returns the dialog's result, so every step must end by closing the dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "DialogAnswers.h"
#include "TestSupport.h"
#include "gui/ChoiceGroup.h"
#include "gui/DataWindow.h"
#include "gui/FitDialog.h"
#include "gui/MainFrame.h"

namespace {
// Plays one step for each showing of a modal dialog, through the scripted platform; every
// step ends by closing it.
class ModalScript {
public:
  // Each queued answer captures this, so the script must stay alive while the dialogs it answers
  // are shown; the steps are queued in the order given, one per showing.
  ModalScript(QDialog* d, std::vector<std::function<void()>> steps) {
    for (auto& step : steps)
      TestPlatform().dialogAnswers.push_back([this, d, step = std::move(step)](ModalDialog& m) {
        // The check is non-fatal, so on a mismatch the step still runs and its result is still
        // returned.
        EXPECT_EQ(&QtDialogOf(m), d) << m.DialogName();
        ++played_;
        step();
        // The step's OK, Next, Cancel or reject sets this result, which becomes the modal dialog's
        // return value.
        return d->result();
      });
  }
  // Clears the whole answer queue, so unplayed steps cannot answer dialogs shown by later tests.
  ~ModalScript() { TestPlatform().dialogAnswers.clear(); }
  size_t Played() const { return played_; }

private:
  size_t played_ = 0;
};

class FitDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    main_ = std::make_unique<MainFrame>(App());
    dlg_ = main_->Dialogs().Fit();
    ASSERT_NE(dlg_, nullptr);
  }
  void TearDown() override {
    main_->Children().CloseAll(true);
    main_.reset();
  }
  // A data window with the given rows; forced to series number n when n > 0.
  DataWindow* NewSeries(const std::vector<std::pair<std::string, std::string>>& xy, int n = 0) {
    // Forcing the number before NewData gives gaps in the numbering, as in 1, 3, 6, 21 in the Next
    // test.
    if (n > 0) {
      App().Doc.Series.ForceNextNumber(n);
    }
    main_->NewData();
    // The newly created series is taken as the last one in the document's list.
    DataWindow* f = main_->Children().DataForm(App().Doc.Series.back());
    for (size_t i = 0; i < xy.size(); ++i) {
      // Column 1 takes X and column 2 takes Y; cell rows start at 1, so pair i goes to row i + 1.
      f->Series().SetCellText(1, static_cast<int>(i) + 1, xy[i].first);
      f->Series().SetCellText(2, static_cast<int>(i) + 1, xy[i].second);
    }
    f->RefreshFromRecord();
    return f;
  }
  // The column passes straight through as a model column, but the row is 1-based and is shifted
  // down by one; column 3 is where the fit values show.
  QString Shown(int col, int row, DataWindow* f) {
    auto* m = f->Grid()->model();
    return m->data(m->index(row - 1, col)).toString();
  }
  std::unique_ptr<MainFrame> main_;
  FitDialog* dlg_ = nullptr;
};
}  // namespace

TEST_F(FitDialogTest, StraightLineThenCancelOrOK) {
  DataWindow* f = NewSeries({{"1", "3"}, {"2", "5"}});
  SeriesRecord& s = f->Series();
  dlg_->FillFields(s);
  EXPECT_EQ(dlg_->seriesLabel->text(), "Series # 1");
  EXPECT_EQ(dlg_->equationBox->Index(), 0);
  dlg_->equationBox->Click(1);
  // For (1, 3) and (2, 5), B = (5 - 3) / (2 - 1) = 2 and A = 3 - 2 x 1 = 1; the line passes
  // through both points, so R^2 is 1.
  EXPECT_EQ(dlg_->Coefficients[0]->text(), "A = 1");
  EXPECT_EQ(dlg_->Coefficients[1]->text(), "B = 2");
  EXPECT_EQ(dlg_->Coefficients[2]->text(), "");
  EXPECT_EQ(dlg_->rSquaredLabel->text(), "R^2 = 1");
  EXPECT_EQ(dlg_->equationLabel->text(), "Y = A + B*X");
  EXPECT_EQ(s.GraphType, GraphType::Fit);
  // At X = 2 the fit gives 1 + 2 x 2 = 5.
  EXPECT_EQ(Shown(3, 2, f), "5");  // the grid shows the fit at once
  dlg_->cancelButton->click();
  EXPECT_EQ(s.GraphType, GraphType::Line);
  EXPECT_EQ(Shown(3, 2, f), "");

  dlg_->FillFields(s);
  dlg_->equationBox->Click(1);
  dlg_->okButton->click();
  EXPECT_EQ(s.GraphType, GraphType::Fit);
  EXPECT_TRUE(s.HasFit);
  // At X = 1 the fit gives 1 + 2 x 1 = 3.
  EXPECT_EQ(Shown(3, 1, f), "3");

  // The second-order choice is refused: beep, back to "None", empty lines.
  dlg_->FillFields(s);
  // Index 1 is shown because OK stored the straight-line fit on the series.
  EXPECT_EQ(dlg_->equationBox->Index(), 1);
  dlg_->equationBox->Click(2);
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(dlg_->equationBox->Index(), 0);
  EXPECT_EQ(dlg_->Coefficients[0]->text(), "");
  EXPECT_EQ(dlg_->equationLabel->text(), "");
  dlg_->helpButton->click();
  EXPECT_EQ(TestPlatform().helpShown, std::vector<HelpTopic>{HelpTopic::RegressionFit});
  dlg_->reject();  // Escape and the close box end here: the straight line comes back
  EXPECT_EQ(s.Fit.FitType, FitType::Linear);
  EXPECT_EQ(s.GraphType, GraphType::Fit);
}

// The series are numbered 1, 3, 6 and 21. Next starts at the active series and takes the next
// number in use, skipping free ones, then wraps from 21 back to 1.
TEST_F(FitDialogTest, NextStepsOverFreeNumbersAndWraps) {
  NewSeries({{"1", "1"}, {"2", "3"}});  // 1
  NewSeries({{"1", "3"}, {"2", "5"}}, 3);
  NewSeries({{"1", "2"}, {"2", "2"}}, 6);
  NewSeries({{"1", "0"}, {"2", "4"}}, 21);
  ASSERT_TRUE(main_->Children().ActivateSeries(3));
  std::vector<QString> shown;
  ModalScript script(dlg_, {
                               [&] {
                                 shown.push_back(dlg_->seriesLabel->text());
                                 dlg_->equationBox->Click(1);
                                 dlg_->nextButton->click();
                               },
                               [&] {
                                 shown.push_back(dlg_->seriesLabel->text());
                                 dlg_->nextButton->click();
                               },
                               [&] {
                                 shown.push_back(dlg_->seriesLabel->text());
                                 dlg_->nextButton->click();
                               },
                               [&] {
                                 shown.push_back(dlg_->seriesLabel->text());
                                 dlg_->okButton->click();
                               },
                           });
  main_->Dialogs().ShowFit();
  EXPECT_EQ(shown, (std::vector<QString>{"Series # 3", "Series # 6", "Series # 21", "Series # 1"}));
  EXPECT_TRUE(App().Doc.Series.Find(3)->HasFit);  // applied before the step, as OK does
  // For series 3, (1, 3) and (2, 5) give a slope of 2.
  EXPECT_EQ(App().Doc.Series.Find(3)->Fit.B, 2);
  EXPECT_FALSE(App().Doc.Series.Find(6)->HasFit);
}

TEST_F(FitDialogTest, EntryForTheGraphTypeDialog) {
  DataWindow* f = NewSeries({{"1", "3"}, {"2", "5"}});
  ASSERT_TRUE(main_->Children().ActivateSeries(1));
  {
    ModalScript script(dlg_, {[&] { dlg_->reject(); }});
    // A dialog that is rejected makes the entry report false.
    EXPECT_FALSE(main_->Dialogs().RunFitDialogFor(f->Series()));
  }
  ModalScript script(dlg_, {[&] {
                       dlg_->equationBox->Click(1);
                       dlg_->okButton->click();
                     }});
  EXPECT_TRUE(main_->Dialogs().RunFitDialogFor(f->Series()));
  EXPECT_EQ(f->Series().Fit.FitType, FitType::Linear);
}

// Series 4 is created before series 2, yet the dialog opens on 2: the lowest number decides, not
// the order of creation.
TEST_F(FitDialogTest, GraphWindowFitStartsAtTheLowestSeries) {
  NewSeries({{"1", "3"}, {"2", "5"}}, 4);
  NewSeries({{"1", "3"}, {"2", "5"}}, 2);
  main_->Children().EnsureGraphWindow();
  auto* g = main_->Children().Graph();
  ASSERT_NE(g, nullptr);
  std::vector<QString> shown;
  ModalScript script(dlg_, {[&] {
                       shown.push_back(dlg_->seriesLabel->text());
                       dlg_->okButton->click();
                     }});
  main_->Dialogs().ShowFit();
  EXPECT_EQ(shown, std::vector<QString>{"Series # 2"});
}
