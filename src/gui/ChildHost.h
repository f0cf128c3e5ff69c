// What a child window (data, text or graph) tells the window that holds it.  The children
// know this and nothing else of the main frame.
#pragma once
#include <QPoint>

#include "graph/GraphMouse.h"

class QWidget;

enum class ChildClass { None, Data, Text, Graph };

class ChildHost {
public:
  // A data or text window is going; a data window's series has already left the series list.
  virtual void ChildDestroyed(QWidget* child) = 0;
  // The right button in a data or graph window: its pop-up menu at globalPos.
  virtual void PopupMenuRequested(QWidget* child, QPoint globalPos) = 0;
  // A left click on a region around the graph's plot: the dialog of that region.
  virtual void GraphRegionClicked(GraphClick region) = 0;

protected:
  ~ChildHost() = default;
};
