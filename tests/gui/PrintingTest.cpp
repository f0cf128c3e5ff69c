// The print commands on a printer set to print into a PDF file, read back with
// pdftotext and pdfinfo; and the PDF files of the batch print commands' writer.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <QBuffer>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPrinter>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>

#include "DialogAnswers.h"
#include "FileTestUtil.h"
#include "TestSupport.h"
#include "graph/PrintJob.h"
#include "gui/Printing.h"
#include "gui/QtPrintJob.h"

namespace {
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

std::string PdfText(const std::string& path) { return RunCommand("pdftotext -layout '" + path + "' - 2>/dev/null"); }

int PdfPages(const std::string& path) {
  const std::string info = RunCommand("pdfinfo '" + path + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// A printer that writes a PDF file, as "Print to file" does.
void PrintInto(QPrinter& printer, const std::string& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageOrientation(QPageLayout::Portrait);
}

std::vector<std::unique_ptr<SeriesRecord>> ThreeSeries(int rows) {
  std::vector<std::unique_ptr<SeriesRecord>> out;
  for (int k = 0; k < 3; ++k) {
    std::vector<std::pair<std::string, std::string>> xy;
    for (int i = 1; i <= rows; ++i) xy.push_back({std::to_string(i), std::to_string(i * (k + 2))});
    out.push_back(MakeSeries(rows, xy));
  }
  return out;
}
}  // namespace

TEST(Printing, ACancelledDialogPrintsNothing) {
  TempDir dir;
  auto series = ThreeSeries(3);
  const std::string pdf = dir.File("none.pdf");
  QPrinter printer(QPrinter::HighResolution);
  PrintInto(printer, pdf);
  AnswerDialogs({AnswerPrint(false), AnswerPrint(false), AnswerPrint(false)});
  PrintGraphCommand(App(), nullptr, printer);
  PrintDataCommand(App(), printer);
  PrintTextCommand({"text"}, printer);
  EXPECT_EQ(TestPlatform().dialogsShown, std::vector<std::string>(3, "printDialog"));
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_TRUE(TestPlatform().messages.empty());
}

TEST(Printing, GraphAndReportOnThePrinter) {
  TempDir dir;
  auto series = ThreeSeries(100);
  series[0]->SeriesTitle = "First";
  App().Doc.Graph.MainTitle = {"Main Title", "", ""};
  auto& p = TestPlatform();

  const std::string graph = dir.File("graph.pdf");
  QPrinter printer(QPrinter::HighResolution);
  PrintInto(printer, graph);
  AnswerDialogs({AnswerPrint(true)});
  PrintGraphCommand(App(), nullptr, printer);
  EXPECT_TRUE(p.messages.empty()) << p.LastMessage();
  EXPECT_EQ(PdfPages(graph), 1);
  const std::string graphText = PdfText(graph);
  EXPECT_TRUE(Has(graphText, "Main Title")) << graphText;
  EXPECT_TRUE(Has(graphText, "First"));
  EXPECT_EQ(printer.resolution(), 300);

  // The report: 3 x 100 rows on Letter pages; series 1's legend line leaves 46 rows on page 1.
  const std::string report = dir.File("report.pdf");
  PrintInto(printer, report);
  AnswerDialogs({AnswerPrint(true)});
  PrintDataCommand(App(), printer);
  EXPECT_TRUE(p.messages.empty()) << p.LastMessage();
  EXPECT_EQ(PdfPages(report), 7);
  const std::string text = PdfText(report);
  const size_t title = text.find("Main Title"), s1 = text.find("Series #1"), page2 = text.find("Page 2"),
               cont = text.find("Series #1 (continued)"), s2 = text.find("Series #2"), s3 = text.find("Series #3");
  ASSERT_NE(page2, std::string::npos) << text;
  EXPECT_LT(title, s1);
  EXPECT_LT(s1, page2);
  EXPECT_LT(page2, cont);
  EXPECT_LT(cont, s2);
  EXPECT_LT(s2, s3);
  EXPECT_NE(s3, std::string::npos);
  // Form feeds separate pdftotext's pages: row 46 ends page 1 and row 47 opens page 2.
  const std::string page1 = text.substr(0, text.find('\f'));
  EXPECT_TRUE(Has(page1, "\n46 ")) << page1;
  EXPECT_FALSE(Has(page1, "\n47 "));
  EXPECT_TRUE(Has(text.substr(page2), "\n47 "));
}

// A PDF writer whose pages go to an engine that runs out of memory where Qt's PDF engine may:
// at the end of the job, when it writes the pages out.
class EngineShortOfMemory : public QPaintEngine {
public:
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { throw std::bad_alloc(); }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  Type type() const override { return User; }
};
class WriterShortOfMemory : public QPdfWriter {
public:
  using QPdfWriter::QPdfWriter;
  QPaintEngine* paintEngine() const override { return &engine_; }

private:
  mutable EngineShortOfMemory engine_;
};

// A job that runs out of memory, at its end or on the way, is given up and reported: no
// second end (which would throw from the painter's destructor and end the program), and the
// windows' printing goes on as before.
TEST(Printing, AJobShortOfMemoryIsGivenUpAndReported) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  std::string error;
  {
    WriterShortOfMemory pdf(&buffer);
    QtPrintJob job(pdf, nullptr);
    ASSERT_TRUE(job.Begin(error)) << error;
    job.Page().TextOut(100, 100, "text", TextAlign::Left);
    EXPECT_THROW(job.End(error), std::bad_alloc);
  }
  auto draw = [](QtPrintJob& job, bool&) {
    job.Page().TextOut(100, 100, "text", TextAlign::Left);
    return true;
  };
  const PrintJobBody bodies[] = {draw, [&](QtPrintJob& job, bool& cancelled) -> bool {
                                   draw(job, cancelled);
                                   throw std::bad_alloc();
                                 }};
  for (const PrintJobBody& body : bodies) {
    WriterShortOfMemory pdf(&buffer);
    EXPECT_FALSE(RunPrintJob(pdf, nullptr, body, error));
    EXPECT_EQ(error, "Not enough memory to print; the job was ended.");
  }
  // With memory enough the same job prints.
  QPdfWriter pdf(&buffer);
  EXPECT_TRUE(RunPrintJob(pdf, nullptr, draw, error)) << error;
  EXPECT_TRUE(buffer.data().startsWith("%PDF-"));
}

TEST(Printing, TextLinesOnPages) {
  TempDir dir;
  const std::string pdf = dir.File("text.pdf");
  QPrinter printer(QPrinter::HighResolution);
  PrintInto(printer, pdf);
  std::vector<std::string> lines(100, "filler");
  lines[0] = "first\tline";
  lines[99] = "last line";
  AnswerDialogs({AnswerPrint(true)});
  PrintTextCommand(lines, printer);
  EXPECT_TRUE(TestPlatform().messages.empty()) << TestPlatform().LastMessage();
  EXPECT_EQ(PdfPages(pdf), 2) << "61 lines of 54 units on 3300";
  const std::string text = PdfText(pdf);
  EXPECT_TRUE(Has(text.substr(0, text.find('\n')), "first line")) << text.substr(0, 200);
  EXPECT_TRUE(Has(text.substr(text.find('\f')), "last line"));
}

namespace {
// The top-left corner of the first word on page 1 of a PDF file, in points.
QPointF FirstWordCorner(const std::string& path) {
  const std::string box = RunCommand("pdftotext -bbox -f 1 -l 1 '" + path + "' - 2>/dev/null");
  const size_t word = box.find("<word ");
  if (word == std::string::npos) return QPointF(-1, -1);
  auto attribute = [&](const char* name) {
    const size_t at = box.find(name, word);
    return at == std::string::npos ? -1.0 : std::stod(box.substr(at + std::strlen(name)));
  };
  return QPointF(attribute("xMin=\""), attribute("yMin=\""));
}
}  // namespace

// Printed text stays inside the page set-up's margins, and at least 10 mm (28.35 points)
// from the sheet's edges, also on the PDF printer, which draws on the whole sheet.
TEST(Printing, TextKeepsThePageMargins) {
  TempDir dir;
  QPrinter printer(QPrinter::HighResolution);
  struct Case {
    qreal setUpMm;       // the page set-up's margins
    double leastPoints;  // where the text may start at the earliest
  } cases[] = {
      {0, 10 / 25.4 * 72},  // 28.35 points
      {3, 10 / 25.4 * 72},
      {25, 25 / 25.4 * 72},  // 70.87 points
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setUpMm);
    const std::string pdf = dir.File("margins" + std::to_string(int(c.setUpMm)) + ".pdf");
    PrintInto(printer, pdf);
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(c.setUpMm, c.setUpMm, c.setUpMm, c.setUpMm), QPageLayout::Millimeter);
    AnswerDialogs({AnswerPrint(true)});
    PrintTextCommand({"first line", "second line"}, printer);
    const QPointF corner = FirstWordCorner(pdf);
    // The text starts at the margin (a glyph's side bearing and the rounding to whole
    // units aside), not at the sheet's corner.
    EXPECT_GE(corner.x(), c.leastPoints - 0.1);
    EXPECT_LT(corner.x(), c.leastPoints + 3);
    EXPECT_GE(corner.y(), c.leastPoints - 0.1);
    EXPECT_LT(corner.y(), c.leastPoints + 14);
  }
  // A printer that draws only on the printable part of the sheet, which starts 4 mm in:
  // the text goes 10 - 4 = 6 mm further in, 6 / 25.4 x 300 = 70.9 units (the printer keeps
  // margins in whole points, which moves them by up to half a point, 2 units); with 15 mm
  // margins it starts right at the printable part's corner.
  printer.setFullPage(false);
  printer.setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
  PageArea a = TextPrintArea(printer);
  EXPECT_NEAR(a.Left, 70.9, 2.5);
  EXPECT_NEAR(a.Top, 70.9, 2.5);
  printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  a = TextPrintArea(printer);
  EXPECT_EQ(a.Left, 0);
  EXPECT_EQ(a.Top, 0);
}

TEST(Printing, APrinterThatCannotBeStartedIsReported) {
  TempDir dir;
  auto series = ThreeSeries(2);
  const std::string pdf = dir.File("missing/dir/out.pdf");
  QPrinter printer(QPrinter::HighResolution);
  PrintInto(printer, pdf);
  auto& p = TestPlatform();
  AnswerDialogs({AnswerPrint(true), AnswerPrint(true)});
  PrintGraphCommand(App(), nullptr, printer);
  ASSERT_EQ(p.messages.size(), 1u);
  EXPECT_EQ(p.messages[0].type, MsgType::Error);
  EXPECT_EQ(p.LastMessage(), "Cannot print to " + pdf + ": the file cannot be written.");
  PrintDataCommand(App(), printer);
  EXPECT_EQ(p.messages.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(Printing, PdfPagesOfTheBatchCommands) {
  TempDir dir;
  auto series = ThreeSeries(5);
  std::string error;
  struct Case {
    const char* name;
    bool report, letter, landscape;
    const char* size;
  } cases[] = {
      {"a4.pdf", false, false, false, "595 x 842"},
      {"letter-landscape.pdf", false, true, true, "792 x 612"},
      {"report.pdf", true, false, false, "595 x 842"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(c.name);
    ASSERT_TRUE(PrintToPdf(App(), path, c.report, {c.letter, c.landscape}, error)) << error;
    EXPECT_TRUE(Has(RunCommand("pdfinfo '" + path + "'"), c.size));
    EXPECT_EQ(PdfPages(path), 1);
    EXPECT_EQ(Has(PdfText(path), "Series #3"), c.report);
  }
  // A directory that cannot be written: a reason, and no file.
  EXPECT_FALSE(PrintToPdf(App(), dir.File("no/such/dir.pdf"), true, {}, error));
  EXPECT_TRUE(Has(error, "no/such/dir.pdf")) << error;
}

namespace {
std::vector<std::string> messagesSeen;
void KeepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  messagesSeen.push_back(message.toStdString());
}

// The bytes of the file that holds the code of Qt's PDF writer.
std::string PdfWriterLibrary() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<const void*>(&QPdfWriter::staticMetaObject), &info) || !info.dli_fname) return {};
  std::ifstream in(info.dli_fname, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// Qt's PDF writer leaves out a stream it cannot compress (zlib short of memory) and only
// warns, which would give a PDF with an empty page.  A job that sees the warning is reported
// as short of memory; one whose page could not be read back as failed; other messages leave
// it alone.  Every message still reaches the handler in place before the job, which is in
// place again after it.
TEST(Printing, AStreamThePdfWriterLeftOutFailsTheJob) {
  // The warnings watched for are those of the Qt in use.
  const std::string qt = PdfWriterLibrary();
  for (const char* what : {"deflateInit()", "deflate()", "compress()", "read()"})
    EXPECT_TRUE(Has(qt, std::string("QPdfStream::writeCompressed: Error in ") + what)) << what;

  const QtMessageHandler before = qInstallMessageHandler(KeepMessage);
  const std::string memory = "Not enough memory to print; the job was ended.",
                    failed = "The printer reported an error; the job was ended.";
  struct Case {
    const char* warning;
    std::string error;
  } cases[] = {
      {"QPdfStream::writeCompressed: Error in deflateInit()", memory},
      {"QPdfStream::writeCompressed: Error in deflate()", memory},
      {"QPdfStream::writeCompressed: Error in compress()", memory},
      {"QPdfStream::writeCompressed: Error in read()", failed},
      {"QFont::setPointSize: Point size <= 0 (0), must be greater than 0", ""},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning ? c.warning : "no warning");
    messagesSeen.clear();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    std::string error;
    const bool printed = RunPrintJob(
        pdf, nullptr,
        [&c](QtPrintJob& job, bool&) {
          job.Page().TextOut(100, 100, "text", TextAlign::Left);
          if (c.warning) qWarning("%s", c.warning);
          return true;
        },
        error);
    EXPECT_EQ(printed, c.error.empty());
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(messagesSeen, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
  }
  // A warning outside a job fails no later job.
  messagesSeen.clear();
  qWarning("QPdfStream::writeCompressed: Error in deflateInit()");
  EXPECT_EQ(messagesSeen.size(), 1u);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  std::string error;
  EXPECT_TRUE(RunPrintJob(
      pdf, nullptr, [](QtPrintJob&, bool&) { return true; }, error))
      << error;
  EXPECT_EQ(qInstallMessageHandler(before), &KeepMessage);
}
