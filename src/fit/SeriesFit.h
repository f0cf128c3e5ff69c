// The regression state of one series: model, coefficients, R², the sums of the last run,
// and the evaluation of the fitted curve.
#pragma once
#include <cstdint>
#include <vector>

class SeriesFit {
public:
  // Constant term first.  Polynomial: A + B x + C x² + D x³ + E x⁴ + F x⁵; power A x^B;
  // exponential A e^(B x); natural log A + B ln x.
  long double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
  long double RSquared = 0;
  long double SumX = 0, SumX2 = 0, SumX3 = 0, SumX4 = 0, SumX5 = 0, SumX6 = 0, SumX7 = 0,
              SumX8 = 0, SumX9 = 0, SumX10 = 0;
  long double SumY = 0, SumY2 = 0;
  long double SumXY = 0, SumX2Y = 0, SumX3Y = 0, SumX4Y = 0, SumX5Y = 0;
  long double N = 0;
  long double Det = 0;
  int32_t FitType = 0;  // 0 none, 1..5 polynomial order, 6 power, 7 exponential, 8 natural log
  bool FitOk = false;
  bool YFitDefined = true;
  int32_t SeriesNumber = 0;

  // Fits FitType to the owning series' complete rows and writes the fitted column.
  void RunFit();
  // The fitted Y at the raw abscissa x; sets YFitDefined.
  long double YFIT(long double x);

  // Polynomial solvers of order 1..5.  Det comes from the sums and N; the coefficients and R²
  // from the points of the current run (see SeriesFit.cpp for why).
  void LINEAR();
  void QUAD();
  void CUBIC();
  void FORTH();
  void FIFTH();

  // Determinants of Hankel matrices (entry (i, j) = s[i + j]) and of general matrices given
  // row by row.
  static long double MX33(long double s0, long double s1, long double s2, long double s3, long double s4);
  static long double MX44(const long double s[7]);
  static long double MX55(const long double s[9]);
  static long double MX66(const long double s[11]);
  static long double MX3(const long double m[9]);
  static long double MX4(const long double m[16]);
  static long double MX5(const long double m[25]);
  static long double MX6(const long double m[36]);

private:
  // The (u, v) points of the run in progress, handed from RunFit to the solvers; emptied
  // when the run ends.
  std::vector<long double> U_, V_;
  bool Beeped_ = false;  // the solver of the run in progress has beeped

  // Least squares of order m over U_ and V_ into the coefficients, R² and FitOk, with the
  // beeps of a singular system and of equal ordinates.
  void SolveOrder(int m);
  // True when the sums an order-m fit rests on are all finite.
  bool SumsFinite(int m) const;
  // A result that cannot be shown (overflowed sums, coefficients or fitted values) counts as
  // a singular fit: beep unless one was already sounded, FitOk false, coefficients 0.
  void DropResult(bool beep);
};
