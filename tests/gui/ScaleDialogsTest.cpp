// The scale and grid dialogs through their handlers, against the scripted platform.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include "DialogAnswers.h"
#include "TestSupport.h"
#include "base/NumberText.h"
#include "gui/GridDialog.h"
#include "gui/ScaleDialog.h"

namespace {

// Shorthand for the graph settings of the application's document; the dialogs fill their edits
// from here in FillFields and write back here when they apply, so each test checks its results
// through it.
GraphSettings& G() { return App().Doc.Graph; }

// Gives an edit's current text as a std::string, so expectations can compare it with plain
// literals such as ".875".
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// A main frame owning both dialogs, and graph-window hooks that count what the dialogs ask.
class ScaleForms : public ::testing::Test {
protected:
  // Both dialogs have main_ as their parent, so Qt deletes them with the fixture; each is given
  // the other so that its Grid or Scale button can open it.
  ScaleForms() {
    // The dialogs place themselves from this frame's geometry, and
    // DialogsSitAtTheBottomRightOfTheMainFrame computes its expected positions from it.
    main_.setGeometry(100, 80, 900, 700);
    scale_ = new ScaleDialog(App(), &main_);
    grid_ = new GridDialog(App(), &main_);
    scale_->SetGridDialog(grid_);
    grid_->SetScaleDialog(scale_);
    HookGraphWindow();
  }
  // Kept apart from the constructor so a test can install the hooks again after ResetTestState, as
  // AutoOverflowAbandonsTheCommand does.
  void HookGraphWindow() { App().Views = &views_; }
  // Unhooks views_ before it is destroyed, so the application holds no pointer to it once the
  // fixture is gone.
  ~ScaleForms() override { App().Views = nullptr; }
  // The graph window as the dialogs see it: made on EnsureGraph, redrawn only once it exists.
  struct GraphViews final : DocumentObserver {
    // Holds the fixture by reference, so the const overrides can still change the fixture's
    // counters.
    explicit GraphViews(ScaleForms& f) : t(f) {}
    // Later calls still count, so ensured_ tells how often the dialogs asked for the graph, not
    // how many windows were made.
    void EnsureGraph() const override { ++t.ensured_, t.graphExists_ = true; }
    // Redraws asked for before the first EnsureGraph are dropped, like a window that does not
    // exist yet; a test that wants every redraw counted sets graphExists_ itself.
    void Redraw() const override {
      if (t.graphExists_) ++t.redrawn_;
    }
    ScaleForms& t;
  } views_{*this};

  QWidget main_;
  ScaleDialog* scale_;
  GridDialog* grid_;
  bool graphExists_ = false;
  // Tests zero these just before the step they measure, because earlier setup may already have
  // asked for the graph.
  int ensured_ = 0, redrawn_ = 0;
};

}  // namespace

TEST_F(ScaleForms, ControlsCarryTheirNamesAndCaptions) {
  EXPECT_EQ(scale_->windowTitle(), "Scale  Dialog");
  EXPECT_EQ(grid_->windowTitle(), "Grid  Dialog");
  const std::pair<QWidget*, const char*> buttons[] = {
      {scale_, "findXButton"}, {scale_, "AutoBX"},   {scale_, "DrawScaleB"}, {scale_, "findAllButton"},
      {scale_, "GoGridB"},     {grid_, "DrawGridB"}, {grid_, "ClearB"},      {grid_, "AutoYLGridB"},
      {grid_, "GoScaleB"},     {grid_, "HelpB"},
  };
  // captions[i] is the caption of buttons[i], so both tables must keep the same order and length.
  const char* captions[] = {"Find", "Auto", "View", "Find All", "Grid", "View", "Clear", "Auto YL", "Scale", "Help"};
  for (size_t i = 0; i < std::size(buttons); ++i) {
    SCOPED_TRACE(buttons[i].second);
    // A missing object name gives nullptr, and the ASSERT ends the test before that pointer is
    // used.
    auto* b = buttons[i].first->findChild<QPushButton*>(buttons[i].second);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), captions[i]);
  }
  for (const char* name : {"MaxX", "MinYL", "MaxYR"}) EXPECT_NE(scale_->findChild<QLineEdit*>(name), nullptr) << name;
  for (const char* name : {"XMajor", "YMinor", "YRDec"}) EXPECT_NE(grid_->findChild<QLineEdit*>(name), nullptr) << name;
  EXPECT_TRUE(scale_->maxEdit[Axis::X]->font().bold());
  EXPECT_EQ(scale_->maxEdit[Axis::X]->font().pixelSize(), 17);
  EXPECT_EQ(scale_->MultiScaleItem(3)->text(), "Disable");
}

TEST_F(ScaleForms, OpeningShowsTheBoundsAndLeavesMultiScale) {
  // Set before FillFields so the edits show these values: 2e9 in exponent form, -0.5 without its
  // leading zero, 98 as a plain integer.
  G().Max[Axis::X] = 2.0E+9L, G().Min[Axis::X] = -0.5L, G().Max[Axis::YLeft] = 98;
  // Checked before opening only to show that FillFields moves the choice back to Disable and
  // clears every multi-scale flag.
  scale_->MultiScaleItem(MultiBoth)->setChecked(true);
  scale_->FillFields();
  EXPECT_EQ(S(scale_->maxEdit[Axis::X]), "2.00000E+0009");
  EXPECT_EQ(S(scale_->minEdit[Axis::X]), "-.5");
  EXPECT_EQ(S(scale_->maxEdit[Axis::YLeft]), "98");
  EXPECT_EQ(S(scale_->minEdit[Axis::YRight]), "0");
  EXPECT_EQ(scale_->MultiScaleIndex(), MultiDisable);
  EXPECT_FALSE(G().MultiScale[Axis::X] || G().MultiScale[Axis::YLeft] || G().MultiScale[Axis::YRight]);
  // The selection on opening reads no edits.
  EXPECT_EQ(G().Max[Axis::X], 2.0E+9L);
  EXPECT_FALSE(scale_->cancelButton->isHidden());

  // Cancel undoes nothing: the axes stay out of multi-scale mode.
  scale_->cancelButton->click();
  // Cancel rejects the dialog.
  EXPECT_EQ(scale_->result(), QDialog::Rejected);
  EXPECT_FALSE(G().MultiScale[Axis::X] || G().MultiScale[Axis::YLeft] || G().MultiScale[Axis::YRight]);
}

TEST_F(ScaleForms, DialogsSitAtTheBottomRightOfTheMainFrame) {
  const QRect m = main_.frameGeometry();
  scale_->FillFields();
  // QRect::right() is left + width - 1, so right() + 1 is the first pixel past the frame: a frame
  // 900 wide starting at x 100 gives 1000, and the scale dialog's frame then ends 5 pixels short
  // of it, the grid dialog's 30.
  EXPECT_EQ(scale_->pos(), QPoint(m.right() + 1 - scale_->frameGeometry().width() - 5,
                                  m.bottom() + 1 - scale_->frameGeometry().height() - 5));
  grid_->FillFields();
  EXPECT_EQ(grid_->pos(), QPoint(m.right() + 1 - grid_->frameGeometry().width() - 30,
                                 m.bottom() + 1 - grid_->frameGeometry().height() - 30));
  EXPECT_GE(scale_->width(), 335);
  EXPECT_GE(grid_->height(), 335);
}

// ApplyAndClose reads every field even after a bad one: "abc" and "1e99999" beep once each, and
// "2,5" is read as 2.5.
TEST_F(ScaleForms, OkReadsEveryBoundAndBeepsForBadOnes) {
  scale_->FillFields();
  scale_->maxEdit[Axis::X]->setText("abc");
  scale_->minEdit[Axis::X]->setText("2,5");
  scale_->maxEdit[Axis::YLeft]->setText("5");
  scale_->minEdit[Axis::YLeft]->setText("5");  // equal bounds: multi-scale
  scale_->maxEdit[Axis::YRight]->setText("1e99999");
  scale_->minEdit[Axis::YRight]->setText("-3");
  // Set after FillFields, so the unchanged 40 shows that the unreadable "abc" leaves the stored
  // bound as it was.
  G().Max[Axis::X] = 40;
  scale_->ApplyAndClose();
  EXPECT_EQ(scale_->result(), QDialog::Accepted);
  EXPECT_EQ(TestPlatform().beeps, 2);
  EXPECT_EQ(G().Max[Axis::X], 40.0L);
  EXPECT_EQ(G().Min[Axis::X], 2.5L);
  EXPECT_FALSE(G().MultiScale[Axis::X]);
  // Equal bounds of 5 and 5 switch YLeft into multi-scale.
  EXPECT_TRUE(G().MultiScale[Axis::YLeft]);
  EXPECT_EQ(G().Max[Axis::YLeft], 5.0L);
  EXPECT_EQ(G().Max[Axis::YRight], 0.0L);
  EXPECT_EQ(G().Min[Axis::YRight], -3.0L);
  EXPECT_FALSE(G().MultiScale[Axis::YRight]);
}

TEST_F(ScaleForms, ViewAppliesAndHidesCancel) {
  scale_->FillFields();
  scale_->maxEdit[Axis::X]->setText("10");
  scale_->minEdit[Axis::X]->setText("10");
  scale_->MultiScaleItem(MultiY)->setChecked(true);
  // Zeroed here so that only the redraws made by View are counted.
  redrawn_ = 0;
  scale_->View();
  // View sets the choice back to Disable even though MultiY was checked; X still ends in
  // multi-scale because its bounds are equal.
  EXPECT_EQ(scale_->MultiScaleIndex(), MultiDisable);
  EXPECT_TRUE(G().MultiScale[Axis::X]);  // equal bounds
  EXPECT_TRUE(scale_->cancelButton->isHidden());
  EXPECT_FALSE(scale_->cancelButton->isEnabled());
  EXPECT_EQ(ensured_, 1);
  EXPECT_GE(redrawn_, 1);
  // Opening again brings "Cancel" back.
  scale_->FillFields();
  EXPECT_FALSE(scale_->cancelButton->isHidden());
}

// With a log X axis, MultiX conflicts: one beep, then Disable, which applies the edits, so YLeft's
// maximum is read as 9.
TEST_F(ScaleForms, LogAxisForcesDisable) {
  G().LogX = true;
  scale_->FillFields();
  scale_->maxEdit[Axis::X]->setText("100");
  scale_->minEdit[Axis::X]->setText("1");
  scale_->maxEdit[Axis::YLeft]->setText("9");
  scale_->minEdit[Axis::YLeft]->setText("1");
  scale_->MultiScaleItem(MultiX)->click();
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(scale_->MultiScaleIndex(), MultiDisable);
  EXPECT_FALSE(G().MultiScale[Axis::X]);
  EXPECT_EQ(G().Max[Axis::YLeft], 9.0L);  // "Disable" was applied

  scale_->MultiScaleItem(MultiY)->click();  // no conflict with a log X axis
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(scale_->MultiScaleIndex(), MultiY);
  EXPECT_TRUE(G().MultiScale[Axis::YLeft]);
  EXPECT_TRUE(G().MultiScale[Axis::YRight]);
}

TEST_F(ScaleForms, FindAndAutoFillTheEdits) {
  auto left = MakeSeries(4, {{"0.3", "0.125"}, {"97", "0.875"}});
  auto right = MakeSeries(4, {{"1", "-40"}, {"2", "250"}});
  // Moves this series to the right axis, so its values -40 and 250 count only for YRight.
  right->YAxisLeft = false;
  scale_->FillFields();

  // Find copies the series' extremes into the edits as they are and asks for no graph window.
  scale_->FindBounds(Axis::YLeft);
  EXPECT_EQ(S(scale_->maxEdit[Axis::YLeft]), ".875");
  EXPECT_EQ(S(scale_->minEdit[Axis::YLeft]), ".125");
  EXPECT_EQ(ensured_, 0);

  // Auto rounds the found extent outward, .875 up to .88 and .125 down to 0, sets the major grid
  // count, and shows the graph.
  scale_->AutoScale(Axis::YLeft);
  EXPECT_EQ(S(scale_->maxEdit[Axis::YLeft]), ".88");
  EXPECT_EQ(S(scale_->minEdit[Axis::YLeft]), "0");
  EXPECT_EQ(G().YMajorGrid, 11);
  EXPECT_EQ(ensured_, 1);  // the left and right "Auto" show the graph
  EXPECT_FALSE(scale_->cancelButton->isHidden());

  // YRight's -40..250 becomes -250..250, the same distance on both sides of zero.
  scale_->AutoScale(Axis::YRight);
  EXPECT_EQ(S(scale_->maxEdit[Axis::YRight]), "250");
  EXPECT_EQ(S(scale_->minEdit[Axis::YRight]), "-250");

  // X's 0.3..97 becomes 0..98 with seven major grid lines, and the multi-scale flag stays off.
  scale_->AutoScale(Axis::X);
  EXPECT_EQ(S(scale_->maxEdit[Axis::X]), "98");
  EXPECT_EQ(S(scale_->minEdit[Axis::X]), "0");
  EXPECT_EQ(G().XMajorGrid, 7);
  EXPECT_FALSE(G().MultiScale[Axis::X]);
}

// An overflow while rounding abandons the "Auto" command: the found extent is shown, and the
// multi-scale box, the graph window and the other axes stay as they were.
TEST_F(ScaleForms, AutoOverflowAbandonsTheCommand) {
  // Each axis runs on fresh state, so one axis' overflow cannot leave edits or settings behind for
  // the next.
  for (const Axis axis : AllAxes) {
    SCOPED_TRACE(static_cast<int>(axis));
    ResetTestState();
    HookGraphWindow();
    graphExists_ = true;  // a redraw would be counted
    // Cells hold no value from 9.999999999999999999E+4930 up, but negative ones of any size.
    auto s = MakeSeries(4, {{"0", "0"}, {"-1.15e4932", "-1.15e4932"}});
    // Only YRight needs the series on the right axis; X and YLeft read the left-axis series.
    s->YAxisLeft = axis != Axis::YRight;
    scale_->FillFields();
    // Checked before Auto, so the test can see that the overflow leaves the choice as it was.
    scale_->MultiScaleItem(MultiBoth)->setChecked(true);
    ensured_ = redrawn_ = 0;
    scale_->AutoScale(axis);
    EXPECT_EQ(TestPlatform().LastMessage(), "Floating point overflow.");
    // The edit still shows the found minimum, formatted the way FormatNumber formats it.
    EXPECT_EQ(S(scale_->minEdit[axis]), FormatNumber(-1.15e4932L));
    EXPECT_EQ(scale_->MultiScaleIndex(), MultiBoth);
    EXPECT_EQ(ensured_, 0);
    EXPECT_EQ(redrawn_, 0);
  }
}

TEST_F(ScaleForms, FindAllResetsTheGrids) {
  auto s = MakeSeries(4, {{"1", "3"}, {"8", "9"}});
  GraphSettings& g = G();
  g.XMajorGrid = g.XMinorGrid = g.TickCount[Axis::X] = g.Decimals[Axis::X] = 6;
  g.YMajorGrid = g.TickCount[Axis::YLeft] = g.Decimals[Axis::YRight] = 6;
  g.LogY = true;  // the Y grids of a log axis stay
  // Filled before FindAll, so the grid edits first show the 6s, and the later "1" and "2" prove
  // that FindAll refreshes them.
  grid_->FillFields();
  scale_->FillFields();
  // FindAll stores the X bounds directly, puts the Y bounds in the edits, resets the X grids, and
  // asks for the graph once.
  scale_->FindAll();
  EXPECT_EQ(g.Max[Axis::X], 8.0L);
  EXPECT_EQ(g.Min[Axis::X], 1.0L);
  EXPECT_EQ(S(scale_->maxEdit[Axis::YLeft]), "9");
  EXPECT_EQ(g.XMajorGrid, 1);
  EXPECT_EQ(g.Decimals[Axis::X], 2);
  EXPECT_EQ(S(grid_->xMajorEdit), "1");
  EXPECT_EQ(S(grid_->decimalsEdit[Axis::X]), "2");
  EXPECT_EQ(g.YMajorGrid, 6);
  EXPECT_EQ(S(grid_->yMajorEdit), "Log");
  EXPECT_EQ(ensured_, 1);
}

// FillFields hides and disables the button leading back while the other dialog is visible; once
// both are hidden, filling again brings it back.
TEST_F(ScaleForms, EachDialogHidesTheWayBackWhenOpenedFromTheOther) {
  scale_->show();
  grid_->FillFields();
  EXPECT_TRUE(grid_->scaleButton->isHidden());
  EXPECT_FALSE(grid_->scaleButton->isEnabled());
  scale_->hide();

  grid_->show();
  scale_->FillFields();
  EXPECT_TRUE(scale_->gridButton->isHidden());
  EXPECT_FALSE(scale_->gridButton->isEnabled());
  grid_->hide();

  scale_->FillFields();
  grid_->FillFields();
  EXPECT_FALSE(scale_->gridButton->isHidden());
  EXPECT_TRUE(grid_->scaleButton->isEnabled());
}

// The buttons themselves, through the modal showing: each applies its own fields first.
TEST_F(ScaleForms, GridAndScaleButtonsOpenTheOtherDialog) {
  scale_->FillFields();
  scale_->show();
  scale_->maxEdit[Axis::X]->setText("5");
  scale_->minEdit[Axis::X]->setText("1");
  bool wayBackHidden = false;
  // The scripted answer runs while the grid dialog is shown modally: it sees the way back hidden,
  // types a major grid and applies.
  AnswerDialogs({Answer<GridDialog>([&](GridDialog& d) {
    wayBackHidden = d.scaleButton->isHidden();
    d.xMajorEdit->setText("3");
    d.ApplyAndClose();
  })});
  scale_->OpenGrid();
  // The list records the object name of each dialog shown modally; here it holds only the grid
  // dialog.
  EXPECT_EQ(TestPlatform().dialogsShown, std::vector<std::string>{grid_->objectName().toStdString()});
  // OpenGrid applied the scale edits before opening the grid dialog.
  EXPECT_EQ(G().Max[Axis::X], 5.0L);
  EXPECT_TRUE(wayBackHidden);
  EXPECT_EQ(G().XMajorGrid, 3);
  EXPECT_FALSE(grid_->isVisible());
  scale_->hide();
}

// Escape closes the dialog: as "Cancel" while that shows, as "OK" once a change has hidden it.
TEST_F(ScaleForms, EscapeClosesAsCancelOrAsOk) {
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  grid_->FillFields();
  grid_->show();
  // Clear counts as a change that hides Cancel, so the next Escape acts as OK and applies the "4"
  // typed after it.
  grid_->Clear();
  grid_->xMajorEdit->setText("4");
  QApplication::sendEvent(grid_, &esc);
  EXPECT_FALSE(grid_->isVisible());
  EXPECT_EQ(grid_->result(), QDialog::Accepted);
  EXPECT_EQ(G().XMajorGrid, 4) << "taken as OK takes it";
  // Opening again brings Cancel back, so the same Escape now rejects.
  grid_->FillFields();
  grid_->show();
  QApplication::sendEvent(grid_, &esc);
  EXPECT_FALSE(grid_->isVisible());
  EXPECT_EQ(grid_->result(), QDialog::Rejected);
}

TEST_F(ScaleForms, GridDialogShowsLogAndKeepsItsSettings) {
  GraphSettings& g = G();
  g.LogX = true;
  g.XMajorGrid = 6;
  g.TickCount[Axis::YLeft] = 4;
  grid_->FillFields();
  EXPECT_EQ(S(grid_->xMajorEdit), "Log");
  EXPECT_FALSE(grid_->decimalsEdit[Axis::X]->isEnabled());
  EXPECT_EQ(S(grid_->ticksEdit[Axis::YLeft]), "4");
  EXPECT_TRUE(grid_->ticksEdit[Axis::YLeft]->isEnabled());
  grid_->yMinorEdit->setText("0");  // out of range: beep, the other Y fields still read
  // After the apply, both Y grids read 1.
  grid_->yMajorEdit->setText("");
  grid_->ApplyAndClose();
  EXPECT_EQ(TestPlatform().beeps, 1);
  // The "Log" text is not read back as a number, so the stored 6 survives.
  EXPECT_EQ(g.XMajorGrid, 6);
  EXPECT_EQ(g.YMinorGrid, 1);
  EXPECT_EQ(g.YMajorGrid, 1);
  EXPECT_EQ(g.TickCount[Axis::YLeft], 4);

  // Opening again without log axes enables every field.
  g.LogX = false;
  grid_->FillFields();
  EXPECT_EQ(S(grid_->xMajorEdit), "6");
  EXPECT_TRUE(grid_->decimalsEdit[Axis::X]->isEnabled());
}

TEST_F(ScaleForms, GridButtonsApplyAndHideCancel) {
  // Bounds are set before FillFields so that Auto works on 0..98 for X and YLeft and on -10..10
  // for YRight.
  G().Max[Axis::X] = 98, G().Max[Axis::YLeft] = 98, G().Min[Axis::YRight] = -10, G().Max[Axis::YRight] = 10;
  grid_->FillFields();
  // Auto shows the graph at once and hides Cancel.
  grid_->AutoGrid(Axis::X);
  EXPECT_EQ(S(grid_->xMajorEdit), "7");
  EXPECT_EQ(S(grid_->xMinorEdit), "7");
  EXPECT_TRUE(grid_->cancelButton->isHidden());
  EXPECT_EQ(ensured_, 1);

  grid_->AutoGrid(Axis::YLeft);
  EXPECT_EQ(S(grid_->yMajorEdit), "14");
  grid_->AutoGrid(Axis::YRight);
  // yMajorEdit serves both Y axes, so YRight's Auto replaces the 14; each axis keeps its own ticks
  // edit.
  EXPECT_EQ(S(grid_->yMajorEdit), "20");
  EXPECT_EQ(S(grid_->ticksEdit[Axis::YRight]), "10");
  EXPECT_EQ(S(grid_->ticksEdit[Axis::YLeft]), "7");

  // "Auto" on equal bounds only beeps and leaves the fields.
  grid_->FillFields();
  // FillFields has just shown Cancel again, and with equal bounds Auto only beeps.
  G().Max[Axis::X] = G().Min[Axis::X];
  grid_->AutoGrid(Axis::X);
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_FALSE(grid_->cancelButton->isHidden());

  // "View" with two log axes only beeps; otherwise it applies and shows the graph.
  G().LogX = G().LogY = true;
  grid_->View();
  EXPECT_EQ(TestPlatform().beeps, 2);
  EXPECT_FALSE(grid_->cancelButton->isHidden());
  G().LogX = G().LogY = false;
  grid_->xMajorEdit->setText("4");
  grid_->View();
  EXPECT_EQ(G().XMajorGrid, 4);
  EXPECT_TRUE(grid_->cancelButton->isHidden());
  // The X bounds were made equal above, so applying sets X multi-scale; YLeft's bounds differ.
  EXPECT_TRUE(G().MultiScale[Axis::X]);  // bounds equal
  EXPECT_FALSE(G().MultiScale[Axis::YLeft]);
}

TEST_F(ScaleForms, HelpButtonsOpenTheirContexts) {
  scale_->ShowHelp();
  grid_->ShowHelp();
  // The topics are recorded in call order.
  EXPECT_EQ(TestPlatform().helpShown, (std::vector<HelpTopic>{HelpTopic::Scale, HelpTopic::Grid}));
}
