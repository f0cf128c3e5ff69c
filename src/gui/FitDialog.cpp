// The fit dialog: widgets and wiring; the steps live in FitSession.
#include "gui/FitDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Platform.h"
#include "gui/ChoiceGroup.h"
#include "gui/DialogKeys.h"
#include "gui/DialogLook.h"
#include "gui/DialogResult.h"
#include "qtplatform/HelpTopicProperty.h"
#include "qtplatform/ModalDialogs.h"
#include "series/SeriesRecord.h"
#include "session/Session.h"

// fitSession_ is built over the session and its graph settings; it does the fitting, and the
// dialog only shows its lines and forwards choices to it.
FitDialog::FitDialog(Session& session, QWidget* mainFrame)
    : QDialog(mainFrame), session_(session), mainFrame_(mainFrame), fitSession_(session, session.Doc.Graph) {
  setObjectName(QStringLiteral("FitF"));
  SetHelpTopic(this, HelpTopic::RegressionFit);
  scaledlg::SetDialogFrame(this, QStringLiteral("Regression Fit Dialog"));

  QStringList items;
  // There is one radio item per FitTypeNames entry, in that order, so the group index and the
  // index given to FitSession::Choose agree.
  for (const char* n : FitTypeNames) items << QString::fromLatin1(n);
  equationBox = new ChoiceGroup(QStringLiteral("Regression Equation"), items, this);
  equationBox->setObjectName(QStringLiteral("equationGroup"));
  equationBox->OnChoice = [this](int i) { ChooseEquation(i); };

  QFont lineFont = font();
  lineFont.setPixelSize(15);
  lineFont.setBold(true);
  auto* coefBox = new QGroupBox(QStringLiteral("Coefficients"), this);
  auto* coefLay = new QVBoxLayout(coefBox);
  const char* names[6] = {"A", "B", "C", "D", "E", "F"};
  for (int i = 0; i < 6; ++i) {
    Coefficients[static_cast<size_t>(i)] = new QLabel(QString::fromLatin1(names[i]), coefBox);
    Coefficients[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    Coefficients[static_cast<size_t>(i)]->setFont(lineFont);
    Coefficients[static_cast<size_t>(i)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    coefLay->addWidget(Coefficients[static_cast<size_t>(i)]);
  }
  auto* detBox = new QGroupBox(QStringLiteral("Determination"), this);
  auto* detLay = new QVBoxLayout(detBox);
  rSquaredLabel = new QLabel(QStringLiteral("R^2"), detBox);
  rSquaredLabel->setObjectName(QStringLiteral("rSquaredLabel"));
  rSquaredLabel->setFont(lineFont);
  rSquaredLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  detLay->addWidget(rSquaredLabel);

  // The series label and the equation are drawn in the series' colour, on black as the graph
  // draws that colour, so that every series colour reads (white and yellow included).
  auto* eqBox = new QGroupBox(QStringLiteral("Sample Equation"), this);
  auto* eqLay = new QVBoxLayout(eqBox);
  // The placeholder text is replaced by the session's equation on every FillFields.
  equationLabel = new QLabel(QStringLiteral("Y=A + B*X + C*X^2 + D*X^3 + E*X^4 + F*X^5"), eqBox);
  equationLabel->setObjectName(QStringLiteral("equationLabel"));
  seriesLabel = new QLabel(QStringLiteral("Series # 1"), this);
  seriesLabel->setObjectName(QStringLiteral("seriesLabel"));
  QFont seriesFont = lineFont;
  seriesFont.setPixelSize(18);
  seriesLabel->setFont(seriesFont);
  equationLabel->setFont(lineFont);
  // Auto-fill is needed for the black Window colour set in FillFields to be painted behind the
  // text.
  for (QLabel* l : {equationLabel, seriesLabel}) {
    l->setAutoFillBackground(true);
    l->setMargin(4);
    l->setMinimumHeight(28);
  }
  eqLay->addWidget(equationLabel);

  okButton = scaledlg::MakeButton(this, "OKBtn", QStringLiteral("OK"));
  okButton->setDefault(true);
  cancelButton = scaledlg::MakeButton(this, "CancelBtn", QStringLiteral("Cancel"));
  nextButton = scaledlg::MakeButton(this, "NextB", QStringLiteral("Next"));
  nextButton->setToolTip(QStringLiteral("Next Series #"));
  helpButton = scaledlg::MakeButton(this, "helpButton", QStringLiteral("Help"));

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 10, 10, 10);
  top->setSpacing(8);
  top->addWidget(seriesLabel);
  auto* mid = new QHBoxLayout;
  mid->addWidget(equationBox);
  auto* right = new QVBoxLayout;
  right->addWidget(coefBox);
  right->addWidget(detBox);
  right->addStretch(1);
  mid->addLayout(right, 1);
  top->addLayout(mid);
  top->addWidget(eqBox);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {okButton, cancelButton, nextButton, helpButton}) buttons->addWidget(b);
  top->addLayout(buttons);
  // The dialog is fixed at 560×470 pixels, or larger on an axis where the layout's minimum size
  // hint needs more.
  setFixedSize(QSize(560, 470).expandedTo(minimumSizeHint()));
  // Escape presses Cancel, which FillFields always shows and enables, so Escape rejects unless
  // Cancel has been disabled meanwhile.
  DialogKeys::Install(this, {equationBox, okButton, cancelButton, nextButton, helpButton}, okButton, cancelButton);

  connect(okButton, &QPushButton::clicked, this, &FitDialog::ApplyFit);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(nextButton, &QPushButton::clicked, this, &FitDialog::ApplyAndNext);
  connect(helpButton, &QPushButton::clicked, this, &FitDialog::ShowHelp);
}

int FitDialog::ShowModal(SeriesRecord& s) {
  // FillFields runs before RunModal, so the session has begun on s before the dialog appears.
  FillFields(s);
  return RunModal(*this);
}

void FitDialog::FillFields(SeriesRecord& s) {
  scaledlg::PlaceAtBottomRight(this, mainFrame_, 30);
  if (RestoreSeriesWindow) RestoreSeriesWindow(s);
  // Begin runs before the group is set, because Chosen and Lines read the state of the session for
  // s.
  fitSession_.Begin(s);
  equationBox->SetIndex(fitSession_.Chosen());
  ShowLines();
  const QColor c = SeriesColor(s.SeriesNumber);
  for (QLabel* l : {equationLabel, seriesLabel}) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
  }
  seriesLabel->setText(QStringLiteral("Series # %1").arg(s.SeriesNumber));
  // Cancel is shown and enabled again on every showing.
  cancelButton->setVisible(true);
  cancelButton->setEnabled(true);
}

void FitDialog::ChooseEquation(int index) {
  // Choices are ignored until a series has been begun.
  if (!fitSession_.Series()) return;
  fitSession_.Choose(index);
  // The group is set from Chosen rather than from index, so it shows whatever the session actually
  // took.
  equationBox->SetIndex(fitSession_.Chosen());
  ShowLines();
}

void FitDialog::ShowLines() {
  const auto& lines = fitSession_.Lines();
  // Lines is read at indices 0 to 6: six coefficient lines, then R² at index 6.
  for (size_t i = 0; i < 6; ++i) Coefficients[i]->setText(QString::fromStdString(lines[i]));
  rSquaredLabel->setText(QString::fromStdString(lines[6]));
  equationLabel->setText(QString::fromStdString(fitSession_.Equation()));
  // Without a model the box stays plain rather than showing an empty black bar.
  equationLabel->setAutoFillBackground(!equationLabel->text().isEmpty());
}

void FitDialog::ApplyFit() {
  fitSession_.Apply();
  accept();
}

void FitDialog::ApplyAndNext() {
  fitSession_.Apply();
  // NextSeries equals QDialog::Accepted + 1, that is 2; it ends the modal run like OK does, after
  // the fit has been applied.
  done(NextSeries);
}

void FitDialog::ShowHelp() { Plat().ShowHelp(HelpTopic::RegressionFit); }

void FitDialog::done(int result) {
  // Close runs on every exit path and before QDialog::done, so the session is finished before the
  // modal run returns its result.
  fitSession_.Close();
  QDialog::done(result);
}
