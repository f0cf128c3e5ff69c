// The commands of the menus, pop-up menus and tool bar: what each is called, the help it
// opens, and its picture.  The main frame makes one action per command from this table.
#pragma once
#include <QColor>
#include <QIcon>
#include "base/HelpTopic.h"

enum class Command {
  NewData,
  NewText,
  Open,
  SaveData,
  SaveGraph,
  SaveBitmap,
  SaveText,
  CloseData,
  CloseText,
  CloseGraph,
  PrintData,
  PrintGraph,
  PrintText,
  PrintSetup,
  Exit,
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  Calculator,
  OperateOnCells,
  FillCells,
  XYOperations,
  SortAscending,
  SortDescending,
  Fit,
  ClearFit,
  FitError,
  ViewGraph,
  AutoScale,
  Scale,
  Grid,
  LogScale,
  GraphType,
  MainTitles,
  XTitles,
  YTitles,
  SeriesTitles,
  FloatingTitles,
  PrinterColor,
  DuplicateData,
  DuplicateAndExtend,
  ToolBar,
  Preferences,
  TileVertically,
  TileHorizontally,
  Cascade,
  CloseAll,
  ClearAll,
  HelpOverview,
  HelpGettingStarted,
  HelpContents,
  About,
};
constexpr int CommandCount = static_cast<int>(Command::About) + 1;

struct CommandInfo {
  const char* text;  // the menu caption, with its "&" key
  const char* name;  // the action's object name, which also names its picture
  HelpTopic help;    // what F1 shows
};
const CommandInfo& InfoOf(Command c);

// The name of the undo step a command makes ("Fill Cells"), or nullptr for a command that
// changes nothing of the document (or, as Open, names its own steps).
const char* ChangeName(Command c);
// The command's dialog applies its changes series after series: one undo step for each.
bool ChangesSeriesBySeries(Command c);

// The picture of a command (icons/<name>.png in the program's resources); an empty icon for
// a command that has none.
QIcon CommandIcon(Command c);
// The picture for a tool bar of the given background colour: on a dark background its dark
// strokes get a light outline, so that a dark-blue axis stays visible; on a light one it is
// the picture itself.
QIcon CommandIcon(Command c, const QColor& background);
// The program's own icon, the one the desktop entry shows, in every size it comes in.
QIcon ProgramIcon();
