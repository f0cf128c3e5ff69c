// Graph files (".gra"): every open series with its rows, display settings and fit, all graph
// settings, the calculator's X and three preferences, one value per line.
#pragma once
#include <string>
#include <string_view>

// Save Graph: the save dialog (proposing GraphFileName), the overwrite question, the write.
// True only when the file was written; false when the user cancelled or the write failed.
bool SaveGraphAs();

// GraphFileName := path (the caption follows), then writes the current state to path and
// redraws.  A failed write leaves the old file whole, shows the system's error text and
// returns false without redrawing.
bool WriteGraphFile(const std::string& path);

// The bytes WriteGraphFile writes for the current state (reads every grid first; a
// MaxDataIndex of 0 becomes 10).
std::string GraphFileText();

// Replaces the whole graph state by the file's content: closes the graph and data windows,
// GraphFileName := path, loads, and unless it failed sorts, refits, makes sure the graph
// window exists and tiles.  A file that cannot be read or holds something impossible shows
// "The file <path> has an incompatible format." and sets GraphLoadFailed.
void ReadGraphFile(const std::string& path);
// The loading steps on content already in memory (the windows were closed and
// GraphFileName set by the caller).
void ReadGraphText(std::string_view text);

// The graph window's caption for the current GraphFileName: "Graph" for "NoName.gra",
// otherwise "Graph   -   " and the file name in capitals.
std::string GraphCaption();
