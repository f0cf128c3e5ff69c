// The main frame: the multiple-document window with its menus and tool bar, opening files,
// creating and arranging child windows, and the orderly close of everything.  It owns one
// action per command; every menu, pop-up menu and tool-bar button shows these actions, and
// updateMenus() sets what they enable whenever the active child or the data changes.
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "gui/ChildHost.h"
#include "gui/Commands.h"
#include "gui/GraphScreen.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class QToolButton;
class QWidget;
class DataWindow;
class TextWindow;
class GraphWindow;
class SeriesRecord;
struct GraphLoadResult;
class PreferencesDialog;
class ScaleDialog;
class GridDialog;
class CalculatorWindow;
class FitDialog;
class OperateOnCellsDialog;
class FillDialog;
class XYOperationsDialog;
class TitleLinesDialog;
class SeriesTitleDialog;
class FloatingTitlesDialog;
class LogScaleDialog;
class GraphTypeDialog;
class PrintColorDialog;
class GraphDialog;
class CellMathDialog;
class Session;

class MainFrame : public QMainWindow, private ChildHost {
  Q_OBJECT
public:
  // session: the program's data and settings, which the frame's windows and dialogs share.
  explicit MainFrame(Session& session, QWidget* parent = nullptr);
  ~MainFrame() override;

  // Opens the first command-line argument as a graph file when it names an existing file.
  void openCommandLine(const QStringList& args);

  // The action of a command.
  QAction* action(Command c) const { return actions_[static_cast<size_t>(c)]; }
  // Sets the enabled state and text of every action for the active child and the data.
  void updateMenus();

  // Commands.
  void newData();
  void newText();
  void open();
  // Open with a path and the filter (1..4) the open dialog ended with.
  void openPath(const std::string& path, int filterIndex);
  void exitProgram();
  void showPreferences();
  void toggleToolBar();
  void tileVertically();
  void tileHorizontally();
  void cascade();
  void closeAll();
  void clearAll();
  // Cut, Copy and Paste of the active data or text window; a beep when there is none.
  void cut();
  void copy();
  void paste();
  void saveData(DataWindow* w);
  // Makes sure the graph window exists and is drawn, then Save Graph (nothing without data).
  void saveGraph();
  void saveBitmap();  // likewise, then Save Bitmap
  void showCalculator();
  void viewGraph();  // EnsureGraphWindow, then draw
  // From the graph window X and the left Y axis; otherwise every axis, and the graph shown.
  void autoScale();
  void showScaleDialog();
  void showGridDialog();
  void printSetup();
  void printData();
  void printGraph();  // EnsureGraphWindow, then the print dialog and the graph page
  void showAbout();
  // The per-series commands: from the graph window they step from the lowest series in use
  // and come back to it; otherwise they start at the active data window.
  void showGraphTypeDialog();
  void showSeriesTitleDialog();
  void showFitDialog();
  // The cell-math dialogs, each in the per-series loop from the active data window.
  void showOperateOnCellsDialog();
  void showFillDialog();
  void showXYOperationsDialog();
  // For the graph type dialog: the fit dialog's loop from the active data window, which shows
  // s; true when s has a fit afterwards.  The data window of s is made active again.
  bool runFitDialogFor(SeriesRecord& s);
  // The exit question; true when the frame may close.
  bool mayClose();

  // Operations the children call.
  void EnsureGraphWindow();
  void CloseAllWindows(bool withText);
  void RecordActiveChild(QWidget* child);
  DataWindow* CreateDataWindow();
  void DataWindowDestroyed(QWidget* w);
  void TextWindowDestroyed(QWidget* w);
  // Redraws the graph window's picture when the window exists.
  void redrawGraphWindow();
  // Shows a per-series dialog, then again for the next series in use while its Next button
  // was used; redraws afterwards when asked.
  void PerSeriesLoop(const std::function<void()>& showDialog, bool redrawAfter);
  // A per-series dialog opened from the graph window: from the lowest series in use, on
  // through Next, then back to the graph window, which is redrawn.
  void GraphSeriesStepping(const std::function<void()>& showDialog);
  // Cycles the children until the data window of series n is active; false when there is none.
  bool ActivateSeries(int n);
  // Makes series n the one the per-series dialogs work on: its data window is activated, or,
  // while the dialogs step from the graph window, only recorded as the active child so that
  // the graph stays in front.  False when no data window holds series n.
  bool MakeSeriesCurrent(int n);
  // The active data window (restored when minimised, unless the dialogs step from the graph
  // window), or nullptr.
  DataWindow* activeDataWindow() const;
  // The per-series dialogs are stepping through the series from the graph window, which
  // stays in front as it is.
  bool SteppingFromGraph() const { return seriesFromGraph_; }

  QMdiArea* MdiArea() const { return mdi_; }
  QWidget* ActiveChild() const { return activeChild_; }
  ChildClass ActiveChildClass() const { return activeClass_; }
  DataWindow* DataForm(const SeriesRecord* s) const;
  std::vector<DataWindow*> DataForms() const;  // in DataWindows order
  GraphWindow* graphWindow() const;
  GraphScreen& graphScreen() { return screen_; }
  Session& session() const { return session_; }
  int TextWindowCount() const { return static_cast<int>(textWindows_.size()); }
  QWidget* ToolButton(int i) const;
  // The menus of a child class merged into the menu bar, with their group numbers, and its
  // pop-up menu (none for text windows).
  std::vector<std::pair<int, QMenu*>> childMenus(ChildClass c) const;
  QMenu* popupMenu(ChildClass c) const;

  PreferencesDialog* preferencesDialog() const { return preferences_; }
  ScaleDialog* scaleDialog() const { return scale_; }
  GridDialog* gridDialog() const { return grid_; }
  CalculatorWindow* calculator() const { return calc_; }
  FitDialog* fitDialog() const { return fit_; }
  OperateOnCellsDialog* operateOnCellsDialog() const { return operate_; }
  FillDialog* fillDialog() const { return fill_; }
  XYOperationsDialog* xyOperationsDialog() const { return xy_; }

  // Rebuilds the menu bar from the frame's menus and the active child's.
  void MergeMenus();
  // Runs a command at the next turn of the event loop, once the menu, shortcut or handler
  // that asked for it has returned.  Commands that may close windows (Open, Exit, Close All,
  // Clear All) go through here from every menu, so a window is never destroyed while its
  // own menu is still handling the click.
  void RunAfterMenu(std::function<void()> command);

  // The help context of a window: its own "HelpContext" or that of the nearest parent that
  // has one; the main frame's 100 otherwise.
  static int HelpContextOf(QWidget* w);

protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // F1 anywhere in the program shows the help of the window it was pressed in.
  bool eventFilter(QObject* obj, QEvent* e) override;

private:
  // What the children tell the frame.
  void ChildDestroyed(QWidget* child) override;
  void PopupMenuRequested(QWidget* child, QPoint globalPos) override;
  void GraphRegionClicked(GraphClick region) override;

  void BuildActions();
  void BuildMenus();
  void BuildToolBar();
  void CreateDialogs();
  void InstallHooks();
  QMdiSubWindow* AddChild(QWidget* w, int width, int height);
  // The place of a new child of the given outer size: a title bar's height below and right
  // of the last child, and wholly inside the frame's client area.
  QRect NewChildRect(int width, int height) const;
  void AfterGraphLoad(const GraphLoadResult& load);
  void Tile(bool sideBySide);
  // Moves every child that reaches past the frame's client area back inside it (and shrinks
  // one that is larger).
  void KeepChildrenInside();
  void RefreshAllGrids();
  TextWindow* activeTextWindow() const;
  // A menu entry with a caption of its own for a command: it runs the command's action and
  // follows its enabled state.
  QAction* Alias(Command c, const char* text);
  // Runs a settings dialog, then redraws the graph.
  void showAndRedraw(GraphDialog* dialog);
  void showCellMathDialog(CellMathDialog* dialog);
  // The fit dialog on the active data window's series.
  void showFitForActive();
  // A per-series dialog for the active data window or, from the graph window, stepping
  // through the series.
  void perSeries(const std::function<void()>& showDialog, bool redrawAfter);

  Session& session_;
  QMdiArea* mdi_ = nullptr;
  std::array<QAction*, CommandCount> actions_{};
  QMenu *frameFile_ = nullptr, *prefs_ = nullptr, *window_ = nullptr, *help_ = nullptr;
  QMenu *dataFile_ = nullptr, *textFile_ = nullptr, *graphFile_ = nullptr, *edit_ = nullptr, *math_ = nullptr,
        *regression_ = nullptr, *dataGraph_ = nullptr, *graphGraph_ = nullptr;
  QMenu *dataPopup_ = nullptr, *graphPopup_ = nullptr;
  QWidget* toolPanel_ = nullptr;
  std::vector<QToolButton*> toolButtons_;
  QWidget* activeChild_ = nullptr;
  ChildClass activeClass_ = ChildClass::None;
  std::vector<QWidget*> textWindows_;
  GraphScreen screen_;
  QPointer<GraphWindow> graph_;
  QPointer<QMdiSubWindow> graphSub_;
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
  bool closeAccepted_ = false;
  bool placedOnScreen_ = false;
  bool seriesFromGraph_ = false;  // the per-series dialogs step from the graph window
};
