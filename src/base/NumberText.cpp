#include "base/NumberText.h"

#include <locale.h>
#include <bit>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

std::string FormatReal23Exact(long double x) {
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

// ---- The fast file form -------------------------------------------------------------------
//
// A finite x is m * 2^k with a 64-bit m (top bit set once normalized).  Its fifteen digits
// are q = round(x / 10^p) for the p that puts q in [10^14, 10^15): with a 128-bit G close to
// 10^-p * 2^-e, x / 10^p = m * G * 2^(k + e), one 64 x 128-bit product shifted right.  G is
// exact for 10^0 .. 10^55 (5^55 < 2^128); elsewhere it is a little low, by less than 2^-126 of
// itself, so the product is below the true quotient by less than 2^-72 (the quotient is below
// 2^54).  That can only change the rounding when the fraction is within that distance of
// one half; those values (exact ties among them, e.g. 1000000000000005 = 1.0000000000000005e15)
// go to FormatReal23Exact, which computes them exactly.  Nothing here uses the x87 unit: the
// bits of x are read directly.
namespace {
constexpr int kPMin = -4966, kPMax = 4919;  // p = e10 - 14 for every finite value, one spare

struct Pow10 {
  uint64_t hi, lo;  // G, top bit set
  int32_t e2;       // 10^-p ~ G * 2^e2
  bool exact;
};

// A 224-bit number M * 2^E with M in [2^223, 2^224), 32-bit limbs, least significant first.
// Multiplying or dividing it by ten drops at most one unit of its last limb, so after the
// 4966 steps to the ends of the range it is off by less than 2^-210 of itself.
struct Wide {
  uint32_t l[8] = {};  // l[7] only holds the overflow of a step
  int e = 0;

  // Shifts right or left so that the top bit is bit 223.
  void Normalize() {
    int top = 255;
    while (top >= 0 && !((l[top / 32] >> (top % 32)) & 1)) --top;
    const int by = top - 223;
    if (by > 0) {
      for (int i = 0; i < 8; ++i) {
        const uint64_t pair = l[i] | (i + 1 < 8 ? static_cast<uint64_t>(l[i + 1]) << 32 : 0);
        l[i] = static_cast<uint32_t>(pair >> by);
      }
    } else if (by < 0) {
      for (int i = 7; i >= 0; --i) {
        const uint64_t pair = (static_cast<uint64_t>(l[i]) << 32) | (i > 0 ? l[i - 1] : 0);
        l[i] = static_cast<uint32_t>(pair >> (32 + by));
      }
    }
    e += by;
  }
  void Times10() {
    uint64_t carry = 0;
    for (uint32_t& limb : l) {
      const uint64_t v = static_cast<uint64_t>(limb) * 10 + carry;
      limb = static_cast<uint32_t>(v);
      carry = v >> 32;
    }
    Normalize();
  }
  // M * 16 / 10, truncated, then normalized: 4 more bits than M / 10 before the truncation.
  void Over10() {
    for (int i = 7; i >= 0; --i) l[i] = (l[i] << 4) | (i > 0 ? l[i - 1] >> 28 : 0);
    e -= 4;
    uint64_t rem = 0;
    for (int i = 7; i >= 0; --i) {
      const uint64_t v = (rem << 32) | l[i];
      l[i] = static_cast<uint32_t>(v / 10);
      rem = v % 10;
    }
    Normalize();
  }
  Pow10 Top128(bool exact) const {
    const uint64_t hi = (static_cast<uint64_t>(l[6]) << 32) | l[5];
    const uint64_t lo = (static_cast<uint64_t>(l[4]) << 32) | l[3];
    return {hi, lo, e + 96, exact};
  }
};

const Pow10* PowerTable() {
  static const Pow10* table = [] {
    static Pow10 t[kPMax - kPMin + 1];
    Wide w;
    w.l[6] = 0x80000000u;  // 1 = 2^223 * 2^-223
    w.e = -223;
    const Wide one = w;
    for (int n = 0; n <= -kPMin; ++n) {  // p = -n: 10^n
      t[-n - kPMin] = w.Top128(n <= 55);
      w.Times10();
    }
    w = one;
    for (int n = 1; n <= kPMax; ++n) {  // p = n: 10^-n
      w.Over10();
      t[n - kPMin] = w.Top128(false);
    }
    return t;
  }();
  return table;
}

using u128 = unsigned __int128;
constexpr uint64_t k1e14 = 100000000000000ULL, k1e15 = 1000000000000000ULL;

// floor(b * log10(2)) for |b| <= 16445 (checked against exact values over that range).
int FloorLog10Pow2(int b) { return static_cast<int>((static_cast<int64_t>(b) * 1292913986LL) >> 32); }

// q in [10^14, 10^15) and e10 for m * 2^k (m normalized); false when the rounding is too
// close to call.
bool FastDigits15(uint64_t m, int k, uint64_t& q, int& e10) {
  const Pow10* table = PowerTable();
  int p = FloorLog10Pow2(k + 63) - 14;  // 10^(p+14) <= 2^(k+63) <= x, so q >= 10^14
  for (int tries = 0; tries < 2; ++tries, ++p) {
    if (p < kPMin || p > kPMax) return false;
    const Pow10& g = table[p - kPMin];
    const u128 lo = static_cast<u128>(m) * g.lo;
    const u128 top = static_cast<u128>(m) * g.hi + (lo >> 64);  // the product without its last 64 bits
    const auto low = static_cast<uint64_t>(lo);
    const int s = -(k + g.e2) - 64;  // quotient = top / 2^s + low / 2^(s + 64)
    if (s < 73 || s > 120) return false;
    const u128 ip = top >> s, frac = top & ((static_cast<u128>(1) << s) - 1), half = static_cast<u128>(1) << (s - 1);
    bool up;
    if (g.exact) {
      up = frac > half || (frac == half && (low != 0 || (ip & 1)));
    } else {
      const u128 guard = static_cast<u128>(1) << (s - 70);  // 4 times the error bound, at least 4
      if (frac + guard >= half && frac <= half + guard) return false;
      up = frac > half;
    }
    const u128 r = ip + (up ? 1 : 0);
    if (r >= k1e15) continue;  // one decade higher, rounded afresh from x
    if (r < k1e14) return false;
    q = static_cast<uint64_t>(r);
    e10 = p + 14;
    return true;
  }
  return false;
}

constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes v (< 10^n) as n digits ending before end.
void PutDigits(char* end, uint32_t v, int n) {
  for (; n >= 2; n -= 2) {
    end -= 2;
    std::memcpy(end, kTwoDigits + 2 * (v % 100), 2);
    v /= 100;
  }
  if (n == 1) end[-1] = static_cast<char>('0' + v);
}

struct LdBits {
  uint64_t m;
  int exp;  // the 15-bit biased exponent
  bool neg;
};
LdBits Bits(long double x) {
  LdBits b{};
  uint16_t se = 0;
  std::memcpy(&b.m, &x, 8);
  std::memcpy(&se, reinterpret_cast<const char*>(&x) + 8, 2);
  b.exp = se & 0x7fff;
  b.neg = (se >> 15) != 0;
  return b;
}

constexpr char kMarkerText[] = " 1.00000000000000E+4932";
constexpr char kZeroText[] = " 0.00000000000000E+0000";
}  // namespace

char* WriteReal23(long double x, char* out) {
  static_assert(sizeof(long double) >= 10, "x87 extended precision expected");
  static const LdBits marker = Bits(1.0E+4932L);
  const LdBits b = Bits(x);
  const bool integerBit = (b.m >> 63) != 0;
  bool slow = false;
  if (b.exp == 0x7fff || (b.exp == marker.exp && b.m == marker.m && !b.neg)) {
    if (!integerBit)
      slow = true;  // pseudo-infinity or pseudo-NaN: as the x87 unit sees it
    else {
      std::memcpy(out, kMarkerText, 23);  // not a number, or the empty-cell marker itself
      return out + 23;
    }
  } else if (b.exp == 0 && b.m == 0) {
    std::memcpy(out, kZeroText, 23);  // also -0: the sign is only written for a nonzero value
    return out + 23;
  } else if ((b.exp != 0) != integerBit) {
    slow = true;  // an unnormal or a pseudo-denormal, which no arithmetic makes
  }
  uint64_t q = 0;
  int e10 = 0;
  if (!slow) {
    const int lz = std::countl_zero(b.m);
    const int k = (b.exp == 0 ? 1 : b.exp) - 16383 - 63 - lz;
    slow = !FastDigits15(b.m << lz, k, q, e10);
  }
  if (slow) {
    const std::string s = FormatReal23Exact(x);
    std::memcpy(out, s.data(), 23);
    return out + 23;
  }
  out[0] = b.neg ? '-' : ' ';
  out[1] = static_cast<char>('0' + q / k1e14);
  out[2] = '.';
  const uint64_t rest = q % k1e14;  // the 14 digits after the point
  PutDigits(out + 10, static_cast<uint32_t>(rest / 10000000), 7);
  PutDigits(out + 17, static_cast<uint32_t>(rest % 10000000), 7);
  out[17] = 'E';
  out[18] = e10 < 0 ? '-' : '+';
  PutDigits(out + 23, static_cast<uint32_t>(e10 < 0 ? -e10 : e10), 4);
  return out + 23;
}

std::string FormatReal23(long double x) {
  char buf[23];
  WriteReal23(x, buf);
  return std::string(buf, 23);
}
