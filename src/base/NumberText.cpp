#include "base/NumberText.h"

#include <locale.h>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
  return loc;
}

// printf and strtold follow LC_NUMERIC, which the toolkit sets from the user's
// environment; numbers in this program always use the point.
struct UseCLocale {
  locale_t old;
  UseCLocale() : old(uselocale(CLocale())) {}
  ~UseCLocale() { uselocale(old); }
};
}  // namespace

std::string FormatC(const char* fmt, ...) {
  UseCLocale guard;
  char buf[160];
  va_list ap;
  va_start(ap, fmt);
  int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  va_start(ap, fmt);
  std::vsnprintf(big.data(), big.size(), fmt, ap);
  va_end(ap);
  big.resize(static_cast<size_t>(n));
  return big;
}

long double StrToLD(const char* s, char** end) { return strtold_l(s, end, CLocale()); }

namespace {
// Mantissa and exponent of printf's "%.*Le" text ("2.00000e+09" -> "2.00000", 9).
void SplitE(const std::string& e, std::string& mant, int& exp10) {
  const auto pos = e.find('e');
  mant = e.substr(0, pos);
  exp10 = std::atoi(e.c_str() + pos + 1);
}

std::string Exponent4(int exp10) { return FormatC("E%c%04d", exp10 < 0 ? '-' : '+', exp10 < 0 ? -exp10 : exp10); }
}  // namespace

namespace {
// x rounded to `decimals` places (0..12) as printf's "%.*Lf" writes it, for |x| < 2^31, done
// exactly in integers: x = m * 2^-sh with a 64-bit m, so x * 10^d = m * 10^d / 2^sh, whose
// numerator fits 128 bits; ties go to even as printf's do.
std::string FixedText(long double x, int decimals) {
  int e = 0;
  const long double f = std::frexp(std::fabs(x), &e);  // |x| = f * 2^e, f in [0.5, 1)
  const int sh = 64 - e;
  if (sh < 1 || sh > 120 || decimals < 0 || decimals > 12) return FormatC("%.*Lf", decimals, x);
  const auto m = static_cast<unsigned __int128>(static_cast<uint64_t>(std::ldexp(f, 64)));
  unsigned __int128 p10 = 1;
  for (int i = 0; i < decimals; ++i) p10 *= 10;
  const unsigned __int128 n = m * p10;
  unsigned __int128 q = n >> sh;
  const unsigned __int128 r = n - (q << sh), half = static_cast<unsigned __int128>(1) << (sh - 1);
  if (r > half || (r == half && (q & 1))) ++q;
  const auto ip = static_cast<uint64_t>(q / p10);
  auto fp = static_cast<uint64_t>(q % p10);
  char buf[48];
  char* end = buf + sizeof buf;
  char* p = end;
  for (int i = 0; i < decimals; ++i) {
    *--p = static_cast<char>('0' + fp % 10);
    fp /= 10;
  }
  if (decimals > 0) *--p = '.';
  uint64_t v = ip;
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (std::signbit(x)) *--p = '-';
  return std::string(p, static_cast<size_t>(end - p));
}
}  // namespace

std::string FormatNumber(long double x) {
  if (x == 0) return "0";
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  const long double a = std::fabs(x);
  if (a <= 2.0E-9L || a >= 2.0E+9L) {
    std::string mant;
    int e;
    SplitE(FormatC("%.5Le", a), mant, e);
    return (x < 0 ? "-" : "") + mant + Exponent4(e);
  }
  if (x == std::trunc(x)) return std::to_string(static_cast<int64_t>(x));

  // Fixed text: 12 significant digits, shown with 12 digits after the point.  The rounding
  // happens once, at whichever comes first: the 12th significant digit or the 12th decimal.
  // Below 1 that is always the 12th decimal.  From 1 up, the integer digits decide
  // (1234.5678 has 4, so 8 decimals); a carry that adds a digit (9.9999999999996 -> 10.00..)
  // only adds a zero, which the cut below removes either way.
  int decimals = 12;
  if (a >= 1) {
    int intDigits = 1;
    for (long double p = 10; a >= p && intDigits < 10; p *= 10) ++intDigits;
    decimals = 12 - intDigits;
  }
  std::string s = FixedText(x, decimals);
  s.append(static_cast<size_t>(12 - decimals), '0');

  const size_t p = s.find('.') + 1;  // 1-based position of the point
  if (p < 14)
    s.resize(std::min<size_t>(s.size(), 14));
  else
    s.resize(p - 1);
  while (s.size() > p && s.back() == '0') s.pop_back();
  if (s.size() == p) s.pop_back();
  if (!s.empty() && s[0] == '0') s.erase(0, 1);
  if (s.size() >= 2 && s[0] == '-' && s[1] == '0') s.erase(1, 1);
  return s;
}

std::string CommaToPoint(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

long double ParseNumber(std::string_view t, int& errorPos) {
  const size_t n = t.size();
  size_t i = 0;
  auto fail = [&](size_t at) {
    errorPos = static_cast<int>(at) + 1;
    return 0.0L;
  };
  while (i < n && t[i] == ' ') ++i;
  const size_t start = i;
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && IsDigit(t[i])) {
    ++i;
    ++digits;
  }
  if (i < n && t[i] == '.') {
    ++i;
    size_t frac = 0;
    while (i < n && IsDigit(t[i])) {
      ++i;
      ++frac;
    }
    if (frac == 0) return fail(i);
    digits += frac;
  }
  if (digits == 0) return fail(i);
  if (i < n && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t ed = 0;
    while (i < n && IsDigit(t[i])) {
      ++i;
      ++ed;
    }
    if (ed == 0) return fail(i);
  }
  if (i < n) return fail(i);

  long double v;
  if (!DecimalToLD(t.substr(start), v)) return fail(start);
  errorPos = 0;
  return v;
}

namespace {
// 10^0 .. 10^27, every one exact in the 64-bit mantissa of an extended value.
constexpr long double kPow10[28] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
}  // namespace

bool DecimalToLD(std::string_view t, long double& out) {
  const size_t n = t.size();
  size_t i = 0;
  bool neg = false;
  if (i < n && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
  uint64_t mant = 0;
  int sig = 0;           // significant digits taken into mant (at most 19, always exact)
  bool dropped = false;  // a nonzero digit beyond them
  long scale = 0;        // decimal exponent that the taken digits need
  bool point = false;
  long exp10 = 0;
  for (; i < n; ++i) {
    const char c = t[i];
    if (c == '.') {
      point = true;
      continue;
    }
    if (c == 'E' || c == 'e') {
      ++i;
      bool eneg = false;
      if (i < n && (t[i] == '+' || t[i] == '-')) eneg = t[i++] == '-';
      for (; i < n; ++i)
        if (exp10 < 100000) exp10 = exp10 * 10 + (t[i] - '0');
      if (eneg) exp10 = -exp10;
      break;
    }
    if (sig < 19) {
      if (sig > 0 || c != '0') {
        mant = mant * 10 + static_cast<uint64_t>(c - '0');
        ++sig;
      }
      if (point) --scale;
    } else {
      if (!point) ++scale;
      dropped |= c != '0';
    }
  }
  if (mant == 0 && !dropped) {
    out = neg ? -0.0L : 0.0L;
    return true;
  }
  const long e = exp10 + scale;
  if (!dropped && e >= -27 && e <= 27) {
    // Both operands are exact, so the one multiplication or division rounds once: the
    // nearest extended value, as a full conversion would give.
    const long double m = static_cast<long double>(mant);
    const long double v = e >= 0 ? m * kPow10[e] : m / kPow10[-e];
    out = neg ? -v : v;
    return true;
  }
  char small[96];
  std::string big;
  const char* p;
  if (n < sizeof small) {
    t.copy(small, n);
    small[n] = '\0';
    p = small;
  } else {
    big.assign(t);
    p = big.c_str();
  }
  const long double v = StrToLD(p, nullptr);
  if (std::isinf(v)) return false;
  out = v;
  return true;
}

bool TryParseNumber(std::string_view text, long double& out) {
  int err = 0;
  long double v = ParseNumber(text, err);
  if (err != 0) return false;
  out = v;
  return true;
}

bool ParseInt32(std::string_view t, int32_t& out) {
  size_t i = 0;
  const size_t n = t.size();
  while (i < n && t[i] == ' ') ++i;
  bool neg = false;
  if (i < n && (t[i] == '+' || t[i] == '-')) {
    neg = t[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < n && t[i] == '$') {
    hex = true;
    ++i;
  }
  if (i >= n) return false;
  int64_t v = 0;
  for (; i < n; ++i) {
    const char c = t[i];
    int d;
    if (IsDigit(c))
      d = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * (hex ? 16 : 10) + d;
    if (v > (hex ? 0xFFFFFFFFLL : 2147483648LL)) return false;
  }
  if (hex) {
    // "$FFFFFFFF" is -1, as a 32-bit pattern.
    int32_t bits = static_cast<int32_t>(static_cast<uint32_t>(v));
    out = neg ? -bits : bits;
    return true;
  }
  if (neg) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  out = static_cast<int32_t>(v);
  return true;
}

namespace {
// 5^0 .. 5^27, exact in 64 bits.
constexpr uint64_t kPow5[28] = {1ULL,
                                5ULL,
                                25ULL,
                                125ULL,
                                625ULL,
                                3125ULL,
                                15625ULL,
                                78125ULL,
                                390625ULL,
                                1953125ULL,
                                9765625ULL,
                                48828125ULL,
                                244140625ULL,
                                1220703125ULL,
                                6103515625ULL,
                                30517578125ULL,
                                152587890625ULL,
                                762939453125ULL,
                                3814697265625ULL,
                                19073486328125ULL,
                                95367431640625ULL,
                                476837158203125ULL,
                                2384185791015625ULL,
                                11920928955078125ULL,
                                59604644775390625ULL,
                                298023223876953125ULL,
                                1490116119384765625ULL,
                                7450580596923828125ULL};
using u128 = unsigned __int128;

// round(n / 2^sh), ties to even.
u128 ShiftRound(u128 n, int sh) {
  if (sh <= 0) return n;
  if (sh >= 128) return 0;
  const u128 q = n >> sh, r = n - (q << sh), half = static_cast<u128>(1) << (sh - 1);
  return (r > half || (r == half && (q & 1))) ? q + 1 : q;
}

// round(n / d), ties to even.
u128 DivRound(u128 n, u128 d) {
  const u128 q = n / d, r = n % d;
  return (r > d - r || (r == d - r && (q & 1))) ? q + 1 : q;
}

// round(m * 2^k / 10^p) exactly, or false when the numbers leave 128 bits.
bool ScaledRound(uint64_t m, int k, int p, u128& q) {
  if (p <= 0) {
    const int j = -p;
    if (j > 27) return false;
    const u128 n = static_cast<u128>(m) * kPow5[j];  // m * 10^j = m * 5^j * 2^j
    const int s = k + j;
    if (s >= 0) {
      if (s > 10) return false;  // would exceed 15 digits anyway; let the caller re-aim
      q = n << s;
    } else {
      q = ShiftRound(n, -s);
    }
    return true;
  }
  if (p > 27) return false;
  const int s = k - p;  // m * 2^k / (5^p * 2^p) = m * 2^s / 5^p
  if (s >= 0) {
    if (s > 63) return false;
    q = DivRound(static_cast<u128>(m) << s, kPow5[p]);
  } else {
    if (-s > 63) return false;
    q = DivRound(m, static_cast<u128>(kPow5[p]) << -s);
  }
  return true;
}

// Fifteen significant digits of a (> 0) and its decimal exponent, exactly as printf's "%.14Le"
// rounds them; false outside the range the integer path covers (about 1e-13 .. 1e41).
bool Digits15(long double a, u128& q, int& e10) {
  int e2 = 0;
  const long double f = std::frexp(a, &e2);
  const auto m = static_cast<uint64_t>(std::ldexp(f, 64));
  const int k = e2 - 64;
  e10 = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398119521L));
  constexpr u128 lo = 100000000000000ULL, hi = 1000000000000000ULL;
  for (int tries = 0; tries < 4; ++tries) {
    if (!ScaledRound(m, k, e10 - 14, q)) {
      if (e10 - 14 <= 0 && -(e10 - 14) <= 27 && k + 14 - e10 > 10) {
        ++e10;  // far too many digits: aim one decade higher
        continue;
      }
      return false;
    }
    if (q >= hi)
      ++e10;
    else if (q < lo)
      --e10;
    else
      return true;
  }
  return false;
}
}  // namespace

std::string FormatReal23(long double x) {
  if (!std::isfinite(x)) x = 1.0E+4932L;                  // never written for real data; reads back as empty
  if (x == 1.0E+4932L) return " 1.00000000000000E+4932";  // the empty-cell marker, written often
  const long double a = std::fabs(x);
  u128 q = 0;
  int e10 = 0;
  if (a != 0 && Digits15(a, q, e10)) {
    char buf[24];
    buf[0] = std::signbit(x) ? '-' : ' ';
    auto v = static_cast<uint64_t>(q);
    for (int i = 16; i >= 3; --i) {
      buf[i] = static_cast<char>('0' + v % 10);
      v /= 10;
    }
    buf[1] = static_cast<char>('0' + v);
    buf[2] = '.';
    buf[17] = 'E';
    buf[18] = e10 < 0 ? '-' : '+';
    int e = e10 < 0 ? -e10 : e10;
    for (int i = 22; i >= 19; --i) {
      buf[i] = static_cast<char>('0' + e % 10);
      e /= 10;
    }
    return std::string(buf, 23);
  }
  std::string mant;
  int e;
  SplitE(FormatC("%.14Le", a), mant, e);
  return std::string(std::signbit(x) && x != 0 ? "-" : " ") + mant + Exponent4(e);
}
