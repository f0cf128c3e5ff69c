// Data files (".prn"): reading a table of numbers into new data windows, one window per Y
// column, and writing one series as X and Y columns.  Also the text-file reading tools that
// the graph file shares: whole-file reads, a cursor over the text and exact number parsing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/DocumentObserver.h"
#include "base/PathText.h"
#include "files/DataWindowHost.h"
#include "series/SeriesList.h"
#include "series/SeriesRecord.h"

// ---- Reading text files -------------------------------------------------------------------

// ---- Loading budget -----------------------------------------------------------------------

// One load (a data file, a graph file) may fill at most this many rows in all, over every
// window it makes: 21 series of 100,000 rows.  A row costs a few hundred bytes (its values,
// its four cell texts and the parsed copy), so a full load stays well below 1 GB.  A file that
// would need more is refused before anything is made for it.
constexpr int64_t MaxLoadRows = 2'100'000;
// Files larger than this are not read at all: 21 full series written by the program take
// about 103 MB as a graph file and 53 MB as a data file.
constexpr size_t MaxLoadFileBytes = size_t{256} << 20;

// "The file <path> is too large to load: ..." for a file that would need rows rows.
std::string LoadBudgetMessage(const std::string& path, int64_t rows);
// "Not enough memory to load the file <path>."
std::string OutOfMemoryMessage(const std::string& path);
// "The file <path> cannot be read: <why>." for a file ReadFileBytes could not read.
std::string CannotReadMessage(const std::string& path, const std::string& why);
// "The file <path> cannot be written: <why>." for a write that failed.
std::string CannotWriteMessage(const std::string& path, const std::string& why);

// Reads the whole file into bytes.  Only a regular file is read (a FIFO or a device is
// refused without waiting on it), and one of more than maxBytes is refused with the text of
// EFBIG.  On failure returns false with the system's text for the error (strerror) in
// errorText, or "Not a regular file".  Never throws: a failed allocation is ENOMEM.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& errorText,
                   size_t maxBytes = MaxLoadFileBytes);

// A position in file text.  Blanks are the bytes 0..32; a line ends at CR LF, at a lone CR
// or at a lone LF (files made on Linux have no CR).
class TextCursor {
public:
  explicit TextCursor(std::string_view text) : t_(text) {}
  bool AtEnd() const { return pos_ >= t_.size(); }
  size_t Pos() const { return pos_; }
  size_t Remaining() const { return t_.size() - pos_; }
  // Skips blanks and line ends, as reading a number does.
  void SkipSpace() {
    while (pos_ < t_.size() && static_cast<unsigned char>(t_[pos_]) <= ' ') ++pos_;
  }
  // Skips blanks up to the end of the line; true when a value follows on this line.
  bool MoreOnLine() {
    while (pos_ < t_.size()) {
      const unsigned char c = static_cast<unsigned char>(t_[pos_]);
      if (c == '\r' || c == '\n') return false;
      if (c > ' ') return true;
      ++pos_;
    }
    return false;
  }
  // The value text starting here: every byte up to the next blank or line end.
  std::string_view Token() {
    const size_t start = pos_;
    while (pos_ < t_.size() && static_cast<unsigned char>(t_[pos_]) > ' ') ++pos_;
    return t_.substr(start, pos_ - start);
  }
  // Moves past the end of the current line (or to the end of the text).
  void SkipLine() { RestOfLine(); }
  // The rest of the current line without its line end, which is passed.
  std::string_view RestOfLine() {
    const size_t start = pos_;
    while (pos_ < t_.size() && t_[pos_] != '\r' && t_[pos_] != '\n') ++pos_;
    const std::string_view line = t_.substr(start, pos_ - start);
    if (pos_ < t_.size()) {
      if (t_[pos_] == '\r' && pos_ + 1 < t_.size() && t_[pos_ + 1] == '\n') ++pos_;
      ++pos_;
    }
    return line;
  }

private:
  std::string_view t_;
  size_t pos_ = 0;
};

// Reads a whole token as a number: [sign]digits[.digits][(E|e)[sign]digits], at least one
// digit before the exponent, with ParseNumber's rules (no blanks, no comma; a value beyond
// the extended range is refused).  allowBarePoint also takes "5." as 5.  The result is the
// nearest extended value, as strtold gives; the common case (at most 19 digits, a scale of at
// most 10^27 either way) is computed exactly without it: " 1.23456789012345E+0003" is
// 123456789012345 / 10^11, both exact, so one rounded division gives the nearest value.
bool ParseFileReal(std::string_view token, long double& out, bool allowBarePoint = false);

// The 23-character file text of a cell: its value, or MissingMarker for an empty cell.  A
// value that would round up to the empty-cell range (from 9.999999999999995E+4930) is
// written as the largest text below it, 9.99999999999999E+4930: a number never reads back
// as an empty cell.
std::string CellValueText(long double v, bool valid);
// The same 23 characters written at out; returns out + 23.
char* WriteCellValue(long double v, bool valid, char* out);
// A row as both file kinds write it: X, a blank, Y, CR LF (49 characters).
constexpr size_t kRowTextSize = 49;
char* WriteRowText(const DataRow& r, char* out);

// ---- Data files ---------------------------------------------------------------------------

// What the counting pass finds: the number of lines and the most values on any line.
struct DataFileShape {
  int32_t lines = 0;
  int32_t columns = 0;
};
DataFileShape CountDataFile(std::string_view text);

// File > Open for a ".prn" file: counts the file, checks the loading budget (beyond it the
// file is refused with LoadBudgetMessage and nothing is made) and the series limit (beep and
// the limit message; the reading goes on with fewer columns), creates one data window per Y
// column, fills them, names them and redraws.  An unreadable file reports CannotReadMessage
// with the system's error text.  Running out of memory closes the windows this load made,
// keeps every other one and reports OutOfMemoryMessage.  series: the open series (the limit
// counts them; sorted by number afterwards); the host makes the windows and is reported each
// beep and box as it arises.  False when the file was not read, was refused or
// memory ran out (the message was reported), else true.
bool OpenDataFile(const std::string& path, SeriesList& series, const DataWindowHost& host);
// The same on file content already in memory; path names the file in captions.
bool OpenDataText(std::string_view text, const std::string& path, SeriesList& series, const DataWindowHost& host);

// The file content of one series: every row, X and Y in the 23-character form with
// MissingMarker for an empty cell, CR LF after each.  Reads the grid first.
std::string DataFileText(const SeriesRecord& s);

// Names the series after path, then writes it; the old file survives a failed write.  An
// error reports the box with the system's text and returns false.
bool WriteDataFile(SeriesRecord& s, const std::string& path, const DocumentObserver& views);

