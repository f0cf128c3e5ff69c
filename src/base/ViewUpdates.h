// What a command tells the windows after it changed series or settings.  The session passes
// these on to the open windows; a run without windows (tests, batch) ignores them.
#pragma once

class ViewUpdates {
public:
  virtual ~ViewUpdates() = default;
  // Cell texts, captions or headers of some series changed: refresh the data windows.
  virtual void NotifyGridsChanged() const {}
  // The graph must be drawn again (when the graph window is open).
  virtual void Redraw() const {}
  // Create or show the graph window.
  virtual void EnsureGraph() const {}
};
