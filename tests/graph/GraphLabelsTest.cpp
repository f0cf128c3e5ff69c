/*
 * Checks how scale numbers turn into label text: fixed decimals, scientific text with a four-digit
 * exponent, that text with its exponent trimmed, decade labels for log axes, and the rules that
 * choose exponent form or lower the decimal count for the X and Y scales. Each case of the first
 * table goes through four calls, so the fixed, scientific and label forms of one value are checked
 * against each other.
 */
#include <gtest/gtest.h>

#include "graph/GraphLabels.h"

TEST(GraphLabels, FixedScientificAndTrimmedTexts) {
  struct Case {
    long double v;
    int32_t d;
    const char* fixed;
    const char* scientific;
    const char* exponentLabel;
  } cases[] = {
      {1234.5L, 2, "1234.50", " 1.2E+0003", " 1.2E+3"},
      {-0.045L, 3, "-0.045", "-4.5E-0002", "-4.5E-2"},
      {4.5L, 0, "5", " 4.5E+0000", " 4.5"},
      {0, 2, "0.00", " 0.0E+0000", " 0.0"},
      {2.675L, 2, "2.68", " 2.7E+0000", " 2.7"},  // rounds on the decimal digits, half up
      {9.96L, 1, "10.0", " 1.0E+0001", " 1.0E+1"},
      {-0.001L, 2, "0.00", "-1.0E-0003", "-1.0E-3"},  // no "-0.00"
      {-2.5L, 0, "-3", "-2.5E+0000", "-2.5"},
      {1.0E12L, 0, "1000000000000", " 1.0E+0012", " 1.0E+12"},
      {1.5E-12L, 2, "0.00", " 1.5E-0012", " 1.5E-12"},
      {1.0E40L, 2, " 1.0E+0040", " 1.0E+0040", " 1.0E+40"},
      {1.0E4000L, 2, " 1.0E+4000", " 1.0E+4000", " 1.0E+4000"},
  };
  // With exponent form on, ScaleLabel gives the trimmed scientific text; with it off, it gives the
  // fixed text. For example, 9.96 at 1 decimal rounds to "10.0", and " 1.0E+0001" trims to "
  // 1.0E+1". From 1e40 up, even the fixed text is scientific.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixed);
    EXPECT_EQ(FixedText(c.v, c.d), c.fixed);
    EXPECT_EQ(ScientificText(c.v), c.scientific);
    EXPECT_EQ(ScaleLabel(c.v, true, c.d), c.exponentLabel);
    EXPECT_EQ(ScaleLabel(c.v, false, c.d), c.fixed);
  }
}

// Only leading zeros of the exponent go, and a zero exponent goes with its "E+". An exponent
// without leading zeros stays, and so does a text with no mantissa before the "E".
TEST(GraphLabels, TrimExponentKeepsWhatIsNotAnExponent) {
  EXPECT_EQ(TrimExponent(" 1.2E+0123"), " 1.2E+123");
  EXPECT_EQ(TrimExponent(" 1.2E-1234"), " 1.2E-1234");
  EXPECT_EQ(TrimExponent("12.50"), "12.50");
  EXPECT_EQ(TrimExponent("E+00"), "E+00");
  EXPECT_EQ(TrimExponent("1E+0000"), "1");
}

// The third argument only changes the spacing after the "E" when exponent form is on, and the sign
// takes that space for negatives.
TEST(GraphLabels, DecadeLabels) {
  EXPECT_EQ(DecadeLabel(0, true, true), "1");
  EXPECT_EQ(DecadeLabel(2, true, true), "1E+ 2");
  EXPECT_EQ(DecadeLabel(-2, true, true), "1E -2");
  EXPECT_EQ(DecadeLabel(2, true, false), "1E+2");
  EXPECT_EQ(DecadeLabel(-2, true, false), "1E-2");
  EXPECT_EQ(DecadeLabel(3, false, true), "1000");
  EXPECT_EQ(DecadeLabel(-1, false, false), ".1");
}

// When T intervals of (integer digits + d + 2) characters pass 80, d is lowered to 80 / T - digits
// - 2. A negative result keeps d and switches to exponent form, and so do bounds above 1e9 or
// below 1e-9. The width is computed in 64 bits, so a huge d does not overflow.
TEST(GraphLabels, XDecimalsRule) {
  struct Case {
    long double hi, lo;
    int32_t T, d;
    bool exponent;
    int32_t dAfter;
  } cases[] = {
      {100, 0, 5, 2, false, 2},          // (2 + 2 + 2) x 5 = 30 fits
      {1.0E12L, 0, 20, 2, true, 2},      // 80/20 - 12 - 2 < 0
      {100000, 0, 10, 4, false, 1},      // (5 + 4 + 2) x 10 = 110: 80/10 - 5 - 2 = 1
      {10, -100000, 10, 4, false, 1},    // the same through the lower bound
      {5.0E9L, 1, 1, 2, true, 2},        // fits, but above 1e9
      {1.0E-10L, 0, 1, 2, true, 2},      // below 1e-9
      {1, 0, 0, 2, false, 2},            // a stored count of 0 counts as 1 interval
      {1, 0, 20, 2000000000, false, 2},  // a file's huge decimals: (0 + 2e9 + 2) x 20 in 64 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hi << " " << c.lo << " T=" << c.T);
    // The call lowers d through its reference, so each case works on its own copy.
    int32_t d = c.d;
    EXPECT_EQ(XScaleExponentForm(c.hi, c.lo, c.T, d), c.exponent);
    EXPECT_EQ(d, c.dAfter);
  }
}

// When integer digits + d pass 9, d becomes 9 - digits. The larger bound decides, for example 1e9
// below zero gives 0. A negative result, or bounds above 1e10 or below 1e-10, keeps d and switches
// to exponent form.
TEST(GraphLabels, YDecimalsRule) {
  struct Case {
    long double hi, lo;
    int32_t d;
    bool exponent;
    int32_t dAfter;
  } cases[] = {
      {100, 0, 2, false, 2},      {1.0E8L, 0, 4, false, 1},  // 8 + 4 > 9: 9 - 8 = 1
      {10, -1.0E9L, 3, false, 0},                            // the lower bound lowers it to 0
      {1.0E11L, 0, 2, true, 2},                              // 9 - 11 < 0, and above 1e10
      {1.0E-11L, 0, 2, true, 2},                             // below 1e-10
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hi << " " << c.lo);
    int32_t d = c.d;
    EXPECT_EQ(YScaleExponentForm(c.hi, c.lo, d), c.exponent);
    EXPECT_EQ(d, c.dAfter);
  }
}
