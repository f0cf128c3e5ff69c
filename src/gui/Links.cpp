/*
 * Keeps the frame's dialogs in guarded pointers and offers them, the graph window and the file
 * commands as free functions. CreateDialogs must run first: before it, and after a dialog is
 * destroyed, each Show function does nothing, and the scale and grid ones return 0. The per-series
 * dialogs and the fit dialog work on the series of whichever data window is active when they are
 * called.
 */
#include "gui/Links.h"

#include <QMdiSubWindow>
#include <QPointer>

#include "session/Session.h"
#include "gui/MainFrame.h"
#include "gui/CalculatorWindow.h"
#include "gui/CellMathDialogs.h"
#include "gui/FitDialog.h"
#include "gui/DisplayDialogs.h"
#include "gui/GraphWindow.h"
#include "gui/GraphScreen.h"
#include "gui/TitleDialogs.h"
#include "base/Platform.h"
#include "files/GraphFile.h"
#include "gui/GridDialog.h"
#include "gui/ScaleDialog.h"
#include "operations/Scaling.h"
#include "files/DataFile.h"
#include "gui/DataWindow.h"

namespace links {
namespace {
// A QPointer becomes null when its dialog is destroyed. The Show functions test it, so they never
// reach a deleted dialog.
QPointer<ScaleDialog> g_scale;
QPointer<GridDialog> g_grid;
QPointer<CalculatorWindow> g_calc;
QPointer<TitleLinesDialog> g_mainTitles, g_xTitles, g_yTitles;
QPointer<SeriesTitleDialog> g_seriesTitles;
QPointer<FloatingTitlesDialog> g_floating;
QPointer<LogScaleDialog> g_logScale;
QPointer<GraphTypeDialog> g_graphType;
QPointer<PrintColorDialog> g_printColor;

// The series of the active data window, restored first when it is minimized.
SeriesRecord* ActiveSeries(MainFrame* m) {
  // Only a data window counts; with any other child active, or none, there is no series and the
  // callers return without opening anything.
  auto* f = m->ActiveChildClass() == ChildClass::Data ? qobject_cast<DataWindow*>(m->ActiveChild()) : nullptr;
  if (!f) return nullptr;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()); sub && sub->isMinimized()) sub->showNormal();
  return &f->Series();
}

template <class D>
void Show(const QPointer<D>& d) {
  if (d) d->ShowModal();
}
}  // namespace

QWidget* NewGraphWindow(MainFrame* m) {
  GraphHooks h;
  h.NewData = [m] { m->NewData1Click(); };
  h.NewText = [m] { m->NewText1Click(); };
  // Both may close the graph window, so they run after its menu has returned.
  h.Open = [m] { m->RunAfterMenu([m] { m->Open1Click(); }); };
  h.Exit = [m] { m->RunAfterMenu([m] { m->Exit1Click(); }); };
  h.SaveGraph = [] { SaveGraphAs(); };
  h.PrintSetup = [m] { m->PrintSetup(); };
  h.PrintData = [m] { m->PrintData(); };
  h.PrintGraph = [m] { m->PrintGraph(); };
  h.AutoScale = [] { AutoScaleXYL(); };
  h.Scale = [] { ShowScaleDialog(); };
  h.Grid = [] { ShowGridDialog(); };
  h.Fit = [] { FitPopClick(); };
  h.LogScale = [] { ShowLogScaleDialog(); };
  // Graph Type and Series Titles run through the frame's GraphSeriesStepping; the other commands
  // are called directly.
  h.GraphType = [m] { m->GraphSeriesStepping([] { ShowGraphTypeDialog(); }); };
  h.MainTitles = [] { ShowMainTitleDialog(); };
  h.XTitles = [] { ShowXTitleDialog(); };
  h.YTitles = [] { ShowYTitleDialog(); };
  h.SeriesTitles = [m] { m->GraphSeriesStepping([] { ShowSeriesTitleDialog(); }); };
  h.Floating = [] { ShowFloatingTitlesDialog(); };
  return new GraphWindow(h);
}

QWidget* graphWindow() { return GraphWindow::Instance(); }
void DrawGraph() { ::DrawGraph(); }

std::vector<std::pair<int, QMenu*>> GraphMenus(QWidget* w) {
  if (auto* g = qobject_cast<GraphWindow*>(w)) return g->MergedMenus();
  return {};
}

void SaveBitmapAs() {
  if (GraphWindow* g = GraphWindow::Instance()) g->SaveBitmapAs();
}

void CreateDialogs(MainFrame* m) {
  SetupGraphScreen();
  g_scale = new ScaleDialog(m);
  g_grid = new GridDialog(m);
  // The scale and grid dialogs each hold the other. The grid dialog's Scale button and the scale
  // dialog's use of the grid dialog reach one another through these pointers.
  g_scale->SetGridDialog(g_grid);
  g_grid->SetScaleDialog(g_scale);
  g_calc = new CalculatorWindow(m);
  g_scale->setProperty("HelpContext", 1500);
  g_grid->setProperty("HelpContext", 700);
  g_calc->setProperty("HelpContext", 150);
  new FitDialog(m);
  CreateCellMathDialogs(m, g_calc);
  g_mainTitles = new TitleLinesDialog(m, TitleLinesDialog::Kind::Main);
  g_xTitles = new TitleLinesDialog(m, TitleLinesDialog::Kind::XAxis);
  g_yTitles = new TitleLinesDialog(m, TitleLinesDialog::Kind::YAxis);
  g_seriesTitles = new SeriesTitleDialog(m);
  g_floating = new FloatingTitlesDialog(m);
  g_logScale = new LogScaleDialog(m);
  g_graphType = new GraphTypeDialog(m);
  g_printColor = new PrintColorDialog(m);
  // One lambda serves three dialogs. Each call looks up the active data window at that moment, so
  // a dialog follows whichever window is active when it opens.
  auto current = [m] { return ActiveSeries(m); };
  g_seriesTitles->CurrentSeries = current;
  g_graphType->CurrentSeries = current;
  g_printColor->CurrentSeries = current;
  g_graphType->ShowFitDialog = [m] { ShowFitDialog(m); };
}

void ShowMainTitleDialog() { Show(g_mainTitles); }
void ShowXTitleDialog() { Show(g_xTitles); }
void ShowYTitleDialog() { Show(g_yTitles); }
void ShowSeriesTitleDialog() { Show(g_seriesTitles); }
void ShowFloatingTitlesDialog() { Show(g_floating); }
void ShowLogScaleDialog() { Show(g_logScale); }
void ShowGraphTypeDialog() { Show(g_graphType); }
void ShowPrintColorDialog() { Show(g_printColor); }

// The fit dialog's loop may step on to other series with its "Next"; the graph type dialog
// goes on with the series it showed, so that data window is made active again.
void ShowFitDialog(MainFrame* m) {
  SeriesRecord* s = ActiveSeries(m);
  if (!s) return;
  // The number is read before the fit dialog runs, because its Next may make another series
  // active. ActivateSeries then brings back the window of the series the caller started with.
  const int n = s->SeriesNumber;
  RunFitDialogFor(*s);
  m->ActivateSeries(n);
}

// Returns 0 when the dialog was never made or has been destroyed.
int ShowScaleDialog() { return g_scale ? g_scale->ShowModal() : 0; }
int ShowGridDialog() { return g_grid ? g_grid->ShowModal() : 0; }

// A floating-point fault in one axis abandons the command.
void AutoScaleAll() {
  // && stops at the first fault. A fault in X scales no Y axis, and a fault in the left Y axis
  // leaves the right one alone.
  if (!AutoScaleX().Fault && !AutoScaleYL().Fault) AutoScaleYR();
}

void AutoScaleXYL() {
  if (!AutoScaleX().Fault) AutoScaleYL();
}

void ShowCalculator() {
  if (g_calc) g_calc->ShowCalculator();
}

void OpenDataFile(const std::string& path) { ::OpenDataFile(path); }
void ReadGraphFile(const std::string& path) { ::ReadGraphFile(path); }
bool SaveGraphAs() { return ::SaveGraphAs(); }
void SaveData(SeriesRecord& s) { SaveData1Click(s); }
}  // namespace links
