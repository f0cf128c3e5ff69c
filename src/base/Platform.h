// The few services the program asks of the desktop: beep, message boxes, file dialogs, the
// modal dialogs (the program's own and the print dialogs), the clipboard and help.  The
// program installs a Qt implementation; tests install ScriptedPlatform, which counts beeps,
// records messages and answers from a queue.
#pragma once
#include <string>

#include "base/HelpTopic.h"

enum class MsgType { Error, Warning, Information, Confirmation };

// Button sets and results of a message box.
enum MsgButton : unsigned {
  MbOK = 1u,
  MbYes = 2u,
  MbNo = 4u,
  MbCancel = 8u,
  MbAbort = 16u,
};
enum class MsgResult { OK, Yes, No, Cancel, Abort };

struct FileDialogRequest {
  std::string filter;   // "Data File|*.prn|Graph File|*.gra"
  int filterIndex = 1;  // 1-based, as the dialogs count filters
  std::string initialDir;
  std::string fileName;    // proposed name
  std::string defaultExt;  // without the point; empty for none
  bool mustExist = false;
};

struct FileDialogResult {
  bool accepted = false;
  std::string path;
  int filterIndex = 1;
};

// A modal dialog the program is about to show.  The desktop shows it and waits for it
// (Exec); a test answers it instead, through the dialog it is handed.
class ModalDialog {
public:
  virtual ~ModalDialog() = default;
  virtual std::string DialogName() const = 0;
  // Shows the dialog and waits until it is closed; the dialog's result (0: cancelled).
  virtual int Exec() = 0;
};

class Platform {
public:
  virtual ~Platform() = default;
  virtual void Beep() = 0;
  virtual MsgResult MessageBox(const std::string& text, MsgType type, unsigned buttons) = 0;
  virtual FileDialogResult OpenDialog(const FileDialogRequest& req) = 0;
  virtual FileDialogResult SaveDialog(const FileDialogRequest& req) = 0;
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void ShowHelp(HelpTopic topic) = 0;
  // Runs a modal dialog; returns its result.
  virtual int ShowModal(ModalDialog& dialog) = 0;
};

// A platform that shows nothing: no beeps, every message box takes its first button (OK,
// then Yes), every dialog (file, print and the program's own) is cancelled; the clipboard is
// a string of its own.
class NullPlatform : public Platform {
public:
  void Beep() override {}
  MsgResult MessageBox(const std::string& text, MsgType type, unsigned buttons) override;
  FileDialogResult OpenDialog(const FileDialogRequest&) override { return {}; }
  FileDialogResult SaveDialog(const FileDialogRequest&) override { return {}; }
  std::string ClipboardText() override { return clip_; }
  void SetClipboardText(const std::string& t) override { clip_ = t; }
  void ShowHelp(HelpTopic) override {}
  int ShowModal(ModalDialog&) override { return 0; }

protected:
  static MsgResult FirstButton(unsigned buttons);

private:
  std::string clip_;
};

// The platform in force.  Without an installed one, a silent stand-in answers (no beeps,
// every message box returns its first button, dialogs are cancelled).
Platform& Plat();
void SetPlatform(Platform* p);

// Clipboard reads are cut at this many characters where the program says so.
constexpr std::size_t MaxClipboardRead = 99999;
// The clipboard's text as a paste takes it, cut at MaxClipboardRead.  When the cut falls inside
// a word or number, that part of it is dropped too: half a number is never pasted.
std::string TextForPaste(std::string clipboardText);
