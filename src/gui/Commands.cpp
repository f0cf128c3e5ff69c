#include "gui/Commands.h"

#include <QFile>
#include <QString>
#include <array>

namespace {
using C = Command;

struct Row {
  Command command;
  CommandInfo info;
};

// In the order of the enumeration; CommandTable() checks that at compile time.
constexpr Row kRows[] = {
    {C::NewData, {"&New  Data", "newData", 500}},
    {C::NewText, {"New  &Text", "newText", 500}},
    {C::Open, {"&Open", "open", 500}},
    {C::SaveData, {"&Save Data", "saveData", 400}},
    {C::SaveGraph, {"Save &Graph", "saveGraph", 500}},
    {C::SaveBitmap, {"Save &Bitmap", "saveBitmap", 500}},
    {C::SaveText, {"&Save Text", "saveText", 500}},
    {C::CloseData, {"&Close Data", "closeData", 400}},
    {C::CloseText, {"&Close Text", "closeText", 500}},
    {C::CloseGraph, {"&Close Graph", "closeGraph", 500}},
    {C::PrintData, {"Print &Data", "printData", 1300}},
    {C::PrintGraph, {"&Print Graph", "printGraph", 1300}},
    {C::PrintText, {"&Print Text", "printText", 1300}},
    {C::PrintSetup, {"P&rint Setup...", "printSetup", 1300}},
    {C::Exit, {"E&xit", "exit", 500}},
    {C::Cut, {"Cu&t", "cut", 400}},
    {C::Copy, {"&Copy", "copy", 400}},
    {C::Paste, {"&Paste", "paste", 400}},
    {C::Calculator, {"&Calculator", "calculator", 150}},
    {C::OperateOnCells, {"&Operate on Cells", "operateOnCells", 1120}},
    {C::FillCells, {"&Fill Cells", "fillCells", 1140}},
    {C::XYOperations, {"&X && Y Operations", "xyOperations", 1160}},
    {C::SortAscending, {"Sort X &Ascending", "sortAscending", 400}},
    {C::SortDescending, {"Sort X &Descending", "sortDescending", 400}},
    {C::Fit, {"&Fit", "fit", 1400}},
    {C::ClearFit, {"&Clear Fit", "clearFit", 1400}},
    {C::FitError, {"Fit &Error %", "fitError", 1400}},
    {C::ViewGraph, {"&View", "viewGraph", 550}},
    {C::AutoScale, {"&Auto Scale", "autoScale", 550}},
    {C::Scale, {"&Scale", "scale", 1500}},
    {C::Grid, {"&Grid", "grid", 700}},
    {C::LogScale, {"&Log Scale", "logScale", 1000}},
    {C::GraphType, {"Graph &Type", "graphType", 600}},
    {C::MainTitles, {"&Main", "mainTitles", 900}},
    {C::XTitles, {"&X Axis", "xTitles", 900}},
    {C::YTitles, {"&Y Axis", "yTitles", 900}},
    {C::SeriesTitles, {"&Series", "seriesTitles", 900}},
    {C::FloatingTitles, {"&Floating", "floatingTitles", 900}},
    {C::PrinterColor, {"&Printer Color", "printerColor", 1300}},
    {C::DuplicateData, {"&Duplicate Data", "duplicateData", 400}},
    {C::DuplicateAndExtend, {"Duplicate && &Extend Index", "duplicateAndExtend", 400}},
    {C::ToolBar, {"&Hide Tool Bar", "toolBar", 100}},
    {C::Preferences, {"Preferences Dialog....", "preferences", 1200}},
    {C::TileVertically, {"Tile &Vert.", "tileVertically", 100}},
    {C::TileHorizontally, {"Tile &Horz.", "tileHorizontally", 100}},
    {C::Cascade, {"&Cascade", "cascade", 100}},
    {C::CloseAll, {"C&lose All", "closeAll", 100}},
    {C::ClearAll, {"Clear  &All", "clearAll", 100}},
    {C::HelpOverview, {"&Overview", "helpOverview", 100}},
    {C::HelpGettingStarted, {"&Getting Started", "helpGettingStarted", 100}},
    {C::HelpContents, {"&Contents", "helpContents", 100}},
    {C::About, {"&About", "about", 100}},
};

constexpr bool InEnumOrder() {
  if (std::size(kRows) != static_cast<size_t>(CommandCount)) return false;
  for (size_t i = 0; i < std::size(kRows); ++i)
    if (static_cast<size_t>(kRows[i].command) != i) return false;
  return true;
}
static_assert(InEnumOrder(), "one row per command, in the order of the enumeration");

}  // namespace

// The pictures are compiled into the library; a static library must ask for them by name
// once, or the linker leaves them out.  (Q_INIT_RESOURCE cannot stand in a namespace.)
static void LoadResources() {
  static const bool loaded = [] {
    Q_INIT_RESOURCE(icons);
    return true;
  }();
  (void)loaded;
}

const CommandInfo& InfoOf(Command c) { return kRows[static_cast<size_t>(c)].info; }

QIcon CommandIcon(Command c) {
  LoadResources();
  const QString path = QStringLiteral(":/icons/%1.png").arg(QString::fromLatin1(InfoOf(c).name));
  return QFile::exists(path) ? QIcon(path) : QIcon();
}

QIcon ProgramIcon() {
  LoadResources();
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) icon.addFile(QStringLiteral(":/icons/program-%1.png").arg(size));
  return icon;
}
