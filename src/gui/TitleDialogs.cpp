#include "gui/TitleDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/Session.h"
#include "base/Platform.h"
#include "gui/DialogLook.h"
#include "base/NumberText.h"
#include "series/SeriesRecord.h"
#include "base/TextRules.h"

namespace {
constexpr int kHelpTitles = 900;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return StripControlChars(e->text().toStdString()); }

void FocusFirst(QLineEdit* e) {
  e->setFocus();
  e->selectAll();
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : buttons) row->addWidget(b);
  return row;
}
}  // namespace

// ---- Main, X axis and Y axis titles ---------------------------------------------------------

TitleLinesDialog::TitleLinesDialog(QWidget* mainFrame, Kind kind)
    : GraphDialog(mainFrame,
                  kind == Kind::Main    ? QStringLiteral("Main Title  Dialog")
                  : kind == Kind::XAxis ? QStringLiteral("X Axis Title  Dialog")
                                        : QStringLiteral("Y Axis Title  Dialog"),
                  kind == Kind::Main ? "TitleTF" : kind == Kind::XAxis ? "TitleXF" : "TitleYF", kHelpTitles, 30),
      kind_(kind) {
  struct Line {
    const char* edit;
    const char* box;
  };
  std::vector<Line> lines;
  if (kind == Kind::Main)
    lines = {{"TitTop1", "First Main Title"}, {"TitTop2", "Second Main Title"}, {"TitTop3", "Third Main Title"}};
  else if (kind == Kind::XAxis)
    lines = {{"TitX1", "First  Line X Title"}, {"TitX2", "Second Line X Title"}, {"TitX3", "Third Line X Title"}};
  else
    lines = {{"TitY1", "Left  Y Title"}, {"TitY2", "Right Y Title"}};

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
  scaledlg::MakeOkCancel(this, OKBtn, CancelBtn);
  Button1 = MakeHelpButton();
  top->addLayout(ButtonRow({OKBtn, CancelBtn, Button1}));
  FixSize();
  connect(OKBtn, &QPushButton::clicked, this, &TitleLinesDialog::OKBtnClick);
}

std::vector<std::string*> TitleLinesDialog::Fields() const {
  GraphSettings& g = App().Graph;
  switch (kind_) {
    case Kind::Main: return {&g.MainTitle[0], &g.MainTitle[1], &g.MainTitle[2]};
    case Kind::XAxis: return {&g.XTitle[0], &g.XTitle[1], &g.XTitle[2]};
    case Kind::YAxis: break;
  }
  return {&g.YLTitle, &g.YRTitle};
}

void TitleLinesDialog::FormShow() {
  Place();
  const auto fields = Fields();
  for (size_t i = 0; i < Edits.size(); ++i) Edits[i]->setText(Q(*fields[i]));
  FocusFirst(Edits[0]);
}

void TitleLinesDialog::OKBtnClick() {
  const auto fields = Fields();
  for (size_t i = 0; i < Edits.size(); ++i) *fields[i] = S(Edits[i]);
  accept();
}

// ---- Series titles --------------------------------------------------------------------------

SeriesTitleDialog::SeriesTitleDialog(QWidget* mainFrame)
    : SeriesDialog(mainFrame, QStringLiteral("Series Title  Dialog"), "TitleSerF", kHelpTitles, 30) {
  QVBoxLayout* top = MakeColumnWithLabel();
  auto* titleBox = new QGroupBox(QStringLiteral("Series Title \"Text\""), this);
  auto* tl = new QVBoxLayout(titleBox);
  tl->setContentsMargins(8, 4, 8, 6);
  TitSer1 = graphdlg::MakeEdit(titleBox, "TitSer1");
  TitSer1->setMinimumWidth(400);
  tl->addWidget(TitSer1);
  top->addWidget(titleBox);

  AutoBox = new QGroupBox(QStringLiteral("Auto Label All"), this);
  AutoBox->setObjectName(QStringLiteral("AutoBox"));
  auto* al = new QHBoxLayout(AutoBox);
  al->setContentsMargins(8, 4, 8, 6);
  Button2 = scaledlg::MakeButton(AutoBox, "Button2", QStringLiteral("Series + ##"));
  Button3 = scaledlg::MakeButton(AutoBox, "Button3", QStringLiteral("\"Text\" + ##"));
  Button4 = scaledlg::MakeButton(AutoBox, "Button4", QStringLiteral("\"Text \" only"));
  Button5 = scaledlg::MakeButton(AutoBox, "Button5", QStringLiteral("Clear"));
  for (QPushButton* b : {Button2, Button3, Button4, Button5}) al->addWidget(b);
  top->addWidget(AutoBox);

  scaledlg::MakeOkCancel(this, OKBtn, CancelBtn);
  nextButton = scaledlg::MakeButton(this, "Button6", QStringLiteral("Next"));
  Button1 = MakeHelpButton();
  top->addLayout(ButtonRow({OKBtn, nextButton, CancelBtn, Button1}));
  FixSize();

  connect(OKBtn, &QPushButton::clicked, this, &SeriesTitleDialog::OKBtnClick);
  connect(nextButton, &QPushButton::clicked, this, &SeriesTitleDialog::nextSeries);
  connect(Button2, &QPushButton::clicked, this, [this] { AutoLabelClick(AutoLabel::SeriesNumbered); });
  connect(Button3, &QPushButton::clicked, this, [this] { AutoLabelClick(AutoLabel::TextNumbered); });
  connect(Button4, &QPushButton::clicked, this, [this] { AutoLabelClick(AutoLabel::TextOnly); });
  connect(Button5, &QPushButton::clicked, this, [this] { AutoLabelClick(AutoLabel::Clear); });
}

void SeriesTitleDialog::FormShow() {
  Place();
  const SeriesRecord* s = ShowSeries();
  TitSer1->setText(s ? Q(s->SeriesTitle) : QString());
  ShowCancel();
  FocusFirst(TitSer1);
}

void SeriesTitleDialog::Store() {
  if (SeriesRecord* s = Current()) s->SeriesTitle = S(TitSer1);
}

void SeriesTitleDialog::OKBtnClick() {
  Store();
  accept();
}

void SeriesTitleDialog::nextSeries() {
  Store();
  App().Redraw();
  RequestNext();
}

void SeriesTitleDialog::AutoLabelClick(AutoLabel kind) {
  const SeriesRecord* s = Current();
  const AutoLabelResult r =
      ApplyAutoLabel(kind, TitSer1->text().toStdString(), s ? s->SeriesNumber : 0, App().DataWindows);
  if (r.refused) {
    Plat().Beep();
    return;
  }
  if (kind != AutoLabel::TextOnly) TitSer1->setText(Q(r.editText));
  HideCancel();
  App().Redraw();
}

// ---- Floating titles ------------------------------------------------------------------------

FloatingTitlesDialog::FloatingTitlesDialog(QWidget* mainFrame)
    : GraphDialog(mainFrame, QStringLiteral("Floating Titles Dialog"), "TitleFlF", kHelpTitles, 10, false) {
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
    const int row = static_cast<int>(k) + 1;  // below the heads
    auto edit = [&](int number, int column) {
      QLineEdit* e = graphdlg::MakeEdit(this, ("Edit" + std::to_string(number)).c_str());
      grid->addWidget(e, row, column);
      return e;
    };
    Texts[k] = edit(row, 0);
    XEdits[k] = edit(row + 10, 1);
    YEdits[k] = edit(row + 20, 2);
    Texts[k]->setMinimumWidth(300);
    XEdits[k]->setFixedWidth(130);
    YEdits[k]->setFixedWidth(130);
  }
  top->addLayout(grid);
  scaledlg::MakeOkCancel(this, Button1, CancelBtn, "Button1", "Button2");
  Button3 = MakeHelpButton("Button3");
  Button4 = scaledlg::MakeButton(this, "Button4", QStringLiteral("View"));
  top->addLayout(ButtonRow({Button1, CancelBtn, Button4, Button3}));
  FixSize();

  connect(Button1, &QPushButton::clicked, this, &FloatingTitlesDialog::OKBtnClick);
  connect(Button4, &QPushButton::clicked, this, &FloatingTitlesDialog::ViewClick);
}

void FloatingTitlesDialog::FormShow() {
  ShowCancel();
  Place();
  const GraphSettings& g = App().Graph;
  for (size_t k = 0; k < 10; ++k) {
    Texts[k]->setText(Q(g.FloatTitle[k]));
    XEdits[k]->setText(Q(FormatNumber(g.FloatX[k])));
    YEdits[k]->setText(Q(FormatNumber(g.FloatY[k])));
  }
  FocusFirst(Texts[0]);
}

void FloatingTitlesDialog::Store() {
  GraphSettings& g = App().Graph;
  for (size_t k = 0; k < 10; ++k) {
    g.FloatTitle[k] = S(Texts[k]);
    g.FloatX[k] = FloatPosition(XEdits[k]->text().toStdString());
    g.FloatY[k] = FloatPosition(YEdits[k]->text().toStdString());
  }
}

void FloatingTitlesDialog::OKBtnClick() {
  Store();
  accept();
}

void FloatingTitlesDialog::ViewClick() {
  HideCancel();
  App().EnsureGraph();
  Store();
  App().Redraw();
}
