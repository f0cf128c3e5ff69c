/*
 * Builds the title dialogs and moves text between their edits and the session's graph settings or
 * series records. Each dialog lays out its widgets in the constructor, sets the tab order through
 * DialogKeys, and wires OK to a method that stores the edits and accepts. FillFields is the way
 * in: it places the dialog and copies the current values into the edits. The series dialog can
 * also store and go on to the next series or run automatic labelling, and the floating titles
 * dialog can store and redraw without closing.
 */
#include "gui/TitleDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/NumberText.h"
#include "base/Platform.h"
#include "base/TextRules.h"
#include "gui/DialogKeys.h"
#include "gui/DialogLook.h"
#include "series/SeriesRecord.h"
#include "session/Session.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
// Text from an edit has its control characters removed before it goes into the settings.
std::string S(const QLineEdit* e) { return StripControlChars(e->text().toStdString()); }

// The leading stretch pushes the buttons to the right-hand end of the row.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : buttons) row->addWidget(b);
  return row;
}
}  // namespace

// ---- Main, X axis and Y axis titles ---------------------------------------------------------

TitleLinesDialog::TitleLinesDialog(Session& session, QWidget* mainFrame, Kind kind)
    : GraphDialog(session, mainFrame,
                  kind == Kind::Main    ? QStringLiteral("Main Title  Dialog")
                  : kind == Kind::XAxis ? QStringLiteral("X Axis Title  Dialog")
                                        : QStringLiteral("Y Axis Title  Dialog"),
                  kind == Kind::Main    ? "TitleTF"
                  : kind == Kind::XAxis ? "TitleXF"
                                        : "TitleYF",
                  HelpTopic::Titles, 30),
      kind_(kind) {
  // The object name of each edit and the caption of the group box around it.
  struct Line {
    const char* edit;
    const char* box;
  };
  std::vector<Line> lines;
  // Main and X axis titles take three lines, the Y axis two (left and right); this count sets how
  // many edits exist and must match what Fields returns.
  if (kind == Kind::Main)
    lines = {
        {"mainTitle1", "First Main Title"}, {"mainTitle2", "Second Main Title"}, {"mainTitle3", "Third Main Title"}};
  else if (kind == Kind::XAxis)
    lines = {{"xTitle1", "First  Line X Title"}, {"xTitle2", "Second Line X Title"}, {"xTitle3", "Third Line X Title"}};
  else
    lines = {{"yLeftTitle", "Left  Y Title"}, {"yRightTitle", "Right Y Title"}};

  QVBoxLayout* top = MakeColumn();
  for (const Line& l : lines) {
    auto* box = new QGroupBox(QString::fromLatin1(l.box), this);
    auto* lay = new QVBoxLayout(box);
    lay->setContentsMargins(8, 4, 8, 6);
    QLineEdit* e = graphdlg::MakeEdit(box, l.edit);
    e->setMinimumWidth(400);
    lay->addWidget(e);
    top->addWidget(box);
    Edits.push_back(e);
  }
  scaledlg::MakeOkCancel(this, okButton, cancelButton);
  helpButton = MakeHelpButton();
  top->addLayout(ButtonRow({okButton, cancelButton, helpButton}));
  FixSize();
  // Tab order: the edits from top to bottom, then OK, Cancel and Help.
  std::vector<QWidget*> order(Edits.begin(), Edits.end());
  order.insert(order.end(), {okButton, cancelButton, helpButton});
  DialogKeys::Install(this, order, okButton, cancelButton);
  connect(okButton, &QPushButton::clicked, this, &TitleLinesDialog::ApplyTitles);
}

// Pointers into the session's graph settings, so the dialog reads and writes them in place; entry
// i belongs to Edits[i].
std::vector<std::string*> TitleLinesDialog::Fields() const {
  GraphSettings& g = session_.Doc.Graph;
  switch (kind_) {
    case Kind::Main: return {&g.MainTitle[0], &g.MainTitle[1], &g.MainTitle[2]};
    case Kind::XAxis: return {&g.XTitle[0], &g.XTitle[1], &g.XTitle[2]};
    // The Y axis case leaves the switch for the return below.
    case Kind::YAxis: break;
  }
  return {&g.YLTitle, &g.YRTitle};
}

void TitleLinesDialog::FillFields() {
  Place();
  const auto fields = Fields();
  // Relies on Fields having at least as many entries as Edits, which holds because the constructor
  // builds the edits for the same kind.
  for (size_t i = 0; i < Edits.size(); ++i) Edits[i]->setText(Q(*fields[i]));
}

void TitleLinesDialog::ApplyTitles() {
  const auto fields = Fields();
  // Only this method, run by OK, writes the edits back into the settings.
  for (size_t i = 0; i < Edits.size(); ++i) *fields[i] = S(Edits[i]);
  accept();
}

// ---- Series titles --------------------------------------------------------------------------

SeriesTitleDialog::SeriesTitleDialog(Session& session, QWidget* mainFrame)
    : SeriesDialog(session, mainFrame, QStringLiteral("Series Title  Dialog"), "TitleSerF", HelpTopic::Titles, 30) {
  QVBoxLayout* top = MakeColumnWithLabel();
  auto* titleBox = new QGroupBox(QStringLiteral("Series Title \"Text\""), this);
  auto* tl = new QVBoxLayout(titleBox);
  tl->setContentsMargins(8, 4, 8, 6);
  titleEdit = graphdlg::MakeEdit(titleBox, "seriesTitle");
  titleEdit->setMinimumWidth(400);
  tl->addWidget(titleEdit);
  top->addWidget(titleBox);

  AutoBox = new QGroupBox(QStringLiteral("Auto Label All"), this);
  AutoBox->setObjectName(QStringLiteral("AutoBox"));
  auto* al = new QHBoxLayout(AutoBox);
  al->setContentsMargins(8, 4, 8, 6);
  seriesNumberButton = scaledlg::MakeButton(AutoBox, "seriesNumberButton", QStringLiteral("Series + ##"));
  textNumberButton = scaledlg::MakeButton(AutoBox, "textNumberButton", QStringLiteral("\"Text\" + ##"));
  textOnlyButton = scaledlg::MakeButton(AutoBox, "textOnlyButton", QStringLiteral("\"Text \" only"));
  clearButton = scaledlg::MakeButton(AutoBox, "clearButton", QStringLiteral("Clear"));
  for (QPushButton* b : {seriesNumberButton, textNumberButton, textOnlyButton, clearButton}) al->addWidget(b);
  top->addWidget(AutoBox);

  scaledlg::MakeOkCancel(this, okButton, cancelButton);
  nextButton = scaledlg::MakeButton(this, "nextButton", QStringLiteral("Next"));
  helpButton = MakeHelpButton();
  top->addLayout(ButtonRow({okButton, nextButton, cancelButton, helpButton}));
  FixSize();
  DialogKeys::Install(this,
                      {titleEdit, seriesNumberButton, textNumberButton, textOnlyButton, clearButton, okButton,
                       nextButton, cancelButton, helpButton},
                      okButton, cancelButton);

  connect(okButton, &QPushButton::clicked, this, &SeriesTitleDialog::ApplyTitle);
  connect(nextButton, &QPushButton::clicked, this, &SeriesTitleDialog::NextSeries);
  // Each auto-label button runs the same method with its own kind.
  connect(seriesNumberButton, &QPushButton::clicked, this, [this] { LabelSeries(AutoLabel::SeriesNumbered); });
  connect(textNumberButton, &QPushButton::clicked, this, [this] { LabelSeries(AutoLabel::TextNumbered); });
  connect(textOnlyButton, &QPushButton::clicked, this, [this] { LabelSeries(AutoLabel::TextOnly); });
  connect(clearButton, &QPushButton::clicked, this, [this] { LabelSeries(AutoLabel::Clear); });
}

void SeriesTitleDialog::FillFields() {
  Place();
  const SeriesRecord* s = ShowSeries();
  // With no series to show, the edit is cleared.
  titleEdit->setText(s ? Q(s->SeriesTitle) : QString());
  ShowCancel();
}

void SeriesTitleDialog::Store() {
  // With no current series there is nowhere to store, and the text is dropped.
  if (SeriesRecord* s = Current()) s->SeriesTitle = S(titleEdit);
}

void SeriesTitleDialog::ApplyTitle() {
  Store();
  accept();
}

void SeriesTitleDialog::NextSeries() {
  Store();
  // Redraws with the stored title, then moves on without closing the dialog.
  session_.Redraw();
  RequestNext();
}

void SeriesTitleDialog::LabelSeries(AutoLabel kind) {
  const SeriesRecord* s = Current();
  // The rule gets the edit's text, the current series' number (0 when there is none) and the
  // document's whole series list.
  const AutoLabelResult r =
      ApplyAutoLabel(kind, titleEdit->text().toStdString(), s ? s->SeriesNumber : 0, session_.Doc.Series);
  // A refused request beeps and leaves the edit and the graph untouched.
  if (r.refused) {
    Plat().Beep();
    return;
  }
  // For "Text" only, the edit keeps its text.
  if (kind != AutoLabel::TextOnly) titleEdit->setText(Q(r.editText));
  HideCancel();
  session_.Redraw();
}

// ---- Floating titles ------------------------------------------------------------------------

FloatingTitlesDialog::FloatingTitlesDialog(Session& session, QWidget* mainFrame)
    : GraphDialog(session, mainFrame, QStringLiteral("Floating Titles Dialog"), "TitleFlF", HelpTopic::Titles, 10,
                  false) {
  QVBoxLayout* top = MakeColumn();
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  const char* heads[] = {"Floating Titles", "X Position", "Y Position"};
  for (int c = 0; c < 3; ++c) {
    auto* h = new QLabel(QString::fromLatin1(heads[c]), this);
    h->setAlignment(Qt::AlignCenter);
    QFont f = h->font();
    f.setBold(true);
    h->setFont(f);
    grid->addWidget(h, 0, c);
  }
  for (size_t k = 0; k < 10; ++k) {
    // Row 0 of the grid holds the heads, so title k sits on row k+1, and its edits are named with
    // that number, 1 to 10.
    const int row = static_cast<int>(k) + 1;  // below the heads
    auto edit = [&](const char* name, int column) {
      QLineEdit* e = graphdlg::MakeEdit(this, (name + std::to_string(row)).c_str());
      grid->addWidget(e, row, column);
      return e;
    };
    Texts[k] = edit("floatingText", 0);
    XEdits[k] = edit("floatingX", 1);
    YEdits[k] = edit("floatingY", 2);
    Texts[k]->setMinimumWidth(300);
    // The position edits have a fixed width; only the title column may grow beyond its 300-pixel
    // minimum.
    XEdits[k]->setFixedWidth(130);
    YEdits[k]->setFixedWidth(130);
  }
  top->addLayout(grid);
  // Unlike the other two dialogs, the buttons here get explicit object names.
  scaledlg::MakeOkCancel(this, okButton, cancelButton, "okButton", "cancelButton");
  helpButton = MakeHelpButton("helpButton");
  viewButton = scaledlg::MakeButton(this, "viewButton", QStringLiteral("View"));
  top->addLayout(ButtonRow({okButton, cancelButton, viewButton, helpButton}));
  FixSize();
  // Row by row: a title, then its X and Y position.
  std::vector<QWidget*> order;
  for (size_t k = 0; k < 10; ++k) order.insert(order.end(), {Texts[k], XEdits[k], YEdits[k]});
  order.insert(order.end(), {okButton, cancelButton, viewButton, helpButton});
  DialogKeys::Install(this, order, okButton, cancelButton);

  connect(okButton, &QPushButton::clicked, this, &FloatingTitlesDialog::ApplyTitles);
  connect(viewButton, &QPushButton::clicked, this, &FloatingTitlesDialog::View);
}

void FloatingTitlesDialog::FillFields() {
  ShowCancel();
  Place();
  const GraphSettings& g = session_.Doc.Graph;
  for (size_t k = 0; k < 10; ++k) {
    Texts[k]->setText(Q(g.FloatTitle[k]));
    // Positions are shown through FormatNumber and read back through FloatPosition in Store.
    XEdits[k]->setText(Q(FormatNumber(g.FloatX[k])));
    YEdits[k]->setText(Q(FormatNumber(g.FloatY[k])));
  }
}

void FloatingTitlesDialog::Store() {
  GraphSettings& g = session_.Doc.Graph;
  for (size_t k = 0; k < 10; ++k) {
    // All ten rows are written back, empty ones included.
    g.FloatTitle[k] = S(Texts[k]);
    g.FloatX[k] = FloatPosition(XEdits[k]->text().toStdString());
    g.FloatY[k] = FloatPosition(YEdits[k]->text().toStdString());
  }
}

void FloatingTitlesDialog::ApplyTitles() {
  Store();
  accept();
}

void FloatingTitlesDialog::View() {
  HideCancel();
  // View hides Cancel, makes sure a graph exists, stores all ten rows and redraws, leaving the
  // dialog open for further changes.
  session_.EnsureGraph();
  Store();
  session_.Redraw();
}
