// Comparing extended values in tests, with the values shown to the last digit on failure.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/NumberText.h"

// Text that reads back as exactly x.
inline std::string Exact(long double x) { return FormatC("%.21Le", x); }

// |got − want| ≤ tol·|want| (absolute when want is 0).
inline void ExpectRel(long double got, long double want, long double tol, const char* what) {
  const long double scale = want == 0 ? 1 : std::fabs(want);
  EXPECT_LE(std::fabs(got - want), tol * scale) << what << ": got " << Exact(got) << ", want " << Exact(want);
}
