// The fit commands of a data window without the window: the fit dialog's choice, apply and
// restore steps, Clear Fit and Fit Error %.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "axes/GraphSettings.h"
#include "base/DocumentObserver.h"
#include "fit/FitText.h"
#include "series/SeriesRecord.h"

// One showing of the fit dialog for one series.  Begin remembers what a close without apply
// restores; Choose is the list's handler; Apply is the step of OK and Next; Close runs at
// every close and restores the series unless Apply went through.
class FitSession {
public:
  // views: told when the series' grid or the graph must be shown again; graph: its
  // logarithmic modes decide the series' extent when it is fitted.
  FitSession(const DocumentObserver& views, const GraphSettings& graph) : views_(&views), graph_(&graph) {}

  void Begin(SeriesRecord& s);
  void Choose(int32_t fitType);
  void Apply();
  void Close();

  SeriesRecord* Series() const { return s_; }
  int32_t Chosen() const { return chosen_; }  // the list's selection
  bool Applied() const { return applied_; }
  const std::array<std::string, 7>& Lines() const { return lines_; }
  const std::string& Equation() const { return equation_; }

private:
  const DocumentObserver* views_;
  const GraphSettings* graph_;
  SeriesRecord* s_ = nullptr;
  int32_t chosen_ = 0;
  bool applied_ = true;  // nothing to restore before a Begin
  GraphType savedGraphType_ = GraphType::Line;
  FitType savedFitType_ = FitType::None;
  bool savedYFitDefined_ = true, savedFitOk_ = true;
  std::array<std::string, 7> lines_;
  std::string equation_;
};

// Clear Fit: the fit goes and a fit-bearing graph type falls back even when no fit is shown.
void ClearFitCommand(SeriesRecord& s, const DocumentObserver& views);
// Fit Error %: refits, then the fit column shows (YFit − Y)·100/Y for every complete row, and
// ±1e1000 where Y is 0.  Nothing happens without a fit type.
void FitErrorCommand(SeriesRecord& s, const GraphSettings& graph, const DocumentObserver& views);
