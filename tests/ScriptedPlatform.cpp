#include "ScriptedPlatform.h"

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

int ScriptedPlatform::ShowModal(ModalDialog& dialog) {
  dialogsShown.push_back(dialog.DialogName());
  if (dialogAnswers.empty()) return 0;
  const auto answer = std::move(dialogAnswers.front());
  dialogAnswers.pop_front();
  return answer(dialog);
}

void ScriptedPlatform::Reset() { *this = ScriptedPlatform(); }
