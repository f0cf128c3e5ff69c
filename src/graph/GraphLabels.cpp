/*
 * Turns axis bounds and values into the texts of the scale numbers. FixedText and ScientificText
 * round on an 18-digit decimal string made by ToDecimal18, not on the binary value, and Increment
 * carries a round-up through those digits. TrimExponent then shortens the scientific form. The two
 * ScaleExponentForm rules measure each bound with DigitsOf on Magnitude, and either lower the
 * caller's decimals or ask for exponent form. ScaleLabel picks the matching text for one value.
 */
#include "graph/GraphLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/GraphSettings.h"
#include "base/NumberText.h"

namespace {
// |v| as 18 significant digits d1..d18 with |v| = d1.d2...d18 x 10^exp.
struct Decimal18 {
  std::string digits;
  int exp = 0;
  bool neg = false;
};

Decimal18 ToDecimal18(long double v) {
  Decimal18 d;
  d.neg = std::signbit(v);
  const std::string s = FormatC("%.17Le", std::fabs(v));  // "1.23456789012345678e+05"
  const auto e = s.find('e');
  // "%.17Le" gives one digit, the point and 17 more digits, so dropping the point at index 1
  // leaves exactly 18 digits. atoi reads the signed exponent after 'e'.
  d.digits = s.substr(0, 1) + s.substr(2, e - 2);
  d.exp = std::atoi(s.c_str() + e + 1);
  return d;
}

// Adds one unit to the last digit of a decimal digit string; true when it overflowed
// ("99" -> "00").
bool Increment(std::string& digits) {
  // An empty string has no digit to raise, so it counts as overflowed; FixedText relies on this
  // when it keeps no digits.
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

std::string SpecialText(long double v) {
  if (std::isnan(v)) return "NAN";
  return v > 0 ? "INF" : "-INF";
}

// Digits before the decimal point less one: Trunc(ln v / ln 10), kept within a range where
// the rule's integer arithmetic cannot overflow.
int64_t DigitsOf(long double v) {
  long double r = std::log(v) / std::log(10.0L);
  // The log of 0 is -inf, and NaN fails r > 0, so both become -1e6. The clamp keeps (digits + d +
  // 2) x T within int64.
  if (!std::isfinite(r)) r = r > 0 ? 1.0E6L : -1.0E6L;
  r = std::clamp(r, -1.0E6L, 1.0E6L);
  return static_cast<int64_t>(r);
}

// A zero bound counts as 1, that is zero digits, so its logarithm is never taken.
long double Magnitude(long double v) { return v == 0 ? 1.0L : std::fabs(v); }
}  // namespace

std::string FixedText(long double v, int32_t d) {
  if (!std::isfinite(v)) return SpecialText(v);
  if (std::fabs(v) >= 1.0E36L) return ScientificText(v);
  d = std::clamp<int32_t>(d, 0, 40);
  // n = |v| x 10^d rounded to an integer, as a digit string.
  std::string n;
  if (v == 0) {
    n = "0";
  } else {
    const Decimal18 dec = ToDecimal18(v);
    const int shift = dec.exp + 1 + d - 18;  // |v| x 10^d = digits x 10^shift
    if (shift >= 0) {
      n = dec.digits + std::string(static_cast<size_t>(shift), '0');
    } else {
      // Worked example: 0.006 with d = 2 has exp -3, shift -18 and keep 0. The empty string rounds
      // up on the digit 6 and overflows to "1", which is padded to "001" and given its point as
      // "0.01".
      const int keep = 18 + shift;
      // A keep below 0 means shift is at most -19, so |v| x 10^d is under 0.1 and rounds to zero.
      if (keep < 0) {
        n = "0";
      } else {
        n = dec.digits.substr(0, static_cast<size_t>(keep));
        if (dec.digits[static_cast<size_t>(keep)] >= '5' && Increment(n)) n.insert(0, "1");
        if (n.empty()) n = "0";
      }
    }
    // Leading zeros are stripped so that the width padding and the negative test below see a plain
    // number.
    const auto nz = n.find_first_not_of('0');
    n = nz == std::string::npos ? "0" : n.substr(nz);
  }
  // A value that rounds to zero loses its sign: -0.001 with d = 2 gives "0.00".
  const bool negative = std::signbit(v) && n != "0";
  // Padding to d + 1 digits guarantees a 0 before the point: n = "5" with d = 2 becomes "005",
  // then "0.05".
  if (n.size() < static_cast<size_t>(d) + 1) n.insert(0, static_cast<size_t>(d) + 1 - n.size(), '0');
  if (d > 0) n.insert(n.size() - static_cast<size_t>(d), ".");
  return negative ? "-" + n : n;
}

std::string ScientificText(long double v) {
  if (!std::isfinite(v)) return SpecialText(v);
  std::string two = "00";
  int exp = 0;
  bool neg = false;
  // Zero keeps "00" and exponent 0, which prints " 0.0E+0000".
  if (v != 0) {
    const Decimal18 dec = ToDecimal18(v);
    two = dec.digits.substr(0, 2);
    exp = dec.exp;
    neg = dec.neg;
    if (dec.digits[2] >= '5' && Increment(two)) {  // 9.96 -> 10 -> 1.0E+0001
      two = "10";
      ++exp;
    }
  }
  return FormatC("%c%c.%cE%c%04d", neg ? '-' : ' ', two[0], two[1], exp < 0 ? '-' : '+', std::abs(exp));
}

std::string TrimExponent(const std::string& text) {
  const size_t n = text.size();
  if (n < 6) return text;
  const size_t e = n - 6;
  auto digit = [&](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
  // Only a text that ends in exactly E, a sign and four digits is changed; anything else comes
  // back as it is.
  if (text[e] != 'E' || (text[e + 1] != '+' && text[e + 1] != '-') || !digit(e + 2) || !digit(e + 3) || !digit(e + 4) ||
      !digit(e + 5))
    return text;
  const std::string head = text.substr(0, e + 2);  // up to and with the sign
  if (text[e + 2] != '0') return text;
  if (text[e + 3] != '0') return head + text.substr(e + 3);
  if (text[e + 4] != '0') return head + text.substr(e + 4);
  if (text[e + 5] != '0') return head + text.substr(e + 5);
  return text.substr(0, e);
}

std::string DecadeLabel(int32_t n, bool exponentForm, bool spaced) {
  if (!exponentForm) return FormatNumber(Power(10.0L, n));
  if (n == 0) return "1";
  const std::string blank = spaced ? " " : "";
  return (n > 0 ? "1E+" : "1E") + blank + std::to_string(n);
}

bool XScaleExponentForm(long double hi, long double lo, int32_t tickCount, int32_t& d) {
  const long double q1 = Magnitude(hi), q2 = Magnitude(lo);
  // There is at least one interval, so 80 / t never divides by zero.
  const int64_t t = std::max<int32_t>(tickCount, 1);
  // Worked example: XMax 1e12, 20 intervals, 2 decimals: (12 + 2 + 2) x 20 = 320 does not
  // fit the 80 characters, and 80/20 - 12 - 2 = -10 decimals means exponent form.
  bool exponent = false;
  bool lowered = false;
  int64_t dp = 0;
  // Each bound's width, its digits plus decimals plus two, times T intervals must stay under 81.
  // The upper bound is tested first. Example: XMax 5000 with 10 intervals and 4 decimals gives (3
  // + 4 + 2) x 10 = 90, so d becomes 80/10 - 3 - 2 = 3.
  if ((DigitsOf(q1) + d + 2) * t < 81) {
    if ((DigitsOf(q2) + d + 2) * t < 81) {
      // Only when both bounds fit does magnitude alone, outside 1e-9 .. 1e9, choose exponent form.
      exponent = q1 > 1.0E9L || q2 > 1.0E9L || q1 < 1.0E-9L || q2 < 1.0E-9L;
    } else {
      dp = 80 / t - DigitsOf(q2) - 2;
      lowered = true;
    }
  } else {
    dp = 80 / t - DigitsOf(q1) - 2;
    lowered = true;
  }
  // Once the decimals are lowered, the magnitude test is not applied.
  if (lowered) {
    if (dp < 0)
      exponent = true;
    else
      d = static_cast<int32_t>(dp);
  }
  return exponent;
}

bool YScaleExponentForm(long double hi, long double lo, int32_t& d) {
  const long double q1 = Magnitude(hi), q2 = Magnitude(lo);
  bool exponent = false;
  // Both bounds are checked in turn, and the second is checked against decimals the first may
  // already have lowered: hi 123456 with d = 5 gives 5 + 5 > 9, so d becomes 4.
  for (long double q : {q1, q2}) {
    const int64_t digits = DigitsOf(q);
    if (digits + d > 9) {
      const int64_t dp = 9 - digits;
      if (dp < 0)
        exponent = true;
      else
        d = static_cast<int32_t>(dp);
    }
  }
  // Whatever the decimals, a bound beyond 1e10 or below 1e-10 forces exponent form.
  if (q1 > 1.0E10L || q2 > 1.0E10L || q1 < 1.0E-10L || q2 < 1.0E-10L) exponent = true;
  return exponent;
}

std::string ScaleLabel(long double v, bool exponentForm, int32_t decimals) {
  return exponentForm ? TrimExponent(ScientificText(v)) : FixedText(v, decimals);
}
