/*
 * Plays notices on the desktop, one after another; a notice with no beep and no text shows
 * nothing.
 */
#include "base/Notice.h"

void Tell(Platform& desk, const Notice& notice) {
  if (notice.beep) desk.Beep();
  if (!notice.text.empty()) desk.MessageBox(notice.text, notice.type, MbOK);
}

void Tell(Platform& desk, const Notices& notices) {
  for (const Notice& n : notices) Tell(desk, n);
}
