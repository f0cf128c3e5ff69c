// The regression state of one series: model, coefficients, R², the sums of the last run,
// and the evaluation of the fitted curve.
#pragma once
#include <cstdint>
#include <vector>

// One row of a series: X, Y and the fitted Y, each with whether it holds a value.
struct DataRow {
  long double X = 0, Y = 0, YFit = 0;
  bool XValid = false, YValid = false, YFitValid = false;
  void AssignData(const DataRow& src) { *this = src; }
};

// The fit model; the values are the codes graph files store.  A hand-edited file may hold
// any other value, which counts as None.
enum class FitType : int32_t {
  None = 0,
  Linear = 1,  // polynomials of order 1..5
  Quadratic = 2,
  Cubic = 3,
  Quartic = 4,
  Quintic = 5,
  Power = 6,        // A x^B
  Exponential = 7,  // A e^(B x)
  NaturalLog = 8,   // A + B ln x
};

// True for the eight models (1..8); anything else is no fit.
constexpr bool IsFitModel(FitType t) { return t >= FitType::Linear && t <= FitType::NaturalLog; }
// The polynomial order of a model 1..5, 0 for the others.
constexpr int32_t PolynomialOrder(FitType t) {
  return t >= FitType::Linear && t <= FitType::Quintic ? static_cast<int32_t>(t) : 0;
}
// The power and exponential laws are fitted as a straight line through ln Y.
constexpr bool FitsLogOfY(FitType t) { return t == FitType::Power || t == FitType::Exponential; }
// The power and natural-log laws are fitted against ln X.
constexpr bool FitsLogOfX(FitType t) { return t == FitType::Power || t == FitType::NaturalLog; }

// What left the number range in a fit that cannot be done.
enum class FitRangeFault {
  None,
  Sums,          // the sums of powers of the data (u¹⁰ for a fifth order, say)
  Coefficient,   // one of A..F: too large, or too small to be anything but 0
  FittedValues,  // a fitted value at the series' own X, beyond what a cell holds
};

// What a run of RunFit came to.
enum class FitRun {
  NoModel,     // no model set: FitOk true, nothing else changed
  Refused,     // rows the model cannot take: beep set, FitOk false, nothing else changed
  OutOfRange,  // the fit needs a number outside the range: FitOk false, nothing else changed;
               // no beep, the caller says why (FitRangeMessage)
  Ran,         // fitted, or singular (beep set, FitOk false, coefficients 0): the rows hold the
               // fitted values
};

struct FitOutcome {
  FitRun run = FitRun::NoModel;
  FitRangeFault fault = FitRangeFault::None;  // with OutOfRange
  int coefficient = 0;                        // 0..5 for A..F, with FitRangeFault::Coefficient
  // The run calls for a beep: rows refused, or the solver found the data singular or its
  // law constant.  FitNotices gives it.
  bool beep = false;
};

class SeriesFit {
public:
  // Constant term first.  Polynomial: A + B x + C x² + D x³ + E x⁴ + F x⁵; power A x^B;
  // exponential A e^(B x); natural log A + B ln x.
  long double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
  long double RSquared = 0;
  long double SumX = 0, SumX2 = 0, SumX3 = 0, SumX4 = 0, SumX5 = 0, SumX6 = 0, SumX7 = 0, SumX8 = 0, SumX9 = 0,
              SumX10 = 0;
  long double SumY = 0, SumY2 = 0;
  long double SumXY = 0, SumX2Y = 0, SumX3Y = 0, SumX4Y = 0, SumX5Y = 0;
  long double N = 0;
  long double Det = 0;
  ::FitType FitType = FitType::None;
  bool FitOk = false;
  bool YFitDefined = true;

  // Fits FitType to the first count rows (the complete ones, sorted by X) and fills their
  // fitted Y.  Nothing is fitted without a model, for rows the model cannot take (too few
  // for the order, or X or Y not positive where it takes their logarithm), or when a number
  // of the fit lies outside the range; the fit and the rows then stay as they were.  A
  // singular fit is still a run: FitOk false, coefficients 0, fitted values from them.
  FitOutcome RunFit(std::vector<DataRow>& rows, int32_t count);
  // The fitted Y at the raw abscissa x; sets YFitDefined.  After a run, evaluated as the
  // solver found the law (see SolvedLaw) as long as A..F are the ones that run set.
  long double FittedY(long double x);
  // The same, telling in defined instead whether the law is defined at x (0 where it is not).
  long double FittedValue(long double x, bool& defined) const;

  // True when every number and setting of the two fits is the same to the bit (the law of
  // the last run included), so that one can stand in for the other.
  bool SameAs(const SeriesFit& o) const;

  // Determinants of Hankel matrices (entry (i, j) = s[i + j]) of order 3..6, and of general
  // matrices of order 3..6 given row by row.
  static long double HankelDet3(long double s0, long double s1, long double s2, long double s3, long double s4);
  static long double HankelDet4(const long double s[7]);
  static long double HankelDet5(const long double s[9]);
  static long double HankelDet6(const long double s[11]);
  static long double Det3(const long double m[9]);
  static long double Det4(const long double m[16]);
  static long double Det5(const long double m[25]);
  static long double Det6(const long double m[36]);

private:
  // The law of the last run in the variables the solver worked in: v = vc + 2^ev·Σ d_j t^j
  // with t = (u − uc)·2^−eu, u and v being X and Y or their logarithms as the model takes
  // them, |t| ≤ 1 over the data.  The sum A + B·x + … + F·x⁵ of the shown coefficients
  // cancels at large x: for x = 10⁶ + 0..9 and a fifth order, A is about 10²⁷ and the fitted
  // values about 5, so the monomial sum keeps no digit of them.  In t the terms are of the
  // size of the result and Horner's rule loses nothing.
  struct SolvedLaw {
    bool valid = false;
    ::FitType type = ::FitType::None;
    int order = 0;
    long double uc = 0, vc = 0;
    int eu = 0, ev = 0;
    long double d[6] = {};
    long double coef[6] = {};  // A..F as the run set them: the law stands for these only
  };
  SolvedLaw law_;
  // The (u, v) points of the run in progress, handed from RunFit to the solvers; emptied
  // when the run ends.
  std::vector<long double> U_, V_;
  bool Beeped_ = false;   // the solver of the run in progress calls for a beep
  int Underflowed_ = -1;  // the first coefficient of the run in progress that fell below the range

  // Polynomial solvers of order 1..5.  Det comes from the sums and N; the coefficients and
  // R² from the points of the current run (see SeriesFit.cpp for why).
  void SolveLinear();
  void SolveQuadratic();
  void SolveCubic();
  void SolveQuartic();
  void SolveQuintic();
  // Least squares of order m over U_ and V_ into the coefficients, R², FitOk and law_, with
  // the beeps of a singular system and of equal ordinates.
  void SolveOrder(int m);
  // True when the sums an order-m fit rests on are all finite.
  bool SumsFinite(int m) const;
  // Whether law_ belongs to the current model and coefficients, and its value at x (x > 0
  // where the model takes ln X).
  bool LawHolds() const;
  long double LawValue(long double x) const;
};
