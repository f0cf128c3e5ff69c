// The batch commands as whole processes on 21 series of 10,000 rows with markers and lines:
// --export to PDF, SVG and PNG, and --print-graph.  Each iteration starts the program, loads
// the graph file, draws and writes; the time is the process's wall time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSession.h"
#include "base/NumberText.h"
#include "files/GraphFile.h"
#include "series/SeriesRecord.h"
#include "session/CoreWindows.h"
#include "session/SessionFiles.h"

extern char** environ;

namespace {
constexpr int kRows = 10000;

// The graph file, written once per run into the temporary directory and removed at exit.
struct BigGraphFile {
  std::string path =
      (std::filesystem::temp_directory_path() / ("zorbel-bench-" + std::to_string(getpid()) + ".gra")).string();
  BigGraphFile() {
    CoreWindows windows;
    windows.Install(App());
    for (int k = 0; k < MaxSeries; ++k) {
      SeriesRecord& s = *App().NewDataWindow(kRows);
      for (int i = 0; i < kRows; ++i) {
        const double x = i * 0.01;
        s.SetCellText(1, i + 1, FormatC("%.6g", x));
        s.SetCellText(2, i + 1, FormatC("%.6g", std::sin(x * (0.05 + 0.01 * k)) * (10 + k) + 0.02 * k * x));
      }
    }
    WriteGraphFile(App(), path);
    windows.CloseAll();
    App() = Session();
  }
  ~BigGraphFile() { std::remove(path.c_str()); }
};

const std::string& BigGraph() {
  static const BigGraphFile file;
  return file.path;
}

void RunProgram(benchmark::State& state, std::vector<std::string> args) {
  const std::string graph = BigGraph();
  args.insert(args.begin(), ZORB32_PATH);
  args.push_back(graph);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, ZORB32_PATH, &fa, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) < 0 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&fa);
  std::remove(args[2].c_str());  // the output: args are the program, the command, OUT and FILE
}

std::string Out(const char* name) {
  return (std::filesystem::temp_directory_path() / ("zorbel-bench-" + std::to_string(getpid()) + name)).string();
}

void BM_ProcessExportPdf(benchmark::State& s) { RunProgram(s, {"--export", Out(".pdf")}); }
void BM_ProcessExportSvg(benchmark::State& s) { RunProgram(s, {"--export", Out(".svg")}); }
void BM_ProcessExportPng(benchmark::State& s) { RunProgram(s, {"--export", Out(".png")}); }
void BM_ProcessPrintGraph(benchmark::State& s) { RunProgram(s, {"--print-graph", Out("-page.pdf")}); }
// The load alone: the graph file written back, for the share of the times above.
void BM_ProcessLoadOnly(benchmark::State& s) { RunProgram(s, {"--export", Out("-copy.gra")}); }
BENCHMARK(BM_ProcessExportPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessExportSvg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessExportPng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessPrintGraph)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessLoadOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
