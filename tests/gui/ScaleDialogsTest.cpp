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
#include "gui/GridDialog.h"
#include "gui/ScaleDialog.h"
#include "base/NumberText.h"

namespace {

GraphSettings& G() { return App().Graph; }

std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// A main frame owning both dialogs, and graph-window hooks that count what the dialogs ask.
class ScaleForms : public ::testing::Test {
protected:
  ScaleForms() {
    main.setGeometry(100, 80, 900, 700);
    scale = new ScaleDialog(&main);
    grid = new GridDialog(&main);
    scale->SetGridDialog(grid);
    grid->SetScaleDialog(scale);
    HookGraphWindow();
  }
  void HookGraphWindow() {
    App().GraphWindowExists = [this] { return graphExists; };
    App().EnsureGraphWindow = [this] { ++ensured, graphExists = true; };
    App().RedrawGraph = [this] { ++redrawn; };
  }
  ~ScaleForms() override {
    App().GraphWindowExists = nullptr;
    App().EnsureGraphWindow = nullptr;
    App().RedrawGraph = nullptr;
  }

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
      {scale, "Button1"},    {scale, "AutoBX"},     {scale, "DrawScaleB"},  {scale, "SetMaxMin1"},
      {scale, "GoGridB"},    {grid, "DrawGridB"},   {grid, "ClearB"},       {grid, "AutoYLGridB"},
      {grid, "GoScaleB"},    {grid, "HelpB"},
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
  EXPECT_TRUE(scale->MaxX->font().bold());
  EXPECT_EQ(scale->MaxX->font().pixelSize(), 17);
  EXPECT_EQ(scale->AutoBoxItem(3)->text(), "Disable");
}

TEST_F(ScaleForms, OpeningShowsTheBoundsAndLeavesMultiScale) {
  G().XMax = 2.0E+9L, G().XMin = -0.5L, G().YLMax = 98;
  scale->AutoBoxItem(MultiBoth)->setChecked(true);
  scale->FormShow();
  EXPECT_EQ(S(scale->MaxX), "2.00000E+0009");
  EXPECT_EQ(S(scale->MinX), "-.5");
  EXPECT_EQ(S(scale->MaxYL), "98");
  EXPECT_EQ(S(scale->MinYR), "0");
  EXPECT_EQ(scale->AutoBoxIndex(), MultiDisable);
  EXPECT_FALSE(G().XMultiScale || G().YLMultiScale || G().YRMultiScale);
  // The selection on opening reads no edits.
  EXPECT_EQ(G().XMax, 2.0E+9L);
  EXPECT_FALSE(scale->CancelBtn->isHidden());

  // Cancel undoes nothing: the axes stay out of multi-scale mode.
  scale->CancelBtn->click();
  EXPECT_EQ(scale->result(), QDialog::Rejected);
  EXPECT_FALSE(G().XMultiScale || G().YLMultiScale || G().YRMultiScale);
}

TEST_F(ScaleForms, DialogsSitAtTheBottomRightOfTheMainFrame) {
  const QRect m = main.frameGeometry();
  scale->FormShow();
  EXPECT_EQ(scale->pos(), QPoint(m.right() + 1 - scale->frameGeometry().width() - 5,
                                 m.bottom() + 1 - scale->frameGeometry().height() - 5));
  grid->FormShow();
  EXPECT_EQ(grid->pos(), QPoint(m.right() + 1 - grid->frameGeometry().width() - 30,
                                m.bottom() + 1 - grid->frameGeometry().height() - 30));
  EXPECT_GE(scale->width(), 335);
  EXPECT_GE(grid->height(), 335);
}

TEST_F(ScaleForms, OkReadsEveryBoundAndBeepsForBadOnes) {
  scale->FormShow();
  scale->MaxX->setText("abc");
  scale->MinX->setText("2,5");
  scale->MaxYL->setText("5");
  scale->MinYL->setText("5");  // equal bounds: multi-scale
  scale->MaxYR->setText("1e99999");
  scale->MinYR->setText("-3");
  G().XMax = 40;
  scale->OKBtnClick();
  EXPECT_EQ(scale->result(), QDialog::Accepted);
  EXPECT_EQ(TestPlatform().beeps, 2);
  EXPECT_EQ(G().XMax, 40.0L);
  EXPECT_EQ(G().XMin, 2.5L);
  EXPECT_FALSE(G().XMultiScale);
  EXPECT_TRUE(G().YLMultiScale);
  EXPECT_EQ(G().YLMax, 5.0L);
  EXPECT_EQ(G().YRMax, 0.0L);
  EXPECT_EQ(G().YRMin, -3.0L);
  EXPECT_FALSE(G().YRMultiScale);
}

TEST_F(ScaleForms, ViewAppliesAndHidesCancel) {
  scale->FormShow();
  scale->MaxX->setText("10");
  scale->MinX->setText("10");
  scale->AutoBoxItem(MultiY)->setChecked(true);
  redrawn = 0;
  scale->DrawScaleBClick();
  EXPECT_EQ(scale->AutoBoxIndex(), MultiDisable);
  EXPECT_TRUE(G().XMultiScale);  // equal bounds
  EXPECT_TRUE(scale->CancelBtn->isHidden());
  EXPECT_FALSE(scale->CancelBtn->isEnabled());
  EXPECT_EQ(ensured, 1);
  EXPECT_GE(redrawn, 1);
  // Opening again brings "Cancel" back.
  scale->FormShow();
  EXPECT_FALSE(scale->CancelBtn->isHidden());
}

TEST_F(ScaleForms, LogAxisForcesDisable) {
  G().LogX = true;
  scale->FormShow();
  scale->MaxX->setText("100");
  scale->MinX->setText("1");
  scale->MaxYL->setText("9");
  scale->MinYL->setText("1");
  scale->AutoBoxItem(MultiX)->click();
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(scale->AutoBoxIndex(), MultiDisable);
  EXPECT_FALSE(G().XMultiScale);
  EXPECT_EQ(G().YLMax, 9.0L);  // "Disable" was applied

  scale->AutoBoxItem(MultiY)->click();  // no conflict with a log X axis
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(scale->AutoBoxIndex(), MultiY);
  EXPECT_TRUE(G().YLMultiScale);
  EXPECT_TRUE(G().YRMultiScale);
}

TEST_F(ScaleForms, FindAndAutoFillTheEdits) {
  auto left = MakeSeries(4, {{"0.3", "0.125"}, {"97", "0.875"}});
  auto right = MakeSeries(4, {{"1", "-40"}, {"2", "250"}});
  right->YAxisLeft = false;
  scale->FormShow();

  scale->Button2Click();
  EXPECT_EQ(S(scale->MaxYL), ".875");
  EXPECT_EQ(S(scale->MinYL), ".125");
  EXPECT_EQ(ensured, 0);

  scale->AutoBYLClick();
  EXPECT_EQ(S(scale->MaxYL), ".88");
  EXPECT_EQ(S(scale->MinYL), "0");
  EXPECT_EQ(G().YMajorGrid, 11);
  EXPECT_EQ(ensured, 1);  // the left and right "Auto" show the graph
  EXPECT_FALSE(scale->CancelBtn->isHidden());

  scale->AutoBYRClick();
  EXPECT_EQ(S(scale->MaxYR), "250");
  EXPECT_EQ(S(scale->MinYR), "-250");

  scale->AutoBXClick();
  EXPECT_EQ(S(scale->MaxX), "98");
  EXPECT_EQ(S(scale->MinX), "0");
  EXPECT_EQ(G().XMajorGrid, 7);
  EXPECT_FALSE(G().XMultiScale);
}

// An overflow while rounding abandons the "Auto" command: the found extent is shown, and the
// multi-scale box, the graph window and the other axes stay as they were.
TEST_F(ScaleForms, AutoOverflowAbandonsTheCommand) {
  struct Case {
    const char* name;
    std::function<void(ScaleDialog*)> click;
    bool left;
    std::function<QLineEdit*(ScaleDialog*)> maxEdit;
  };
  const Case cases[] = {
      {"X", [](ScaleDialog* d) { d->AutoBXClick(); }, true, [](ScaleDialog* d) { return d->MaxX; }},
      {"YL", [](ScaleDialog* d) { d->AutoBYLClick(); }, true, [](ScaleDialog* d) { return d->MaxYL; }},
      {"YR", [](ScaleDialog* d) { d->AutoBYRClick(); }, false, [](ScaleDialog* d) { return d->MaxYR; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTestState();
    HookGraphWindow();
    graphExists = true;  // a redraw would be counted
    auto s = MakeSeries(4, {{"0", "0"}, {"1.15e4932", "1.15e4932"}});
    s->YAxisLeft = c.left;
    scale->FormShow();
    scale->AutoBoxItem(MultiBoth)->setChecked(true);
    ensured = redrawn = 0;
    c.click(scale);
    EXPECT_EQ(TestPlatform().LastMessage(), "Floating point overflow.");
    EXPECT_EQ(S(c.maxEdit(scale)), FormatNumber(1.15e4932L));
    EXPECT_EQ(scale->AutoBoxIndex(), MultiBoth);
    EXPECT_EQ(ensured, 0);
    EXPECT_EQ(redrawn, 0);
  }
}

TEST_F(ScaleForms, FindAllResetsTheGrids) {
  auto s = MakeSeries(4, {{"1", "3"}, {"8", "9"}});
  GraphSettings& g = G();
  g.XMajorGrid = g.XMinorGrid = g.XTickCount = g.XDecimals = 6;
  g.YMajorGrid = g.YLTickCount = g.YRDecimals = 6;
  g.LogY = true;  // the Y grids of a log axis stay
  grid->FormShow();
  scale->FormShow();
  scale->SetMaxMin1Click();
  EXPECT_EQ(g.XMax, 8.0L);
  EXPECT_EQ(g.XMin, 1.0L);
  EXPECT_EQ(S(scale->MaxYL), "9");
  EXPECT_EQ(g.XMajorGrid, 1);
  EXPECT_EQ(g.XDecimals, 2);
  EXPECT_EQ(S(grid->XMajor), "1");
  EXPECT_EQ(S(grid->XDec), "2");
  EXPECT_EQ(g.YMajorGrid, 6);
  EXPECT_EQ(S(grid->YMajor), "Log");
  EXPECT_EQ(ensured, 1);
}

TEST_F(ScaleForms, EachDialogHidesTheWayBackWhenOpenedFromTheOther) {
  scale->show();
  grid->FormShow();
  EXPECT_TRUE(grid->GoScaleB->isHidden());
  EXPECT_FALSE(grid->GoScaleB->isEnabled());
  scale->hide();

  grid->show();
  scale->FormShow();
  EXPECT_TRUE(scale->GoGridB->isHidden());
  EXPECT_FALSE(scale->GoGridB->isEnabled());
  grid->hide();

  scale->FormShow();
  grid->FormShow();
  EXPECT_FALSE(scale->GoGridB->isHidden());
  EXPECT_TRUE(grid->GoScaleB->isEnabled());
}

// The buttons themselves, through the modal showing: each applies its own fields first.
TEST_F(ScaleForms, GridAndScaleButtonsOpenTheOtherDialog) {
  scale->FormShow();
  scale->show();
  scale->MaxX->setText("5");
  scale->MinX->setText("1");
  bool wayBackHidden = false;
  AnswerDialogs({Answer<GridDialog>([&](GridDialog& d) {
    wayBackHidden = d.GoScaleB->isHidden();
    d.XMajor->setText("3");
    d.OKBtnClick();
  })});
  scale->GoGridBClick();
  EXPECT_EQ(TestPlatform().dialogsShown, std::vector<std::string>{grid->objectName().toStdString()});
  EXPECT_EQ(G().XMax, 5.0L);
  EXPECT_TRUE(wayBackHidden);
  EXPECT_EQ(G().XMajorGrid, 3);
  EXPECT_FALSE(grid->isVisible());
  scale->hide();
}

TEST_F(ScaleForms, EscapeClosesOnlyWhileCancelIsThere) {
  grid->FormShow();
  grid->show();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  grid->ClearBClick();
  QApplication::sendEvent(grid, &esc);
  EXPECT_TRUE(grid->isVisible());
  grid->FormShow();
  QApplication::sendEvent(grid, &esc);
  EXPECT_FALSE(grid->isVisible());
  EXPECT_EQ(grid->result(), QDialog::Rejected);
}

TEST_F(ScaleForms, GridDialogShowsLogAndKeepsItsSettings) {
  GraphSettings& g = G();
  g.LogX = true;
  g.XMajorGrid = 6;
  g.YLTickCount = 4;
  grid->FormShow();
  EXPECT_EQ(S(grid->XMajor), "Log");
  EXPECT_FALSE(grid->XDec->isEnabled());
  EXPECT_EQ(S(grid->YLTicks), "4");
  EXPECT_TRUE(grid->YLTicks->isEnabled());
  grid->YMinor->setText("0");  // out of range: beep, the other Y fields still read
  grid->YMajor->setText("");
  grid->OKBtnClick();
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(g.XMajorGrid, 6);
  EXPECT_EQ(g.YMinorGrid, 1);
  EXPECT_EQ(g.YMajorGrid, 1);
  EXPECT_EQ(g.YLTickCount, 4);

  // Opening again without log axes enables every field.
  g.LogX = false;
  grid->FormShow();
  EXPECT_EQ(S(grid->XMajor), "6");
  EXPECT_TRUE(grid->XDec->isEnabled());
}

TEST_F(ScaleForms, GridButtonsApplyAndHideCancel) {
  G().XMax = 98, G().YLMax = 98, G().YRMin = -10, G().YRMax = 10;
  grid->FormShow();
  grid->AutoXGridBClick();
  EXPECT_EQ(S(grid->XMajor), "7");
  EXPECT_EQ(S(grid->XMinor), "7");
  EXPECT_TRUE(grid->CancelBtn->isHidden());
  EXPECT_EQ(ensured, 1);

  grid->AutoYLGridBClick();
  EXPECT_EQ(S(grid->YMajor), "14");
  grid->AutoYRGridBClick();
  EXPECT_EQ(S(grid->YMajor), "20");
  EXPECT_EQ(S(grid->YRTicks), "10");
  EXPECT_EQ(S(grid->YLTicks), "7");

  // "Auto" on equal bounds only beeps and leaves the fields.
  grid->FormShow();
  G().XMax = G().XMin;
  grid->AutoXGridBClick();
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_FALSE(grid->CancelBtn->isHidden());

  // "View" with two log axes only beeps; otherwise it applies and shows the graph.
  G().LogX = G().LogY = true;
  grid->DrawGridBClick();
  EXPECT_EQ(TestPlatform().beeps, 2);
  EXPECT_FALSE(grid->CancelBtn->isHidden());
  G().LogX = G().LogY = false;
  grid->XMajor->setText("4");
  grid->DrawGridBClick();
  EXPECT_EQ(G().XMajorGrid, 4);
  EXPECT_TRUE(grid->CancelBtn->isHidden());
  EXPECT_TRUE(G().XMultiScale);  // bounds equal
  EXPECT_FALSE(G().YLMultiScale);
}

TEST_F(ScaleForms, HelpButtonsOpenTheirContexts) {
  scale->Button4Click();
  grid->HelpBClick();
  EXPECT_EQ(TestPlatform().helpShown, (std::vector<int>{1500, 700}));
}
