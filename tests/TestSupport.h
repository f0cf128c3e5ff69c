// Fixture of the session and gui tests: a scripted platform installed for every test, the
// session's windowless data windows and helpers that build series.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "series/SeriesRecord.h"
#include "session/CoreWindows.h"
#include "session/Session.h"

// The session of the test runner: core_main.cpp's, or in the form tests the session
// gui_main.cpp hands the windows.
Session& App();

// The windowless data windows of the current test (App().NewDataWindow creates into it).
CoreWindows& TestWindows();

// A series of rowCount rows whose first rows hold the given X and Y texts ("" = empty cell).
std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount,
                                         const std::vector<std::pair<std::string, std::string>>& xy = {});
