// Fixture of the series tests: the series list and windowless data windows, reset before
// every test together with the scripted platform.
#pragma once
#include "PlatformTestSupport.h"
#include "SeriesFixture.h"

SeriesTestState& App();

// A series of rowCount rows whose first rows hold the given X and Y texts ("" = empty cell).
std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount,
                                         const std::vector<std::pair<std::string, std::string>>& xy = {});
