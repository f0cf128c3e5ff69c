/*
 * Sends every desktop request to the one installed Platform, which falls back to a silent
 * NullPlatform, and cuts clipboard text down for a paste.
 */
#include "base/Platform.h"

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
// Passing null puts the silent platform back, so Plat() always has an object to return.
void SetPlatform(Platform* p) { g_platform = p ? p : &g_silent; }

std::string TextForPaste(std::string text) {
  if (text.size() <= MaxClipboardRead) return text;
  size_t end = MaxClipboardRead;
  auto inWord = [&](size_t i) { return static_cast<unsigned char>(text[i]) > ' '; };
  // The character at the cut is the first one dropped; when it is part of a word, the cut moves
  // back to where that word starts. If the first 99999 bytes hold no blank, the result is empty.
  if (inWord(end))
    while (end > 0 && inWord(end - 1)) --end;
  text.resize(end);
  return text;
}
