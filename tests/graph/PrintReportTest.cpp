// The printed data report, printed text and the print resolution, on recorded pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "RecordingCanvas.h"
#include "base/NumberText.h"
#include "graph/DataReport.h"
#include "graph/PrintJob.h"

namespace {
// The report of the session's graph and series, as File > Print Data prints it.
// The report of the test's series, in order as the printing commands put them.
ReportContents ReportOfApp() {
  OrderAllRows(App().Doc.Series);
  return {App().Doc.Graph.MainTitle, App().Doc.GraphFileName, App().Doc.Series};
}

using Pages = std::vector<std::vector<std::string>>;

Pages TextsOf(const RecordingPrintJob& job) {
  Pages out;
  for (size_t p = 0; p < job.pages.size(); ++p) out.push_back(job.Texts(p));
  return out;
}

// The report line a text was drawn on.
int32_t LineOf(const RecordingCanvas::Call* c) { return c->pts[0].y / kReportLinePitch; }
}  // namespace

TEST(PrintResolution, TwelvePointTextFitsTheReportLinePitch) {
  EXPECT_LE(PointsToPixels(12, kPrintDpi), kReportLinePitch);
  EXPECT_GT(PointsToPixels(12, 600), kReportLinePitch) << "twice the resolution overlaps the lines";
  EXPECT_GT(PointsToPixels(12, 1200), 3 * kReportLinePitch);
  // Usable lines of the pages the program prints on at that resolution.
  struct Case {
    int32_t height;
    bool landscape;
    int32_t last;
  } cases[] = {
      {3300, false, 57},  // Letter portrait: 11 in x 300
      {3508, false, 60},  // A4 portrait
      {2550, true, 40},   // Letter landscape
      {2480, true, 39},   // A4 landscape
  };
  for (const Case& c : cases) EXPECT_EQ(ReportLastLine(c.height, c.landscape), c.last) << c.height;
}

// Three series of 100 rows on a Letter page, the second with a fit: the tables break where
// the page ends, each continuation with its page number and the series line.
TEST(DataReport, ThreeSeriesBreakAcrossLetterPages) {
  std::vector<std::unique_ptr<SeriesRecord>> series;
  for (int k = 0; k < 3; ++k) {
    std::vector<std::pair<std::string, std::string>> xy;
    for (int i = 1; i <= 100; ++i) xy.push_back({std::to_string(i), std::to_string(i * (k + 1))});
    series.push_back(MakeSeries(100, xy));
  }
  SeriesRecord& fitted = *series[1];
  fitted.Fit.FitType = FitType::Linear;
  fitted.Fit.A = 0.5L;
  fitted.Fit.B = 2;
  fitted.Fit.RSquared = 0.75L;
  for (int32_t r = 1; r <= fitted.RowCount; ++r) fitted.SetCellValue(3, r, fitted.CellValue(1, r) * 2 + 0.5L);
  series[2]->SeriesTitle = "Third";

  RecordingPrintJob job(2550, 3300);
  std::vector<int32_t> progress;
  ASSERT_TRUE(PrintDataReport(job, ReportOfApp(), [&](int32_t page) {
    progress.push_back(page);
    return true;
  }));
  const Pages pages = TextsOf(job);
  ASSERT_EQ(pages.size(), 7u);
  EXPECT_EQ(progress, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));

  // Page 1: the file name (no main title), then series 1 from line 11 to the last line, 57.
  std::vector<std::string> p1 = {"NoName.gra", "Series #1", "Index", "X", "Y"};
  for (int i = 1; i <= 47; ++i) p1.insert(p1.end(), {std::to_string(i), std::to_string(i), std::to_string(i)});
  EXPECT_EQ(pages[0], p1);
  const auto texts = job.pages[0]->Texts();
  EXPECT_EQ(LineOf(texts[0]), 3);
  EXPECT_EQ(LineOf(job.pages[0]->FindText("Series #1")), 7);
  EXPECT_EQ(LineOf(job.pages[0]->FindText("Index")), 9);
  EXPECT_EQ(job.pages[0]->FindText("Index")->pts[0].x, 25 * 20);
  EXPECT_EQ(LineOf(texts.back()), 57);

  // Page 2 repeats the headings; rows 48..96 fill lines 9..57.
  std::vector<std::string> p2 = {"Page 2", "Series #1  (continued)", "Index", "X", "Y"};
  for (int i = 48; i <= 96; ++i) p2.insert(p2.end(), {std::to_string(i), std::to_string(i), std::to_string(i)});
  EXPECT_EQ(pages[1], p2);

  // Page 3: the last rows of series 1, then the fitted series with its four columns.
  const auto& p3 = pages[2];
  ASSERT_GE(p3.size(), 20u);
  EXPECT_EQ(std::vector<std::string>(p3.begin(), p3.begin() + 2),
            (std::vector<std::string>{"Page 3", "Series #1  (continued)"}));
  EXPECT_EQ(LineOf(job.pages[2]->FindText("Series #2")), 3 + 2 + 2 + 2 + 4 + 2);
  EXPECT_NE(job.pages[2]->FindText("YFit"), nullptr);
  EXPECT_NE(job.pages[2]->FindText(FormatNumber(2.5L)), nullptr);

  // The fit lines follow the last fitted row, at 35 % of the width.
  const Pages::value_type* fitPage = nullptr;
  size_t fitPageIndex = 0;
  for (size_t p = 0; p < pages.size(); ++p)
    if (job.pages[p]->FindText("Y   = A + B*X")) fitPage = &pages[p], fitPageIndex = p;
  ASSERT_NE(fitPage, nullptr);
  const RecordingCanvas& fp = *job.pages[fitPageIndex];
  const auto* a = fp.FindText("A   = " + FormatNumber(0.5L));
  const auto* b = fp.FindText("B   = " + FormatNumber(2.0L));
  const auto* r2 = fp.FindText("R^2 = " + FormatNumber(0.75L));
  ASSERT_TRUE(a && b && r2);
  EXPECT_EQ(a->pts[0].x, 25 * 35);
  EXPECT_EQ(LineOf(b), LineOf(a) + 1);
  EXPECT_EQ(LineOf(r2), LineOf(b) + 1);
  EXPECT_EQ(LineOf(fp.FindText("Y   = A + B*X")), LineOf(r2) + 1);
  EXPECT_EQ(LineOf(a), LineOf(fp.FindText("100")) + 2) << "one blank line after the table";

  // Series 3 carries its legend text under its series line.
  bool third = false;
  for (const auto& page : job.pages)
    if (const auto* s3 = page->FindText("Series #3")) {
      third = true;
      EXPECT_EQ(LineOf(page->FindText("Third")), LineOf(s3) + 1);
      EXPECT_EQ(s3->font.color, PrinterSeriesColor(3));
      EXPECT_TRUE(s3->font.underline);
    }
  EXPECT_TRUE(third);
  // Headings are underlined, rows are not; everything but the series lines is black.
  const auto* row = job.pages[0]->FindText("47");
  EXPECT_FALSE(row->font.underline);
  EXPECT_TRUE(row->font.bold);
  EXPECT_EQ(row->font.color, (RGB{0, 0, 0}));
  EXPECT_EQ(row->font.sizePt, 12);
  EXPECT_TRUE(job.pages[0]->FindText("Index")->font.underline);
}

// A small page (last usable line 12) that breaks inside every part of a series: the plain
// table, the fitted table and the fit lines, where the headings are left out once only fit
// lines follow.  Row 3 of the plain series is empty and keeps its number out.  Series #2
// would fall on line 12 of page 2, its first row on 16: it starts page 3 instead.
TEST(DataReport, PageBreaksInsideTablesAndFitLines) {
  auto plain = MakeSeries(4, {{"1", "10"}, {"2", "20"}, {"", ""}, {"4", ""}});
  auto fitted = MakeSeries(5, {{"1", "3"}, {"2", "5"}, {"3", "7"}, {"4", "9"}, {"5", "11"}});
  GridToRows(*fitted);
  fitted->Fit.FitType = FitType::Linear;
  fitted->Fit.A = 1;
  fitted->Fit.B = 2;
  fitted->Fit.RSquared = 1;
  App().Doc.Graph.MainTitle = {"", "Title", ""};

  RecordingPrintJob job(1000, 55 * 15);
  ASSERT_TRUE(PrintDataReport(job, ReportOfApp()));
  const std::string a = "A   = " + FormatNumber(1.0L), b = "B   = " + FormatNumber(2.0L);
  auto row = [](int i) {
    const long double x = i, y = 2 * i + 1;
    return std::vector<std::string>{std::to_string(i), FormatNumber(x), FormatNumber(y)};
  };
  std::vector<std::string> p3 = {"Page 3", "Series #2", "Index", "X", "Y", "YFit"};
  for (int i = 1; i <= 4; ++i) {
    const auto r = row(i);
    p3.insert(p3.end(), r.begin(), r.end());
  }
  std::vector<std::string> p4 = {"Page 4", "Series #2  (continued)", "Index", "X", "Y", "YFit"};
  const auto r5 = row(5);
  p4.insert(p4.end(), r5.begin(), r5.end());
  p4.insert(p4.end(), {a, b});
  const Pages expected = {
      {"Title", "Series #1", "Index", "X", "Y", "1", "1", "10", "2", "2", "20"},
      {"Page 2", "Series #1  (continued)", "Index", "X", "Y", "4", "4"},
      p3,
      p4,
      {"Page 5", "Series #2  (continued)", "R^2 = " + FormatNumber(1.0L), "Y   = A + B*X"},
  };
  EXPECT_EQ(TextsOf(job), expected);
  EXPECT_EQ(LineOf(job.pages[1]->FindText("4")), 9);
  EXPECT_EQ(LineOf(job.pages[2]->FindText("Series #2")), 5);
  EXPECT_EQ(LineOf(job.pages[2]->FindText("1")), 9);
}

// A series block whose heading lines and first row would pass the last usable line starts a
// new page, so that every row lands on paper.  Series 1 has n rows on lines 11 .. 10 + n
// (title on 3, one blank line in portrait, "Series #1" on 7, headings on 9); "Series #2"
// then comes on line 13 + n, its legend one line below, its headings two lines further and
// its first row two lines after those.
TEST(DataReport, SeriesBlockAtThePageFootMovesToTheNextPage) {
  struct Case {
    const char* name;
    int32_t width, height;
    int32_t rows;  // of series 1
    bool legend, fitted;
  } cases[] = {
      // A4, last line 60: "Series #2" on 59, legend 60, first row 64, y = 3520 > 3508.
      {"A4 with a legend", 2480, 3508, 46, true, false},
      // Letter, last line 57: "Series #2" on 56, headings 58, first row 60, y = 3300.
      {"Letter", 2550, 3300, 43, false, false},
      {"Letter, fitted", 2550, 3300, 43, false, true},
      // "Series #2" on 57, the last line itself.
      {"A4, series line on the last line", 2480, 3508, 44, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTestState();
    std::vector<std::pair<std::string, std::string>> xy1, xy2;
    for (int i = 1; i <= c.rows; ++i) xy1.push_back({std::to_string(i), "1"});
    for (int i = 1; i <= 3; ++i) xy2.push_back({std::to_string(100 + i), "2"});
    auto first = MakeSeries(c.rows, xy1);
    auto second = MakeSeries(3, xy2);
    if (c.legend) second->SeriesTitle = "Legend";
    if (c.fitted) {
      GridToRows(*second);
      second->Fit.FitType = FitType::Linear;
    }
    RecordingPrintJob job(c.width, c.height);
    ASSERT_TRUE(PrintDataReport(job, ReportOfApp()));
    const int32_t last = ReportLastLine(c.height, false);
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[0]->FindText("Series #2"), nullptr);
    EXPECT_EQ(job.pages[1]->Texts()[0]->text, "Page 2");
    const auto* seriesLine = job.pages[1]->FindText("Series #2");
    ASSERT_NE(seriesLine, nullptr);
    EXPECT_EQ(LineOf(seriesLine), 5);
    const int32_t rowLine = 5 + (c.legend ? 1 : 0) + 4;
    // The X of row 1 of series 2, in either table.
    const std::string x1 = c.fitted ? FormatNumber(101.0L) : "101";
    ASSERT_NE(job.pages[1]->FindText(x1), nullptr);
    EXPECT_EQ(LineOf(job.pages[1]->FindText(x1)), rowLine);
    // Nothing is drawn past the last usable line, on either page.
    for (const auto& page : job.pages)
      for (const auto* t : page->Texts()) EXPECT_LE(LineOf(t), last) << t->text;
  }
}

TEST(DataReport, LandscapeEmptySeriesAndEveryEquation) {
  auto empty = MakeSeries(5);
  RecordingPrintJob job(3300, 2550, true);
  ASSERT_TRUE(PrintDataReport(job, ReportOfApp()));
  // No extra line in landscape: the title on 3, the series line on 3 + 1 + 2.
  EXPECT_EQ(job.Texts(0), (std::vector<std::string>{"NoName.gra", "Series #1", "Index", "X", "Y"}));
  EXPECT_EQ(LineOf(job.pages[0]->FindText("Series #1")), 6);

  const char* equations[9] = {"",
                              "Y   = A + B*X",
                              "Y   = A + B*X + C*X^2",
                              "Y   = A + B*X + C*X^2 + D*X^3",
                              "Y   = A + B*X + C*X^2 + D*X^3 + E*X^4",
                              "Y   = A + B*X + C*X^2 + D*X^3 + E*X^4 + F*X^5",
                              "Y   = A*X^B",
                              "Y   = A*e^(B*X)",
                              "Y   = A + B*Ln(X)"};
  for (int type = 1; type <= 8; ++type) {
    SCOPED_TRACE(type);
    empty->Fit.FitType = static_cast<FitType>(type);
    RecordingPrintJob j(2550, 3300);
    ASSERT_TRUE(PrintDataReport(j, ReportOfApp()));
    const auto texts = j.Texts(0);
    EXPECT_EQ(texts.back(), equations[type]);
    const size_t coefficients = type >= 6 ? 2 : static_cast<size_t>(type) + 1;
    EXPECT_EQ(texts[texts.size() - 3 - coefficients + 1].substr(0, 1), "A");
    EXPECT_EQ(texts[texts.size() - 3].substr(0, 1), std::string(1, static_cast<char>('A' + coefficients - 1)));
  }
}

TEST(DataReport, AFailingPrinterOrACancelEndsTheReport) {
  std::vector<std::pair<std::string, std::string>> xy;
  for (int i = 1; i <= 200; ++i) xy.push_back({std::to_string(i), "1"});
  auto s = MakeSeries(200, xy);
  RecordingPrintJob failing(2550, 3300);
  failing.failAtPage = 3;
  EXPECT_FALSE(PrintDataReport(failing, ReportOfApp()));
  EXPECT_EQ(failing.pages.size(), 2u);

  RecordingPrintJob cancelled(2550, 3300);
  EXPECT_FALSE(PrintDataReport(cancelled, ReportOfApp(), [](int32_t page) { return page < 2; }));
  EXPECT_EQ(cancelled.pages.size(), 2u);
}

TEST(PrintText, LinesRunDownThePageAndBreakByTheFontHeight) {
  RecordingPrintJob job(2550, 3300);
  std::vector<std::string> lines(70, "x");
  lines[0] = "a\tb";
  lines[1] = "";
  // A Letter sheet at 300 dpi with 10 mm margins: 10 / 25.4 x 300 = 118 units each side.
  const PageArea area{118, 118, 2550 - 118, 3300 - 118};
  ASSERT_TRUE(PrintTextLines(job, lines, area));
  // 13 points at 300 dpi: 54 units a line, the text boxes an eighth of a line (6 units)
  // inside the area at the top and the bottom; 3300 - 2 x 118 - 2 x 6 = 3052 units hold 56
  // lines (56 x 54 = 3024, 57 x 54 = 3078).
  const int32_t step = PointsToPixels(13, kPrintDpi);
  EXPECT_EQ(step, 54);
  const int32_t top = 118 + 6;
  ASSERT_EQ(job.pages.size(), 2u);
  const auto first = job.pages[0]->Texts();
  EXPECT_EQ(first[0]->text, "a       b");
  EXPECT_EQ(first[0]->pts[0].x, 118);
  EXPECT_EQ(first[0]->pts[0].y, top + step / 2);
  EXPECT_EQ(first[2]->pts[0].y, top + 2 * step + step / 2) << "an empty line takes its place";
  EXPECT_EQ(first[0]->font.face, "Arial");
  EXPECT_TRUE(first[0]->font.bold);
  EXPECT_EQ(job.pages[0]->Texts().size(), 56u);
  EXPECT_EQ(job.pages[1]->Texts().size(), 14u);
  EXPECT_EQ(job.pages[1]->Texts()[0]->pts[0].x, 118);
  EXPECT_EQ(job.pages[1]->Texts()[0]->pts[0].y, top + step / 2);
}
