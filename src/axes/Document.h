// The document: what the user works on and a graph file keeps.  How it is shown (the
// screen, the layout of the latest drawing, the windows) and the program's preferences are
// kept apart from it, by the session.
#pragma once
#include <string>

#include "axes/GraphSettings.h"
#include "series/SeriesList.h"

struct Document {
  GraphSettings Graph;

  // Every open data window's series (each with its fit), in list order, and their numbers.
  SeriesList Series;

  long double CalcX = 0;  // the calculator's X, the cell operations' K, stored in graph files

  std::string GraphFileName = "NoName.gra";  // absolute, or "NoName.gra" before a save or load
};
