// Test double of the platform: counts beeps, records message boxes and answers every prompt
// from queues that a test fills beforehand.
#pragma once
#include <deque>
#include <functional>
#include <vector>
#include "base/Platform.h"

struct ShownMessage {
  std::string text;
  MsgType type;
  unsigned buttons;
};

class ScriptedPlatform : public Platform {
public:
  int beeps = 0;
  std::vector<ShownMessage> messages;
  std::deque<MsgResult> answers;             // message-box answers, in order
  std::deque<FileDialogResult> openAnswers;  // open-dialog results
  std::deque<FileDialogResult> saveAnswers;  // save-dialog results
  std::vector<FileDialogRequest> openRequests, saveRequests;
  std::string clipboard;
  std::vector<HelpTopic> helpShown;
  // The program's own modal dialogs: the names of those shown, in order, and the answers
  // that handle them in turn (each gets the dialog and returns its result).  A dialog
  // without an answer is cancelled.
  std::vector<std::string> dialogsShown;
  std::deque<std::function<int(ModalDialog&)>> dialogAnswers;

  void Beep() override { ++beeps; }
  MsgResult MessageBox(const std::string& text, MsgType type, unsigned buttons) override;
  FileDialogResult OpenDialog(const FileDialogRequest& req) override;
  FileDialogResult SaveDialog(const FileDialogRequest& req) override;
  std::string ClipboardText() override { return clipboard; }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  void ShowHelp(HelpTopic topic) override { helpShown.push_back(topic); }
  int ShowModal(ModalDialog& dialog) override;

  void Reset();
  std::string LastMessage() const { return messages.empty() ? std::string() : messages.back().text; }
};
