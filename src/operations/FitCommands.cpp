// Fit dialog steps, Clear Fit and Fit Error %.
#include "operations/FitCommands.h"

#include <cmath>

#include "operations/CellMath.h"
#include "graph/GraphSettings.h"
#include "series/DataWindowOps.h"
#include "base/NumberText.h"
#include "series/SeriesRecord.h"

const std::array<const char*, 9> FitTypeNames = {
    "None",
    "1st  Order Polynominal",
    "2nd Order Polynominal",
    "3rd  Order Polynominal",
    "4th  Order Polynominal",
    "5th  Order Polynominal",
    "Power Fit",
    "Exponential Fit",
    "Natural Log Fit"};

std::string SampleEquation(int32_t t) {
  static const char* const eq[9] = {"",
                                    "Y = A + B*X",
                                    "Y = A + B*X + C*X^2",
                                    "Y = A + B*X + C*X^2 + D*X^3",
                                    "Y = A + B*X + C*X^2 + D*X^3 + E*X^4",
                                    "Y = A + B*X + C*X^2 + D*X^3 + E*X^4 + F*X^5",
                                    "Y = A*X^B",
                                    "Y = A*e^(B*X)",
                                    "Y = A + B*Ln(X)"};
  return t >= 0 && t <= 8 ? eq[t] : "";
}

std::array<std::string, 7> CoefficientLines(int32_t t, long double a, long double b, long double c, long double d,
                                            long double e, long double f, long double r2) {
  std::array<std::string, 7> l;
  if (t < 1 || t > 8) return l;
  l[0] = "A = " + FormatNumber(a);
  l[1] = "B = " + FormatNumber(b);
  // Polynomials of order 2..5 use one more coefficient per order.
  if (t >= 2 && t <= 5) l[2] = "C = " + FormatNumber(c);
  if (t >= 3 && t <= 5) l[3] = "D = " + FormatNumber(d);
  if (t >= 4 && t <= 5) l[4] = "E = " + FormatNumber(e);
  if (t == 5) l[5] = "F = " + FormatNumber(f);
  l[6] = "R^2 = " + FormatNumber(r2);
  return l;
}

void FitSession::Begin(SeriesRecord& s) {
  s_ = &s;
  applied_ = false;
  savedGraphType_ = s.GraphType;
  s.SetFitHeader();
  // The list shows the series' own fit, and its lines belong to the series shown.
  Choose(s.Fit.FitType);
  savedFitType_ = s.Fit.FitType;
  savedYFitDefined_ = s.Fit.YFitDefined;
  savedFitOk_ = s.Fit.FitOk;
  s.Fit.RunFit();
  if (!s.HasFit) s.Fit.FitType = 0;
  views_->NotifyGridsChanged();
}

void FitSession::Choose(int32_t t) {
  SeriesRecord& s = *s_;
  SeriesFit& fit = s.Fit;
  s.SetFitHeader();
  chosen_ = t;
  fit.FitType = t;
  if (t != 0) {
    s.GraphType = FitPromotion(s.GraphType);
    fit.RunFit();
    if (!s.HasFit) {  // refused: too few rows, or a logarithm of a value <= 0
      fit.FitType = 0;
      chosen_ = 0;
      ClearFitColumn(s);
    }
  } else {
    ClearFitColumn(s);
  }
  lines_ = CoefficientLines(fit.FitType, fit.A, fit.B, fit.C, fit.D, fit.E, fit.F, fit.RSquared);
  equation_ = SampleEquation(fit.FitType);
  views_->NotifyGridsChanged();
  views_->Redraw();
}

void FitSession::Apply() {
  SeriesRecord& s = *s_;
  SeriesFit& fit = s.Fit;
  // A singular or refused fit is not applied: the close then restores the old one.
  if (!fit.FitOk) return;
  fit.FitType = s.HasFit ? chosen_ : 0;
  s.GraphType = fit.FitType != 0 ? FitPromotion(s.GraphType) : FitFallback(s.GraphType);
  fit.RunFit();
  if (!s.HasFit) fit.FitType = 0;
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
  fit.RunFit();
  if (!s.HasFit) fit.FitType = 0;
  applied_ = true;
  views_->NotifyGridsChanged();
}

void ClearFitCommand(SeriesRecord& s, const ViewUpdates& views) {
  ClearFitColumn(s);
  s.GraphType = FitFallback(s.GraphType);
  views.NotifyGridsChanged();
  views.Redraw();
}

void FitErrorCommand(SeriesRecord& s, const ViewUpdates& views) {
  if (s.Fit.FitType == 0) return;
  s.Fit.RunFit();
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
    if (r.Y != 0) e = (r.YFit - r.Y) * 100 / r.Y;
    else if (r.YFit != 0) e = std::copysign(1e1000L, r.YFit);
    else e = 1e1000L;
    // A Y next to 0 can make the ratio overflow: that error is infinite too.
    if (!std::isfinite(e)) e = std::copysign(1e1000L, e);
    WriteCellNumber(s, 3, i, e);
  }
  views.NotifyGridsChanged();
}
