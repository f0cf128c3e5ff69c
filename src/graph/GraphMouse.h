// What a left click on the graph picture does, from the layout of the latest screen drawing:
// pick up or place a floating title, or open the dialog of the region hit.
#pragma once
#include <array>
#include <cstdint>

#include "base/Notice.h"
#include "graph/GraphDraw.h"

enum class GraphClick {
  Nothing,       // inside the plot, no title hit
  Redraw,        // a floating title was picked up or placed
  SeriesTitles,  // on the legend
  XTitles,       // on the X titles
  Scale,         // beside the plot or on the X scale numbers
  YTitles,       // above the plot, near the left edge or at the right
  MainTitles,    // above the plot, in the middle
};

// What a click on the graph picture works on: the layout of the latest screen drawing, the
// graph, and which floating title is being moved (its settled flag false, moving set).
struct GraphClickState {
  const DrawnLayout& layout;
  GraphSettings& graph;
  std::array<bool, 10>& floatSettled;
  bool& floatMoving;
};

// Handles a left click at (x, y) in picture coordinates.  Inside the plot it places the
// picked-up floating title, or picks up the title under the pointer; both change
// floatSettled/floatMoving (and the title's position) and ask for a redraw.  The beeps of a
// placing are added to told.
GraphClick GraphMouseDown(const GraphClickState& state, int32_t x, int32_t y, Notices& told);

// The floating title slot (0-based) whose text lies under (x, y), or -1.  Positions are
// mapped with the X and left Y bounds of the settings; unused slots are never hit.
int32_t FloatingTitleAt(const DrawnLayout& layout, const GraphSettings& g, int32_t x, int32_t y);

// Moves slot k (0-based) to the data position under (x, y), from the X and left Y bounds.
// A coordinate that cannot be worked out (no plot extent, a position that is not a finite
// number) beeps and keeps its old value.  Returns the beeps.
[[nodiscard]] Notices PlaceFloatingTitle(const DrawnLayout& layout, GraphSettings& g, int32_t k, int32_t x, int32_t y);
