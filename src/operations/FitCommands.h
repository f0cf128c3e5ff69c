// The fit commands of a data window without the window: the fit dialog's choice, apply and
// restore steps, Clear Fit and Fit Error %.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/ViewUpdates.h"

class SeriesRecord;

// The fit list's items; the index is the fit type.
extern const std::array<const char*, 9> FitTypeNames;
// The equation of a fit type: "" for none, "Y = A + B*X" … "Y = A + B*Ln(X)".
std::string SampleEquation(int32_t fitType);
// The coefficient lines A … F and the R² line of a fit ("A = 1", …, "R^2 = 1"); the lines a
// fit type does not use, and all of them for type 0, are empty.
std::array<std::string, 7> CoefficientLines(int32_t fitType, long double a, long double b, long double c,
                                            long double d, long double e, long double f, long double r2);

// One showing of the fit dialog for one series.  Begin remembers what a close without apply
// restores; Choose is the list's handler; Apply is the step of OK and Next; Close runs at
// every close and restores the series unless Apply went through.
class FitSession {
public:
  // views: told when the series' grid or the graph must be shown again.
  explicit FitSession(const ViewUpdates& views) : views_(&views) {}

  void Begin(SeriesRecord& s);
  void Choose(int32_t fitType);
  void Apply();
  void Close();

  SeriesRecord* Series() const { return s_; }
  int32_t Chosen() const { return chosen_; }          // the list's selection
  bool Applied() const { return applied_; }
  const std::array<std::string, 7>& Lines() const { return lines_; }
  const std::string& Equation() const { return equation_; }

private:
  const ViewUpdates* views_;
  SeriesRecord* s_ = nullptr;
  int32_t chosen_ = 0;
  bool applied_ = true;  // nothing to restore before a Begin
  int32_t savedGraphType_ = 1, savedFitType_ = 0;
  bool savedYFitDefined_ = true, savedFitOk_ = true;
  std::array<std::string, 7> lines_;
  std::string equation_;
};

// Clear Fit: the fit goes and a fit-bearing graph type falls back even when no fit is shown.
void ClearFitCommand(SeriesRecord& s, const ViewUpdates& views);
// Fit Error %: refits, then the fit column shows (YFit − Y)·100/Y for every complete row, and
// ±1e1000 where Y is 0.  Nothing happens without a fit type.
void FitErrorCommand(SeriesRecord& s, const ViewUpdates& views);
