// Capitals by Unicode's rules, as the captions show file names.
#include <gtest/gtest.h>

#include "base/TextRules.h"

TEST(TextRules, UpperCaseFollowsUnicode) {
  struct Case {
    const char* text;
    const char* upper;
  } cases[] = {
      {"demo12.gra", "DEMO12.GRA"},
      {"größe täglich.gra", "GRÖSSE TÄGLICH.GRA"},  // ß has no one-letter capital
      {"ελλάδα.prn", "ΕΛΛΆΔΑ.PRN"},
      {"данные.gra", "ДАННЫЕ.GRA"},
      {"œuvre ÿ ﬁle", "ŒUVRE Ÿ FILE"},
      {"日本.gra", "日本.GRA"},              // no case: kept
      {"caf\xE9.gra", "CAF\xE9.GRA"},      // not UTF-8: the byte is kept
      {"a\xC3", "A\xC3"},                  // a sequence cut short
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UpperCaseUnicode(c.text), c.upper);
  }
}
