#include "gui/DisplayDialogs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "graph/TitleOps.h"
#include "gui/DialogKeys.h"
#include "gui/DialogLook.h"
#include "series/SeriesRecord.h"
#include "session/Session.h"

namespace {
using scaledlg::RadioBox;

// Checks item id; an id that is no item (a graph type out of range in a file) leaves none
// checked rather than the choice of the series shown before.
void Check(QButtonGroup* g, int id) {
  if (QAbstractButton* b = g->button(id)) {
    b->setChecked(true);
  } else if (QAbstractButton* c = g->checkedButton()) {
    g->setExclusive(false);
    c->setChecked(false);
    g->setExclusive(true);
  }
}

QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons) {
  auto* col = new QVBoxLayout;
  for (QPushButton* b : buttons) col->addWidget(b);
  col->addStretch(1);
  return col;
}
}  // namespace

// ---- Log scale ------------------------------------------------------------------------------

LogScaleDialog::LogScaleDialog(Session& session, QWidget* mainFrame)
    : GraphDialog(session, mainFrame, QStringLiteral("Log Scale  Dialog"), "LogScaleF", 1000, 30) {
  auto* row = new QHBoxLayout;
  MakeColumn()->addLayout(row);
  auto* boxes = new QVBoxLayout;
  LogBox = RadioBox(this, "LogBox", QStringLiteral("Log Scale"), {"X", "Y", "Both", "None"}, logGroup_, true);
  FormatBox =
      RadioBox(this, "FormatBox", QStringLiteral("Format Log Scale"), {"Exponential", "Decimal"}, formatGroup_, true);
  boxes->addWidget(LogBox);
  boxes->addWidget(FormatBox);
  row->addLayout(boxes);
  scaledlg::MakeOkCancel(this, okButton, cancelButton);
  helpButton = MakeHelpButton();
  row->addLayout(ButtonColumn({okButton, cancelButton, helpButton}));
  FixSize();
  DialogKeys::Install(this, {LogBox, FormatBox, okButton, cancelButton, helpButton}, okButton, cancelButton);

  connect(logGroup_, &QButtonGroup::idClicked, this, &LogScaleDialog::LogBoxClick);
  connect(formatGroup_, &QButtonGroup::idClicked, this, &LogScaleDialog::FormatBoxClick);
  connect(okButton, &QPushButton::clicked, this, &LogScaleDialog::applyLogScale);
}

void LogScaleDialog::fillFields() {
  Place();
  const GraphSettings& g = session_.Graph;
  Check(logGroup_, LogBoxItem(g.LogX, g.LogY));
  Check(formatGroup_, g.LogLabelsExp ? 0 : 1);
  ShowCancel();
}

void LogScaleDialog::LogBoxClick(int item) {
  Check(logGroup_, item);
  GraphSettings& g = session_.Graph;
  LogFromItem(item, g.LogX, g.LogY);
  HideCancel();
  session_.Redraw();
}

void LogScaleDialog::FormatBoxClick(int item) {
  Check(formatGroup_, item);
  session_.Graph.LogLabelsExp = item == 0;
  HideCancel();
  session_.Redraw();
}

void LogScaleDialog::applyLogScale() {
  GraphSettings& g = session_.Graph;
  LogFromItem(LogItem(), g.LogX, g.LogY);
  g.LogLabelsExp = FormatItem() == 0;
  accept();
}

int LogScaleDialog::LogItem() const { return logGroup_->checkedId(); }
int LogScaleDialog::FormatItem() const { return formatGroup_->checkedId(); }
QRadioButton* LogScaleDialog::LogButton(int item) const { return static_cast<QRadioButton*>(logGroup_->button(item)); }

// ---- Graph type -----------------------------------------------------------------------------

GraphTypeDialog::GraphTypeDialog(Session& session, QWidget* mainFrame)
    : SeriesDialog(session, mainFrame, QStringLiteral("Graph Type Dialog"), "GTypeF", 600, 30, false) {
  auto* row = new QHBoxLayout;
  MakeColumnWithLabel()->addLayout(row);
  typeBox = RadioBox(this, "RadioGroup1", QStringLiteral("Graph Type"),
                     {"Line", "Bar", "Fit", "None", "Line && Bar", "Line && Fit", "Bar && Fit"}, typeGroup_);
  pointsBox = RadioBox(this, "RadioGroup2", QStringLiteral("Points"), {"Show", "Hide"}, pointsGroup_);
  axisBox = RadioBox(this, "RadioGroup3", QStringLiteral("Y Axis"), {"Left", "Right"}, axisGroup_);
  auto* side = new QVBoxLayout;
  side->addWidget(pointsBox);
  side->addWidget(axisBox);
  side->addStretch(1);
  row->addWidget(typeBox);
  row->addLayout(side);
  okButton = scaledlg::MakeButton(this, "OKBtn", QStringLiteral("OK"));
  okButton->setDefault(true);
  nextButton = scaledlg::MakeButton(this, "NextB", QStringLiteral("Next"));
  helpButton = MakeHelpButton();
  row->addLayout(ButtonColumn({okButton, nextButton, helpButton}));
  FixSize();
  DialogKeys::Install(this, {typeBox, pointsBox, axisBox, okButton, nextButton, helpButton}, okButton, nullptr);

  connect(typeGroup_, &QButtonGroup::idClicked, this, &GraphTypeDialog::TypeClick);
  connect(pointsGroup_, &QButtonGroup::idClicked, this, &GraphTypeDialog::PointsClick);
  connect(axisGroup_, &QButtonGroup::idClicked, this, &GraphTypeDialog::AxisClick);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(nextButton, &QPushButton::clicked, this, &GraphTypeDialog::nextSeries);
}

void GraphTypeDialog::fillFields() {
  Place();
  const SeriesRecord* s = ShowSeries();
  if (!s) return;
  Check(pointsGroup_, s->ShowPoints ? 0 : 1);
  Check(axisGroup_, s->YAxisLeft ? 0 : 1);
  Check(typeGroup_, static_cast<int32_t>(s->GraphType) - 1);
}

void GraphTypeDialog::TypeClick(int item) {
  Check(typeGroup_, item);
  SeriesRecord* s = Current();
  if (!s) return;
  Check(typeGroup_, ChooseGraphType(*s, item, [this, s] {
          if (ShowFitDialog) ShowFitDialog(*s);
        }));
  session_.Redraw();
}

void GraphTypeDialog::PointsClick(int item) { ApplyChoice(pointsGroup_, item, &SeriesRecord::ShowPoints); }
void GraphTypeDialog::AxisClick(int item) { ApplyChoice(axisGroup_, item, &SeriesRecord::YAxisLeft); }

void GraphTypeDialog::ApplyChoice(QButtonGroup* group, int item, bool SeriesRecord::*setting) {
  Check(group, item);
  if (SeriesRecord* s = Current()) s->*setting = item == 0;
  session_.Redraw();
}

void GraphTypeDialog::nextSeries() { RequestNext(); }

int GraphTypeDialog::TypeItem() const { return typeGroup_->checkedId(); }
int GraphTypeDialog::PointsItem() const { return pointsGroup_->checkedId(); }
int GraphTypeDialog::AxisItem() const { return axisGroup_->checkedId(); }
QRadioButton* GraphTypeDialog::TypeButton(int item) const {
  return static_cast<QRadioButton*>(typeGroup_->button(item));
}

// ---- Printer colour -------------------------------------------------------------------------

PrintColorDialog::PrintColorDialog(Session& session, QWidget* mainFrame)
    : SeriesDialog(session, mainFrame, QStringLiteral("Printer Color  Dialog"), "PrintCF", 1300, 30, false) {
  auto* row = new QHBoxLayout;
  MakeColumnWithLabel()->addLayout(row);
  colorBox = RadioBox(this, "RadioGroup1", QStringLiteral("Printer Series Color"),
                      {"&Default", "&Black", "&Red", "&Green", "Bl&ue"}, group_);
  row->addWidget(colorBox, 1);
  scaledlg::MakeOkCancel(this, okButton, cancelButton);
  nextButton = scaledlg::MakeButton(this, "Button6", QStringLiteral("Next"));
  helpButton = MakeHelpButton();
  row->addLayout(ButtonColumn({okButton, nextButton, cancelButton, helpButton}));
  FixSize();
  DialogKeys::Install(this, {colorBox, okButton, nextButton, cancelButton, helpButton}, okButton, cancelButton);

  connect(okButton, &QPushButton::clicked, this, &PrintColorDialog::applyColor);
  connect(nextButton, &QPushButton::clicked, this, &PrintColorDialog::nextSeries);
}

void PrintColorDialog::fillFields() {
  Place();
  const SeriesRecord* s = ShowSeries();
  Check(group_, PrintColorItem(s ? s->PrintColor : PrintColor::Default));
  ShowCancel();
}

void PrintColorDialog::Store() {
  if (SeriesRecord* s = Current()) s->PrintColor = PrintColorOfItem(ColorItem());
}

void PrintColorDialog::applyColor() {
  Store();
  accept();
}

void PrintColorDialog::nextSeries() {
  Store();
  RequestNext();
}

int PrintColorDialog::ColorItem() const { return group_->checkedId(); }
void PrintColorDialog::SetColorItem(int item) { Check(group_, item); }
QRadioButton* PrintColorDialog::ColorButton(int item) const { return static_cast<QRadioButton*>(group_->button(item)); }
