// The fit engine on rows: coefficients, R², sums and determinants of RunFit against exact
// least-squares answers, singular input and fits outside the range, and the fitted curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "ExpectNumbers.h"
#include "PlatformTestSupport.h"
#include "base/NumberText.h"
#include "fit/FitText.h"
#include "fit/SeriesFit.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// A run of RunFit: the fit, its rows, what it came to and whether it ran.
struct Run {
  SeriesFit fit;
  std::vector<DataRow> rows;
  FitOutcome outcome;
  bool ran = false;
};

// Fits type to rows read from X and Y texts, handed over as a series hands over its complete
// rows: sorted by X, equal X keeping their order.
Run Fitted(int32_t type, const Rows& xy) {
  Run r;
  for (const auto& [x, y] : xy) {
    DataRow row;
    row.XValid = TryParseNumber(x, row.X);
    row.YValid = TryParseNumber(y, row.Y);
    EXPECT_TRUE(row.XValid && row.YValid) << x << " " << y;
    r.rows.push_back(row);
  }
  std::stable_sort(r.rows.begin(), r.rows.end(), [](const DataRow& a, const DataRow& b) { return a.X < b.X; });
  r.fit.FitType = static_cast<FitType>(type);
  r.outcome = r.fit.RunFit(r.rows, static_cast<int32_t>(r.rows.size()));
  r.ran = r.outcome.run == FitRun::Ran;
  return r;
}

// The fit column a data window would show for the rows: the fitted values as FormatNumber
// writes them, "" where there is none.
std::vector<std::string> FitColumn(const Run& r) {
  std::vector<std::string> out;
  for (const DataRow& row : r.rows) out.push_back(row.YFitValid ? FormatNumber(row.YFit) : "");
  return out;
}

// Rows of a generating law at the given abscissas.
Rows Sampled(const std::vector<long double>& xs, const std::function<long double(long double)>& law) {
  Rows rows;
  for (long double x : xs) rows.push_back({Exact(x), Exact(law(x))});
  return rows;
}

std::vector<long double> Range(long double first, long double step, int count) {
  std::vector<long double> xs;
  for (int i = 0; i < count; ++i) xs.push_back(first + step * i);
  return xs;
}

}  // namespace

TEST(FitEngine, SumsAndDeterminantDescribeTheRun) {
  auto s = Fitted(1, {{"2", "5"}, {"1", "3"}});
  const SeriesFit& f = s.fit;
  EXPECT_EQ(f.N, 2);
  EXPECT_EQ(f.SumX, 3);
  EXPECT_EQ(f.SumX2, 5);
  EXPECT_EQ(f.SumX10, 1025);
  EXPECT_EQ(f.SumY, 8);
  EXPECT_EQ(f.SumY2, 34);
  EXPECT_EQ(f.SumXY, 13);
  EXPECT_EQ(f.SumX5Y, 163);
  EXPECT_EQ(f.Det, 1);  // 2·5 − 3·3

  // A parabola through (0,1), (1,2), (2,5), (3,10): moments 4, 6, 14, 36, 98.
  auto q = Fitted(2, {{"0", "1"}, {"1", "2"}, {"2", "5"}, {"3", "10"}});
  EXPECT_EQ(q.fit.Det, 80);
  ExpectRel(q.fit.A, 1, 1e-17L, "A");
  ExpectRel(q.fit.B, 0, 1e-17L, "B");
  ExpectRel(q.fit.C, 1, 1e-17L, "C");
}

// y = Σ c_k x^k sampled exactly at x = 0..20: every coefficient to better than 10 digits,
// and R² never above 1.
TEST(FitEngine, ExactFifthOrderPolynomials) {
  const std::vector<std::vector<long double>> polys = {
      {1, 1, 1, 1, 1, 1},
      {3, -2, 0.5L, -0.25L, 0.125L, -0.0078125L},
      {1000, -3, 0.25L, 0.0625L, -0.001953125L, 0.0001220703125L},
  };
  for (const auto& p : polys) {
    SCOPED_TRACE(Exact(p[0]));
    ResetTestPlatform();
    auto f = Fitted(5, Sampled(Range(0, 1, 21), [&](long double x) {
                      long double y = 0;
                      for (size_t k = p.size(); k-- > 0;) y = y * x + p[k];
                      return y;
                    }));
    ASSERT_TRUE(f.fit.FitOk);
    const long double got[6] = {f.fit.A, f.fit.B, f.fit.C, f.fit.D, f.fit.E, f.fit.F};
    for (size_t k = 0; k < 6; ++k) ExpectRel(got[k], p[k], 1e-11L, "coefficient");
    EXPECT_LE(f.fit.RSquared, 1);
    EXPECT_GE(f.fit.RSquared, 1 - 1e-18L);
    EXPECT_FALSE(f.outcome.beep);
  }
}

// Data that no polynomial of the order passes through, against the exact least-squares
// solution of the same (exactly representable) data, worked in rational arithmetic.
TEST(FitEngine, ScatteredDataMatchesExactLeastSquares) {
  {
    SCOPED_TRACE("fifth order, x = 0..20");
    Rows rows;
    for (int i = 0; i <= 20; ++i) {
      const long double x = i;
      const long double y = 1 + x + x * x + x * x * x + x * x * x * x + x * x * x * x * x + (i * 37 % 21) - 10;
      rows.push_back({Exact(x), Exact(y)});
    }
    auto f = Fitted(5, rows);
    ASSERT_TRUE(f.fit.FitOk);
    const long double want[6] = {-4.216783216783216783216783L, 4.249254160834454279063244L,
                                 0.3441892103051074648867084L, 1.047605702279951842477081L,
                                 0.9991603732113894989113726L, 0.9999851413897718918583099L};
    const long double got[6] = {f.fit.A, f.fit.B, f.fit.C, f.fit.D, f.fit.E, f.fit.F};
    for (size_t k = 0; k < 6; ++k) ExpectRel(got[k], want[k], 1e-10L, "coefficient");
    ExpectRel(1 - f.fit.RSquared, 3.616105620936424870823727E-11L, 1e-6L, "1 - R2");
  }
  {
    SCOPED_TRACE("straight line, x = 10^9 + 0..20");
    Rows rows;
    for (int i = 0; i <= 20; ++i) {
      const long double x = 1e9L + i;
      rows.push_back({Exact(x), Exact(x / 2 - 5e8L + ((i * 13 % 7) - 3) / 4.0L)});
    }
    auto f = Fitted(1, rows);
    ASSERT_TRUE(f.fit.FitOk);
    ExpectRel(f.fit.A, -493181818.1136363636363636L, 1e-15L, "A");
    ExpectRel(f.fit.B, 0.4931818181818181818181818L, 1e-15L, "B");
    ExpectRel(f.fit.RSquared, 0.9729132231404958677685950L, 1e-15L, "R2");
  }
}

// Power, exponential and logarithmic laws sampled far from x = 0 (years, timestamps).
TEST(FitEngine, LawsFarFromTheOrigin) {
  struct Case {
    const char* name;
    int32_t type;
    long double first, step;
    long double a, b;
    long double tol;
  };
  const Case cases[] = {
      {"power near 2000", 6, 2000, 1, 0.5L, 2, 1e-14L},
      {"exponential near 2000", 7, 2000, 1, 1.5L, 0.03L, 1e-14L},
      {"natural log near 2000", 8, 2000, 1, -7, 2, 1e-14L},
      {"power near 1e9", 6, 1e9L, 1e5L, 2.5L, 1.5L, 1e-12L},
      {"exponential near 1e9", 7, 1e9L, 1e5L, 3, 1e-7L, 1e-14L},
      {"natural log near 1e9", 8, 1e9L, 1e5L, 4, 3, 1e-13L},
      // ln X moves by 2·10⁻⁸ over the data while ln X and Y are held to ~10⁻¹⁸: the data
      // themselves carry only about ten digits of the law.
      {"natural log near 1e9, unit steps", 8, 1e9L, 1, 4, 3, 1e-8L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTestPlatform();
    auto law = [&](long double x) {
      if (c.type == 6) return c.a * std::pow(x, c.b);
      if (c.type == 7) return c.a * std::exp(c.b * x);
      return c.a + c.b * std::log(x);
    };
    auto f = Fitted(c.type, Sampled(Range(c.first, c.step, 21), law));
    ASSERT_TRUE(f.fit.FitOk);
    ExpectRel(f.fit.A, c.a, c.tol, "A");
    ExpectRel(f.fit.B, c.b, c.tol, "B");
    EXPECT_GE(f.fit.RSquared, 1 - 1e-15L);
    EXPECT_LE(f.fit.RSquared, 1);
    ExpectRel(f.rows[20].YFit, f.rows[20].Y, 1e-15L, "last fitted value");
  }
}

// Singular exactly when fewer distinct abscissas than coefficients exist; equal ordinates
// give the constant itself.
TEST(FitEngine, SingularAndEqualOrdinates) {
  struct Case {
    const char* name;
    int32_t type;
    Rows rows;
    bool fitOk;
    long double a, r2;
  };
  const Case cases[] = {
      {"cubic over three distinct X", 3, {{"1", "1"}, {"2", "5"}, {"3", "2"}, {"3", "4"}, {"1", "0"}}, false, 0, 0},
      {"fifth order over five distinct X",
       5,
       {{"0", "1"}, {"1", "2"}, {"2", "3"}, {"3", "5"}, {"4", "1"}, {"4", "2"}, {"0", "7"}},
       false,
       0,
       0},
      {"power over equal ln X", 6, {{"3", "1"}, {"3", "2"}}, false, 0, 0},
      {"equal X and equal Y", 2, {{"5", "1"}, {"5", "1"}, {"5", "1"}}, false, 0, 0},
      // Beside 10³⁰ the solver cannot tell 1..4 apart.  The least-squares cubic (exact, python
      // fractions) is 6.75 − 2.35x + 0.25x² − 2.5·10⁻³¹x³: at 10³⁰ its last two terms are
      // ±2.5·10⁵⁹ and cancel to 4, nothing extended precision can hold.  So it is singular, not
      // a success with coefficients made of rounding (A = 3, B = 6·10⁻¹¹, C = −6·10⁻⁴¹).
      {"cubic, four small X beside 10³⁰",
       3,
       {{"1", "5"}, {"2", "2"}, {"3", "3"}, {"4", "1"}, {"1.000000000000001e30", "4"}},
       false,
       0,
       0},
      // Equal ordinates still give the exact constant there.
      {"cubic, equal Y, four small X beside 10³⁰",
       3,
       {{"1", "5"}, {"2", "5"}, {"3", "5"}, {"4", "5"}, {"1e30", "5"}},
       true,
       5,
       1},
      {"quadratic, equal Y", 2, {{"0.1", "0.3"}, {"0.2", "0.3"}, {"0.7", "0.3"}}, true, 0.3L, 1},
      {"fifth order, equal Y", 5, Sampled(Range(1e9L, 1, 6), [](long double) { return 7.25L; }), true, 7.25L, 1},
      {"power, equal Y", 6, {{"1", "4"}, {"2", "4"}, {"8", "4"}}, true, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTestPlatform();
    auto f = Fitted(c.type, c.rows);
    EXPECT_EQ(f.fit.FitOk, c.fitOk);
    EXPECT_TRUE(f.ran);
    EXPECT_TRUE(f.outcome.beep);
    ExpectRel(f.fit.A, c.a, 1e-18L, "A");
    EXPECT_EQ(f.fit.B, 0);
    EXPECT_EQ(f.fit.C, 0);
    EXPECT_EQ(f.fit.F, 0);
    EXPECT_EQ(f.fit.RSquared, c.r2);
    for (const std::string& t : FitColumn(f)) EXPECT_EQ(t, c.fitOk ? FormatNumber(c.a) : "0");
  }
}

// A fit that needs a number outside the range is refused and says which: nothing changes,
// no beep from the engine (the command that ran it beeps with its message).  Never a column
// of zeros or a success with INF or NAN in it.
TEST(FitEngine, OutsideTheRangeIsRefusedAndChangesNothing) {
  using Fault = FitRangeFault;
  // Ordinates from e^11320 to e^11350: the fitted value at the last X, e^((7·11350 − 11320)/6)
  // = e^11355 ≈ 2.7E+4931, is beyond what a cell holds (ln 1E+4931 ≈ 11354.2).
  const Rows nearTop = {
      {"1", Exact(std::exp(11320.0L))}, {"2", Exact(std::exp(11350.0L))}, {"3", Exact(std::exp(11350.0L))}};
  struct Case {
    const char* name;
    int32_t type;
    Rows rows;
    Fault fault;
    int coefficient;
  };
  const Case cases[] = {
      {"line, X² beyond range", 1, {{"1e4900", "1"}, {"2e4900", "2"}}, Fault::Sums, 0},
      {"line, Y² beyond range", 1, {{"1", "1e4900"}, {"2", "-1e4900"}}, Fault::Sums, 0},
      {"fifth order, X^10 beyond range", 5, Sampled(Range(1e600L, 1e600L, 6), [](long double x) { return x; }),
       Fault::Sums, 0},
      // Sums beyond the range are refused also where the solver finds the system singular:
      // one X only, or three small X that the solver cannot tell apart beside 10⁴⁹²² (centred
      // on 5·10⁴⁹²¹, 1, 2 and 3 all round to −5·10⁴⁹²¹).
      {"line over one X, X² beyond range", 1, {{"1e4900", "1"}, {"1e4900", "2"}}, Fault::Sums, 0},
      {"cubic, small X beside X⁶ beyond range",
       3,
       {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"1e4922", "4"}},
       Fault::Sums,
       0},
      // A = e^−1000000 and e^+1000000.
      {"exponential factor underflows",
       7,
       {{"1000000", "1"}, {"1000001", "2.718281828459045235360287"}},
       Fault::Coefficient,
       0},
      {"exponential factor overflows",
       7,
       {{"1000000", "2.718281828459045235360287"}, {"1000001", "1"}},
       Fault::Coefficient,
       0},
      // ln Y against ln X near ln 10⁶ ≈ 13.8 rises by about 10⁵: A is about e^(−2.4·10⁶).
      {"power law on X near a million",
       6,
       {{"1000000", "2"}, {"1000001", "3"}, {"1000002", "5"}, {"1000003", "4"}, {"1000004", "6"}},
       Fault::Coefficient,
       0},
      // B = 1e−4900 / 10¹⁰⁰ is below the smallest extended value.
      {"line, slope below the range",
       1,
       {{"1e100", "1e-4900"}, {"2e100", "2e-4900"}, {"3e100", "4e-4900"}},
       Fault::Coefficient,
       1},
      {"exponential, fitted value beyond a cell", 7, nearTop, Fault::FittedValues, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTestPlatform();
    std::vector<DataRow> rows;
    for (const auto& [x, y] : c.rows) {
      DataRow row;
      row.XValid = TryParseNumber(x, row.X);
      row.YValid = TryParseNumber(y, row.Y);
      rows.push_back(row);
    }
    // The fit of an earlier run stays as it was.
    SeriesFit fit;
    fit.A = 7;
    fit.B = 3;
    fit.RSquared = 0.5L;
    fit.FitType = static_cast<FitType>(c.type);
    const FitOutcome o = fit.RunFit(rows, static_cast<int32_t>(rows.size()));
    EXPECT_EQ(o.run, FitRun::OutOfRange);
    EXPECT_EQ(o.fault, c.fault);
    EXPECT_EQ(o.coefficient, c.coefficient);
    EXPECT_FALSE(fit.FitOk);
    EXPECT_FALSE(o.beep);
    EXPECT_EQ(fit.A, 7);
    EXPECT_EQ(fit.B, 3);
    EXPECT_EQ(fit.RSquared, 0.5L);
    EXPECT_EQ(fit.N, 0);
    for (const DataRow& row : rows) EXPECT_FALSE(row.YFitValid);
  }
  EXPECT_EQ(FitRangeMessage({FitRun::OutOfRange, Fault::Coefficient, 0}),
            "The fit cannot be done: its coefficient A is outside the number range.");
  EXPECT_EQ(FitRangeMessage({FitRun::OutOfRange, Fault::Coefficient, 5}),
            "The fit cannot be done: its coefficient F is outside the number range.");
  EXPECT_EQ(FitRangeMessage({FitRun::OutOfRange, Fault::Sums, 0}),
            "The fit cannot be done: the sums of powers of its data are outside the number range.");
  EXPECT_EQ(FitRangeMessage({FitRun::OutOfRange, Fault::FittedValues, 0}),
            "The fit cannot be done: its fitted values are outside the number range.");
  // What the user hears: the run's own beep, and for a refusal a beep with its box.
  const Notice rangeBox = {true, "The fit cannot be done: its coefficient B is outside the number range.",
                           MsgType::Error};
  EXPECT_EQ(FitNotices({FitRun::OutOfRange, Fault::Coefficient, 1}), Notices{rangeBox});
  const Notice beep = {true, "", MsgType::Error};
  EXPECT_EQ(FitNotices({FitRun::OutOfRange, Fault::Coefficient, 1, true}), (Notices{beep, rangeBox}));
  EXPECT_EQ(FitNotices({FitRun::Refused, Fault::None, 0, true}), Notices{beep});
  EXPECT_TRUE(FitNotices({FitRun::Ran}).empty());
  {
    SCOPED_TRACE("logarithms bring huge values back in range");
    ResetTestPlatform();
    auto f = Fitted(8, {{"1e4900", "1"}, {"1e4901", "2"}});
    EXPECT_TRUE(f.fit.FitOk);
    ExpectRel(f.fit.B, 1 / std::log(10.0L), 1e-15L, "B");
    EXPECT_EQ(FitColumn(f), (std::vector<std::string>{"1", "2"}));
  }
}

// X = 10⁶ + 0..9: A + B·x + … + F·x⁵ cancels (A is about −1.2·10²⁷ for the fifth order,
// the values about 5), so the fitted values come from the law as the solver found it.  The
// references are the exact least-squares solutions, worked in python with fractions (the
// normal equations solved in rationals): the coefficients, R², the fitted values at the
// X of the data and the curve halfway between them.
TEST(FitEngine, LargeXFitColumnAndCurveMatchExactLeastSquares) {
  struct Ratio {
    long double num, den;
    long double Value() const { return num / den; }
  };
  struct Case {
    int32_t order;
    std::vector<Ratio> coef;
    Ratio r2;
    std::vector<Ratio> fit;  // at 10⁶ + i
    std::vector<Ratio> mid;  // at 10⁶ + i + 0.5
  };
  const Case cases[] = {
      {1,
       {{-4090898, 5}, {9, 11}},
       {2025, 2233},
       {{122, 55}, {167, 55}, {212, 55}, {257, 55}, {302, 55}, {347, 55}, {392, 55}, {437, 55}, {482, 55}, {527, 55}},
       {{289, 110}, {379, 110}, {469, 110}, {559, 110}, {59, 10}, {739, 110}, {829, 110}, {919, 110}, {1009, 110}}},
      {2,
       {{113629204569, 10}, {-1999937, 88}, {1, 88}},
       {4055, 4466},
       {{259, 110},
        {339, 110},
        {843, 220},
        {1013, 220},
        {27, 5},
        {342, 55},
        {1553, 220},
        {1743, 220},
        {969, 110},
        {1069, 110}},
       {{4779, 1760},
        {6079, 1760},
        {7419, 1760},
        {8799, 1760},
        {929, 160},
        {11679, 1760},
        {13179, 1760},
        {14719, 1760},
        {16299, 1760}}},
      {3,
       {{-43706826928671318.0L, 5}, {3750030500160, 143}, {-15000061, 572}, {5, 572}},
       {26470, 29029},
       {{1526, 715},
        {2256, 715},
        {261, 65},
        {6817, 1430},
        {3906, 715},
        {4401, 715},
        {4931, 715},
        {11067, 1430},
        {6246, 715},
        {646, 65}},
       {{61047, 22880},
        {82417, 22880},
        {100707, 22880},
        {819, 160},
        {929, 160},
        {11469, 1760},
        {167067, 22880},
        {17087, 2080},
        {212967, 22880}}},
      {4,
       {{-9615575176009619353143.0L, 2},
        {11000163500677501135.0L, 572},
        {-66000654001355, 2288},
        {22000109, 1144},
        {-1, 208}},
       {53303, 58058},
       {{551, 286},
        {75, 22},
        {219, 52},
        {2707, 572},
        {1503, 286},
        {1701, 286},
        {3925, 572},
        {4539, 572},
        {2571, 286},
        {253, 26}},
       {{101853, 36608},
        {141589, 36608},
        {164253, 36608},
        {1275, 256},
        {1427, 256},
        {17961, 2816},
        {270429, 36608},
        {2171, 256},
        {344925, 36608}}},
      {5,
       {{-5769384616880250961551886704.0L, 5},
        {20625440003208133875009599.0L, 3575},
        {-3300052800256650355.0L, 286},
        {66000704001711, 5720},
        {-375002, 65},
        {3, 2600}},
       {26701, 29029},
       {{1328, 715},
        {2553, 715},
        {21, 5},
        {3293, 715},
        {3708, 715},
        {4302, 715},
        {4997, 715},
        {5682, 715},
        {6312, 715},
        {49, 5}},
       {{535401, 183040},
        {723851, 183040},
        {12381, 2816},
        {1245, 256},
        {1427, 256},
        {18291, 2816},
        {273729, 36608},
        {139669, 16640},
        {130653, 14080}}},
  };
  const char* ys[10] = {"2", "3", "5", "4", "6", "5", "7", "9", "8", "10"};
  Rows rows;
  for (int i = 0; i < 10; ++i) rows.push_back({std::to_string(1000000 + i), ys[i]});
  for (const Case& c : cases) {
    SCOPED_TRACE("order " + std::to_string(c.order));
    auto f = Fitted(c.order, rows);
    ASSERT_TRUE(f.fit.FitOk);
    // The shown coefficients stay those of A + B·x + …: right to about 14 digits.
    const long double coef[6] = {f.fit.A, f.fit.B, f.fit.C, f.fit.D, f.fit.E, f.fit.F};
    for (size_t k = 0; k < c.coef.size(); ++k) ExpectRel(coef[k], c.coef[k].Value(), 1e-12L, "coefficient");
    ExpectRel(f.fit.RSquared, c.r2.Value(), 1e-17L, "R2");
    for (size_t i = 0; i < 10; ++i) {
      ExpectRel(f.rows[i].YFit, c.fit[i].Value(), 1e-17L, "fitted value");
      EXPECT_EQ(FormatNumber(f.rows[i].YFit), FormatNumber(c.fit[i].Value())) << i;
    }
    for (size_t i = 0; i < 9; ++i)
      ExpectRel(f.fit.FittedY(1000000.5L + static_cast<long double>(i)), c.mid[i].Value(), 1e-17L, "curve");
  }
}

// A copy of a fit evaluates as the original; coefficients set by hand (a graph file read
// without its fit) are evaluated as they stand.
TEST(FitEngine, CopiesAndHandSetCoefficients) {
  Rows rows;
  for (int i = 0; i < 10; ++i) rows.push_back({std::to_string(1000000 + i), std::to_string(i * i % 7)});
  auto f = Fitted(5, rows);
  ASSERT_TRUE(f.fit.FitOk);
  SeriesFit copy;
  copy = f.fit;
  const SeriesFit built(f.fit);
  for (long double x : {1000000.0L, 1000003.25L, 1000009.0L}) {
    EXPECT_EQ(copy.FittedY(x), f.fit.FittedY(x));
    EXPECT_EQ(built.A, f.fit.A);
  }
  copy.A = 1;
  copy.B = 2;
  copy.C = copy.D = copy.E = copy.F = 0;
  EXPECT_EQ(copy.FittedY(1000000), 2000001);
  copy.FitType = FitType::Exponential;
  copy.B = 0.5L;
  ExpectRel(copy.FittedY(2), std::exp(1.0L), 1e-18L, "A e^(B x)");
}

// RunFit works on the rows it is given: the first count of them, the rest untouched.
TEST(FitEngine, RunFitUsesTheFirstCountRows) {
  std::vector<DataRow> rows(4);
  const long double xy[4][2] = {{1, 3}, {2, 5}, {3, 7}, {9, 100}};
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].X = xy[i][0];
    rows[i].Y = xy[i][1];
    rows[i].XValid = rows[i].YValid = true;
  }
  SeriesFit f;
  EXPECT_EQ(f.RunFit(rows, 3).run, FitRun::NoModel);
  EXPECT_TRUE(f.FitOk);
  EXPECT_FALSE(rows[0].YFitValid);

  f.FitType = FitType::Linear;
  ASSERT_EQ(f.RunFit(rows, 3).run, FitRun::Ran);
  EXPECT_TRUE(f.FitOk);
  EXPECT_EQ(f.N, 3);
  ExpectRel(f.A, 1, 1e-18L, "A");
  ExpectRel(f.B, 2, 1e-18L, "B");
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(rows[i].YFitValid);
    ExpectRel(rows[i].YFit, rows[i].Y, 1e-18L, "fitted Y");
  }
  EXPECT_FALSE(rows[3].YFitValid);

  // Too few rows for the order: a beep, FitOk false, the rows as they were.
  f.FitType = FitType::Cubic;
  
  const FitOutcome refused = f.RunFit(rows, 3);
  EXPECT_EQ(refused.run, FitRun::Refused);
  EXPECT_FALSE(f.FitOk);
  EXPECT_TRUE(refused.beep);
  ExpectRel(rows[0].YFit, 3, 1e-18L, "kept fitted Y");
}

TEST(FitEngine, YFitOutsideTheLogDomain) {
  SeriesFit f;
  f.A = 3;
  f.B = 2;
  for (FitType type : {FitType::Power, FitType::NaturalLog}) {
    f.FitType = type;
    EXPECT_EQ(f.FittedY(0), 0);
    EXPECT_FALSE(f.YFitDefined);
  }
  f.FitType = FitType::Exponential;
  EXPECT_EQ(f.FittedY(0), 3);
  EXPECT_TRUE(f.YFitDefined);
}

TEST(FitEngine, Determinants) {
  // Hilbert matrices are Hankel in s_k = 1/(k + 1); their determinants are known exactly.
  long double h[11];
  for (int k = 0; k < 11; ++k) h[k] = 1.0L / (k + 1);
  ExpectRel(SeriesFit::HankelDet3(h[0], h[1], h[2], h[3], h[4]), 1.0L / 2160, 1e-14L, "H3");
  ExpectRel(SeriesFit::HankelDet4(h), 1.0L / 6048000, 1e-12L, "H4");
  ExpectRel(SeriesFit::HankelDet5(h), 1.0L / 266716800000, 1e-10L, "H5");
  // Cofactor expansion cancels heavily on these: H6 keeps about eight digits.
  ExpectRel(SeriesFit::HankelDet6(h), 1.0L / 186313420339200000, 1e-6L, "H6");

  // An upper triangular matrix with its first two rows exchanged: minus the diagonal product.
  auto swapped = [](int n, long double* m) {
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) m[r * n + c] = c < r ? 0 : (c == r ? r + 2 : (r * 3 + c) % 5 - 2);
    for (int c = 0; c < n; ++c) std::swap(m[c], m[n + c]);
  };
  long double m[36];
  swapped(3, m);
  EXPECT_EQ(SeriesFit::Det3(m), -24);
  swapped(4, m);
  EXPECT_EQ(SeriesFit::Det4(m), -120);
  swapped(5, m);
  EXPECT_EQ(SeriesFit::Det5(m), -720);
  swapped(6, m);
  EXPECT_EQ(SeriesFit::Det6(m), -5040);
}
