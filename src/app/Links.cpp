/*
 * Connects the main window, the graph window and the program's dialogs. CreateDialogs makes one
 * instance of each dialog and keeps it in a guarded pointer, so each Show function does nothing
 * until CreateDialogs has run. NewGraphWindow fills the graph window's menu hooks with calls back
 * into the main window and into this namespace. The remaining functions are thin wrappers over
 * global functions of the same names.
 */
#include "app/Links.h"

#include <QMdiSubWindow>
#include <QPointer>

#include "app/AppState.h"
#include "app/MainF.h"
#include "calc/CalcF.h"
#include "cellmath/MathF.h"
#include "fit/FitF.h"
#include "graph/DisplayDialogs.h"
#include "graph/GraphF.h"
#include "graph/GraphScreen.h"
#include "graph/TitleDialogs.h"
#include "platform/Platform.h"
#include "scale/GraphFile.h"
#include "scale/GridF.h"
#include "scale/ScaleF.h"
#include "scale/ScaleOps.h"
#include "series/DataFile.h"
#include "series/SpreadF.h"

namespace links {
namespace {
// Each guarded pointer becomes null when its dialog is deleted, so the Show functions below then
// skip it instead of touching a freed widget.
QPointer<TScaleF> g_scale;
QPointer<TGridF> g_grid;
QPointer<TCalcF> g_calc;
QPointer<TitleLinesDialog> g_mainTitles, g_xTitles, g_yTitles;
QPointer<SeriesTitleDialog> g_seriesTitles;
QPointer<FloatingTitlesDialog> g_floating;
QPointer<LogScaleDialog> g_logScale;
QPointer<GraphTypeDialog> g_graphType;
QPointer<PrintColorDialog> g_printColor;

// The series of the active data window, restored first when it is minimized.
SeriesRecord* ActiveSeries(TMDIMainF* m) {
  // Only a data window gives a series; when another class of child is active, or none is, the
  // result is null.
  auto* f = m->ActiveChildClass() == ChildClass::Data ? qobject_cast<TSpreadF*>(m->ActiveChild()) : nullptr;
  if (!f) return nullptr;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()); sub && sub->isMinimized()) sub->showNormal();
  return &f->Series();
}

template <class D>
void Show(const QPointer<D>& d) {
  // Nothing happens before CreateDialogs has run or after the dialog has been destroyed.
  if (d) d->ShowModal();
}
}  // namespace

// The hooks keep m as a raw pointer, so the main window must outlive the graph window that calls
// them. The caller takes the returned window, which is made without a parent here.
QWidget* NewGraphWindow(TMDIMainF* m) {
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
  // Graph type and series titles are handed to GraphSeriesStepping rather than shown directly.
  h.GraphType = [m] { m->GraphSeriesStepping([] { ShowGraphTypeDialog(); }); };
  h.MainTitles = [] { ShowMainTitleDialog(); };
  h.XTitles = [] { ShowXTitleDialog(); };
  h.YTitles = [] { ShowYTitleDialog(); };
  h.SeriesTitles = [m] { m->GraphSeriesStepping([] { ShowSeriesTitleDialog(); }); };
  h.Floating = [] { ShowFloatingTitlesDialog(); };
  return new TGraphF(h);
}

QWidget* GraphWindow() { return TGraphF::Instance(); }
// The :: selects the global DrawGraph; without it this call would name links::DrawGraph itself and
// recurse.
void DrawGraph() { ::DrawGraph(); }

// Any widget that is not a graph window gets an empty list.
std::vector<std::pair<int, QMenu*>> GraphMenus(QWidget* w) {
  if (auto* g = qobject_cast<TGraphF*>(w)) return g->MergedMenus();
  return {};
}

void SaveBitmapAs() {
  if (TGraphF* g = TGraphF::Instance()) g->SaveBitmapAs();
}

// Must run before any Show or ShowModal wrapper has an effect. The scale and grid dialogs are
// linked to each other, so both are created before either link is set.
void CreateDialogs(TMDIMainF* m) {
  SetupGraphScreen();
  g_scale = new TScaleF(m);
  g_grid = new TGridF(m);
  g_scale->SetGridDialog(g_grid);
  g_grid->SetScaleDialog(g_scale);
  g_calc = new TCalcF(m);
  g_scale->setProperty("HelpContext", 1500);
  g_grid->setProperty("HelpContext", 700);
  g_calc->setProperty("HelpContext", 150);
  new TFitF(m);
  CreateCellMathDialogs(m, g_calc);
  g_mainTitles = new TitleLinesDialog(m, TitleLinesDialog::Kind::Main);
  g_xTitles = new TitleLinesDialog(m, TitleLinesDialog::Kind::XAxis);
  g_yTitles = new TitleLinesDialog(m, TitleLinesDialog::Kind::YAxis);
  g_seriesTitles = new SeriesTitleDialog(m);
  g_floating = new FloatingTitlesDialog(m);
  g_logScale = new LogScaleDialog(m);
  g_graphType = new GraphTypeDialog(m);
  g_printColor = new PrintColorDialog(m);
  // One lambda serves three dialogs, and each asks for the active data window's series when it
  // needs it; it gets null when no data window is active.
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
void ShowFitDialog(TMDIMainF* m) {
  SeriesRecord* s = ActiveSeries(m);
  if (!s) return;
  // The series number, not the pointer, is used to activate the window again after the dialog
  // returns.
  const int n = s->SeriesNumber;
  RunFitDialogFor(*s);
  m->ActivateSeries(n);
}

// Returns 0 when the dialog does not exist; otherwise the dialog's own ShowModal result.
int ShowScaleDialog() { return g_scale ? g_scale->ShowModal() : 0; }
int ShowGridDialog() { return g_grid ? g_grid->ShowModal() : 0; }

// A floating-point fault in one axis abandons the command.
void AutoScaleAll() {
  // The right Y axis is scaled only when both X and the left Y succeed; a fault on X skips both Y
  // axes.
  if (!AutoScaleX().Fault && !AutoScaleYL().Fault) AutoScaleYR();
}

void AutoScaleXYL() {
  // The same as AutoScaleAll, but the right Y axis is left alone.
  if (!AutoScaleX().Fault) AutoScaleYL();
}

void ShowCalculator() {
  if (g_calc) g_calc->ShowCalculator();
}

// Each wrapper uses :: so that it calls the global function and not itself inside links.
void OpenDataFile(const std::string& path) { ::OpenDataFile(path); }
void ReadGraphFile(const std::string& path) { ::ReadGraphFile(path); }
bool SaveGraphAs() { return ::SaveGraphAs(); }
void SaveData(SeriesRecord& s) { SaveData1Click(s); }
}  // namespace links
