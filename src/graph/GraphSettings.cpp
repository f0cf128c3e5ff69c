#include "graph/GraphSettings.h"

#include <cmath>

#include "base/NumberText.h"

void ResetGraphSettings(GraphSettings& g) {
  const bool keepExp = g.LogLabelsExp;
  g = GraphSettings();
  g.LogLabelsExp = keepExp;
}

long double Power(long double Base, long double Exponent) {
  // Powers of ten with integer exponents feed the decade labels and bounds: exp(n ln 10)
  // drifts in the last bits, and the library power misses 10^-2 by one unit in the last
  // place; reading "1e-2" gives the long double nearest to 0.01.
  if (Base == 10.0L && Exponent == std::nearbyint(Exponent) && std::fabs(Exponent) < 5000)
    return StrToLD(FormatC("1e%d", static_cast<int>(Exponent)).c_str(), nullptr);
  return std::exp(Exponent * std::log(Base));
}

long double Log10(long double X) { return std::log(X) / std::log(10.0L); }

int32_t FitFallback(int32_t t) {
  if (t == 3 || t == 6) return 1;
  if (t == 7) return 2;
  return t;
}

int32_t FitPromotion(int32_t t) {
  if (t == 1 || t == 4) return 3;
  if (t == 2 || t == 5) return 7;
  return t;
}
