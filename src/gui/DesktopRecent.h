// The desktop's list of recently used files ($XDG_DATA_HOME/recently-used.xbel, the list
// that file choosers and launchers show): a file the program opens or saves is added to it.
#pragma once
#include <QString>

// Where the list is: $XDG_DATA_HOME/recently-used.xbel, ~/.local/share by default.
QString DesktopRecentListPath();
// Adds path (absolute) to the list, or marks it used once more when it is there, as this
// program's.  Every other entry is kept as it is, and the list is replaced in one step.  A
// list that is not readable XML or cannot be written is left alone: false then.
bool AddToDesktopRecent(const QString& path);
