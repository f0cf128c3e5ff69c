// The grid dialog: widgets and wiring; the rules live in operations/AutoGrid.
#include "gui/GridDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/ModalDialogs.h"
#include "session/Session.h"
#include "base/Platform.h"
#include "gui/DialogLook.h"
#include "gui/ScaleDialog.h"

namespace {

constexpr int HelpGrid = 700;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

GridDialog::GridDialog(QWidget* mainFrame) : QDialog(mainFrame), mainFrame_(mainFrame) {
  setObjectName(QStringLiteral("GridF"));
  scaledlg::SetDialogFrame(this, QStringLiteral("Grid  Dialog"));

  // A box with two labelled edits.
  auto pairBox = [&](const char* boxName, const QString& caption, const QString& label1, const char* name1,
                     const QString& label2, const char* name2, QLineEdit*& edit1, QLineEdit*& edit2) {
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QString::fromLatin1(boxName));
    auto* grid = new QGridLayout(box);
    edit1 = scaledlg::MakeEdit(box, name1);
    edit2 = scaledlg::MakeEdit(box, name2);
    grid->addWidget(new QLabel(label1, box), 0, 0);
    grid->addWidget(edit1, 0, 1);
    grid->addWidget(new QLabel(label2, box), 1, 0);
    grid->addWidget(edit2, 1, 1);
    grid->setColumnStretch(1, 1);
    return box;
  };
  const QString major = QStringLiteral("Major [ 1..20 ]"), minor = QStringLiteral("Minor [ 1..10 ]");
  const QString ticks = QStringLiteral("Ticks  [ 1..20 ]"), decimals = QStringLiteral("Decimals  [ 0..8 ]");
  XBox = pairBox("XBox", QStringLiteral("X - Axis Grid"), major, "XMajor", minor, "XMinor", XMajor, XMinor);
  GroupBox1 = pairBox("GroupBox1", QStringLiteral("Y - Axis Grid"), major, "YMajor", minor, "YMinor", YMajor, YMinor);
  GroupBox4 =
      pairBox("GroupBox4", QStringLiteral("X - Scale Numbers"), ticks, "XTicks", decimals, "XDec", XTicks, XDec);
  GroupBox3 = pairBox("GroupBox3", QStringLiteral("Y Left - Scale Numbers"), ticks, "YLTicks", decimals, "YLDec",
                      YLTicks, YLDec);
  GroupBox2 = pairBox("GroupBox2", QStringLiteral("Y Right - Scale Numbers"), ticks, "YRTicks", decimals, "YRDec",
                      YRTicks, YRDec);

  scaledlg::MakeOkCancel(this, OKBtn, CancelBtn);
  DrawGridB = scaledlg::MakeButton(this, "DrawGridB", QStringLiteral("View"));
  ClearB = scaledlg::MakeButton(this, "ClearB", QStringLiteral("Clear"));
  AutoXGridB = scaledlg::MakeButton(this, "AutoXGridB", QStringLiteral("Auto X"));
  AutoYLGridB = scaledlg::MakeButton(this, "AutoYLGridB", QStringLiteral("Auto YL"));
  AutoYRGridB = scaledlg::MakeButton(this, "AutoYRGridB", QStringLiteral("Auto YR"));
  GoScaleB = scaledlg::MakeButton(this, "GoScaleB", QStringLiteral("Scale"));
  scaledlg::KeepPlaceWhenHidden(GoScaleB);
  HelpB = scaledlg::MakeButton(this, "HelpB", QStringLiteral("Help"));

  // Grids on top with the automatic buttons beside them, scale numbers below, commands last.
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 10, 10, 10);
  top->setSpacing(8);
  auto* boxes = new QGridLayout;
  boxes->setHorizontalSpacing(10);
  boxes->addWidget(XBox, 0, 0);
  boxes->addWidget(GroupBox1, 0, 1);
  auto* autos = new QVBoxLayout;
  autos->addStretch(1);
  autos->addWidget(AutoXGridB);
  autos->addWidget(AutoYLGridB);
  autos->addWidget(AutoYRGridB);
  autos->addStretch(1);
  boxes->addLayout(autos, 0, 2);
  boxes->addWidget(GroupBox4, 1, 0);
  boxes->addWidget(GroupBox3, 1, 1);
  boxes->addWidget(GroupBox2, 1, 2);
  for (int c = 0; c < 3; ++c) boxes->setColumnStretch(c, 1);
  top->addLayout(boxes);
  top->addStretch(1);
  auto* commands = new QHBoxLayout;
  for (QPushButton* b : {OKBtn, CancelBtn, DrawGridB, ClearB, GoScaleB, HelpB}) commands->addWidget(b);
  top->addLayout(commands);

  setFixedSize(QSize(607, 335).expandedTo(minimumSizeHint()));

  connect(OKBtn, &QPushButton::clicked, this, &GridDialog::OKBtnClick);
  connect(DrawGridB, &QPushButton::clicked, this, &GridDialog::DrawGridBClick);
  connect(ClearB, &QPushButton::clicked, this, &GridDialog::ClearBClick);
  connect(AutoXGridB, &QPushButton::clicked, this, &GridDialog::AutoXGridBClick);
  connect(AutoYLGridB, &QPushButton::clicked, this, &GridDialog::AutoYLGridBClick);
  connect(AutoYRGridB, &QPushButton::clicked, this, &GridDialog::AutoYRGridBClick);
  connect(GoScaleB, &QPushButton::clicked, this, &GridDialog::GoScaleBClick);
  connect(HelpB, &QPushButton::clicked, this, &GridDialog::HelpBClick);
}

int GridDialog::ShowModal() {
  FormShow();
  return RunModal(*this);
}

void GridDialog::FormShow() {
  // Opened from the scale dialog: no way back into it from here.
  const bool fromScale = scale_ && scale_->isVisible();
  GoScaleB->setVisible(!fromScale);
  GoScaleB->setEnabled(!fromScale);
  CancelBtn->setVisible(true);
  CancelBtn->setEnabled(true);
  scaledlg::PlaceAtBottomRight(this, mainFrame_, 30);

  ShowFields(GridFieldsFromSettings());
  for (QLineEdit* e : {XMajor, XMinor, YMajor, YMinor, XTicks, XDec, YLTicks, YLDec, YRTicks, YRDec})
    e->setEnabled(true);
  QLineEdit* first = XMajor;
  const GraphSettings& g = App().Graph;
  if (g.LogX) {
    for (QLineEdit* e : {XMinor, XMajor, XTicks, XDec}) e->setEnabled(false);
    first = YMinor;
  }
  if (g.LogY)
    for (QLineEdit* e : {YMinor, YMajor, YLTicks, YLDec, YRTicks, YRDec}) e->setEnabled(false);
  first->setFocus();
  first->selectAll();
}

void GridDialog::OKBtnClick() {
  ApplyGridFields(Fields());
  accept();
}

void GridDialog::DrawGridBClick() {
  if (!ApplyGridView(Fields())) return;
  HideCancel();
  App().EnsureGraph();
  App().Redraw();
}

void GridDialog::ClearBClick() {
  HideCancel();
  ClearGrids();
}

void GridDialog::ClearGrids() {
  GridFields f = Fields();
  ::ClearGrids(&f);
  ShowFields(f);
}

void GridDialog::AutoXGridBClick() {
  if (!AutoGridX().Done) return;
  const GridFields f = GridFieldsFromSettings();
  XMinor->setText(Q(f.XMinor));
  XMajor->setText(Q(f.XMajor));
  XTicks->setText(Q(f.XTicks));
  XDec->setText(Q(f.XDec));
  AutoDone();
}

void GridDialog::AutoYLGridBClick() {
  if (!AutoGridYL().Done) return;
  const GridFields f = GridFieldsFromSettings();
  YMinor->setText(Q(f.YMinor));
  YMajor->setText(Q(f.YMajor));
  YLTicks->setText(Q(f.YLTicks));
  YLDec->setText(Q(f.YLDec));
  AutoDone();
}

void GridDialog::AutoYRGridBClick() {
  if (!AutoGridYR().Done) return;
  const GridFields f = GridFieldsFromSettings();
  YMinor->setText(Q(f.YMinor));
  YMajor->setText(Q(f.YMajor));
  YRTicks->setText(Q(f.YRTicks));
  YRDec->setText(Q(f.YRDec));
  AutoDone();
}

void GridDialog::GoScaleBClick() {
  ApplyGridFields(Fields());
  if (scale_ && !scale_->isVisible()) scale_->ShowModal();  // already open: this dialog came from it
}

void GridDialog::HelpBClick() { Plat().ShowHelp(HelpGrid); }

GridFields GridDialog::Fields() const {
  GridFields f;
  f.XMajor = XMajor->text().toStdString();
  f.XMinor = XMinor->text().toStdString();
  f.YMajor = YMajor->text().toStdString();
  f.YMinor = YMinor->text().toStdString();
  f.XTicks = XTicks->text().toStdString();
  f.XDec = XDec->text().toStdString();
  f.YLTicks = YLTicks->text().toStdString();
  f.YLDec = YLDec->text().toStdString();
  f.YRTicks = YRTicks->text().toStdString();
  f.YRDec = YRDec->text().toStdString();
  return f;
}

void GridDialog::keyPressEvent(QKeyEvent* e) {
  // Escape is the "Cancel" button's key: once that button is gone, so is the key.
  if (e->key() == Qt::Key_Escape && (CancelBtn->isHidden() || !CancelBtn->isEnabled())) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void GridDialog::ShowFields(const GridFields& f) {
  XMajor->setText(Q(f.XMajor));
  XMinor->setText(Q(f.XMinor));
  YMajor->setText(Q(f.YMajor));
  YMinor->setText(Q(f.YMinor));
  XTicks->setText(Q(f.XTicks));
  XDec->setText(Q(f.XDec));
  YLTicks->setText(Q(f.YLTicks));
  YLDec->setText(Q(f.YLDec));
  YRTicks->setText(Q(f.YRTicks));
  YRDec->setText(Q(f.YRDec));
}

void GridDialog::HideCancel() {
  CancelBtn->setVisible(false);
  CancelBtn->setEnabled(false);
}

void GridDialog::AutoDone() {
  HideCancel();
  App().EnsureGraph();
  App().Redraw();
}
