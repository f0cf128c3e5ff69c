// The graph window on the offscreen platform: caption, menus, mouse regions, floating
// titles and Save Bitmap.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "TestSupport.h"
#include "gui/ChildHost.h"
#include "gui/GraphScreen.h"
#include "gui/GraphWindow.h"

namespace {
// The frame's side of the graph window: it logs the regions clicked and opens a pop-up menu.
struct LoggingHost : ChildHost {
  std::vector<std::string> log;
  QMenu popup;
  void ChildDestroyed(QWidget*) override {}
  // The menu opens at the global point passed in, so a test can check that it became visible.
  void PopupMenuRequested(QWidget*, QPoint globalPos) override { popup.popup(globalPos); }
  // Any region without a name here is logged as "?", so an unexpected region still shows in the
  // log.
  void GraphRegionClicked(GraphClick region) override {
    switch (region) {
      case GraphClick::Scale: log.push_back("Scale"); break;
      case GraphClick::MainTitles: log.push_back("MainTitles"); break;
      case GraphClick::XTitles: log.push_back("XTitles"); break;
      case GraphClick::YTitles: log.push_back("YTitles"); break;
      case GraphClick::SeriesTitles: log.push_back("SeriesTitles"); break;
      default: log.push_back("?"); break;
    }
  }
};

struct Window {
  LoggingHost host;
  // These references let tests read w.log and w.popup directly.
  std::vector<std::string>& log = host.log;
  QMenu& popup = host.popup;
  GraphScreen screen{App()};
  std::unique_ptr<QMdiArea> area;
  GraphWindow* graph = nullptr;
  QMdiSubWindow* sub = nullptr;

  // A graph window of 800 x 600 inside an MDI area, a host that logs what it is told, drawn
  // once.
  Window() {
    // The pop-up gets one entry so it has something to show.
    popup.addAction("&Scale");
    area = std::make_unique<QMdiArea>();
    area->resize(1000, 800);
    // After addSubWindow the area owns the graph window; destroying the area deletes it.
    graph = new GraphWindow(App(), screen, &host);
    sub = area->addSubWindow(graph);
    area->show();
    sub->show();
    sub->setGeometry(0, 0, 800, 600);
    // Resizes do not redraw or record the size while GraphJustCreated is set, so it is cleared
    // before the first drawing.
    App().GraphJustCreated = false;
    graph->Redraw();
  }
  // Destroying the area first removes the graph window while the screen and host it was given
  // still exist.
  ~Window() { area.reset(); }

  void Press(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    const QPointF local(x, y);
    // The press goes straight to the picture widget, with its global position mapped from the
    // local point.
    QMouseEvent e(QEvent::MouseButtonPress, local, graph->Picture()->mapToGlobal(local), b, b, Qt::NoModifier);
    QApplication::sendEvent(graph->Picture(), &e);
  }
};

// Whether the picture has a pixel of roughly this colour in the box around (x, y).
bool HasColourNear(const QImage& img, int x0, int y0, int w, int h, QRgb want) {
  // The box runs from x0 rightward for w pixels and h rows above and below y0, clipped to the
  // image.
  for (int y = std::max(0, y0 - h); y < std::min(img.height(), y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width(), x0 + w); ++x) {
      const QRgb p = img.pixel(x, y);
      // Each channel may differ by up to 39, which allows for blended edge pixels; for example,
      // (230, 240, 20) counts as yellow.
      if (std::abs(qRed(p) - qRed(want)) < 40 && std::abs(qGreen(p) - qGreen(want)) < 40 &&
          std::abs(qBlue(p) - qBlue(want)) < 40)
        return true;
    }
  return false;
}

struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("zorbel-graph-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string File(const std::string& name) const { return (path / name).string(); }
};
}  // namespace

TEST(GraphWindow, CaptionAndRememberedRectangle) {
  App().GraphLeft = 30;
  App().GraphTop = 40;
  App().GraphWidth = 500;
  App().GraphHeight = 350;
  {
    QMdiArea area;
    GraphScreen screen(App());
    QPointer<GraphWindow> g = new GraphWindow(App(), screen, nullptr);
    EXPECT_TRUE(App().GraphJustCreated);
    QMdiSubWindow* sub = area.addSubWindow(g);
    // A new subwindow takes the remembered rectangle (30, 40, 500, 350).
    EXPECT_EQ(sub->geometry(), QRect(30, 40, 500, 350));
    EXPECT_EQ(sub->windowTitle(), "Graph");
    App().Doc.GraphFileName = "/tmp/some/Data.gra";
    g->UpdateCaption();
    // The caption shows the file name without its folders, in capitals, after three spaces, a dash
    // and three spaces.
    EXPECT_EQ(sub->windowTitle(), "Graph   -   DATA.GRA");
    area.show();
    area.setActiveSubWindow(sub);
    EXPECT_FALSE(App().GraphJustCreated) << "cleared when the window first becomes active";

    sub->setGeometry(10, 20, 600, 450);
    // Closing schedules deletion; sending the DeferredDelete events carries it out, and the
    // QPointer becomes null.
    g->CloseGraph();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g, nullptr);
  }
  // Closing stores the window's last rectangle, 10, 20, 600, 450, as the remembered one.
  EXPECT_EQ(App().GraphLeft, 10);
  EXPECT_EQ(App().GraphTop, 20);
  EXPECT_EQ(App().GraphWidth, 600);
  EXPECT_EQ(App().GraphHeight, 450);
}

TEST(GraphWindow, ClicksOpenTheDialogOfTheirRegion) {
  auto s = MakeSeries(2, {{"1", "1"}, {"2", "2"}});
  s->SeriesTitle = "legend";
  Window w;
  const DrawnLayout ll = App().View.LastLayout;
  ASSERT_GT(ll.PlotWidth, 0);
  EXPECT_EQ(App().GraphWidth, 800);
  EXPECT_EQ(App().GraphHeight, 600);
  // The presses land on the legend, just below the plot, left of the plot near its bottom, the
  // corner above the Y labels, above the plot's middle, inside the plot, and on the legend with
  // the right button; only the first five log a region.
  w.Press(ll.Left + 10, ll.LegendTop + 5);
  w.Press(ll.Left + ll.PlotWidth / 2, ll.Bottom + ll.RowHeight + 3);
  w.Press(ll.Left - 5, ll.Bottom - 10);
  w.Press(ll.Left / 2, ll.Bottom - ll.PlotHeight - 5);
  w.Press(ll.Left + ll.PlotWidth / 2, ll.Bottom - ll.PlotHeight - 5);
  w.Press(ll.Left + ll.PlotWidth / 2, ll.Bottom - 5);  // inside, nothing there
  w.Press(ll.Left + 10, ll.LegendTop + 5, Qt::RightButton);
  EXPECT_EQ(w.log, (std::vector<std::string>{"SeriesTitles", "XTitles", "Scale", "YTitles", "MainTitles"}));
  EXPECT_TRUE(w.popup.isVisible()) << "the right button opens the pop-up menu";
  w.popup.hide();
}

TEST(GraphWindow, PickUpAndPlaceAFloatingTitle) {
  auto s = MakeSeries(2, {{"0", "0"}, {"10", "10"}});
  auto& g = App().Doc.Graph;
  // Single scales ending at 10 make the title's data point (2, 5) lie a fifth across the plot and
  // halfway up, matching fx and fy.
  g.MultiScale[Axis::X] = g.MultiScale[Axis::YLeft] = false;
  g.Max[Axis::X] = g.Max[Axis::YLeft] = 10;
  g.FloatTitle[0] = "WWWW";
  g.FloatX[0] = 2;
  g.FloatY[0] = 5;
  Window w;
  const DrawnLayout ll = App().View.LastLayout;
  const int fx = ll.Left + ll.PlotWidth * 2 / 10, fy = ll.Bottom - ll.PlotHeight * 5 / 10;
  const QRgb yellow = qRgb(255, 255, 0), red = qRgb(255, 0, 0);
  EXPECT_TRUE(HasColourNear(w.graph->Picture()->Image(), fx, fy, 40, 6, yellow));

  // The first press on the title picks it up and redraws it in red; the next press places it.
  w.Press(fx + 3, fy);
  EXPECT_TRUE(App().View.FloatMoving);
  EXPECT_TRUE(HasColourNear(w.graph->Picture()->Image(), fx, fy, 40, 6, red)) << "a picked-up title shows in red";
  EXPECT_FALSE(HasColourNear(w.graph->Picture()->Image(), fx, fy, 40, 6, yellow));

  const int px = ll.Left + ll.PlotWidth * 7 / 10, py = ll.Bottom - ll.PlotHeight * 8 / 10;
  // Released at 7/10 across and 8/10 up, the title's stored position becomes about (7, 8) in data
  // units.
  w.Press(px, py);
  EXPECT_FALSE(App().View.FloatMoving);
  EXPECT_NEAR(static_cast<double>(g.FloatX[0]), 7.0, 0.05);
  EXPECT_NEAR(static_cast<double>(g.FloatY[0]), 8.0, 0.05);
  EXPECT_TRUE(HasColourNear(w.graph->Picture()->Image(), px, py, 40, 6, yellow));
  EXPECT_FALSE(HasColourNear(w.graph->Picture()->Image(), fx, fy, 40, 6, yellow));
  // Presses that pick up or place a title are not reported as region clicks.
  EXPECT_TRUE(w.log.empty());

  // A pick-up survives minimizing and restoring the window or the whole frame; a title
  // still picked up when the window goes is settled in the next one.
  w.Press(px + 3, py);
  ASSERT_TRUE(App().View.FloatMoving);
  // The subwindow is minimized and restored, then the whole area.
  for (QWidget* shown : {static_cast<QWidget*>(w.sub), static_cast<QWidget*>(w.area.get())}) {
    shown->showMinimized();
    QApplication::processEvents();
    shown->showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(App().View.FloatMoving);
    EXPECT_FALSE(App().View.FloatSettled[0]);
  }
  // Destroying the window while a title is picked up leaves it to the next window, which settles
  // it at creation.
  w.area.reset();
  Window again;
  EXPECT_FALSE(App().View.FloatMoving);
  EXPECT_TRUE(App().View.FloatSettled[0]);
}

TEST(GraphWindow, ResizeRedrawsOnlyOnceCreatedAndNotWhileClosing) {
  Window w;
  // A resize records the new size only when the window is neither just created nor closing.
  w.sub->resize(700, 500);
  EXPECT_EQ(App().GraphWidth, 700);
  App().GraphJustCreated = true;
  w.sub->resize(650, 480);
  EXPECT_EQ(App().GraphWidth, 700);
  App().GraphJustCreated = false;
  App().Closing = true;
  w.sub->resize(640, 470);
  EXPECT_EQ(App().GraphWidth, 700);
  App().Closing = false;
  // 100 x 80 is below the minimum, so the window is enlarged to 160 x 120 and that size is
  // recorded.
  w.sub->resize(100, 80);  // too small: enlarged to 160 x 120
  EXPECT_EQ(w.sub->size(), QSize(160, 120));
  EXPECT_EQ(App().GraphWidth, 160);
  EXPECT_EQ(App().GraphHeight, 120);

  // Drawn while minimized: for the size it is restored to, and the icon keeps its size.
  w.sub->resize(700, 500);
  const DrawnLayout before = App().View.LastLayout;
  w.sub->showMinimized();
  QApplication::processEvents();
  const QSize icon = w.sub->size();
  // Redrawing while minimized lays out for the 700 x 500 size the window will be restored to, so
  // the layout matches the one from before.
  w.graph->Redraw();
  EXPECT_TRUE(w.sub->isMinimized());
  EXPECT_EQ(w.sub->size(), icon);
  EXPECT_EQ(App().GraphWidth, 700);
  EXPECT_EQ(App().GraphHeight, 500);
  EXPECT_EQ(App().View.LastLayout.PlotWidth, before.PlotWidth);
  EXPECT_EQ(App().View.LastLayout.PlotHeight, before.PlotHeight);
  w.sub->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(w.sub->size(), QSize(700, 500));
}

// The picture's proposed name is the graph file's without its extension, taken as the data
// files take it: a backslash is part of the name, not a folder's end.
TEST(GraphWindow, SaveBitmapProposesTheGraphFileNameWithoutItsExtension) {
  TempDir dir;
  // The backslash is not a folder separator, so the last dot starts the extension: "v1.2\plot"
  // becomes "v1".
  App().Doc.GraphFileName = dir.File("v1.2\\plot");
  Window w;
  auto& p = TestPlatform();
  // The save dialog is cancelled, so only its request is recorded.
  p.saveAnswers = {{false, "", 1}};
  w.graph->SaveBitmapAs();
  ASSERT_EQ(p.saveRequests.size(), 1u);
  EXPECT_EQ(p.saveRequests[0].fileName, dir.File("v1"));
}

TEST(GraphWindow, SaveBitmapAsksBeforeOverwritingAndCropsToTheWindow) {
  TempDir dir;
  const std::string existing = dir.File("old.bmp"), fresh = dir.File("new.bmp");
  std::ofstream(existing) << "old";
  App().Doc.GraphFileName = dir.File("graph.gra");
  Window w;
  w.sub->resize(420, 330);

  auto& p = TestPlatform();
  // The first answer names an existing file; No to the overwrite prompt opens the dialog again
  // with that name, and the second answer picks a new file.
  p.saveAnswers = {{true, existing, 1}, {true, fresh, 1}};
  p.answers = {MsgResult::No};
  w.graph->SaveBitmapAs();
  ASSERT_EQ(p.saveRequests.size(), 2u);
  EXPECT_EQ(p.saveRequests[0].fileName, dir.File("graph"));
  EXPECT_EQ(p.saveRequests[0].filter, "Bitmap File|*.bmp|PNG Picture|*.png|SVG Picture|*.svg|PDF Document|*.pdf");
  EXPECT_EQ(p.saveRequests[1].fileName, existing);
  EXPECT_EQ(p.LastMessage(), "The File  " + existing + "  already exists overwrite it?");
  EXPECT_EQ(p.beeps, 1);
  const QImage saved(QString::fromStdString(fresh), "BMP");
  // The bitmap has the subwindow's full 420 x 330 size.
  EXPECT_EQ(saved.size(), QSize(420, 330));
  std::ifstream old(existing);
  std::string oldText;
  old >> oldText;
  EXPECT_EQ(oldText, "old");

  // Yes overwrites; a file that cannot be written is reported.
  p.saveAnswers = {{true, existing, 1}};
  p.answers = {MsgResult::Yes};
  w.graph->SaveBitmapAs();
  EXPECT_EQ(QImage(QString::fromStdString(existing), "BMP").size(), QSize(420, 330));
  p.saveAnswers = {{true, dir.File("missing/dir/x.bmp"), 1}};
  w.graph->SaveBitmapAs();
  EXPECT_EQ(p.messages.back().type, MsgType::Error);
  EXPECT_NE(p.LastMessage().find("missing/dir/x.bmp"), std::string::npos);

  // A name without an extension takes the chosen filter's; SVG and PDF are the drawing itself.
  p.Reset();
  // "vector" with filter 3 becomes vector.svg, "paper.PDF" keeps its own extension despite filter
  // 1, and "shot" with filter 2 becomes shot.png.
  p.saveAnswers = {{true, dir.File("vector"), 3}, {true, dir.File("paper.PDF"), 1}, {true, dir.File("shot"), 2}};
  w.graph->SaveBitmapAs();
  w.graph->SaveBitmapAs();
  w.graph->SaveBitmapAs();
  EXPECT_TRUE(p.messages.empty()) << p.LastMessage();
  std::ifstream svg(dir.File("vector.svg"));
  std::string svgText((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
  const int menuBar = CurrentScreenMetrics().menuBar;
  // The SVG's height is the window's 330 less twice the screen's menu bar height, while the PNG
  // keeps the full 420 x 330.
  EXPECT_NE(svgText.find("viewBox=\"0 0 420 " + std::to_string(330 - 2 * menuBar) + "\""), std::string::npos);
  std::ifstream pdf(dir.File("paper.PDF"));
  std::string head(5, ' ');
  pdf.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_EQ(QImage(QString::fromStdString(dir.File("shot.png")), "PNG").size(), QSize(420, 330));
}
