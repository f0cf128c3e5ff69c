// Fixture of the graph tests.  Those layers take their state as arguments,
// so these tests need no program session: App() here is a small state of the same shape
// (the series fixture's list and windows, settings, screen values and the layout of the
// latest drawing), reset before every test together with the scripted platform.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "AxesFixture.h"
#include "PlatformTestSupport.h"
#include "graph/GraphDraw.h"

struct GraphTestState : AxesTestState {
  struct {
    int32_t BarWidth = 1, PrinterStyle = 0;
  } Prefs;
  int32_t ScreenClass = 1024;
  bool CondensedFontPresent = false;
  std::string GraphFileName = "NoName.gra";
  DrawnLayout LastLayout;
  std::array<bool, 10> FloatSettled{true, true, true, true, true, true, true, true, true, true};
  bool FloatMoving = false;

  GraphTarget ScreenTarget(int32_t w, int32_t h) const;
  // PrepareDisplay and DrawGraph of Graph and the series; keeps the mouse layout.
  GraphLayout DrawGraphOn(Canvas& canvas, const GraphTarget& target);
};

GraphTestState& App();

// A series of rowCount rows whose first rows hold the given X and Y texts ("" = empty cell).
std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount,
                                         const std::vector<std::pair<std::string, std::string>>& xy = {});
