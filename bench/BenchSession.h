// The session of a benchmark program that runs without the forms (BenchSession.cpp).
#pragma once
#include "session/Session.h"

Session& App();
