// The grid dialog: widgets and wiring; the rules live in operations/AutoGrid.
#include "gui/GridDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Platform.h"
#include "gui/DialogKeys.h"
#include "gui/DialogLook.h"
#include "gui/ScaleDialog.h"
#include "qtplatform/ModalDialogs.h"
#include "session/Session.h"

namespace {

// Turns the std::string texts that GridFields carries into the QString an edit shows; every edit
// in this file is filled through it.
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Builds every widget with this dialog as parent, lays them out, fixes the size, sets the key
// order and only then connects the buttons. None of it reads the session; FillFields does that on
// each opening.
GridDialog::GridDialog(Session& session, QWidget* mainFrame)
    : QDialog(mainFrame), session_(session), mainFrame_(mainFrame) {
  setObjectName(QStringLiteral("GridF"));
  scaledlg::SetDialogFrame(this, QStringLiteral("Grid  Dialog"));

  // A box with two labelled edits.  The object names are the handles the tests and the help
  // contexts use.
  auto pairBox = [&](const char* boxName, const QString& caption, const QString& label1, const char* name1,
                     const QString& label2, const char* name2, QLineEdit*& edit1, QLineEdit*& edit2) {
    // The box owns its grid layout, labels and edits. The edits reach the caller through the two
    // reference parameters, so xMajorEdit and the others are set by the call itself. Column 1
    // takes the spare width, so the edits stretch while the labels keep their size.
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
  // The ranges are caption text only; the limits themselves are checked by the grid rules when the
  // texts are applied.
  const QString major = QStringLiteral("Major [ 1..20 ]"), minor = QStringLiteral("Minor [ 1..10 ]");
  const QString ticks = QStringLiteral("Ticks  [ 1..20 ]"), decimals = QStringLiteral("Decimals  [ 0..8 ]");
  xGridBox = pairBox("XBox", QStringLiteral("X - Axis Grid"), major, "XMajor", minor, "XMinor", xMajorEdit, xMinorEdit);
  // There is one Y grid box for both Y axes: MajorEdit and MinorEdit hand back these same two
  // edits for the left and the right Y axis.
  yGridBox =
      pairBox("yGridBox", QStringLiteral("Y - Axis Grid"), major, "YMajor", minor, "YMinor", yMajorEdit, yMinorEdit);
  struct AxisNames {
    const char *box, *caption, *ticks, *decimals, *autoGrid, *autoCaption;
  };
  // One row per axis, looked up by axis: the scale-number box and its two edits, then the object
  // name and caption of that axis's Auto button.
  const PerAxis<AxisNames> names{{{
      {"xNumbersBox", "X - Scale Numbers", "XTicks", "XDec", "AutoXGridB", "Auto X"},
      {"yLeftNumbersBox", "Y Left - Scale Numbers", "YLTicks", "YLDec", "AutoYLGridB", "Auto YL"},
      {"yRightNumbersBox", "Y Right - Scale Numbers", "YRTicks", "YRDec", "AutoYRGridB", "Auto YR"},
  }}};
  for (Axis axis : AllAxes) {
    const AxisNames& n = names[axis];
    scaleNumbersBox[axis] = pairBox(n.box, QString::fromLatin1(n.caption), ticks, n.ticks, decimals, n.decimals,
                                    ticksEdit[axis], decimalsEdit[axis]);
  }

  scaledlg::MakeOkCancel(this, okButton, cancelButton);
  viewButton = scaledlg::MakeButton(this, "DrawGridB", QStringLiteral("View"));
  clearButton = scaledlg::MakeButton(this, "ClearB", QStringLiteral("Clear"));
  for (Axis axis : AllAxes) {
    autoButton[axis] = scaledlg::MakeButton(this, names[axis].autoGrid, QString::fromLatin1(names[axis].autoCaption));
    // Each Auto button captures its own axis, so the three clicks reach AutoGrid with X, left Y or
    // right Y.
    connect(autoButton[axis], &QPushButton::clicked, this, [this, axis] { AutoGrid(axis); });
  }
  scaleButton = scaledlg::MakeButton(this, "GoScaleB", QStringLiteral("Scale"));
  scaledlg::KeepPlaceWhenHidden(scaleButton);
  helpButton = scaledlg::MakeButton(this, "HelpB", QStringLiteral("Help"));

  // Grids on top with the automatic buttons beside them, scale numbers below, commands last.
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(10, 10, 10, 10);
  top->setSpacing(8);
  auto* boxes = new QGridLayout;
  boxes->setHorizontalSpacing(10);
  boxes->addWidget(xGridBox, 0, 0);
  boxes->addWidget(yGridBox, 0, 1);
  auto* autos = new QVBoxLayout;
  autos->addStretch(1);
  for (Axis axis : AllAxes) autos->addWidget(autoButton[axis]);
  autos->addStretch(1);
  boxes->addLayout(autos, 0, 2);
  // Row 1 holds the three scale-number boxes, with the axis's value choosing the column. They sit
  // under the two grid boxes and the column of Auto buttons.
  for (Axis axis : AllAxes) boxes->addWidget(scaleNumbersBox[axis], 1, static_cast<int>(axis));
  for (int c = 0; c < 3; ++c) boxes->setColumnStretch(c, 1);
  top->addLayout(boxes);
  top->addStretch(1);
  auto* commands = new QHBoxLayout;
  for (QPushButton* b : {okButton, cancelButton, viewButton, clearButton, scaleButton, helpButton})
    commands->addWidget(b);
  top->addLayout(commands);

  // The size is 607 by 335 unless the layout needs more in one dimension. For example, a minimum
  // size hint of 640 by 300 gives 640 by 335.
  setFixedSize(QSize(607, 335).expandedTo(minimumSizeHint()));
  // Box by box along the rows: the two grids and the automatic buttons beside them, then
  // the three scale-number boxes, then the commands.
  std::vector<QWidget*> order = {xMajorEdit, xMinorEdit, yMajorEdit, yMinorEdit};
  // The key order runs X grid, Y grid and the three Auto buttons. Then come the ticks and decimals
  // of each axis in AllAxes order, then the command row.
  for (Axis axis : AllAxes) order.push_back(autoButton[axis]);
  for (Axis axis : AllAxes) order.insert(order.end(), {ticksEdit[axis], decimalsEdit[axis]});
  order.insert(order.end(), {okButton, cancelButton, viewButton, clearButton, scaleButton, helpButton});
  DialogKeys::Install(this, order, okButton, cancelButton);

  connect(okButton, &QPushButton::clicked, this, &GridDialog::ApplyAndClose);
  connect(viewButton, &QPushButton::clicked, this, &GridDialog::View);
  connect(clearButton, &QPushButton::clicked, this, &GridDialog::Clear);
  connect(scaleButton, &QPushButton::clicked, this, &GridDialog::OpenScale);
  connect(helpButton, &QPushButton::clicked, this, &GridDialog::ShowHelp);
}

// The fields are filled anew on each opening. The dialog then shows the settings as they are now,
// and Cancel is back after an earlier View, Clear or Auto hid it.
int GridDialog::ShowModal() {
  FillFields();
  return RunModal(*this);
}

void GridDialog::FillFields() {
  // Opened from the scale dialog: no way back into it from here.
  const bool fromScale = scale_ && scale_->isVisible();
  scaleButton->setVisible(!fromScale);
  scaleButton->setEnabled(!fromScale);
  cancelButton->setVisible(true);
  cancelButton->setEnabled(true);
  scaledlg::PlaceAtBottomRight(this, mainFrame_, 30);

  const GraphSettings& g = session_.Doc.Graph;
  // The texts come from the graph settings, not from what was typed the last time. For the Y grid
  // edits that both Y axes share, the Y axis that comes last in AllAxes decides whether they are
  // enabled.
  ShowFields(GridFieldsFromSettings(g));
  // A logarithmic axis has no counts to edit; the Y axes share theirs.
  for (Axis axis : AllAxes)
    for (QLineEdit* e : {MinorEdit(axis), MajorEdit(axis), ticksEdit[axis], decimalsEdit[axis]})
      e->setEnabled(!g.IsLog(axis));
}

void GridDialog::ApplyAndClose() {
  // The texts are applied and their notices told, then the dialog closes whatever the notices
  // said.
  Tell(Plat(), ApplyGridFields(session_.Doc.Graph, Fields()));
  accept();
}

void GridDialog::View() {
  Notices told;
  // ApplyGridView collects its notices in told and returns whether the settings took the texts.
  // The notices are shown either way, but Cancel is hidden and the graph made and redrawn only on
  // true.
  const bool applied = ApplyGridView(session_.Doc.Graph, Fields(), told);
  Tell(Plat(), told);
  if (!applied) return;
  HideCancel();
  session_.EnsureGraph();
  session_.Redraw();
}

void GridDialog::Clear() {
  // Cancel goes before the grids are cleared, so it is hidden even if clearing changes nothing.
  HideCancel();
  ClearGrids();
}

void GridDialog::ClearGrids() {
  // Starting from the edit texts lets ::ClearGrids rewrite only the fields of the axes it resets,
  // leaving what was typed for the others. The leading :: reaches the free function, not this
  // member.
  GridFields f = Fields();
  ::ClearGrids(session_.Doc.Graph, session_, &f);
  ShowFields(f);
}

void GridDialog::AutoGrid(Axis axis) {
  // The edits stay as they are when the rule reports not Done. When it is done, only this axis's
  // four edits are refilled from the settings, so what was typed for other axes stays. For a Y
  // axis this includes the Y grid edits both Y axes share.
  const AutoGridResult r = ::AutoGrid(session_.Doc.Graph, axis);
  Tell(Plat(), r.notices);
  if (!r.Done) return;
  GridFields f = GridFieldsFromSettings(session_.Doc.Graph);
  MinorEdit(axis)->setText(Q(f.Minor(axis)));
  MajorEdit(axis)->setText(Q(f.Major(axis)));
  ticksEdit[axis]->setText(Q(f.Ticks[axis]));
  decimalsEdit[axis]->setText(Q(f.Decimals[axis]));
  HideCancel();
  session_.EnsureGraph();
  session_.Redraw();
}

void GridDialog::OpenScale() {
  // The typed texts are applied before the scale dialog opens, so it starts from them. If the
  // scale dialog is already visible, it is the one that opened this dialog and is not opened
  // again.
  Tell(Plat(), ApplyGridFields(session_.Doc.Graph, Fields()));
  if (scale_ && !scale_->isVisible()) scale_->ShowModal();  // already open: this dialog came from it
}

void GridDialog::ShowHelp() { Plat().ShowHelp(HelpTopic::Grid); }

// The texts are taken as typed, with no checking; the grid rules read and check them.
GridFields GridDialog::Fields() const {
  GridFields f;
  f.XMajor = xMajorEdit->text().toStdString();
  f.XMinor = xMinorEdit->text().toStdString();
  f.YMajor = yMajorEdit->text().toStdString();
  f.YMinor = yMinorEdit->text().toStdString();
  for (Axis axis : AllAxes) {
    f.Ticks[axis] = ticksEdit[axis]->text().toStdString();
    f.Decimals[axis] = decimalsEdit[axis]->text().toStdString();
  }
  return f;
}

void GridDialog::ShowFields(const GridFields& f) {
  xMajorEdit->setText(Q(f.XMajor));
  xMinorEdit->setText(Q(f.XMinor));
  yMajorEdit->setText(Q(f.YMajor));
  yMinorEdit->setText(Q(f.YMinor));
  for (Axis axis : AllAxes) {
    ticksEdit[axis]->setText(Q(f.Ticks[axis]));
    decimalsEdit[axis]->setText(Q(f.Decimals[axis]));
  }
}

void GridDialog::HideCancel() {
  cancelButton->setVisible(false);
  cancelButton->setEnabled(false);
}
