// The calculator's stack, keys, function keys, faults, clipboard and keyboard rules.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "CalcTestSupport.h"
#include "calc/CalcEngine.h"

namespace {
// Pi at long double precision, so the radian cases can be compared exactly against Pi / 2 and Pi.
constexpr long double Pi = std::numbers::pi_v<long double>;

// A calculator as the user first meets it: shown once and activated, with the test
// platform's clipboard.
struct Calc : CalcEngine {
  // The clipboard hooks are set first, because Copy, Paste and Ctrl+V reach the clipboard only
  // through them. FirstShow and Activated then bring the engine to the state a freshly opened
  // window has.
  Calc() : CalcEngine(App().CalcX) {
    ReadClipboard = [] { return TestPlatform().clipboard; };
    WriteClipboard = [](const std::string& text) { TestPlatform().clipboard = text; };
    FirstShow({0, 0, 1000, 800}, 300, 400);
    Activated();
  }
  // Puts a text into the X field with all of it selected, as after a result.
  void SetX(const std::string& text) {
    // All of the text is selected, so the next typed character replaces it, as it does after a
    // result.
    XField().text = text;
    XField().SelectAll();
  }
};

// The platform after the calculator's reply was given on it, as the window gives it.
ScriptedPlatform& Given(CalcEngine& c) {
  // Takes the reply the engine holds, passes its notices and any help topic to the test platform,
  // and then calls ReplyGiven. Tests read beeps and messages from the returned platform.
  const CalcReply reply = c.TakeReply();
  Tell(TestPlatform(), reply.notices);
  if (reply.help) TestPlatform().ShowHelp(*reply.help);
  c.ReplyGiven();
  return TestPlatform();
}

// Runs a script: "[Name]" presses a key, blanks are skipped, every other character is typed
// ("\r" is Return).
void Press(CalcEngine& c, const std::string& script) {
  // Built once, so that every key name in a script maps to one engine call.
  static const std::map<std::string, std::function<void(CalcEngine&)>> keys = {
      {"Enter", [](CalcEngine& e) { e.Enter(); }},
      {"CHS", [](CalcEngine& e) { e.ChangeSign(); }},
      {"1/x", [](CalcEngine& e) { e.Reciprocal(); }},
      {"sqrt", [](CalcEngine& e) { e.SquareRoot(); }},
      {"x2", [](CalcEngine& e) { e.Square(); }},
      {"y^x", [](CalcEngine& e) { e.PowerYX(); }},
      {"roll", [](CalcEngine& e) { e.RollDown(); }},
      {"swap", [](CalcEngine& e) { e.SwapXY(); }},
      {"E", [](CalcEngine& e) { e.ExponentSign(); }},
      {"CX", [](CalcEngine& e) { e.ClearX(); }},
      {"CA", [](CalcEngine& e) { e.ClearAll(); }},
      {"STO", [](CalcEngine& e) { e.Store(); }},
      {"RCL", [](CalcEngine& e) { e.Recall(); }},
      {"Copy", [](CalcEngine& e) { e.Copy(); }},
      {"Paste", [](CalcEngine& e) { e.Paste(); }},
      {"EditX", [](CalcEngine& e) { e.EditX(); }},
      {"d>r", [](CalcEngine& e) { e.DegToRad(); }},
      {"r>d", [](CalcEngine& e) { e.RadToDeg(); }},
      {"deg/rad", [](CalcEngine& e) { e.ToggleDegrees(); }},
      {"sin", [](CalcEngine& e) { e.Function(CalcFunction::Sin); }},
      {"Down", [](CalcEngine& e) { e.KeyUp(CalcKey::Down); }},
      {"Up", [](CalcEngine& e) { e.KeyUp(CalcKey::Up); }},
      {"PgUp", [](CalcEngine& e) { e.KeyUp(CalcKey::PageUp); }},
      {"PgDn", [](CalcEngine& e) { e.KeyUp(CalcKey::PageDown); }},
      {"Trig", [](CalcEngine& e) { e.TrigShrink(); }},
      {"Back", [](CalcEngine& e) { e.BackTop(); }},
  };
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '[') {
      const std::size_t end = script.find(']', i);
      // A failed ASSERT here returns only from Press, not from the test, so later checks in the
      // test still run.
      ASSERT_NE(end, std::string::npos) << script;
      const auto it = keys.find(script.substr(i + 1, end - i - 1));
      ASSERT_NE(it, keys.end()) << script.substr(i);
      it->second(c);
      // The loop's ++i then steps past the ']'.
      i = end;
    } else if (script[i] != ' ') {
      c.Character(std::string(1, script[i]));
    }
  }
}

// One row of a stack test: the script, the expected registers, the X field's text, whether the
// next entry pushes (liftPending), and the number of beeps.
struct StackCase {
  const char* script;
  long double x, y, z, t;
  const char* xText;
  bool liftPending;
  int beeps;
};

// "\r" reaches Character as Enter. In the first case, Enter copies X up each time, so after 1, 2,
// 3, 4 the stack holds X=4, Y=3, Z=2, T=1. "+" then gives 3+4=7 and drops the stack, so T is
// duplicated into Z. Division by zero, 1/x of 0, the square root of -4 and y^x with 0 as Y all
// beep and leave the registers as they were.
TEST(CalcStack, KeySequences) {
  const StackCase cases[] = {
      // A drop duplicates T: Y, Z, T take what Z, T, T held.
      {"1\r2\r3\r4+", 7, 2, 1, 1, "7", true, 0},
      // After a result the next digit pushes it; after Enter the digit replaces the copy.
      {"2\r3+4", 5, 5, 0, 0, "4", false, 0},
      {"2\r3", 2, 2, 0, 0, "3", false, 0},
      // "-" subtracts, never enters a sign: 0 - 0, then 3 pushes the result.
      {"7\r2-", 5, 0, 0, 0, "5", true, 0},
      {"-3", 0, 0, 0, 0, "3", false, 0},
      {"5[CHS]", -5, 0, 0, 0, "-5", false, 0},
      {"5[CHS]7", -5, 0, 0, 0, "7", false, 0},
      {"3,5\r2*", 7, 0, 0, 0, "7", true, 0},
      {"5\r0/", 0, 5, 0, 0, "0", false, 1},
      {"2\r8/", 0.25L, 0, 0, 0, ".25", true, 0},
      {"1\r2\r3\r4[roll]", 3, 2, 1, 4, "3", true, 0},
      {"1\r2\r3\r4[Down]", 3, 2, 1, 4, "3", true, 0},
      {"1\r2\r3\r4[Up]", 1, 4, 3, 2, "1", true, 0},
      {"1\r2[swap]", 1, 2, 0, 0, "1", true, 0},
      // RCL and Paste push even straight after Enter.
      {"9[STO]3\r[RCL]", 9, 3, 3, 0, "9", true, 0},
      {"1\r2[CX]", 0, 1, 0, 0, "0", false, 0},
      {"1\r2\r3[CA]", 0, 0, 0, 0, "0", false, 0},
      {"4[1/x]", 0.25L, 0, 0, 0, ".25", true, 0},
      {"9[sqrt]", 3, 0, 0, 0, "3", true, 0},
      {"3[x2]", 9, 0, 0, 0, "9", true, 0},
      {"0[1/x]", 0, 0, 0, 0, "0", false, 1},
      {"4[CHS][sqrt]", -4, 0, 0, 0, "-4", false, 1},
      {"0\r2[y^x]", 2, 0, 0, 0, "2", false, 1},
      {"5[PgDn]", -5, 0, 0, 0, "-5", false, 0},
      {"1.5[E]3\r", 1500, 1500, 0, 0, "1500", false, 0},
      {"2[PgUp][PgUp]5\r", 2.0E-5L, 2.0E-5L, 0, 0, ".00002", false, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.script);
    // Resetting before each case clears the beeps and App().CalcX that the previous case left
    // behind.
    ResetTestState();
    Calc c;
    Press(c, k.script);
    EXPECT_EQ(c.X, k.x);
    EXPECT_EQ(c.Y, k.y);
    EXPECT_EQ(c.Z, k.z);
    EXPECT_EQ(c.T, k.t);
    EXPECT_EQ(c.XField().text, k.xText);
    EXPECT_EQ(c.LiftPending, k.liftPending);
    // Given is read last, because taking the reply collects the beeps from every key in the
    // script.
    EXPECT_EQ(Given(c).beeps, k.beeps);
  }
}

TEST(CalcStack, ResultsReachCalcXAndTheFields) {
  Calc c;
  // y^x raises Y to the power X, so Y=2 and X=10 give 1024.
  Press(c, "2\r10[y^x]");
  EXPECT_NEAR(static_cast<double>(c.X), 1024.0, 1e-12);
  EXPECT_EQ(c.XField().text, "1024");
  // A result is copied into App().CalcX, the value shared beyond this window.
  EXPECT_EQ(App().CalcX, c.X);
  Press(c, "[roll]");
  EXPECT_EQ(c.Field(CalcField::T).text, "1024");
  // A shown result is all selected, so that typing replaces it.
  EXPECT_EQ(c.XField().SelStart(), 0u);
  EXPECT_EQ(c.XField().SelEnd(), c.XField().text.size());
}

// STO keeps 6 through CA. Then "2\r" followed by "abc" makes X text that does not convert, so RCL
// beeps and X becomes 0. RCL then still pushes: that 0 goes to Y, the 2 goes to Z, and the 6
// arrives in X.
TEST(CalcStack, MemorySurvivesClearAllAndRecallOfBadTextStillPushes) {
  Calc c;
  Press(c, "6[STO][CA]");
  EXPECT_EQ(c.CalcMemory, 6);
  Press(c, "2\rabc[RCL]");  // X does not convert: it becomes 0 and RCL goes on
  EXPECT_EQ(Given(c).beeps, 1);
  EXPECT_EQ(c.X, 6);
  EXPECT_EQ(c.Y, 0);
  EXPECT_EQ(c.Z, 2);
}

TEST(CalcStack, TextThatDoesNotConvertResetsXAndStops) {
  // Every one of these keys must read X first. With "1.2.3" in the field, each stops after
  // resetting X to 0 and does nothing else.
  const char* keys[] = {"+", "\r", "[CHS]", "[sin]", "[STO]", "[x2]", "[roll]"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    ResetTestState();
    Calc c;
    Press(c, "7[STO]1\r2\r");
    c.SetX("1.2.3");
    Press(c, key);
    EXPECT_EQ(Given(c).beeps, 1);
    EXPECT_EQ(c.XField().text, "0");
    EXPECT_EQ(c.X, 0);
    EXPECT_EQ(c.Y, 2);
    EXPECT_EQ(c.Z, 1);
    EXPECT_EQ(c.CalcMemory, 7);
    // CalcX still holds 2, the last value that converted (from the Enter), not the 0 of the failed
    // read.
    EXPECT_EQ(App().CalcX, 2);
    EXPECT_FALSE(c.LiftPending);
    EXPECT_TRUE(Given(c).messages.empty());
  }
}

// Each pair is the X text before and after the E key. The key adds "E+0000" when there is no
// exponent, flips an existing sign, and writes the 'E' in capitals.
TEST(CalcExponent, SignKeyRewritesTheText) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.5", "1.5E+0000"}, {"1.5E+0000", "1.5E-0000"}, {"1.5E-0000", "1.5E+0000"},
      {"2E5", "2E+5"},      {"2e-5", "2E+5"},           {"1E", "1E+"},
      {"", "E+0000"},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    Calc c;
    c.SetX(in);
    // LiftPending is set first, to show that the key clears it, so the next digit does not push.
    c.LiftPending = true;
    c.ExponentSign();
    EXPECT_EQ(c.XField().text, out);
    EXPECT_FALSE(c.LiftPending);
    EXPECT_EQ(c.X, 0);  // nothing is converted yet
  }
}

struct FunctionCase {
  CalcFunction f;
  bool degrees;
  long double x, expected;
  bool exact;
};

// Exact cases are compared with ==. They require true zeros at whole multiples of 90 and 180
// degrees, and the sine of a long double pi is not exactly zero. Other cases allow a relative
// error of 1e-15, with a floor of 1 on the scale for small results.
TEST(CalcFunctions, Results) {
  const FunctionCase cases[] = {
      {CalcFunction::Cos, true, 90, 0, true},
      {CalcFunction::Sin, true, 180, 0, true},
      {CalcFunction::Sin, true, -360, 0, true},
      {CalcFunction::Cos, true, 270, 0, true},
      {CalcFunction::Tan, true, 180, 0, true},
      {CalcFunction::Asin, true, 1, 90, true},
      {CalcFunction::Asin, true, -1, -90, true},
      {CalcFunction::Acos, true, -1, 180, true},
      {CalcFunction::Acos, true, 0, 90, true},
      {CalcFunction::Acos, true, 1, 0, true},
      {CalcFunction::Asin, false, 1, Pi / 2, true},
      {CalcFunction::Acos, false, -1, Pi, true},
      {CalcFunction::Acos, false, 0, Pi / 2, true},
      {CalcFunction::Sin, true, 30, 0.5L, false},
      {CalcFunction::Cos, true, 60, 0.5L, false},
      {CalcFunction::Tan, true, 45, 1, false},
      {CalcFunction::Asin, true, 0.5L, 30, false},
      {CalcFunction::Acos, true, 0.5L, 60, false},
      {CalcFunction::Acos, true, -0.5L, 120, false},
      {CalcFunction::Acos, false, -0.5L, 2 * Pi / 3, false},
      {CalcFunction::Atan, true, 1, 45, false},
      {CalcFunction::Atan, false, 1, Pi / 4, false},
      {CalcFunction::Sin, false, Pi / 6, 0.5L, false},
      {CalcFunction::Log, true, 1000, 3, false},
      {CalcFunction::Log, true, 1, 0, true},
      {CalcFunction::TenPow, true, 3, 1000, true},
      {CalcFunction::TenPow, true, -2, 0.01L, false},
      {CalcFunction::Ln, true, 1, 0, true},
      {CalcFunction::Ln, true, std::exp(2.0L), 2, false},
      {CalcFunction::Exp, true, 1, std::exp(1.0L), false},
      {CalcFunction::Exp, true, -20000, 0, true},  // underflow passes quietly
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "function " << static_cast<int>(k.f) << (k.degrees ? " deg " : " rad ")
                                      << static_cast<double>(k.x));
    const auto r = EvaluateFunction(k.f, k.x, k.degrees);
    // ASSERT ends the test here, because dereferencing an empty optional below would be undefined.
    ASSERT_TRUE(r.has_value());
    if (k.exact) {
      EXPECT_EQ(*r, k.expected);
    } else
      EXPECT_NEAR(static_cast<double>(*r), static_cast<double>(k.expected),
                  1e-15 * std::max(1.0, std::fabs(static_cast<double>(k.expected))));
  }
  // Tangent of 90 degrees: a very large number, not a fault.
  const auto t90 = EvaluateFunction(CalcFunction::Tan, 90, true);
  ASSERT_TRUE(t90.has_value());
  EXPECT_GT(std::fabs(*t90), 1e15L);
}

struct MathErrorCase {
  CalcFunction f;
  const char* text;
};

TEST(CalcFunctions, FaultsShowMathErrorAndKeepX) {
  // Domain errors (ln or log of 0 or a negative, asin or acos beyond 1) and overflowing results
  // (exp 20000, 10^5000, sin of 1e4932) must all be reported the same way.
  const MathErrorCase cases[] = {
      {CalcFunction::Ln, "0"},        {CalcFunction::Ln, "-2"},     {CalcFunction::Log, "-1"},
      {CalcFunction::Log, "0"},       {CalcFunction::Asin, "2"},    {CalcFunction::Acos, "-1.5"},
      {CalcFunction::Asin, "1e3000"}, {CalcFunction::Exp, "20000"}, {CalcFunction::TenPow, "5000"},
      {CalcFunction::Sin, "1e4932"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    ResetTestState();
    Calc c;
    Press(c, "8\r");
    c.SetX(k.text);
    std::vector<bool> onTop;
    // Records WindowOnTop at every window state change, so the order of leaving the top and
    // returning to it can be checked.
    c.WindowStateChanged = [&] { onTop.push_back(c.WindowOnTop); };
    c.Function(k.f);
    ASSERT_EQ(Given(c).messages.size(), 1u);
    EXPECT_EQ(Given(c).LastMessage(), "Math Error");
    EXPECT_EQ(Given(c).messages[0].type, MsgType::Error);
    EXPECT_EQ(Given(c).messages[0].buttons, MbOK);
    EXPECT_EQ(Given(c).beeps, 1);
    // X keeps the text that faulted, Y keeps the 8 entered before, and CalcX is not overwritten.
    EXPECT_EQ(c.XField().text, k.text);
    EXPECT_EQ(c.Y, 8);
    EXPECT_EQ(App().CalcX, 8);
    EXPECT_FALSE(c.LiftPending);
    // Off the top while the box shows, back on top afterwards.
    EXPECT_EQ(onTop, (std::vector<bool>{false, true}));
    EXPECT_TRUE(c.WindowOnTop);
    EXPECT_EQ(c.BackTopCaption, "Back");
    EXPECT_EQ(c.BackTopHint, "Click moves to back");
  }
}

TEST(CalcFunctions, MathErrorOfAWindowMovedToTheBackLeavesItThere) {
  // BackTop is pressed first, so the window is already off the top when the error box appears.
  Calc c;
  c.BackTop();
  int changes = 0;
  c.WindowStateChanged = [&] { ++changes; };
  c.SetX("0");
  c.Function(CalcFunction::Ln);
  EXPECT_EQ(Given(c).LastMessage(), "Math Error");
  // No state change is made: the box does not take the window off the top and then put it back on
  // top.
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(c.WindowOnTop);
  EXPECT_EQ(c.BackTopCaption, "Top");
}

TEST(CalcFunctions, DegreesModeAndConversions) {
  Calc c;
  // Degrees is the starting mode, so one press of the toggle gives Radians.
  Press(c, "[deg/rad]");
  EXPECT_FALSE(c.DegreesMode);
  EXPECT_EQ(c.ModeLabel, "Radians");
  c.SetX("0");
  c.Function(CalcFunction::Acos);
  // acos 0 in radians must be exactly Pi / 2.
  EXPECT_EQ(c.X, Pi / 2);
  Press(c, "[deg/rad]");
  EXPECT_EQ(c.ModeLabel, "Degrees");
  Press(c, "180[d>r]");
  EXPECT_NEAR(static_cast<double>(c.X), static_cast<double>(Pi), 1e-15);
  // Every key reads X from the field, which shows twelve digits: 3.14159265359.
  Press(c, "[r>d]");
  EXPECT_NEAR(static_cast<double>(c.X), 180.0, 1e-9);
  // X * pi overflows for X near the top of the range, the converted value does not.
  c.SetX("1e4932");
  c.DegToRad();
  EXPECT_TRUE(Given(c).messages.empty());
  // 1e4932 degrees is about 1.7453e4930 radians, so the result is checked after scaling by 1e4930.
  EXPECT_NEAR(static_cast<double>(c.X / 1.0E4930L), 1.7453292519943295, 1e-12);
}

struct OverflowCase {
  const char* setup;  // script before the overflowing key
  const char* key;
};

// Each case overflows on its last key. The registers, the X text and CalcX must stay as they were,
// and X must stay finite.
TEST(CalcFaults, OverflowIsReportedAndLeavesTheRegisters) {
  const OverflowCase cases[] = {
      {"1e3000", "[x2]"},      {"1e3000\r1e3000", "*"}, {"1e4000\r1e1000[E][E]", "/"}, {"1e4932[CHS]\r1e4932", "-"},
      {"1e4932\r1e4932", "+"}, {"10\r5000", "[y^x]"},   {"1e4940[E][E]", "[1/x]"},     {"1e4931", "[r>d]"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.setup) + " " + k.key);
    ResetTestState();
    Calc c;
    // "3\r" first leaves a known 3 in Y, so the check can tell whether the stack moved.
    Press(c, "3\r");
    Press(c, k.setup);
    // X is selected as after a result, so the key is the only thing that changes the field.
    c.XField().SelectAll();
    const long double y = c.Y, z = c.Z, t = c.T, calcX = App().CalcX;
    const std::string text = c.XField().text;
    Press(c, k.key);
    ASSERT_EQ(Given(c).messages.size(), 1u);
    EXPECT_EQ(Given(c).LastMessage(), "Floating point overflow.");
    EXPECT_EQ(Given(c).messages[0].type, MsgType::Error);
    EXPECT_EQ(c.Y, y);
    EXPECT_EQ(c.Z, z);
    EXPECT_EQ(c.T, t);
    EXPECT_TRUE(std::isfinite(c.X));
    EXPECT_EQ(App().CalcX, calcX);
    EXPECT_EQ(c.XField().text, text);
  }
}

struct PasteCase {
  const char* clip;
  bool ok;
  long double value;
};

// Paste takes the leading number and ignores what follows ("12.5 kg" gives 12.5). A comma counts
// as the point. Text that ParseNumber refuses ("5.", a leading tab, an overflow) is refused here
// too.
TEST(CalcClipboard, PasteTakesTheLeadingNumberAndPushes) {
  const PasteCase cases[] = {
      {"3,25", true, 3.25L},  {"42abc", true, 42},    {"12.5 kg", true, 12.5L}, {"  7", true, 7},
      {"-2e3x", true, -2000}, {".5\r\n", true, 0.5L}, {"abc", false, 0},        {"", false, 0},
      {"1e99999", false, 0},  {"5.", false, 0},       {"\t5", false, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.clip);
    ResetTestState();
    Calc c;
    // Paste pushes even after Enter, which is why both Y and Z hold 3 on success.
    Press(c, "3\r");  // Enter: the paste pushes all the same
    TestPlatform().clipboard = k.clip;
    c.Paste();
    if (k.ok) {
      EXPECT_EQ(Given(c).beeps, 0);
      EXPECT_EQ(c.X, k.value);
      EXPECT_EQ(c.Y, 3);
      EXPECT_EQ(c.Z, 3);
      EXPECT_EQ(App().CalcX, k.value);
      EXPECT_TRUE(c.LiftPending);
    } else {
      // On a refused paste the engine beeps, the stack stays at X=3, Y=3, Z=0, and the field still
      // shows "3".
      EXPECT_EQ(Given(c).beeps, 1);
      EXPECT_EQ(c.X, 3);
      EXPECT_EQ(c.Y, 3);
      EXPECT_EQ(c.Z, 0);
      EXPECT_EQ(c.XField().text, "3");
    }
  }
}

TEST(CalcClipboard, HugeClipboardTextsAreRefusedOrTaken) {
  // 200000 nines overflow the extended range, and a million '#' characters contain no number. Both
  // pastes are refused.
  const std::string manyNines(200000, '9');  // beyond the extended range
  // The 1 after 200000 zeros lies far below long double precision, so this paste reads as exactly
  // 1.
  const std::string longNumber = "1." + std::string(200000, '0') + "1 and more";
  const std::string garbage(1000000, '#');
  for (const std::string* clip : {&manyNines, &garbage}) {
    ResetTestState();
    Calc c;
    TestPlatform().clipboard = *clip;
    c.Paste();
    EXPECT_EQ(Given(c).beeps, 1);
    EXPECT_EQ(c.X, 0);
  }
  Calc c;
  TestPlatform().clipboard = longNumber;
  c.Paste();
  EXPECT_EQ(c.X, 1);
  // Into the field the text goes only while it fits.
  c.Activated();
  // Clears the beeps counted so far, so that only the refused Ctrl+V paste is counted.
  TestPlatform().Reset();
  TestPlatform().clipboard = garbage;
  EXPECT_TRUE(c.KeyDown(CalcKey::V, true, false));
  EXPECT_EQ(Given(c).beeps, 1);
  // The million-character text does not go into the field, which keeps its "1".
  EXPECT_EQ(c.XField().text, "1");
}

TEST(CalcClipboard, CopyKey) {
  struct {
    const char* text;
    const char* clip;
    long double x;
    const char* shown;
    int beeps;
  } cases[] = {
      {"2,5", "2.5", 2.5L, "2,5", 0},
      {"1e10", "1.00000E+0010", 1e10L, "1e10", 0},
      {"abc", "before", 0, "0", 1},
      {"", "before", 0, "0", 1},
  };
  // Copy converts X first. On success the clipboard gets the display text (a point, and E form for
  // 1e10) while the field keeps what was typed. On failure the engine beeps, X and the field
  // become 0, and the clipboard keeps "before". LiftPending is set in every case.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    TestPlatform().Reset();
    TestPlatform().clipboard = "before";
    Calc c;
    c.SetX(k.text);
    c.LiftPending = false;
    c.Copy();
    EXPECT_EQ(TestPlatform().clipboard, k.clip);
    EXPECT_EQ(c.X, k.x);
    EXPECT_EQ(c.XField().text, k.shown);
    EXPECT_EQ(Given(c).beeps, k.beeps);
    EXPECT_TRUE(c.LiftPending);
  }
}

TEST(CalcClipboard, CopyKeyTakesTheRegisterLastClicked) {
  // After "12.5\r7", Y holds 12.5 and X holds 7.
  Calc c;
  Press(c, "12.5\r7");
  c.FocusChanged(CalcField::Y);
  EXPECT_EQ(c.CopySource, CalcField::Y);
  c.Copy();
  EXPECT_EQ(TestPlatform().clipboard, "12.5");
  // The register that was clicked serves one copy only, then the source goes back to None and
  // focus returns to X.
  EXPECT_EQ(c.CopySource, CalcField::None);
  c.Copy();  // then X
  EXPECT_EQ(TestPlatform().clipboard, "7");
  EXPECT_EQ(c.Focus, CalcField::X);
}

TEST(CalcKeyboard, ControlKeysEditTheXField) {
  Calc c;
  TestPlatform().clipboard = "keep";
  c.XField().text = "12345";
  c.XField().anchor = 3;
  // anchor and caret mark the two ends of the selection: characters 1 to 3 of "12345", which are
  // "23".
  c.XField().caret = 1;  // "23" selected, caret before it

  // Cut without a selection leaves the clipboard alone.
  CalcEngine empty = c;
  empty.XField().Deselect();
  EXPECT_TRUE(empty.KeyDown(CalcKey::X, true, false));
  EXPECT_EQ(TestPlatform().clipboard, "keep");

  EXPECT_TRUE(c.KeyDown(CalcKey::X, true, false));
  EXPECT_EQ(TestPlatform().clipboard, "23");
  // Cutting "23" leaves "145", with the caret at 1 where the selection began.
  EXPECT_EQ(c.XField().text, "145");
  EXPECT_EQ(c.XField().caret, 1u);
  // The control character that follows a handled key-down must not be typed into the field a
  // second time.
  c.Character("\x18");  // the character that follows is swallowed
  EXPECT_EQ(c.XField().text, "145");
  EXPECT_FALSE(c.SwallowNextChar);

  // Copy without a selection takes the whole text.
  EXPECT_TRUE(c.KeyDown(CalcKey::C, true, false));
  EXPECT_EQ(TestPlatform().clipboard, "145");
  c.Character("\x03");
  EXPECT_EQ(c.XField().text, "145");

  // Paste replaces the selection, the caret goes where it began, and only the first line
  // arrives.
  TestPlatform().clipboard = "9,8\r\n77";
  c.XField().anchor = 1;
  c.XField().caret = 3;
  EXPECT_TRUE(c.KeyDown(CalcKey::V, true, false));
  c.Character("\x16");
  // Characters 1 to 3 of "145" are "45". Replacing them with "9,8" gives "19,8".
  EXPECT_EQ(c.XField().text, "19,8");
  EXPECT_EQ(c.XField().caret, 1u);
  EXPECT_FALSE(c.XField().HasSelection());

  // Other modifiers or other letters are not handled at key-down.
  EXPECT_FALSE(c.KeyDown(CalcKey::C, true, true));
  EXPECT_FALSE(c.KeyDown(CalcKey::Other, true, false));
  EXPECT_FALSE(c.KeyDown(CalcKey::V, false, false));
}

TEST(CalcKeyboard, ControlCharactersThatReachTheField) {
  Calc c;
  // 4 Enter 5 + shows the result 9, selected, with a push pending.
  Press(c, "4\r5+");  // result 9 shown
  // Ctrl+Shift+V: push the shown result, then the paste replaces the whole text.
  TestPlatform().clipboard = "2,5";
  // "\x16" is Ctrl+V's character. It pushes 9 into Y first, then replaces the whole text with the
  // clipboard.
  c.Character("\x16");
  EXPECT_EQ(c.Y, 9);
  EXPECT_EQ(c.XField().text, "2,5");
  EXPECT_TRUE(c.LiftPending);
  // Ctrl+Shift+C copies the whole text.
  c.Character("\x03");
  EXPECT_EQ(TestPlatform().clipboard, "2,5");
  EXPECT_TRUE(c.LiftPending);
  // Ctrl+Shift+X cuts it.
  c.Character("\x18");
  EXPECT_EQ(c.XField().text, "");
  // After a cut the field is empty, so the next entry must not push.
  EXPECT_FALSE(c.LiftPending);
  // Copying or cutting the empty field leaves the clipboard as it was.
  c.Character("\x03");
  c.Character("\x18");
  EXPECT_EQ(TestPlatform().clipboard, "2,5");
  c.Character("\r");
  EXPECT_EQ(c.X, 0);  // an empty field reads as 0
}

TEST(CalcKeyboard, TypingEditsTheFieldAndReadOnlyFieldsIgnoreKeys) {
  Calc c;
  Press(c, "12.5\r");
  // Backspace after Enter removes the selected copy without pushing.
  c.Character("\b");  // after Enter: no push, the selection goes
  EXPECT_EQ(c.XField().text, "");
  Press(c, "3");
  c.XField().anchor = c.XField().caret = 1;
  // The two UTF-8 bytes of é are inserted at the caret as one character, and one backspace removes
  // both.
  c.Character("\xC3\xA9");  // é: two bytes, one character
  c.Character("\b");
  EXPECT_EQ(c.XField().text, "3");
  Press(c, "[EditX]4");
  EXPECT_EQ(c.XField().text, "34");

  // Z is a read-only field, so typing, "+" and Down while it has focus change neither X's text nor
  // Y.
  c.FocusChanged(CalcField::Z);
  c.Character("7");
  c.Character("+");
  c.KeyUp(CalcKey::Down);
  EXPECT_EQ(c.XField().text, "34");
  EXPECT_EQ(c.Y, 12.5L);

  // A field at its longest refuses more.
  c.FocusChanged(CalcField::X);
  // A field already at CalcFieldMaxLength refuses one more character and beeps.
  c.XField().text = std::string(CalcFieldMaxLength, '1');
  c.XField().anchor = c.XField().caret = CalcFieldMaxLength;
  c.Character("1");
  EXPECT_EQ(c.XField().text.size(), CalcFieldMaxLength);
  EXPECT_EQ(Given(c).beeps, 1);
}

TEST(CalcWindow, FirstShowPanelAndModes) {
  App().CalcX = 42;
  CalcEngine c(App().CalcX);
  EXPECT_TRUE(c.NeedsFirstShow());
  // The rectangle gives left, top, width and height. The window is placed 30 pixels in from the
  // bottom right corner: top = 50+800-301-30 = 519 and left = 100+1000-300-30 = 770. Its height is
  // the full 401 less the 100 of the closed panel.
  const CalcPlacement p = c.FirstShow({100, 50, 1000, 800}, 300, 401);
  EXPECT_FALSE(c.NeedsFirstShow());
  EXPECT_EQ(c.PanelShrink, 100);
  EXPECT_EQ(p.height, 301);
  EXPECT_EQ(p.width, 300);
  EXPECT_EQ(p.top, 50 + 800 - 301 - 30);
  EXPECT_EQ(p.left, 100 + 1000 - 300 - 30);
  // X starts from App().CalcX, which was set to 42 before construction.
  EXPECT_EQ(c.X, 42);
  EXPECT_EQ(c.XField().text, "42");
  EXPECT_FALSE(c.TrigPanelOpen);
  EXPECT_EQ(c.TrigHint, "Click for Trig/Log");

  c.Activated();
  // TrigShrink toggles between the full height 401 and the shrunk 301, and leaves a push pending.
  c.TrigShrink();
  EXPECT_EQ(c.WindowHeight, 401);
  EXPECT_EQ(c.TrigCaption, "Shrink");
  EXPECT_EQ(c.TrigHint, "Click to shrink");
  EXPECT_TRUE(c.LiftPending);
  c.TrigShrink();
  EXPECT_EQ(c.WindowHeight, 301);
  EXPECT_EQ(c.TrigCaption, "Trig");

  // BackTop toggles staying on top, and its caption and hint name the next action.
  c.BackTop();
  EXPECT_FALSE(c.StayOnTop);
  EXPECT_FALSE(c.WindowOnTop);
  EXPECT_EQ(c.BackTopCaption, "Top");
  EXPECT_EQ(c.BackTopHint, "Click stays on top");
  c.BackTop();
  EXPECT_TRUE(c.WindowOnTop);
  EXPECT_EQ(c.BackTopCaption, "Back");

  c.Help();
  EXPECT_EQ(Given(c).helpShown, std::vector<HelpTopic>{HelpTopic::Calculator});
}

// Close converts X into App().CalcX. Text that does not convert beeps, shows 0 and leaves the 5 in
// place, while "2,5" stores 2.5.
TEST(CalcWindow, CloseKeepsCalcXWhenXDoesNotConvert) {
  App().CalcX = 5;
  Calc c;
  c.SetX("abc");
  c.Close();
  EXPECT_EQ(Given(c).beeps, 1);
  EXPECT_EQ(c.XField().text, "0");
  EXPECT_EQ(App().CalcX, 5);
  c.SetX("2,5");
  c.Close();
  EXPECT_EQ(App().CalcX, 2.5L);
}
}  // namespace
