// The graph drawing: one routine paints the whole graph from its settings and every series
// in list order onto a Canvas, for the screen bitmap or for a printer page.
#pragma once
#include <array>
#include <cstdint>

#include "axes/GraphSettings.h"
#include "graph/Canvas.h"
#include "series/SeriesList.h"

// Where a drawing goes.  The screen and the printer differ only in these values.
struct GraphTarget {
  bool Printer = false;
  int32_t W = 350;  // drawing width: the window's outer width, or the printable width
  int32_t H = 300;  // drawing height: the outer height less two menu bars, or the printable height
  // Screen: the screen-size class (640 .. 1600) and whether the condensed face is present.
  int32_t ScreenClass = 1024;
  bool CondensedFont = false;
  // Screen: floating titles not settled (being moved with the mouse) are drawn in red.
  std::array<bool, 10> FloatSettled{true, true, true, true, true, true, true, true, true, true};
  // Printer: at least three device colours; page orientation; the PrinterStyle preference
  // (minor-grid colour in its value mod 4, "Large" font above 3).
  bool Color = true;
  bool Landscape = false;
  int32_t PrinterStyle = 0;
  int32_t BarWidth = 1;  // the bar width preference, 1..10
  // Fill the drawing's mouse layout (the graph window's own drawing only).
  bool StoreLayout = false;
};

// The layout a drawing used, in device pixels (see the drawing for the formulas).
struct GraphLayout {
  int32_t Width = 0, Height = 0;
  int32_t MarginUnit = 0;  // 60/1000 of the width: the side margins are one or two of these
  int32_t PlotLeft = 0, PlotWidth = 0, PlotBottom = 0, PlotHeight = 0;
  int32_t RowUnit = 0;       // vertical spacing unit of titles, labels and legend rows
  int32_t BarUnit = 0;       // bar half-width per step of the bar width preference
  int32_t BarHalfWidth = 0;  // a bar reaches this far either side of its point
  int32_t FontSize = 0;      // points of the scale numbers and legend
  int32_t MarkerSize = 0;    // half the size of a point marker, also the tick length
  int32_t LegendRows = 0, LegendTop = 0;
};

// Values of the latest screen drawing that the graph window's mouse handling needs.
struct DrawnLayout {
  int32_t Left = 0, Bottom = 0, PlotWidth = 0, PlotHeight = 0;
  int32_t LegendTop = 0, RowHeight = 0, TextHeight = 0;
};

// What a drawing returns: its layout and, when the target asks for it, the layout the mouse
// handling needs.
struct GraphDrawing {
  GraphLayout Layout;
  DrawnLayout Mouse;  // filled when the target's StoreLayout is set
};

// One axis in axis units: data values on a linear axis, natural logarithms on a logarithmic
// one.  decades is -1 for an axis not treated as logarithmic; firstExp is the exponent of
// its lowest decade.
struct AxisRange {
  long double origin = 0, span = 0;
  int32_t decades = -1;
  int32_t firstExp = 0;
};

// The settings as a display shows them, with the axes and the forms of the scale numbers
// that follow from them.
struct GraphDisplay {
  // The settings given, with what the display adjusts: logarithmic bounds found from the
  // data or rounded to decades and their axes out of multi-scale mode, a minor grid count of
  // 5 where major x minor exceeds 100, lowered decimals, and on small screens an X tick
  // count of at most 10 for exponent labels.  The graph window keeps them (they are what a
  // graph file stores after the graph was shown).
  GraphSettings Settings;
  AxisRange X, YLeft, YRight;
  // The linear scale numbers in exponent form, as the decimals rule chose them from the
  // settings given.
  bool XExponent = false, YLeftExponent = false, YRightExponent = false;
};

// The display adjustments of settings for the series (whose row order is current: OrderRows)
// and a target.  Changes nothing.
GraphDisplay AdjustForDisplay(const GraphSettings& settings, const SeriesList& series, const GraphTarget& target);

// The step before a drawing: OrderRows of every series, then AdjustForDisplay, whose
// settings are kept in settings.
GraphDisplay PrepareDisplay(GraphSettings& settings, const SeriesList& series, const GraphTarget& target);

// Paints the graph of a display and the series (whose row order is current) onto canvas and
// changes nothing else.  Never faults on odd settings: bad steps are skipped and loops are
// bounded.
GraphDrawing DrawGraph(Canvas& canvas, const GraphTarget& target, const GraphDisplay& display,
                       const SeriesList& series);

// The screen target of a w x h drawing with the screen's values.
GraphTarget ScreenGraphTarget(int32_t w, int32_t h, int32_t screenClass, bool condensedFont, int32_t barWidth,
                              const std::array<bool, 10>& floatSettled);

// Point marker `shape` (a series number 1..21; anything else is the circle) of half-size q
// centred on (x, y), in the current pen and brush.  With shield set, shape 2 is the
// five-cornered shield that monochrome printers use instead of the circle.  Drawn by the
// canvas (Canvas::Marker), which may have a quicker way to the same pixels.
void DrawMarker(Canvas& canvas, int32_t x, int32_t y, int32_t shape, int32_t q, bool shield = false);
// The same marker drawn with the canvas's lines, polygons, rectangles and ellipses.
void DrawMarkerShapes(Canvas& canvas, int32_t x, int32_t y, int32_t shape, int32_t q, bool shield = false);

// Screen-size class of a screen width: below 700 -> 640, 900 -> 800, 1100 -> 1024,
// 1200 -> 1152, 1300 -> 1280, else 1600.
int32_t ScreenClassOf(int32_t screenWidth);
