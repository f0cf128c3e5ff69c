#include "base/TextRules.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>

std::string StripControlChars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\t') {
      out += ' ';
      continue;
    }
    if (c < 0x20 || c == 0x7F) continue;
    out += ch;
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF)
      len = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
      len = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
      len = 4, cp = c & 0x07;
    else
      return false;
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

namespace {
// Code page 1252 at 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr uint16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

std::string TextFromFile(std::string_view line) {
  if (IsValidUtf8(line)) return std::string(line);
  std::string out;
  out.reserve(line.size() * 2);
  for (const char ch : line) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80)
      out += ch;
    else if (c < 0xA0)
      AppendUtf8(out, kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : 0xFFFD);
    else
      AppendUtf8(out, c);  // 0xA0..0xFF are Latin-1
  }
  return out;
}

namespace {
// The capitals that are more than one letter (those of the Latin letters and ligatures a
// file name may hold); every other letter has a single capital, which the C library knows.
const char* MultiLetterCapital(char32_t c) {
  switch (c) {
    case 0x00DF: return "SS";       // ß
    case 0x0149: return "\u02BCN";  // ŉ
    case 0xFB00: return "FF";
    case 0xFB01: return "FI";
    case 0xFB02: return "FL";
    case 0xFB03: return "FFI";
    case 0xFB04: return "FFL";
    case 0xFB05:
    case 0xFB06: return "ST";
    default: return nullptr;
  }
}

// The case rules of Unicode, whatever the user's locale; null where the C library has none.
locale_t UnicodeCaseRules() {
  static const locale_t rules = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return rules;
}


// The length of the well-formed UTF-8 sequence at the start of s, 0 when there is none.
size_t Utf8Length(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  const size_t n = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || n > s.size() || !IsValidUtf8(s.substr(0, n))) return 0;
  return n;
}
}  // namespace

std::string UpperCaseUnicode(std::string_view text) {
  const locale_t rules = UnicodeCaseRules();
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8Length(text.substr(i));
    if (n <= 1) {
      // ASCII, or a byte that is not UTF-8: kept, only a-z capitalised.
      const char b = text[i];
      out += (b >= 'a' && b <= 'z') ? static_cast<char>(b - 'a' + 'A') : b;
      ++i;
      continue;
    }
    const auto* u = reinterpret_cast<const unsigned char*>(text.data() + i);
    char32_t c = n == 2 ? (u[0] & 0x1Fu) : n == 3 ? (u[0] & 0x0Fu) : (u[0] & 0x07u);
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (u[k] & 0x3Fu);
    if (const char* multi = MultiLetterCapital(c)) {
      out += multi;
    } else {
      const wint_t upper = rules ? towupper_l(static_cast<wint_t>(c), rules) : static_cast<wint_t>(c);
      AppendUtf8(out, static_cast<char32_t>(upper));
    }
    i += n;
  }
  return out;
}
