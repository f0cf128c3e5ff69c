// The texts of the fit models: the fit list's names, the sample equations, the lines of
// coefficients, and why a fit cannot be done.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/Notice.h"
#include "fit/SeriesFit.h"

// The fit list's items; the index is the fit type.
extern const std::array<const char*, 9> FitTypeNames;
// The equation of a fit type: "" for none, "Y = A + B*X" … "Y = A + B*Ln(X)".
std::string SampleEquation(int32_t fitType);
// The coefficient lines A … F and the R² line of a fit ("A = 1", …, "R^2 = 1"); the lines a
// fit type does not use, and all of them for type 0, are empty.
std::array<std::string, 7> CoefficientLines(int32_t fitType, long double a, long double b, long double c, long double d,
                                            long double e, long double f, long double r2);
// Why a fit that left the number range cannot be done, e.g. "The fit cannot be done: its
// coefficient A is outside the number range."
std::string FitRangeMessage(const FitOutcome& o);
// What the user hears of a fit run: its beep, then for a fit outside the range a beep and
// FitRangeMessage in an error box.
Notices FitNotices(const FitOutcome& o);
