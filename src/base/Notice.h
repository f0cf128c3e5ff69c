// What a routine below the command layer has to tell the user: a beep, a message box with
// the OK button, or a beep and then the box.  Such routines return their notices in the order
// they arose; the command layer or the gui gives them to the user with Tell, so that only
// those layers reach the desktop.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "base/Platform.h"

struct Notice {
  bool beep = false;
  std::string text;  // the box's text; empty for a beep alone
  MsgType type = MsgType::Error;

  bool operator==(const Notice&) const = default;
};
using Notices = std::vector<Notice>;

inline Notice BeepNotice() { return {true, {}, MsgType::Error}; }
// An error box, after a beep when beep is set.
inline Notice ErrorNotice(std::string text, bool beep = false) { return {beep, std::move(text), MsgType::Error}; }

// Appends more to notices, keeping the order.
inline void Append(Notices& notices, const Notices& more) { notices.insert(notices.end(), more.begin(), more.end()); }

// Gives the notices on the desktop, in order: each one's beep, then its box (OK only).
void Tell(Platform& desk, const Notice& notice);
void Tell(Platform& desk, const Notices& notices);
