// The platform on a real desktop: Qt message boxes, file dialogs, clipboard and help window.
#pragma once
#include "platform/Platform.h"
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// The printer the print dialogs set up and the print commands print on.
QPrinter& ProgramPrinter();

class QtPlatform : public Platform {
public:
  void Beep() override;
  MsgResult MessageBox(const std::string& text, MsgType type, unsigned buttons) override;
  FileDialogResult OpenDialog(const FileDialogRequest& req) override;
  FileDialogResult SaveDialog(const FileDialogRequest& req) override;
  bool PrintDialog() override;
  bool PrinterSetupDialog() override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  void ShowHelp(int context) override;

  // "Data File|*.prn|Graph File|*.gra" as Qt's filter list.
  static QStringList QtFilters(const std::string& filter);
};

// Batch runs: every message box text goes to standard error and takes its first button.
class StderrPlatform : public NullPlatform {
public:
  MsgResult MessageBox(const std::string& text, MsgType type, unsigned buttons) override;
};
