// Fixture of the calculator tests: the program's X the engine mirrors, reset before every
// test together with the scripted platform.
#pragma once
#include "PlatformTestSupport.h"

struct CalcTestState {
  long double CalcX = 0;  // the calculator's X, as the session keeps it
};

CalcTestState& App();
