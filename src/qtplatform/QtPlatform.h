// The platform on a real desktop: Qt message boxes, file dialogs, clipboard and help window.
#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include "base/Platform.h"

class QTextBrowser;
#include <QWidget>

class QtPlatform : public Platform {
public:
  void Beep() override;
  MsgResult MessageBox(const std::string& text, MsgType type, unsigned buttons) override;
  FileDialogResult OpenDialog(const FileDialogRequest& req) override;
  FileDialogResult SaveDialog(const FileDialogRequest& req) override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  void ShowHelp(HelpTopic topic) override;
  int ShowModal(ModalDialog& dialog) override { return dialog.Exec(); }

  // The main window: the help window belongs to it and closes with it.
  void SetMainWindow(QWidget* w) { mainWindow_ = w; }
  QWidget* HelpWindow() const;

  // "Data File|*.prn|Graph File|*.gra" as Qt's filter list.
  static QStringList QtFilters(const std::string& filter);

private:
  QPointer<QWidget> mainWindow_;
  QPointer<QTextBrowser> help_;
};

// Batch runs: every message box text goes to standard error after "Zorb32: " and takes its
// first button.
class StderrPlatform : public NullPlatform {
public:
  MsgResult MessageBox(const std::string& text, MsgType type, unsigned buttons) override;
};
