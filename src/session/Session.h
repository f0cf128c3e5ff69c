// Process-wide state of the program in one place, so that tests can reset it: the document,
// the preferences, how the graph is shown on this screen, and the links to the windows.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "axes/Document.h"
#include "axes/GraphSettings.h"
#include "base/DocumentObserver.h"
#include "files/Config.h"
#include "files/GraphFile.h"
#include "graph/GraphDraw.h"
#include "graph/GraphView.h"
#include "series/SeriesList.h"
#include "session/UndoHistory.h"
#include "session/WindowFactory.h"

struct Session : DocumentObserver {
  Document Doc;
  // The changes made to the document that can be taken back (kept once attached).
  UndoHistory History;

  // Preferences, and the configuration file that keeps them.
  Preferences Prefs;
  std::string ConfigPath = "Zorb32.cfg";
  // The list of File ▸ Recent Files and the file dialogs' last folder (RecentFiles.h); empty
  // where nothing is kept from run to run (the core's tests, batch runs).
  std::string RecentFilesPath;

  bool GraphJustCreated = false;

  bool Closing = false;  // the main frame has started to close: no redraws on resize

  // How the graph is shown on this screen, and the graph window's place: they belong to the
  // screen, not to the document.
  GraphView View;
  int32_t GraphLeft = 100, GraphTop = 100, GraphWidth = 350, GraphHeight = 300;

  // The windows: made on request by Windows, told of changes through Views (the gui's
  // child-window manager for both).  Null when the core runs alone (tests, batch): then no
  // window is made and nobody is told.
  WindowFactory* Windows = nullptr;
  const DocumentObserver* Views = nullptr;

  // What a graph file holds: the document and the preferences it keeps.
  GraphDocument GraphFileView() { return {Doc.Graph, Doc.Series, Doc.CalcX, Prefs, Doc.GraphFileName}; }

  // The graph window's drawing target of w x h with the preferences and screen values.
  GraphTarget ScreenTarget(int32_t w, int32_t h) const { return View.ScreenTarget(w, h, Prefs.BarWidth); }
  // GraphView::PrepareDisplay and GraphView::DrawOn of the document.
  GraphDisplay PrepareDisplay(const GraphTarget& target) { return GraphView::PrepareDisplay(Doc, target); }
  GraphLayout DrawGraphOn(Canvas& canvas, const GraphTarget& target) { return View.DrawOn(canvas, target, Doc); }

  // The window requests, passed on to Windows; without windows none is made.
  SeriesRecord* NewDataWindow(int32_t rows) const { return Windows ? Windows->NewDataWindow(rows) : nullptr; }
  void CloseAllWindows(bool withText) const {
    if (Windows) Windows->CloseAllWindows(withText);
  }
  void CloseDataWindowAsked(SeriesRecord* s) const {
    if (Windows) Windows->CloseDataWindowAsked(s);
  }
  void DiscardDataWindow(SeriesRecord* s) const {
    if (Windows) Windows->DiscardDataWindow(s);
  }

  // What commands tell the session, passed on to Views.
  void NotifyGridsChanged() const override {
    if (Views) Views->NotifyGridsChanged();
  }
  void Redraw() const override {
    if (Views) Views->Redraw();
  }
  void EnsureGraph() const override {
    if (Views) Views->EnsureGraph();
  }
  void GraphFileNameChanged() const override {
    if (Views) Views->GraphFileNameChanged();
  }
  void GraphLoaded() const override {
    if (Views) Views->GraphLoaded();
  }
  // What the routines below tell the user, given on the desktop.
  void Report(const Notices& notices) const override { Tell(Plat(), notices); }
};
