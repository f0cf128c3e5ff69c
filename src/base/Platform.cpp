#include "base/Platform.h"
#include "base/ScriptedPlatform.h"

MsgResult NullPlatform::FirstButton(unsigned buttons) {
  if (buttons & MbOK) return MsgResult::OK;
  if (buttons & MbYes) return MsgResult::Yes;
  return MsgResult::Cancel;
}

MsgResult NullPlatform::MessageBox(const std::string&, MsgType, unsigned buttons) { return FirstButton(buttons); }

namespace {
NullPlatform g_silent;
Platform* g_platform = &g_silent;
}  // namespace

Platform& Plat() { return *g_platform; }
void SetPlatform(Platform* p) { g_platform = p ? p : &g_silent; }

// A message box without a queued answer takes its first button, as a user pressing Enter on
// the default would for OK, Yes and Yes/No boxes.
MsgResult ScriptedPlatform::MessageBox(const std::string& text, MsgType type, unsigned buttons) {
  messages.push_back({text, type, buttons});
  if (!answers.empty()) {
    MsgResult r = answers.front();
    answers.pop_front();
    return r;
  }
  return NullPlatform().MessageBox(text, type, buttons);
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

int ScriptedPlatform::ShowModal(ModalDialog& dialog) {
  dialogsShown.push_back(dialog.DialogName());
  if (dialogAnswers.empty()) return 0;
  const auto answer = std::move(dialogAnswers.front());
  dialogAnswers.pop_front();
  return answer(dialog);
}

void ScriptedPlatform::Reset() { *this = ScriptedPlatform(); }

std::string ClipboardTextForPaste() {
  std::string text = Plat().ClipboardText();
  if (text.size() <= MaxClipboardRead) return text;
  size_t end = MaxClipboardRead;
  auto inWord = [&](size_t i) { return static_cast<unsigned char>(text[i]) > ' '; };
  if (inWord(end))
    while (end > 0 && inWord(end - 1)) --end;
  text.resize(end);
  return text;
}
