#include "base/Powers.h"

#include <cmath>

#include "base/NumberText.h"

long double Power(long double Base, long double Exponent) {
  // Powers of ten with integer exponents feed the decade labels and bounds: exp(n ln 10)
  // drifts in the last bits, and the library power misses 10^-2 by one unit in the last
  // place; reading "1e-2" gives the long double nearest to 0.01.
  if (Base == 10.0L && Exponent == std::nearbyint(Exponent) && std::fabs(Exponent) < 5000)
    return StrToLD(FormatC("1e%d", static_cast<int>(Exponent)).c_str(), nullptr);
  return std::exp(Exponent * std::log(Base));
}

long double Log10(long double X) { return std::log(X) / std::log(10.0L); }
