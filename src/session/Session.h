// Process-wide state of the program in one place, so that tests can reset it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "axes/GraphSettings.h"
#include "base/ViewUpdates.h"
#include "files/Config.h"
#include "files/GraphFile.h"
#include "graph/GraphDraw.h"
#include "series/SeriesList.h"

struct Session : ViewUpdates {
  GraphSettings Graph;

  // Every open data window's series, in list order, and their numbers.
  SeriesList Series;

  // Preferences, and the configuration file that keeps them.
  Preferences Prefs;
  std::string ConfigPath = "Zorb32.cfg";

  int32_t NewRowCount = 0;
  std::string GraphFileName = "NoName.gra";
  bool NextSeriesRequested = false;
  bool GraphJustCreated = false;

  bool Closing = false;  // the main frame has started to close: no redraws on resize

  long double CalcX = 0;  // the calculator's X, the cell operations' K, stored in graph files

  // Graph-window globals: they belong to the screen, not to the graph.
  int32_t ScreenClass = 1024;
  int32_t GraphLeft = 100, GraphTop = 100, GraphWidth = 350, GraphHeight = 300;
  bool CondensedFontPresent = false;
  DrawnLayout LastLayout;
  std::array<bool, 10> FloatSettled{true, true, true, true, true, true, true, true, true, true};
  bool FloatMoving = false;

  // Links to the window layer; empty when the core runs alone (tests, batch).
  std::function<bool()> GraphWindowExists;
  std::function<void()> RedrawGraph;        // DrawGraph, when the graph window exists
  std::function<void()> EnsureGraphWindow;  // create or show the graph window

  // Creates a data window as New Data does (NewRowCount rows, a forced series number
  // honoured) and returns its series; the window owns it.
  std::function<SeriesRecord*()> NewDataWindow;
  // Frees the graph window and every data window, last first (and the text windows when the
  // flag is set), without asking.
  std::function<void(bool withText)> CloseAllWindows;
  // Closes one data window as the user would: it asks "Possible data loss. Continue?".
  std::function<void(SeriesRecord*)> CloseDataWindowAsked;
  // Closes one data window without asking (a load that failed gives back what it made).
  std::function<void(SeriesRecord*)> DiscardDataWindow;
  // Grid texts, captions or headers of some series were changed by a command: refresh views.
  std::function<void()> GridsChanged;
  // GraphFileName changed (the graph window's caption follows it).
  std::function<void()> GraphFileNameChanged;
  // Tiles the child windows vertically.
  std::function<void()> TileVertical;

  // What a graph file holds, in this session.
  GraphDocument Document() { return {Graph, Series, CalcX, Prefs, GraphFileName}; }

  // The graph window's drawing target of w x h with the preferences and screen globals.
  GraphTarget ScreenTarget(int32_t w, int32_t h) const;
  // The step before every drawing of the graph: brings the row order of every series up to
  // date and keeps in Graph what the display for target adjusts (AdjustForDisplay), as a
  // graph file saved after the graph was shown stores it.
  GraphDisplay PrepareDisplay(const GraphTarget& target);
  // PrepareDisplay, then the drawing onto canvas; for a target that stores its layout, the
  // mouse layout is kept in LastLayout.
  GraphLayout DrawGraphOn(Canvas& canvas, const GraphTarget& target);

  // NewDataWindow with rowCount rows (NewRowCount is left as it was); nullptr without windows.
  SeriesRecord* NewDataWindowOf(int32_t rowCount) {
    if (!NewDataWindow) return nullptr;
    const int32_t saved = NewRowCount;
    NewRowCount = rowCount;
    SeriesRecord* s = NewDataWindow();
    NewRowCount = saved;
    return s;
  }

  bool HasGraphWindow() const { return GraphWindowExists && GraphWindowExists(); }
  void Redraw() const override {
    if (RedrawGraph && HasGraphWindow()) RedrawGraph();
  }
  void EnsureGraph() const override {
    if (EnsureGraphWindow) EnsureGraphWindow();
  }
  void NotifyGridsChanged() const override {
    if (GridsChanged) GridsChanged();
  }
};
