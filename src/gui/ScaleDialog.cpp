// The scale dialog: widgets and wiring; the rules live in operations/Scaling.
#include "gui/ScaleDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "axes/AutoGrid.h"
#include "base/NumberText.h"
#include "base/Platform.h"
#include "gui/ChoiceGroup.h"
#include "gui/DialogKeys.h"
#include "gui/DialogLook.h"
#include "gui/GridDialog.h"
#include "qtplatform/ModalDialogs.h"
#include "session/Session.h"

namespace {

// Bounds appear in the edits as the text FormatNumber gives; Fields later reads that text back
// unparsed, and ApplyScaleFields turns it into numbers.
QString Text(long double v) { return QString::fromStdString(FormatNumber(v)); }

}  // namespace

// The widgets are built once; ShowModal refills them at every opening. mainFrame becomes the Qt
// parent, so the dialog's lifetime follows that window's.
ScaleDialog::ScaleDialog(Session& session, QWidget* mainFrame)
    : QDialog(mainFrame), session_(session), mainFrame_(mainFrame) {
  setObjectName(QStringLiteral("ScaleF"));
  scaledlg::SetDialogFrame(this, QStringLiteral("Scale  Dialog"));

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 8, 10, 10);
  top->setSpacing(6);

  // One box per axis: the bounds on the left, "Find" and "Auto" beside them.  The object
  // names are the handles the tests use.
  struct AxisNames {
    const char *box, *caption, *max, *min, *find, *autoScale;
  };
  // Entries are given in the storage order of PerAxis, so each row of names must line up with the
  // axis the loop below reads it by.
  const PerAxis<AxisNames> names{{{
      {"XBox", "X - Axis Scale", "MaxX", "MinX", "findXButton", "AutoBX"},
      {"YLBox", "Y Left  -  Axis Scale", "MaxYL", "MinYL", "findYLButton", "AutoBYL"},
      {"YRBox", "Y Right  -  Axis Scale", "MaxYR", "MinYR", "findYRButton", "AutoBYR"},
  }}};
  for (Axis axis : AllAxes) {
    const AxisNames& n = names[axis];
    auto* box = new QGroupBox(QString::fromLatin1(n.caption), this);
    box->setObjectName(QString::fromLatin1(n.box));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(10, 6, 10, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    maxEdit[axis] = scaledlg::MakeEdit(box, n.max);
    minEdit[axis] = scaledlg::MakeEdit(box, n.min);
    findButton[axis] = scaledlg::MakeButton(box, n.find, QStringLiteral("Find"));
    autoButton[axis] = scaledlg::MakeButton(box, n.autoScale, QStringLiteral("Auto"));
    grid->addWidget(new QLabel(QStringLiteral("Max"), box), 0, 0);
    grid->addWidget(maxEdit[axis], 0, 1);
    grid->addWidget(findButton[axis], 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Min"), box), 1, 0);
    grid->addWidget(minEdit[axis], 1, 1);
    grid->addWidget(autoButton[axis], 1, 2);
    grid->setColumnStretch(1, 1);
    top->addWidget(box);
    axisBox[axis] = box;
    // axis is captured by value, so each box's buttons act on their own axis even though the loop
    // variable changes.
    connect(findButton[axis], &QPushButton::clicked, this, [this, axis] { FindBounds(axis); });
    connect(autoButton[axis], &QPushButton::clicked, this, [this, axis] { AutoScale(axis); });
  }

  multiScaleBox =
      new ChoiceGroup(QStringLiteral("Multi-Scale"), {"X", "Y", "Both", "Disable"}, this, ChoiceLayout::Snug(true));
  multiScaleBox->setObjectName(QStringLiteral("AutoBox"));
  // The initial "Disable" is set with selecting_ raised, so the toggle handler ignores it and the
  // session is not touched while the dialog is being built.
  SetMultiScaleSilently(MultiDisable);
  top->addWidget(multiScaleBox);

  scaledlg::MakeOkCancel(this, okButton, cancelButton);
  viewButton = scaledlg::MakeButton(this, "DrawScaleB", QStringLiteral("View"));
  findAllButton = scaledlg::MakeButton(this, "findAllButton", QStringLiteral("Find All"));
  gridButton = scaledlg::MakeButton(this, "GoGridB", QStringLiteral("Grid"));
  scaledlg::KeepPlaceWhenHidden(gridButton);
  helpButton = scaledlg::MakeButton(this, "helpButton", QStringLiteral("Help"));
  auto* buttons = new QGridLayout;
  buttons->addWidget(okButton, 0, 0);
  buttons->addWidget(cancelButton, 0, 1);
  buttons->addWidget(viewButton, 0, 2);
  buttons->addWidget(findAllButton, 1, 0);
  buttons->addWidget(gridButton, 1, 1);
  buttons->addWidget(helpButton, 1, 2);
  top->addStretch(1);
  top->addLayout(buttons);

  // The fixed size is at least 335 by 435 but grows to the layout's minimum hint, so no widget is
  // cut off.
  setFixedSize(QSize(335, 435).expandedTo(minimumSizeHint()));
  // Each axis box row by row (Max, Find, Min, Auto), the multi-scale box, the commands.
  std::vector<QWidget*> order;
  for (Axis axis : AllAxes)
    order.insert(order.end(), {maxEdit[axis], findButton[axis], minEdit[axis], autoButton[axis]});
  order.insert(order.end(), {multiScaleBox, okButton, cancelButton, viewButton, findAllButton, gridButton, helpButton});
  DialogKeys::Install(this, order, okButton, cancelButton);

  connect(okButton, &QPushButton::clicked, this, &ScaleDialog::ApplyAndClose);
  connect(helpButton, &QPushButton::clicked, this, &ScaleDialog::ShowHelp);
  connect(viewButton, &QPushButton::clicked, this, &ScaleDialog::View);
  connect(findAllButton, &QPushButton::clicked, this, &ScaleDialog::FindAll);
  connect(gridButton, &QPushButton::clicked, this, &ScaleDialog::OpenGrid);
  // idToggled fires twice per change, once for the button losing its check and once for the one
  // gaining it; only the checked call runs the rule. Selections made in code raise selecting_ and
  // are skipped here.
  connect(multiScaleBox->Group(), &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked && !selecting_) MultiScaleClicked();
  });
}

int ScaleDialog::ShowModal() {
  // Fields are refilled first so the edits and the multi-scale box show the graph as it is at this
  // opening, not as the previous run left them.
  FillFields();
  return RunModal(*this);
}

void ScaleDialog::FillFields() {
  // Opened from the grid dialog: no way back into it from here.
  const bool fromGrid = grid_ && grid_->isVisible();
  gridButton->setVisible(!fromGrid);
  gridButton->setEnabled(!fromGrid);
  // Cancel is restored here because View hides it during a run.
  cancelButton->setVisible(true);
  cancelButton->setEnabled(true);
  scaledlg::PlaceAtBottomRight(this, mainFrame_, 5);

  GraphSettings& g = session_.Doc.Graph;
  // The flags are cleared before the box is set to Disable. showing_ makes the rule run with
  // byShow true, but SelectMultiScale skips the rule entirely when Disable is already selected.
  for (Axis axis : AllAxes) g.MultiScale[axis] = false;
  showing_ = true;
  SelectMultiScale(MultiDisable);
  showing_ = false;
  for (Axis axis : AllAxes) ShowBounds(axis);
}

void ScaleDialog::ApplyAndClose() {
  // Notices from parsing the fields are reported, and the dialog closes whatever they say.
  Tell(Plat(), ApplyScaleFields(session_.Doc.Graph, Fields()));
  accept();
}

void ScaleDialog::FindBounds(Axis axis) {
  // FindScale writes the found bounds into the graph, and ShowBounds copies them back into this
  // axis's edits.
  FindScale(session_.Doc.Graph, session_.Doc.Series, axis);
  ShowBounds(axis);
}

void ScaleDialog::ShowHelp() { Plat().ShowHelp(HelpTopic::Scale); }

void ScaleDialog::AutoScale(Axis axis) {
  const AutoScaleResult r = ::AutoScale(session_.Doc.Graph, session_.Doc.Series, axis);
  Tell(Plat(), r.notices);
  ShowBounds(axis);
  if (r.Fault) return;  // an overflow abandons the command; the found extent stays shown
  SelectMultiScale(MultiDisable);
  // Only a Y axis calls EnsureGraph before the redraw.
  if (axis != Axis::X) session_.EnsureGraph();
  session_.Redraw();
}

// showing_ is true only during FillFields, so a user's click passes false.
void ScaleDialog::MultiScaleClicked() { MultiScaleChanged(showing_); }

void ScaleDialog::View() {
  // Disable is selected before the fields are read, so the Fields snapshot carries the Disable
  // index into ApplyScaleFields.
  SelectMultiScale(MultiDisable);
  Tell(Plat(), ApplyScaleFields(session_.Doc.Graph, Fields()));
  // Once View has changed the graph, Cancel stays hidden until FillFields shows it at the next
  // opening.
  HideCancel();
  session_.EnsureGraph();
  session_.Redraw();
}

void ScaleDialog::FindAll() {
  SelectMultiScale(MultiDisable);
  Tell(Plat(), ApplyScaleFields(session_.Doc.Graph, Fields()));
  // The typed fields are applied before the search, so the search starts from the settings just
  // entered; its results then replace the text in all edits.
  FindAllScales(session_.Doc.Graph, session_.Doc.Series);
  for (Axis axis : AllAxes) ShowBounds(axis);
  // With a grid dialog set, the grids are cleared through it; otherwise they are cleared on the
  // graph and session directly.
  if (grid_)
    grid_->ClearGrids();
  else
    ClearGrids(session_.Doc.Graph, session_);
}

void ScaleDialog::OpenGrid() {
  Tell(Plat(), ApplyScaleFields(session_.Doc.Graph, Fields()));
  if (grid_ && !grid_->isVisible()) grid_->ShowModal();  // already open: this dialog came from it
}

int ScaleDialog::MultiScaleIndex() const { return multiScaleBox->Index(); }

void ScaleDialog::SelectMultiScale(int index) {
  // Choosing the item already shown does nothing, so the rule is not run twice for one state.
  if (MultiScaleIndex() == index) return;
  SetMultiScaleSilently(index);
  MultiScaleChanged(showing_);
}

QRadioButton* ScaleDialog::MultiScaleItem(int index) const { return multiScaleBox->Button(index); }

ScaleFields ScaleDialog::Fields() const {
  ScaleFields f;
  for (Axis axis : AllAxes) {
    f.Max[axis] = maxEdit[axis]->text().toStdString();
    f.Min[axis] = minEdit[axis]->text().toStdString();
  }
  f.MultiScale = MultiScaleIndex();
  return f;
}

void ScaleDialog::ShowBounds(Axis axis) {
  const GraphSettings& g = session_.Doc.Graph;
  maxEdit[axis]->setText(Text(g.Max[axis]));
  minEdit[axis]->setText(Text(g.Min[axis]));
}

void ScaleDialog::HideCancel() {
  cancelButton->setVisible(false);
  cancelButton->setEnabled(false);
}

void ScaleDialog::MultiScaleChanged(bool byShow) {
  // The rule may change f.MultiScale, and the box is then set to whatever selection the rule left
  // in force.
  ScaleFields f = Fields();
  MultiScaleSelected(session_.Doc.Graph, f, byShow, session_);
  SetMultiScaleSilently(f.MultiScale);
}

void ScaleDialog::SetMultiScaleSilently(int index) {
  // selecting_ brackets setChecked so the toggle handler in the constructor does not run the rule
  // again; an index with no button leaves the box unchanged.
  selecting_ = true;
  if (QRadioButton* b = multiScaleBox->Button(index)) b->setChecked(true);
  selecting_ = false;
}
