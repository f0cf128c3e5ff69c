// Fixtures of the fit, series, graph and operations tests.  Those layers take their state as arguments,
// so these tests need no program session: App() here is a small state of the same shape
// (settings, series list, screen values and the layout of the latest drawing), reset before
// every test together with the scripted platform.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ScriptedPlatform.h"
#include "graph/GraphDraw.h"
#include "series/SeriesList.h"

// The scripted platform that every test runs against (reset before each test).
ScriptedPlatform& TestPlatform();

struct LayerTestState : ViewUpdates {
  GraphSettings Graph;
  SeriesList DataWindows;
  struct {
    int32_t BarWidth = 1, PrinterStyle = 0;
  } Prefs;
  int32_t NewRowCount = 0;
  int32_t ScreenClass = 1024;
  bool CondensedFontPresent = false;
  std::string GraphFileName = "NoName.gra";
  DrawnLayout LastLayout;
  std::array<bool, 10> FloatSettled{true, true, true, true, true, true, true, true, true, true};
  bool FloatMoving = false;
  std::function<void()> GridsChanged;
  long double CalcX = 0;  // the calculator's X, the cell operations' K
  // The graph window, as the operations see it.
  std::function<bool()> GraphWindowExists;
  std::function<void()> RedrawGraph;
  std::function<void()> EnsureGraphWindow;

  // The series of windowless data windows, as the program's windows would own them.
  std::vector<std::unique_ptr<SeriesRecord>> Windows;
  SeriesRecord* NewDataWindow();  // NewRowCount rows
  SeriesRecord* NewDataWindowOf(int32_t rowCount);

  GraphTarget ScreenTarget(int32_t w, int32_t h) const;
  // DrawGraph of Graph and the series; keeps the adjusted settings and the mouse layout.
  GraphLayout DrawGraphOn(Canvas& canvas, const GraphTarget& target);

  void NotifyGridsChanged() const override {
    if (GridsChanged) GridsChanged();
  }
  void Redraw() const override {
    if (RedrawGraph && GraphWindowExists && GraphWindowExists()) RedrawGraph();
  }
  void EnsureGraph() const override {
    if (EnsureGraphWindow) EnsureGraphWindow();
  }
};

LayerTestState& App();

// Fresh state: no series, default settings, the scripted platform.
void ResetTestState();

// A series of rowCount rows whose first rows hold the given X and Y texts ("" = empty cell).
std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount,
                                         const std::vector<std::pair<std::string, std::string>>& xy = {});
