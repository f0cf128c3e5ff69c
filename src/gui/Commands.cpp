/*
 * Keeps one fixed table that gives each command its menu caption, object name and help topic. The
 * table is indexed by the enumeration value, so InfoOf is a single array lookup, and a
 * compile-time check keeps the table and the enumeration in step. ChangeName and
 * ChangesSeriesBySeries sort commands by how they make undo steps. The icon functions load a
 * command's picture by its object name from compiled-in resources, registering those resources
 * first. For a dark tool bar they paint a light halo around the picture's dark strokes, and
 * ProgramIcon gathers the program's own icon in several sizes.
 */
#include "gui/Commands.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <array>

namespace {
using C = Command;

// Pairing each command with its info lets the check below compare every row's position against its
// enumeration value.
struct Row {
  Command command;
  CommandInfo info;
};

// In the order of the enumeration; CommandTable() checks that at compile time.
constexpr Row kRows[] = {
    {C::NewData, {"&New  Data", "newData", HelpTopic::Files}},
    {C::NewText, {"New  &Text", "newText", HelpTopic::Files}},
    {C::Open, {"&Open", "open", HelpTopic::Files}},
    {C::SaveData, {"&Save Data", "saveData", HelpTopic::DataWindows}},
    {C::SaveGraph, {"Save &Graph", "saveGraph", HelpTopic::Files}},
    {C::SaveBitmap, {"Save &Bitmap", "saveBitmap", HelpTopic::Files}},
    {C::SaveText, {"&Save Text", "saveText", HelpTopic::Files}},
    {C::CloseData, {"&Close Data", "closeData", HelpTopic::DataWindows}},
    {C::CloseText, {"&Close Text", "closeText", HelpTopic::Files}},
    {C::CloseGraph, {"&Close Graph", "closeGraph", HelpTopic::Files}},
    {C::PrintData, {"Print &Data", "printData", HelpTopic::Printing}},
    {C::PrintGraph, {"&Print Graph", "printGraph", HelpTopic::Printing}},
    {C::PrintText, {"&Print Text", "printText", HelpTopic::Printing}},
    {C::PrintSetup, {"P&rint Setup...", "printSetup", HelpTopic::Printing}},
    {C::Exit, {"E&xit", "exit", HelpTopic::Files}},
    {C::Undo, {"&Undo", "undo", HelpTopic::DataWindows}},
    {C::Redo, {"&Redo", "redo", HelpTopic::DataWindows}},
    {C::Cut, {"Cu&t", "cut", HelpTopic::DataWindows}},
    {C::Copy, {"&Copy", "copy", HelpTopic::DataWindows}},
    {C::Paste, {"&Paste", "paste", HelpTopic::DataWindows}},
    {C::Calculator, {"&Calculator", "calculator", HelpTopic::Calculator}},
    {C::OperateOnCells, {"&Operate on Cells", "operateOnCells", HelpTopic::OperateOnCells}},
    {C::FillCells, {"&Fill Cells", "fillCells", HelpTopic::FillCells}},
    {C::XYOperations, {"&X && Y Operations", "xyOperations", HelpTopic::XYOperations}},
    {C::SortAscending, {"Sort X &Ascending", "sortAscending", HelpTopic::DataWindows}},
    {C::SortDescending, {"Sort X &Descending", "sortDescending", HelpTopic::DataWindows}},
    {C::Fit, {"&Fit", "fit", HelpTopic::RegressionFit}},
    {C::ClearFit, {"&Clear Fit", "clearFit", HelpTopic::RegressionFit}},
    {C::FitError, {"Fit &Error %", "fitError", HelpTopic::RegressionFit}},
    {C::ViewGraph, {"&View", "viewGraph", HelpTopic::Graph}},
    {C::AutoScale, {"&Auto Scale", "autoScale", HelpTopic::Graph}},
    {C::Scale, {"&Scale", "scale", HelpTopic::Scale}},
    {C::Grid, {"&Grid", "grid", HelpTopic::Grid}},
    {C::LogScale, {"&Log Scale", "logScale", HelpTopic::LogScale}},
    {C::GraphType, {"Graph &Type", "graphType", HelpTopic::GraphType}},
    {C::MainTitles, {"&Main", "mainTitles", HelpTopic::Titles}},
    {C::XTitles, {"&X Axis", "xTitles", HelpTopic::Titles}},
    {C::YTitles, {"&Y Axis", "yTitles", HelpTopic::Titles}},
    {C::SeriesTitles, {"&Series", "seriesTitles", HelpTopic::Titles}},
    {C::FloatingTitles, {"&Floating", "floatingTitles", HelpTopic::Titles}},
    {C::PrinterColor, {"&Printer Color", "printerColor", HelpTopic::Printing}},
    {C::DuplicateData, {"&Duplicate Data", "duplicateData", HelpTopic::DataWindows}},
    {C::DuplicateAndExtend, {"Duplicate && &Extend Index", "duplicateAndExtend", HelpTopic::DataWindows}},
    {C::ToolBar, {"&Hide Tool Bar", "toolBar", HelpTopic::Contents}},
    {C::Preferences, {"Preferences Dialog....", "preferences", HelpTopic::Preferences}},
    {C::TileVertically, {"Tile &Vert.", "tileVertically", HelpTopic::Contents}},
    {C::TileHorizontally, {"Tile &Horz.", "tileHorizontally", HelpTopic::Contents}},
    {C::Cascade, {"&Cascade", "cascade", HelpTopic::Contents}},
    {C::CloseAll, {"C&lose All", "closeAll", HelpTopic::Contents}},
    {C::ClearAll, {"Clear  &All", "clearAll", HelpTopic::Contents}},
    {C::HelpOverview, {"&Overview", "helpOverview", HelpTopic::Contents}},
    {C::HelpGettingStarted, {"&Getting Started", "helpGettingStarted", HelpTopic::Contents}},
    {C::HelpContents, {"&Contents", "helpContents", HelpTopic::Contents}},
    {C::About, {"&About", "about", HelpTopic::Contents}},
};

// Fails when the row count differs from CommandCount or any row sits at an index other than its
// command's value; swapping the Cut and Copy rows, for example, makes row 17 hold value 18, and
// the build stops.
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
  // A function-local static runs its initialising lambda once, on the first call, and the language
  // makes that initialisation thread-safe; later calls only touch the flag.
  static const bool loaded = [] {
    Q_INIT_RESOURCE(icons);
    return true;
  }();
  (void)loaded;
}

// Direct indexing is right only because the table is in enumeration order; the precondition is
// that c is one of the enumerators, since the value is not range-checked here.
const CommandInfo& InfoOf(Command c) { return kRows[static_cast<size_t>(c)].info; }

// Only the listed commands name an undo step; every other command, Open, Copy, Undo, Print and the
// window and help commands among them, falls to the default and yields nullptr.
const char* ChangeName(Command c) {
  switch (c) {
    case C::NewData: return "New Data";
    case C::CloseData: return "Close Data";
    case C::Cut: return "Cut";
    case C::Paste: return "Paste";
    case C::OperateOnCells: return "Operate on Cells";
    case C::FillCells: return "Fill Cells";
    case C::XYOperations: return "X & Y Operations";
    case C::SortAscending: return "Sort X Ascending";
    case C::SortDescending: return "Sort X Descending";
    case C::Fit: return "Fit";
    case C::ClearFit: return "Clear Fit";
    case C::FitError: return "Fit Error %";
    case C::AutoScale: return "Auto Scale";
    case C::Scale: return "Scale";
    case C::Grid: return "Grid";
    case C::LogScale: return "Log Scale";
    case C::GraphType: return "Graph Type";
    case C::MainTitles: return "Main Titles";
    case C::XTitles: return "X Axis Titles";
    case C::YTitles: return "Y Axis Titles";
    case C::SeriesTitles: return "Series Titles";
    case C::FloatingTitles: return "Floating Titles";
    case C::PrinterColor: return "Printer Color";
    case C::DuplicateData: return "Duplicate Data";
    case C::DuplicateAndExtend: return "Duplicate & Extend Index";
    case C::CloseAll: return "Close All";
    case C::ClearAll: return "Clear All";
    default: return nullptr;
  }
}

// Exactly seven commands answer true; every other command answers false, including commands such
// as Scale or ClearFit that do have a ChangeName.
bool ChangesSeriesBySeries(Command c) {
  switch (c) {
    case C::OperateOnCells:
    case C::FillCells:
    case C::XYOperations:
    case C::Fit:
    case C::GraphType:
    case C::SeriesTitles:
    case C::PrinterColor: return true;
    default: return false;
  }
}

QIcon CommandIcon(Command c) {
  LoadResources();
  // The path is built from the table's object name, so Fit looks for ":/icons/fit.png"; the
  // existence check gives a command without a picture a null icon instead of one pointing at a
  // missing file.
  const QString path = QStringLiteral(":/icons/%1.png").arg(QString::fromLatin1(InfoOf(c).name));
  return QFile::exists(path) ? QIcon(path) : QIcon();
}

QIcon CommandIcon(Command c, const QColor& background) {
  // Lightness 128 or more counts as light and gets the unchanged picture; mid grey (128,128,128)
  // already takes this path.
  if (background.lightness() >= 128) return CommandIcon(c);
  LoadResources();
  const QImage picture(QStringLiteral(":/icons/%1.png").arg(QString::fromLatin1(InfoOf(c).name)));
  if (picture.isNull()) return QIcon();
  // Converting to ARGB32 gives every picture the same pixel layout with an alpha channel, whatever
  // format the file was stored in, so qAlpha, qGray and setPixel behave alike for all of them.
  const QImage in = picture.convertToFormat(QImage::Format_ARGB32);
  // Tests read from in and halo pixels go to out, so a halo pixel painted earlier is never
  // mistaken for a stroke by its later neighbours.
  QImage out = in;
  // A pixel of the picture that is dark enough to vanish on the background.
  auto dark = [&](int x, int y) {
    // Coordinates outside the picture count as not dark, so edge pixels only look at the
    // neighbours that exist.
    if (x < 0 || y < 0 || x >= in.width() || y >= in.height()) return false;
    const QRgb p = in.pixel(x, y);
    // A stroke pixel must be mostly opaque (alpha at least 128) and darker than grey 140; a
    // dark-blue axis line passes both tests.
    return qAlpha(p) >= 128 && qGray(p) < 140;
  };
  const QRgb halo = qRgba(235, 235, 235, 230);
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      // Only mostly transparent pixels can turn into halo; the picture's own strokes are never
      // changed.
      if (qAlpha(in.pixel(x, y)) >= 128) continue;
      bool nextToDark = false;
      // Scans the 3x3 block around the pixel and stops at the first dark one, so a transparent
      // pixel touching a stroke, even diagonally, becomes the nearly opaque light grey.
      for (int dy = -1; dy <= 1 && !nextToDark; ++dy)
        for (int dx = -1; dx <= 1 && !nextToDark; ++dx) nextToDark = dark(x + dx, y + dy);
      if (nextToDark) out.setPixel(x, y, halo);
    }
  return QIcon(QPixmap::fromImage(out));
}

QIcon ProgramIcon() {
  LoadResources();
  QIcon icon;
  // One file per size is added to the same icon, so the icon has a picture ready for each of these
  // sizes.
  for (int size : {16, 32, 48, 64, 128, 256}) icon.addFile(QStringLiteral(":/icons/program-%1.png").arg(size));
  return icon;
}
