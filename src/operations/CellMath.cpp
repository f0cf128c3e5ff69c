// Cell math: operations with K, statistics, fill, X & Y operations.
#include "operations/CellMath.h"

#include <cmath>
#include <utility>
#include <vector>

#include "base/NumberText.h"
#include "base/Powers.h"

std::string FaultMessage(MathFault f) {
  switch (f) {
    case MathFault::Overflow: return "Floating point overflow.";
    case MathFault::Invalid: return "Invalid floating point operation.";
    case MathFault::DivideByZero: return "Floating point division by zero.";
    case MathFault::None: break;
  }
  return std::string();
}

MathFault FaultOf(long double v) {
  if (std::isnan(v)) return MathFault::Invalid;
  if (std::isinf(v)) return MathFault::Overflow;
  return MathFault::None;
}

MathFault CellValueFault(long double v) {
  if (std::isnan(v)) return MathFault::Invalid;
  return CellCanHold(v) ? MathFault::None : MathFault::Overflow;
}

bool ReadCellNumber(const SeriesRecord& s, int32_t col, int32_t row, long double& v) {
  if (!s.CellHasValue(col, row)) return false;
  v = s.CellValue(col, row);
  return true;
}

void WriteCellNumber(SeriesRecord& s, int32_t col, int32_t row, long double v) { s.SetCellValue(col, row, v); }

namespace {
// A fault as the commands give it: a beep and its error box.
Notices FaultNotices(MathFault f) { return {ErrorNotice(FaultMessage(f), true)}; }
}  // namespace

Notices CellEntryNotices(CellEntry e) {
  if (e != CellEntry::FitOverflow) return {};
  return FaultNotices(MathFault::Overflow);
}

namespace {

// The counting cells of a target in the order the operations visit them: a selection row
// by row from the top and left to right within a row; a column from row 1 down.
template <class Visit>
void ForEachTargetCell(const SeriesRecord& s, const TargetCells& t, Visit&& visit) {
  long double v = 0;
  if (t.target == CellTarget::Selection) {
    if (t.currentCol == 3) return;  // the fit column is never counted or changed
    const CellRect& r = t.selection;
    for (int32_t row = std::max(r.top, 1); row <= std::min(r.bottom, s.RowCount); ++row)
      for (int32_t col = std::max(r.left, 1); col <= std::min(r.right, 3); ++col)
        if (ReadCellNumber(s, col, row, v)) visit(col, row, v);
    return;
  }
  const int32_t col = t.target == CellTarget::XColumn ? 1 : 2;
  for (int32_t row = 1; row <= s.RowCount; ++row)
    if (ReadCellNumber(s, col, row, v)) visit(col, row, v);
}
}  // namespace

// ---- Operate on cells -----------------------------------------------------------------------

const std::array<const char*, 9> CellOperationNames = {
    "Cell + K", "Cell - K", "Cell * K", "Cell / K", "Cell ^ K", "10 ^ Cell", "Log10(Cell)", "1 / Cell", "Round(Cell) "};

long double RoundToDecimals(long double x, long double k) {
  const long double p = Power(10, std::trunc(k));
  long double w = x * p;
  const long double whole = std::trunc(w);
  // Frac carries the sign of w, so a negative w is never raised: −2.7 becomes −2.
  w = (w - whole >= 0.5L) ? whole + 1 : whole;
  return w / p;
}

OperationResult ApplyCellOperation(int32_t op, long double x, long double k) {
  OperationResult r;
  auto undefined = [&] {
    r.undefined = true;
    r.value = x;
    return r;
  };
  switch (op) {
    case OpAdd: r.value = x + k; break;
    case OpSubtract: r.value = x - k; break;
    case OpMultiply: r.value = x * k; break;
    case OpDivide:
      if (k == 0) return undefined();
      r.value = x / k;
      break;
    case OpPower:
      // The real power where one exists: (−2)^2 = 4, 0^3 = 0; (−8)^(1/3) and 0^−1 have none.
      if (x > 0) {
        r.value = Power(x, k);
      } else if (x == 0) {
        if (!(k > 0)) return undefined();
        r.value = 0;
      } else {
        if (k != std::trunc(k)) return undefined();
        r.value = std::pow(x, k);
      }
      break;
    case OpTenPower: r.value = Power(10, x); break;
    case OpLog10:
      if (!(x > 0)) return undefined();
      r.value = Log10(x);
      break;
    case OpReciprocal:
      if (x == 0) return undefined();
      r.value = 1 / x;
      break;
    case OpRound: {
      const long double p = Power(10, std::trunc(k));
      if (std::isinf(p)) {
        r.fault = MathFault::Overflow;
        return r;
      }
      if (p == 0) {  // 10^−5000 is below the extended range: the division by it is the fault
        r.fault = MathFault::DivideByZero;
        return r;
      }
      r.value = RoundToDecimals(x, k);
      break;
    }
    default: return undefined();
  }
  r.fault = CellValueFault(r.value);
  return r;
}

CellStats ComputeStats(const SeriesRecord& s, const TargetCells& t) {
  CellStats st;
  long double s1 = 0;
  ForEachTargetCell(s, t, [&](int32_t, int32_t, long double v) {
    ++st.count;
    s1 += v;
  });
  if (st.count == 0) return st;
  const long double n = st.count;
  st.total = s1;
  st.average = s1 / n;
  // The sample deviation in a second pass, about the average.  The one-pass form
  // Σv² − (Σv)²/n cancels: for 10¹² + 0.1, 0.2, 0.3 both terms are about 3·10²⁴ and their
  // difference 0.02 lies far below their rounding.  The deviations from the average are
  // exact differences of nearby numbers; subtracting (Σd)²/n removes what the rounding of
  // the average itself leaves in Σd².
  long double sd = 0, sd2 = 0;
  if (st.count >= 2) {
    ForEachTargetCell(s, t, [&](int32_t, int32_t, long double v) {
      const long double d = v - st.average;
      sd += d;
      sd2 += d * d;
    });
    // The absolute value only guards a rounding residue below zero.
    st.sigma = std::sqrt(std::fabs((sd2 - sd * sd / n) / (n - 1)));
  }
  for (long double v : {s1, st.average, sd2, st.sigma}) {
    if (st.fault == MathFault::None) st.fault = FaultOf(v);
  }
  if (st.fault != MathFault::None) st.total = st.average = st.sigma = 0;
  return st;
}

bool ReadConstant(const std::string& text, long double& k) {
  int err = 0;
  const long double v = ParseNumber(CommaToPoint(text), err);
  if (err != 0) return false;
  k = v;
  return true;
}

OperateOutcome OperateOnCells(SeriesRecord& s, int32_t op, long double k, const TargetCells& t) {
  OperateOutcome out;
  struct NewValue {
    int32_t col, row;
    long double v;
  };
  std::vector<NewValue> changes;
  ForEachTargetCell(s, t, [&](int32_t col, int32_t row, long double x) {
    if (out.fault != MathFault::None) return;
    const OperationResult r = ApplyCellOperation(op, x, k);
    if (r.fault != MathFault::None)
      out.fault = r.fault;
    else if (r.undefined)
      out.undefined = true;
    else
      changes.push_back({col, row, r.value});
  });
  if (out.fault != MathFault::None) {
    out.undefined = false;
    return out;
  }
  for (const NewValue& c : changes) WriteCellNumber(s, c.col, c.row, c.v);
  ClearFitColumn(s);
  return out;
}

bool OperateCommand(SeriesRecord& s, int32_t op, const std::string& kText, const TargetCells& t, long double& calcX,
                    const DocumentObserver& views, const std::function<void()>& showStats) {
  long double k = 0;
  if (!ReadConstant(kText, k)) {
    views.Report({BeepNotice()});
    return false;
  }
  calcX = k;
  const OperateOutcome r = OperateOnCells(s, op, k, t);
  if (r.fault != MathFault::None) {
    views.Report(FaultNotices(r.fault));
    return true;
  }
  views.NotifyGridsChanged();
  if (showStats) showStats();
  if (r.undefined) views.Report({ErrorNotice("Undefined math operation.  Some cells may be incorrect.", true)});
  views.Redraw();
  return true;
}

// ---- Fill cells ---------------------------------------------------------------------------

void FillDefaults(FillTexts& f, int32_t rowCount) {
  if (f.start.empty()) f.start = "1";
  if (f.stop.empty()) f.stop = std::to_string(rowCount);
  if (f.value.empty()) f.value = "1";
  if (f.step.empty()) f.step = "1";
}

bool FillCells(SeriesRecord& s, int32_t column, FillTexts& f, const DocumentObserver& views) {
  auto refuse = [&views](std::string& box, const char* word) {
    box = word;
    views.Report({BeepNotice()});
    return false;
  };
  int32_t start = 0, stop = 0;
  if (!ParseInt32(f.start, start)) return refuse(f.start, "Enter integer");
  if (!ParseInt32(f.stop, stop)) return refuse(f.stop, "Enter integer");
  // The values are read as typed: a comma is not a decimal point here.
  long double value = 0, step = 0;
  if (!TryParseNumber(f.value, value)) return refuse(f.value, "Enter value");
  if (!TryParseNumber(f.step, step)) return refuse(f.step, "Enter value");
  if (start > s.RowCount) return refuse(f.start, "Too Large");
  if (start <= 0) start = 1;
  if (stop < start) stop = start;
  if (stop > s.RowCount) stop = s.RowCount;

  // A running addition, as the user would do by hand: 0.1 added ten times is not 1.0 exactly.
  std::vector<long double> values;
  values.reserve(static_cast<size_t>(stop - start + 1));
  for (int32_t r = start; r <= stop; ++r) {
    if (r > start) value += step;
    if (const MathFault fault = CellValueFault(value); fault != MathFault::None) {
      views.Report(FaultNotices(fault));
      return false;
    }
    values.push_back(value);
  }
  for (int32_t r = start; r <= stop; ++r) WriteCellNumber(s, column, r, values[static_cast<size_t>(r - start)]);
  ClearFitColumn(s);
  views.NotifyGridsChanged();
  views.Redraw();
  return true;
}

// ---- X & Y operations ---------------------------------------------------------------------

const std::array<const char*, 8> XYOperationNames = {"Switch X&Y", "Y = Y + X", "Y = Y - X", "Y = Y * X",
                                                     "Y = Y / X",  "Y = X / Y", "Y= Sum(Y)", "Y= Integral of f(x) dx"};

bool RunXYOperation(SeriesRecord& s, int32_t item, const DocumentObserver& views) {
  if (item < XYSwitch || item > XYIntegral) return false;
  std::vector<DataRow> before;
  if (item <= XYInverseDivide) {
    GridToRows(s);
    before = s.Rows;
  } else {
    before = s.Rows;
    // Complete rows first, sorted by X; the extent it also finds is not used here.
    PrepareSeries(s, true, false, false);
  }
  std::vector<DataRow> rows = s.Rows;
  const size_t n = rows.size();
  MathFault fault = MathFault::None;
  auto check = [&](long double v) {
    if (fault == MathFault::None) fault = CellValueFault(v);
  };

  if (item <= XYInverseDivide) {
    for (DataRow& r : rows) {
      if (!r.XValid && !r.YValid) continue;
      switch (item) {
        case XYSwitch:
          std::swap(r.X, r.Y);
          std::swap(r.XValid, r.YValid);
          break;
        case XYAdd:
        case XYSubtract:
        case XYMultiply:
          if (!r.XValid) break;
          r.Y = item == XYAdd ? r.Y + r.X : item == XYSubtract ? r.Y - r.X : r.Y * r.X;
          r.YValid = true;
          check(r.Y);
          break;
        case XYDivide:
          if (r.XValid && r.YValid && r.X != 0) r.Y = r.Y / r.X;
          check(r.Y);
          break;
        default:  // XYInverseDivide
          if (r.XValid && r.YValid && r.Y != 0) r.Y = r.X / r.Y;
          check(r.Y);
          break;
      }
    }
  } else if (item == XYSum) {
    long double sum = 0;
    for (DataRow& r : rows) {
      if (!r.XValid) continue;
      sum += r.Y;
      r.Y = sum;
      check(sum);
    }
  } else {
    // The trapezoid rule over the Y values as they stood: the first complete row gets 0,
    // every later one the area from the first X to its own.  The last row of the window
    // reuses the previous interval; the term after the last complete row is never stored.
    const std::vector<DataRow> old = rows;
    long double area = 0;
    long double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < n; ++i) {
      if (!rows[i].XValid) continue;
      if (i + 1 < n) {
        x0 = old[i].X;
        y0 = old[i].Y;
        x1 = old[i + 1].X;
        y1 = old[i + 1].Y;
      }
      rows[i].Y = area;
      check(area);
      area += (x1 - x0) * ((y0 + y1) * 0.5L);
    }
  }

  if (fault != MathFault::None) {
    s.Rows = std::move(before);
    views.Report(FaultNotices(fault));
    return false;
  }
  s.Rows = std::move(rows);
  ClearFitColumn(s);
  RowsToGrid(s);
  views.NotifyGridsChanged();
  views.Redraw();
  return true;
}
