// The fit engine on rows: coefficients, R², sums and determinants of RunFit against exact
// least-squares answers, singular and overflowing input, and the fitted curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "ExpectNumbers.h"
#include "PlatformTestSupport.h"
#include "base/NumberText.h"
#include "fit/SeriesFit.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// A run of RunFit: the fit, its rows and whether it ran.
struct Run {
  SeriesFit fit;
  std::vector<DataRow> rows;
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
  r.ran = r.fit.RunFit(r.rows, static_cast<int32_t>(r.rows.size()));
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
    EXPECT_EQ(TestPlatform().beeps, 0);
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
      {"fifth order over five distinct X", 5,
       {{"0", "1"}, {"1", "2"}, {"2", "3"}, {"3", "5"}, {"4", "1"}, {"4", "2"}, {"0", "7"}}, false, 0, 0},
      {"power over equal ln X", 6, {{"3", "1"}, {"3", "2"}}, false, 0, 0},
      {"equal X and equal Y", 2, {{"5", "1"}, {"5", "1"}, {"5", "1"}}, false, 0, 0},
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
    EXPECT_EQ(TestPlatform().beeps, 1);
    ExpectRel(f.fit.A, c.a, 1e-18L, "A");
    EXPECT_EQ(f.fit.B, 0);
    EXPECT_EQ(f.fit.C, 0);
    EXPECT_EQ(f.fit.F, 0);
    EXPECT_EQ(f.fit.RSquared, c.r2);
    for (const std::string& t : FitColumn(f)) EXPECT_EQ(t, c.fitOk ? FormatNumber(c.a) : "0");
  }
}

// Sums, coefficients or fitted values beyond the extended range: a beep and a singular fit
// (coefficients 0, a column of zeros), never a success with INF or NAN in it.
TEST(FitEngine, OverflowIsNeverASuccess) {
  struct Case {
    const char* name;
    int32_t type;
    Rows rows;
  };
  const Case cases[] = {
      {"line, X² beyond range", 1, {{"1e4900", "1"}, {"2e4900", "2"}}},
      {"line, Y² beyond range", 1, {{"1", "1e4900"}, {"2", "-1e4900"}}},
      {"fifth order, X^10 beyond range", 5, Sampled(Range(1e600L, 1e600L, 6), [](long double x) { return x; })},
      {"exponential factor underflows", 7, {{"1000000", "1"}, {"1000001", "2.718281828459045235360287"}}},
      {"exponential factor overflows", 7, {{"1000000", "2.718281828459045235360287"}, {"1000001", "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTestPlatform();
    auto f = Fitted(c.type, c.rows);
    EXPECT_FALSE(f.fit.FitOk);
    EXPECT_TRUE(f.ran);
    EXPECT_EQ(TestPlatform().beeps, 1);
    for (long double v : {f.fit.A, f.fit.B, f.fit.C, f.fit.D, f.fit.E, f.fit.F, f.fit.RSquared}) EXPECT_EQ(v, 0);
    for (const std::string& t : FitColumn(f)) EXPECT_EQ(t, "0");
  }
  {
    SCOPED_TRACE("logarithms bring huge values back in range");
    ResetTestPlatform();
    auto f = Fitted(8, {{"1e4900", "1"}, {"1e4901", "2"}});
    EXPECT_TRUE(f.fit.FitOk);
    ExpectRel(f.fit.B, 1 / std::log(10.0L), 1e-15L, "B");
    EXPECT_EQ(FitColumn(f), (std::vector<std::string>{"1", "2"}));
  }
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
  EXPECT_FALSE(f.RunFit(rows, 3));  // no model
  EXPECT_TRUE(f.FitOk);
  EXPECT_FALSE(rows[0].YFitValid);

  f.FitType = FitType::Linear;
  ASSERT_TRUE(f.RunFit(rows, 3));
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
  const int beeps = TestPlatform().beeps;
  EXPECT_FALSE(f.RunFit(rows, 3));
  EXPECT_FALSE(f.FitOk);
  EXPECT_EQ(TestPlatform().beeps, beeps + 1);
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
