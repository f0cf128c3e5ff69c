/*
 * Tests the number text routines: FormatNumber's display text, ParseNumber and TryParseNumber with
 * their error positions, CommaToPoint, ParseInt32 with decimal and "$" hex, and the 23-character
 * file form made by FormatReal23, FormatReal23Exact and WriteReal23. The display cases pin a band:
 * magnitudes from just above 2E-9 to just below 2E+9 are written in fixed form with up to twelve
 * significant digits and no zero before the point. Values outside that band get a six-digit
 * mantissa and a signed four-digit exponent. Parsing is checked to read back every display text,
 * and both directions must ignore the C locale's decimal separator.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "base/NumberText.h"

// Each case is named in the trace by its expected text. For example, 123.456789012345 keeps twelve
// significant digits, "123.456789012", while 0.1 drops its leading zero and becomes ".1".
TEST(FormatNumber, DisplayTexts) {
  struct Case {
    long double v;
    const char* text;
  } cases[] = {
      {0.0L, "0"},
      {-7.0L, "-7"},
      {3.5L, "3.5"},
      {0.1L, ".1"},
      {-0.5L, "-.5"},
      {1234.5678L, "1234.5678"},
      {123.456789012345L, "123.456789012"},
      {-1234.56789012345L, "-1234.56789012"},
      {1.0E-7L, ".0000001"},
      {0.0000000021L, ".0000000021"},
      // The fixed text 0.000000002123 already fills 14 characters, so nothing more is cut.
      {0.00000000212345L, ".000000002123"},
      {1999999999.5L, "1999999999.5"},
      {2.0E+9L, "2.00000E+0009"},
      {2.0E-9L, "2.00000E-0009"},
      {12345678901.0L, "1.23457E+0010"},
      {-2.5E-12L, "-2.50000E-0012"},
      {1.0E+4932L, "1.00000E+4932"},
      {-1999999999.0L, "-1999999999"},
      {0.999999999999999L, "1"},  // 12 significant digits round up to a whole number
  };
  // SCOPED_TRACE names the case in any failure, because the loop alone would not say which row
  // broke.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatNumber(c.v), c.text);
  }
}

// Walks v up from 2.1E-9 by a factor of 3.7 while it stays below 1.9E+9, which gives 32 values
// across the whole fixed band. Each must stay free of an 'E' for both signs.
TEST(FormatNumber, ExponentExactlyOutsideTheBand) {
  for (long double v = 2.1E-9L; v < 1.9E+9L; v *= 3.7L) {
    EXPECT_EQ(FormatNumber(v).find('E'), std::string::npos) << (double)v;
    EXPECT_EQ(FormatNumber(-v).find('E'), std::string::npos) << (double)v;
  }
  // Values on the band's edges or beyond it must use the exponent form.
  for (long double v : {2.0E-9L, 1.0E-20L, 2.0E9L, 5.0E30L, -3.0E12L})
    EXPECT_NE(FormatNumber(v).find('E'), std::string::npos) << (double)v;
}

// Switches LC_NUMERIC to a German locale, whose decimal separator is a comma. Formatting and
// parsing must still use a point.
TEST(FormatNumber, IgnoresTheUserLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // The name that setlocale returns can be overwritten by the next setlocale call, so it is copied
  // into a string before the switch.
  std::string saved = old ? old : "C";
  // The skip only happens when the switch failed, so the locale is still the one that was saved
  // and needs no restoring.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale here";
  EXPECT_EQ(FormatNumber(3.5L), "3.5");
  long double v = 0;
  EXPECT_TRUE(TryParseNumber("2.25", v));
  EXPECT_EQ(v, 2.25L);
  // EXPECT failures do not return, so this restore runs even when a check above fails.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// err is 0 on success. Otherwise it is a one-based character position: the offending character
// ("1,5" gives 2, "12.5 " gives 5), or one past the end when the text stops too early ("5." gives
// 3, "1E+" gives 4). A value out of the extended range gives 1, while an underflow is taken as 0.
// Leading blanks are skipped, but a tab is refused.
TEST(ParseNumber, AcceptedAndRefused) {
  struct Case {
    const char* text;
    int err;
    long double value;
  } cases[] = {
      {"  12.5E-3", 0, 0.0125L},
      {"12.5 ", 5, 0},
      {"1,5", 2, 0},
      {"5.", 3, 0},
      {"", 1, 0},
      {"-", 2, 0},
      {"+7", 0, 7},
      {"-.5", 0, -0.5L},
      {".1", 0, 0.1L},
      {"1e3", 0, 1000},
      {"1E", 3, 0},
      {"1E+", 4, 0},
      {"1.2.3", 4, 0},
      {"\t1", 1, 0},
      {"abc", 1, 0},
      {"1e5000", 1, 0},   // beyond the extended range
      {"1e-6000", 0, 0},  // underflow passes silently
      {"1.0E+4932", 0, 1.0E+4932L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // err starts at -1, so a routine that never writes it fails every case.
    int err = -1;
    long double v = ParseNumber(c.text, err);
    EXPECT_EQ(err, c.err);
    // The value is only defined when err is 0, so it is compared only then.
    if (c.err == 0) {
      EXPECT_EQ(v, c.value);
    }
  }
}

// The texts are compared rather than the values, because the display keeps twelve digits (six in
// the E form). The parsed value can therefore differ from v, but it must show the same.
TEST(ParseNumber, RoundTripsTheDisplayText) {
  for (long double v : {0.1L, -0.5L, 1234.5678L, 1.0E-7L, 2.0E9L, -2.5E-12L, 1999999999.5L}) {
    long double back = 0;
    ASSERT_TRUE(TryParseNumber(FormatNumber(v), back));
    EXPECT_EQ(FormatNumber(back), FormatNumber(v));
  }
}

TEST(CommaToPoint, ReplacesEveryComma) {
  EXPECT_EQ(CommaToPoint("1,5,6"), "1.5.6");
  EXPECT_EQ(CommaToPoint("abc"), "abc");
}

// A leading "$" reads hex: "$1F" gives 31. Trailing blanks are refused, and so is "$" alone.
// 2147483648 overflows int32 and is refused, while -2147483648 is exactly INT32_MIN and is
// accepted.
TEST(ParseInt32, DecimalAndHex) {
  struct Case {
    const char* text;
    bool ok;
    int32_t v;
  } cases[] = {
      {"10000", true, 10000}, {"  -3", true, -3}, {"$1F", true, 31},        {"", false, 0},
      {"2.5", false, 0},      {"5 ", false, 0},   {"2147483648", false, 0}, {"-2147483648", true, INT32_MIN},
      {"$", false, 0},        {"x", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t v = 0;
    EXPECT_EQ(ParseInt32(c.text, v), c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.v);
    }
  }
}

// The file form is always 23 characters: a sign column (blank when not negative), one digit, the
// point, 14 decimals, 'E', the exponent's sign and four exponent digits, which makes
// 1+1+1+14+1+1+4.
TEST(FormatReal23, FileForm) {
  EXPECT_EQ(FormatReal23(15.0L), " 1.50000000000000E+0001");
  EXPECT_EQ(FormatReal23(-0.0025L), "-2.50000000000000E-0003");
  EXPECT_EQ(FormatReal23(1.0E+4932L), " 1.00000000000000E+4932");
  EXPECT_EQ(FormatReal23(0.0L), " 0.00000000000000E+0000");
  EXPECT_EQ(FormatReal23(-20.0L), "-2.00000000000000E+0001");
}

// The writer's fast path and the exact routine agree on the values where rounding is hard:
// the ends of the range, the marker's neighbours, carries into a new decade and exact ties.
// Each value is written as an exact hex literal (mantissa as an integer times a power of two)
// and its text was computed apart from this code, with exact rationals in Python:
//   v = Fraction(m) * 2**e;  q = v / 10**(e10 - 14) with q in [10^14, 10^15);
//   round q to an integer, a remainder of exactly 1/2 to the even neighbour; a q of 10^15
//   becomes 10^14 one decade up.  The "nearest to" values are the extended values nearest
//   to the decimal (again by exact rationals).
TEST(FormatReal23, HardValuesMatchExactDecimals) {
  // Confirms that the hex literal equals 1.0E+4932L. The "just below" and "just above" rows change
  // only the last mantissa bit, so they are this value's two adjacent extended values.
  EXPECT_EQ(1.0E+4932L, 0xd72cb2a95c7ef6cdp16320L);  // the marker, as the table's neighbours assume
  struct Case {
    const char* what;
    long double x;
    const char* text;
  };
  // Negative zero, NaN and both infinities are included so that the special paths share the fast
  // path's results.
  const Case cases[] = {
      {"smallest subnormal, 2^-16445", 0x1p-16445L, " 3.64519953188247E-4951"},
      {"largest subnormal", 0x7fffffffffffffffp-16445L, " 3.36210314311209E-4932"},
      {"smallest normal, 2^-16382", 0x8000000000000000p-16445L, " 3.36210314311209E-4932"},
      {"largest finite value", 0xffffffffffffffffp16320L, " 1.18973149535723E+4932"},
      {"just below the empty-cell marker", 0xd72cb2a95c7ef6ccp16320L, " 1.00000000000000E+4932"},
      {"just above the empty-cell marker", 0xd72cb2a95c7ef6cep16320L, " 1.00000000000000E+4932"},
      {"minus the marker", -0xd72cb2a95c7ef6cdp16320L, "-1.00000000000000E+4932"},
      {"nearest to 9.999999999999995E+99", 0x924d692ca61bd2c1p269L, " 9.99999999999999E+0099"},
      {"below that", 0x924d692ca61bd2c0p269L, " 9.99999999999999E+0099"},
      {"above that", 0x924d692ca61bd2c2p269L, " 1.00000000000000E+0100"},
      {"nearest to 9.999999999999995E-99", 0xaefae51477a05264p-389L, " 1.00000000000000E-0098"},
      {"below that", 0xaefae51477a05263p-389L, " 9.99999999999999E-0099"},
      {"above that", 0xaefae51477a05265p-389L, " 1.00000000000000E-0098"},
      {"nearest to 9.999999999999995E-4940", 0x3fdf8b8fd5p-16445L, " 9.99999999999698E-4940"},
      {"below that", 0x3fdf8b8fd4p-16445L, " 9.99999999996053E-4940"},
      {"above that", 0x3fdf8b8fd6p-16445L, " 1.00000000000334E-4939"},
      {"nearest to 9.999999999999995E+4931", 0xd72cb2a95c7ed884p16320L, " 9.99999999999999E+4931"},
      {"below that", 0xd72cb2a95c7ed883p16320L, " 9.99999999999999E+4931"},
      {"above that", 0xd72cb2a95c7ed885p16320L, " 1.00000000000000E+4932"},
      {"tie 1000000000000005", 0xe35fa931a0014000p-14L, " 1.00000000000000E+0015"},
      {"tie 1000000000000005, next below", 0xe35fa931a0013fffp-14L, " 1.00000000000000E+0015"},
      {"tie 1000000000000005, next above", 0xe35fa931a0014001p-14L, " 1.00000000000001E+0015"},
      {"tie 1000000000000015", 0xe35fa931a003c000p-14L, " 1.00000000000002E+0015"},
      {"tie 1000000000000015, next below", 0xe35fa931a003bfffp-14L, " 1.00000000000001E+0015"},
      {"tie 1000000000000015, next above", 0xe35fa931a003c001p-14L, " 1.00000000000002E+0015"},
      {"tie 10000000000000.25", 0x9184e72a00040000p-20L, " 1.00000000000002E+0013"},
      {"tie 10000000000000.25, next below", 0x9184e72a0003ffffp-20L, " 1.00000000000002E+0013"},
      {"tie 10000000000000.25, next above", 0x9184e72a00040001p-20L, " 1.00000000000003E+0013"},
      {"tie 10000000000000.75", 0x9184e72a000c0000p-20L, " 1.00000000000008E+0013"},
      {"tie 10000000000000.75, next below", 0x9184e72a000bffffp-20L, " 1.00000000000007E+0013"},
      {"tie 10000000000000.75, next above", 0x9184e72a000c0001p-20L, " 1.00000000000008E+0013"},
      {"tie -123456789012345.5", -0xe0910c1bbef30000p-17L, "-1.23456789012346E+0014"},
      {"tie -123456789012345.5, next below", -0xe0910c1bbef2ffffp-17L, "-1.23456789012345E+0014"},
      {"tie -123456789012345.5, next above", -0xe0910c1bbef30001p-17L, "-1.23456789012346E+0014"},
      {"tie 100000000000000500", 0xb1a2bc2ec500fa00p-7L, " 1.00000000000000E+0017"},
      {"tie 100000000000000500, next below", 0xb1a2bc2ec500f9ffp-7L, " 1.00000000000000E+0017"},
      {"tie 100000000000000500, next above", 0xb1a2bc2ec500fa01p-7L, " 1.00000000000001E+0017"},
      {"0.1", 0xcccccccccccccccdp-67L, " 1.00000000000000E-0001"},
      {"1e-5", 0xa7c5ac471b478423p-80L, " 1.00000000000000E-0005"},
      {"1e15", 0xe35fa931a0000000p-14L, " 1.00000000000000E+0015"},
      {"1e300", 0xbf21e44003acdd2dp933L, " 1.00000000000000E+0300"},
      {"1e-300", 0xab70fe17c79ac6cap-1060L, " 1.00000000000000E-0300"},
      {"1e4931", 0xac23c22116cbf8a4p16317L, " 1.00000000000000E+4931"},
      {"1e-4950", 0x3p-16445L, " 1.09355985956474E-4950"},
      {"1/3", 0xaaaaaaaaaaaaaaabp-65L, " 3.33333333333333E-0001"},
      {"2/3 * 10^-20", 0xfbdc0b30c2c17939p-131L, " 6.66666666666667E-0021"},
      {"pi * 10^25", 0xcfe4a6520235b33ep21L, " 3.14159265358979E+0025"},
      {"zero", 0.0L, " 0.00000000000000E+0000"},
      {"negative zero keeps the blank sign", -0.0L, " 0.00000000000000E+0000"},
      {"the empty-cell marker", 1.0E+4932L, " 1.00000000000000E+4932"},
      {"not a number is written as the marker", std::numeric_limits<long double>::quiet_NaN(),
       " 1.00000000000000E+4932"},
      {"infinity", std::numeric_limits<long double>::infinity(), " 1.00000000000000E+4932"},
      {"minus infinity", -std::numeric_limits<long double>::infinity(), " 1.00000000000000E+4932"},
  };
  // Every case goes through three routines, FormatReal23, FormatReal23Exact and WriteReal23 into a
  // raw buffer, and all three must give the same text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FormatReal23(c.x), c.text);
    EXPECT_EQ(FormatReal23Exact(c.x), c.text);
    // The zeroed 24th byte terminates the 23 written characters, so the buffer can be read as a C
    // string.
    char buf[24] = {};
    // WriteReal23 returns the position just past the last character it wrote.
    EXPECT_EQ(WriteReal23(c.x, buf), buf + 23);
    EXPECT_EQ(std::string(buf), c.text);
  }
}
