// Graph files (".gra"): every open series with its rows, display settings and fit, all graph
// settings, the calculator's X and three preferences, one value per line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "axes/GraphSettings.h"
#include "files/Config.h"
#include "files/DataWindowHost.h"
#include "series/SeriesList.h"

// The state a graph file holds, by reference to where the program keeps it.
struct GraphDocument {
  GraphSettings& graph;
  SeriesList& series;  // every open data window's series, in list order
  long double& calcX;  // the calculator's X
  Preferences& prefs;
  std::string& fileName;  // the graph file's name, absolute ("NoName.gra" for none)
};

// The file name := path made absolute (the caption follows), then writes the document to
// that file and redraws.  A failed write leaves the old file whole, reports the system's error
// text and returns false without redrawing.
bool WriteGraphFile(const GraphDocument& doc, const std::string& path, const DataWindowHost& host);

// The bytes WriteGraphFile writes for the document (reads every grid first; a MaxDataIndex
// of 0 becomes 10).
std::string GraphFileText(const GraphDocument& doc);

// What a graph file load came to.
struct GraphLoadResult {
  bool loaded = false;  // the file's content is the document now
  // For a file that ends before its last value (it loaded with the missing numbers read as 0
  // and the missing texts empty): the warning to show the user, naming the file.  Empty
  // otherwise.  A file without the floating titles at its end is whole: older files have
  // none.
  std::string warning;
  explicit operator bool() const { return loaded; }
};

// Replaces the whole document by the file's content.  The file is read and checked whole
// first; only then are the graph and data windows closed, the file name := path made
// absolute, the series and settings loaded, the series sorted and refitted, and the host
// told the graph was loaded (which shows the graph window and tiles).  A file that cannot
// be read (with the system's reason), that would fill more than MaxLoadRows rows or that
// holds something impossible ("The file <path> has an incompatible format.") is refused
// with its message, and the open windows, the settings and the file name stay as they
// were.  Running out of memory while reading touches nothing either; while the windows are
// made, it closes them (the old ones are gone by then).  Titles lose their control
// characters.
GraphLoadResult ReadGraphFile(const GraphDocument& doc, const std::string& path, const DataWindowHost& host);
// The loading steps on content already in memory, beside the windows left open by the
// caller (the file name is the caller's to set); messages name doc.fileName.
GraphLoadResult ReadGraphText(const GraphDocument& doc, std::string_view text, const DataWindowHost& host);

// The graph window's caption for a graph file name: "Graph" for "NoName.gra", otherwise
// "Graph   -   " and the file name in capitals.
std::string GraphCaption(const std::string& fileName);
