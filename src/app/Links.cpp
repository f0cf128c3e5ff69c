#include "app/Links.h"

#include <QMdiSubWindow>
#include <QPointer>

#include "app/AppState.h"
#include "app/MainF.h"
#include "calc/CalcF.h"
#include "cellmath/MathF.h"
#include "fit/FitF.h"
#include "graph/GraphF.h"
#include "graph/GraphScreen.h"
#include "platform/Platform.h"
#include "scale/GraphFile.h"
#include "scale/GridF.h"
#include "scale/ScaleF.h"
#include "scale/ScaleOps.h"
#include "series/DataFile.h"

namespace links {
namespace {
QPointer<TScaleF> g_scale;
QPointer<TGridF> g_grid;
QPointer<TCalcF> g_calc;
}  // namespace

QWidget* NewGraphWindow(TMDIMainF* m) {
  GraphHooks h;
  h.NewData = [m] { m->NewData1Click(); };
  h.NewText = [m] { m->NewText1Click(); };
  // Both may close the graph window, so they run after its menu has returned.
  h.Open = [m] { m->RunAfterMenu([m] { m->Open1Click(); }); };
  h.Exit = [m] { m->RunAfterMenu([m] { m->Exit1Click(); }); };
  h.SaveGraph = [] { SaveGraphAs(); };
  h.PrintSetup = [m] { m->PrintSetup(); };
  h.AutoScale = [] { AutoScaleXYL(); };
  h.Scale = [] { ShowScaleDialog(); };
  h.Grid = [] { ShowGridDialog(); };
  h.Fit = [] { FitPopClick(); };
  return new TGraphF(h);
}

QWidget* GraphWindow() { return TGraphF::Instance(); }
void DrawGraph() { ::DrawGraph(); }

std::vector<std::pair<int, QMenu*>> GraphMenus(QWidget* w) {
  if (auto* g = qobject_cast<TGraphF*>(w)) return g->MergedMenus();
  return {};
}

void SaveBitmapAs() {
  if (TGraphF* g = TGraphF::Instance()) g->SaveBitmapAs();
}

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
}

int ShowScaleDialog() { return g_scale ? g_scale->ShowModal() : 0; }
int ShowGridDialog() { return g_grid ? g_grid->ShowModal() : 0; }

// A floating-point fault in one axis abandons the command.
void AutoScaleAll() {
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
