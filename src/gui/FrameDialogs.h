// The dialogs of the main frame's commands, made once with the frame and kept between uses
// (each remembers its place and choices): preferences, scale, grid, calculator, fit, the
// three cell-math dialogs, the three title-line dialogs, series titles, floating titles, log
// scale, graph type and printer colour.  Each Show runs its dialog and redraws the graph
// where the dialog changes it; the per-series ones step through the series with the child
// windows' loop.
#pragma once
#include "graph/GraphMouse.h"

class QWidget;
class ChildWindows;
struct Session;
class SeriesRecord;
class PreferencesDialog;
class ScaleDialog;
class GridDialog;
class CalculatorWindow;
class FitDialog;
class CellMathDialog;
class OperateOnCellsDialog;
class FillDialog;
class XYOperationsDialog;
class GraphDialog;
class TitleLinesDialog;
class SeriesTitleDialog;
class FloatingTitlesDialog;
class LogScaleDialog;
class GraphTypeDialog;
class PrintColorDialog;

class FrameDialogs {
public:
  // frame: the dialogs' owner, which they are placed against; children: the windows whose
  // series the per-series dialogs work on.
  FrameDialogs(Session& session, QWidget* frame, ChildWindows& children);
  FrameDialogs(const FrameDialogs&) = delete;
  FrameDialogs& operator=(const FrameDialogs&) = delete;

  void ShowPreferences();
  void ShowScale();
  void ShowGrid();
  void ShowCalculator();
  void ShowAbout();
  void ShowLogScale();
  void ShowMainTitles();
  void ShowXTitles();
  void ShowYTitles();
  void ShowFloatingTitles();
  // The per-series dialogs: from the graph window they step from the lowest series in use and
  // come back to it; otherwise they start at the active data window.
  void ShowGraphType();
  void ShowSeriesTitles();
  void ShowFit();
  void ShowPrinterColor();
  // The cell-math dialogs, each from the active data window on.
  void ShowOperateOnCells();
  void ShowFill();
  void ShowXYOperations();
  // For the graph type dialog: the fit dialog's loop from the data window of s, which is made
  // active; true when s has a fit afterwards.  The data window of s is made active again.
  bool RunFitDialogFor(SeriesRecord& s);
  // A left click on a region around the graph's plot: that region's dialog.
  void ShowForRegion(GraphClick region);

  PreferencesDialog* Preferences() const { return preferences_; }
  FitDialog* Fit() const { return fit_; }
  OperateOnCellsDialog* OperateOnCells() const { return operate_; }
  FillDialog* Fill() const { return fill_; }
  XYOperationsDialog* XYOperations() const { return xy_; }

private:
  // Runs a settings dialog, then redraws the graph.
  void ShowAndRedraw(GraphDialog* dialog);
  void ShowCellMath(CellMathDialog* dialog);
  // The fit dialog on the active data window's series.
  int ShowFitForActive();

  Session& session_;
  QWidget* frame_;
  ChildWindows& children_;
  PreferencesDialog* preferences_ = nullptr;
  ScaleDialog* scale_ = nullptr;
  GridDialog* grid_ = nullptr;
  CalculatorWindow* calc_ = nullptr;
  FitDialog* fit_ = nullptr;
  OperateOnCellsDialog* operate_ = nullptr;
  FillDialog* fill_ = nullptr;
  XYOperationsDialog* xy_ = nullptr;
  TitleLinesDialog *mainTitles_ = nullptr, *xTitles_ = nullptr, *yTitles_ = nullptr;
  SeriesTitleDialog* seriesTitles_ = nullptr;
  FloatingTitlesDialog* floating_ = nullptr;
  LogScaleDialog* logScale_ = nullptr;
  GraphTypeDialog* graphType_ = nullptr;
  PrintColorDialog* printColor_ = nullptr;
};
