// One full redraw of the graph: 21 series of 10,000 rows with markers and lines, two of them
// with fitted curves, into a 1600 x 1000 bitmap.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchSession.h"
#include "base/NumberText.h"
#include "graph/GraphDraw.h"
#include "gui/DisplayDialogs.h"
#include "gui/GraphExport.h"
#include "gui/Printing.h"
#include "gui/QtCanvas.h"
#include "gui/RasterCanvas.h"
#include "series/SeriesRecord.h"
#include "session/Session.h"

namespace {
constexpr int kRows = 10000;

struct Graph {
  std::vector<std::unique_ptr<SeriesRecord>> series;
  Graph() {
    App() = Session();
    for (int k = 0; k < MaxSeries; ++k) {
      auto s = App().Doc.Series.Create(kRows);
      for (int i = 0; i < kRows; ++i) {
        const double x = i * 0.01;
        const double y = std::sin(x * (0.05 + 0.01 * k)) * (10 + k) + 0.02 * k * x;
        s->SetCellText(1, i + 1, FormatC("%.6g", x));
        s->SetCellText(2, i + 1, FormatC("%.6g", y));
      }
      s->SeriesTitle = "Series " + std::to_string(k + 1);
      if (k < 2) {
        s->GraphType = GraphType::LineFit;  // line and fit
        s->Fit.FitType = FitType::Cubic;
        s->Fit.A = 1;
        s->Fit.B = 0.5;
        s->Fit.C = -0.01;
        s->Fit.D = 0.0001;
      }
      series.push_back(std::move(s));
    }
    App().View.ScreenClass = 1600;
  }
};

Graph& TheGraph() {
  static Graph g;
  return g;
}

void BM_DrawGraph(benchmark::State& state) {
  TheGraph();
  QImage image(1600, 1000, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::black);
    RasterCanvas canvas(image, 96);
    GraphTarget t = App().ScreenTarget(1600, 1000);
    t.StoreLayout = true;
    App().DrawGraphOn(canvas, t);
  }
}
BENCHMARK(BM_DrawGraph)->Unit(benchmark::kMillisecond);

// A redraw of a graph whose eight axis and main titles and one legend title are 10 MB each
// (a graph file of 84 MB): the titles are laid out only as far as they can be seen.
void BM_DrawLongTitles(benchmark::State& state) {
  SeriesList list;
  auto s = list.Create(3);
  for (int i = 1; i <= 3; ++i) {
    s->SetCellText(1, i, std::to_string(i));
    s->SetCellText(2, i, std::to_string(i * i));
  }
  std::string title;
  for (int i = 0; i < 10 * 1024 * 1024 / 16; ++i) title += "Long title text ";
  s->SeriesTitle = title;
  GraphSettings g;
  ResetGraphSettings(g);
  for (auto& t : g.MainTitle) t = title;
  for (auto& t : g.XTitle) t = title;
  g.YLTitle = g.YRTitle = title;
  QImage image(1600, 1000, QImage::Format_RGB32);
  const GraphTarget target = ScreenGraphTarget(1600, 1000, 1600, false, 1, {});
  for (auto _ : state) {
    image.fill(Qt::black);
    RasterCanvas canvas(image, 96);
    DrawGraph(canvas, target, PrepareDisplay(g, list, target), list);
  }
}
BENCHMARK(BM_DrawLongTitles)->Unit(benchmark::kMillisecond);

// The same through QPainter, as for printers and vector files.
void BM_DrawGraphQPainter(benchmark::State& state) {
  TheGraph();
  QImage image(1600, 1000, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::black);
    QPainter p(&image);
    QtCanvas canvas(p, 96);
    App().DrawGraphOn(canvas, App().ScreenTarget(1600, 1000));
  }
}
BENCHMARK(BM_DrawGraphQPainter)->Unit(benchmark::kMillisecond);

// The share of the redraw spent reading every series' cells and sorting its rows.
void BM_PrepareAllSeries(benchmark::State& state) {
  TheGraph();
  for (auto _ : state)
    for (SeriesRecord* s : App().Doc.Series) PrepareSeries(*s, true, App().Doc.Graph.LogX, App().Doc.Graph.LogY);
}
BENCHMARK(BM_PrepareAllSeries)->Unit(benchmark::kMillisecond);

// The drawing logic alone (preparing, mapping, choosing what to paint) on a canvas that
// paints nothing.
void BM_DrawGraphLogicOnly(benchmark::State& state) {
  TheGraph();
  for (auto _ : state) {
    NullCanvas canvas;
    App().DrawGraphOn(canvas, App().ScreenTarget(1600, 1000));
    benchmark::DoNotOptimize(canvas.sink);
  }
}
BENCHMARK(BM_DrawGraphLogicOnly)->Unit(benchmark::kMillisecond);

// The graph type dialog opened on a series, a type chosen (every click redraws the graph, as
// the window's drawing does) and OK; the types alternate so that each choice changes the graph.
void BM_GraphTypeDialogChoice(benchmark::State& state) {
  TheGraph();
  QImage image(1600, 1000, QImage::Format_RGB32);
  struct GraphViews final : DocumentObserver {
    explicit GraphViews(QImage& i) : image(i) {}
    void Redraw() const override {
      image.fill(Qt::black);
      RasterCanvas canvas(image, 96);
      GraphTarget t = App().ScreenTarget(1600, 1000);
      t.StoreLayout = true;
      App().DrawGraphOn(canvas, t);
    }
    QImage& image;
  } views(image);
  App().Views = &views;
  GraphTypeDialog dialog(App(), nullptr);
  SeriesRecord* s = App().Doc.Series[5];
  dialog.CurrentSeries = [s] { return s; };
  int item = 0;
  for (auto _ : state) {
    dialog.FillFields();
    item = item == 0 ? 4 : 0;  // "Line" and "Line & Bar" in turn
    dialog.TypeClick(item);
    dialog.okButton->click();
  }
  App().Views = nullptr;
}
BENCHMARK(BM_GraphTypeDialogChoice)->Unit(benchmark::kMillisecond);

// The files of the batch commands, drawing and encoding only (the series are loaded): the
// pictures at the graph window's first size, the printed page on A4 at 300 dpi.
std::string TempOut(const char* name) { return "/tmp/zorbel-bench-draw-" + std::to_string(getpid()) + name; }

void ExportTo(benchmark::State& state, const char* name) {
  TheGraph();
  const std::string path = TempOut(name);
  std::string error;
  for (auto _ : state)
    if (!ExportGraph(App(), path, 350, 300, error)) state.SkipWithError(error.c_str());
  std::remove(path.c_str());
}
void BM_ExportPdf(benchmark::State& s) { ExportTo(s, ".pdf"); }
void BM_ExportSvg(benchmark::State& s) { ExportTo(s, ".svg"); }
void BM_ExportPng(benchmark::State& s) { ExportTo(s, ".png"); }
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPng)->Unit(benchmark::kMillisecond);

void BM_PrintGraphPdf(benchmark::State& state) {
  TheGraph();
  const std::string path = TempOut("-page.pdf");
  std::string error;
  for (auto _ : state)
    if (!PrintToPdf(App(), path, false, {}, error)) state.SkipWithError(error.c_str());
  std::remove(path.c_str());
}
BENCHMARK(BM_PrintGraphPdf)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);  // widgets: the graph type dialog
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
