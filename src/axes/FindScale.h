// Axis bounds from the data: the extent of every series on an axis.
#pragma once
#include <vector>

#include "axes/GraphSettings.h"

class SeriesRecord;

// Sets one axis to the extent of the data of the series on it (the Y axes take the series on
// their side), after bringing the series' row order up to date.  With no data the bounds
// become 0 and 0.  The multi-scale modes are not touched.
void FindScale(GraphSettings& g, const std::vector<SeriesRecord*>& series, Axis axis);
// The three axes in one pass over the series.
void FindAllScales(GraphSettings& g, const std::vector<SeriesRecord*>& series);
// FindScale of series whose order is current (OrderRows), which it only reads.
void FindScaleOfOrdered(GraphSettings& g, const std::vector<SeriesRecord*>& series, Axis axis);
