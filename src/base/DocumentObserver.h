// How the views learn what a command changed: the one interface commands, file readers and
// dialogs tell.  The gui's child-window manager is the observer of a running program; a run
// without windows (tests, batch) has none, or one that counts.  Every notification does
// nothing by default.
#pragma once
#include "base/Notice.h"

class DocumentObserver {
public:
  virtual ~DocumentObserver() = default;
  // Cell texts, captions or headers of some series changed: refresh the data windows.
  virtual void NotifyGridsChanged() const {}
  // The graph must be drawn again (when the graph window is open).
  virtual void Redraw() const {}
  // The graph is to be seen: its window is made (when there is data) or brought to the front.
  virtual void EnsureGraph() const {}
  // The graph file's name changed (the graph window's caption follows it).
  virtual void GraphFileNameChanged() const {}
  // A graph file was loaded: the graph window is shown and the windows are tiled.
  virtual void GraphLoaded() const {}
  // What the user is to hear (beeps, error boxes), handed over by a routine below the command
  // layer at the moment it arises, so that a box keeps its place between the routine's other
  // steps (before a redraw, before the windows of a load are made).  The session gives them
  // on the desktop.
  virtual void Report(const Notices& /*notices*/) const {}
};
