// A text window: one plain-text editor for notes or any file opened as text.
#pragma once
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "files/TextFile.h"

class QMenu;
class QPlainTextEdit;
class MainFrame;

class TextWindow : public QWidget {
  Q_OBJECT
public:
  explicit TextWindow(MainFrame* mainF);
  ~TextWindow() override;
  // Loads a whole file as lines; false (and the window keeps its text) when it cannot be read.
  bool Open(const std::string& path);
  std::vector<std::pair<int, QMenu*>> MergedMenus() const;
  // Save Text: the save dialog, the overwrite question for another existing file, the write.
  void SaveText1Click();
  // Writes the editor's text to path; false after reporting a failure (the text stays).
  bool WriteText(const std::string& path);
  void PrintText1Click();
  // The editor's lines (none for an empty editor).
  std::vector<std::string> Lines() const;
  void Copy1Click();
  void Cut1Click();
  void Paste1Click();
  void ForceClose();
  QPlainTextEdit* Memo1 = nullptr;

protected:
  void closeEvent(QCloseEvent* e) override;

private:
  void SetCaption(const std::string& caption);
  MainFrame* mainF_;
  QMenu *file_ = nullptr, *edit_ = nullptr;
  bool forced_ = false;
  // What the file held when read or last written: written back unchanged while the text is
  // the same.
  TextFileContent loaded_;
  std::string loadedBytes_;
  bool hasLoaded_ = false;
};
