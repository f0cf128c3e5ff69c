// The reference workload files for the benchmarks: read from $ZORBEL_WORKLOAD_DIR, else from
// the folder the target names in ZORBEL_WORKLOAD_DEFAULT; made by the generator in the shared
// workloads folder (see its README).
#pragma once
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <string>

#include "BenchSession.h"
#include "session/CoreWindows.h"
#include "session/SessionFiles.h"

inline std::string WorkloadPath(const char* name) {
  const char* dir = std::getenv("ZORBEL_WORKLOAD_DIR");
  return std::string(dir && *dir ? dir : ZORBEL_WORKLOAD_DEFAULT) + "/" + name;
}

// The benchmark session's windowless data windows.  Never destroyed: its series would reach
// into the program state after that is gone.
inline CoreWindows& BenchWindows() {
  static CoreWindows* w = new CoreWindows;
  return *w;
}

// huge21.prn (21 series of 100,000 noisy rows) opened once into App(); false, with the
// benchmark skipped and told why, when the file is missing or does not load.
inline bool LoadHuge21(benchmark::State& state) {
  static bool loaded = false;
  if (loaded) return true;
  const std::string path = WorkloadPath("huge21.prn");
  if (::access(path.c_str(), R_OK) != 0) {
    state.SkipWithError((path + " is missing: generate the workload (see BenchWorkload.h)").c_str());
    return false;
  }
  BenchWindows().Install(App());
  loaded = OpenDataFile(App(), path) && App().Doc.Series.size() == 21;
  if (!loaded) state.SkipWithError("huge21.prn did not load as 21 series");
  return loaded;
}
