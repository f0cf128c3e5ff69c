// A text window: one plain-text editor for notes or any file opened as text.
#pragma once
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

class QMenu;
class QPlainTextEdit;
class TMDIMainF;

class TTextF : public QWidget {
  Q_OBJECT
public:
  explicit TTextF(TMDIMainF* mainF);
  ~TTextF() override;
  // Loads a whole file as lines; false (and the window keeps its text) when it cannot be read.
  bool Open(const std::string& path);
  std::vector<std::pair<int, QMenu*>> MergedMenus() const;
  void Copy1Click();
  void Cut1Click();
  void Paste1Click();
  void ForceClose();
  QPlainTextEdit* Memo1 = nullptr;

protected:
  void closeEvent(QCloseEvent* e) override;

private:
  TMDIMainF* mainF_;
  QMenu *file_ = nullptr, *edit_ = nullptr;
  bool forced_ = false;
};
