/*
 * Builds three settings dialogs from ChoiceGroup radio groups: log scale for the graph, and graph
 * type and printer colour for one series at a time. Each dialog lays out its groups beside a
 * column of buttons, fixes its size, and installs DialogKeys with the groups first in the tab
 * order. A click in the log-scale or graph-type dialog writes the choice into the session's
 * document and redraws at once; log-scale clicks also hide Cancel. The printer colour is stored
 * only by OK or Next, and both per-series dialogs hand Next on to RequestNext.
 */
#include "gui/DisplayDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "graph/TitleOps.h"
#include "gui/ChoiceGroup.h"
#include "gui/DialogKeys.h"
#include "gui/DialogLook.h"
#include "series/SeriesRecord.h"
#include "session/Session.h"

namespace {
// The buttons are stacked top-down with a stretch after them, so they stay at the top of the
// column when the row is taller.
QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons) {
  auto* col = new QVBoxLayout;
  for (QPushButton* b : buttons) col->addWidget(b);
  col->addStretch(1);
  return col;
}
}  // namespace

// ---- Log scale ------------------------------------------------------------------------------

LogScaleDialog::LogScaleDialog(Session& session, QWidget* mainFrame)
    : GraphDialog(session, mainFrame, QStringLiteral("Log Scale  Dialog"), "LogScaleF", HelpTopic::LogScale, 30) {
  auto* row = new QHBoxLayout;
  MakeColumn()->addLayout(row);
  auto* boxes = new QVBoxLayout;
  LogBox = new ChoiceGroup(QStringLiteral("Log Scale"), {"X", "Y", "Both", "None"}, this, ChoiceLayout::Snug(true));
  LogBox->setObjectName(QStringLiteral("LogBox"));
  FormatBox =
      new ChoiceGroup(QStringLiteral("Format Log Scale"), {"Exponential", "Decimal"}, this, ChoiceLayout::Snug(true));
  FormatBox->setObjectName(QStringLiteral("FormatBox"));
  boxes->addWidget(LogBox);
  boxes->addWidget(FormatBox);
  row->addLayout(boxes);
  scaledlg::MakeOkCancel(this, okButton, cancelButton);
  helpButton = MakeHelpButton();
  row->addLayout(ButtonColumn({okButton, cancelButton, helpButton}));
  FixSize();
  // No default button is passed, so OK answers Enter; Escape presses Cancel while it is shown and
  // OK once a click has hidden it.
  DialogKeys::Install(this, {LogBox, FormatBox, okButton, cancelButton, helpButton}, okButton, cancelButton);

  // Each radio choice goes through the same handlers that the tests call directly.
  LogBox->OnChoice = [this](int item) { LogBoxClick(item); };
  FormatBox->OnChoice = [this](int item) { FormatBoxClick(item); };
  // OK stores the current indices of both groups again before accepting, so the document matches
  // what the groups show.
  connect(okButton, &QPushButton::clicked, this, &LogScaleDialog::ApplyLogScale);
}

void LogScaleDialog::FillFields() {
  // ShowCancel comes last, so each showing starts with Cancel visible until the first click hides
  // it.
  Place();
  const GraphSettings& g = session_.Doc.Graph;
  LogBox->SetIndex(LogBoxItem(g.LogX, g.LogY));
  FormatBox->SetIndex(g.LogLabelsExp ? 0 : 1);
  ShowCancel();
}

void LogScaleDialog::LogBoxClick(int item) {
  // SetIndex comes first, so a direct call, as the tests make it, also moves the radio mark.
  LogBox->SetIndex(item);
  GraphSettings& g = session_.Doc.Graph;
  LogFromItem(item, g.LogX, g.LogY);
  // The graph has already changed, so Cancel is hidden; Escape then clicks OK, which stores the
  // same values again.
  HideCancel();
  session_.Redraw();
}

void LogScaleDialog::FormatBoxClick(int item) {
  FormatBox->SetIndex(item);
  // Item 0 is Exponential, and any other item is Decimal.
  session_.Doc.Graph.LogLabelsExp = item == 0;
  HideCancel();
  session_.Redraw();
}

void LogScaleDialog::ApplyLogScale() {
  GraphSettings& g = session_.Doc.Graph;
  LogFromItem(LogItem(), g.LogX, g.LogY);
  g.LogLabelsExp = FormatItem() == 0;
  accept();
}

int LogScaleDialog::LogItem() const { return LogBox->Index(); }
int LogScaleDialog::FormatItem() const { return FormatBox->Index(); }
QRadioButton* LogScaleDialog::LogButton(int item) const { return LogBox->Button(item); }

// ---- Graph type -----------------------------------------------------------------------------

GraphTypeDialog::GraphTypeDialog(Session& session, QWidget* mainFrame)
    : SeriesDialog(session, mainFrame, QStringLiteral("Graph Type Dialog"), "GTypeF", HelpTopic::GraphType, 30, false) {
  auto* row = new QHBoxLayout;
  MakeColumnWithLabel()->addLayout(row);
  typeBox = new ChoiceGroup(QStringLiteral("Graph Type"),
                            {"Line", "Bar", "Fit", "None", "Line && Bar", "Line && Fit", "Bar && Fit"}, this,
                            ChoiceLayout::Snug());
  typeBox->setObjectName(QStringLiteral("typeGroup"));
  pointsBox = new ChoiceGroup(QStringLiteral("Points"), {"Show", "Hide"}, this, ChoiceLayout::Snug());
  pointsBox->setObjectName(QStringLiteral("pointsGroup"));
  axisBox = new ChoiceGroup(QStringLiteral("Y Axis"), {"Left", "Right"}, this, ChoiceLayout::Snug());
  axisBox->setObjectName(QStringLiteral("axisGroup"));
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
  // cancel is nullptr, so Escape always clicks OK; there is no Cancel because every choice is
  // stored on its click.
  DialogKeys::Install(this, {typeBox, pointsBox, axisBox, okButton, nextButton, helpButton}, okButton, nullptr);

  typeBox->OnChoice = [this](int item) { TypeClick(item); };
  pointsBox->OnChoice = [this](int item) { PointsClick(item); };
  axisBox->OnChoice = [this](int item) { AxisClick(item); };
  // OK only accepts: the choices were already stored by the click handlers.
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(nextButton, &QPushButton::clicked, this, &GraphTypeDialog::NextSeries);
}

void GraphTypeDialog::FillFields() {
  Place();
  const SeriesRecord* s = ShowSeries();
  // With no series to show, the groups keep whatever they showed last.
  if (!s) return;
  pointsBox->SetIndex(s->ShowPoints ? 0 : 1);
  axisBox->SetIndex(s->YAxisLeft ? 0 : 1);
  // GraphType values start at 1 while items start at 0: for example, type 5 ("Line && Bar") is
  // shown as item 4.
  typeBox->SetIndex(static_cast<int32_t>(s->GraphType) - 1);
}

void GraphTypeDialog::TypeClick(int item) {
  typeBox->SetIndex(item);
  SeriesRecord* s = Current();
  if (!s) return;
  // The group is set again to the index that ChooseGraphType returns, so it shows the type that
  // was settled on, fit check included. The callback opens the fit dialog only when ShowFitDialog
  // has been set.
  typeBox->SetIndex(ChooseGraphType(*s, item, session_, [this, s] {
    if (ShowFitDialog) ShowFitDialog(*s);
  }));
  session_.Redraw();
}

void GraphTypeDialog::PointsClick(int item) { ApplyChoice(pointsBox, item, &SeriesRecord::ShowPoints); }
void GraphTypeDialog::AxisClick(int item) { ApplyChoice(axisBox, item, &SeriesRecord::YAxisLeft); }

void GraphTypeDialog::ApplyChoice(ChoiceGroup* box, int item, bool SeriesRecord::*setting) {
  box->SetIndex(item);
  // Item 0 sets the flag true and any other item sets it false; with no current series only the
  // group changes, and the graph is still redrawn.
  if (SeriesRecord* s = Current()) s->*setting = item == 0;
  session_.Redraw();
}

void GraphTypeDialog::NextSeries() { RequestNext(); }

int GraphTypeDialog::TypeItem() const { return typeBox->Index(); }
int GraphTypeDialog::PointsItem() const { return pointsBox->Index(); }
int GraphTypeDialog::AxisItem() const { return axisBox->Index(); }
QRadioButton* GraphTypeDialog::TypeButton(int item) const { return typeBox->Button(item); }

// ---- Printer colour -------------------------------------------------------------------------

PrintColorDialog::PrintColorDialog(Session& session, QWidget* mainFrame)
    : SeriesDialog(session, mainFrame, QStringLiteral("Printer Color  Dialog"), "PrintCF", HelpTopic::Printing, 30,
                   false) {
  auto* row = new QHBoxLayout;
  MakeColumnWithLabel()->addLayout(row);
  colorBox = new ChoiceGroup(QStringLiteral("Printer Series Color"), {"&Default", "&Black", "&Red", "&Green", "Bl&ue"},
                             this, ChoiceLayout::Snug());
  colorBox->setObjectName(QStringLiteral("colorGroup"));
  row->addWidget(colorBox, 1);
  scaledlg::MakeOkCancel(this, okButton, cancelButton);
  nextButton = scaledlg::MakeButton(this, "nextButton", QStringLiteral("Next"));
  helpButton = MakeHelpButton();
  row->addLayout(ButtonColumn({okButton, nextButton, cancelButton, helpButton}));
  FixSize();
  // Escape presses Cancel, which rejects the dialog without calling Store, so the series keeps its
  // colour.
  DialogKeys::Install(this, {colorBox, okButton, nextButton, cancelButton, helpButton}, okButton, cancelButton);

  connect(okButton, &QPushButton::clicked, this, &PrintColorDialog::ApplyColor);
  connect(nextButton, &QPushButton::clicked, this, &PrintColorDialog::NextSeries);
}

void PrintColorDialog::FillFields() {
  Place();
  const SeriesRecord* s = ShowSeries();
  // With no series to show, the Default item is marked.
  colorBox->SetIndex(PrintColorItem(s ? s->PrintColor : PrintColor::Default));
  ShowCancel();
}

void PrintColorDialog::Store() {
  // The choice is written only to the current series; with none, nothing is stored.
  if (SeriesRecord* s = Current()) s->PrintColor = PrintColorOfItem(ColorItem());
}

void PrintColorDialog::ApplyColor() {
  Store();
  accept();
}

void PrintColorDialog::NextSeries() {
  // Store runs before RequestNext, so the colour chosen for this series is kept before the dialog
  // moves on to the next one.
  Store();
  RequestNext();
}

int PrintColorDialog::ColorItem() const { return colorBox->Index(); }
void PrintColorDialog::SetColorItem(int item) { colorBox->SetIndex(item); }
QRadioButton* PrintColorDialog::ColorButton(int item) const { return colorBox->Button(item); }
