// The calculator window: a stay-on-top tool window over CalcEngine.  Its fields, keys and
// keyboard are wiring only; every rule lives in the engine.
#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

#include "calc/CalcEngine.h"

class QLabel;
class QLineEdit;
class QPushButton;
struct Session;

class CalculatorWindow : public QWidget {
  Q_OBJECT
public:
  // The main frame is used to place the window at its first showing.  The calculator is a
  // window of its own (so that "Back" lets other windows cover it); it is deleted with the
  // main frame unless its owner deletes it first.
  // The engine's X is the session's CalcX.
  CalculatorWindow(Session& session, QWidget* mainFrame);

  // Shows the calculator without blocking (first showing: shortened and placed inside the
  // main frame's bottom-right corner), brings it up and activates it.
  void ShowCalculator();

  // Fires after every close (Done, the title bar, or close() by a caller), once CalcX holds
  // the X register when it converted.
  std::function<void()> OnClosed;

  CalcEngine& Engine() { return engine_; }
  // Height of the window with its lower panel open.
  int DesignedHeight() const { return designedHeight_; }

protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;
  void closeEvent(QCloseEvent* ev) override;
  void changeEvent(QEvent* ev) override;

private:
  QPushButton* AddKey(const char* objectName, const QString& caption, const QString& hint, const char* role,
                      std::function<void()> op);
  QLineEdit* AddField(QWidget* parent, const char* objectName, bool readOnly);
  CalcField FieldOf(QObject* obj) const;
  QLineEdit* FieldWidget(CalcField f) const;
  bool KeyPress(CalcField f, class QKeyEvent* ev);
  bool KeyRelease(CalcField f, class QKeyEvent* ev);

  // Every engine call runs between these two: the widgets' texts and selections go into the
  // engine, and the engine's state comes back out, after its reply was given.
  void PullFields();
  void PushState();
  void PushWindowState();
  // Gives the engine's reply on the desktop: its beeps and boxes, then the help it asks for.
  void GiveReply();
  template <class Op>
  void Run(Op&& op) {
    PullFields();
    op();
    PushState();
  }

  CalcEngine engine_;
  QPointer<QWidget> mainFrame_;
  QWidget* upper_ = nullptr;
  QWidget* panel_ = nullptr;
  QLineEdit* fields_[4] = {};  // X, Y, Z, T
  QLabel* modeLabel_ = nullptr;
  QPushButton* backTopBtn_ = nullptr;
  QPushButton* trigBtn_ = nullptr;
  int designedWidth_ = 0, designedHeight_ = 0;
};
