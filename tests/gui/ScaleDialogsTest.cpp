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

GraphSettings& G() { return App().Doc.Graph; }

std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// A main frame owning both dialogs, and graph-window hooks that count what the dialogs ask.
class ScaleForms : public ::testing::Test {
protected:
  ScaleForms() {
    main.setGeometry(100, 80, 900, 700);
    scale = new ScaleDialog(App(), &main);
    grid = new GridDialog(App(), &main);
    scale->SetGridDialog(grid);
    grid->SetScaleDialog(scale);
    HookGraphWindow();
  }
  void HookGraphWindow() { App().Views = &views; }
  ~ScaleForms() override { App().Views = nullptr; }
  // The graph window as the dialogs see it: made on EnsureGraph, redrawn only once it exists.
  struct GraphViews final : DocumentObserver {
    explicit GraphViews(ScaleForms& f) : t(f) {}
    void EnsureGraph() const override { ++t.ensured, t.graphExists = true; }
    void Redraw() const override {
      if (t.graphExists) ++t.redrawn;
    }
    ScaleForms& t;
  } views{*this};

  QWidget main;
  ScaleDialog* scale;
  GridDialog* grid;
  bool graphExists = false;
  int ensured = 0, redrawn = 0;
};

}  // namespace

TEST_F(ScaleForms, ControlsCarryTheirNamesAndCaptions) {
  EXPECT_EQ(scale->windowTitle(), "Scale  Dialog");
  EXPECT_EQ(grid->windowTitle(), "Grid  Dialog");
  const std::pair<QWidget*, const char*> buttons[] = {
      {scale, "findXButton"},  {scale, "AutoBX"}, {scale, "DrawScaleB"}, {scale, "findAllButton"}, {scale, "GoGridB"},
      {grid, "DrawGridB"}, {grid, "ClearB"},  {grid, "AutoYLGridB"}, {grid, "GoScaleB"},    {grid, "HelpB"},
  };
  const char* captions[] = {"Find", "Auto", "View", "Find All", "Grid", "View", "Clear", "Auto YL", "Scale", "Help"};
  for (size_t i = 0; i < std::size(buttons); ++i) {
    SCOPED_TRACE(buttons[i].second);
    auto* b = buttons[i].first->findChild<QPushButton*>(buttons[i].second);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), captions[i]);
  }
  for (const char* name : {"MaxX", "MinYL", "MaxYR"}) EXPECT_NE(scale->findChild<QLineEdit*>(name), nullptr) << name;
  for (const char* name : {"XMajor", "YMinor", "YRDec"}) EXPECT_NE(grid->findChild<QLineEdit*>(name), nullptr) << name;
  EXPECT_TRUE(scale->maxEdit[Axis::X]->font().bold());
  EXPECT_EQ(scale->maxEdit[Axis::X]->font().pixelSize(), 17);
  EXPECT_EQ(scale->multiScaleItem(3)->text(), "Disable");
}

TEST_F(ScaleForms, OpeningShowsTheBoundsAndLeavesMultiScale) {
  G().Max[Axis::X] = 2.0E+9L, G().Min[Axis::X] = -0.5L, G().Max[Axis::YLeft] = 98;
  scale->multiScaleItem(MultiBoth)->setChecked(true);
  scale->fillFields();
  EXPECT_EQ(S(scale->maxEdit[Axis::X]), "2.00000E+0009");
  EXPECT_EQ(S(scale->minEdit[Axis::X]), "-.5");
  EXPECT_EQ(S(scale->maxEdit[Axis::YLeft]), "98");
  EXPECT_EQ(S(scale->minEdit[Axis::YRight]), "0");
  EXPECT_EQ(scale->multiScaleIndex(), MultiDisable);
  EXPECT_FALSE(G().MultiScale[Axis::X] || G().MultiScale[Axis::YLeft] || G().MultiScale[Axis::YRight]);
  // The selection on opening reads no edits.
  EXPECT_EQ(G().Max[Axis::X], 2.0E+9L);
  EXPECT_FALSE(scale->cancelButton->isHidden());

  // Cancel undoes nothing: the axes stay out of multi-scale mode.
  scale->cancelButton->click();
  EXPECT_EQ(scale->result(), QDialog::Rejected);
  EXPECT_FALSE(G().MultiScale[Axis::X] || G().MultiScale[Axis::YLeft] || G().MultiScale[Axis::YRight]);
}

TEST_F(ScaleForms, DialogsSitAtTheBottomRightOfTheMainFrame) {
  const QRect m = main.frameGeometry();
  scale->fillFields();
  EXPECT_EQ(scale->pos(), QPoint(m.right() + 1 - scale->frameGeometry().width() - 5,
                                 m.bottom() + 1 - scale->frameGeometry().height() - 5));
  grid->fillFields();
  EXPECT_EQ(grid->pos(), QPoint(m.right() + 1 - grid->frameGeometry().width() - 30,
                                m.bottom() + 1 - grid->frameGeometry().height() - 30));
  EXPECT_GE(scale->width(), 335);
  EXPECT_GE(grid->height(), 335);
}

TEST_F(ScaleForms, OkReadsEveryBoundAndBeepsForBadOnes) {
  scale->fillFields();
  scale->maxEdit[Axis::X]->setText("abc");
  scale->minEdit[Axis::X]->setText("2,5");
  scale->maxEdit[Axis::YLeft]->setText("5");
  scale->minEdit[Axis::YLeft]->setText("5");  // equal bounds: multi-scale
  scale->maxEdit[Axis::YRight]->setText("1e99999");
  scale->minEdit[Axis::YRight]->setText("-3");
  G().Max[Axis::X] = 40;
  scale->applyAndClose();
  EXPECT_EQ(scale->result(), QDialog::Accepted);
  EXPECT_EQ(TestPlatform().beeps, 2);
  EXPECT_EQ(G().Max[Axis::X], 40.0L);
  EXPECT_EQ(G().Min[Axis::X], 2.5L);
  EXPECT_FALSE(G().MultiScale[Axis::X]);
  EXPECT_TRUE(G().MultiScale[Axis::YLeft]);
  EXPECT_EQ(G().Max[Axis::YLeft], 5.0L);
  EXPECT_EQ(G().Max[Axis::YRight], 0.0L);
  EXPECT_EQ(G().Min[Axis::YRight], -3.0L);
  EXPECT_FALSE(G().MultiScale[Axis::YRight]);
}

TEST_F(ScaleForms, ViewAppliesAndHidesCancel) {
  scale->fillFields();
  scale->maxEdit[Axis::X]->setText("10");
  scale->minEdit[Axis::X]->setText("10");
  scale->multiScaleItem(MultiY)->setChecked(true);
  redrawn = 0;
  scale->view();
  EXPECT_EQ(scale->multiScaleIndex(), MultiDisable);
  EXPECT_TRUE(G().MultiScale[Axis::X]);  // equal bounds
  EXPECT_TRUE(scale->cancelButton->isHidden());
  EXPECT_FALSE(scale->cancelButton->isEnabled());
  EXPECT_EQ(ensured, 1);
  EXPECT_GE(redrawn, 1);
  // Opening again brings "Cancel" back.
  scale->fillFields();
  EXPECT_FALSE(scale->cancelButton->isHidden());
}

TEST_F(ScaleForms, LogAxisForcesDisable) {
  G().LogX = true;
  scale->fillFields();
  scale->maxEdit[Axis::X]->setText("100");
  scale->minEdit[Axis::X]->setText("1");
  scale->maxEdit[Axis::YLeft]->setText("9");
  scale->minEdit[Axis::YLeft]->setText("1");
  scale->multiScaleItem(MultiX)->click();
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(scale->multiScaleIndex(), MultiDisable);
  EXPECT_FALSE(G().MultiScale[Axis::X]);
  EXPECT_EQ(G().Max[Axis::YLeft], 9.0L);  // "Disable" was applied

  scale->multiScaleItem(MultiY)->click();  // no conflict with a log X axis
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(scale->multiScaleIndex(), MultiY);
  EXPECT_TRUE(G().MultiScale[Axis::YLeft]);
  EXPECT_TRUE(G().MultiScale[Axis::YRight]);
}

TEST_F(ScaleForms, FindAndAutoFillTheEdits) {
  auto left = MakeSeries(4, {{"0.3", "0.125"}, {"97", "0.875"}});
  auto right = MakeSeries(4, {{"1", "-40"}, {"2", "250"}});
  right->YAxisLeft = false;
  scale->fillFields();

  scale->findBounds(Axis::YLeft);
  EXPECT_EQ(S(scale->maxEdit[Axis::YLeft]), ".875");
  EXPECT_EQ(S(scale->minEdit[Axis::YLeft]), ".125");
  EXPECT_EQ(ensured, 0);

  scale->autoScale(Axis::YLeft);
  EXPECT_EQ(S(scale->maxEdit[Axis::YLeft]), ".88");
  EXPECT_EQ(S(scale->minEdit[Axis::YLeft]), "0");
  EXPECT_EQ(G().YMajorGrid, 11);
  EXPECT_EQ(ensured, 1);  // the left and right "Auto" show the graph
  EXPECT_FALSE(scale->cancelButton->isHidden());

  scale->autoScale(Axis::YRight);
  EXPECT_EQ(S(scale->maxEdit[Axis::YRight]), "250");
  EXPECT_EQ(S(scale->minEdit[Axis::YRight]), "-250");

  scale->autoScale(Axis::X);
  EXPECT_EQ(S(scale->maxEdit[Axis::X]), "98");
  EXPECT_EQ(S(scale->minEdit[Axis::X]), "0");
  EXPECT_EQ(G().XMajorGrid, 7);
  EXPECT_FALSE(G().MultiScale[Axis::X]);
}

// An overflow while rounding abandons the "Auto" command: the found extent is shown, and the
// multi-scale box, the graph window and the other axes stay as they were.
TEST_F(ScaleForms, AutoOverflowAbandonsTheCommand) {
  for (const Axis axis : AllAxes) {
    SCOPED_TRACE(static_cast<int>(axis));
    ResetTestState();
    HookGraphWindow();
    graphExists = true;  // a redraw would be counted
    // Cells hold no value from 9.999999999999999999E+4930 up, but negative ones of any size.
    auto s = MakeSeries(4, {{"0", "0"}, {"-1.15e4932", "-1.15e4932"}});
    s->YAxisLeft = axis != Axis::YRight;
    scale->fillFields();
    scale->multiScaleItem(MultiBoth)->setChecked(true);
    ensured = redrawn = 0;
    scale->autoScale(axis);
    EXPECT_EQ(TestPlatform().LastMessage(), "Floating point overflow.");
    EXPECT_EQ(S(scale->minEdit[axis]), FormatNumber(-1.15e4932L));
    EXPECT_EQ(scale->multiScaleIndex(), MultiBoth);
    EXPECT_EQ(ensured, 0);
    EXPECT_EQ(redrawn, 0);
  }
}

TEST_F(ScaleForms, FindAllResetsTheGrids) {
  auto s = MakeSeries(4, {{"1", "3"}, {"8", "9"}});
  GraphSettings& g = G();
  g.XMajorGrid = g.XMinorGrid = g.TickCount[Axis::X] = g.Decimals[Axis::X] = 6;
  g.YMajorGrid = g.TickCount[Axis::YLeft] = g.Decimals[Axis::YRight] = 6;
  g.LogY = true;  // the Y grids of a log axis stay
  grid->fillFields();
  scale->fillFields();
  scale->findAll();
  EXPECT_EQ(g.Max[Axis::X], 8.0L);
  EXPECT_EQ(g.Min[Axis::X], 1.0L);
  EXPECT_EQ(S(scale->maxEdit[Axis::YLeft]), "9");
  EXPECT_EQ(g.XMajorGrid, 1);
  EXPECT_EQ(g.Decimals[Axis::X], 2);
  EXPECT_EQ(S(grid->xMajorEdit), "1");
  EXPECT_EQ(S(grid->decimalsEdit[Axis::X]), "2");
  EXPECT_EQ(g.YMajorGrid, 6);
  EXPECT_EQ(S(grid->yMajorEdit), "Log");
  EXPECT_EQ(ensured, 1);
}

TEST_F(ScaleForms, EachDialogHidesTheWayBackWhenOpenedFromTheOther) {
  scale->show();
  grid->fillFields();
  EXPECT_TRUE(grid->scaleButton->isHidden());
  EXPECT_FALSE(grid->scaleButton->isEnabled());
  scale->hide();

  grid->show();
  scale->fillFields();
  EXPECT_TRUE(scale->gridButton->isHidden());
  EXPECT_FALSE(scale->gridButton->isEnabled());
  grid->hide();

  scale->fillFields();
  grid->fillFields();
  EXPECT_FALSE(scale->gridButton->isHidden());
  EXPECT_TRUE(grid->scaleButton->isEnabled());
}

// The buttons themselves, through the modal showing: each applies its own fields first.
TEST_F(ScaleForms, GridAndScaleButtonsOpenTheOtherDialog) {
  scale->fillFields();
  scale->show();
  scale->maxEdit[Axis::X]->setText("5");
  scale->minEdit[Axis::X]->setText("1");
  bool wayBackHidden = false;
  AnswerDialogs({Answer<GridDialog>([&](GridDialog& d) {
    wayBackHidden = d.scaleButton->isHidden();
    d.xMajorEdit->setText("3");
    d.applyAndClose();
  })});
  scale->openGrid();
  EXPECT_EQ(TestPlatform().dialogsShown, std::vector<std::string>{grid->objectName().toStdString()});
  EXPECT_EQ(G().Max[Axis::X], 5.0L);
  EXPECT_TRUE(wayBackHidden);
  EXPECT_EQ(G().XMajorGrid, 3);
  EXPECT_FALSE(grid->isVisible());
  scale->hide();
}

// Escape closes the dialog: as "Cancel" while that shows, as "OK" once a change has hidden it.
TEST_F(ScaleForms, EscapeClosesAsCancelOrAsOk) {
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  grid->fillFields();
  grid->show();
  grid->clear();
  grid->xMajorEdit->setText("4");
  QApplication::sendEvent(grid, &esc);
  EXPECT_FALSE(grid->isVisible());
  EXPECT_EQ(grid->result(), QDialog::Accepted);
  EXPECT_EQ(G().XMajorGrid, 4) << "taken as OK takes it";
  grid->fillFields();
  grid->show();
  QApplication::sendEvent(grid, &esc);
  EXPECT_FALSE(grid->isVisible());
  EXPECT_EQ(grid->result(), QDialog::Rejected);
}

TEST_F(ScaleForms, GridDialogShowsLogAndKeepsItsSettings) {
  GraphSettings& g = G();
  g.LogX = true;
  g.XMajorGrid = 6;
  g.TickCount[Axis::YLeft] = 4;
  grid->fillFields();
  EXPECT_EQ(S(grid->xMajorEdit), "Log");
  EXPECT_FALSE(grid->decimalsEdit[Axis::X]->isEnabled());
  EXPECT_EQ(S(grid->ticksEdit[Axis::YLeft]), "4");
  EXPECT_TRUE(grid->ticksEdit[Axis::YLeft]->isEnabled());
  grid->yMinorEdit->setText("0");  // out of range: beep, the other Y fields still read
  grid->yMajorEdit->setText("");
  grid->applyAndClose();
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(g.XMajorGrid, 6);
  EXPECT_EQ(g.YMinorGrid, 1);
  EXPECT_EQ(g.YMajorGrid, 1);
  EXPECT_EQ(g.TickCount[Axis::YLeft], 4);

  // Opening again without log axes enables every field.
  g.LogX = false;
  grid->fillFields();
  EXPECT_EQ(S(grid->xMajorEdit), "6");
  EXPECT_TRUE(grid->decimalsEdit[Axis::X]->isEnabled());
}

TEST_F(ScaleForms, GridButtonsApplyAndHideCancel) {
  G().Max[Axis::X] = 98, G().Max[Axis::YLeft] = 98, G().Min[Axis::YRight] = -10, G().Max[Axis::YRight] = 10;
  grid->fillFields();
  grid->autoGrid(Axis::X);
  EXPECT_EQ(S(grid->xMajorEdit), "7");
  EXPECT_EQ(S(grid->xMinorEdit), "7");
  EXPECT_TRUE(grid->cancelButton->isHidden());
  EXPECT_EQ(ensured, 1);

  grid->autoGrid(Axis::YLeft);
  EXPECT_EQ(S(grid->yMajorEdit), "14");
  grid->autoGrid(Axis::YRight);
  EXPECT_EQ(S(grid->yMajorEdit), "20");
  EXPECT_EQ(S(grid->ticksEdit[Axis::YRight]), "10");
  EXPECT_EQ(S(grid->ticksEdit[Axis::YLeft]), "7");

  // "Auto" on equal bounds only beeps and leaves the fields.
  grid->fillFields();
  G().Max[Axis::X] = G().Min[Axis::X];
  grid->autoGrid(Axis::X);
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_FALSE(grid->cancelButton->isHidden());

  // "View" with two log axes only beeps; otherwise it applies and shows the graph.
  G().LogX = G().LogY = true;
  grid->view();
  EXPECT_EQ(TestPlatform().beeps, 2);
  EXPECT_FALSE(grid->cancelButton->isHidden());
  G().LogX = G().LogY = false;
  grid->xMajorEdit->setText("4");
  grid->view();
  EXPECT_EQ(G().XMajorGrid, 4);
  EXPECT_TRUE(grid->cancelButton->isHidden());
  EXPECT_TRUE(G().MultiScale[Axis::X]);  // bounds equal
  EXPECT_FALSE(G().MultiScale[Axis::YLeft]);
}

TEST_F(ScaleForms, HelpButtonsOpenTheirContexts) {
  scale->showHelp();
  grid->showHelp();
  EXPECT_EQ(TestPlatform().helpShown, (std::vector<HelpTopic>{HelpTopic::Scale, HelpTopic::Grid}));
}
