/*
 * Finds, reads and writes the program's configuration file, which holds lines of whole numbers:
 * the four preferences first and, after SavePreferences, the window width and height.
 * IntLineReader parses the lines, ReadConfig limits how much is read, and every write goes through
 * WriteFileAtomically with CR LF line ends. Both LoadPreferences after a good read and
 * ApplyPreferences after a change write only the four preference lines, so a stored window size is
 * lost until the next SavePreferences.
 */
#include "files/Config.h"

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/AtomicFile.h"
#include "base/NumberText.h"
#include "base/PathText.h"
#include "files/DataFile.h"

namespace {
// Reads whole-integer lines the way a Pascal text file does: blanks and line ends before a
// number are skipped, the rest of its line is dropped, and reading past the end gives 0.
class IntLineReader {
public:
  // The reader keeps its own copy of the text and starts at its first byte.
  explicit IntLineReader(std::string text) : t_(std::move(text)) {}
  // Blanks are not skipped here, so after "5\r\n  " has been read to its end Eof is still false,
  // and the next ReadLine gives 0 and true.
  bool Eof() const { return pos_ >= t_.size(); }
  // False when the next token is not an integer.
  bool ReadLine(int32_t& out) {
    while (pos_ < t_.size() && static_cast<unsigned char>(t_[pos_]) <= ' ') ++pos_;
    // Only blanks were left, so this counts as reading past the end: 0 and success.
    if (pos_ >= t_.size()) {
      out = 0;
      return true;
    }
    // The token runs to the next byte at or below a space, so "12abc 7" gives the token "12abc",
    // which fails, and the reader still moves past that line.
    size_t end = pos_;
    while (end < t_.size() && static_cast<unsigned char>(t_[end]) > ' ') ++end;
    const bool ok = ParseInt32(std::string_view(t_).substr(pos_, end - pos_), out);
    pos_ = end;
    // Anything after the number is dropped: "3 4\r\n" reads 3 and loses the 4.
    SkipLine();
    return ok;
  }
  void SkipLine() {
    // A lone LF ends a line as CR LF does.
    while (pos_ < t_.size() && t_[pos_] != '\r' && t_[pos_] != '\n') ++pos_;
    // A lone CR also ends a line, and CR LF is taken as one line end.
    if (pos_ < t_.size() && t_[pos_] == '\r') ++pos_;
    if (pos_ < t_.size() && t_[pos_] == '\n') ++pos_;
  }

private:
  std::string t_;
  size_t pos_ = 0;
};

// The configuration file holds a few short lines; anything larger is not one.
constexpr size_t kMaxConfigBytes = 64 * 1024;

// Only a regular file is read (a FIFO in its place would block the start).
bool ReadConfig(const std::string& path, std::string& text) {
  std::string error;
  // The error text is thrown away; callers see only false.
  return ReadFileBytes(path, text, error, kMaxConfigBytes);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  // Any entry that stat can reach counts, whatever its kind.
  return ::stat(path.c_str(), &st) == 0;
}

std::string Lines(const std::vector<int32_t>& v) {
  std::string s;
  // Each value gets its own line: {10, 1} becomes "10\r\n1\r\n".
  for (int32_t x : v) s += std::to_string(x) + "\r\n";
  return s;
}
}  // namespace

std::string ConfigPathFor(const std::string& programPath) {
  const std::string programFolder = FolderPart(programPath);
  // A bare program name has an empty folder part, so the marker is looked for in the current
  // directory.
  const std::string dir = programFolder.empty() ? "./" : programFolder;
  // Without the marker the file sits beside the program: "/opt/p/prog" gives "/opt/p/prog.cfg".
  if (!FileExists(dir + InstalledForAllUsersMarker)) return programPath + ".cfg";
  std::string base;
  // Only absolute paths are used: XDG_CONFIG_HOME first, then HOME with "/.config" added, else the
  // program-side name.
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && x[0] == '/')
    base = x;
  else if (const char* h = std::getenv("HOME"); h && h[0] == '/')
    base = std::string(h) + "/.config";
  else
    return programPath + ".cfg";
  const std::string folder = base + "/zorbel-graphics";
  std::error_code ec;
  // Failure to create the folder is ignored here; the path is returned anyway and a later write
  // reports the problem.
  std::filesystem::create_directories(folder, ec);
  return folder + "/" + FileNamePart(programPath) + ".cfg";
}

bool LoadWindowSize(const std::string& path, int32_t& width, int32_t& height) {
  std::string text;
  if (!ReadConfig(path, text)) return false;
  IntLineReader r(text);
  // The first three preference lines are skipped, a fourth (the printer style) must be present,
  // and the width and height follow on lines five and six.
  r.SkipLine();
  r.SkipLine();
  r.SkipLine();
  if (r.Eof()) return false;
  r.SkipLine();
  if (r.Eof()) return false;
  int32_t w = 0, h = 0;
  // A missing sixth line still succeeds, because reading past the end gives a height of 0.
  if (!r.ReadLine(w) || !r.ReadLine(h)) return false;  // such lines are ignored
  width = w;
  height = h;
  return true;
}

bool WritePreferences4(const std::string& path, const Preferences& a, std::string& error) {
  return WriteFileAtomically(path, Lines({a.MaxDataIndex, a.BarWidth, a.ReservedValue, a.PrinterStyle}), error);
}

Notices LoadPreferences(const std::string& path, Preferences& a) {
  // ReservedValue is reset first; when the file is missing, the other fields keep their incoming
  // values and no notice is given.
  a.ReservedValue = 0;
  if (!FileExists(path)) return {};
  std::string text, error;
  bool ok = ReadConfig(path, text);
  if (ok) {
    IntLineReader r(text);
    int32_t v = 0;
    ok = r.ReadLine(v);
    // An out-of-range value becomes the default: both 0 and 20000 give 10.
    if (ok) a.MaxDataIndex = (v < 1 || v > 10000) ? 10 : v;
    ok = ok && r.ReadLine(v);
    if (ok) a.BarWidth = (v < 1 || v > 10) ? 1 : v;
    ok = ok && r.ReadLine(v);
    if (ok) a.ReservedValue = v;
    if (ok) {
      // A file of only three lines is still accepted, with a printer style of 0.
      if (r.Eof())
        a.PrinterStyle = 0;
      else
        ok = r.ReadLine(a.PrinterStyle);
    }
    // After a good read the file is rewritten in its four-line form.
    ok = ok && WritePreferences4(path, a, error);
  }
  // Any failed parse or write resets all four fields and gives a single error notice.
  if (!ok) {
    a.MaxDataIndex = 10;
    a.BarWidth = 1;
    a.ReservedValue = 0;
    a.PrinterStyle = 0;
    return {ErrorNotice("The file " + path + " has an incompatible format.")};
  }
  return {};
}

Notices SavePreferences(const std::string& path, const Preferences& a, int32_t width, int32_t height) {
  std::string error;
  if (!WriteFileAtomically(path, Lines({a.MaxDataIndex, a.BarWidth, a.ReservedValue, a.PrinterStyle, width, height}),
                           error))
    return {ErrorNotice(CannotWriteMessage(path, error))};
  return {};
}

Notices ApplyPreferences(const std::string& path, Preferences& a, const std::string& maxText,
                         const std::string& barText, int32_t colour, bool large) {
  Notices told;
  const int32_t oldMax = a.MaxDataIndex, oldBar = a.BarWidth;
  // PrinterStyle packs the colour and the large flag together: 6 means large with colour 2, and 1
  // means small with colour 1.
  const bool oldLarge = a.PrinterStyle > 3;
  const int32_t oldColour = a.PrinterStyle > 3 ? a.PrinterStyle - 4 : a.PrinterStyle;
  int32_t v = 0;
  // Commas are turned into points first; an unreadable or out-of-range text keeps the old value
  // and adds a beep.
  if (ParseInt32(CommaToPoint(maxText), v) && v >= 1 && v <= 10000)
    a.MaxDataIndex = v;
  else
    told.push_back(BeepNotice());
  if (ParseInt32(CommaToPoint(barText), v) && v >= 1 && v <= 10)
    a.BarWidth = v;
  else
    told.push_back(BeepNotice());
  // The file is written only when something changed, with the style packed again, so colour 1 and
  // large give 5.
  if (a.MaxDataIndex != oldMax || a.BarWidth != oldBar || colour != oldColour || large != oldLarge) {
    a.PrinterStyle = colour + (large ? 4 : 0);
    std::string error;
    if (!WritePreferences4(path, a, error)) told.push_back(ErrorNotice(error));
  }
  return told;
}
