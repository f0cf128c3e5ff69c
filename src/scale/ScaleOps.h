// Axis bounds from the data ("Find") and rounded to round numbers ("Auto").
#pragma once

// Each Find sets one axis to the extent of the data (every series prepared ascending first);
// with no data the bounds become 0 and 0.  The multi-scale modes are not touched.
void FindXScale();
void FindYLScale();  // over the series on the left axis
void FindYRScale();  // over the series on the right axis
void FindAllScales();
