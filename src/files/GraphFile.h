// Graph files (".gra"): every open series with its rows, display settings and fit, all graph
// settings, the calculator's X and three preferences, one value per line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "files/Config.h"
#include "files/DataWindowHost.h"
#include "graph/GraphSettings.h"
#include "series/SeriesList.h"

// The state a graph file holds, by reference to where the program keeps it.
struct GraphDocument {
  GraphSettings& graph;
  SeriesList& series;                  // every open data window's series, in list order
  long double& calcX;                  // the calculator's X
  Preferences& prefs;
  std::string& fileName;               // the graph file's name, absolute ("NoName.gra" for none)
};

// Save Graph: the save dialog (proposing the file name), the overwrite question, the write.
// True only when the file was written; false when the user cancelled or the write failed.
bool SaveGraphAs(const GraphDocument& doc, const DataWindowHost& host);

// The file name := path made absolute (the caption follows), then writes the document to
// that file and redraws.  A failed write leaves the old file whole, shows the system's error
// text and returns false without redrawing.
bool WriteGraphFile(const GraphDocument& doc, const std::string& path, const DataWindowHost& host);

// The bytes WriteGraphFile writes for the document (reads every grid first; a MaxDataIndex
// of 0 becomes 10).
std::string GraphFileText(const GraphDocument& doc);

// Replaces the whole document by the file's content: closes the graph and data windows, the
// file name := path made absolute, loads, and unless it failed sorts, refits, and tells the
// host the graph was loaded (which shows the graph window and tiles).  A file that cannot be
// read (with the system's reason) or that would fill more than MaxLoadRows rows is refused
// before anything is closed: the open windows and the file name stay.  A file holding
// something impossible shows "The file <path> has an incompatible format.".  False for
// every failure, after its message.  Titles lose their control characters.
bool ReadGraphFile(const GraphDocument& doc, const std::string& path, const DataWindowHost& host);
// The loading steps on content already in memory (the windows were closed and the file name
// set by the caller).  Running out of memory closes the windows of the load and shows
// OutOfMemoryMessage.  False when the load failed.
bool ReadGraphText(const GraphDocument& doc, std::string_view text, const DataWindowHost& host);

// The graph window's caption for a graph file name: "Graph" for "NoName.gra", otherwise
// "Graph   -   " and the file name in capitals.
std::string GraphCaption(const std::string& fileName);
