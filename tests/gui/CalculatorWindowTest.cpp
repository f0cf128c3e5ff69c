// The calculator window: its fields and keys, typing into the X field, the Math Error box,
// the lower panel, closing and reopening.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <memory>

#include "TestSupport.h"
#include "gui/CalculatorWindow.h"
#include "qtplatform/QtPlatform.h"

namespace {
// Fixture for the calculator tests. Each test gets a fresh calculator built on the application
// object and tied to a frame at a fixed geometry, so the placement checks can be computed from
// that frame's corner and size.
class CalcForm : public ::testing::Test {
protected:
  void SetUp() override {
    mainFrame_.setGeometry(100, 80, 1000, 760);
    calc_ = std::make_unique<CalculatorWindow>(App(), &mainFrame_);
  }
  // Destroys the calculator at the end of each test, while the frame is still alive.
  void TearDown() override { calc_.reset(); }

  // Shows the calculator, makes it the active window and runs the event loop, so activation and
  // focus events have arrived before a test checks anything.
  void Open() {
    calc_->ShowCalculator();
    QApplication::setActiveWindow(calc_.get());
    QApplication::processEvents();
  }
  // Widgets are looked up by object name, and a missing one gives null. Text dereferences the
  // result without checking, so its field must exist.
  QLineEdit* Field(const char* name) const { return calc_->findChild<QLineEdit*>(name); }
  QPushButton* Key(const char* name) const { return calc_->findChild<QPushButton*>(name); }
  std::string Text(const char* field) const { return Field(field)->text().toStdString(); }

  // Sends both the press and the release synchronously, so the calculator has handled the key
  // before this returns.
  static void Send(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
  }
  // Types into the X field: plain characters, "\r" for Return, and {Down}, {Up}, {PgUp},
  // {PgDn}, {BS}, {^C}, {^X}, {^V} for those keys.
  void Type(const std::string& keys) {
    QWidget* x = Field("XEdit");
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == '{') {
        // The name runs up to the next closing brace. Setting i to that brace lets the loop's
        // increment step past it.
        const std::size_t end = keys.find('}', i);
        const std::string k = keys.substr(i + 1, end - i - 1);
        i = end;
        if (k == "Down")
          Send(x, Qt::Key_Down, Qt::NoModifier, {});
        else if (k == "Up")
          Send(x, Qt::Key_Up, Qt::NoModifier, {});
        else if (k == "PgUp")
          Send(x, Qt::Key_PageUp, Qt::NoModifier, {});
        else if (k == "PgDn")
          Send(x, Qt::Key_PageDown, Qt::NoModifier, {});
        else if (k == "BS")
          Send(x, Qt::Key_Backspace, Qt::NoModifier, "\b");
        else if (k == "^C")
          Send(x, Qt::Key_C, Qt::ControlModifier, "\x03");
        else if (k == "^X")
          Send(x, Qt::Key_X, Qt::ControlModifier, "\x18");
        else if (k == "^V")
          Send(x, Qt::Key_V, Qt::ControlModifier, "\x16");
        else
          ADD_FAILURE() << "unknown key " << k;
      } else if (keys[i] == '\r') {
        Send(x, Qt::Key_Return, Qt::NoModifier, "\r");
      } else {
        // Letters map to Qt::Key_A plus their offset from 'A', so 'b' sends Qt::Key_B with text
        // "b". Digits, '.', '+', '-' and '/' already have Qt key codes equal to their character
        // codes, so they are sent as they are.
        const QChar c = QLatin1Char(keys[i]);
        Send(x, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(), Qt::NoModifier, QString(c));
      }
    }
  }

  QWidget mainFrame_;
  std::unique_ptr<CalculatorWindow> calc_;
};

TEST_F(CalcForm, FieldsKeysAndHints) {
  EXPECT_EQ(calc_->windowTitle(), "Zorbel RPN Calculator");
  EXPECT_EQ(calc_->objectName(), "CalcF");
  EXPECT_TRUE(calc_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(calc_->windowType(), Qt::Tool);

  // T, Z, Y, X from top to bottom; only X is editable or reached by Tab.
  const char* order[] = {"TEdit", "ZEdit", "YEdit", "XEdit"};
  // The Y positions must strictly increase in the order T, Z, Y, X. Starting from -1 lets a first
  // field at the very top pass.
  int lastY = -1;
  for (const char* name : order) {
    SCOPED_TRACE(name);
    QLineEdit* e = Field(name);
    ASSERT_NE(e, nullptr);
    EXPECT_GT(e->mapTo(calc_.get(), QPoint(0, 0)).y(), lastY);
    lastY = e->mapTo(calc_.get(), QPoint(0, 0)).y();
    const bool isX = std::string(name) == "XEdit";
    EXPECT_EQ(e->isReadOnly(), !isX);
    // Only the X field may accept Tab focus; the other three must not.
    EXPECT_EQ((e->focusPolicy() & Qt::TabFocus) != 0, isX);
  }
  EXPECT_EQ(calc_->findChild<QLabel*>("ModeLabel")->text(), "Degrees");

  struct {
    const char* name;
    const char* caption;
    const char* hint;
    bool lowerPanel;
  } keys[] = {
      {"EnterBtn", "Enter", "", false},
      {"AddBtn", nullptr, "X = Y + X", false},
      {"SubBtn", nullptr, "X = Y - X", false},
      {"MulBtn", nullptr, "X = Y * X", false},
      {"DivBtn", nullptr, "X = Y / X", false},
      {"PowBtn", nullptr, "X = Y^X", false},
      {"RollBtn", nullptr, "Down Roll", false},
      {"SwapBtn", nullptr, "X Y interchange", false},
      {"ChsBtn", nullptr, "Change sign", false},
      {"RecipBtn", nullptr, "X = 1 / X", false},
      {"SqrtBtn", nullptr, "X = X^0.5", false},
      {"SquareBtn", nullptr, "X = X^2", false},
      {"ExpSignBtn", nullptr, "Change sign E+/-", false},
      {"CXBtn", "CX", "Clear X", false},
      {"CABtn", "CA", "Clear All", false},
      {"STOBtn", "STO", "Store M=X", false},
      {"RCLBtn", "RCL", "Recall X=M", false},
      {"CopyBtn", "Copy", "Win Clip=X, Y, Z or T", false},
      {"PasteBtn", "Paste", "X = Win Clip", false},
      {"EditXBtn", "Edit X", "Edit number in X reg", false},
      {"BackTopBtn", "Back", "Click moves to back", false},
      {"TrigBtn", "Trig", "Click for Trig/Log", false},
      {"HelpBtn", "Help", "", false},
      {"DoneBtn", "Done", "Close Calculator", false},
      {"SinBtn", "sin (x)", "", true},
      {"CosBtn", "cos (x)", "", true},
      {"TanBtn", "tan (x)", "", true},
      {"AsinBtn", "asin(x)", "", true},
      {"AcosBtn", "acos(x)", "", true},
      {"AtanBtn", "atan(x)", "", true},
      {"DegRadBtn", "deg/rad", "Toggle deg/rad", true},
      {"DegToRadBtn", "deg>rad", "Convert X to rad", true},
      {"RadToDegBtn", "rad>deg", "Convert X to deg", true},
      {"LogBtn", "log(x)", "", true},
      {"TenPowBtn", "10^x", "", true},
      {"LnBtn", "ln (x)", "", true},
      {"ExpBtn", "e^x", "", true},
  };
  // The boundary between the upper keys and the lower panel. With a designed height of 400 it lies
  // at 400 - 100 = 300, and a key counts as lower-panel when its top is at 300 or below that.
  const int quarterLine = calc_->DesignedHeight() - calc_->DesignedHeight() / 4;
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    QPushButton* b = Key(k.name);
    ASSERT_NE(b, nullptr);
    // A null caption means the key's text is not checked, only its hint, focus policy and
    // position.
    if (k.caption) {
      EXPECT_EQ(b->text().toStdString(), k.caption);
    }
    EXPECT_EQ(b->toolTip().toStdString(), k.hint);
    // No key may take focus, so a click leaves keyboard input in the X field.
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    // The trigonometric and logarithmic keys fill the lower quarter, the others stay above it.
    const int top = b->mapTo(calc_.get(), QPoint(0, 0)).y();
    EXPECT_EQ(top >= quarterLine, k.lowerPanel);
  }
}

TEST_F(CalcForm, FirstShowTrigShrinkAndReopen) {
  const int designed = calc_->DesignedHeight();
  Open();
  // The first showing hides the lower quarter, giving designed - designed/4 as the height.
  const int shortH = designed - designed / 4;
  EXPECT_EQ(calc_->height(), shortH);
  // The window sits 30 pixels in from the frame's right and bottom edges. For a calculator 200
  // wide this gives 100 + 1000 - 200 - 30 = 870.
  EXPECT_EQ(calc_->x(), 100 + 1000 - calc_->width() - 30);
  EXPECT_EQ(calc_->y(), 80 + 760 - shortH - 30);

  Key("TrigBtn")->click();
  EXPECT_EQ(calc_->height(), designed);
  EXPECT_EQ(Key("TrigBtn")->text(), "Shrink");
  EXPECT_EQ(Key("TrigBtn")->toolTip(), "Click to shrink");
  Key("TrigBtn")->click();
  EXPECT_EQ(calc_->height(), shortH);
  EXPECT_EQ(Key("TrigBtn")->text(), "Trig");

  // Closing hides; the next showing keeps size, place and registers.
  Type("2\r5");
  // The lower panel is opened before closing, so the reopened height proves the full size was kept
  // rather than reset.
  Key("TrigBtn")->click();
  const QPoint pos = calc_->pos();
  Key("DoneBtn")->click();
  EXPECT_FALSE(calc_->isVisible());
  // Moving the frame before reopening shows that a later showing keeps the old position instead of
  // placing the window relative to the frame again.
  mainFrame_.setGeometry(0, 0, 500, 400);
  Open();
  EXPECT_EQ(calc_->height(), designed);
  EXPECT_EQ(calc_->pos(), pos);
  EXPECT_EQ(Text("XEdit"), "5");
  EXPECT_EQ(Text("YEdit"), "2");

  // Opening a minimised calculator brings it back.
  calc_->setWindowState(Qt::WindowMinimized);
  ASSERT_TRUE(calc_->isMinimized());
  Open();
  EXPECT_FALSE(calc_->isMinimized());
  EXPECT_TRUE(calc_->isVisible());
  EXPECT_EQ(calc_->height(), designed);
  calc_->close();
}

struct TypedCase {
  const char* keys;
  const char* clipboardBefore;
  const char* x;
  const char* y;
  const char* z;
  const char* t;
  const char* clipboardAfter;
  int beeps;
};

// Each case types keys into X, starting from the clipboardBefore text, then compares all four
// registers, the clipboard and the beep count. "2\r3+4" leaves 5 after the add; typing 4 then
// pushes 5 into Y. "5\r0/" beeps once and leaves 0 and 5. A pasted "2,5" reads as 2.5 while the
// clipboard keeps its comma.
TEST_F(CalcForm, TypingIntoTheXField) {
  const TypedCase cases[] = {
      {"3\r4+", "", "7", "0", "0", "0", "", 0},
      {"1\r2\r3\r4+", "", "7", "2", "1", "1", "", 0},
      {"2\r3+4", "", "4", "5", "0", "0", "", 0},
      {"7-", "", "-7", "0", "0", "0", "", 0},
      {"1.5{PgUp}3\r", "", "1500", "1500", "0", "0", "", 0},
      {"5{PgDn}", "", "-5", "0", "0", "0", "", 0},
      {"1\r2{Down}", "", "1", "0", "0", "2", "", 0},
      {"1\r2{Up}", "", "0", "2", "1", "0", "", 0},
      {"5\r0/", "", "0", "5", "0", "0", "", 1},
      {"12{BS}3", "", "13", "0", "0", "0", "", 0},
      {"7\r{^C}", "", "7", "7", "0", "0", "7", 0},
      {"{^V}\r", "2,5", "2.5", "2.5", "0", "0", "2,5", 0},
      {"4\r5+{^V}", "6", "6", "0", "0", "0", "6", 0},  // replaces the result, no push
      {"abc\r", "", "0", "0", "0", "0", "", 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.keys);
    // A fresh test state and a new calculator for every case. Registers, clipboard and beeps then
    // never carry over from the previous case.
    ResetTestState();
    calc_ = std::make_unique<CalculatorWindow>(App(), &mainFrame_);
    TestPlatform().clipboard = k.clipboardBefore;
    Open();
    Type(k.keys);
    EXPECT_EQ(Text("XEdit"), k.x);
    EXPECT_EQ(Text("YEdit"), k.y);
    EXPECT_EQ(Text("ZEdit"), k.z);
    EXPECT_EQ(Text("TEdit"), k.t);
    EXPECT_EQ(TestPlatform().clipboard, k.clipboardAfter);
    EXPECT_EQ(TestPlatform().beeps, k.beeps);
    calc_->close();
  }
}

// Records whether the calculator was on top while a message box showed.
class RecordingPlatform : public ScriptedPlatform {
public:
  // Must be set before any message box appears, since MessageBox dereferences it without checking.
  QWidget* watched = nullptr;
  std::vector<bool> onTopDuringBox;
  std::vector<QString> backTopCaptionDuringBox;
  // Takes its snapshot at the moment the box is requested, then hands on to the scripted platform.
  // The message log and beep count are still kept there.
  MsgResult MessageBox(const std::string& text, MsgType type, unsigned buttons) override {
    onTopDuringBox.push_back(watched->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    backTopCaptionDuringBox.push_back(watched->findChild<QPushButton*>("BackTopBtn")->text());
    return ScriptedPlatform::MessageBox(text, type, buttons);
  }
};

TEST_F(CalcForm, MathErrorLeavesTheWindowOnTop) {
  RecordingPlatform rec;
  rec.watched = calc_.get();
  SetPlatform(&rec);
  Open();
  Key("TrigBtn")->click();
  // ln(0) is what raises the Math Error box.
  Field("XEdit")->setText("0");
  Key("LnBtn")->click();
  // The default platform comes back before the local recorder goes out of scope, so nothing keeps
  // a pointer to it.
  SetPlatform(&TestPlatform());

  ASSERT_EQ(rec.messages.size(), 1u);
  EXPECT_EQ(rec.messages[0].text, "Math Error");
  EXPECT_EQ(rec.beeps, 1);
  // While the box showed, the calculator had dropped its stay-on-top flag and its Back/Top key
  // read "Top". Afterwards both are restored, and X keeps the 0 that failed.
  EXPECT_EQ(rec.onTopDuringBox, std::vector<bool>{false});
  EXPECT_EQ(rec.backTopCaptionDuringBox, std::vector<QString>{"Top"});
  EXPECT_TRUE(calc_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(calc_->isVisible());
  EXPECT_EQ(Key("BackTopBtn")->text(), "Back");
  EXPECT_EQ(Key("BackTopBtn")->toolTip(), "Click moves to back");
  EXPECT_EQ(Text("XEdit"), "0");

  // Back lets other windows cover it; Top puts it above them again.
  Key("BackTopBtn")->click();
  EXPECT_FALSE(calc_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(calc_->isVisible());
  EXPECT_EQ(Key("BackTopBtn")->text(), "Top");
  EXPECT_EQ(Key("BackTopBtn")->toolTip(), "Click stays on top");
  Key("BackTopBtn")->click();
  EXPECT_TRUE(calc_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  calc_->close();
}

TEST_F(CalcForm, CloseRefreshesCalcXAndFiresTheHook) {
  int closed = 0;
  calc_->OnClosed = [&] { ++closed; };
  // CalcX is set before the first showing, because only then is it taken into X.
  App().Doc.CalcX = 4;
  Open();
  EXPECT_EQ(Text("XEdit"), "4");  // the first showing takes CalcX
  Field("XEdit")->setText("2,5");
  Key("DoneBtn")->click();
  EXPECT_FALSE(calc_->isVisible());
  // Closing with Done reads X back into CalcX, with the comma in "2,5" taken as a decimal point.
  EXPECT_EQ(App().Doc.CalcX, 2.5L);
  EXPECT_EQ(closed, 1);

  Open();
  // Unreadable X on close: one beep, X reset to "0", CalcX left at 2.5. OnClosed still fires,
  // making two calls in all.
  Field("XEdit")->setText("abc");
  calc_->close();
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(Text("XEdit"), "0");
  EXPECT_EQ(App().Doc.CalcX, 2.5L);
  EXPECT_EQ(closed, 2);
}

TEST_F(CalcForm, ClickedRegisterIsWhatCopyCopies) {
  Open();
  Type("12.5\r7");
  // A mouse-reason focus on Y makes Y the copy source. processEvents lets the focus change be
  // handled first.
  Field("YEdit")->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(calc_->Engine().CopySource, CalcField::Y);
  Key("CopyBtn")->click();
  EXPECT_EQ(TestPlatform().clipboard, "12.5");
  // The second Copy takes X (7), so after one copy the source is back to X. Focus also returns to
  // the X field.
  Key("CopyBtn")->click();
  EXPECT_EQ(TestPlatform().clipboard, "7");
  EXPECT_TRUE(Field("XEdit")->hasFocus());

  Key("DegRadBtn")->click();
  EXPECT_EQ(calc_->findChild<QLabel*>("ModeLabel")->text(), "Radians");
  calc_->close();
}
}  // namespace

// With the frame filling the screen the calculator sits at its bottom: opening the lower
// panel keeps the whole window on the screen.
TEST_F(CalcForm, TrigPanelKeepsTheWindowOnTheScreen) {
  // The available geometry leaves out panels and task bars. Filling it puts the calculator near
  // the screen's bottom edge, where growing downward would leave the screen.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  mainFrame_.setGeometry(area);
  Open();
  // frameGeometry includes the window decoration, so the whole window, title bar included, must
  // fit.
  ASSERT_TRUE(area.contains(calc_->frameGeometry()));
  Key("TrigBtn")->click();
  EXPECT_EQ(calc_->height(), calc_->DesignedHeight());
  EXPECT_TRUE(area.contains(calc_->frameGeometry())) << calc_->frameGeometry().bottom() << " below " << area.bottom();
  calc_->close();
}

// A message box over the calculator ("Floating point overflow.") keeps the standard colours.
TEST_F(CalcForm, MessageBoxesKeepTheStandardColours) {
  // The real Qt platform is used here so that a real QMessageBox is shown and its palette can be
  // read.
  QtPlatform qt;
  SetPlatform(&qt);
  Open();
  QColor text, buttonText, window;
  // A zero-delay timer runs inside the modal box's own event loop. It reads the colours and closes
  // the box with Ok. If no modal message box is active, the colours stay invalid and the
  // comparisons below fail.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) text = label->palette().color(QPalette::WindowText);
    if (auto* b = box->findChild<QPushButton*>()) buttonText = b->palette().color(QPalette::ButtonText);
    window = box->palette().color(QPalette::Window);
    box->done(QMessageBox::Ok);
  });
  Plat().MessageBox("Floating point overflow.", MsgType::Error, MbOK);
  // The default test platform comes back before the local QtPlatform is destroyed.
  SetPlatform(&TestPlatform());
  EXPECT_EQ(text, QApplication::palette("QLabel").color(QPalette::WindowText));
  EXPECT_EQ(buttonText, QApplication::palette("QPushButton").color(QPalette::ButtonText));
  EXPECT_EQ(window, QApplication::palette("QMessageBox").color(QPalette::Window));
  calc_->close();
}
