// The main frame's links to the windows and commands of the other subsystems.
#pragma once
#include <QMenu>
#include <string>
#include <utility>
#include <vector>

class QWidget;
class MainFrame;
class SeriesRecord;

namespace links {
// The graph window: created as a child widget (the frame puts it in a sub-window).
QWidget* NewGraphWindow(MainFrame* mainF);
QWidget* graphWindow();  // the one instance, or nullptr
void DrawGraph();        // redraws the graph window's picture
std::vector<std::pair<int, QMenu*>> GraphMenus(QWidget* graphWindow);
void SaveBitmapAs();

// Dialogs owned by the frame, created at start.
void CreateDialogs(MainFrame* mainF);
int ShowScaleDialog();
int ShowGridDialog();
void AutoScaleAll();      // X, left and right Y axes
void AutoScaleXYL();      // X and left Y axes, as the graph window's Auto Scale
void ShowCalculator();
// The title, legend and display dialogs, modal; the per-series ones work on the active data
// window's series.
void ShowMainTitleDialog();
void ShowXTitleDialog();
void ShowYTitleDialog();
void ShowSeriesTitleDialog();
void ShowFloatingTitlesDialog();
void ShowLogScaleDialog();
void ShowGraphTypeDialog();
void ShowPrintColorDialog();
// The fit dialog the graph type dialog opens for a fit-bearing type on a series without a fit.
void ShowFitDialog(MainFrame* mainF);

// Files.
void OpenDataFile(const std::string& path);
void ReadGraphFile(const std::string& path);
bool SaveGraphAs();  // false when the user cancelled the save dialog
void SaveData(SeriesRecord& s);
}  // namespace links
