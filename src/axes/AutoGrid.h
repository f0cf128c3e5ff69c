// Grid and scale-number counts: typed into the grid dialog, reset, or derived from the
// current axis bounds ("Auto X", "Auto YL", "Auto YR").  Acts on the settings it is given;
// the grid dialog only moves texts between its edits and these routines.
#pragma once
#include <cstdint>
#include <string>

#include "axes/GraphSettings.h"
#include "base/DocumentObserver.h"

// The grid dialog's ten texts.  A logarithmic axis shows "Log" in its fields.
struct GridFields {
  std::string XMajor, XMinor, YMajor, YMinor;
  PerAxis<std::string> Ticks, Decimals;

  // The major and minor grid texts of an axis; the Y axes share theirs.
  std::string& Major(Axis a) { return a == Axis::X ? XMajor : YMajor; }
  std::string& Minor(Axis a) { return a == Axis::X ? XMinor : YMinor; }
  const std::string& Minor(Axis a) const { return a == Axis::X ? XMinor : YMinor; }
};

// The texts the dialog shows on opening: the ten settings as decimal integers, "Log" in the
// four X fields when LogX is on and in the six Y fields when LogY is on.
GridFields GridFieldsFromSettings(const GraphSettings& g);

// Reads the X fields unless XMinor shows "Log", then the Y fields unless YMinor shows "Log".
// An empty field stands for 1 (decimals: 0); a text that is no integer or lies outside the
// field's range (grids and ticks 1..20, minor grids 1..10, decimals 0..8) beeps and keeps
// that setting, and the other fields are still read.  Returns the beeps.
[[nodiscard]] Notices ApplyGridFields(GraphSettings& g, const GridFields& f);

// "View" of the grid dialog: with both axes logarithmic only a beep (false).  Otherwise the
// fields are applied and every axis whose bounds differ leaves multi-scale mode (true); the
// caller then shows the graph.  The beeps are added to told.
bool ApplyGridView(GraphSettings& g, const GridFields& f, Notices& told);

// Every non-logarithmic axis back to one grid interval, one scale-number interval and two
// decimals (shown in *shown too, when given).  With both axes logarithmic only a beep
// (reported to views); otherwise the graph window is made sure of and redrawn.
void ClearGrids(GraphSettings& g, const DocumentObserver& views, GridFields* shown = nullptr);

struct AutoGridResult {
  bool Done = false;    // false: a beep (log axis or equal bounds) or a floating-point fault
  int32_t Stage = 0;    // 1: the range fitted the band [10, 100); 2: the band of hundreds
  bool Ragged = false;  // the range is no whole number in either band: one plain interval
  Notices notices;      // the beep, or the fault's error box, for the caller to give
};

// Grid, scale-number and decimal counts from the axis's current bounds, which stay as they
// are.  A logarithmic axis or equal bounds only beep; a fault returns its error box.  X keeps
// at most 10 major intervals; the Y axes allow 20 and share YMajorGrid/YMinorGrid.
AutoGridResult AutoGrid(GraphSettings& g, Axis axis);
