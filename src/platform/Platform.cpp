/*
 * Holds the program-wide platform pointer and a silent platform it falls back to, which ignores
 * beeps, help and dialogs and keeps clipboard text in memory. ScriptedPlatform records each
 * message box and file dialog request and answers from its queues.
 */
#include "platform/Platform.h"
#include "platform/ScriptedPlatform.h"

namespace {
class SilentPlatform : public Platform {
public:
  void Beep() override {}
  // OK is checked before Yes, so an OK/Cancel box gives OK and a Yes/No box gives Yes; a box with
  // neither gives Cancel.
  MsgResult MessageBox(const std::string&, MsgType, unsigned buttons) override {
    if (buttons & MbOK) return MsgResult::OK;
    if (buttons & MbYes) return MsgResult::Yes;
    return MsgResult::Cancel;
  }
  FileDialogResult OpenDialog(const FileDialogRequest&) override { return {}; }
  FileDialogResult SaveDialog(const FileDialogRequest&) override { return {}; }
  bool PrintDialog() override { return false; }
  bool PrinterSetupDialog() override { return false; }
  std::string ClipboardText() override { return clip_; }
  void SetClipboardText(const std::string& t) override { clip_ = t; }
  void ShowHelp(int) override {}
private:
  std::string clip_;
};

SilentPlatform g_silent;
Platform* g_platform = &g_silent;
}  // namespace

Platform& Plat() { return *g_platform; }
// A null pointer puts the silent platform back, so Plat() has a live object to return; p is only
// stored, never deleted.
void SetPlatform(Platform* p) { g_platform = p ? p : &g_silent; }

// A message box without a queued answer takes its first button, as a user pressing Enter on
// the default would for OK, Yes and Yes/No boxes.
MsgResult ScriptedPlatform::MessageBox(const std::string& text, MsgType type, unsigned buttons) {
  // The box is recorded before it is answered, so its text, type and buttons can be checked even
  // when a queued answer decides it.
  messages.push_back({text, type, buttons});
  if (!answers.empty()) {
    MsgResult r = answers.front();
    answers.pop_front();
    return r;
  }
  if (buttons & MbOK) return MsgResult::OK;
  if (buttons & MbYes) return MsgResult::Yes;
  return MsgResult::Cancel;
}

FileDialogResult ScriptedPlatform::OpenDialog(const FileDialogRequest& req) {
  openRequests.push_back(req);
  if (openAnswers.empty()) return {};
  FileDialogResult r = openAnswers.front();
  openAnswers.pop_front();
  return r;
}

FileDialogResult ScriptedPlatform::SaveDialog(const FileDialogRequest& req) {
  saveRequests.push_back(req);
  if (saveAnswers.empty()) return {};
  FileDialogResult r = saveAnswers.front();
  saveAnswers.pop_front();
  return r;
}

bool ScriptedPlatform::PrintDialog() {
  if (printAnswers.empty()) return false;
  bool r = printAnswers.front();
  printAnswers.pop_front();
  return r;
}

// Assigning a fresh object empties every queue and record at once.
void ScriptedPlatform::Reset() { *this = ScriptedPlatform(); }
