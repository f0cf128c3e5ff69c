// The configuration file beside the program: MaxDataIndex, BarWidth, a reserved value,
// PrinterStyle, and at the end of a run the main frame's width and height; one decimal
// integer per line, CR LF line ends.
#pragma once
#include <cstdint>
#include <string>

#include "base/Notice.h"

// The preferences the file holds.
struct Preferences {
  int32_t MaxDataIndex = 10, BarWidth = 1, ReservedValue = 0, PrinterStyle = 0;
};

// Where the program keeps its file goes by how it was installed, not by who runs it:
// - a program installed for every user (a package, or cmake --install into a prefix) has
//   the marker file InstalledForAllUsersMarker beside it, and each user's file lives in the
//   user's configuration folder, $XDG_CONFIG_HOME/zorbel-graphics/Zorb32.cfg (~/.config by
//   default), so that no run, not even the super-user's, changes the installed files;
// - anywhere else (a folder the installer made, the build tree) it is the program's path
//   + ".cfg", beside the program.
std::string ConfigPathFor(const std::string& programPath);
constexpr const char* InstalledForAllUsersMarker = "installed-for-all-users";

// Every function here takes the path of the file the running program uses (set at start
// from ConfigPathFor).

// Lines 5 and 6 when the file has them; false when it has not (or they are not integers).
bool LoadWindowSize(const std::string& path, int32_t& width, int32_t& height);
// Reads lines 1 to 4 into the preferences and rewrites the file with four lines.  A file that
// cannot be read or rewritten: "The file <path> has an incompatible format." and the
// defaults, and the file is left as it was.  No file: nothing changes.  Returns the box to
// show, if any.
[[nodiscard]] Notices LoadPreferences(const std::string& path, Preferences& prefs);
// The six lines written at the end of a run; a failed write returns its error box.
[[nodiscard]] Notices SavePreferences(const std::string& path, const Preferences& prefs, int32_t width, int32_t height);
// The four lines written at start-up and by the Preferences dialog.
bool WritePreferences4(const std::string& path, const Preferences& prefs, std::string& error);

// The Preferences dialog's OK: the two texts, the colour index 0..3 and the font choice.
// Refused texts beep and keep their value; the file is rewritten only when something changed.
// Returns the beeps and the error box of a failed write, in order.
[[nodiscard]] Notices ApplyPreferences(const std::string& path, Preferences& prefs, const std::string& maxDataIndexText,
                      const std::string& barWidthText, int32_t colourIndex, bool largeFont);
