// Cell math on a series record: the nine operations with a constant K on cells or columns
// with their statistics, filling a column with an arithmetic sequence, and the X & Y
// operations.  Every command is all-or-nothing: the new values are computed first and only
// written when none of them faults, so an overflow halfway down a column leaves the column
// and its fit exactly as they were.  The commands' beeps and error boxes are reported to the
// views they are given, in their place among the commands' other steps.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/DocumentObserver.h"
#include "series/DataWindowOps.h"

// A floating-point fault met while computing new values.
enum class MathFault { None, Overflow, Invalid, DivideByZero };
// The error box text of a fault: "Floating point overflow." and its two siblings.
std::string FaultMessage(MathFault f);
// The fault a computed value stands for: an infinity overflowed, a NaN was invalid.
MathFault FaultOf(long double v);
// The fault of a value computed for a cell: as FaultOf, and a value no cell holds (from
// MissingThreshold up, which a file would read back as an empty cell) overflowed too.
MathFault CellValueFault(long double v);

// A typed or pasted X whose fitted Y no cell holds (CellEntry::FitOverflow): the beep and the
// error box of the overflow fault.  Anything else has nothing to tell.
Notices CellEntryNotices(CellEntry e);

// Every number the cell math reads from or writes into a cell goes through these two.
bool ReadCellNumber(const SeriesRecord& s, int32_t col, int32_t row, long double& v);
void WriteCellNumber(SeriesRecord& s, int32_t col, int32_t row, long double v);

// ---- Operate on cells -----------------------------------------------------------------------

enum CellOperation : int32_t {
  OpAdd,
  OpSubtract,
  OpMultiply,
  OpDivide,
  OpPower,
  OpTenPower,
  OpLog10,
  OpReciprocal,
  OpRound
};
// The operation list's items, by CellOperation.
extern const std::array<const char*, 9> CellOperationNames;

struct OperationResult {
  long double value = 0;
  bool undefined = false;             // the cell keeps its value
  MathFault fault = MathFault::None;  // the whole run is abandoned
};
// The new value of a cell x under op with the constant k.
OperationResult ApplyCellOperation(int32_t op, long double x, long double k);
// x rounded to Trunc(k) decimals: positive halves up, negative values cut toward zero
// (2.5 → 3, −2.5 → −2, −2.7 → −2); k = −1 rounds to tens (47 → 50).
long double RoundToDecimals(long double x, long double k);

enum class CellTarget { Selection, XColumn, YColumn };
struct TargetCells {
  CellTarget target = CellTarget::Selection;
  CellRect selection;      // the grid's selection (grid coordinates)
  int32_t currentCol = 1;  // the focused cell's column: in the fit column nothing counts
};

struct CellStats {
  long double total = 0, average = 0, sigma = 0;
  int32_t count = 0;
  MathFault fault = MathFault::None;  // the sums left the extended range; all three are 0
};
// Total, average and sample standard deviation of the target cells that hold numbers.
CellStats ComputeStats(const SeriesRecord& s, const TargetCells& t);

// K as the constant box gives it: a comma serves as the decimal point.
bool ReadConstant(const std::string& text, long double& k);

struct OperateOutcome {
  bool undefined = false;             // some cell kept its value
  MathFault fault = MathFault::None;  // nothing was changed
};
// Applies op with k to every target cell holding a number.  On a fault nothing changes;
// otherwise the cells take their new values and the fit is cleared.  No prompts.
OperateOutcome OperateOnCells(SeriesRecord& s, int32_t op, long double k, const TargetCells& t);

// The Operate command: K from its text (a beep and false when it does not convert; calcX
// takes it otherwise), the run, the one error box, and the redraw.  showStats runs after a
// run that changed the cells, before the error box, so that the box stands over the new
// statistics.
bool OperateCommand(SeriesRecord& s, int32_t op, const std::string& kText, const TargetCells& t, long double& calcX,
                    const DocumentObserver& views, const std::function<void()>& showStats = {});

// ---- Fill cells ---------------------------------------------------------------------------

struct FillTexts {
  std::string start, stop, value, step;
};
// Empty boxes get "1", the row count, "1" and "1".
void FillDefaults(FillTexts& f, int32_t rowCount);
// Fills rows start..stop of column (1 X, 2 Y) with value, value + step, … by running
// addition.  A box that does not convert gets its error word ("Enter integer", "Enter value",
// "Too Large") with a beep, and nothing changes.  A fault shows its error box and nothing
// changes.  Otherwise the fit is cleared and the graph redrawn.  True when the rows were filled.
bool FillCells(SeriesRecord& s, int32_t column, FillTexts& f, const DocumentObserver& views);

// ---- X & Y operations ---------------------------------------------------------------------

enum XYOperation : int32_t { XYSwitch, XYAdd, XYSubtract, XYMultiply, XYDivide, XYInverseDivide, XYSum, XYIntegral };
// The list's items as the dialog shows them ("&" single).
extern const std::array<const char*, 8> XYOperationNames;
// Runs item on the series; the running sum and the integral work on the compacted rows
// sorted by X.  A fault shows its error box and leaves everything as it was; otherwise the fit
// is cleared, the grid rewritten and the graph redrawn.  True when the series changed.
bool RunXYOperation(SeriesRecord& s, int32_t item, const DocumentObserver& views);
