// Fixture of the session and gui tests: a scripted platform installed for every test, the
// session's windowless data windows and helpers that build series.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "session/Session.h"
#include "base/ScriptedPlatform.h"
#include "series/SeriesRecord.h"

// The scripted platform that every test runs against (reset before each test).
ScriptedPlatform& TestPlatform();

#include "session/CoreWindows.h"

// The session of the test runner: core_main.cpp's, or in the form tests the forms' session
// that gui_main.cpp installs.
Session& App();

// The windowless data windows of the current test (App().NewDataWindow creates into it).
CoreWindows& TestWindows();

// Fresh program state: no series, default settings and preferences, the scripted platform.
void ResetTestState();

// A series of rowCount rows whose first rows hold the given X and Y texts ("" = empty cell).
std::unique_ptr<SeriesRecord> MakeSeries(int32_t rowCount,
                                         const std::vector<std::pair<std::string, std::string>>& xy = {});
