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

#include "base/NumberText.h"
#include "base/Platform.h"
#include "gui/CalculatorWindow.h"
#include "gui/ChoiceGroup.h"
#include "gui/DataWindow.h"
#include "gui/DialogKeys.h"
#include "gui/DialogLook.h"
#include "gui/DialogResult.h"
#include "qtplatform/HelpTopicProperty.h"
#include "qtplatform/ModalDialogs.h"
#include "session/Session.h"

namespace {
// Turns the std::string results used here (formatted numbers and fill texts) into QStrings,
// reading the bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Builds a scaled dialog button with a Latin-1 caption. A tooltip is set only when a hint is
// given, so passing nullptr leaves the button without one.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
  QPushButton* b = scaledlg::MakeButton(parent, name, QString::fromLatin1(caption));
  if (hint) b->setToolTip(QString::fromLatin1(hint));
  return b;
}

}  // namespace

// ---- Shared frame of the three dialogs ----------------------------------------------------

CellMathDialog::CellMathDialog(Session& session, QWidget* mainFrame, const char* name, const QString& caption,
                               HelpTopic help, const QString& labelText)
    : QDialog(mainFrame), session_(session), mainFrame_(mainFrame), help_(help), labelText_(labelText) {
  setObjectName(QString::fromLatin1(name));
  SetHelpTopic(this, help);
  scaledlg::SetDialogFrame(this, caption);

  // Until FillFields writes the number of the window being worked on, the label reads the prefix
  // followed by 1.
  seriesLabel = new QLabel(labelText + QLatin1Char('1'), this);
  seriesLabel->setObjectName(QStringLiteral("seriesLabel"));
  QFont f = seriesLabel->font();
  f.setBold(true);
  f.setPixelSize(16);
  seriesLabel->setFont(f);

  // These four buttons are shared by all three dialogs; each subclass only places them in its own
  // layout and may change their tooltips.
  okButton = Button(this, "ButtonOK", "OK");
  operateButton = Button(this, "ButtonOperate", "Operate");
  nextButton = Button(this, "NextB", "Next", "Next Series #");
  helpButton = Button(this, "ButtonHelp", "Help");
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  // The lambda makes the virtual Operate call at click time, so each subclass's own Operate runs;
  // the Operate button leaves the dialog open.
  connect(operateButton, &QPushButton::clicked, this, [this] { Operate(); });
  // NextSeries ends the modal run with its own result code, so the caller can tell it apart from
  // OK and move on to the next series.
  connect(nextButton, &QPushButton::clicked, this, &CellMathDialog::NextSeries);
  connect(helpButton, &QPushButton::clicked, this, &CellMathDialog::ShowHelp);
}

// Attaches the window, runs the dialog modally, then detaches it. After that, Operate and
// ShowStats do nothing until the next showing. Returns the accept code or
// SeriesDialogResult::NextSeries.
int CellMathDialog::ShowModal(DataWindow& w) {
  FillFields(w);
  const int r = RunModal(*this);
  window_ = nullptr;
  return r;
}

// Records the target window and restores its MDI sub-window if it is minimized, so its grid can be
// seen while the dialog is up. Then it tints the dialog in the series colour, places it at the
// main frame's bottom-right corner with an offset of 30, and updates the series label.
void CellMathDialog::FillFields(DataWindow& w) {
  window_ = &w;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w.parentWidget()); sub && sub->isMinimized()) sub->showNormal();
  PaintInSeriesColor(this, w.Series().SeriesNumber);
  scaledlg::PlaceAtBottomRight(this, mainFrame_, 30);
  seriesLabel->setText(labelText_ + QString::number(w.Series().SeriesNumber));
}

void CellMathDialog::NextSeries() { done(SeriesDialogResult::NextSeries); }

void CellMathDialog::ShowHelp() { Plat().ShowHelp(help_); }

// ---- Operate on cells -----------------------------------------------------------------------

OperateOnCellsDialog::OperateOnCellsDialog(Session& session, QWidget* mainFrame, CalculatorWindow* calc)
    : CellMathDialog(session, mainFrame, "MathF", QStringLiteral("Math Operations on Cells"), HelpTopic::OperateOnCells,
                     QStringLiteral("Series # ")),
      calc_(calc) {
  // Set before the dialog is shown; window modality confines the block to the parent's window
  // hierarchy instead of the whole application.
  setWindowModality(Qt::WindowModal);

  // Operate passes on the chosen index, so this list's order must be the order the operation
  // command reads indexes in.
  QStringList ops;
  for (const char* n : CellOperationNames) ops << QString::fromLatin1(n);
  OperationBox = new ChoiceGroup(QStringLiteral("Operation "), ops, this);
  OperationBox->setObjectName(QStringLiteral("OperationBox"));

  auto* kBox = new QGroupBox(QStringLiteral("Enter Constant K"), this);
  auto* kLay = new QVBoxLayout(kBox);
  constantEdit = scaledlg::MakeEdit(kBox, "constantEdit");
  kLay->addWidget(constantEdit);

  auto* onBox = new QGroupBox(QStringLiteral("Operate on"), this);
  onBox->setObjectName(QStringLiteral("OperateOnBox"));
  auto* onLay = new QVBoxLayout(onBox);
  SelectedCellsRB = new QRadioButton(QStringLiteral("Selected cells"), onBox);
  XColumnCellsRB = new QRadioButton(QStringLiteral("X Column cells"), onBox);
  YColumnCellsRB = new QRadioButton(QStringLiteral("Y Column cells"), onBox);
  SelectedCellsRB->setObjectName(QStringLiteral("SelectedCellsRB"));
  XColumnCellsRB->setObjectName(QStringLiteral("XColumnCellsRB"));
  YColumnCellsRB->setObjectName(QStringLiteral("YColumnCellsRB"));
  // Selection is also Target's fallback whenever neither column button is checked.
  SelectedCellsRB->setChecked(true);
  // Every click on a target button recomputes the three statistics for the newly chosen cells.
  for (QRadioButton* r : {SelectedCellsRB, XColumnCellsRB, YColumnCellsRB}) {
    onLay->addWidget(r);
    connect(r, &QRadioButton::clicked, this, &OperateOnCellsDialog::SelectedCellsChosen);
  }

  auto* stats = new QFormLayout;
  totalEdit = scaledlg::MakeEdit(this, "totalEdit");
  averageEdit = scaledlg::MakeEdit(this, "averageEdit");
  sigmaEdit = scaledlg::MakeEdit(this, "sigmaEdit");
  // The statistics boxes are outputs only; ShowStats is what writes them.
  for (QLineEdit* e : {totalEdit, averageEdit, sigmaEdit}) e->setReadOnly(true);
  stats->addRow(QStringLiteral("Total"), totalEdit);
  stats->addRow(QStringLiteral("Average"), averageEdit);
  stats->addRow(QStringLiteral("Sigma"), sigmaEdit);

  okButton->setToolTip(QStringLiteral("Close Dialog"));
  operateButton->setToolTip(QStringLiteral("Operate on Cells"));
  copyButton = Button(this, "ButtonCopy", "Copy", "Win Clip = Tot, Ave, Sig");
  calculatorButton = Button(this, "ButtonCal", "Calculator", "Open Calculator");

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
  // The six buttons fill a 2 by 3 grid: row i / 3, column i % 3. For example, i = 4 (Calculator)
  // lands in row 1, column 1.
  const std::array<QPushButton*, 6> all = {okButton,   operateButton,    copyButton,
                                           nextButton, calculatorButton, helpButton};
  for (int i = 0; i < 6; ++i) buttons->addWidget(all[static_cast<size_t>(i)], i / 3, i % 3);
  top->addLayout(buttons);
  // The dialog's size is fixed at 470 by 440, grown in either direction if the layout's minimum
  // size hint is larger.
  setFixedSize(QSize(470, 440).expandedTo(minimumSizeHint()));
  // Enter operates; OK only closes.
  DialogKeys::Install(this,
                      {OperationBox, constantEdit, onBox, totalEdit, averageEdit, sigmaEdit, okButton, operateButton,
                       copyButton, nextButton, calculatorButton, helpButton},
                      okButton, nullptr, operateButton);

  connect(copyButton, &QPushButton::clicked, this, &OperateOnCellsDialog::CopyTotal);
  connect(calculatorButton, &QPushButton::clicked, this, &OperateOnCellsDialog::OpenCalculator);
}

// The constant box starts with the session's CalcX, which is shared with the calculator, and the
// statistics are shown for the current target.
void OperateOnCellsDialog::FillFields(DataWindow& w) {
  CellMathDialog::FillFields(w);
  constantEdit->setText(Q(FormatNumber(session_.Doc.CalcX)));
  ShowStats();
}

// The target kind comes from the radio buttons. The grid's selection and current column are copied
// only while a window is attached; otherwise they keep TargetCells' defaults.
TargetCells OperateOnCellsDialog::Target() const {
  TargetCells t;
  t.target = XColumnCellsRB->isChecked()   ? CellTarget::XColumn
             : YColumnCellsRB->isChecked() ? CellTarget::YColumn
                                           : CellTarget::Selection;
  if (window_) {
    t.selection = window_->Grid()->Selection();
    t.currentCol = window_->Grid()->CurrentCol();
  }
  return t;
}

// On a fault an error box is shown first, and the returned total, average and sigma are still
// written to the boxes afterwards.
void OperateOnCellsDialog::ShowStats() {
  if (!window_) return;
  const CellStats st = ComputeStats(window_->Series(), Target());
  if (st.fault != MathFault::None) Plat().MessageBox(FaultMessage(st.fault), MsgType::Error, MbOK);
  totalEdit->setText(Q(FormatNumber(st.total)));
  averageEdit->setText(Q(FormatNumber(st.average)));
  sigmaEdit->setText(Q(FormatNumber(st.sigma)));
}

void OperateOnCellsDialog::SelectedCellsChosen() { ShowStats(); }

// The refresh callback lets the operation command redraw the statistics after it changes the
// cells.
void OperateOnCellsDialog::Operate() {
  if (!window_) return;
  OperateCommand(window_->Series(), OperationBox->Index(), constantEdit->text().toStdString(), Target(),
                 session_.Doc.CalcX, session_, [this] { ShowStats(); });
}

// A readable constant replaces CalcX. An unreadable one only beeps and leaves CalcX as it was.
void OperateOnCellsDialog::StoreConstant() {
  long double k = 0;
  if (ReadConstant(constantEdit->text().toStdString(), k))
    session_.Doc.CalcX = k;
  else
    Plat().Beep();
}

// Losing activation while shown and attached (for example, clicking into the calculator or the
// grid) stores the typed constant into CalcX. The base handler runs afterwards in every case.
void OperateOnCellsDialog::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isVisible() && window_ && !isActiveWindow()) StoreConstant();
  QDialog::changeEvent(e);
}

void OperateOnCellsDialog::CopyTotal() {
  // Total, average and sigma are joined with carriage returns, in that order, and copying also
  // closes the dialog as accepted.
  Plat().SetClipboardText((totalEdit->text() + '\r' + averageEdit->text() + '\r' + sigmaEdit->text()).toStdString());
  accept();
}

// Unlike StoreConstant, an unreadable constant is ignored here without a beep, and the calculator
// opens with the old CalcX. Nothing opens when no calculator was given.
void OperateOnCellsDialog::OpenCalculator() {
  long double k = 0;
  if (ReadConstant(constantEdit->text().toStdString(), k)) session_.Doc.CalcX = k;
  if (calc_) calc_->ShowCalculator();
}

// Brings CalcX, which the calculator leaves holding its X register when it closes after a
// conversion, back into the constant box. While the dialog is hidden this is skipped, since
// FillFields rewrites the box at the next showing.
void OperateOnCellsDialog::CalculatorClosed() {
  if (isVisible()) constantEdit->setText(Q(FormatNumber(session_.Doc.CalcX)));
}

// ---- Fill cells ---------------------------------------------------------------------------

FillDialog::FillDialog(Session& session, QWidget* mainFrame)
    : CellMathDialog(session, mainFrame, "FillF", QStringLiteral("Math Fill Cells"), HelpTopic::FillCells,
                     QStringLiteral("Series # ")) {
  // The choice index is passed to FillCells plus one, so X Column is column 1 and Y Column is
  // column 2.
  OperateOnBox = new ChoiceGroup(QStringLiteral("Operate on"),
                                 {QStringLiteral("X Column cells"), QStringLiteral("Y Column cells")}, this);
  OperateOnBox->setObjectName(QStringLiteral("OperateOnBox"));
  startEdit = scaledlg::MakeEdit(this, "startEdit");
  stopEdit = scaledlg::MakeEdit(this, "stopEdit");
  startValueEdit = scaledlg::MakeEdit(this, "startValueEdit");
  stepEdit = scaledlg::MakeEdit(this, "stepEdit");
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Start Index"), startEdit);
  form->addRow(QStringLiteral("Stop Index"), stopEdit);
  form->addRow(QStringLiteral("Start Value"), startValueEdit);
  form->addRow(QStringLiteral("Step Value"), stepEdit);

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 10, 10, 10);
  top->addWidget(seriesLabel);
  auto* mid = new QHBoxLayout;
  mid->addWidget(OperateOnBox, 0, Qt::AlignTop);
  mid->addLayout(form, 1);
  top->addLayout(mid);
  top->addStretch(1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {okButton, operateButton, nextButton, helpButton}) buttons->addWidget(b);
  top->addLayout(buttons);
  // The dialog's size is fixed at 430 by 250, grown if the layout needs more room.
  setFixedSize(QSize(430, 250).expandedTo(minimumSizeHint()));
  DialogKeys::Install(
      this,
      {OperateOnBox, startEdit, stopEdit, startValueEdit, stepEdit, okButton, operateButton, nextButton, helpButton},
      okButton, nullptr, operateButton);
}

// The four texts go into FillTexts in the order start, stop, value, step, the same order SetTexts
// writes them back.
FillTexts FillDialog::Texts() const {
  return {startEdit->text().toStdString(), stopEdit->text().toStdString(), startValueEdit->text().toStdString(),
          stepEdit->text().toStdString()};
}

void FillDialog::SetTexts(const FillTexts& f) {
  startEdit->setText(Q(f.start));
  stopEdit->setText(Q(f.stop));
  startValueEdit->setText(Q(f.value));
  stepEdit->setText(Q(f.step));
}

// FillDefaults sees the texts left from the last use and the series' row count, and whatever it
// sets is put back into the boxes.
void FillDialog::FillFields(DataWindow& w) {
  CellMathDialog::FillFields(w);
  FillTexts f = Texts();
  FillDefaults(f, w.Series().RowCount);
  SetTexts(f);
}

// The fill works on the attached series, and FillCells gets the texts in a form it can rewrite,
// which SetTexts then shows.
void FillDialog::Operate() {
  if (!window_) return;
  FillTexts f = Texts();
  FillCells(window_->Series(), OperateOnBox->Index() + 1, f, session_);
  SetTexts(f);  // error words stay in their boxes until the user replaces them
}

// ---- X & Y operations ---------------------------------------------------------------------

XYOperationsDialog::XYOperationsDialog(Session& session, QWidget* mainFrame)
    : CellMathDialog(session, mainFrame, "Math_XYF", QStringLiteral("Math X & Y Operations"), HelpTopic::XYOperations,
                     QStringLiteral("Series Number  ")) {
  // The operation names are read in order, and the chosen index is what RunXYOperation receives.
  QStringList items;
  // A button text shows "&&" as "&".
  for (const char* n : XYOperationNames)
    items << QString::fromLatin1(n).replace(QStringLiteral("&"), QStringLiteral("&&"));
  operationBox = new ChoiceGroup(QStringLiteral("X && Y Operations"), items, this);
  operationBox->setObjectName(QStringLiteral("Math_XYBox"));

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 10, 10, 10);
  top->addWidget(seriesLabel);
  auto* mid = new QHBoxLayout;
  mid->addWidget(operationBox, 1);
  auto* side = new QVBoxLayout;
  for (QPushButton* b : {okButton, operateButton, nextButton, helpButton}) side->addWidget(b);
  side->addStretch(1);
  mid->addLayout(side);
  top->addLayout(mid);
  // The dialog's size is fixed at 360 by 330, grown if the layout's minimum size hint is larger.
  setFixedSize(QSize(360, 330).expandedTo(minimumSizeHint()));
  DialogKeys::Install(this, {operationBox, okButton, operateButton, nextButton, helpButton}, okButton, nullptr,
                      operateButton);
}

// Runs the chosen X and Y operation on the attached series. Nothing happens when no window is
// attached.
void XYOperationsDialog::Operate() {
  if (window_) RunXYOperation(window_->Series(), operationBox->Index(), session_);
}

// ---- Commands -----------------------------------------------------------------------------
