// Axis bounds from the data ("Find", graph/FindScale.h), typed into the scale dialog, or
// rounded to round numbers with matching grids ("Auto").  Everything here acts on the
// settings it is given; the scale dialog only moves texts between its edits and these
// routines.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "axes/FindScale.h"
#include "axes/GraphSettings.h"
#include "base/DocumentObserver.h"

// Items of the "Multi-Scale" box, in their order.
enum MultiScaleItem : int32_t { MultiX = 0, MultiY = 1, MultiBoth = 2, MultiDisable = 3 };

// The scale dialog's bound texts and its multi-scale choice.
struct ScaleFields {
  PerAxis<std::string> Max, Min;
  int32_t MultiScale = MultiDisable;
};

// Takes the multi-scale choice and, for every axis that is not multi-scale, its two bound
// texts into the settings.  An empty text reads as 0; a text that is no number beeps and
// keeps that bound (the other texts are still read).  Equal bounds make the axis multi-scale.
// Returns the beeps.
[[nodiscard]] Notices ApplyScaleFields(GraphSettings& g, const ScaleFields& f);

// True when the item would put a logarithmic axis into multi-scale mode.  With both axes
// logarithmic every item counts, "Disable" included.
bool MultiScaleConflictsWithLog(const GraphSettings& g, int32_t item);

// A new selection f.MultiScale in the multi-scale box, by the user or by a command (byShow:
// the selection the dialog makes when it opens).  A conflicting choice beeps and falls back
// to "Disable", which counts as a new selection again when it differs; any other selection
// applies the fields (except the one made on opening) and redraws.  f.MultiScale holds the
// selection in force afterwards.
void MultiScaleSelected(GraphSettings& g, ScaleFields& f, bool byShow, const DocumentObserver& views);

struct AutoScaleResult {
  bool Done = false;   // false: equal bounds after finding, or a floating-point fault
  int32_t Passes = 0;  // passes of the search for a grid that divides the range
  bool Fault = false;  // an overflow: the command that asked goes no further
  Notices notices;     // the overflow's error box, for the caller to give
};

// Find, then round the bounds outward to round numbers and choose the grid, scale-number
// and decimal counts; the axis leaves multi-scale mode.  X keeps 4..10 major intervals; the
// Y axes accept 4..20 and share YMajorGrid/YMinorGrid, so the last one scaled decides the Y
// grid.  A range beyond the extended range shows "Floating point overflow." and leaves the
// found extent in place.
AutoScaleResult AutoScale(GraphSettings& g, const std::vector<SeriesRecord*>& series, Axis axis);
