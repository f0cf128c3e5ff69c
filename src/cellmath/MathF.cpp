// The cell-math dialogs: widgets and wiring over CellMath.
#include "cellmath/MathF.h"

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

#include "app/AppState.h"
#include "app/MainF.h"
#include "calc/CalcF.h"
#include "cellmath/ChoiceGroup.h"
#include "platform/Platform.h"
#include "scale/DialogLook.h"
#include "series/NumberText.h"
#include "series/SpreadF.h"

namespace {
// Help topic numbers, used both as each dialog's HelpContext property and by its Help button.
constexpr int HelpOperate = 1120, HelpFill = 1140, HelpXY = 1160;
// Each constructor stores itself here; a QPointer becomes null when its dialog is destroyed, so
// Loop and the commands can test it.
QPointer<TMathF> g_math;
QPointer<TFillF> g_fill;
QPointer<TMath_XYF> g_xy;
// Set by CreateCellMathDialogs; OperateOnCells1Click uses it to close a visible calculator.
QPointer<TCalcF> g_calc;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Gives null when there is no main frame, when the active child is not a data window, or when the
// cast fails.
TSpreadF* ActiveDataWindow() {
  TMDIMainF* m = TMDIMainF::Instance();
  if (!m || m->ActiveChildClass() != ChildClass::Data) return nullptr;
  return qobject_cast<TSpreadF*>(m->ActiveChild());
}

// What every showing of the three dialogs does first: the data window comes back from an
// icon, the dialog takes the series' colour and sits in the main frame's bottom-right corner.
void PrepareShowing(QDialog* d, QWidget* mainFrame, TSpreadF& w) {
  // A minimized data window is restored before its dialog appears over it.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w.parentWidget()); sub && sub->isMinimized()) sub->showNormal();
  PaintInSeriesColor(d, w.Series().SeriesNumber);
  scaledlg::PlaceAtBottomRight(d, mainFrame, 30);
}

// "Series # 1" is only a placeholder; every FormShow sets the real number.
QLabel* SeriesLabel(QWidget* parent) {
  auto* l = new QLabel(QStringLiteral("Series # 1"), parent);
  l->setObjectName(QStringLiteral("Label1"));
  QFont f = l->font();
  f.setBold(true);
  f.setPixelSize(16);
  l->setFont(f);
  return l;
}

// Captions and hints are Latin-1 literals; with no hint the button gets no tooltip.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
  QPushButton* b = scaledlg::MakeButton(parent, name, QString::fromLatin1(caption));
  if (hint) b->setToolTip(QString::fromLatin1(hint));
  return b;
}

// Each pass of the main frame's per-series loop takes whichever data window is active at that
// moment, skips the pass when there is none, and otherwise shows the dialog modally for it.
template <class Dialog>
void Loop(QPointer<Dialog> d) {
  TMDIMainF* m = TMDIMainF::Instance();
  if (!m || !d) return;
  m->PerSeriesLoop(
      [d] {
        TSpreadF* w = ActiveDataWindow();
        if (!w) return;
        // Any cell edit in progress is ended before the dialog reads or changes the series.
        w->StringGrid1()->SetEditing(false);
        d->ShowModal(*w);
      },
      true);
}
}  // namespace

// ---- Operate on cells -----------------------------------------------------------------------

TMathF::TMathF(QWidget* mainFrame, TCalcF* calc) : QDialog(mainFrame), mainFrame_(mainFrame), calc_(calc) {
  // Registers the dialog so that Instance, Loop and the calculator's close hook can reach it.
  g_math = this;
  setObjectName(QStringLiteral("MathF"));
  setProperty("HelpContext", HelpOperate);
  scaledlg::SetDialogFrame(this, QStringLiteral("Math Operations on Cells"));
  // exec in ShowModal then blocks input only to the main frame's window.
  setWindowModality(Qt::WindowModal);

  Label1 = SeriesLabel(this);
  QStringList ops;
  // The box lists CellOperationNames in order, and its index goes unchanged to OperateCommand.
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
  // Selected cells is the starting choice; all three buttons call the same handler, because Target
  // reads whichever one is checked and the totals must follow it.
  SelectedCellsRB->setChecked(true);
  for (QRadioButton* r : {SelectedCellsRB, XColumnCellsRB, YColumnCellsRB}) {
    onLay->addWidget(r);
    connect(r, &QRadioButton::clicked, this, &TMathF::SelectedCellsRBClick);
  }

  auto* stats = new QFormLayout;
  Edit2 = scaledlg::MakeEdit(this, "Edit2");
  Edit3 = scaledlg::MakeEdit(this, "Edit3");
  Edit4 = scaledlg::MakeEdit(this, "Edit4");
  // These three are outputs only: ShowStats writes them and ButtonCopyClick copies them.
  for (QLineEdit* e : {Edit2, Edit3, Edit4}) e->setReadOnly(true);
  stats->addRow(QStringLiteral("Total"), Edit2);
  stats->addRow(QStringLiteral("Average"), Edit3);
  stats->addRow(QStringLiteral("Sigma"), Edit4);

  Button1 = Button(this, "Button1", "OK", "Close Dialog");
  ButtonOperate = Button(this, "ButtonOperate", "Operate", "Operate on Cells");
  // As the default button, Operate runs when Return is pressed in the K box.
  ButtonOperate->setDefault(true);
  ButtonCopy = Button(this, "ButtonCopy", "Copy", "Win Clip = Tot, Ave, Sig");
  NextB = Button(this, "NextB", "Next", "Next Series #");
  ButtonCal = Button(this, "ButtonCal", "Calculator", "Open Calculator");
  Button3 = Button(this, "Button3", "Help");

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 10, 10, 10);
  top->addWidget(Label1);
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
  const std::array<QPushButton*, 6> all = {Button1, ButtonOperate, ButtonCopy, NextB, ButtonCal, Button3};
  // Two rows of three: for example i = 4 gives row 1, column 1, which is the Calculator button.
  for (int i = 0; i < 6; ++i) buttons->addWidget(all[static_cast<size_t>(i)], i / 3, i % 3);
  top->addLayout(buttons);
  // The size is fixed at 470 by 440, or larger if the layout's minimum needs more.
  setFixedSize(QSize(470, 440).expandedTo(minimumSizeHint()));

  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonOperate, &QPushButton::clicked, this, &TMathF::ButtonOperateClick);
  connect(ButtonCopy, &QPushButton::clicked, this, &TMathF::ButtonCopyClick);
  connect(NextB, &QPushButton::clicked, this, &TMathF::NextBClick);
  connect(ButtonCal, &QPushButton::clicked, this, &TMathF::ButtonCalClick);
  connect(Button3, &QPushButton::clicked, this, &TMathF::Button3Click);
}

TMathF* TMathF::Instance() { return g_math; }

// FormShow fills the dialog for w, and exec blocks until the dialog is closed.
int TMathF::ShowModal(TSpreadF& w) {
  FormShow(w);
  const int r = exec();
  // With window_ cleared, ShowStats, ButtonOperateClick and the deactivation check do nothing
  // until the next showing.
  window_ = nullptr;
  return r;
}

void TMathF::FormShow(TSpreadF& w) {
  window_ = &w;
  PrepareShowing(this, mainFrame_, w);
  Label1->setText(QStringLiteral("Series # %1").arg(w.Series().SeriesNumber));
  // K starts from the shared CalcX, so a value left by the calculator or by an earlier K appears
  // here.
  Edit1->setText(Q(FormatNumber(App().CalcX)));
  ShowStats();
  // The focus and full selection let typing replace K at once.
  Edit1->setFocus();
  Edit1->selectAll();
}

// Without a series shown, only the kind of target is filled in and the selection and current
// column keep their defaults.
TargetCells TMathF::Target() const {
  TargetCells t;
  // X column wins if checked, then Y column; otherwise the grid selection is the target.
  t.target = XColumnCellsRB->isChecked()   ? CellTarget::XColumn
             : YColumnCellsRB->isChecked() ? CellTarget::YColumn
                                           : CellTarget::Selection;
  if (window_) {
    t.selection = window_->StringGrid1()->Selection();
    t.currentCol = window_->StringGrid1()->CurrentCol();
  }
  return t;
}

void TMathF::ShowStats() {
  if (!window_) return;
  const CellStats st = ComputeStats(window_->Series(), Target());
  // The fault box comes first, and the three fields are still written from whatever st holds.
  if (st.fault != MathFault::None) Plat().MessageBox(FaultMessage(st.fault), MsgType::Error, MbOK);
  Edit2->setText(Q(FormatNumber(st.total)));
  Edit3->setText(Q(FormatNumber(st.average)));
  Edit4->setText(Q(FormatNumber(st.sigma)));
}

void TMathF::SelectedCellsRBClick() { ShowStats(); }

void TMathF::ButtonOperateClick() {
  if (!window_) return;
  // The raw K text goes to OperateCommand, and the totals are refreshed only when it reports
  // success.
  if (OperateCommand(window_->Series(), OperationBox->Index(), Edit1->text().toStdString(), Target())) ShowStats();
}

// A readable K is stored in CalcX; an unreadable one beeps and leaves CalcX as it was.
void TMathF::FormDeactivate() {
  long double k = 0;
  if (ReadConstant(Edit1->text().toStdString(), k)) App().CalcX = k;
  else Plat().Beep();
}

void TMathF::changeEvent(QEvent* e) {
  // Runs only when the dialog, shown for a series, loses activation (for example to the
  // calculator), so that K is stored in CalcX then.
  if (e->type() == QEvent::ActivationChange && isVisible() && window_ && !isActiveWindow()) FormDeactivate();
  QDialog::changeEvent(e);
}

void TMathF::ButtonCopyClick() {
  // The three values are joined with CR between them, and the dialog then closes.
  Plat().SetClipboardText((Edit2->text() + '\r' + Edit3->text() + '\r' + Edit4->text()).toStdString());
  accept();
}

void TMathF::NextBClick() {
  // Sets App's NextSeriesRequested and closes the dialog, so that exec in ShowModal returns.
  App().NextSeriesRequested = true;
  accept();
}

void TMathF::ButtonCalClick() {
  long double k = 0;
  // Unlike FormDeactivate, an unreadable K gives no beep: CalcX keeps its old value and the
  // calculator opens anyway.
  if (ReadConstant(Edit1->text().toStdString(), k)) App().CalcX = k;
  if (calc_) calc_->ShowCalculator();
}

void TMathF::Button3Click() { Plat().ShowHelp(HelpOperate); }

void TMathF::CalculatorClosed() {
  // K is replaced by CalcX only while this dialog is showing.
  if (isVisible()) Edit1->setText(Q(FormatNumber(App().CalcX)));
}

// ---- Fill cells ---------------------------------------------------------------------------

TFillF::TFillF(QWidget* mainFrame) : QDialog(mainFrame), mainFrame_(mainFrame) {
  // Registers the dialog for Instance and FillCells1Click.
  g_fill = this;
  setObjectName(QStringLiteral("FillF"));
  setProperty("HelpContext", HelpFill);
  scaledlg::SetDialogFrame(this, QStringLiteral("Math Fill Cells"));

  Label1 = SeriesLabel(this);
  // The index of this box, plus one, goes to FillCells: X column gives 1 and Y column gives 2.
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

  ButtonOK = Button(this, "ButtonOK", "OK");
  ButtonOperate = Button(this, "ButtonOperate", "Operate");
  ButtonOperate->setDefault(true);
  ButtonHelp = Button(this, "ButtonHelp", "Help");
  NextB = Button(this, "NextB", "Next", "Next Series #");

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 10, 10, 10);
  top->addWidget(Label1);
  auto* mid = new QHBoxLayout;
  mid->addWidget(OperateOnBox, 0, Qt::AlignTop);
  mid->addLayout(form, 1);
  top->addLayout(mid);
  top->addStretch(1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {ButtonOK, ButtonOperate, NextB, ButtonHelp}) buttons->addWidget(b);
  top->addLayout(buttons);
  setFixedSize(QSize(430, 250).expandedTo(minimumSizeHint()));

  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonOperate, &QPushButton::clicked, this, &TFillF::ButtonOperateClick);
  connect(NextB, &QPushButton::clicked, this, &TFillF::NextBClick);
  connect(ButtonHelp, &QPushButton::clicked, this, &TFillF::ButtonHelpClick);
}

TFillF* TFillF::Instance() { return g_fill; }

int TFillF::ShowModal(TSpreadF& w) {
  FormShow(w);
  const int r = exec();
  window_ = nullptr;
  return r;
}

void TFillF::FormShow(TSpreadF& w) {
  window_ = &w;
  PrepareShowing(this, mainFrame_, w);
  Label1->setText(QStringLiteral("Series # %1").arg(w.Series().SeriesNumber));
  // The boxes are never cleared, so their texts from the last showing go to FillDefaults along
  // with the row count, and whatever it leaves is written back.
  FillTexts f{Edit1->text().toStdString(), Edit2->text().toStdString(), Edit3->text().toStdString(),
              Edit4->text().toStdString()};
  FillDefaults(f, w.Series().RowCount);
  Edit1->setText(Q(f.start));
  Edit2->setText(Q(f.stop));
  Edit3->setText(Q(f.value));
  Edit4->setText(Q(f.step));
}

void TFillF::ButtonOperateClick() {
  if (!window_) return;
  FillTexts f{Edit1->text().toStdString(), Edit2->text().toStdString(), Edit3->text().toStdString(),
              Edit4->text().toStdString()};
  // FillCells may rewrite any of the four texts, so all four are written back to their boxes.
  FillCells(window_->Series(), OperateOnBox->Index() + 1, f);
  // Error words stay in their boxes until the user replaces them.
  Edit1->setText(Q(f.start));
  Edit2->setText(Q(f.stop));
  Edit3->setText(Q(f.value));
  Edit4->setText(Q(f.step));
}

void TFillF::NextBClick() {
  App().NextSeriesRequested = true;
  accept();
}

void TFillF::ButtonHelpClick() { Plat().ShowHelp(HelpFill); }

// ---- X & Y operations ---------------------------------------------------------------------

TMath_XYF::TMath_XYF(QWidget* mainFrame) : QDialog(mainFrame), mainFrame_(mainFrame) {
  // Registers the dialog for Instance and XYOperations1Click.
  g_xy = this;
  setObjectName(QStringLiteral("Math_XYF"));
  setProperty("HelpContext", HelpXY);
  scaledlg::SetDialogFrame(this, QStringLiteral("Math X & Y Operations"));

  Label1 = SeriesLabel(this);
  QStringList items;
  // A button text shows "&&" as "&".
  for (const char* n : XYOperationNames) items << QString::fromLatin1(n).replace(QStringLiteral("&"), QStringLiteral("&&"));
  Math_XYBox = new ChoiceGroup(QStringLiteral("X && Y Operations"), items, this);
  Math_XYBox->setObjectName(QStringLiteral("Math_XYBox"));

  ButtonOK = Button(this, "ButtonOK", "OK");
  ButtonOperate = Button(this, "ButtonOperate", "Operate");
  ButtonOperate->setDefault(true);
  ButtonHelp = Button(this, "ButtonHelp", "Help");
  NextB = Button(this, "NextB", "Next", "Next Series #");

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 10, 10, 10);
  top->addWidget(Label1);
  auto* mid = new QHBoxLayout;
  mid->addWidget(Math_XYBox, 1);
  auto* side = new QVBoxLayout;
  for (QPushButton* b : {ButtonOK, ButtonOperate, NextB, ButtonHelp}) side->addWidget(b);
  side->addStretch(1);
  mid->addLayout(side);
  top->addLayout(mid);
  setFixedSize(QSize(360, 330).expandedTo(minimumSizeHint()));

  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonOperate, &QPushButton::clicked, this, &TMath_XYF::ButtonOperateClick);
  connect(NextB, &QPushButton::clicked, this, &TMath_XYF::NextBClick);
  connect(ButtonHelp, &QPushButton::clicked, this, &TMath_XYF::ButtonHelpClick);
}

TMath_XYF* TMath_XYF::Instance() { return g_xy; }

int TMath_XYF::ShowModal(TSpreadF& w) {
  FormShow(w);
  const int r = exec();
  window_ = nullptr;
  return r;
}

void TMath_XYF::FormShow(TSpreadF& w) {
  window_ = &w;
  PrepareShowing(this, mainFrame_, w);
  // This dialog's label uses different wording, and nothing else is refreshed when it is shown.
  Label1->setText(QStringLiteral("Series Number  %1").arg(w.Series().SeriesNumber));
}

void TMath_XYF::ButtonOperateClick() {
  // The chosen index goes to RunXYOperation; the dialog shows no result and stays open.
  if (window_) RunXYOperation(window_->Series(), Math_XYBox->Index());
}

void TMath_XYF::NextBClick() {
  App().NextSeriesRequested = true;
  accept();
}

void TMath_XYF::ButtonHelpClick() { Plat().ShowHelp(HelpXY); }

// ---- Commands -----------------------------------------------------------------------------

void CreateCellMathDialogs(QWidget* mainFrame, TCalcF* calc) {
  // The main frame is the Qt parent of each dialog, and each constructor stores itself in its g_
  // pointer.
  new TMathF(mainFrame, calc);
  new TFillF(mainFrame);
  new TMath_XYF(mainFrame);
  g_calc = calc;
  if (calc) {
    // The hook chains onto any existing OnClosed: the earlier handler runs first, then the operate
    // dialog takes CalcX into K.
    calc->OnClosed = [previous = calc->OnClosed] {
      if (previous) previous();
      if (g_math) g_math->CalculatorClosed();
    };
  }
}

void OperateOnCells1Click() {
  // A visible calculator is closed before the operate dialog's loop begins.
  if (g_calc && g_calc->isVisible()) g_calc->close();
  Loop(g_math);
}

// The fill and X & Y commands run their loops without touching the calculator.
void FillCells1Click() { Loop(g_fill); }
void XYOperations1Click() { Loop(g_xy); }
