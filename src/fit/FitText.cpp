// The names, equations and coefficient lines the fit dialog and the data report show.
#include "fit/FitText.h"

#include "base/NumberText.h"

// Index 0 is no fit, 1 to 5 the polynomial orders, and 6 to 8 the power, exponential and log laws,
// in the same order as SampleEquation's table.
const std::array<const char*, 9> FitTypeNames = {"None",
                                                 "1st  Order Polynominal",
                                                 "2nd Order Polynominal",
                                                 "3rd  Order Polynominal",
                                                 "4th  Order Polynominal",
                                                 "5th  Order Polynominal",
                                                 "Power Fit",
                                                 "Exponential Fit",
                                                 "Natural Log Fit"};

std::string SampleEquation(int32_t t) {
  static const char* const eq[9] = {"",
                                    "Y = A + B*X",
                                    "Y = A + B*X + C*X^2",
                                    "Y = A + B*X + C*X^2 + D*X^3",
                                    "Y = A + B*X + C*X^2 + D*X^3 + E*X^4",
                                    "Y = A + B*X + C*X^2 + D*X^3 + E*X^4 + F*X^5",
                                    "Y = A*X^B",
                                    "Y = A*e^(B*X)",
                                    "Y = A + B*Ln(X)"};
  // A type outside 0..8 gives "" instead of reading past the table.
  return t >= 0 && t <= 8 ? eq[t] : "";
}

std::array<std::string, 7> CoefficientLines(int32_t t, long double a, long double b, long double c, long double d,
                                            long double e, long double f, long double r2) {
  std::array<std::string, 7> l;
  // Type 0 or an unknown type leaves all seven lines empty.
  if (t < 1 || t > 8) return l;
  l[0] = "A = " + FormatNumber(a);
  l[1] = "B = " + FormatNumber(b);
  // Polynomials of order 2..5 use one more coefficient per order.
  if (t >= 2 && t <= 5) l[2] = "C = " + FormatNumber(c);
  if (t >= 3 && t <= 5) l[3] = "D = " + FormatNumber(d);
  if (t >= 4 && t <= 5) l[4] = "E = " + FormatNumber(e);
  // Type 3 thus fills A to D and R², leaving E and F empty; the laws 6 to 8 fill only A, B and R².
  if (t == 5) l[5] = "F = " + FormatNumber(f);
  l[6] = "R^2 = " + FormatNumber(r2);
  return l;
}

std::string FitRangeMessage(const FitOutcome& o) {
  std::string what;
  switch (o.fault) {
    case FitRangeFault::Sums: what = "the sums of powers of its data are"; break;
    case FitRangeFault::Coefficient:
      what = std::string("its coefficient ") +
             static_cast<char>('A' + (o.coefficient >= 0 && o.coefficient < 6 ? o.coefficient : 0)) + " is";
      break;
    case FitRangeFault::FittedValues: what = "its fitted values are"; break;
    // No fault means no message: the empty string.
    case FitRangeFault::None: return std::string();
  }
  return "The fit cannot be done: " + what + " outside the number range.";
}

Notices FitNotices(const FitOutcome& o) {
  Notices told;
  if (o.beep) told.push_back(BeepNotice());
  // A refused run is heard only by its beep flag; the error box comes only with an out-of-range
  // run.
  if (o.run == FitRun::OutOfRange) told.push_back(ErrorNotice(FitRangeMessage(o), true));
  return told;
}
