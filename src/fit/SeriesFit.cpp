// The fit engine: least-squares regression of one series (polynomials of order 1 to 5 and
// the power, exponential and natural-log laws), R², and the fitted curve.
#include "fit/SeriesFit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "base/CellRange.h"
#include "base/Powers.h"

// How the coefficients are found
// ------------------------------
// The textbook route (sums of powers of u, the normal equations, Cramer's rule) squares the
// condition of the problem and then cancels.  Two examples in extended precision:
//   - y = 1 + x + x² + x³ + x⁴ + x⁵ sampled at x = 0..20: the 6×6 moment matrix holds
//     entries from 21 up to 2·10¹³ and its determinant is a difference of huge, nearly equal
//     terms; A comes back as 0.998 and, on similar data, R² as 1.00000003.
//   - a straight line over timestamps x = 10⁹ + 0..20: N·Σx² and (Σx)² are both about
//     4.4·10²⁰ and differ by 16170, only a few hundred times their rounding error, so the
//     slope keeps three digits.  The power, exponential and log laws go through the same
//     straight-line formula and fare the same.
// So the solver works on the points themselves:
//   1. u is centred on its mid-range c and scaled by a power of two, t = (u − c)·2^−eu with
//      |t| ≤ 1 (v likewise around its own mid-range), so every column of the least-squares
//      matrix [1 t t² … t^m] is of order 1 and the scaling itself adds no rounding;
//   2. Householder QR of that matrix, applied to v as well, gives the coefficients in t by
//      back substitution, with no squaring of the condition number;
//   3. R² = E / (E + SSE), where SSE is the squared length of the part of v the columns
//      cannot reach and E that of the part they explain beyond the constant; both come from
//      the same factorisation and the ratio stays within [0, 1];
//   4. the coefficients are shifted from powers of t to powers of s = u·2^−eu by a Taylor
//      shift and scaled back (exactly, by powers of two) to powers of u, since the program
//      shows A + B·u + C·u² + …; a coefficient that leaves the range in the scaling, or that
//      the shift makes infinite, is outside the range;
//   5. the fitted values and the curve are evaluated in t (SolvedLaw), not from A..F.
// The sums and Det are still accumulated from the moments: they describe the run.
// Whether the system is singular is decided exactly instead of by a determinant of rounded
// moments: it is when fewer distinct u than coefficients exist, or fewer distinct t.

namespace {

// Outcome of one least-squares solve of order m: v = vc + 2^ev·Σ d_j t^j, t = (u − uc)·2^−eu.
struct LsqResult {
  bool singular = true;
  bool constant = false;  // every v equal: vc is that value, every d_j 0
  long double uc = 0, vc = 0;
  int eu = 0, ev = 0;
  long double d[6] = {};
  long double rSquared = 0;
};

LsqResult SolveLeastSquares(const std::vector<long double>& u, const std::vector<long double>& v, int m) {
  LsqResult r;
  const size_t n = u.size();
  const size_t k = static_cast<size_t>(m) + 1;  // unknowns
  if (n < k || v.size() != n) return r;

  // One pass: extents, finiteness, equal ordinates and up to k distinct abscissas.
  long double seen[6];
  size_t distinct = 0;
  long double umin = u[0], umax = u[0], vmin = v[0], vmax = v[0];
  bool allEqualV = true;
  for (size_t i = 0; i < n; ++i) {
    if (!std::isfinite(u[i]) || !std::isfinite(v[i])) return r;
    umin = std::min(umin, u[i]);
    umax = std::max(umax, u[i]);
    vmin = std::min(vmin, v[i]);
    vmax = std::max(vmax, v[i]);
    if (v[i] != v[0]) allEqualV = false;
    if (distinct < k && std::find(seen, seen + distinct, u[i]) == seen + distinct) seen[distinct++] = u[i];
  }
  if (distinct < k) return r;
  r.singular = false;
  if (allEqualV) {
    // The exact least-squares answer: the constant itself, every other coefficient 0.
    r.constant = true;
    r.vc = v[0];
    r.rSquared = 1;
    return r;
  }

  // Halving before adding keeps c and the half-ranges finite even for values near the top
  // of the extended range.
  const long double uc = umin / 2 + umax / 2, uh = umax / 2 - umin / 2;
  const long double vc = vmin / 2 + vmax / 2, vh = vmax / 2 - vmin / 2;
  int eu = 0, ev = 0;
  std::frexp(uh, &eu);  // uh = f·2^eu with f in [0.5, 1): |u − c|·2^−eu ≤ 1
  std::frexp(vh, &ev);

  // Abscissas closer than the rounding of u − c give the same t: beside u = 10³⁰ (c = 5·10²⁹,
  // where extended values lie 2³⁵ apart) u = 1, 2, 3 and 4 all do.  Their rows of the matrix
  // are equal, so with fewer than k distinct t the system is singular as the solver holds it
  // and any solution of it would be rounding.  (Equal ordinates were answered exactly above.)
  distinct = 0;
  for (size_t i = 0; i < n && distinct < k; ++i) {
    const long double t = std::ldexp(u[i] - uc, -eu);
    if (std::find(seen, seen + distinct, t) == seen + distinct) seen[distinct++] = t;
  }
  if (distinct < k) {
    r.singular = true;
    return r;
  }

  // Column-major n × (k + 1): the powers of t, then the scaled v.
  std::vector<long double> a(n * (k + 1));
  auto col = [&](size_t j) { return a.data() + j * n; };
  for (size_t i = 0; i < n; ++i) {
    const long double t = std::ldexp(u[i] - uc, -eu);
    long double p = 1;
    for (size_t j = 0; j < k; ++j) {
      col(j)[i] = p;
      p *= t;
    }
    col(k)[i] = std::ldexp(v[i] - vc, -ev);
  }

  long double diag[6];
  for (size_t j = 0; j < k; ++j) {
    long double* x = col(j);
    long double norm2 = 0;
    for (size_t i = j; i < n; ++i) norm2 += x[i] * x[i];
    const long double norm = std::sqrt(norm2);
    if (!(norm > 0)) {
      r.singular = true;
      return r;
    }
    // Reflect x onto −sign(x_j)·|x|·e_j; the reflector w = x − alpha·e_j overwrites x.
    const long double alpha = x[j] > 0 ? -norm : norm;
    x[j] -= alpha;
    const long double tau = 1 / (-alpha * x[j]);  // 2 / (wᵀw)
    for (size_t l = j + 1; l <= k; ++l) {
      long double* y = col(l);
      long double s = 0;
      for (size_t i = j; i < n; ++i) s += x[i] * y[i];
      s *= tau;
      for (size_t i = j; i < n; ++i) y[i] -= s * x[i];
    }
    diag[j] = alpha;
  }

  // z = Qᵀv: z[0..m] feed the back substitution; the rest is the residual.
  const long double* z = col(k);
  long double explained = 0, residual = 0;
  for (size_t j = 1; j < k; ++j) explained += z[j] * z[j];
  for (size_t i = k; i < n; ++i) residual += z[i] * z[i];
  const long double total = explained + residual;
  r.rSquared = total > 0 ? explained / total : 1;

  long double* d = r.d;
  for (size_t jj = k; jj-- > 0;) {
    long double s = z[jj];
    for (size_t l = jj + 1; l < k; ++l) s -= col(l)[jj] * d[l];
    d[jj] = s / diag[jj];
  }
  r.uc = uc;
  r.vc = vc;
  r.eu = eu;
  r.ev = ev;
  return r;
}

// The coefficients of u⁰ … u^m of a solved law.  The Taylor shift works on the scaled
// variables, Σ d_j (s − γ)^j = Σ g_k s^k with s = u·2^−eu and γ = uc·2^−eu (for a line,
// d0 + d1·(s − γ) = (d0 − γ·d1) + d1·s), so that its terms stay of ordinary size; the exact
// scaling b_k = g_k·2^(ev − k·eu) then either fits the range or leaves it.  Returns the
// first k whose b_k fell below the range (nonzero, scaled to 0), or −1.
int MonomialCoefficients(const LsqResult& r, int m, long double b[6]) {
  long double g[6];
  for (int j = 0; j <= m; ++j) g[j] = r.d[j];
  const long double gamma = std::ldexp(r.uc, -r.eu);
  for (int i = 0; i < m; ++i)
    for (int j = m - 1; j >= i; --j) g[j] -= gamma * g[j + 1];
  int underflowed = -1;
  for (int j = 0; j <= m; ++j) {
    b[j] = std::ldexp(g[j], r.ev - j * r.eu);
    // The constant of v comes back on A; beside it a vanished 2^ev·g0 is only rounding.
    const bool vanished = g[j] != 0 && b[j] == 0 && !(j == 0 && r.vc != 0);
    if (vanished && underflowed < 0) underflowed = j;
  }
  b[0] += r.vc;
  return underflowed;
}

// Cofactor expansion helpers: the minor of an n×n matrix (row-major) without row r0 and
// column c0, row by row.
template <int Size>
void Minor(const long double* m, int r0, int c0, long double* out) {
  int o = 0;
  for (int r = 0; r < Size; ++r) {
    if (r == r0) continue;
    for (int c = 0; c < Size; ++c)
      if (c != c0) out[o++] = m[r * Size + c];
  }
}

// The Hankel matrix of order Size from its moments, row by row.
template <int Size>
void Hankel(const long double* s, long double* out) {
  for (int r = 0; r < Size; ++r)
    for (int c = 0; c < Size; ++c) out[r * Size + c] = s[r + c];
}

}  // namespace

long double SeriesFit::HankelDet3(long double s0, long double s1, long double s2, long double s3, long double s4) {
  return (s2 * s4 - s3 * s3) * s0 - (s1 * s4 - s2 * s3) * s1 + (s1 * s3 - s2 * s2) * s2;
}

long double SeriesFit::Det3(const long double m[9]) {
  const long double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], l = m[8];
  return (e * l - f * h) * a - (d * l - f * g) * b + (d * h - e * g) * c;
}

// General determinants: expansion along the first column.
long double SeriesFit::Det4(const long double m[16]) {
  long double sum = 0, minor[9];
  for (int i = 0; i < 4; ++i) {
    Minor<4>(m, i, 0, minor);
    const long double term = m[i * 4] * Det3(minor);
    sum += (i % 2 == 0) ? term : -term;
  }
  return sum;
}

long double SeriesFit::Det5(const long double m[25]) {
  long double sum = 0, minor[16];
  for (int i = 0; i < 5; ++i) {
    Minor<5>(m, i, 0, minor);
    const long double term = m[i * 5] * Det4(minor);
    sum += (i % 2 == 0) ? term : -term;
  }
  return sum;
}

long double SeriesFit::Det6(const long double m[36]) {
  long double sum = 0, minor[25];
  for (int i = 0; i < 6; ++i) {
    Minor<6>(m, i, 0, minor);
    const long double term = m[i * 6] * Det5(minor);
    sum += (i % 2 == 0) ? term : -term;
  }
  return sum;
}

// Hankel determinants: expansion along the first row.  The first and last minors are again
// Hankel (of the moments shifted by two and by one); the others are general.
long double SeriesFit::HankelDet4(const long double s[7]) {
  long double h[16], minor[9];
  Hankel<4>(s, h);
  long double sum = s[0] * HankelDet3(s[2], s[3], s[4], s[5], s[6]);
  for (int j = 1; j < 3; ++j) {
    Minor<4>(h, 0, j, minor);
    const long double term = s[j] * Det3(minor);
    sum += (j % 2 == 0) ? term : -term;
  }
  return sum - s[3] * HankelDet3(s[1], s[2], s[3], s[4], s[5]);
}

long double SeriesFit::HankelDet5(const long double s[9]) {
  long double h[25], minor[16];
  Hankel<5>(s, h);
  long double sum = s[0] * HankelDet4(s + 2);
  for (int j = 1; j < 4; ++j) {
    Minor<5>(h, 0, j, minor);
    const long double term = s[j] * Det4(minor);
    sum += (j % 2 == 0) ? term : -term;
  }
  return sum + s[4] * HankelDet4(s + 1);
}

long double SeriesFit::HankelDet6(const long double s[11]) {
  long double h[36], minor[25];
  Hankel<6>(s, h);
  long double sum = s[0] * HankelDet5(s + 2);
  for (int j = 1; j < 5; ++j) {
    Minor<6>(h, 0, j, minor);
    const long double term = s[j] * Det5(minor);
    sum += (j % 2 == 0) ? term : -term;
  }
  return sum - s[5] * HankelDet5(s + 1);
}

void SeriesFit::SolveOrder(int m) {
  const LsqResult r = SolveLeastSquares(U_, V_, m);
  if (r.singular) {
    Beeped_ = true;
    FitOk = false;
    return;  // the coefficients and RSquared stay 0
  }
  long double coef[6] = {};
  Underflowed_ = MonomialCoefficients(r, m, coef);
  long double* slot[6] = {&A, &B, &C, &D, &E, &F};
  for (int j = 0; j <= m; ++j) *slot[j] = coef[j];
  RSquared = r.rSquared;
  law_.valid = true;
  law_.type = FitType;
  law_.order = m;
  law_.uc = r.uc;
  law_.vc = r.vc;
  law_.eu = r.eu;
  law_.ev = r.ev;
  std::copy(r.d, r.d + 6, law_.d);
  if (r.constant) Beeped_ = true;
}

void SeriesFit::SolveLinear() {
  Det = N * SumX2 - SumX * SumX;
  SolveOrder(1);
  // The intercept of the linearised power or exponential law becomes its factor.
  if (FitOk && FitsLogOfY(FitType)) A = std::exp(A);
}

void SeriesFit::SolveQuadratic() {
  Det = HankelDet3(N, SumX, SumX2, SumX3, SumX4);
  SolveOrder(2);
}

void SeriesFit::SolveCubic() {
  const long double s[7] = {N, SumX, SumX2, SumX3, SumX4, SumX5, SumX6};
  Det = HankelDet4(s);
  SolveOrder(3);
}

void SeriesFit::SolveQuartic() {
  const long double s[9] = {N, SumX, SumX2, SumX3, SumX4, SumX5, SumX6, SumX7, SumX8};
  Det = HankelDet5(s);
  SolveOrder(4);
}

void SeriesFit::SolveQuintic() {
  const long double s[11] = {N, SumX, SumX2, SumX3, SumX4, SumX5, SumX6, SumX7, SumX8, SumX9, SumX10};
  Det = HankelDet6(s);
  SolveOrder(5);
}

bool SeriesFit::SumsFinite(int m) const {
  const long double moments[10] = {SumX, SumX2, SumX3, SumX4, SumX5, SumX6, SumX7, SumX8, SumX9, SumX10};
  const long double mixed[6] = {SumY, SumXY, SumX2Y, SumX3Y, SumX4Y, SumX5Y};
  for (int j = 0; j < 2 * m; ++j)
    if (!std::isfinite(moments[j])) return false;
  for (int j = 0; j <= m; ++j)
    if (!std::isfinite(mixed[j])) return false;
  return std::isfinite(SumY2);
}

bool SeriesFit::LawHolds() const {
  if (!law_.valid || law_.type != FitType) return false;
  const long double coef[6] = {A, B, C, D, E, F};
  return std::equal(coef, coef + 6, law_.coef);
}

long double SeriesFit::LawValue(long double x) const {
  const long double u = FitsLogOfX(law_.type) ? std::log(x) : x;
  const long double t = std::ldexp(u - law_.uc, -law_.eu);
  long double p = law_.d[law_.order];
  for (int j = law_.order; j-- > 0;) p = p * t + law_.d[j];
  const long double v = std::ldexp(p, law_.ev) + law_.vc;
  return FitsLogOfY(law_.type) ? std::exp(v) : v;
}

FitOutcome SeriesFit::RunFit(std::vector<DataRow>& rows, int32_t count) {
  FitOk = true;
  Beeped_ = false;
  // A type outside 1..8 can only come from a hand-edited graph file: it is taken as "None".
  if (!IsFitModel(FitType)) return {};
  const size_t n = static_cast<size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(rows.size())));

  bool allXPositive = true, allYPositive = true;
  for (size_t i = 0; i < n; ++i) {
    if (!(rows[i].X > 0)) allXPositive = false;
    if (!(rows[i].Y > 0)) allYPositive = false;
  }
  const bool domainOk = (!FitsLogOfX(FitType) || allXPositive) && (!FitsLogOfY(FitType) || allYPositive);
  const int32_t order = PolynomialOrder(FitType);
  const bool countOk = !(static_cast<int32_t>(n) - 1 < order || n < 2);
  if (!domainOk || !countOk) {
    FitOk = false;
    return {FitRun::Refused, FitRangeFault::None, 0, true};
  }
  // A fit that leaves the range is refused as well: everything goes back to this.
  const SeriesFit before = *this;
  auto outOfRange = [&](FitRangeFault fault, int coefficient) {
    const bool beeped = Beeped_;
    *this = before;
    FitOk = false;
    return FitOutcome{FitRun::OutOfRange, fault, coefficient, beeped};
  };

  SumX = SumX2 = SumX3 = SumX4 = SumX5 = SumX6 = SumX7 = SumX8 = SumX9 = SumX10 = 0;
  SumY = SumY2 = SumXY = SumX2Y = SumX3Y = SumX4Y = SumX5Y = 0;
  Det = 0;
  N = static_cast<long double>(n);

  const bool logU = FitsLogOfX(FitType);
  const bool logV = FitsLogOfY(FitType);
  U_.resize(n);
  V_.resize(n);
  long double* moments[10] = {&SumX, &SumX2, &SumX3, &SumX4, &SumX5, &SumX6, &SumX7, &SumX8, &SumX9, &SumX10};
  long double* mixed[5] = {&SumXY, &SumX2Y, &SumX3Y, &SumX4Y, &SumX5Y};
  for (size_t i = 0; i < n; ++i) {
    const long double u = logU ? std::log(rows[i].X) : rows[i].X;
    const long double v = logV ? std::log(rows[i].Y) : rows[i].Y;
    U_[i] = u;
    V_[i] = v;
    long double p = 1;
    for (int j = 0; j < 10; ++j) {
      p *= u;
      *moments[j] += p;
      if (j < 5) *mixed[j] += v * p;
    }
    SumY += v;
    SumY2 += v * v;
  }

  const int solved = order != 0 ? order : 1;  // the laws are straight lines in their logarithms
  // Sums outside the range refuse the fit whatever the solver would make of the points: a
  // singular verdict can rest on rounding (beside X = 10⁴⁹²², X = 1, 2 and 3 all centre to
  // the same value), and its column of zeros would hide that the data are out of range.
  if (!SumsFinite(solved)) {
    std::vector<long double>().swap(U_);
    std::vector<long double>().swap(V_);
    return outOfRange(FitRangeFault::Sums, 0);
  }

  A = B = C = D = E = F = 0;
  RSquared = 0;
  Underflowed_ = -1;
  law_ = SolvedLaw();
  switch (solved) {
    case 1: SolveLinear(); break;
    case 2: SolveQuadratic(); break;
    case 3: SolveCubic(); break;
    case 4: SolveQuartic(); break;
    default: SolveQuintic(); break;
  }
  std::vector<long double>().swap(U_);
  std::vector<long double>().swap(V_);

  // A singular fit has nothing more to check: its coefficients and values are 0.
  if (FitOk) {
    if (!std::isfinite(RSquared)) return outOfRange(FitRangeFault::Sums, 0);
    // The factor e^A of a power or exponential law can be neither 0 nor infinite; its
    // logarithm vanishing below the range only means a factor of 1.
    const long double coef[6] = {A, B, C, D, E, F};
    for (int j = 0; j < 6; ++j) {
      const bool vanished = j == Underflowed_ && !(j == 0 && logV);
      if (!std::isfinite(coef[j]) || vanished || (j == 0 && logV && A == 0))
        return outOfRange(FitRangeFault::Coefficient, j);
    }
    std::copy(coef, coef + 6, law_.coef);
  }

  // The fitted values go into cells, which hold no value from the empty-cell threshold up.
  std::vector<long double> fitted(n);
  for (size_t i = 0; i < n; ++i) {
    fitted[i] = FittedY(rows[i].X);
    if (!CellCanHold(fitted[i])) return outOfRange(FitRangeFault::FittedValues, 0);
  }
  for (size_t i = 0; i < n; ++i) {
    rows[i].YFitValid = true;
    rows[i].YFit = fitted[i];
  }
  return {FitRun::Ran, FitRangeFault::None, 0, Beeped_};
}

long double SeriesFit::FittedY(long double x) {
  bool defined = true;
  const long double y = FittedValue(x, defined);
  YFitDefined = defined;
  return y;
}

long double SeriesFit::FittedValue(long double x, bool& defined) const {
  defined = true;
  if (LawHolds()) {
    if (FitsLogOfX(FitType) && !(x > 0)) {
      defined = false;
      return 0;
    }
    return LawValue(x);
  }
  if (FitType < FitType::Power)
    return B * x + A + C * x * x + D * x * x * x + E * x * x * x * x + F * x * x * x * x * x;
  if (FitType == FitType::Power) {
    if (x > 0) return A * Power(x, B);
    defined = false;
    return 0;
  }
  if (FitType == FitType::Exponential) return A * std::exp(B * x);
  if (x > 0) return std::log(x) * B + A;
  defined = false;
  return 0;
}

namespace {
bool SameBits(long double a, long double b) {
  constexpr size_t n = sizeof(long double) >= 10 && LDBL_MANT_DIG == 64 ? 10 : sizeof(long double);
  return std::memcmp(&a, &b, n) == 0;
}
}  // namespace

bool SeriesFit::SameAs(const SeriesFit& o) const {
  const long double* mine[] = {&A,     &B,     &C,     &D,     &E,     &F,     &RSquared, &SumX,   &SumX2,  &SumX3,
                               &SumX4, &SumX5, &SumX6, &SumX7, &SumX8, &SumX9, &SumX10,   &SumY,   &SumY2,  &SumXY,
                               &SumX2Y, &SumX3Y, &SumX4Y, &SumX5Y, &N,   &Det};
  const long double* theirs[] = {&o.A,     &o.B,     &o.C,     &o.D,     &o.E,     &o.F,     &o.RSquared,
                                 &o.SumX,  &o.SumX2, &o.SumX3, &o.SumX4, &o.SumX5, &o.SumX6, &o.SumX7,
                                 &o.SumX8, &o.SumX9, &o.SumX10, &o.SumY, &o.SumY2, &o.SumXY, &o.SumX2Y,
                                 &o.SumX3Y, &o.SumX4Y, &o.SumX5Y, &o.N,   &o.Det};
  for (size_t i = 0; i < std::size(mine); ++i)
    if (!SameBits(*mine[i], *theirs[i])) return false;
  if (FitType != o.FitType || FitOk != o.FitOk || YFitDefined != o.YFitDefined) return false;
  const SolvedLaw &a = law_, &b = o.law_;
  if (a.valid != b.valid || a.type != b.type || a.order != b.order || a.eu != b.eu || a.ev != b.ev ||
      !SameBits(a.uc, b.uc) || !SameBits(a.vc, b.vc))
    return false;
  for (size_t i = 0; i < 6; ++i)
    if (!SameBits(a.d[i], b.d[i]) || !SameBits(a.coef[i], b.coef[i])) return false;
  return true;
}
