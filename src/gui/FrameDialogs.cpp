/*
 * Owns the main frame's dialogs, each created once here with the frame as its parent, and opens
 * them on command. The constructor links the scale and grid dialogs to each other, chains the
 * calculator's close into the operate dialog, and gives the per-series dialogs a CurrentSeries
 * hook that reads the active data window. Graph-wide dialogs run modally and are followed by a
 * redraw of the graph. Per-series and cell-math dialogs run inside children_.StepThroughSeries,
 * which calls the given lambda and reads the modal result it returns. The graph type dialog
 * reaches the fit dialog for its series through RunFitDialogFor.
 */
#include "gui/FrameDialogs.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>

#include "gui/AboutBox.h"
#include "gui/CalculatorWindow.h"
#include "gui/CellMathDialogs.h"
#include "gui/ChildWindows.h"
#include "gui/DataWindow.h"
#include "gui/DisplayDialogs.h"
#include "gui/FitDialog.h"
#include "gui/GridDialog.h"
#include "gui/PreferencesDialog.h"
#include "gui/ScaleDialog.h"
#include "gui/TitleDialogs.h"
#include "qtplatform/HelpTopicProperty.h"
#include "qtplatform/ModalDialogs.h"
#include "series/SeriesRecord.h"
#include "session/Session.h"

FrameDialogs::FrameDialogs(Session& session, QWidget* frame, ChildWindows& children)
    : session_(session), frame_(frame), children_(children) {
  scale_ = new ScaleDialog(session_, frame_);
  grid_ = new GridDialog(session_, frame_);
  // Each of the two dialogs gets a pointer to the other.
  scale_->SetGridDialog(grid_);
  grid_->SetScaleDialog(scale_);
  calc_ = new CalculatorWindow(session_, frame_);
  SetHelpTopic(scale_, HelpTopic::Scale);
  SetHelpTopic(grid_, HelpTopic::Grid);
  SetHelpTopic(calc_, HelpTopic::Calculator);
  fit_ = new FitDialog(session_, frame_);
  operate_ = new OperateOnCellsDialog(session_, frame_, calc_);
  fill_ = new FillDialog(session_, frame_);
  xy_ = new XYOperationsDialog(session_, frame_);
  // The calculator's X goes into the operate dialog's K when it closes.
  calc_->OnClosed = [previous = calc_->OnClosed, d = QPointer<OperateOnCellsDialog>(operate_)] {
    if (previous) previous();
    if (d) d->CalculatorClosed();
  };
  mainTitles_ = new TitleLinesDialog(session_, frame_, TitleLinesDialog::Kind::Main);
  xTitles_ = new TitleLinesDialog(session_, frame_, TitleLinesDialog::Kind::XAxis);
  yTitles_ = new TitleLinesDialog(session_, frame_, TitleLinesDialog::Kind::YAxis);
  seriesTitles_ = new SeriesTitleDialog(session_, frame_);
  floating_ = new FloatingTitlesDialog(session_, frame_);
  logScale_ = new LogScaleDialog(session_, frame_);
  graphType_ = new GraphTypeDialog(session_, frame_);
  printColor_ = new PrintColorDialog(session_, frame_);
  // Gives null when no data window is active; the dialogs share this one hook.
  auto current = [this]() -> SeriesRecord* {
    DataWindow* w = children_.ActiveDataWindow();
    return w ? &w->Series() : nullptr;
  };
  seriesTitles_->CurrentSeries = current;
  graphType_->CurrentSeries = current;
  printColor_->CurrentSeries = current;
  graphType_->ShowFitDialog = [this](SeriesRecord& s) { RunFitDialogFor(s); };
  // While the dialogs step from the graph window, the data windows stay as they are.
  fit_->RestoreSeriesWindow = [this](const SeriesRecord& s) {
    if (children_.SteppingFromGraph()) return;
    // Only a data window that sits in a minimized MDI subwindow is brought back; other windows are
    // left as they are.
    if (DataWindow* w = children_.DataForm(&s))
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && sub->isMinimized()) sub->showNormal();
  };
  preferences_ = new PreferencesDialog(session_, frame_);
}

void FrameDialogs::ShowPreferences() {
  preferences_->ShowModal();
  children_.RedrawGraph();
}

void FrameDialogs::ShowScale() {
  scale_->ShowModal();
  children_.RedrawGraph();
}

void FrameDialogs::ShowGrid() {
  grid_->ShowModal();
  children_.RedrawGraph();
}

void FrameDialogs::ShowCalculator() { calc_->ShowCalculator(); }

void FrameDialogs::ShowAbout() {
  AboutBox about(frame_);
  RunModal(about);
  children_.RedrawGraph();
}

void FrameDialogs::ShowAndRedraw(GraphDialog* dialog) {
  dialog->ShowModal();
  children_.RedrawGraph();
}

void FrameDialogs::ShowLogScale() { ShowAndRedraw(logScale_); }
void FrameDialogs::ShowMainTitles() { ShowAndRedraw(mainTitles_); }
void FrameDialogs::ShowXTitles() { ShowAndRedraw(xTitles_); }
void FrameDialogs::ShowYTitles() { ShowAndRedraw(yTitles_); }
void FrameDialogs::ShowFloatingTitles() { ShowAndRedraw(floating_); }

void FrameDialogs::ShowGraphType() {
  // Each step of the loop runs the dialog modally and returns its result to StepThroughSeries.
  children_.StepThroughSeries([this] { return graphType_->ShowModal(); }, true);
}

void FrameDialogs::ShowSeriesTitles() {
  children_.StepThroughSeries([this] { return seriesTitles_->ShowModal(); }, true);
}

void FrameDialogs::ShowFit() {
  children_.StepThroughSeries([this] { return ShowFitForActive(); }, true);
}

void FrameDialogs::ShowPrinterColor() {
  children_.StepThroughSeries([this] { return printColor_->ShowModal(); }, false);
}

int FrameDialogs::ShowFitForActive() {
  DataWindow* w = children_.ActiveDataWindow();
  if (!w) return QDialog::Rejected;
  // Cell editing is switched off before the fit dialog reads the series, as for the cell-math
  // dialogs.
  w->Grid()->SetEditing(false);
  return fit_->ShowModal(w->Series());
}

// The fit dialog's loop may step on to other series with its "Next"; the graph type dialog
// goes on with the series it showed, so that data window is made active again.
bool FrameDialogs::RunFitDialogFor(SeriesRecord& s) {
  const int n = s.SeriesNumber;
  // When series n cannot be made current, the fit dialog does not run and the result is false.
  if (!children_.MakeSeriesCurrent(n)) return false;
  children_.StepThroughSeries([this] { return ShowFitForActive(); }, true);
  // The loop may have stepped on; s is still open (the dialogs are modal).
  const auto& open = session_.Doc.Series;
  // s is compared only as a pointer against the open list, and it is not dereferenced again unless
  // it is found there.
  if (std::find(open.begin(), open.end(), &s) == open.end()) return false;
  children_.MakeSeriesCurrent(n);
  // The result is whatever HasFit the series now has, after the fit loop and any Cancel in it.
  return s.HasFit;
}

// The cell-math dialogs work on the active data window, the editor switched off first.
void FrameDialogs::ShowCellMath(CellMathDialog* dialog) {
  children_.StepThroughSeries(
      [this, dialog] {
        DataWindow* w = children_.ActiveDataWindow();
        // The explicit int() gives both return statements the same type, which the lambda's
        // deduced return type requires.
        if (!w) return int(QDialog::Rejected);
        w->Grid()->SetEditing(false);
        return dialog->ShowModal(*w);
      },
      true);
}

void FrameDialogs::ShowOperateOnCells() {
  // A visible calculator is closed before the operate dialog runs.
  if (calc_->isVisible()) calc_->close();
  ShowCellMath(operate_);
}

void FrameDialogs::ShowFill() { ShowCellMath(fill_); }
void FrameDialogs::ShowXYOperations() { ShowCellMath(xy_); }

void FrameDialogs::ShowForRegion(GraphClick region) {
  switch (region) {
    case GraphClick::Scale: ShowScale(); break;
    case GraphClick::MainTitles: ShowMainTitles(); break;
    case GraphClick::XTitles: ShowXTitles(); break;
    case GraphClick::YTitles: ShowYTitles(); break;
    case GraphClick::SeriesTitles: ShowSeriesTitles(); break;
    // Nothing and Redraw open no dialog.
    case GraphClick::Nothing:
    case GraphClick::Redraw: break;
  }
}
