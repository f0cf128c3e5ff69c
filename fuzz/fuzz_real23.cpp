// The file form of numbers: the fast formatter (FormatReal23, WriteReal23) must give the same
// 23 characters as the exact routine it replaced (FormatReal23Exact) for every long double bit
// pattern, odd encodings included, and for finite values the text printf's "%.14Le" gives
// (sign blank for + and for -0, four exponent digits, the marker for what is not a number).
//
// Each 10 bytes of the input are one value, tried three ways: the bits as they are (mostly
// huge or tiny exponents), the same mantissa with the exponent folded into 2^-300 .. 2^300
// where data lives, and the extended values nearest to and beside a 16-digit decimal ending
// in 5, which are as close to a rounding tie as values get.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/NumberText.h"

namespace {
long double FromBits(uint64_t m, uint16_t se) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &m, 8);
  std::memcpy(bytes + 8, &se, 2);
  long double x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

// printf's text in the file's shape, for a finite value other than the marker.
std::string PrintfForm(long double x) {
  const std::string e = FormatC("%.14Le", std::fabs(x));
  const size_t at = e.find('e');
  const int exp10 = std::atoi(e.c_str() + at + 1);
  return (std::signbit(x) && x != 0 ? "-" : " ") + e.substr(0, at) +
         FormatC("E%c%04d", exp10 < 0 ? '-' : '+', exp10 < 0 ? -exp10 : exp10);
}

void Check(long double x, bool canonical) {
  const std::string fast = FormatReal23(x);
  const std::string exact = FormatReal23Exact(x);
  char buf[23];
  WriteReal23(x, buf);
  bool same = fast == exact && fast == std::string(buf, 23);
  if (same && canonical && std::isfinite(x) && x != 1.0E+4932L) same = fast == PrintfForm(x);
  if (!same) {
    unsigned char b[10];
    std::memcpy(b, &x, 10);
    std::fprintf(stderr, "bits");
    for (int i = 9; i >= 0; --i) std::fprintf(stderr, " %02x", b[i]);
    std::fprintf(stderr, ": fast \"%s\", exact \"%s\", printf \"%s\"\n", fast.c_str(), exact.c_str(),
                 PrintfForm(x).c_str());
    std::abort();
  }
}

// Whether the pattern is one that arithmetic makes: the integer bit set exactly when the
// exponent is nonzero.  printf reads the other ones its own way.
bool Canonical(uint64_t m, uint16_t se) { return ((se & 0x7fff) != 0) == ((m >> 63) != 0); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (size_t at = 0; at + 10 <= size; at += 10) {
    uint64_t m;
    uint16_t se;
    std::memcpy(&m, data + at, 8);
    std::memcpy(&se, data + at + 8, 2);
    Check(FromBits(m, se), Canonical(m, se));

    const uint16_t folded = static_cast<uint16_t>((se & 0x8000) | (16383 - 300 + (se & 0x7fff) % 601));
    const uint64_t normal = m | (uint64_t{1} << 63);
    Check(FromBits(normal, folded), true);

    // A decimal of 16 digits ending in 5 at an exponent from -40 to +40, its nearest value
    // and the two values beside that.
    const uint64_t digits = (m % 900000000000000ULL + 100000000000000ULL) * 10 + 5;
    char text[48];
    std::snprintf(text, sizeof text, "%s%llue%d", (se & 0x8000) ? "-" : "", static_cast<unsigned long long>(digits),
                  static_cast<int>(se % 81) - 40 - 15);
    const long double near = StrToLD(text, nullptr);
    Check(near, true);
    Check(std::nextafter(near, 0.0L), true);
    Check(std::nextafter(near, near * 2), true);
  }
  return 0;
}
