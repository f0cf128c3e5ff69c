/*
 * TFitObj::YFIT gives the fit curve's value at x from A to F and FitType, and clears YFitDefined
 * where the law has no value.
 */
#include "fit/FitObj.h"

#include <cmath>

#include "graph/GraphSettings.h"

long double TFitObj::YFIT(long double x) {
  YFitDefined = true;
  if (FitType < 6) return B * x + A + C * x * x + D * x * x * x + E * x * x * x * x + F * x * x * x * x * x;
  if (FitType == 6) {
    if (x > 0) return A * Power(x, B);
    YFitDefined = false;
    return 0;
  }
  if (FitType == 7) return A * std::exp(B * x);
  // Any other type is taken as the log law; x ≤ 0 gives 0, undefined.
  if (x > 0) return std::log(x) * B + A;
  YFitDefined = false;
  return 0;
}
