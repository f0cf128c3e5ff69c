// Rules behind the title, legend, graph type, log scale and printer colour dialogs, and the
// text rules for titles.
#include <gtest/gtest.h>

#include "GraphTestSupport.h"
#include "base/TextRules.h"
#include "graph/TitleOps.h"

namespace {
// Series with the given numbers, in series list order.
std::vector<std::unique_ptr<SeriesRecord>> SeriesNumbered(std::initializer_list<int32_t> numbers) {
  std::vector<std::unique_ptr<SeriesRecord>> v;
  for (int32_t n : numbers) {
    // The next series takes the forced number n, so the series can be numbered 3, 7 and 12 rather
    // than one after another. The returned vector holds them, so callers keep it in a local for
    // the whole test.
    App().Doc.Series.ForceNextNumber(n);
    v.push_back(MakeSeries(3));
  }
  return v;
}

std::vector<std::string> Titles() {
  std::vector<std::string> t;
  for (SeriesRecord* s : App().Doc.Series) t.push_back(s->SeriesTitle);
  return t;
}
}  // namespace

TEST(AutoLabel, TextAndNumberThenTheSecondPressIsRefused) {
  auto owned = SeriesNumbered({3, 7, 12});
  // Each series gets the text plus " #" and its own number. The edit text shows the title of the
  // current series, number 7.
  AutoLabelResult r = ApplyAutoLabel(AutoLabel::TextNumbered, "Run", 7, App().Doc.Series);
  EXPECT_FALSE(r.refused);
  EXPECT_EQ(r.editText, "Run #7");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Run #3", "Run #7", "Run #12"}));

  // The text already ends in the current series number, so a second press is refused and every
  // title stays as it was.
  r = ApplyAutoLabel(AutoLabel::TextNumbered, r.editText, 7, App().Doc.Series);
  EXPECT_TRUE(r.refused);
  EXPECT_EQ(r.editText, "Run #7");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Run #3", "Run #7", "Run #12"}));
}

TEST(AutoLabel, TextOnlySeriesNumbersAndClear) {
  auto owned = SeriesNumbered({3, 7, 12});
  // Text-only refuses a text that ends in the current number, and both text modes refuse an empty
  // text. None of these refusals set any title.
  EXPECT_TRUE(ApplyAutoLabel(AutoLabel::TextOnly, "Run #7", 7, App().Doc.Series).refused);
  EXPECT_TRUE(ApplyAutoLabel(AutoLabel::TextOnly, "", 7, App().Doc.Series).refused);
  EXPECT_TRUE(ApplyAutoLabel(AutoLabel::TextNumbered, "", 7, App().Doc.Series).refused);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"", "", ""}));

  // "#3" is not the current number 7, so the text is accepted and copied unchanged to every
  // series.
  AutoLabelResult r = ApplyAutoLabel(AutoLabel::TextOnly, "Run #3", 7, App().Doc.Series);
  EXPECT_FALSE(r.refused);
  EXPECT_EQ(r.editText, "Run #3");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Run #3", "Run #3", "Run #3"}));

  // This mode ignores the text and numbers each series by its own number.
  r = ApplyAutoLabel(AutoLabel::SeriesNumbered, "whatever", 7, App().Doc.Series);
  EXPECT_EQ(r.editText, "Series #7");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Series #3", "Series #7", "Series #12"}));

  // Clearing empties both the edit text and every title.
  r = ApplyAutoLabel(AutoLabel::Clear, "Series #7", 7, App().Doc.Series);
  EXPECT_EQ(r.editText, "");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"", "", ""}));
}

TEST(AutoLabel, NumberCheckComparesTheWholeNumberAndControlCharactersGo) {
  // Only a "#" right before the whole number counts. A bare number or a number after a space does
  // not.
  EXPECT_TRUE(EndsWithSeriesNumber("Run #12", 12));
  EXPECT_FALSE(EndsWithSeriesNumber("Run #12", 2));  // "#2" is not the tail of "#12"
  EXPECT_FALSE(EndsWithSeriesNumber("Run 7", 7));
  EXPECT_FALSE(EndsWithSeriesNumber("7", 7));

  auto owned = SeriesNumbered({1, 2});
  // Control characters are removed before the number is added, including the newline inside the
  // word.
  ApplyAutoLabel(AutoLabel::TextNumbered, "A\x01l\npha\x7F", 1, App().Doc.Series);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpha #1", "Alpha #2"}));
  // Nothing but control characters is an empty text.
  EXPECT_TRUE(ApplyAutoLabel(AutoLabel::TextOnly, "\r\n", 1, App().Doc.Series).refused);
}

TEST(FloatPosition, WholeNumbersOnlyWithoutTheCommaRule) {
  const struct {
    const char* text;
    long double value;
  } cases[] = {{"2.5", 2.5L}, {"2,5", 0}, {" -1e-3", -0.001L}, {"1e5000", 0},
               {"abc", 0},    {"", 0},    {"3x", 0},           {"1E+4931", 1E+4931L}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Any text that is not one whole valid number gives 0: a comma, trailing characters, an
    // out-of-range exponent or empty text. Exact equality holds because each expected value is
    // written the same way as its text.
    EXPECT_EQ(FloatPosition(c.text), c.value);
  }
}

TEST(DialogMappings, LogItemsAndPrinterColourCodes) {
  const struct {
    int32_t item;
    bool x, y;
  } logs[] = {{0, true, false}, {1, false, true}, {2, true, true}, {3, false, false}};
  for (const auto& c : logs) {
    // Both flags start opposite to the expected result, so the check shows that LogFromItem set
    // each of them.
    bool x = !c.x, y = !c.y;
    LogFromItem(c.item, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(LogBoxItem(c.x, c.y), c.item);
  }
  // The stored codes of the five items are 2, 0, 3, 1 and 14.
  const PrintColor colors[] = {PrintColor::Default, PrintColor::Black, PrintColor::Red, PrintColor::Green,
                               PrintColor::Blue};
  const int32_t codes[] = {2, 0, 3, 1, 14};
  for (int32_t item = 0; item < 5; ++item) {
    EXPECT_EQ(PrintColorOfItem(item), colors[item]);
    // The enum values themselves are the stored colour codes.
    EXPECT_EQ(static_cast<int32_t>(colors[item]), codes[item]);
    EXPECT_EQ(PrintColorItem(colors[item]), item);
  }
  // An unknown or negative code shows as item 0, the default.
  for (int32_t other : {4, 5, 13, 15, -1, 99}) EXPECT_EQ(PrintColorItem(static_cast<PrintColor>(other)), 0) << other;
}

TEST(GraphTypeChoice, FitBearingTypeWithoutAFitAsksForOneAndFallsBack) {
  auto s = MakeSeries(3);
  int asked = 0;
  // The items are zero-based and GraphType is item + 1. Items 2, 5 and 6 need a fit. With no fit,
  // the choice beeps, runs the callback once and falls back: items 2 and 5 to 0, item 6 to 1.
  const struct { int32_t item, shown; } fallbacks[] = {{2, 0}, {5, 0}, {6, 1}};
  for (const auto& c : fallbacks) {
    SCOPED_TRACE(c.item);
    const int beeps = TestPlatform().beeps;
    EXPECT_EQ(ChooseGraphType(*s, c.item, App(), [&] { ++asked; }), c.shown);
    EXPECT_EQ(static_cast<int32_t>(s->GraphType), c.shown + 1);
    EXPECT_EQ(TestPlatform().beeps, beeps + 1);
  }
  EXPECT_EQ(asked, 3);

  // No fit needed: no beep, no fit dialog.
  EXPECT_EQ(ChooseGraphType(*s, 4, App(), [&] { ++asked; }), 4);
  EXPECT_EQ(asked, 3);

  // A fit made in the fit dialog keeps the type.
  EXPECT_EQ(ChooseGraphType(*s, 5, App(), [&] { s->Fit.FitType = FitType::Linear; }), 5);
  EXPECT_EQ(s->GraphType, GraphType::LineFit);
  const int beeps = TestPlatform().beeps;
  // With a fit already present, item 6 beeps no more and does not call the callback.
  EXPECT_EQ(ChooseGraphType(*s, 6, App(), [&] { ++asked; }), 6);
  EXPECT_EQ(TestPlatform().beeps, beeps);
  EXPECT_EQ(asked, 3);
}

TEST(TitleText, ControlCharactersAndFileText) {
  // A tab becomes a space, and the other control characters, including CR, LF and DEL, are
  // removed.
  EXPECT_EQ(StripControlChars("a\tb\x01\x1F\x7F\r\nc"), "a bc");
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain", "plain"},
      {"\xCE\xB1\xCE\xB2\xCE\xB3 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80",
       "\xCE\xB1\xCE\xB2\xCE\xB3 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80"},
      {"Caf\xE9", "Caf\xC3\xA9"},                // an older file: Windows code page
      {"\x80 5\xB0", "\xE2\x82\xAC 5\xC2\xB0"},  // euro sign, degree sign
      {"\xE6\xBC", "\xC3\xA6\xC2\xBC"},          // a cut UTF-8 sequence is no UTF-8
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},          // nor is an overlong form
      {"\x81", "\xEF\xBF\xBD"},                  // undefined in the code page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(TextFromFile(c.in), c.out);
    // Whatever the input bytes, the converted text must be valid UTF-8.
    EXPECT_TRUE(IsValidUtf8(TextFromFile(c.in)));
  }
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // a surrogate
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
}
