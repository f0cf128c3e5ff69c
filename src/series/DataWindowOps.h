// What a data window does to its series, without the window: committing a typed cell,
// clearing the fit, the clipboard commands, sorting and duplicating.
#pragma once
#include <functional>
#include <string>

#include "base/DocumentObserver.h"
#include "series/SeriesList.h"

// A rectangle of grid cells, inclusive, in grid coordinates (col 1..3, row 1..RowCount).
struct CellRect {
  int32_t left = 1, top = 1, right = 1, bottom = 1;
};

// Removes the fit: coefficients and R² to 0, the fit column and fitted values emptied, fit type
// None, the graph type back from its fit (FitFallback).  Nothing happens when the series
// shows no fit.
void ClearFitColumn(SeriesRecord& s);

// What a typed or pasted number came to.
enum class CellEntry {
  Done,         // stored, emptied, or nothing to do
  Refused,      // not a number, or one no cell holds (CellCanHold): the cell keeps its value
  FitOverflow,  // an X was stored, but the fitted Y of its row lies beyond what a cell holds:
                // that Y stays empty, and the caller shows the overflow fault
};

// Records the cell an edit starts in (EditCol, EditRow, EditOldText).
void BeginCellEdit(SeriesRecord& s, int32_t col, int32_t row);
// The user typed text into the edited cell: a number becomes the cell's value (shown
// reformatted) and the fit is updated; empty text empties the cell; text the same as the old
// one changes nothing (the exact value stays).  Text that is no number, or a number no cell
// holds (5E+4931, say), is refused: the cell keeps its value and a beep sounds.  A stored
// value redraws the graph.
CellEntry CommitCellEdit(SeriesRecord& s, const std::string& typed, const DocumentObserver& views);

// Stores a value a cell can hold into a cell of column 1 or 2 and does what a new value there
// implies: a new X clears the fit or, with an empty Y and a fit, fills Y from the fitted
// curve; a new Y clears the fit.
CellEntry StoreCellValue(SeriesRecord& s, int32_t col, int32_t row, long double v);

// Copy text of a rectangle: cells TAB-separated, every row ended by CR LF.
std::string CopyText(const SeriesRecord& s, const CellRect& r);
// Copy, then empty the cells; the fit goes when there was one.  Redraws the graph.
std::string CutCells(SeriesRecord& s, const CellRect& r, const DocumentObserver& views);
// Empties the cells and clears the fit.  Redraws the graph.
void DeleteCells(SeriesRecord& s, const CellRect& r, const DocumentObserver& views);

// Writes the numbers of a text into the grid from (col, row) onwards, lines down from row
// until RowCount, at most two values per line (X and Y).  A line holding a TAB is split into
// fields at the TABs, an empty field emptying its cell (the form Copy writes); any other line
// gives tokens of "+-.0-9Ee", whatever lies between them only separating them.  A token that
// is no number, or a number no cell holds, writes nothing and takes its column.  Redraws the
// graph.  FitOverflow when the fitted Y of a pasted X was beyond what a cell holds.
CellEntry PasteText(SeriesRecord& s, const std::string& text, int32_t col, int32_t row, const DocumentObserver& views);

// Sort X ascending or descending: compacts, sorts and rewrites the grid (the extent as for
// the axes' logarithmic modes).
void SortRows(SeriesRecord& s, bool ascending, bool logX, bool logY);

// X TAB Y CR LF for every row, as Duplicate puts on the clipboard.
std::string DuplicateText(const SeriesRecord& s);

// Opens a data window of the given number of rows and returns its series (nullptr when none
// could be made).
using OpenDataWindow = std::function<SeriesRecord*(int32_t rowCount)>;

// Duplicate Data (extend = false) or Duplicate && Extend Index (extend = true), after the
// caller has put DuplicateText on the clipboard: a new data window with RowCount (or
// RowCount + 20) rows receives a copy of every X and Y cell with its exact value, and the
// list is sorted by number.  With 21 series open: beep and the limit message.  Returns the
// new series or nullptr.
SeriesRecord* DuplicateSeries(SeriesRecord& s, bool extend, SeriesList& list, const OpenDataWindow& open,
                              const DocumentObserver& views);

// The grid's edit switch.  Keys held with a key press.
struct KeyMods {
  bool shift = false, ctrl = false, alt = false;
};
// The switch after a key goes down in the grid (current column col): the fit column turns
// editing off; Shift+Ctrl toggles it (the key is then used up); any other key but a bare
// Shift turns it on, so typing or moving starts editing while Shift+arrows select.
bool EditingAfterKeyDown(bool editing, int32_t col, const KeyMods& m, bool isModifierKey, bool& consumed);
// A double-click toggles editing, but never turns it on in the fit column.
bool EditingAfterDoubleClick(bool editing, int32_t col);

// Where Tab (or Shift+Tab) goes from (col, row): X to Y in the row, Y to X of the next row;
// backwards Y to X, X to Y of the row above.  In the fit column it goes nowhere.
void TabTarget(int32_t col, int32_t row, int32_t rowCount, bool backwards, int32_t& toCol, int32_t& toRow);

// True when another series may be created; otherwise reports a beep and the limit message.
bool CheckSeriesLimit(const SeriesList& list, const DocumentObserver& views);
std::string SeriesLimitMessage();
