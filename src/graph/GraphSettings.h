// The one graph of the program: axis bounds, scale modes, grids, titles and floating titles.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct GraphSettings {
  long double XMax = 0, XMin = 0, YLMax = 0, YLMin = 0, YRMax = 0, YRMin = 0;
  bool XMultiScale = true, YLMultiScale = true, YRMultiScale = true;
  bool LogX = false, LogY = false;
  bool LogLabelsExp = true;  // set once at start; the reset leaves it alone
  int32_t XMajorGrid = 1, XMinorGrid = 1, YMajorGrid = 1, YMinorGrid = 1;
  int32_t XTickCount = 1, YLTickCount = 1, YRTickCount = 1;
  int32_t XDecimals = 2, YLDecimals = 2, YRDecimals = 2;
  std::array<std::string, 3> MainTitle, XTitle;  // [0] is line 1
  std::string YLTitle, YRTitle;
  std::array<std::string, 10> FloatTitle;        // [0] is slot 1
  std::array<long double, 10> FloatX{}, FloatY{};
};

// Every field back to its default except LogLabelsExp.
void ResetGraphSettings(GraphSettings& g);

// e^(Exponent * ln Base), for Base > 0.  Integer exponents of 10 give the correctly rounded
// power of ten.
long double Power(long double Base, long double Exponent);
// ln X / ln 10.
long double Log10(long double X);

// Fit-bearing graph types fall back when the fit goes: 3 and 6 become 1, 7 becomes 2.
int32_t FitFallback(int32_t graphType);
// A fit type being set promotes: 1 and 4 become 3, 2 and 5 become 7.
int32_t FitPromotion(int32_t graphType);
