// The title, legend, graph type, log scale and printer colour dialogs through their
// handlers, against the scripted platform, with a real drawing behind every redraw.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "base/NumberText.h"
#include "files/GraphFile.h"
#include "graph/GraphDraw.h"
#include "graph/GraphMouse.h"
#include "gui/DialogResult.h"
#include "gui/DisplayDialogs.h"
#include "gui/RasterCanvas.h"
#include "gui/TitleDialogs.h"
#include "session/SessionFiles.h"

namespace {
// Bundles the last drawn layout, the graph settings and the floating-title flags into the state
// GraphMouseDown reads. It is built afresh for each click, so a click sees the layout stored by
// the latest Draw.
GraphClickState ClickState() {
  Session& app = App();
  return {app.View.LastLayout, app.Doc.Graph, app.View.FloatSettled, app.View.FloatMoving};
}
}  // namespace

namespace {
// Shorthand for the document's graph settings, and for an edit's text as a UTF-8 std::string that
// compares directly with the stored titles.
GraphSettings& G() { return App().Doc.Graph; }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// Non-ASCII texts given as raw UTF-8 bytes; stored titles are compared against these byte for
// byte.
const char* const kGreek = "\xCE\x94\xCE\xB5\xCE\xBB\xCF\x84\xCE\xB1 \xCF\x89";  // Δελτα ω
const char* const kCjk = "\xE6\xB8\xA9\xE5\xBA\xA6";                             // 温度
const char* const kEmoji = "\xF0\x9F\x8C\xA1\xEF\xB8\x8F \xF0\x9F\x98\x80";      // thermometer, grin

// A main frame owning the dialogs; the graph window is "open" and every redraw paints the
// whole graph into an 800 x 600 bitmap, storing the layout as the window's drawing does.
class TitleDialogs : public ::testing::Test {
protected:
  // Installs views_ as the session's observer, so the dialogs' redraw and ensure-graph requests
  // reach this fixture. The destructor clears it so no later test calls into a destroyed fixture.
  // The main frame gets a fixed geometry so dialog placement relative to it can be checked.
  TitleDialogs() : image_(800, 600, QImage::Format_RGB32) {
    main_.setGeometry(100, 80, 900, 700);
    App().Views = &views_;
  }
  ~TitleDialogs() override { App().Views = nullptr; }
  // Counts EnsureGraph calls in ensured_ and turns every Redraw into a full Draw, so tests can
  // count redraws and inspect real pixels.
  struct GraphViews final : DocumentObserver {
    explicit GraphViews(TitleDialogs& f) : t(f) {}
    void EnsureGraph() const override { ++t.ensured_; }
    void Redraw() const override { t.Draw(); }
    TitleDialogs& t;
  } views_{*this};
  // Clears to black and paints at 96 dpi with StoreLayout set, so App().View.LastLayout holds the
  // plot rectangle that the mouse and pixel checks rely on.
  void Draw() {
    ++redrawn_;
    image_.fill(Qt::black);
    RasterCanvas canvas(image_, 96);
    GraphTarget t = App().ScreenTarget(800, 600);
    t.StoreLayout = true;
    App().DrawGraphOn(canvas, t);
  }
  // A data window of series n (held by the test's windows) with a few rows.
  SeriesRecord* Series(int32_t n, const std::vector<std::pair<std::string, std::string>>& xy = {
                                      {"1", "2"}, {"2", "4"}, {"3", "5"}}) {
    // Makes the new window take series number n, so labels such as "Series #7" and auto-titles
    // such as "Run #7" are predictable. Column 1 gets x and column 2 gets y, from row 1 down.
    App().Doc.Series.ForceNextNumber(n);
    SeriesRecord* s = App().NewDataWindow(5);
    for (size_t i = 0; i < xy.size(); ++i) {
      s->SetCellText(1, static_cast<int32_t>(i) + 1, xy[i].first);
      s->SetCellText(2, static_cast<int32_t>(i) + 1, xy[i].second);
    }
    return s;
  }
  // Series titles in document order, the order in which the numbered auto-labels are checked.
  static std::vector<std::string> Titles() {
    std::vector<std::string> t;
    for (SeriesRecord* s : App().Doc.Series) t.push_back(s->SeriesTitle);
    return t;
  }

  QWidget main_;
  QImage image_;
  int ensured_ = 0, redrawn_ = 0;
  SeriesRecord* current_ = nullptr;
  // The callback reads current_ when called, not when handed over, so a test can change or null
  // the current series afterwards and see which series the dialog really works on.
  std::function<SeriesRecord*()> Current() {
    return [this] { return current_; };
  }
};
}  // namespace

TEST_F(TitleDialogs, TitleLinesShowStoreAndCancel) {
  TitleLinesDialog mainT(App(), &main_, TitleLinesDialog::Kind::Main), xT(App(), &main_, TitleLinesDialog::Kind::XAxis),
      yT(App(), &main_, TitleLinesDialog::Kind::YAxis);
  EXPECT_EQ(mainT.windowTitle(), "Main Title  Dialog");
  EXPECT_EQ(xT.windowTitle(), "X Axis Title  Dialog");
  EXPECT_EQ(yT.windowTitle(), "Y Axis Title  Dialog");
  // The main title has three lines; the Y dialog has two edits, left then right axis.
  ASSERT_EQ(mainT.Edits.size(), 3u);
  ASSERT_EQ(yT.Edits.size(), 2u);
  EXPECT_EQ(mainT.Edits[2]->objectName(), "mainTitle3");
  EXPECT_EQ(xT.Edits[0]->objectName(), "xTitle1");
  EXPECT_EQ(yT.Edits[1]->objectName(), "yRightTitle");
  EXPECT_EQ(qobject_cast<QGroupBox*>(xT.Edits[0]->parentWidget())->title(), "First  Line X Title");

  // The empty middle line shows that FillFields copies every line, blanks included.
  G().MainTitle = {"one", "", "three"};
  mainT.FillFields();
  EXPECT_EQ(S(mainT.Edits[0]), "one");
  EXPECT_EQ(S(mainT.Edits[2]), "three");
  // Placed 30 pixels in from the frame's bottom-right corner.
  EXPECT_EQ(mainT.frameGeometry().right() + 1 + 30, main_.frameGeometry().right() + 1);
  // On showing, focus goes to the first edit with its text selected.
  mainT.show();
  EXPECT_EQ(mainT.focusWidget(), mainT.Edits[0]);
  EXPECT_EQ(mainT.Edits[0]->selectedText(), "one");

  mainT.Edits[1]->setText(QString::fromUtf8("two\x07\ttabbed"));
  mainT.reject();  // Cancel: nothing stored
  EXPECT_EQ(G().MainTitle[1], "");
  // FillFields brings back the stored empty line, so the text is typed again before applying.
  mainT.FillFields();
  mainT.Edits[1]->setText(QString::fromUtf8("two\x07\ttabbed"));
  mainT.ApplyTitles();
  EXPECT_EQ(G().MainTitle[1], "two tabbed") << "the bell dropped, the TAB a blank";

  // The Y dialog's first edit maps to YLTitle and its second to YRTitle.
  yT.FillFields();
  yT.Edits[0]->setText(QString::fromUtf8(kGreek));
  yT.Edits[1]->setText(QString::fromUtf8(kCjk));
  yT.ApplyTitles();
  EXPECT_EQ(G().YLTitle, kGreek);
  EXPECT_EQ(G().YRTitle, kCjk);

  // The scripted platform records each requested help topic in helpShown.
  xT.helpButton->click();
  EXPECT_EQ(TestPlatform().helpShown, std::vector<HelpTopic>{HelpTopic::Titles});
}

TEST_F(TitleDialogs, TitleAndLogDialogsStayOnTopTheOthersDoNot) {
  TitleLinesDialog mainT(App(), &main_, TitleLinesDialog::Kind::Main);
  SeriesTitleDialog series(App(), &main_);
  LogScaleDialog log(App(), &main_);
  FloatingTitlesDialog floating(App(), &main_);
  GraphTypeDialog type(App(), &main_);  // it opens the fit dialog, which must not end up beneath it
  PrintColorDialog colour(App(), &main_);
  const std::pair<QDialog*, bool> cases[] = {{&mainT, true},     {&series, true}, {&log, true},
                                             {&floating, false}, {&type, false},  {&colour, false}};
  // Checks each dialog's stays-on-top flag; a failure names the dialog by its window title.
  for (const auto& [d, onTop] : cases)
    EXPECT_EQ(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop) << d->windowTitle().toStdString();
}

TEST_F(TitleDialogs, SeriesTitleAutoLabelsBeepOnTheSecondPress) {
  // Series 3, 7 and 12 exist and 7 is current; the auto-label buttons write every series, each
  // with its own number.
  Series(3);
  current_ = Series(7);
  Series(12);
  SeriesTitleDialog d(App(), &main_);
  d.CurrentSeries = Current();
  current_->SeriesTitle = "old";
  d.FillFields();
  EXPECT_EQ(d.seriesLabel->text(), "Series #7");
  const RGB c = ScreenSeriesColor(7);
  EXPECT_EQ(d.seriesLabel->palette().color(QPalette::WindowText), QColor(c.R, c.G, c.B));
  EXPECT_EQ(S(d.titleEdit), "old");
  EXPECT_EQ(d.textNumberButton->text(), "\"Text\" + ##");
  EXPECT_EQ(d.textOnlyButton->text(), "\"Text \" only");

  // A click that opened the dialog may make another window active meanwhile: the dialog
  // keeps working on the series it shows.
  SeriesRecord* const seven = current_;
  // current_ is nulled after FillFields, yet the click below still titles series 7, proving the
  // dialog keeps the series it filled from.
  current_ = nullptr;
  d.titleEdit->setText("Run");
  d.textNumberButton->click();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Run #3", "Run #7", "Run #12"}));
  EXPECT_EQ(S(d.titleEdit), "Run #7");
  // After a button that applies at once, Cancel is hidden because there is nothing left to undo by
  // cancelling. Each such click redraws exactly once.
  EXPECT_TRUE(d.cancelButton->isHidden());
  EXPECT_EQ(redrawn_, 1);
  EXPECT_EQ(TestPlatform().beeps, 0);

  d.textNumberButton->click();  // already numbered for series 7
  EXPECT_EQ(TestPlatform().beeps, 1);
  d.textOnlyButton->click();  // the text-only button refuses a numbered text too
  EXPECT_EQ(TestPlatform().beeps, 2);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Run #3", "Run #7", "Run #12"}));
  EXPECT_EQ(redrawn_, 1);

  // "Run #3" is not series 7's numbered form, so text-only takes it as plain text and copies it
  // unchanged to every series.
  d.titleEdit->setText("Run #3");
  d.textOnlyButton->click();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Run #3", "Run #3", "Run #3"}));
  EXPECT_EQ(S(d.titleEdit), "Run #3");

  // This button ignores the edit and writes "Series #n" for each series n.
  d.seriesNumberButton->click();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Series #3", "Series #7", "Series #12"}));
  d.clearButton->click();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(S(d.titleEdit), "");

  // Showing again brings "Cancel" back; "Next" stores, redraws and asks for the next series.
  current_ = seven;
  // FillFields shows Cancel again for a fresh round of changes.
  d.FillFields();
  EXPECT_FALSE(d.cancelButton->isHidden());
  d.titleEdit->setText(QString::fromUtf8(kEmoji));
  const int before = redrawn_;
  // Next stores the edit, redraws, and ends the dialog with NextSeries.
  d.nextButton->click();
  EXPECT_EQ(current_->SeriesTitle, kEmoji);
  EXPECT_EQ(d.result(), NextSeries);
  EXPECT_EQ(redrawn_, before + 1);
}

TEST_F(TitleDialogs, PrinterColourCodes) {
  current_ = Series(4);
  PrintColorDialog d(App(), &main_);
  d.CurrentSeries = Current();
  // The '&' in a button text marks its keyboard mnemonic.
  EXPECT_EQ(d.ColorButton(4)->text(), "Bl&ue");
  // Each stored code with no matching button shows the Default item.
  for (int32_t code : {2, 7}) {
    current_->PrintColor = static_cast<PrintColor>(code);  // 7: a table colour without an item
    d.FillFields();
    EXPECT_EQ(d.ColorItem(), 0) << code;
    EXPECT_EQ(d.ColorButton(d.ColorItem())->text(), "&Default");
  }
  // Item 4 stores Blue; item 3 further down stores Green.
  d.SetColorItem(4);
  d.ApplyColor();
  EXPECT_EQ(current_->PrintColor, PrintColor::Blue);

  d.FillFields();
  EXPECT_EQ(d.ColorItem(), 4);
  // Selecting an item stores nothing by itself; only Cancel follows, so Blue remains.
  d.SetColorItem(1);
  d.cancelButton->click();
  EXPECT_EQ(current_->PrintColor, PrintColor::Blue);

  d.FillFields();
  d.SetColorItem(3);
  d.nextButton->click();
  EXPECT_EQ(current_->PrintColor, PrintColor::Green);
  EXPECT_EQ(d.result(), NextSeries);
  EXPECT_EQ(redrawn_, 0);  // the printer colour does not change the screen

  // The label shows the series colour on black, and the darkest colours on white.
  EXPECT_EQ(d.seriesLabel->palette().color(QPalette::Window), QColor(Qt::black));
  current_ = Series(17);
  d.FillFields();
  EXPECT_EQ(d.seriesLabel->text(), "Series #17");
  EXPECT_EQ(d.seriesLabel->palette().color(QPalette::Window), QColor(Qt::white));
  d.helpButton->click();
  EXPECT_EQ(TestPlatform().helpShown, std::vector<HelpTopic>{HelpTopic::Printing});
  d.reject();
}

TEST_F(TitleDialogs, GraphTypeWithoutAFitOpensTheFitDialogAndFallsBack) {
  current_ = Series(5);
  GraphTypeDialog d(App(), &main_);
  d.CurrentSeries = Current();
  int fitShown = 0;
  bool makeFit = false;
  // This lambda takes the fit dialog's place: it counts calls and, once makeFit is set, gives the
  // series a linear fit.
  d.ShowFitDialog = [&](SeriesRecord&) {
    ++fitShown;
    if (makeFit) current_->Fit.FitType = FitType::Linear;
  };
  // "&&" shows a literal ampersand in a button label.
  EXPECT_EQ(d.TypeButton(5)->text(), "Line && Fit");
  d.FillFields();
  EXPECT_EQ(d.seriesLabel->text(), "Series #5");
  const RGB c = ScreenSeriesColor(5);
  EXPECT_EQ(d.seriesLabel->palette().color(QPalette::WindowText), QColor(c.R, c.G, c.B));
  // A new series starts on item 0 in all three groups: Line, points shown and left axis, as the
  // later clicks show by turning them off.
  EXPECT_EQ(d.TypeItem(), 0);
  EXPECT_EQ(d.PointsItem(), 0);
  EXPECT_EQ(d.AxisItem(), 0);

  // With no fit, this choice beeps, opens the fit dialog once, falls back to Line at item 0, and
  // still redraws once.
  d.TypeButton(5)->click();  // "Line && Fit", and the fit dialog is cancelled
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(fitShown, 1);
  EXPECT_EQ(current_->GraphType, GraphType::Line);
  EXPECT_EQ(d.TypeItem(), 0);
  EXPECT_EQ(redrawn_, 1);

  // The fit dialog opens here too, its second call; "Bar" is item 1.
  d.TypeClick(6);  // "Bar && Fit" falls back to "Bar"
  EXPECT_EQ(current_->GraphType, GraphType::Bar);
  EXPECT_EQ(d.TypeItem(), 1);

  makeFit = true;  // now a fit is made in the fit dialog
  // Item 2 needs a fit as well. This third fit-dialog call makes one, so the type is kept.
  d.TypeClick(2);
  EXPECT_EQ(current_->GraphType, GraphType::Fit);
  EXPECT_EQ(d.TypeItem(), 2);
  EXPECT_EQ(fitShown, 3);

  d.PointsClick(1);
  d.AxisClick(1);
  EXPECT_FALSE(current_->ShowPoints);
  EXPECT_FALSE(current_->YAxisLeft);
  // Five redraws in all, one each for the type clicks at 263, 270 and 275 and the points and axis
  // clicks.
  EXPECT_EQ(redrawn_, 5);
  // No Cancel button exists, because every click here applies at once.
  EXPECT_EQ(d.findChild<QPushButton*>("CancelBtn"), nullptr);  // no Cancel
  d.nextButton->click();
  EXPECT_EQ(d.result(), NextSeries);
  d.helpButton->click();
  EXPECT_EQ(TestPlatform().helpShown, std::vector<HelpTopic>{HelpTopic::GraphType});

  // A type out of range (from a file) shows no item, not the last series' choice.
  current_ = Series(6);
  // A value past the type items: TypeItem reports -1, and FillFields leaves the stored value
  // untouched.
  current_->GraphType = static_cast<GraphType>(9);
  d.FillFields();
  EXPECT_EQ(d.TypeItem(), -1);
  EXPECT_EQ(current_->GraphType, static_cast<GraphType>(9));
}

TEST_F(TitleDialogs, LogBothOnDataWithNonPositiveValues) {
  // The data holds zero and negative x and y values, which cannot go on a log axis.
  Series(1, {{"-2", "0"}, {"0", "-3"}, {"1", "10"}, {"10", "1000"}, {"100", "5"}});
  LogScaleDialog d(App(), &main_);
  d.FillFields();
  EXPECT_EQ(d.LogItem(), 3);
  EXPECT_EQ(d.FormatItem(), 0);
  d.show();
  // Button 2 makes both axes logarithmic, as LogX and LogY show.
  d.LogButton(2)->click();
  EXPECT_TRUE(G().LogX);
  EXPECT_TRUE(G().LogY);
  EXPECT_EQ(redrawn_, 1);
  EXPECT_TRUE(d.cancelButton->isHidden());
  // The drawing found positive decade bounds from the positive values alone.
  EXPECT_EQ(G().Min[Axis::X], 1);
  // The positive x values 1, 10 and 100 already fall on decades, so the bounds are exactly 1 and
  // 100.
  EXPECT_EQ(G().Max[Axis::X], 100);
  EXPECT_GT(G().Min[Axis::YLeft], 0);
  // Format item 1 turns LogLabelsExp off.
  d.FormatBoxClick(1);
  EXPECT_FALSE(G().LogLabelsExp);
  // Escape, with "Cancel" gone, closes as "OK": the choices stay.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&d, &esc);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(G().LogX && G().LogY);

  // FillFields reads the state back: both axes logarithmic (item 2) and format item 1.
  d.FillFields();
  EXPECT_EQ(d.LogItem(), 2);
  EXPECT_EQ(d.FormatItem(), 1);
  EXPECT_FALSE(d.cancelButton->isHidden());
  d.helpButton->click();
  EXPECT_EQ(TestPlatform().helpShown, std::vector<HelpTopic>{HelpTopic::LogScale});
}

TEST_F(TitleDialogs, FloatingTitlesPlacedByTheDialogThenMovedWithTheMouse) {
  Series(1, {{"0", "0"}, {"10", "10"}});
  GraphSettings& g = G();
  // Linear 0 to 10 axes with MultiScale off make data coordinates map linearly onto plot pixels.
  g.Min[Axis::X] = g.Min[Axis::YLeft] = 0;
  g.Max[Axis::X] = g.Max[Axis::YLeft] = 10;
  g.MultiScale[Axis::X] = g.MultiScale[Axis::YLeft] = g.MultiScale[Axis::YRight] = false;

  FloatingTitlesDialog d(App(), &main_);
  d.FillFields();
  EXPECT_EQ(S(d.XEdits[0]), "0");
  EXPECT_EQ(d.XEdits[9]->objectName(), "floatingX10");
  // Typed x and y with the long doubles expected to be stored. Per the table, a comma decimal,
  // letters, an empty field and 1e5000 each store 0, while a leading blank and ±1E4000 are read as
  // numbers.
  const struct {
    const char *x, *y;
    long double fx, fy;
  } positions[] = {{"2.5", "3", 2.5L, 3},
                   {"2,5", "abc", 0, 0},
                   {"1e5000", "", 0, 0},
                   {"-1E-3", " 7", -0.001L, 7},
                   {"1E4000", "-1E4000", 1E4000L, -1E4000L}};
  // Only the first five of the ten rows are filled, titled T1 to T5.
  for (size_t k = 0; k < 5; ++k) {
    d.Texts[k]->setText(QString("T%1").arg(k + 1));
    d.XEdits[k]->setText(positions[k].x);
    d.YEdits[k]->setText(positions[k].y);
  }
  // The control character is dropped from the stored title, as the next check shows.
  d.Texts[0]->setText(QString::fromUtf8("Peak \x01") + QString::fromUtf8(kCjk));
  d.okButton->click();  // OK
  EXPECT_EQ(g.FloatTitle[0], std::string("Peak ") + kCjk);
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(g.FloatX[k], positions[k].fx);
    EXPECT_EQ(g.FloatY[k], positions[k].fy);
  }

  // "View" stores and draws; a later "Cancel" keeps what it stored.
  d.FillFields();
  d.Texts[1]->setText("Valley");
  d.viewButton->click();
  // View asks the views to ensure the graph window once and redraws once.
  EXPECT_EQ(ensured_, 1);
  EXPECT_EQ(redrawn_, 1);
  EXPECT_TRUE(d.cancelButton->isHidden());
  d.reject();
  EXPECT_EQ(g.FloatTitle[1], "Valley");

  // Pick the first title up where the drawing put it, and place it elsewhere.
  const DrawnLayout& ll = App().View.LastLayout;
  // Title 0 sits at (2.5, 3) on 0 to 10 axes: x = Left + PlotWidth × 2.5/10 = Left + PlotWidth/4,
  // and y = Bottom − PlotHeight × 3/10.
  const int32_t fx = ll.Left + ll.PlotWidth / 4, fy = ll.Bottom - ll.PlotHeight * 3 / 10;
  Notices told;
  // A press 3 pixels right of the anchor picks the title up: it is moving and no longer settled.
  EXPECT_EQ(GraphMouseDown(ClickState(), fx + 3, fy, told), GraphClick::Redraw);
  EXPECT_TRUE(App().View.FloatMoving);
  EXPECT_FALSE(App().View.FloatSettled[0]);
  // Redraws so the layout is current before the title is dropped.
  Draw();
  // A press at three quarters of the width and half the height drops the title at data (7.5, 5).
  EXPECT_EQ(GraphMouseDown(ClickState(), ll.Left + ll.PlotWidth * 3 / 4, ll.Bottom - ll.PlotHeight / 2, told),
            GraphClick::Redraw);
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(App().View.FloatMoving);
  EXPECT_TRUE(App().View.FloatSettled[0]);
  // 10.0/PlotWidth data units is one pixel, since the 10-unit axis spans PlotWidth pixels.
  EXPECT_NEAR(static_cast<double>(g.FloatX[0]), 7.5, 10.0 / ll.PlotWidth);
  EXPECT_NEAR(static_cast<double>(g.FloatY[0]), 5, 10.0 / ll.PlotHeight);
  // The dialog shows the new position.
  d.FillFields();
  // The dialog formats the new position with the same FormatNumber.
  EXPECT_EQ(S(d.XEdits[0]), FormatNumber(g.FloatX[0]));
  d.reject();
}

TEST_F(TitleDialogs, LongTitlesAreClippedAndNeverReachThePlot) {
  Series(1, {{"0", "0"}, {"10", "10"}})->SeriesTitle = "s";
  GraphSettings& g = G();
  auto setTitles = [&](const std::string& t) {
    g.MainTitle = {t, t, t};
    g.XTitle = {t, t, t};
    g.YLTitle = g.YRTitle = t;
    App().Doc.Series[0]->SeriesTitle = t;
  };
  setTitles("x");
  Draw();
  const QImage shortTitles = image_.copy();
  // A copy, so it keeps the short-title layout after the next Draw.
  const DrawnLayout ll = App().View.LastLayout;
  std::string longTitle;
  while (longTitle.size() < 6000) longTitle += std::string("long title ") + kGreek + " " + kCjk + " ";
  setTitles(longTitle);
  Draw();
  EXPECT_EQ(App().View.LastLayout.PlotWidth, ll.PlotWidth);
  // One pixel inside the plot edges, so only the plot interior is compared, not its frame.
  const QRect plot(ll.Left + 1, ll.Bottom - ll.PlotHeight + 1, ll.PlotWidth - 1, ll.PlotHeight - 1);
  EXPECT_EQ(image_.copy(plot), shortTitles.copy(plot));
  // ... while the title band above the plot is written all across.
  const int y = 600 * 40 / 1000;
  EXPECT_NE(image_.copy(0, y - 3, 800, 6), shortTitles.copy(0, y - 3, 800, 6));
}

TEST_F(TitleDialogs, NonLatinTextIsDrawnWithRealGlyphs) {
  // Two different characters draw two different pictures only when a font has them: a
  // missing glyph draws the same empty box for both.
  auto ink = [](const char* text) {
    // Draws the text in 24 pt yellow on a small black image; a blank space gives the picture with
    // no ink.
    QImage img(120, 60, QImage::Format_RGB32);
    img.fill(Qt::black);
    RasterCanvas c(img, 96);
    CanvasFont f;
    f.face = "Times New Roman Bold";
    f.sizePt = 24;
    f.color = RGB{255, 255, 0};
    c.SetFont(f);
    c.SetBrush(RGB{0, 0, 0});
    c.TextOut(10, 30, text, TextAlign::Left);
    return img;
  };
  const std::pair<const char*, const char*> pairs[] = {
      {"\xCE\xB1", "\xCE\xB2"},                  // α β
      {"\xE6\xBC\xA2", "\xE5\xAD\x97"},          // 漢 字
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x8E\x89"},  // grinning face, party popper
  };
  const QImage blank = ink(" ");
  // Each character must leave ink and must differ from its partner.
  for (const auto& [a, b] : pairs) {
    SCOPED_TRACE(a);
    const QImage ia = ink(a), ib = ink(b);
    EXPECT_NE(ia, blank);
    EXPECT_NE(ia, ib);
  }
}

TEST_F(TitleDialogs, GraphFileKeepsEverythingTheDialogsSet) {
  // Two series; the second, with three rows, is the current one.
  Series(1, {{"1", "1"}, {"2", "4"}, {"3", "9"}, {"4", "16"}});
  current_ = Series(2, {{"1", "2"}, {"2", "3"}, {"3", "5"}});
  SeriesRecord* first = App().Doc.Series[0];

  TitleLinesDialog mainT(App(), &main_, TitleLinesDialog::Kind::Main), xT(App(), &main_, TitleLinesDialog::Kind::XAxis),
      yT(App(), &main_, TitleLinesDialog::Kind::YAxis);
  mainT.FillFields();
  const char* mains[] = {kGreek, kCjk, kEmoji};
  for (int i = 0; i < 3; ++i) mainT.Edits[static_cast<size_t>(i)]->setText(QString::fromUtf8(mains[i]));
  mainT.ApplyTitles();
  xT.FillFields();
  xT.Edits[0]->setText("Time (s)");
  // The X title's middle line stays empty, and the reread file must keep it empty.
  xT.Edits[2]->setText(QString::fromUtf8("\xC2\xB5m \xE2\x82\xAC"));
  xT.ApplyTitles();
  yT.FillFields();
  yT.Edits[0]->setText("left");
  yT.Edits[1]->setText(QString::fromUtf8(kCjk));
  yT.ApplyTitles();

  SeriesTitleDialog st(App(), &main_);
  st.CurrentSeries = Current();
  st.FillFields();
  st.titleEdit->setText(QString::fromUtf8(kGreek));
  // The numbered auto-label titles both series; ApplyTitle below then retitles only the current
  // series 2, so series 1 keeps "Greek #1".
  st.textNumberButton->click();
  st.titleEdit->setText(QString::fromUtf8(kEmoji));
  st.ApplyTitle();

  FloatingTitlesDialog fl(App(), &main_);
  fl.FillFields();
  fl.Texts[0]->setText(QString::fromUtf8(kCjk));
  // The tenth row checks that the last floating slot is saved too.
  fl.XEdits[0]->setText("1.5");
  fl.YEdits[0]->setText("2.25");
  fl.Texts[9]->setText("last");
  fl.XEdits[9]->setText("-3");
  fl.YEdits[9]->setText("1e300");
  fl.ApplyTitles();

  GraphTypeDialog gt(App(), &main_);
  gt.CurrentSeries = Current();
  // Runs a real linear fit with the current log flags and sets HasFit, so "Bar && Fit" is kept as
  // BarFit.
  gt.ShowFitDialog = [&](SeriesRecord&) {  // a straight-line fit made in the fit dialog
    current_->Fit.FitType = FitType::Linear;
    FitSeries(*current_, App().Doc.Graph.LogX, App().Doc.Graph.LogY, App());
    current_->HasFit = true;
  };
  gt.FillFields();
  gt.TypeClick(6);  // "Bar && Fit" with a fit made
  gt.PointsClick(1);
  gt.AxisClick(1);
  gt.okButton->click();

  PrintColorDialog pc(App(), &main_);
  pc.CurrentSeries = Current();
  pc.FillFields();
  // Series 2 gets item 4 (Blue); series 1 is then made current and gets item 1, read back as
  // Black.
  pc.SetColorItem(4);
  pc.ApplyColor();
  current_ = first;
  pc.FillFields();
  pc.SetColorItem(1);
  pc.ApplyColor();

  LogScaleDialog lg(App(), &main_);
  lg.FillFields();
  // Log box 0 makes only X logarithmic, as the reread LogX and LogY show.
  lg.LogBoxClick(0);
  lg.FormatBoxClick(1);
  lg.ApplyLogScale();

  const std::string saved = GraphFileText(App());
  // The process id in the name keeps concurrent runs from sharing a file. ReadGraphFile then
  // replaces the document with what was saved.
  const auto path = std::filesystem::temp_directory_path() / ("ztitles-" + std::to_string(::getpid()) + ".gra");
  std::ofstream(path, std::ios::binary) << saved;
  ASSERT_TRUE(ReadGraphFile(App(), path.string()));
  ASSERT_EQ(App().Doc.Series.size(), 2u);
  const GraphSettings& g = G();
  EXPECT_EQ(g.MainTitle, (std::array<std::string, 3>{kGreek, kCjk, kEmoji}));
  EXPECT_EQ(g.XTitle, (std::array<std::string, 3>{"Time (s)", "", "\xC2\xB5m \xE2\x82\xAC"}));
  EXPECT_EQ(g.YLTitle, "left");
  EXPECT_EQ(g.YRTitle, kCjk);
  EXPECT_EQ(g.FloatTitle[0], kCjk);
  EXPECT_EQ(g.FloatX[0], 1.5L);
  EXPECT_EQ(g.FloatY[0], 2.25L);
  EXPECT_EQ(g.FloatTitle[9], "last");
  EXPECT_EQ(g.FloatX[9], -3);
  EXPECT_EQ(g.FloatY[9], 1e300L);
  EXPECT_TRUE(g.LogX);
  EXPECT_FALSE(g.LogY);
  EXPECT_FALSE(g.LogLabelsExp);
  const SeriesRecord& a = *App().Doc.Series[0];
  const SeriesRecord& b = *App().Doc.Series[1];
  EXPECT_EQ(a.SeriesTitle, std::string(kGreek) + " #1");
  EXPECT_EQ(b.SeriesTitle, kEmoji);
  EXPECT_EQ(a.GraphType, GraphType::Line);
  EXPECT_TRUE(a.ShowPoints && a.YAxisLeft);
  EXPECT_EQ(a.PrintColor, PrintColor::Black);
  EXPECT_EQ(b.GraphType, GraphType::BarFit);
  EXPECT_EQ(b.Fit.FitType, FitType::Linear);
  EXPECT_FALSE(b.ShowPoints);
  EXPECT_FALSE(b.YAxisLeft);
  EXPECT_EQ(b.PrintColor, PrintColor::Blue);
  // Saved again, the file is the same byte for byte.
  EXPECT_EQ(GraphFileText(App()), saved);
  std::filesystem::remove(path);
}
