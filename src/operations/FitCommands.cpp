// Fit dialog steps, Clear Fit and Fit Error %.
#include "operations/FitCommands.h"

#include <cmath>

#include "axes/GraphSettings.h"
#include "operations/CellMath.h"
#include "series/DataWindowOps.h"
#include "series/SeriesRecord.h"

namespace {
// FitSeries with the graph's logarithmic modes.
void Refit(SeriesRecord& s, const GraphSettings& graph, const DocumentObserver& views) {
  FitSeries(s, graph.LogX, graph.LogY, views);
}
}  // namespace

void FitSession::Begin(SeriesRecord& s) {
  s_ = &s;
  applied_ = false;
  savedGraphType_ = s.GraphType;
  s.SetFitHeader();
  // The list shows the series' own fit, and its lines belong to the series shown.
  Choose(static_cast<int32_t>(s.Fit.FitType));
  savedFitType_ = s.Fit.FitType;
  savedYFitDefined_ = s.Fit.YFitDefined;
  savedFitOk_ = s.Fit.FitOk;
  Refit(s, *graph_, *views_);
  if (!s.HasFit) s.Fit.FitType = FitType::None;
  views_->NotifyGridsChanged();
}

void FitSession::Choose(int32_t t) {
  SeriesRecord& s = *s_;
  SeriesFit& fit = s.Fit;
  s.SetFitHeader();
  chosen_ = t;
  fit.FitType = static_cast<FitType>(t);
  if (t != 0) {
    s.GraphType = FitPromotion(s.GraphType);
    Refit(s, *graph_, *views_);
    if (!s.HasFit) {  // refused: too few rows, a logarithm of a value <= 0, or out of range
      fit.FitType = FitType::None;
      chosen_ = 0;
      ClearFitColumn(s);
    }
  } else {
    ClearFitColumn(s);
  }
  lines_ = CoefficientLines(static_cast<int32_t>(fit.FitType), fit.A, fit.B, fit.C, fit.D, fit.E, fit.F, fit.RSquared);
  equation_ = SampleEquation(static_cast<int32_t>(fit.FitType));
  views_->NotifyGridsChanged();
  views_->Redraw();
}

void FitSession::Apply() {
  SeriesRecord& s = *s_;
  SeriesFit& fit = s.Fit;
  // A singular or refused fit is not applied: the close then restores the old one.
  if (!fit.FitOk) return;
  fit.FitType = s.HasFit ? static_cast<FitType>(chosen_) : FitType::None;
  s.GraphType = fit.FitType != FitType::None ? FitPromotion(s.GraphType) : FitFallback(s.GraphType);
  Refit(s, *graph_, *views_);
  if (!s.HasFit) fit.FitType = FitType::None;
  applied_ = true;
  views_->NotifyGridsChanged();
}

void FitSession::Close() {
  if (applied_ || !s_) return;
  SeriesRecord& s = *s_;
  SeriesFit& fit = s.Fit;
  ClearFitColumn(s);
  fit.FitType = savedFitType_;
  s.GraphType = savedGraphType_;
  fit.YFitDefined = savedYFitDefined_;
  fit.FitOk = savedFitOk_;
  Refit(s, *graph_, *views_);
  if (!s.HasFit) fit.FitType = FitType::None;
  applied_ = true;
  views_->NotifyGridsChanged();
}

void ClearFitCommand(SeriesRecord& s, const DocumentObserver& views) {
  ClearFitColumn(s);
  s.GraphType = FitFallback(s.GraphType);
  views.NotifyGridsChanged();
  views.Redraw();
}

void FitErrorCommand(SeriesRecord& s, const GraphSettings& graph, const DocumentObserver& views) {
  if (s.Fit.FitType == FitType::None) return;
  Refit(s, graph, views);
  // A refused refit left the rows sorted but not the grid: there is no fit to measure.
  if (!s.HasFit) return;
  s.SetHeader(3, "   % Error YFit");
  for (int32_t i = 1; i <= s.RowCount; ++i) {
    const DataRow& r = s.Rows[static_cast<size_t>(i - 1)];
    if (!(r.XValid && r.YValid)) {
      s.ClearCell(3, i);
      continue;
    }
    // 1e1000 stands for an infinite error; it needs the extended range.
    long double e;
    if (r.Y != 0)
      e = (r.YFit - r.Y) * 100 / r.Y;
    else if (r.YFit != 0)
      e = std::copysign(1e1000L, r.YFit);
    else
      e = 1e1000L;
    // A Y next to 0 can make the ratio overflow, or go beyond what a cell holds: that error
    // is infinite too.
    if (!CellCanHold(e)) e = std::copysign(1e1000L, e);
    WriteCellNumber(s, 3, i, e);
  }
  views.NotifyGridsChanged();
}
