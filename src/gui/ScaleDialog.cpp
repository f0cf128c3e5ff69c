// The scale dialog: widgets and wiring; the rules live in operations/Scaling.
#include "gui/ScaleDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/ModalDialogs.h"
#include "session/Session.h"
#include "base/Platform.h"
#include "gui/DialogLook.h"
#include "gui/GridDialog.h"
#include "operations/AutoGrid.h"
#include "base/NumberText.h"

namespace {

constexpr int HelpScale = 1500;

QString Text(long double v) { return QString::fromStdString(FormatNumber(v)); }

}  // namespace

ScaleDialog::ScaleDialog(QWidget* mainFrame) : QDialog(mainFrame), mainFrame_(mainFrame) {
  setObjectName(QStringLiteral("ScaleF"));
  scaledlg::SetDialogFrame(this, QStringLiteral("Scale  Dialog"));

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 8, 10, 10);
  top->setSpacing(6);

  // One box per axis: the bounds on the left, "Find" and "Auto" beside them.
  auto axisBox = [&](const char* boxName, const QString& caption, const char* maxName, const char* minName,
                     const char* findName, const char* autoName, QLineEdit*& maxEdit, QLineEdit*& minEdit,
                     QPushButton*& findB, QPushButton*& autoB) {
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QString::fromLatin1(boxName));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(10, 6, 10, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    maxEdit = scaledlg::MakeEdit(box, maxName);
    minEdit = scaledlg::MakeEdit(box, minName);
    findB = scaledlg::MakeButton(box, findName, QStringLiteral("Find"));
    autoB = scaledlg::MakeButton(box, autoName, QStringLiteral("Auto"));
    grid->addWidget(new QLabel(QStringLiteral("Max"), box), 0, 0);
    grid->addWidget(maxEdit, 0, 1);
    grid->addWidget(findB, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Min"), box), 1, 0);
    grid->addWidget(minEdit, 1, 1);
    grid->addWidget(autoB, 1, 2);
    grid->setColumnStretch(1, 1);
    top->addWidget(box);
    return box;
  };
  XBox = axisBox("XBox", QStringLiteral("X - Axis Scale"), "MaxX", "MinX", "Button1", "AutoBX", MaxX, MinX, Button1,
                 AutoBX);
  YLBox = axisBox("YLBox", QStringLiteral("Y Left  -  Axis Scale"), "MaxYL", "MinYL", "Button2", "AutoBYL", MaxYL,
                  MinYL, Button2, AutoBYL);
  YRBox = axisBox("YRBox", QStringLiteral("Y Right  -  Axis Scale"), "MaxYR", "MinYR", "Button3", "AutoBYR", MaxYR,
                  MinYR, Button3, AutoBYR);

  AutoBox = scaledlg::RadioBox(this, "AutoBox", QStringLiteral("Multi-Scale"), {"X", "Y", "Both", "Disable"},
                               autoGroup_, true);
  SetAutoBoxSilently(MultiDisable);
  top->addWidget(AutoBox);

  scaledlg::MakeOkCancel(this, OKBtn, CancelBtn);
  DrawScaleB = scaledlg::MakeButton(this, "DrawScaleB", QStringLiteral("View"));
  SetMaxMin1 = scaledlg::MakeButton(this, "SetMaxMin1", QStringLiteral("Find All"));
  GoGridB = scaledlg::MakeButton(this, "GoGridB", QStringLiteral("Grid"));
  scaledlg::KeepPlaceWhenHidden(GoGridB);
  Button4 = scaledlg::MakeButton(this, "Button4", QStringLiteral("Help"));
  auto* buttons = new QGridLayout;
  buttons->addWidget(OKBtn, 0, 0);
  buttons->addWidget(CancelBtn, 0, 1);
  buttons->addWidget(DrawScaleB, 0, 2);
  buttons->addWidget(SetMaxMin1, 1, 0);
  buttons->addWidget(GoGridB, 1, 1);
  buttons->addWidget(Button4, 1, 2);
  top->addStretch(1);
  top->addLayout(buttons);

  setFixedSize(QSize(335, 435).expandedTo(minimumSizeHint()));

  connect(OKBtn, &QPushButton::clicked, this, &ScaleDialog::OKBtnClick);
  connect(Button1, &QPushButton::clicked, this, &ScaleDialog::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &ScaleDialog::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &ScaleDialog::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &ScaleDialog::Button4Click);
  connect(AutoBX, &QPushButton::clicked, this, &ScaleDialog::AutoBXClick);
  connect(AutoBYL, &QPushButton::clicked, this, &ScaleDialog::AutoBYLClick);
  connect(AutoBYR, &QPushButton::clicked, this, &ScaleDialog::AutoBYRClick);
  connect(DrawScaleB, &QPushButton::clicked, this, &ScaleDialog::DrawScaleBClick);
  connect(SetMaxMin1, &QPushButton::clicked, this, &ScaleDialog::SetMaxMin1Click);
  connect(GoGridB, &QPushButton::clicked, this, &ScaleDialog::GoGridBClick);
  connect(autoGroup_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked && !selecting_) AutoBoxClick();
  });
}

int ScaleDialog::ShowModal() {
  FormShow();
  return RunModal(*this);
}

void ScaleDialog::FormShow() {
  // Opened from the grid dialog: no way back into it from here.
  const bool fromGrid = grid_ && grid_->isVisible();
  GoGridB->setVisible(!fromGrid);
  GoGridB->setEnabled(!fromGrid);
  CancelBtn->setVisible(true);
  CancelBtn->setEnabled(true);
  scaledlg::PlaceAtBottomRight(this, mainFrame_, 5);

  GraphSettings& g = App().Graph;
  g.XMultiScale = g.YLMultiScale = g.YRMultiScale = false;
  showing_ = true;
  SelectAutoBox(MultiDisable);
  showing_ = false;
  ShowXBounds();
  ShowYLBounds();
  ShowYRBounds();
  MaxX->setFocus();
  MaxX->selectAll();
}

void ScaleDialog::OKBtnClick() {
  ApplyScaleFields(Fields());
  accept();
}

void ScaleDialog::Button1Click() {
  FindXScale();
  ShowXBounds();
}

void ScaleDialog::Button2Click() {
  FindYLScale();
  ShowYLBounds();
}

void ScaleDialog::Button3Click() {
  FindYRScale();
  ShowYRBounds();
}

void ScaleDialog::Button4Click() { Plat().ShowHelp(HelpScale); }

void ScaleDialog::AutoBXClick() {
  const bool fault = AutoScaleX().Fault;
  ShowXBounds();
  if (fault) return;  // an overflow abandons the command; the found extent stays shown
  SelectAutoBox(MultiDisable);
  App().Redraw();
}

void ScaleDialog::AutoBYLClick() {
  const bool fault = AutoScaleYL().Fault;
  ShowYLBounds();
  if (fault) return;  // an overflow abandons the command; the found extent stays shown
  SelectAutoBox(MultiDisable);
  App().EnsureGraph();
  App().Redraw();
}

void ScaleDialog::AutoBYRClick() {
  const bool fault = AutoScaleYR().Fault;
  ShowYRBounds();
  if (fault) return;  // an overflow abandons the command; the found extent stays shown
  SelectAutoBox(MultiDisable);
  App().EnsureGraph();
  App().Redraw();
}

void ScaleDialog::AutoBoxClick() { MultiScaleChanged(showing_); }

void ScaleDialog::DrawScaleBClick() {
  SelectAutoBox(MultiDisable);
  ApplyScaleFields(Fields());
  HideCancel();
  App().EnsureGraph();
  App().Redraw();
}

void ScaleDialog::SetMaxMin1Click() {
  SelectAutoBox(MultiDisable);
  ApplyScaleFields(Fields());
  FindAllScales();
  ShowXBounds();
  ShowYLBounds();
  ShowYRBounds();
  if (grid_) grid_->ClearGrids();
  else ClearGrids(nullptr);
}

void ScaleDialog::GoGridBClick() {
  ApplyScaleFields(Fields());
  if (grid_ && !grid_->isVisible()) grid_->ShowModal();  // already open: this dialog came from it
}

int ScaleDialog::AutoBoxIndex() const { return autoGroup_->checkedId(); }

void ScaleDialog::SelectAutoBox(int index) {
  if (AutoBoxIndex() == index) return;
  SetAutoBoxSilently(index);
  MultiScaleChanged(showing_);
}

QRadioButton* ScaleDialog::AutoBoxItem(int index) const {
  return static_cast<QRadioButton*>(autoGroup_->button(index));
}

ScaleFields ScaleDialog::Fields() const {
  ScaleFields f;
  f.MaxX = MaxX->text().toStdString();
  f.MinX = MinX->text().toStdString();
  f.MaxYL = MaxYL->text().toStdString();
  f.MinYL = MinYL->text().toStdString();
  f.MaxYR = MaxYR->text().toStdString();
  f.MinYR = MinYR->text().toStdString();
  f.MultiScale = AutoBoxIndex();
  return f;
}

void ScaleDialog::keyPressEvent(QKeyEvent* e) {
  // Escape is the "Cancel" button's key: once that button is gone, so is the key.
  if (e->key() == Qt::Key_Escape && (CancelBtn->isHidden() || !CancelBtn->isEnabled())) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void ScaleDialog::ShowXBounds() {
  const GraphSettings& g = App().Graph;
  MaxX->setText(Text(g.XMax));
  MinX->setText(Text(g.XMin));
}

void ScaleDialog::ShowYLBounds() {
  const GraphSettings& g = App().Graph;
  MaxYL->setText(Text(g.YLMax));
  MinYL->setText(Text(g.YLMin));
}

void ScaleDialog::ShowYRBounds() {
  const GraphSettings& g = App().Graph;
  MaxYR->setText(Text(g.YRMax));
  MinYR->setText(Text(g.YRMin));
}

void ScaleDialog::HideCancel() {
  CancelBtn->setVisible(false);
  CancelBtn->setEnabled(false);
}

void ScaleDialog::MultiScaleChanged(bool byShow) {
  ScaleFields f = Fields();
  MultiScaleSelected(f, byShow);
  SetAutoBoxSilently(f.MultiScale);
}

void ScaleDialog::SetAutoBoxSilently(int index) {
  selecting_ = true;
  if (QAbstractButton* b = autoGroup_->button(index)) b->setChecked(true);
  selecting_ = false;
}
