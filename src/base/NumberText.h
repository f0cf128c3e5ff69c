// The one display rule for numbers and the one reading rule for numbers typed by the user.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Display text of a value: "0", plain integers, fixed text cut to 14 characters
// (1234.5678, .1, -.5), or six significant digits with a four-digit exponent outside
// (2e-9, 2e9): "2.00000E+0009".
std::string FormatNumber(long double x);

// Every "," becomes "."; nothing else changes.
std::string CommaToPoint(std::string_view text);

// Reads [blanks][sign]digits[.digits][(E|e)[sign]digits].  errorPos is 0 when the whole
// text is a number, otherwise the 1-based position of the first character that does not fit
// (one past the end when the text stops too early).  On error the value is 0.
long double ParseNumber(std::string_view text, int& errorPos);

// The value of a checked decimal text ([sign]digits[.digits][(E|e)[sign]digits], a bare
// point allowed): correctly rounded to the nearest extended value.  Most texts take an exact
// fast path; false when the value is beyond the extended range.
bool DecimalToLD(std::string_view text, long double& out);

// True when the whole text is a number; the value goes to out.
bool TryParseNumber(std::string_view text, long double& out);

// A whole 32-bit integer: [blanks][sign]digits or [blanks][sign]$hexdigits, nothing after.
bool ParseInt32(std::string_view text, int32_t& out);

// Files: 23 characters, a blank or "-", one digit, ".", 14 digits, "E", sign, four exponent
// digits; fifteen significant digits: " 1.50000000000000E+0001".
// Not a number and infinity are written as the empty-cell marker 1.00000000000000E+4932, and
// -0 as 0 (blank sign).  The digits are x rounded to fifteen, exact ties to even.
std::string FormatReal23(long double x);
// The same 23 characters written at out, without allocating; returns out + 23.
char* WriteReal23(long double x, char* out);
// The same text computed the long way (exact integers, printf beyond their range); used where
// the fast path cannot call the rounding, and as the reference the fast path is checked against.
std::string FormatReal23Exact(long double x);

// Locale-independent printf into a std::string (the decimal separator is always ".").
std::string FormatC(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Locale-independent strtold on a NUL-terminated buffer.
long double StrToLD(const char* s, char** end);
