// The RPN calculator's registers, keys and keyboard rules.
#include "calc/CalcEngine.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "base/NumberText.h"
#include "base/Powers.h"

namespace {
constexpr long double Pi = std::numbers::pi_v<long double>;
// The reciprocals let the angle conversions multiply instead of divide.
constexpr long double OneOver180 = 1.0L / 180.0L;
constexpr long double OneOverPi = 1.0L / Pi;
// Trigonometric results this small are rounding residue: sin of 180 degrees comes out near
// -5e-20, not 0.
constexpr long double TrigZero = 1.0E-11L;

// A UTF-8 continuation byte has the form 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Largest position <= pos that does not split a UTF-8 sequence.
std::size_t CharBoundary(const std::string& s, std::size_t pos) {
  // Moves back over continuation bytes to the lead byte: in "é" (C3 A9), position 1 becomes 0.
  if (pos >= s.size()) return s.size();
  while (pos > 0 && IsContinuation(s[pos])) --pos;
  return pos;
}

// A single-line field ends pasted text at its first line break.
std::string FirstLine(std::string s) {
  // "12\r\n3" gives "12".
  const auto nl = s.find_first_of("\r\n");
  if (nl != std::string::npos) s.resize(nl);
  return s;
}

long double ToRadians(long double x, bool degrees) { return degrees ? x * Pi * OneOver180 : x; }
long double FromRadians(long double r, bool degrees) { return degrees ? r * 180.0L * OneOverPi : r; }

long double CutResidue(long double r) { return std::fabs(r) < TrigZero ? 0.0L : r; }

// A non-finite result becomes nullopt, which Function reports as a Math Error.
std::optional<long double> Checked(long double r) {
  if (!std::isfinite(r)) return std::nullopt;
  return r;
}
}  // namespace

// The selection offsets are byte offsets. Moving them onto character boundaries keeps an edit from
// cutting a UTF-8 sequence in half.
void CalcTextField::Clamp() {
  anchor = CharBoundary(text, anchor);
  caret = CharBoundary(text, caret);
}

// Returns nullopt when the argument is out of the function's domain or the result is not finite;
// otherwise the result is in degrees or radians, as asked.
std::optional<long double> EvaluateFunction(CalcFunction f, long double x, bool degrees) {
  switch (f) {
    case CalcFunction::Sin: {
      const auto r = Checked(std::sin(ToRadians(x, degrees)));
      if (!r) return r;
      return CutResidue(*r);
    }
    case CalcFunction::Cos: {
      // Cosine of exactly 90 degrees is returned as an exact 0.
      if (degrees && x == 90.0L) return 0.0L;
      const auto r = Checked(std::cos(ToRadians(x, degrees)));
      if (!r) return r;
      return CutResidue(*r);
    }
    case CalcFunction::Tan: {
      // At 90 degrees the cosine is a tiny non-zero residue, so the result is huge, not a
      // division by zero.
      const long double th = ToRadians(x, degrees);
      const long double c = std::cos(th);
      // Only an exact zero cosine counts as out of domain.
      if (c == 0) return std::nullopt;
      const auto r = Checked(std::sin(th) / c);
      if (!r) return r;
      return CutResidue(*r);
    }
    case CalcFunction::Asin: {
      // Arcsine is computed as atan(x / sqrt(1 - x²)), so x = ±1 would divide by zero and is
      // answered directly. Example: x = 0.5 gives d = 0.75 and atan(0.577) = 30 degrees.
      if (x == 1.0L) return degrees ? 90.0L : Pi / 2;
      if (x == -1.0L) return degrees ? -90.0L : -Pi / 2;
      const long double d = 1.0L - x * x;
      if (!(d > 0)) return std::nullopt;  // |x| > 1
      return Checked(FromRadians(std::atan(x / std::sqrt(d)), degrees));
    }
    case CalcFunction::Acos: {
      // Arccosine is computed as atan(sqrt(1 - x²) / x), so x = 0 would divide by zero and is
      // answered directly.
      if (x == 0) return degrees ? 90.0L : Pi / 2;
      if (x == -1.0L) return degrees ? 180.0L : Pi;
      const long double d = 1.0L - x * x;
      if (!(d >= 0)) return std::nullopt;  // |x| > 1
      const long double v = std::atan(std::sqrt(d) / x);
      // Example for a negative x: x = -0.5 gives atan(0.866 / -0.5) = -60 degrees, and adding 180
      // gives 120.
      if (x > 0) return Checked(FromRadians(v, degrees));
      // atan gives -90..0 degrees for a negative x; the angle lies in the second quadrant.
      return Checked(degrees ? (v * OneOverPi + 1.0L) * 180.0L : v + Pi);
    }
    case CalcFunction::Atan: return Checked(FromRadians(std::atan(x), degrees));
    case CalcFunction::Log:
      if (!(x > 0)) return std::nullopt;
      return Checked(Log10(x));
    // Power gives the correctly rounded power of ten when x is an integer.
    case CalcFunction::TenPow: return Checked(Power(10.0L, x));
    case CalcFunction::Ln:
      if (!(x > 0)) return std::nullopt;
      return Checked(std::log(x));
    case CalcFunction::Exp: return Checked(std::exp(x));
  }
  // Reached only for a value outside the listed functions.
  return std::nullopt;
}

// calcX_ is a value outside this object that holds X while the window is closed. FirstShow reads
// it, and Close writes it back.
CalcEngine::CalcEngine(long double& calcX) : calcX_(calcX) {
  for (auto& f : fields_) f.text = "0";
}

// CalcField::X, and any other value not listed here, maps to the X field.
CalcTextField& CalcEngine::Field(CalcField f) {
  switch (f) {
    case CalcField::Y: return fields_[1];
    case CalcField::Z: return fields_[2];
    case CalcField::T: return fields_[3];
    default: return fields_[0];
  }
}

const CalcTextField& CalcEngine::Field(CalcField f) const { return const_cast<CalcEngine*>(this)->Field(f); }

// ---- common steps ----

bool CalcEngine::ReadX() {
  // A comma is read as a decimal point, and an empty field counts as 0. On failure the key stops:
  // the caller returns, and X becomes 0 with its field selected.
  std::string s = CommaToPoint(XField().text);
  if (s.empty()) s = "0";
  long double v;
  if (!TryParseNumber(s, v)) {
    Beep();
    LiftPending = false;
    X = 0;
    XField().text = "0";
    FocusX();
    return false;
  }
  X = v;
  return true;
}

void CalcEngine::FocusX() {
  Focus = CalcField::X;
  CopySource = CalcField::None;
  XField().SelectAll();
}

// Rewrites all four register texts and selects X. LiftPending is set so that the next typed
// character pushes the shown X before it replaces the selection.
void CalcEngine::ShowRegisters() {
  const struct {
    CalcField f;
    long double v;
  } all[] = {{CalcField::Y, Y}, {CalcField::Z, Z}, {CalcField::T, T}};
  for (const auto& r : all) {
    CalcTextField& fld = Field(r.f);
    fld.text = FormatNumber(r.v);
    fld.anchor = fld.caret = 0;
  }
  XField().text = FormatNumber(X);
  FocusX();
  LiftPending = true;
}

// Stack lift: the old T is lost, and X stays both in X and in Y. On a bad X nothing moves.
void CalcEngine::Push() {
  if (!ReadX()) return;
  calcX_ = X;
  T = Z;
  Z = Y;
  Y = X;
  ShowRegisters();
}

// T keeps its value, so after a drop it appears in both Z and T.
void CalcEngine::Drop() {
  Y = Z;
  Z = T;
}

// A NaN means an invalid operation; an infinity means an overflow. The registers stay as they
// were.
void CalcEngine::ReportFault(long double r) {
  reply_.notices.push_back(ErrorNotice(std::isnan(r) ? "Invalid floating point operation." : "Floating point overflow."));
}

void CalcEngine::Beep() { reply_.notices.push_back(BeepNotice()); }

std::string CalcEngine::ClipboardText() const { return ReadClipboard ? ReadClipboard() : std::string(); }

void CalcEngine::SetClipboardText(const std::string& text) const {
  if (WriteClipboard) WriteClipboard(text);
}

// Hands over the notices and the help request collected since the last call, and starts an empty
// reply.
CalcReply CalcEngine::TakeReply() { return std::exchange(reply_, CalcReply{}); }

// The window goes back on top only after the error box set up by MathError has been shown.
void CalcEngine::ReplyGiven() {
  if (!backOnTopAfterReply_) return;
  backOnTopAfterReply_ = false;
  SetOnTop(true);
  if (WindowStateChanged) WindowStateChanged();
}

// On success X is replaced without a stack lift; Y, Z and T are kept.
bool CalcEngine::Unary(long double r) {
  if (!std::isfinite(r)) {
    ReportFault(r);
    return false;
  }
  X = r;
  calcX_ = X;
  ShowRegisters();
  return true;
}

void CalcEngine::SetOnTop(bool onTop) {
  WindowOnTop = onTop;
  BackTopCaption = onTop ? "Back" : "Top";
  BackTopHint = onTop ? "Click moves to back" : "Click stays on top";
}

// Any error from EvaluateFunction ends up here.
void CalcEngine::MathError() {
  // A stay-on-top window would hide the error box: it leaves the top until the box was given
  // (ReplyGiven).
  if (StayOnTop) {
    SetOnTop(false);
    if (WindowStateChanged) WindowStateChanged();
    backOnTopAfterReply_ = true;
  }
  reply_.notices.push_back(ErrorNotice("Math Error", true));
  LiftPending = false;
}

// ---- keys ----

void CalcEngine::Enter() {
  // Clearing LiftPending after the push lets the next digit replace the selected X without a
  // second push. Example: 2 Enter 3 + leaves Y = 2 and X = 3, which gives 5.
  Push();
  LiftPending = false;
}

// The result is Y op X, and the stack drops by one. Example: Y = 7, X = 2, '-' gives X = 5, Y =
// old Z, Z = old T.
void CalcEngine::Binary(char op) {
  if (!ReadX()) return;
  // Dividing by zero only beeps; no register changes.
  if (op == '/' && X == 0) {
    LiftPending = false;
    Beep();
    FocusX();
    return;
  }
  long double r = 0;
  switch (op) {
    case '+': r = Y + X; break;
    case '-': r = Y - X; break;
    case '*': r = Y * X; break;
    // Any operator other than '+', '-' and '*' divides.
    default: r = Y / X; break;
  }
  if (!std::isfinite(r)) {
    ReportFault(r);
    return;
  }
  X = r;
  Drop();
  calcX_ = X;
  ShowRegisters();
}

void CalcEngine::PowerYX() {
  if (!ReadX()) return;
  // Power takes the logarithm of the base, so Y must be positive. Example: Y = 2, X = 10 gives
  // 1024.
  if (!(Y > 0)) {
    Beep();
    return;
  }
  const long double r = Power(Y, X);
  if (!std::isfinite(r)) {
    ReportFault(r);
    return;
  }
  X = r;
  calcX_ = X;
  Drop();
  ShowRegisters();
}

// Example: X=1, Y=2, Z=3, T=4 gives X=2, Y=3, Z=4, T=1.
void CalcEngine::RollDown() {
  if (!ReadX()) return;
  const long double oldX = X;
  X = Y;
  Y = Z;
  Z = T;
  T = oldX;
  calcX_ = X;
  ShowRegisters();
}

// Example: X=1, Y=2, Z=3, T=4 gives X=4, Y=1, Z=2, T=3.
void CalcEngine::RollUp() {
  if (!ReadX()) return;
  const long double oldX = X;
  X = T;
  T = Z;
  Z = Y;
  Y = oldX;
  calcX_ = X;
  ShowRegisters();
}

void CalcEngine::SwapXY() {
  if (!ReadX()) return;
  std::swap(X, Y);
  calcX_ = X;
  ShowRegisters();
}

void CalcEngine::ChangeSign() {
  if (!ReadX()) return;
  Unary(-X);
  LiftPending = false;  // a digit typed next replaces the number without a push
}

void CalcEngine::Reciprocal() {
  if (!ReadX()) return;
  if (X == 0) {
    Beep();
    return;
  }
  Unary(1.0L / X);  // 1/x of a tiny denormal overflows
}

void CalcEngine::SquareRoot() {
  if (!ReadX()) return;
  // Power(X, 0.5) is exp(0.5 ln X), so zero beeps as well as negative numbers.
  if (!(X > 0)) {
    Beep();
    return;
  }
  Unary(Power(X, 0.5L));
}

void CalcEngine::Square() {
  if (!ReadX()) return;
  Unary(X * X);
}

void CalcEngine::DegToRad() {
  if (!ReadX()) return;
  long double r = X * Pi * OneOver180;
  // X * pi alone overflows above 3.8e4931 although the result fits.
  if (!std::isfinite(r)) r = X * (Pi * OneOver180);
  Unary(r);
}

void CalcEngine::RadToDeg() {
  if (!ReadX()) return;
  long double r = X * 180.0L * OneOverPi;
  if (!std::isfinite(r)) r = X * (180.0L * OneOverPi);
  Unary(r);
}

void CalcEngine::Function(CalcFunction f) {
  if (!ReadX()) return;
  // DegreesMode decides how the trigonometric functions read and give angles.
  const auto r = EvaluateFunction(f, X, DegreesMode);
  if (!r) {
    MathError();
    return;
  }
  X = *r;
  calcX_ = X;
  ShowRegisters();
}

// The only way to sign an exponent, since "-" in the field always subtracts:
// 1.5 -> 1.5E+0000 -> 1.5E-0000 -> 1.5E+0000; 2E5 -> 2E+5.
void CalcEngine::ExponentSign() {
  // Letters are made upper case first, so that "2e5" finds its E. When E is the last character,
  // "+" is added after it: "2E" becomes "2E+".
  std::string s = XField().text;
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const auto e = s.find('E');
  if (e == std::string::npos)
    s += "E+0000";
  else if (e + 1 < s.size() && s[e + 1] == '+')
    s[e + 1] = '-';
  else if (e + 1 < s.size() && s[e + 1] == '-')
    s[e + 1] = '+';
  else
    s.insert(e + 1, "+");
  XField().text = s;
  // The caret at the end lets the exponent's digits be typed next: 1.5E+0000 then 3 gives
  // 1.5E+00003.
  XField().anchor = XField().caret = s.size();
  LiftPending = false;
}

// Only X is cleared; Y, Z, T and the memory keep their values.
void CalcEngine::ClearX() {
  XField().text = "0";
  X = 0;
  calcX_ = 0;
  FocusX();
  LiftPending = false;
}

void CalcEngine::ClearAll() {
  X = Y = Z = T = 0;
  calcX_ = 0;
  ShowRegisters();
  LiftPending = false;
}

// The memory takes X; the stack does not move.
void CalcEngine::Store() {
  if (!ReadX()) return;
  CalcMemory = X;
  FocusX();
  LiftPending = false;
}

void CalcEngine::Recall() {
  // The stack lifts first, then X takes the memory, so the old X moves to Y.
  ReadX();  // a failure leaves X at 0 and RCL goes on
  T = Z;
  Z = Y;
  Y = X;
  X = CalcMemory;
  calcX_ = X;
  ShowRegisters();
}

void CalcEngine::Copy() {
  // A click in Y, Z or T makes that register the copy source. Its whole text is copied once, and
  // the source is then cleared.
  if (CopySource == CalcField::Y || CopySource == CalcField::Z || CopySource == CalcField::T) {
    SetClipboardText(Field(CopySource).text);
    CopySource = CalcField::None;
    return;
  }
  long double v;
  // X is copied in display form, so "1,5" goes to the clipboard as "1.5". Text that does not read
  // as a number only beeps and sets X to 0.
  if (TryParseNumber(CommaToPoint(XField().text), v)) {
    X = v;
    SetClipboardText(FormatNumber(X));
  } else {
    Beep();
    X = 0;
    XField().text = "0";
  }
  LiftPending = true;
  FocusX();
}

void CalcEngine::Paste() {
  ReadX();  // a failure leaves X at 0 and Paste goes on
  const long double oldX = X;
  // A number followed by anything is taken: "12.5 kg" gives 12.5, "42abc" gives 42.
  const std::string clip = CommaToPoint(ClipboardText());
  int errorPos = 0;
  // Example: "12.5 kg" stops at position 5, the blank, so the first 4 characters, "12.5", are read
  // again. Text that starts with no number leaves an empty prefix, which is not a number, so the
  // paste beeps.
  long double v = ParseNumber(clip, errorPos);
  if (errorPos != 0)
    v = ParseNumber(std::string_view(clip).substr(0, static_cast<std::size_t>(errorPos - 1)), errorPos);
  if (errorPos != 0) {
    Beep();
    return;
  }
  // The X from before the paste goes to Y, as a stack lift would move it.
  T = Z;
  Z = Y;
  Y = oldX;
  X = v;
  calcX_ = X;
  ShowRegisters();
}

void CalcEngine::EditX() {
  // Clicking into X edits the number in place: no selection, and no push on the next digit.
  Focus = CalcField::X;
  CopySource = CalcField::None;
  XField().Deselect();
  LiftPending = false;
}

void CalcEngine::ToggleDegrees() {
  DegreesMode = !DegreesMode;
  ModeLabel = DegreesMode ? "Degrees" : "Radians";
  FocusX();
}

void CalcEngine::BackTop() {
  StayOnTop = !StayOnTop;
  SetOnTop(StayOnTop);
  FocusX();
  LiftPending = false;
}

// The trig panel adds PanelShrink to the window height, and closing it takes PanelShrink off
// again.
void CalcEngine::TrigShrink() {
  if (TrigPanelOpen) {
    WindowHeight -= PanelShrink;
    TrigCaption = "Trig";
    TrigHint = "Click for Trig/Log";
    TrigPanelOpen = false;
  } else {
    WindowHeight += PanelShrink;
    TrigCaption = "Shrink";
    TrigHint = "Click to shrink";
    TrigPanelOpen = true;
  }
  FocusX();
  LiftPending = true;
}

void CalcEngine::Help() {
  reply_.help = HelpTopic::Calculator;
  FocusX();
  LiftPending = false;
}

// ---- the X field's own editing ----

bool CalcEngine::InsertIntoX(const std::string& s) {
  // The length limit counts bytes after the selection is replaced. A paste that is too long beeps
  // and leaves the text unchanged.
  CalcTextField& f = XField();
  f.Clamp();
  const std::size_t start = f.SelStart(), end = f.SelEnd();
  if (f.text.size() - (end - start) + s.size() > CalcFieldMaxLength) {
    Beep();
    return false;
  }
  f.text.replace(start, end - start, s);
  f.anchor = f.caret = start + s.size();
  return true;
}

// Without a selection, this removes the whole UTF-8 character before the caret.
void CalcEngine::BackspaceX() {
  CalcTextField& f = XField();
  f.Clamp();
  if (f.HasSelection()) {
    const std::size_t start = f.SelStart();
    f.text.erase(start, f.SelEnd() - start);
    f.anchor = f.caret = start;
    return;
  }
  if (f.caret == 0) return;
  std::size_t from = f.caret - 1;
  while (from > 0 && IsContinuation(f.text[from])) --from;
  f.text.erase(from, f.caret - from);
  f.anchor = f.caret = from;
}

// ---- keyboard ----

bool CalcEngine::KeyDown(CalcKey key, bool ctrl, bool otherModifiers) {
  // Returns false for keys it leaves to the field; it handles only Ctrl without Shift or Alt.
  if (!ctrl || otherModifiers) return false;
  CalcTextField& x = XField();
  x.Clamp();
  switch (key) {
    case CalcKey::X:
      // Cutting nothing leaves the clipboard as it was.
      if (x.HasSelection()) {
        SetClipboardText(x.Selected());
        const std::size_t start = x.SelStart();
        x.text.erase(start, x.SelEnd() - start);
        x.anchor = x.caret = start;
      }
      // That key also produces a control character; Character drops it.
      SwallowNextChar = true;
      return true;
    case CalcKey::C:
      if (CopySource == CalcField::Y || CopySource == CalcField::Z || CopySource == CalcField::T) {
        CalcTextField& src = Field(CopySource);
        src.Clamp();
        // The focused register's selection is copied, or its whole text when nothing is selected.
        SetClipboardText(src.HasSelection() ? src.Selected() : src.text);
        src.Deselect();
        CopySource = CalcField::None;
        return true;
      }
      SetClipboardText(x.HasSelection() ? x.Selected() : x.text);
      x.CollapseToStart();
      SwallowNextChar = true;
      return true;
    case CalcKey::V: {
      // start is taken before InsertIntoX moves the caret. After the paste, the caret goes back to
      // where the inserted text begins.
      const std::size_t start = x.SelStart();
      if (InsertIntoX(FirstLine(ClipboardText()))) x.anchor = x.caret = start;
      SwallowNextChar = true;
      return true;
    }
    default: return false;
  }
}

void CalcEngine::Character(std::string_view ch) {
  if (SwallowNextChar) {
    SwallowNextChar = false;
    return;
  }
  // A character typed while Y, Z or T has the focus is ignored.
  if (Focus != CalcField::X || ch.empty()) return;  // Y, Z and T are read-only
  if (ch.size() == 1) {
    switch (ch[0]) {
      case '+': Add(); return;
      case '-': Subtract(); return;
      case '*': Multiply(); return;
      case '/': Divide(); return;
      case '\r': Enter(); return;
      case '\x03':  // Ctrl+C with Shift or Alt also held: the field copies all of X
        LiftPending = true;
        FocusX();
        if (!XField().text.empty()) SetClipboardText(XField().text);  // copying nothing keeps the clipboard
        return;
      case '\x18':  // the same for cut
        LiftPending = false;
        FocusX();
        if (!XField().text.empty()) SetClipboardText(XField().text);
        XField().text.clear();
        XField().anchor = XField().caret = 0;
        return;
      case '\x16':  // and for paste, which replaces the whole text
        FocusX();
        // FocusX has just selected all of X, so the paste replaces the whole text.
        if (LiftPending) Push();
        LiftPending = true;
        InsertIntoX(FirstLine(ClipboardText()));
        return;
      default: break;
    }
  }
  // A digit typed after a result pushes the shown X first. Example: with 5 shown, typing 3 gives Y
  // = 5 and X = "3", because the push selects X and the insert replaces that selection.
  if (LiftPending) {
    Push();
    LiftPending = false;
  }
  if (ch == "\b") {
    BackspaceX();
    return;
  }
  // Any other control character that reaches here is ignored.
  if (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F) return;  // other control characters
  InsertIntoX(std::string(ch));
}

void CalcEngine::KeyUp(CalcKey key) {
  // These keys act on key-up, and only while X has the focus.
  if (Focus != CalcField::X) return;
  switch (key) {
    case CalcKey::Down:
      RollDown();
      FocusX();
      break;
    case CalcKey::Up:
      RollUp();
      FocusX();
      break;
    case CalcKey::PageUp: ExponentSign(); break;
    case CalcKey::PageDown: ChangeSign(); break;
    default: break;  // Ctrl+X, C and V were handled at key-down
  }
}

void CalcEngine::FocusChanged(CalcField f) {
  Focus = f;
  // Only a click in Y, Z or T makes a copy source; a focus on X clears it.
  CopySource = (f == CalcField::Y || f == CalcField::Z || f == CalcField::T) ? f : CalcField::None;
}

// ---- window ----

CalcPlacement CalcEngine::FirstShow(const CalcPlacement& mainFrame, int width, int designedHeight) {
  // The trig panel starts closed at three quarters of the designed height: 400 gives PanelShrink
  // 100 and a height of 300. The window is placed 30 pixels inside the main frame's lower right
  // corner. X comes back from calcX_, and Y, Z and T start at 0.
  FirstShowDone = true;
  PanelShrink = designedHeight / 4;
  WindowHeight = designedHeight - PanelShrink;
  TrigCaption = "Trig";
  TrigHint = "Click for Trig/Log";
  TrigPanelOpen = false;
  CalcPlacement p;
  p.width = width;
  p.height = WindowHeight;
  p.top = mainFrame.top + mainFrame.height - WindowHeight - 30;
  p.left = mainFrame.left + mainFrame.width - width - 30;
  X = calcX_;
  Y = Z = T = 0;
  ShowRegisters();
  return p;
}

void CalcEngine::Activated() {
  FocusX();
  LiftPending = false;
}

void CalcEngine::Close() {
  // A bad X is not kept: ReadX beeps and calcX_ keeps its last value.
  if (ReadX()) calcX_ = X;
}
