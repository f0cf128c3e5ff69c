#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "base/NumberText.h"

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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatNumber(c.v), c.text);
  }
}

TEST(FormatNumber, ExponentExactlyOutsideTheBand) {
  for (long double v = 2.1E-9L; v < 1.9E+9L; v *= 3.7L) {
    EXPECT_EQ(FormatNumber(v).find('E'), std::string::npos) << (double)v;
    EXPECT_EQ(FormatNumber(-v).find('E'), std::string::npos) << (double)v;
  }
  for (long double v : {2.0E-9L, 1.0E-20L, 2.0E9L, 5.0E30L, -3.0E12L})
    EXPECT_NE(FormatNumber(v).find('E'), std::string::npos) << (double)v;
}

TEST(FormatNumber, IgnoresTheUserLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale here";
  EXPECT_EQ(FormatNumber(3.5L), "3.5");
  long double v = 0;
  EXPECT_TRUE(TryParseNumber("2.25", v));
  EXPECT_EQ(v, 2.25L);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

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
    int err = -1;
    long double v = ParseNumber(c.text, err);
    EXPECT_EQ(err, c.err);
    if (c.err == 0) {
      EXPECT_EQ(v, c.value);
    }
  }
}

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

TEST(FormatReal23, FileForm) {
  EXPECT_EQ(FormatReal23(15.0L), " 1.50000000000000E+0001");
  EXPECT_EQ(FormatReal23(-0.0025L), "-2.50000000000000E-0003");
  EXPECT_EQ(FormatReal23(1.0E+4932L), " 1.00000000000000E+4932");
  EXPECT_EQ(FormatReal23(0.0L), " 0.00000000000000E+0000");
  EXPECT_EQ(FormatReal23(-20.0L), "-2.00000000000000E+0001");
}
