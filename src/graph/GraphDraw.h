// The graph drawing: one routine paints the whole graph from GraphSettings and every series
// in DataWindows order onto a Canvas, for the screen bitmap or for a printer page.
#pragma once
#include <cstdint>

#include "graph/Canvas.h"

// Where a drawing goes.  The screen and the printer differ only in these values.
struct GraphTarget {
  bool Printer = false;
  int32_t W = 350;  // drawing width: the window's outer width, or the printable width
  int32_t H = 300;  // drawing height: the outer height less two menu bars, or the printable height
  // Screen: the screen-size class (640 .. 1600) and whether the condensed face is present.
  int32_t ScreenClass = 1024;
  bool CondensedFont = false;
  // Printer: at least three device colours; page orientation; the PrinterStyle preference
  // (minor-grid colour in its value mod 4, "Large" font above 3).
  bool Color = true;
  bool Landscape = false;
  int32_t PrinterStyle = 0;
  int32_t BarWidth = 1;  // the bar width preference, 1..10
  // Store LastLayout for the graph window's mouse handling (the window's own drawing only).
  bool StoreLayout = false;

  // The graph window's drawing: W x H with the program's preferences and screen globals.
  static GraphTarget Screen(int32_t w, int32_t h);
  // A printer page of w x h device pixels with the program's preferences.
  static GraphTarget Page(int32_t w, int32_t h, bool color, bool landscape);
};

// The layout a drawing used, in device pixels (see the drawing for the formulas).
struct GraphLayout {
  int32_t W = 0, H = 0, U = 0, L = 0, PW = 0, PB = 0, PH = 0, RU = 0, BU = 0, BH = 0;
  int32_t FS = 0, Q = 0;
  int32_t LegendRows = 0, LegendTop = 0;
};

// Paints the graph.  Prepares every series (so their rows end up sorted by X), finds bounds
// for logarithmic axes without usable ones, and writes the adjusted values back into
// App().Graph: decade-rounded log bounds and their multi-scale flags, a minor grid
// count of 5 where major x minor exceeds 100, lowered decimals, and on small screens an X
// tick count of at most 10 for exponent labels.  Never faults on odd settings: bad steps are
// skipped and loops are bounded.
GraphLayout DrawGraph(Canvas& canvas, const GraphTarget& target);

// Point marker `shape` (a series number 1..21; anything else is the circle) of half-size q
// centred on (x, y), in the current pen and brush.  With shield set, shape 2 is the
// five-cornered shield that monochrome printers use instead of the circle.
void DrawMarker(Canvas& canvas, int32_t x, int32_t y, int32_t shape, int32_t q, bool shield = false);

// Screen-size class of a screen width: below 700 -> 640, 900 -> 800, 1100 -> 1024,
// 1200 -> 1152, 1300 -> 1280, else 1600.
int32_t ScreenClassOf(int32_t screenWidth);
