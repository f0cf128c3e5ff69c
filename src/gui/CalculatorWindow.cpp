// The calculator window: fields T, Z, Y, X, the angle-mode label, the keys, and a lower panel
// of trigonometric and logarithmic keys that "Trig" / "Shrink" reveals and hides.
#include "gui/CalculatorWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "base/Platform.h"
#include "qtplatform/WindowGeometry.h"
#include "session/Session.h"

namespace {
// Every key gets this fixed height, so the key rows keep their size when the window height
// changes.
constexpr int KeyHeight = 26;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Widget positions count UTF-16 units, the engine's count UTF-8 bytes.
std::size_t ToBytes(const QString& text, int pos) { return static_cast<std::size_t>(text.left(pos).toUtf8().size()); }
// A byte offset past the text's end counts as the end; for "é1", byte offset 2 is unit 1, because
// é takes two UTF-8 bytes and one UTF-16 unit.
int ToUnits(const std::string& text, std::size_t pos) {
  return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(std::min(pos, text.size()))).size());
}

// Only the letters used in Ctrl shortcuts and the four stack keys are told apart; every other key
// is Other.
CalcKey KeyOf(int key) {
  switch (key) {
    case Qt::Key_X: return CalcKey::X;
    case Qt::Key_C: return CalcKey::C;
    case Qt::Key_V: return CalcKey::V;
    case Qt::Key_Up: return CalcKey::Up;
    case Qt::Key_Down: return CalcKey::Down;
    case Qt::Key_PageUp: return CalcKey::PageUp;
    case Qt::Key_PageDown: return CalcKey::PageDown;
    default: return CalcKey::Other;
  }
}

// These are the keys that act on the stack when typed in the X field.
bool IsStackKey(CalcKey k) {
  return k == CalcKey::Up || k == CalcKey::Down || k == CalcKey::PageUp || k == CalcKey::PageDown;
}

// The character a key press types, as the engine expects it; empty for keys that the field
// edits with by itself (Delete, Left, Home, Ctrl+A ...).
std::string CharacterOf(const QKeyEvent* ev) {
  // Keypad Enter and main Return both type a carriage return.
  const int key = ev->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return "\r";
  if (key == Qt::Key_Backspace) return "\b";
  // With Ctrl held, only C, X and V give a character: the ASCII control codes those chords type.
  // Any other Ctrl chord gives none.
  if (ev->modifiers() & Qt::ControlModifier) {
    if (key == Qt::Key_C) return "\x03";
    if (key == Qt::Key_X) return "\x18";
    if (key == Qt::Key_V) return "\x16";
    return {};
  }
  const QString t = ev->text();
  // Control characters and DEL are dropped, so arrows, Delete and the like reach the field's own
  // editing.
  if (t.isEmpty() || t.at(0).unicode() < 0x20 || t.at(0).unicode() == 0x7F) return {};
  return t.toStdString();
}

// The look of the calculator's own controls.  It is set on the two panels, not on the
// window, so that message boxes opened over the calculator keep the standard colours.
const char* const StyleSheet = R"(
QLabel { color: #d8dadf; }
QLabel#ModeLabel { color: #9fe870; font-weight: bold; }
QLineEdit {
  font-family: "Liberation Mono"; font-size: 11pt;
  border: 1px solid #15171a; border-radius: 3px; padding: 1px 4px;
  background: white; color: black;
  selection-background-color: #2f6fb5; selection-color: white;
}
QLineEdit[readOnly="true"] { background: lime; color: #102010; }
QPushButton {
  color: white; border: 1px solid #1c1e21; border-radius: 4px;
  background: #5a5f68; padding: 0 2px;
}
QPushButton:hover { background: #6b717b; }
QPushButton:pressed { background: #3e4248; }
QPushButton[role="op"] { background: #d9822b; font-weight: bold; font-size: 11pt; }
QPushButton[role="op"]:pressed { background: #a95f17; }
QPushButton[role="enter"] { background: #2f6fb5; font-weight: bold; }
QPushButton[role="enter"]:pressed { background: #22548a; }
QPushButton[role="clear"] { background: #b8433d; font-weight: bold; }
QPushButton[role="clear"]:pressed { background: #8c2f2a; }
QPushButton[role="util"] { background: #44484f; }
QPushButton[role="fn"] { background: #4d6b86; }
QPushButton[role="fn"]:pressed { background: #39536a; }
QFrame#PanelRule { background: #1c1e21; border: none; }
QFrame#Display { background: #202226; border: 1px solid #121315; border-radius: 5px; }
)";
}  // namespace

// With no parent, the calculator is a separate tool window that stays on top, with only the
// title-bar buttons listed.
CalculatorWindow::CalculatorWindow(Session& session, QWidget* mainFrame)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      engine_(session.Doc.CalcX),
      mainFrame_(mainFrame) {
  setObjectName("CalcF");
  setWindowTitle("Zorbel RPN Calculator");
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x33, 0x36, 0x3b));
  setPalette(pal);
  setAutoFillBackground(true);
  // A parentless widget is not deleted with the main frame, so the frame's destruction deletes it
  // here.
  if (mainFrame) connect(mainFrame, &QObject::destroyed, this, [this] { delete this; });

  // ---- upper part: the stack, the mode label and the main keys ----
  upper_ = new QWidget(this);
  upper_->setStyleSheet(StyleSheet);
  auto* up = new QVBoxLayout(upper_);
  up->setContentsMargins(8, 8, 8, 4);
  up->setSpacing(4);

  // The stack sits in a dark display bezel, like a pocket calculator's screen.
  auto* display = new QFrame(upper_);
  display->setObjectName("Display");
  auto* stack = new QGridLayout(display);
  stack->setContentsMargins(6, 5, 6, 5);
  stack->setHorizontalSpacing(6);
  stack->setVerticalSpacing(3);
  // Rows run T, Z, Y, X from top to bottom. fields_ is indexed by the field's enum value minus
  // one, and FieldOf and FieldWidget convert back the same way.
  const struct {
    const char* letter;
    const char* name;
    CalcField f;
  } rows[] = {{"T", "TEdit", CalcField::T},
              {"Z", "ZEdit", CalcField::Z},
              {"Y", "YEdit", CalcField::Y},
              {"X", "XEdit", CalcField::X}};
  for (int r = 0; r < 4; ++r) {
    auto* letter = new QLabel(rows[r].letter, display);
    letter->setStyleSheet("font-weight: bold;");
    // Only X takes typing; T, Z and Y are read-only.
    QLineEdit* e = AddField(display, rows[r].name, rows[r].f != CalcField::X);
    fields_[static_cast<int>(rows[r].f) - 1] = e;
    stack->addWidget(letter, r, 0);
    stack->addWidget(e, r, 1);
  }
  up->addWidget(display, 1);

  modeLabel_ = new QLabel("Degrees", upper_);
  modeLabel_->setObjectName("ModeLabel");
  modeLabel_->setContentsMargins(18, 0, 0, 0);
  up->addWidget(modeLabel_);

  auto* keys = new QGridLayout;
  keys->setSpacing(4);
  auto put = [&](QPushButton* b, int row, int col, int span = 1) { keys->addWidget(b, row, col, 1, span); };
  // Each key's action calls the engine through this reference; the window then follows the
  // engine's state.
  CalcEngine& e = engine_;
  // Enter spans two of the five columns, so every row fills the same five-column width.
  put(AddKey("EnterBtn", "Enter", QString(), "enter", [&e] { e.Enter(); }), 0, 0, 2);
  put(AddKey("ChsBtn", "CHS", "Change sign", "fn", [&e] { e.ChangeSign(); }), 0, 2);
  put(AddKey("ExpSignBtn", "E\u00B1", "Change sign E+/-", "fn", [&e] { e.ExponentSign(); }), 0, 3);
  put(AddKey("DivBtn", "\u00F7", "X = Y / X", "op", [&e] { e.Divide(); }), 0, 4);
  put(AddKey("SwapBtn", "x\u2194y", "X Y interchange", "fn", [&e] { e.SwapXY(); }), 1, 0);
  put(AddKey("RollBtn", "R\u2193", "Down Roll", "fn", [&e] { e.RollDown(); }), 1, 1);
  put(AddKey("RecipBtn", "1/x", "X = 1 / X", "fn", [&e] { e.Reciprocal(); }), 1, 2);
  put(AddKey("PowBtn", "y^x", "X = Y^X", "fn", [&e] { e.PowerYX(); }), 1, 3);
  put(AddKey("MulBtn", "\u00D7", "X = Y * X", "op", [&e] { e.Multiply(); }), 1, 4);
  put(AddKey("SqrtBtn", "\u221Ax", "X = X^0.5", "fn", [&e] { e.SquareRoot(); }), 2, 0);
  put(AddKey("SquareBtn", "x\u00B2", "X = X^2", "fn", [&e] { e.Square(); }), 2, 1);
  put(AddKey("CXBtn", "CX", "Clear X", "clear", [&e] { e.ClearX(); }), 2, 2);
  put(AddKey("CABtn", "CA", "Clear All", "clear", [&e] { e.ClearAll(); }), 2, 3);
  put(AddKey("SubBtn", "\u2212", "X = Y - X", "op", [&e] { e.Subtract(); }), 2, 4);
  put(AddKey("STOBtn", "STO", "Store M=X", "util", [&e] { e.Store(); }), 3, 0);
  put(AddKey("RCLBtn", "RCL", "Recall X=M", "util", [&e] { e.Recall(); }), 3, 1);
  put(AddKey("CopyBtn", "Copy", "Win Clip=X, Y, Z or T", "util", [&e] { e.Copy(); }), 3, 2);
  put(AddKey("PasteBtn", "Paste", "X = Win Clip", "util", [&e] { e.Paste(); }), 3, 3);
  put(AddKey("AddBtn", "+", "X = Y + X", "op", [&e] { e.Add(); }), 3, 4);
  put(AddKey("EditXBtn", "Edit X", "Edit number in X reg", "util", [&e] { e.EditX(); }), 4, 0);
  // Back and Trig are kept as members because PushState and PushWindowState rewrite their captions
  // and hints from the engine.
  backTopBtn_ = AddKey("BackTopBtn", "Back", "Click moves to back", "util", [&e] { e.BackTop(); });
  put(backTopBtn_, 4, 1);
  trigBtn_ = AddKey("TrigBtn", "Trig", "Click for Trig/Log", "util", [&e] { e.TrigShrink(); });
  put(trigBtn_, 4, 2);
  put(AddKey("HelpBtn", "Help", QString(), "util", [&e] { e.Help(); }), 4, 3);
  // With no action, Done is connected to close, so it goes through closeEvent like the title-bar
  // close button.
  put(AddKey("DoneBtn", "Done", "Close Calculator", "util", nullptr), 4, 4);
  up->addLayout(keys);

  // ---- lower panel: trigonometric and logarithmic keys ----
  panel_ = new QWidget(this);
  panel_->setStyleSheet(StyleSheet);
  panel_->setObjectName("TrigPanel");
  auto* pl = new QVBoxLayout(panel_);
  pl->setContentsMargins(8, 4, 8, 8);
  pl->setSpacing(4);
  auto* rule = new QFrame(panel_);
  rule->setObjectName("PanelRule");
  rule->setFixedHeight(2);
  pl->addWidget(rule);
  auto* fk = new QGridLayout;
  fk->setSpacing(4);
  // Builds one closure per function, so each key's action captures its own CalcFunction.
  auto fn = [&e](CalcFunction f) { return [&e, f] { e.Function(f); }; };
  const struct {
    const char* name;
    const char* caption;
    CalcFunction f;
    int row, col;
  } funcs[] = {{"SinBtn", "sin (x)", CalcFunction::Sin, 0, 0},    {"CosBtn", "cos (x)", CalcFunction::Cos, 0, 2},
               {"TanBtn", "tan (x)", CalcFunction::Tan, 0, 4},    {"LogBtn", "log(x)", CalcFunction::Log, 0, 6},
               {"TenPowBtn", "10^x", CalcFunction::TenPow, 0, 8}, {"AsinBtn", "asin(x)", CalcFunction::Asin, 1, 0},
               {"AcosBtn", "acos(x)", CalcFunction::Acos, 1, 2},  {"AtanBtn", "atan(x)", CalcFunction::Atan, 1, 4},
               {"LnBtn", "ln (x)", CalcFunction::Ln, 1, 6},       {"ExpBtn", "e^x", CalcFunction::Exp, 1, 8}};
  // Each function key spans two of ten columns, giving five keys per row.
  for (const auto& k : funcs) fk->addWidget(AddKey(k.name, k.caption, QString(), "fn", fn(k.f)), k.row, k.col, 1, 2);
  // Three mode keys share the last row: ten grid columns, the middle key a little wider.
  fk->addWidget(AddKey("DegRadBtn", "deg/rad", "Toggle deg/rad", "util", [&e] { e.ToggleDegrees(); }), 2, 0, 1, 3);
  fk->addWidget(AddKey("DegToRadBtn", "deg>rad", "Convert X to rad", "util", [&e] { e.DegToRad(); }), 2, 3, 1, 4);
  fk->addWidget(AddKey("RadToDegBtn", "rad>deg", "Convert X to deg", "util", [&e] { e.RadToDeg(); }), 2, 7, 1, 3);
  // Equal stretch keeps the ten columns the same width, so the spans keep their proportions.
  for (int c = 0; c < 10; ++c) fk->setColumnStretch(c, 1);
  pl->addLayout(fk);

  // The panel is the lower quarter of the designed window, so the first showing's cut of a
  // quarter hides exactly the panel: panel height p, upper part 3p, window 4p.
  const int panelH = panel_->sizeHint().height();
  const int upperMin = upper_->sizeHint().height();
  // The +2 rounds the division up so that 3p covers the upper part: upperMin 301 and panelH 90
  // give p = 101, an upper part of 303, and a window of 404.
  const int p = std::max(panelH, (upperMin + 2) / 3);
  // The window is at least 300 pixels wide, whatever the panels ask for.
  designedWidth_ = std::max({upper_->sizeHint().width(), panel_->sizeHint().width(), 300});
  designedHeight_ = 4 * p;
  upper_->setGeometry(0, 0, designedWidth_, 3 * p);
  panel_->setGeometry(0, 3 * p, designedWidth_, p);
  // Lay the children out now, not at the first showing, so that geometry is known at once.
  up->activate();
  display->layout()->activate();
  pl->activate();
  // The size is fixed and the engine is told the height; later heights come from the engine
  // through PushState.
  setFixedSize(designedWidth_, designedHeight_);
  engine_.WindowHeight = designedHeight_;

  // The engine reaches the window and the clipboard only through these callbacks. They are set
  // before the first PushState, so that call can already use them.
  engine_.WindowStateChanged = [this] { PushWindowState(); };
  engine_.ReadClipboard = [] { return Plat().ClipboardText(); };
  engine_.WriteClipboard = [](const std::string& text) { Plat().SetClipboardText(text); };
  // Brings the fields, labels and captions into line with the engine's initial state.
  PushState();
}

QLineEdit* CalculatorWindow::AddField(QWidget* parent, const char* objectName, bool readOnly) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(objectName);
  e->setAlignment(Qt::AlignRight);
  e->setMaxLength(static_cast<int>(CalcFieldMaxLength));
  // Spare height of the upper part goes to the number fields.
  e->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  e->setMaximumHeight(30);
  e->setContextMenuPolicy(Qt::NoContextMenu);  // cut, copy and paste go through the keys
  if (readOnly) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);  // Tab skips Y, Z and T
  }
  // The window filters every field's events, so eventFilter sees their focus and keys before the
  // field does.
  e->installEventFilter(this);
  return e;
}

QPushButton* CalculatorWindow::AddKey(const char* objectName, const QString& caption, const QString& hint,
                                      const char* role, std::function<void()> op) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(objectName);
  b->setProperty("role", role);
  if (!hint.isEmpty()) b->setToolTip(hint);
  b->setFocusPolicy(Qt::NoFocus);  // the focus stays in the number fields
  b->setFixedHeight(KeyHeight);
  b->setMinimumWidth(48);
  // A key with an action runs it through Run; a key without one closes the window.
  if (op)
    connect(b, &QPushButton::clicked, this, [this, op] { Run(op); });
  else
    connect(b, &QPushButton::clicked, this, &QWidget::close);
  return b;
}

// Any other object, such as a key, gives None, and eventFilter passes it straight to the base
// class.
CalcField CalculatorWindow::FieldOf(QObject* obj) const {
  for (int i = 0; i < 4; ++i)
    if (obj == fields_[i]) return static_cast<CalcField>(i + 1);
  return CalcField::None;
}

QLineEdit* CalculatorWindow::FieldWidget(CalcField f) const {
  // None gives no widget, so callers must test for null.
  return f == CalcField::None ? nullptr : fields_[static_cast<int>(f) - 1];
}

// Copies each field's text and selection into the engine, converting UTF-16 positions to UTF-8
// byte offsets.
void CalculatorWindow::PullFields() {
  for (int i = 0; i < 4; ++i) {
    QLineEdit* e = fields_[i];
    CalcTextField& t = engine_.Field(static_cast<CalcField>(i + 1));
    const QString text = e->text();
    t.text = text.toStdString();
    const int cursor = e->cursorPosition();
    int anchor = cursor;
    if (e->hasSelectedText()) {
      const int s = e->selectionStart(), end = e->selectionEnd();
      // Qt gives the cursor and the selection's bounds; the anchor is the bound opposite the
      // cursor. A selection of 2..5 with the cursor at 2 gives anchor 5.
      anchor = cursor == s ? end : s;
    }
    t.anchor = ToBytes(text, anchor);
    t.caret = ToBytes(text, cursor);
    t.Clamp();
  }
}

// The reply is taken, its notices and any help are shown, and only then does ReplyGiven tell the
// engine it was delivered.
void CalculatorWindow::GiveReply() {
  const CalcReply reply = engine_.TakeReply();
  Tell(Plat(), reply.notices);
  if (reply.help) Plat().ShowHelp(*reply.help);
  engine_.ReplyGiven();
}

void CalculatorWindow::PushState() {
  // Pending messages are shown before the fields take the new state.
  GiveReply();
  for (int i = 0; i < 4; ++i) {
    QLineEdit* e = fields_[i];
    const CalcTextField& t = engine_.Field(static_cast<CalcField>(i + 1));
    const QString text = Q(t.text);
    // setText resets the cursor, the selection and the undo history, so it is skipped when the
    // text is unchanged.
    if (e->text() != text) e->setText(text);
    const int a = ToUnits(t.text, t.anchor), c = ToUnits(t.text, t.caret);
    // setSelection starts at the anchor with a signed length, leaving the cursor at c: anchor 5
    // and caret 2 give setSelection(5, -3), which selects 2..5 with the cursor at 2.
    if (a != c)
      e->setSelection(a, c - a);
    else {
      e->deselect();
      e->setCursorPosition(c);
    }
  }
  // The focus moves only while the window is visible and only when the engine's focus field lacks
  // it.
  if (QLineEdit* target = FieldWidget(engine_.Focus); target && isVisible() && !target->hasFocus())
    target->setFocus(Qt::OtherFocusReason);
  modeLabel_->setText(Q(engine_.ModeLabel));
  trigBtn_->setText(Q(engine_.TrigCaption));
  trigBtn_->setToolTip(Q(engine_.TrigHint));
  // A height of 0 or less leaves the window as it is; any other new height becomes its fixed
  // height.
  if (engine_.WindowHeight > 0 && height() != engine_.WindowHeight) {
    setFixedSize(width(), engine_.WindowHeight);
    // The lower panel grows the window downwards: keep it on the screen.
    if (isVisible()) KeepOnScreen(this);
  }
  PushWindowState();
}

void CalculatorWindow::PushWindowState() {
  backTopBtn_->setText(Q(engine_.BackTopCaption));
  backTopBtn_->setToolTip(Q(engine_.BackTopHint));
  // The flag is touched only when it differs from the engine's wish, since changing it hides the
  // window.
  const bool onTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (onTop != engine_.WindowOnTop) {
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, engine_.WindowOnTop);
    if (visible) show();  // changing the flags hides a window
  }
}

void CalculatorWindow::ShowCalculator() {
  // The first placement comes from the main frame's rectangle, or from the screen's available area
  // when there is no frame or the rectangle is empty, together with the designed size.
  if (engine_.NeedsFirstShow()) {
    QRect main = mainFrame_ ? mainFrame_->frameGeometry() : QRect();
    if (main.isEmpty() && screen()) main = screen()->availableGeometry();
    const CalcPlacement p =
        engine_.FirstShow({main.left(), main.top(), main.width(), main.height()}, designedWidth_, designedHeight_);
    setFixedSize(p.width, p.height);
    move(p.left, p.top);
  }
  // A minimised calculator has no task-bar entry of its own to bring it back: opening it
  // again restores it.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  // PushState runs after show because it moves the focus only in a visible window.
  PushState();
  raise();
  activateWindow();
}

bool CalculatorWindow::eventFilter(QObject* obj, QEvent* ev) {
  // FocusIn is reported and then falls through, so the field still takes the focus normally.
  const CalcField f = FieldOf(obj);
  if (f != CalcField::None) {
    switch (ev->type()) {
      case QEvent::FocusIn: engine_.FocusChanged(f); break;
      case QEvent::KeyPress: return KeyPress(f, static_cast<QKeyEvent*>(ev));
      case QEvent::KeyRelease: return KeyRelease(f, static_cast<QKeyEvent*>(ev));
      default: break;
    }
  }
  return QWidget::eventFilter(obj, ev);
}

bool CalculatorWindow::KeyPress(CalcField f, QKeyEvent* ev) {
  // Only these four modifiers count, so the keypad flag on keypad keys is never taken for another
  // modifier.
  const Qt::KeyboardModifiers mods =
      ev->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool ctrl = mods.testFlag(Qt::ControlModifier);
  const bool others = (mods & ~Qt::KeyboardModifiers(Qt::ControlModifier)) != 0;
  const CalcKey key = KeyOf(ev->key());
  const std::string ch = CharacterOf(ev);
  const bool stackKey = f == CalcField::X && IsStackKey(key);
  const bool ctrlKey = ctrl && (key == CalcKey::X || key == CalcKey::C || key == CalcKey::V);
  // Keys that are neither characters, nor stack keys in X, nor Ctrl+X/C/V stay with the field. Up
  // and Down in T, Z or Y are not stack keys.
  if (ch.empty() && !stackKey && !ctrlKey) return false;  // the field's own editing keys

  // The engine sees the field's current text and selection before the key acts on them.
  PullFields();
  // The engine's focus is set to this field even if the FocusIn event did not reach it.
  if (engine_.Focus != f) engine_.FocusChanged(f);
  bool handled = engine_.KeyDown(key, ctrl, others);
  if (!ch.empty()) {
    engine_.Character(ch);
    handled = true;
  }
  PushState();
  // Stack keys are used up on press so that the field does not move its cursor; KeyRelease carries
  // them out.
  return handled || stackKey;  // the arrows and page keys act when released
}

bool CalculatorWindow::KeyRelease(CalcField f, QKeyEvent* ev) {
  const CalcKey key = KeyOf(ev->key());
  // Releases that are not stack keys in X are left to the field.
  if (f != CalcField::X || !IsStackKey(key)) return false;
  // Auto-repeat sends release events too; only the real release runs the key, so holding an arrow
  // acts once.
  if (!ev->isAutoRepeat()) Run([&] { engine_.KeyUp(key); });
  return true;
}

void CalculatorWindow::closeEvent(QCloseEvent* ev) {
  // The engine is told of the close before OnClosed runs.
  Run([this] { engine_.Close(); });
  ev->accept();  // hidden, not destroyed
  if (OnClosed) OnClosed();
}

void CalculatorWindow::changeEvent(QEvent* ev) {
  // Only becoming active is reported; losing activation is not.
  if (ev->type() == QEvent::ActivationChange && isActiveWindow()) Run([this] { engine_.Activated(); });
  QWidget::changeEvent(ev);
}
