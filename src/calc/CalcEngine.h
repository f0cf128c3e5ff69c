// The RPN calculator without its window: the four-level stack, the memory, every key, the
// keyboard rules and the four number fields (text with selection), so that the form only
// copies state to and from its widgets.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/HelpTopic.h"
#include "base/Notice.h"

// One number field of the window.  Positions are byte offsets into the UTF-8 text; the
// selection lies between anchor and caret (equal when nothing is selected).
struct CalcTextField {
  std::string text = "0";
  std::size_t anchor = 0, caret = 0;

  std::size_t SelStart() const { return anchor < caret ? anchor : caret; }
  std::size_t SelEnd() const { return anchor < caret ? caret : anchor; }
  bool HasSelection() const { return anchor != caret; }
  std::string Selected() const { return text.substr(SelStart(), SelEnd() - SelStart()); }
  void SelectAll() {
    anchor = 0;
    caret = text.size();
  }
  void Deselect() { anchor = caret; }
  // The caret goes to where the selection began and nothing stays selected.
  void CollapseToStart() { anchor = caret = SelStart(); }
  // Keeps both positions inside the text and off the middle of a UTF-8 sequence (positions
  // that come from the widget or from an old, longer text).
  void Clamp();
};

enum class CalcField { None, X, Y, Z, T };
enum class CalcFunction { Sin, Cos, Tan, Asin, Acos, Atan, Log, TenPow, Ln, Exp };
// Keys whose key-down or key-up the calculator acts on; everything else is Other.
enum class CalcKey { Other, X, C, V, Up, Down, PageUp, PageDown };

// Result of a function key, or nothing when the computation faults (invalid operation,
// division by zero, overflow).  Angles are in degrees when `degrees` is set.
std::optional<long double> EvaluateFunction(CalcFunction f, long double x, bool degrees);

// Longest text the X field takes, in bytes; longer typing or pasting is refused with a beep.
constexpr std::size_t CalcFieldMaxLength = 4096;

// What the keys have for the user, for the window to give before it shows the engine's state
// again: beeps and error boxes in order, and the help topic to open, if any.
struct CalcReply {
  Notices notices;
  std::optional<HelpTopic> help;
};

struct CalcPlacement {
  int left = 0, top = 0, width = 0, height = 0;
};

class CalcEngine {
public:
  // calcX: the program's X (the cell operations' K, stored in graph files); it mirrors X
  // after every operation that has a result, and X starts from it at the first show.
  explicit CalcEngine(long double& calcX);

  // Registers and modes.
  long double X = 0, Y = 0, Z = 0, T = 0;
  bool LiftPending = false;  // X shows a result: the next character first pushes the stack
  long double CalcMemory = 0;
  bool DegreesMode = true;
  bool StayOnTop = true;    // the user's choice (Back / Top)
  bool WindowOnTop = true;  // the window's actual state; off for the length of a Math Error box
  bool TrigPanelOpen = false;
  int PanelShrink = 0;  // a quarter of the designed height, fixed at the first show
  bool FirstShowDone = false;
  int WindowHeight = 0;  // client height the window should have
  CalcField CopySource = CalcField::None;
  bool SwallowNextChar = false;

  // The fields T, Z, Y and X, and the one that has the focus.
  CalcTextField& Field(CalcField f);
  const CalcTextField& Field(CalcField f) const;
  CalcTextField& XField() { return Field(CalcField::X); }
  CalcField Focus = CalcField::X;

  // Texts the window shows besides the numbers.
  std::string ModeLabel = "Degrees";
  std::string BackTopCaption = "Back", BackTopHint = "Click moves to back";
  std::string TrigCaption = "Trig", TrigHint = "Click for Trig/Log";

  // Called when WindowOnTop changes in the middle of an operation, so that the window can
  // follow before a message box appears.
  std::function<void()> WindowStateChanged;
  // The clipboard, as the window reaches it: read by the pastes, written by copy and cut.
  std::function<std::string()> ReadClipboard;
  std::function<void(const std::string&)> WriteClipboard;

  // What the keys since the last call have for the user, taken out of the engine.  The window
  // gives it, then calls ReplyGiven, before it shows the engine's state.
  CalcReply TakeReply();
  // The reply was given: a window that left the top for a Math Error box goes back on top.
  void ReplyGiven();

  // Keys.
  void Enter();
  void Add() { Binary('+'); }
  void Subtract() { Binary('-'); }
  void Multiply() { Binary('*'); }
  void Divide() { Binary('/'); }
  void PowerYX();
  void RollDown();
  void RollUp();
  void SwapXY();
  void ChangeSign();
  void Reciprocal();
  void SquareRoot();
  void Square();
  void DegToRad();
  void RadToDeg();
  void Function(CalcFunction f);
  void ExponentSign();
  void ClearX();
  void ClearAll();
  void Store();
  void Recall();
  void Copy();
  void Paste();
  void EditX();
  void ToggleDegrees();
  void BackTop();
  void TrigShrink();
  void Help();

  // Keyboard, in the order the events arrive.  KeyDown is seen before the focused field and
  // returns true when it handled the key; Character takes the text of one typed character
  // ("\r" for Return, "\b" for Backspace, "\x03", "\x18", "\x16" for Ctrl+C, X, V);
  // KeyUp acts only in the X field.
  bool KeyDown(CalcKey key, bool ctrl, bool otherModifiers);
  void Character(std::string_view ch);
  void KeyUp(CalcKey key);

  // A field received the focus from the user (a click): Y, Z or T become the copy source.
  void FocusChanged(CalcField f);

  // Window events.  FirstShow runs once: it shortens the designed window by a quarter (the
  // lower panel) and places it 30 px inside the main frame's bottom-right corner.
  bool NeedsFirstShow() const { return !FirstShowDone; }
  CalcPlacement FirstShow(const CalcPlacement& mainFrame, int width, int designedHeight);
  void Activated();
  // Reads X before the window hides; CalcX takes it when it converts.
  void Close();

private:
  bool ReadX();
  void FocusX();
  void ShowRegisters();
  void Push();
  void Drop();
  void Binary(char op);
  // Sets X to a one-operand result, or reports the fault and leaves every register alone.
  bool Unary(long double r);
  void ReportFault(long double r);
  void MathError();
  void Beep();
  std::string ClipboardText() const;
  void SetClipboardText(const std::string& text) const;
  void SetOnTop(bool onTop);
  // Replaces the selection; refuses with a beep what would make the text too long.
  bool InsertIntoX(const std::string& s);
  void BackspaceX();

  long double& calcX_;
  CalcTextField fields_[4];  // X, Y, Z, T
  CalcReply reply_;
  bool backOnTopAfterReply_ = false;
};
