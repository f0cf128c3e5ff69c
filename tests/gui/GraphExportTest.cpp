// The graph written as picture files for the batch commands, and the bitmap writer.
#include <gtest/gtest.h>

#include <QImage>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "TestSupport.h"
#include "gui/GraphExport.h"

namespace {
// The directory name carries a random number under the system temp folder; it is removed with its
// contents when the object goes.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("zorbel-export-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string File(const std::string& name) const { return (path / name).string(); }
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The file is read as raw bytes, so it can be compared against binary headers such as BMP's and
  // PDF's.
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(GraphExport, WritesEachFormatAtTheExactSize) {
  TempDir dir;
  auto s = MakeSeries(3, {{"3", "1"}, {"40", "5"}, {"450", "2"}});
  auto& g = App().Doc.Graph;
  // With a log X axis from 3 to 450, drawing widens the range to the enclosing decades, 1 and
  // 1000, as checked after the loop.
  g.LogX = true;
  g.Min[Axis::X] = 3;
  g.Max[Axis::X] = 450;
  std::string error;
  // The extension is matched without regard to case: .png, .BMP and .Png are all accepted.
  for (const char* name : {"g.png", "g.BMP", "g.Png"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(ExportGraph(App(), dir.File(name), 640, 480, error)) << error;
    const QImage img(QString::fromStdString(dir.File(name)));
    EXPECT_EQ(img.size(), QSize(640, 480));
    // Black background; the plot's bottom edge is white: L = 38, PB = 480 - 480 x 120/1000.
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 0));
    // In integer arithmetic 480 x 120 / 1000 is 57, so the bottom edge lies on row 423.
    EXPECT_EQ(img.pixel(320, 480 - 57), qRgb(255, 255, 255));
  }
  // The BMP header starts with "BM", which shows that the upper-case .BMP name still picked the
  // bitmap writer.
  EXPECT_EQ(ReadAll(dir.File("g.BMP")).substr(0, 2), "BM");
  EXPECT_EQ(g.Min[Axis::X], 1) << "the drawing adjusts the settings as on screen";
  EXPECT_EQ(g.Max[Axis::X], 1000);

  ASSERT_TRUE(ExportGraph(App(), dir.File("g.svg"), 640, 480, error)) << error;
  const std::string svg = ReadAll(dir.File("g.svg"));
  EXPECT_NE(svg.find("viewBox=\"0 0 640 480\""), std::string::npos);
  // The log axis label is searched for as literal text in the SVG, which holds only when labels
  // are written as text elements.
  EXPECT_NE(svg.find("1E+ 3"), std::string::npos) << "texts stay texts";

  ASSERT_TRUE(ExportGraph(App(), dir.File("g.pdf"), 640, 480, error)) << error;
  const std::string pdf = ReadAll(dir.File("g.pdf"));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // 640 x 480 pixels at 96 per inch make a page of 480 x 360 points.
  const auto box = pdf.find("/MediaBox [");
  ASSERT_NE(box, std::string::npos);
  // The offset of 11 skips "/MediaBox [", and 60 characters are enough to hold the four corner
  // numbers.
  std::istringstream numbers(pdf.substr(box + 11, 60));
  double x0, y0, x1, y1;
  numbers >> x0 >> y0 >> x1 >> y1;
  EXPECT_EQ(x1 - x0, 480.0);
  EXPECT_EQ(y1 - y0, 360.0);
}

TEST(GraphExport, RefusesBadNamesAndSizesAndKeepsOldFiles) {
  TempDir dir;
  const std::string keep = dir.File("keep.png");
  // The refused sizes target this file; its content must still read "previous" afterwards.
  std::ofstream(keep) << "previous";
  struct Case {
    std::string path;
    int w, h;
    const char* inError;
  } cases[] = {
      {dir.File("g.jpg"), 100, 100, ".png, .bmp, .svg or .pdf"},
      {dir.File("noextension"), 100, 100, ".png, .bmp, .svg or .pdf"},
      {dir.File("dir.png/x"), 100, 100, ".png, .bmp, .svg or .pdf"},
      {keep, 0, 100, "1 x 1 .. 16384 x 16384"},
      {keep, 100, 16385, "1 x 1 .. 16384 x 16384"},
      {dir.File("missing/g.png"), 100, 100, "Cannot write"},
  };
  // "dir.png/x" is refused for its extension because its last part, x, has none. 0 lies below the
  // 1 x 1 minimum and 16385 above 16384. "missing/" names a folder that does not exist.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(ExportGraph(App(), c.path, c.w, c.h, error));
    EXPECT_NE(error.find(c.inError), std::string::npos) << error;
  }
  EXPECT_EQ(ReadAll(keep), "previous");
  std::string error;
  // 1 x 1 is the smallest size accepted.
  EXPECT_TRUE(ExportGraph(App(), dir.File("tiny.png"), 1, 1, error)) << error;
}

TEST(GraphExport, SaveImageFileChoosesTheFormatByName) {
  TempDir dir;
  QImage img(30, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  std::string error;
  ASSERT_TRUE(SaveImageFile(img, dir.File("a.bmp"), error));
  ASSERT_TRUE(SaveImageFile(img, dir.File("b.PNG"), error));
  // A name with no extension is written as a bitmap; this is checked below by its "BM" header and
  // by reading it back as BMP.
  ASSERT_TRUE(SaveImageFile(img, dir.File("c"), error));
  EXPECT_EQ(ReadAll(dir.File("a.bmp")).substr(0, 2), "BM");
  // The PNG signature has "PNG" at bytes 1 to 3.
  EXPECT_EQ(ReadAll(dir.File("b.PNG")).substr(1, 3), "PNG");
  EXPECT_EQ(ReadAll(dir.File("c")).substr(0, 2), "BM");
  EXPECT_EQ(QImage(QString::fromStdString(dir.File("c")), "BMP").pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_FALSE(SaveImageFile(img, dir.File("no/such/dir.bmp"), error));
  // The error message names the path it failed to write.
  EXPECT_NE(error.find("no/such/dir.bmp"), std::string::npos);
}

// Vector pictures get a series as a few drawing calls, not one call and pen per row.
TEST(GraphExport, VectorPicturesDrawEachSeriesAtOnce) {
  TempDir dir;
  std::vector<std::pair<std::string, std::string>> xy;
  // 500 rows with Y = 37i mod 101 give scattered values, so there is one marker per row.
  for (int i = 0; i < 500; ++i) xy.push_back({std::to_string(i), std::to_string((i * 37) % 101)});
  auto triangles = MakeSeries(500, xy);  // series 1: crosses (open strokes)
  auto circles = MakeSeries(500, xy);    // series 2: circles (closed, filled)
  circles->GraphType = GraphType::Bar;   // bars and markers
  std::string error;
  ASSERT_TRUE(ExportGraph(App(), dir.File("g.svg"), 800, 600, error)) << error;
  const std::string svg = ReadAll(dir.File("g.svg"));
  size_t elements = 0;
  // Every occurrence of each drawing tag is counted across the whole SVG.
  for (const char* tag : {"<path", "<polyline", "<polygon", "<rect", "<ellipse", "<line"})
    for (size_t at = svg.find(tag); at != std::string::npos; at = svg.find(tag, at + 1)) ++elements;
  // Two series of 500 rows each must together come to fewer than 30 drawing elements.
  EXPECT_LT(elements, 30u) << "1000 rows";
  EXPECT_GE(elements, 5u) << "frame, two lines, crosses, circles and bars";
}

TEST(GraphExport, SvgIsWellFormedWhateverTheTitlesHold) {
  // Titles may come from anywhere (typed, pasted, read); the picture holds none of the
  // characters XML forbids.
  TempDir dir;
  auto s = MakeSeries(2, {{"1", "2"}, {"3", "5"}});
  // Each title below holds characters XML 1.0 does not allow: C0 controls, U+FFFE, NUL and ESC.
  s->SeriesTitle = "legend\x01";
  auto& g = App().Doc.Graph;
  g.MainTitle[0] = "Main\x02\x1f title";
  g.XTitle[1] = "x \xef\xbf\xbe axis";  // U+FFFE
  // The length is given so that the NUL becomes part of the string, instead of ending the literal
  // there.
  g.YRTitle = std::string("right\0", 6);
  g.FloatTitle[0] = "\x1b[1mfloat";
  g.FloatX[0] = 2;
  g.FloatY[0] = 3;
  std::string error;
  ASSERT_TRUE(ExportGraph(App(), dir.File("t.svg"), 400, 300, error)) << error;
  const std::string svg = ReadAll(dir.File("t.svg"));
  QXmlStreamReader xml(QByteArray::fromStdString(svg));
  while (!xml.atEnd()) xml.readNext();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // Dropping \x02 and \x1f from "Main\x02\x1f title" leaves "Main title", so the forbidden
  // characters are removed, not replaced.
  EXPECT_NE(svg.find("Main title"), std::string::npos);
}

// A title longer than any picture is laid out only as far as it can be seen: the picture
// holds the start of a left-aligned title, the end of a right-aligned one and the middle of
// a centred one, and the settings keep every title whole.
TEST(GraphExport, LongTitlesAreCutToWhatCanBeSeen) {
  TempDir dir;
  auto s = MakeSeries(2, {{"1", "2"}, {"3", "5"}});
  // Each title is a marker, 50000 "words ", a marker, another 50000 "words " and a marker: about
  // 600,000 characters, with the three markers at its start, middle and end.
  auto longText = [](const std::string& a, const std::string& b, const std::string& c) {
    std::string t = a;
    for (int i = 0; i < 50000; ++i) t += "words ";
    t += b;
    for (int i = 0; i < 50000; ++i) t += "words ";
    return t + c;
  };
  s->SeriesTitle = longText("LegendStart", "LegendMiddle", "LegendEnd");
  auto& g = App().Doc.Graph;
  g.MainTitle[0] = longText("MainStart", "MainMiddle", "MainEnd");
  g.YRTitle = longText("RightStart", "RightMiddle", "RightEnd");
  // The series leaves the left Y axis, so the right Y title is part of the drawing.
  s->YAxisLeft = false;
  // The settings are copied so they can be compared after export, which must not shorten the
  // stored titles.
  const GraphSettings before = g;
  const std::string title = s->SeriesTitle;
  std::string error;
  ASSERT_TRUE(ExportGraph(App(), dir.File("t.svg"), 400, 300, error)) << error;
  const std::string svg = ReadAll(dir.File("t.svg"));
  EXPECT_LT(svg.size(), 200000u) << "600 kB of titles, a few kB can be seen";
  auto has = [&svg](const char* part) { return svg.find(part) != std::string::npos; };
  // The legend keeps its start, the centred main title keeps its middle, and the right title keeps
  // its end.
  EXPECT_TRUE(has("LegendStart"));
  EXPECT_FALSE(has("LegendEnd"));
  EXPECT_TRUE(has("MainMiddle"));
  EXPECT_FALSE(has("MainStart"));
  EXPECT_FALSE(has("MainEnd"));
  EXPECT_TRUE(has("RightEnd"));
  EXPECT_FALSE(has("RightStart"));
  EXPECT_EQ(s->SeriesTitle, title);
  EXPECT_EQ(g.MainTitle, before.MainTitle);
  EXPECT_EQ(g.YRTitle, before.YRTitle);
}
