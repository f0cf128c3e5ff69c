// Scale-number texts of the graph: fixed and scientific forms, the trimmed exponent, decade
// labels of logarithmic axes, and the rule that picks the decimals or the exponent form.
#pragma once
#include <cstdint>
#include <string>

// v rounded to d digits after the point (half away from zero on the 18-digit decimal form of
// v), "-" in front of negative values that do not round to zero, no point when d is 0:
// FixedText(2.675, 2) = "2.68", FixedText(-0.5, 0) = "-1".  From 1e36 on, ScientificText.
std::string FixedText(long double v, int32_t d);

// Two significant digits with a four-digit exponent, a blank or "-" in front:
// 1234.5 -> " 1.2E+0003", -0.045 -> "-4.5E-0002".
std::string ScientificText(long double v);

// Drops the leading zeros of a trailing four-digit exponent, or the whole exponent when it
// is zero: " 1.2E+0003" -> " 1.2E+3", "-4.5E-0012" -> "-4.5E-12", " 4.5E+0000" -> " 4.5".
std::string TrimExponent(const std::string& text);

// Label of decade 10^n.  Exponent form: "1" for n = 0, else "1E+" / "1E" and n, with a blank
// after "E+"/"E" when spaced ("1E+ 2", "1E -2"; the X and right axes) and without it on the
// left axis ("1E+2", "1E-2").  Decimal form: FormatNumber of the power of ten.
std::string DecadeLabel(int32_t n, bool exponentForm, bool spaced);

// Decimals rule of the X scale numbers for bounds hi/lo, T intervals and d decimals (d may be
// lowered).  Returns true when the numbers are to be written in exponent form.
bool XScaleExponentForm(long double hi, long double lo, int32_t tickCount, int32_t& d);
// The same for a Y axis.
bool YScaleExponentForm(long double hi, long double lo, int32_t& d);

// The label of one linear scale number.
std::string ScaleLabel(long double v, bool exponentForm, int32_t decimals);
