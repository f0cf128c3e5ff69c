#include "base/Powers.h"

#include <cmath>

#include "base/NumberText.h"

long double Power(long double base, long double exponent) {
  // Powers of ten with integer exponents feed the decade labels and bounds: exp(n ln 10)
  // drifts in the last bits, and the library power misses 10^-2 by one unit in the last
  // place; reading "1e-2" gives the long double nearest to 0.01.
  if (base == 10.0L && exponent == std::nearbyint(exponent) && std::fabs(exponent) < 5000)
    return StrToLD(FormatC("1e%d", static_cast<int>(exponent)).c_str(), nullptr);
  return std::exp(exponent * std::log(base));
}

long double Log10(long double x) { return std::log(x) / std::log(10.0L); }
