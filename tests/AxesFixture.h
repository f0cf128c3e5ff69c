// The state the axis and series-command tests share with the graph tests: the series
// fixture's list and windows, the graph settings, the calculator's X and the graph window as
// the commands see it.
#pragma once
#include <functional>

#include "SeriesFixture.h"
#include "axes/GraphSettings.h"

struct AxesTestState : SeriesTestState {
  GraphSettings Graph;
  long double CalcX = 0;  // the calculator's X, the cell operations' K
  // The graph window, as the operations see it.
  std::function<bool()> GraphWindowExists;
  std::function<void()> RedrawGraph;
  std::function<void()> EnsureGraphWindow;

  void Redraw() const override {
    SeriesTestState::Redraw();
    if (RedrawGraph && GraphWindowExists && GraphWindowExists()) RedrawGraph();
  }
  void EnsureGraph() const override {
    SeriesTestState::EnsureGraph();
    if (EnsureGraphWindow) EnsureGraphWindow();
  }
};
