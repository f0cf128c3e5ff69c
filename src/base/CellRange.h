// The values a number cell can hold.
#pragma once
#include <cfloat>

// Data and graph files write an empty cell as MissingMarker and read every value from
// MissingThreshold upward back as an empty cell.
constexpr long double MissingMarker = 1.0E+4932L;
constexpr long double MissingThreshold = 9.999999999999999999E+4930L;

// A cell holds finite values below the threshold only, so that every value survives a save
// and a reload: 5E+4931 typed into a cell would come back empty.  Negative values of any
// size are fine (-1E+4932 reads back as itself).
constexpr bool CellCanHold(long double v) { return v < MissingThreshold && v >= -LDBL_MAX; }
