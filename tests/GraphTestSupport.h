// Fixture of the graph tests.  That layer takes its state as arguments, so these tests need
// no program session: App() holds the program's own Document and GraphView, the two
// preferences the drawing reads, and views that count what they were told; it is reset
// before every test together with the scripted platform.
#pragma once
#include "AxesFixture.h"
#include "PlatformTestSupport.h"
#include "graph/GraphView.h"

struct GraphTestState : AxesTestState {
  GraphView View;
  struct {
    int32_t BarWidth = 1, PrinterStyle = 0;
  } Prefs;
};

GraphTestState& App();

// A series of rowCount rows whose first rows hold the given X and Y texts ("" = empty cell).
std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount,
                                         const std::vector<std::pair<std::string, std::string>>& xy = {});
