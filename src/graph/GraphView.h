// How the document's graph is shown on this screen: the screen's values the drawing adapts
// to, the floating titles being moved, and what the latest drawing left for the mouse.  It
// belongs to the screen, not to the document: a graph file keeps none of it.
#pragma once
#include <array>
#include <cstdint>

#include "axes/Document.h"
#include "graph/GraphDraw.h"

struct GraphView {
  int32_t ScreenClass = 1024;  // the screen-size class, see ScreenClassOf
  bool CondensedFontPresent = false;
  DrawnLayout LastLayout;  // of the latest drawing in the graph window
  // Floating titles not settled (being moved with the mouse) are drawn in red.
  std::array<bool, 10> FloatSettled{true, true, true, true, true, true, true, true, true, true};
  bool FloatMoving = false;

  // The graph window's drawing target of w x h with these values and the bar width preference.
  GraphTarget ScreenTarget(int32_t w, int32_t h, int32_t barWidth) const;
  // The step before every drawing of the graph: brings the row order of every series up to
  // date and keeps in doc.Graph what the display for target adjusts (AdjustForDisplay), as a
  // graph file saved after the graph was shown stores it.
  static GraphDisplay PrepareDisplay(Document& doc, const GraphTarget& target);
  // PrepareDisplay, then the drawing onto canvas; for a target that stores its layout, the
  // mouse layout is kept in LastLayout.
  GraphLayout DrawOn(Canvas& canvas, const GraphTarget& target, Document& doc);
};
