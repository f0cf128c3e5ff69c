// Graph files (".gra"): every open series with its rows, display settings and fit, all graph
// settings, the calculator's X and three preferences, one value per line.
#pragma once
#include <string>
#include <string_view>

// Save Graph: the save dialog (proposing GraphFileName), the overwrite question, the write.
// True only when the file was written; false when the user cancelled or the write failed.
bool SaveGraphAs();

// GraphFileName := path made absolute (the caption follows), then writes the current state
// to that file and redraws.  A failed write leaves the old file whole, shows the system's
// error text and returns false without redrawing.
bool WriteGraphFile(const std::string& path);

// The bytes WriteGraphFile writes for the current state (reads every grid first; a
// MaxDataIndex of 0 becomes 10).
std::string GraphFileText();

// Replaces the whole graph state by the file's content: closes the graph and data windows,
// GraphFileName := path made absolute, loads, and unless it failed sorts, refits, makes sure
// the graph window exists and tiles.  A file that cannot be read (with the system's reason)
// or that would fill more than MaxLoadRows rows is refused before anything is closed: the
// open windows and GraphFileName stay.  A file holding something impossible shows "The file
// <path> has an incompatible format.".  Each failure sets GraphLoadFailed.  Titles lose
// their control characters.
void ReadGraphFile(const std::string& path);
// The loading steps on content already in memory (the windows were closed and
// GraphFileName set by the caller).  Running out of memory closes the windows of the load
// and shows OutOfMemoryMessage.
void ReadGraphText(std::string_view text);

// The graph window's caption for the current GraphFileName: "Graph" for "NoName.gra",
// otherwise "Graph   -   " and the file name in capitals.
std::string GraphCaption();
