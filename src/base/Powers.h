// Powers and decimal logarithms in extended precision, shared by the fit, the axes and the
// labels.
#pragma once

// e^(Exponent * ln Base), for Base > 0.  Integer exponents of 10 give the correctly rounded
// power of ten.
long double Power(long double base, long double exponent);
// ln X / ln 10.
long double Log10(long double x);
