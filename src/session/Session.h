// Process-wide state of the program in one place, so that tests can reset it: the document,
// the preferences, how the graph is shown on this screen and the requests to the windows.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "axes/Document.h"
#include "axes/GraphSettings.h"
#include "base/ViewUpdates.h"
#include "files/Config.h"
#include "files/GraphFile.h"
#include "graph/GraphDraw.h"
#include "graph/GraphView.h"
#include "series/SeriesList.h"

struct Session : ViewUpdates {
  Document Doc;

  // Preferences, and the configuration file that keeps them.
  Preferences Prefs;
  std::string ConfigPath = "Zorb32.cfg";

  bool GraphJustCreated = false;

  bool Closing = false;  // the main frame has started to close: no redraws on resize

  // How the graph is shown on this screen, and the graph window's place: they belong to the
  // screen, not to the document.
  GraphView View;
  int32_t GraphLeft = 100, GraphTop = 100, GraphWidth = 350, GraphHeight = 300;

  // Links to the window layer; empty when the core runs alone (tests, batch).
  std::function<bool()> GraphWindowExists;
  std::function<void()> RedrawGraph;        // DrawGraph, when the graph window exists
  std::function<void()> EnsureGraphWindow;  // create or show the graph window

  // Creates a data window of rows empty rows as New Data does (a forced series number
  // honoured) and returns its series; the window owns it.
  std::function<SeriesRecord*(int32_t rows)> NewDataWindow;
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

  // What a graph file holds: the document and the preferences it keeps.
  GraphDocument GraphFileView() { return {Doc.Graph, Doc.Series, Doc.CalcX, Prefs, Doc.GraphFileName}; }

  // The graph window's drawing target of w x h with the preferences and screen values.
  GraphTarget ScreenTarget(int32_t w, int32_t h) const { return View.ScreenTarget(w, h, Prefs.BarWidth); }
  // GraphView::PrepareDisplay and GraphView::DrawOn of the document.
  GraphDisplay PrepareDisplay(const GraphTarget& target) { return GraphView::PrepareDisplay(Doc, target); }
  GraphLayout DrawGraphOn(Canvas& canvas, const GraphTarget& target) { return View.DrawOn(canvas, target, Doc); }

  // NewDataWindow, or nullptr without windows.
  SeriesRecord* NewDataWindowOf(int32_t rows) { return NewDataWindow ? NewDataWindow(rows) : nullptr; }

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
