// Drawing and export on the reference workload (noisy measured data, see the workload's
// generator): big21.prn (21 series of 10,000 rows) and huge21.prn (21 of 100,000), loaded
// as File > Open loads a data file and drawn at 1600 x 1000 as the batch commands draw.
//
// The files are looked for in $ZORBEL_WORKLOAD_DIR, else in bench/data of the source tree;
// a benchmark whose file is missing is skipped with a note.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "BenchSession.h"
#include "graph/GraphDraw.h"
#include "gui/GraphExport.h"
#include "gui/Printing.h"
#include "gui/RasterCanvas.h"
#include "session/CoreWindows.h"
#include "session/Session.h"
#include "session/SessionFiles.h"

namespace {
constexpr int kWidth = 1600, kHeight = 1000;

std::string WorkloadFile(const std::string& name) {
  const char* dir = std::getenv("ZORBEL_WORKLOAD_DIR");
  return (std::filesystem::path(dir && *dir ? dir : ZORBEL_WORKLOAD_DEFAULT_DIR) / name).string();
}

// The session holding one workload file at a time; loading another closes the first.
class Loaded {
public:
  bool Load(const std::string& name) {
    if (name == name_) return true;
    windows_.CloseAll();
    App() = Session();
    windows_.Install(App());
    App().View.ScreenClass = 1600;
    name_.clear();
    const std::string path = WorkloadFile(name);
    if (!std::filesystem::exists(path) || !OpenDataFile(App(), path) || App().Doc.Series.empty()) return false;
    name_ = name;
    return true;
  }

private:
  CoreWindows windows_;
  std::string name_;
};

bool Use(benchmark::State& state, const std::string& name) {
  static Loaded loaded;
  if (loaded.Load(name)) return true;
  state.SkipWithError(("workload file missing: " + WorkloadFile(name)).c_str());
  return false;
}

std::string TempOut(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("zorbel-bench-wl-" + std::to_string(getpid()) + name)).string();
}

// --export FILE OUT --size 1600x1000 after the load: drawing, encoding and writing.
void Export(benchmark::State& state, const std::string& file, const char* ext) {
  if (!Use(state, file)) return;
  const std::string out = TempOut(ext);
  std::string error;
  for (auto _ : state)
    if (!ExportGraph(App(), out, kWidth, kHeight, error)) state.SkipWithError(error.c_str());
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
  std::remove(out.c_str());
}
void BM_Big21ExportPng(benchmark::State& s) { Export(s, "big21.prn", ".png"); }
void BM_Big21ExportPdf(benchmark::State& s) { Export(s, "big21.prn", ".pdf"); }
void BM_Big21ExportSvg(benchmark::State& s) { Export(s, "big21.prn", ".svg"); }
void BM_Huge21ExportPng(benchmark::State& s) { Export(s, "huge21.prn", ".png"); }

// --print-graph: the A4 page at the print resolution through the print job into a PDF.
void BM_Big21PrintGraph(benchmark::State& state) {
  if (!Use(state, "big21.prn")) return;
  const std::string out = TempOut("-page.pdf");
  std::string error;
  App().PrepareDisplay(App().ScreenTarget(350, 300));
  for (auto _ : state)
    if (!PrintToPdf(App(), out, false, {}, error)) state.SkipWithError(error.c_str());
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
  std::remove(out.c_str());
}

// The graph window's redraw into its raster bitmap after a change that leaves every row as
// it was (the main title, as the titles dialog sets it on every click).
void Redraw(benchmark::State& state, const std::string& file) {
  if (!Use(state, file)) return;
  QImage image = NewRasterImage(kWidth, kHeight);  // as the window makes its bitmaps
  auto draw = [&image] {
    image.fill(Qt::black);
    RasterCanvas canvas(image, 96);
    GraphTarget t = App().ScreenTarget(kWidth, kHeight);
    t.StoreLayout = true;
    App().DrawGraphOn(canvas, t);
  };
  draw();  // the first drawing after the load orders the rows
  int k = 0;
  for (auto _ : state) {
    App().Doc.Graph.MainTitle[0] = "Run " + std::to_string(++k);
    draw();
  }
}
void BM_Big21Redraw(benchmark::State& s) { Redraw(s, "big21.prn"); }
void BM_Huge21Redraw(benchmark::State& s) { Redraw(s, "huge21.prn"); }

BENCHMARK(BM_Big21ExportPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Big21ExportPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Big21ExportSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Big21PrintGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Big21Redraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Huge21ExportPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Huge21Redraw)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
