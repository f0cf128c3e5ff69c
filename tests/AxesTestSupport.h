// Fixture of the axes and series-command tests.  Those layers take their state as
// arguments, so App() here holds a Document and counting views, reset before every test
// together with the scripted platform.
#pragma once
#include "AxesFixture.h"
#include "PlatformTestSupport.h"

AxesTestState& App();

// A series of rowCount rows whose first rows hold the given X and Y texts ("" = empty cell).
std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount,
                                         const std::vector<std::pair<std::string, std::string>>& xy = {});
