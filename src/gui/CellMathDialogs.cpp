// The cell-math dialogs: widgets and wiring over CellMath.
#include "gui/CellMathDialogs.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/ModalDialogs.h"
#include "session/Session.h"
#include "gui/MainFrame.h"
#include "gui/CalculatorWindow.h"
#include "gui/ChoiceGroup.h"
#include "base/Platform.h"
#include "gui/DialogLook.h"
#include "base/NumberText.h"
#include "gui/DataWindow.h"

namespace {
constexpr int HelpOperate = 1120, HelpFill = 1140, HelpXY = 1160;
QString Q(const std::string& s) { return QString::fromStdString(s); }

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
  QPushButton* b = scaledlg::MakeButton(parent, name, QString::fromLatin1(caption));
  if (hint) b->setToolTip(QString::fromLatin1(hint));
  return b;
}

}  // namespace

// ---- Shared frame of the three dialogs ----------------------------------------------------

CellMathDialog::CellMathDialog(QWidget* mainFrame, const char* name, const QString& caption, int helpContext,
                               const QString& labelText)
    : QDialog(mainFrame), mainFrame_(mainFrame), helpContext_(helpContext), labelText_(labelText) {
  setObjectName(QString::fromLatin1(name));
  setProperty("HelpContext", helpContext);
  scaledlg::SetDialogFrame(this, caption);

  seriesLabel = new QLabel(labelText + QLatin1Char('1'), this);
  seriesLabel->setObjectName(QStringLiteral("Label1"));
  QFont f = seriesLabel->font();
  f.setBold(true);
  f.setPixelSize(16);
  seriesLabel->setFont(f);

  ButtonOK = Button(this, "ButtonOK", "OK");
  ButtonOperate = Button(this, "ButtonOperate", "Operate");
  ButtonOperate->setDefault(true);
  NextB = Button(this, "NextB", "Next", "Next Series #");
  ButtonHelp = Button(this, "ButtonHelp", "Help");
  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonOperate, &QPushButton::clicked, this, [this] { ButtonOperateClick(); });
  connect(NextB, &QPushButton::clicked, this, &CellMathDialog::nextSeries);
  connect(ButtonHelp, &QPushButton::clicked, this, &CellMathDialog::ButtonHelpClick);
}

int CellMathDialog::ShowModal(DataWindow& w) {
  FormShow(w);
  const int r = RunModal(*this);
  window_ = nullptr;
  return r;
}

void CellMathDialog::FormShow(DataWindow& w) {
  window_ = &w;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w.parentWidget()); sub && sub->isMinimized()) sub->showNormal();
  PaintInSeriesColor(this, w.Series().SeriesNumber);
  scaledlg::PlaceAtBottomRight(this, mainFrame_, 30);
  seriesLabel->setText(labelText_ + QString::number(w.Series().SeriesNumber));
}

void CellMathDialog::nextSeries() {
  App().NextSeriesRequested = true;
  accept();
}

void CellMathDialog::ButtonHelpClick() { Plat().ShowHelp(helpContext_); }

// ---- Operate on cells -----------------------------------------------------------------------

OperateOnCellsDialog::OperateOnCellsDialog(QWidget* mainFrame, CalculatorWindow* calc)
    : CellMathDialog(mainFrame, "MathF", QStringLiteral("Math Operations on Cells"), HelpOperate,
                     QStringLiteral("Series # ")),
      calc_(calc) {
  setWindowModality(Qt::WindowModal);

  QStringList ops;
  for (const char* n : CellOperationNames) ops << QString::fromLatin1(n);
  OperationBox = new ChoiceGroup(QStringLiteral("Operation "), ops, this);
  OperationBox->setObjectName(QStringLiteral("OperationBox"));

  auto* kBox = new QGroupBox(QStringLiteral("Enter Constant K"), this);
  auto* kLay = new QVBoxLayout(kBox);
  Edit1 = scaledlg::MakeEdit(kBox, "Edit1");
  kLay->addWidget(Edit1);

  auto* onBox = new QGroupBox(QStringLiteral("Operate on"), this);
  auto* onLay = new QVBoxLayout(onBox);
  SelectedCellsRB = new QRadioButton(QStringLiteral("Selected cells"), onBox);
  XColumnCellsRB = new QRadioButton(QStringLiteral("X Column cells"), onBox);
  YColumnCellsRB = new QRadioButton(QStringLiteral("Y Column cells"), onBox);
  SelectedCellsRB->setObjectName(QStringLiteral("SelectedCellsRB"));
  XColumnCellsRB->setObjectName(QStringLiteral("XColumnCellsRB"));
  YColumnCellsRB->setObjectName(QStringLiteral("YColumnCellsRB"));
  SelectedCellsRB->setChecked(true);
  for (QRadioButton* r : {SelectedCellsRB, XColumnCellsRB, YColumnCellsRB}) {
    onLay->addWidget(r);
    connect(r, &QRadioButton::clicked, this, &OperateOnCellsDialog::SelectedCellsRBClick);
  }

  auto* stats = new QFormLayout;
  Edit2 = scaledlg::MakeEdit(this, "Edit2");
  Edit3 = scaledlg::MakeEdit(this, "Edit3");
  Edit4 = scaledlg::MakeEdit(this, "Edit4");
  for (QLineEdit* e : {Edit2, Edit3, Edit4}) e->setReadOnly(true);
  stats->addRow(QStringLiteral("Total"), Edit2);
  stats->addRow(QStringLiteral("Average"), Edit3);
  stats->addRow(QStringLiteral("Sigma"), Edit4);

  ButtonOK->setToolTip(QStringLiteral("Close Dialog"));
  ButtonOperate->setToolTip(QStringLiteral("Operate on Cells"));
  ButtonCopy = Button(this, "ButtonCopy", "Copy", "Win Clip = Tot, Ave, Sig");
  ButtonCal = Button(this, "ButtonCal", "Calculator", "Open Calculator");

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 10, 10, 10);
  top->addWidget(seriesLabel);
  auto* mid = new QHBoxLayout;
  mid->addWidget(OperationBox);
  auto* right = new QVBoxLayout;
  right->addWidget(kBox);
  right->addWidget(onBox);
  right->addLayout(stats);
  right->addStretch(1);
  mid->addLayout(right, 1);
  top->addLayout(mid);
  auto* buttons = new QGridLayout;
  const std::array<QPushButton*, 6> all = {ButtonOK, ButtonOperate, ButtonCopy, NextB, ButtonCal, ButtonHelp};
  for (int i = 0; i < 6; ++i) buttons->addWidget(all[static_cast<size_t>(i)], i / 3, i % 3);
  top->addLayout(buttons);
  setFixedSize(QSize(470, 440).expandedTo(minimumSizeHint()));

  connect(ButtonCopy, &QPushButton::clicked, this, &OperateOnCellsDialog::ButtonCopyClick);
  connect(ButtonCal, &QPushButton::clicked, this, &OperateOnCellsDialog::ButtonCalClick);
}

void OperateOnCellsDialog::FormShow(DataWindow& w) {
  CellMathDialog::FormShow(w);
  Edit1->setText(Q(FormatNumber(App().CalcX)));
  ShowStats();
  Edit1->setFocus();
  Edit1->selectAll();
}

TargetCells OperateOnCellsDialog::Target() const {
  TargetCells t;
  t.target = XColumnCellsRB->isChecked()   ? CellTarget::XColumn
             : YColumnCellsRB->isChecked() ? CellTarget::YColumn
                                           : CellTarget::Selection;
  if (window_) {
    t.selection = window_->grid()->Selection();
    t.currentCol = window_->grid()->CurrentCol();
  }
  return t;
}

void OperateOnCellsDialog::ShowStats() {
  if (!window_) return;
  const CellStats st = ComputeStats(window_->Series(), Target());
  if (st.fault != MathFault::None) Plat().MessageBox(FaultMessage(st.fault), MsgType::Error, MbOK);
  Edit2->setText(Q(FormatNumber(st.total)));
  Edit3->setText(Q(FormatNumber(st.average)));
  Edit4->setText(Q(FormatNumber(st.sigma)));
}

void OperateOnCellsDialog::SelectedCellsRBClick() { ShowStats(); }

void OperateOnCellsDialog::ButtonOperateClick() {
  if (!window_) return;
  OperateCommand(window_->Series(), OperationBox->Index(), Edit1->text().toStdString(), Target(),
                 [this] { ShowStats(); });
}

void OperateOnCellsDialog::FormDeactivate() {
  long double k = 0;
  if (ReadConstant(Edit1->text().toStdString(), k)) App().CalcX = k;
  else Plat().Beep();
}

void OperateOnCellsDialog::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isVisible() && window_ && !isActiveWindow()) FormDeactivate();
  QDialog::changeEvent(e);
}

void OperateOnCellsDialog::ButtonCopyClick() {
  Plat().SetClipboardText((Edit2->text() + '\r' + Edit3->text() + '\r' + Edit4->text()).toStdString());
  accept();
}

void OperateOnCellsDialog::ButtonCalClick() {
  long double k = 0;
  if (ReadConstant(Edit1->text().toStdString(), k)) App().CalcX = k;
  if (calc_) calc_->ShowCalculator();
}

void OperateOnCellsDialog::CalculatorClosed() {
  if (isVisible()) Edit1->setText(Q(FormatNumber(App().CalcX)));
}

// ---- Fill cells ---------------------------------------------------------------------------

FillDialog::FillDialog(QWidget* mainFrame)
    : CellMathDialog(mainFrame, "FillF", QStringLiteral("Math Fill Cells"), HelpFill, QStringLiteral("Series # ")) {
  OperateOnBox = new ChoiceGroup(QStringLiteral("Operate on"), {QStringLiteral("X Column cells"), QStringLiteral("Y Column cells")}, this);
  OperateOnBox->setObjectName(QStringLiteral("OperateOnBox"));
  Edit1 = scaledlg::MakeEdit(this, "Edit1");
  Edit2 = scaledlg::MakeEdit(this, "Edit2");
  Edit3 = scaledlg::MakeEdit(this, "Edit3");
  Edit4 = scaledlg::MakeEdit(this, "Edit4");
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Start Index"), Edit1);
  form->addRow(QStringLiteral("Stop Index"), Edit2);
  form->addRow(QStringLiteral("Start Value"), Edit3);
  form->addRow(QStringLiteral("Step Value"), Edit4);

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 10, 10, 10);
  top->addWidget(seriesLabel);
  auto* mid = new QHBoxLayout;
  mid->addWidget(OperateOnBox, 0, Qt::AlignTop);
  mid->addLayout(form, 1);
  top->addLayout(mid);
  top->addStretch(1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {ButtonOK, ButtonOperate, NextB, ButtonHelp}) buttons->addWidget(b);
  top->addLayout(buttons);
  setFixedSize(QSize(430, 250).expandedTo(minimumSizeHint()));
}

FillTexts FillDialog::Texts() const {
  return {Edit1->text().toStdString(), Edit2->text().toStdString(), Edit3->text().toStdString(),
          Edit4->text().toStdString()};
}

void FillDialog::SetTexts(const FillTexts& f) {
  Edit1->setText(Q(f.start));
  Edit2->setText(Q(f.stop));
  Edit3->setText(Q(f.value));
  Edit4->setText(Q(f.step));
}

void FillDialog::FormShow(DataWindow& w) {
  CellMathDialog::FormShow(w);
  FillTexts f = Texts();
  FillDefaults(f, w.Series().RowCount);
  SetTexts(f);
}

void FillDialog::ButtonOperateClick() {
  if (!window_) return;
  FillTexts f = Texts();
  FillCells(window_->Series(), OperateOnBox->Index() + 1, f);
  SetTexts(f);  // error words stay in their boxes until the user replaces them
}

// ---- X & Y operations ---------------------------------------------------------------------

XYOperationsDialog::XYOperationsDialog(QWidget* mainFrame)
    : CellMathDialog(mainFrame, "Math_XYF", QStringLiteral("Math X & Y Operations"), HelpXY,
                     QStringLiteral("Series Number  ")) {
  QStringList items;
  // A button text shows "&&" as "&".
  for (const char* n : XYOperationNames) items << QString::fromLatin1(n).replace(QStringLiteral("&"), QStringLiteral("&&"));
  Math_XYBox = new ChoiceGroup(QStringLiteral("X && Y Operations"), items, this);
  Math_XYBox->setObjectName(QStringLiteral("Math_XYBox"));

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 10, 10, 10);
  top->addWidget(seriesLabel);
  auto* mid = new QHBoxLayout;
  mid->addWidget(Math_XYBox, 1);
  auto* side = new QVBoxLayout;
  for (QPushButton* b : {ButtonOK, ButtonOperate, NextB, ButtonHelp}) side->addWidget(b);
  side->addStretch(1);
  mid->addLayout(side);
  top->addLayout(mid);
  setFixedSize(QSize(360, 330).expandedTo(minimumSizeHint()));
}

void XYOperationsDialog::ButtonOperateClick() {
  if (window_) RunXYOperation(window_->Series(), Math_XYBox->Index());
}

// ---- Commands -----------------------------------------------------------------------------
