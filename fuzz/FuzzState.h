// A fresh program state for every fuzz input: no series, default settings, windowless data
// windows and the silent platform.
#pragma once
#include <string>

#include "series/SeriesRecord.h"
#include "session/Session.h"

// The fuzz target's session (FuzzState.cpp).
Session& App();

void FreshFuzzState();

// Grid texts of every open series, for comparing two loads.
std::string GridDump();
