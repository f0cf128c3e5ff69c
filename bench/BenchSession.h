// The session of a benchmark program that runs without windows (BenchSession.cpp).
#pragma once
#include "session/Session.h"

Session& App();
