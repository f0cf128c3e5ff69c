// A text window: one plain-text editor for notes or any file opened as text; its menus are
// the main frame's, and it tells the frame of its end through ChildHost.
#pragma once
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "files/TextFile.h"

class QMenu;
class QPlainTextEdit;
class ChildHost;

class TextWindow : public QWidget {
  Q_OBJECT
public:
  // host (may be null) hears of the window's end.
  explicit TextWindow(ChildHost* host);
  ~TextWindow() override;
  // Loads a whole file as lines; false (and the window keeps its text) when it cannot be read.
  bool Open(const std::string& path);
  // Save Text: the save dialog (in initialDir for a new text), the overwrite question for
  // another existing file, the write.  The path written, or empty.
  std::string SaveText(const std::string& initialDir = std::string());
  // Writes the editor's text to path; false after reporting a failure (the text stays).
  bool WriteText(const std::string& path);
  // Close Text: asks, then closes the window.
  void CloseText();
  // The editor's lines (none for an empty editor).
  std::vector<std::string> Lines() const;
  void Copy();
  void Cut();
  void Paste();
  void ForceClose();
  QPlainTextEdit* Editor() const { return editor_; }

protected:
  void closeEvent(QCloseEvent* e) override;

private:
  void SetCaption(const std::string& caption);
  ChildHost* host_;
  QPlainTextEdit* editor_ = nullptr;
  bool forced_ = false;
  // What the file held when read or last written: written back unchanged while the text is
  // the same.
  TextFileContent loaded_;
  std::string loadedBytes_;
  bool hasLoaded_ = false;
};
