// The main frame: the multiple-document window with its menus and tool bar, opening files,
// creating and arranging child windows, and the orderly close of everything.
#pragma once
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class QToolButton;
class QWidget;
class DataWindow;
class SeriesRecord;
class PreferencesDialog;

enum class ChildClass { None, Data, Text, Graph };

class MainFrame : public QMainWindow {
  Q_OBJECT
public:
  explicit MainFrame(QWidget* parent = nullptr);
  ~MainFrame() override;
  static MainFrame* Instance();

  // Opens the first command-line argument as a graph file when it names an existing file.
  void FormShow(const QStringList& args);

  // Menu and tool-bar handlers.
  void NewData1Click();
  void NewText1Click();
  void Open1Click();
  // Open with a path and the filter (1..4) the open dialog ended with.
  void OpenPath(const std::string& path, int filterIndex);
  void Exit1Click();
  void PreferencesDialog1Click();
  void ToolBar1Click();
  void TileVert1Click();
  void TileHorz1Click();
  void Cascade1Click();
  void WindowCloseAll1Click();
  void WindowClearAll1Click();
  void CopyBtnClick();
  void PasteBtnClick();
  void SaveGraphBtnClick();
  void ViewGraphBtnClick();
  void GraphScaleBtnClick();
  void GraphGridBtnClick();
  // The exit question; true when the frame may close.
  bool FormCloseQuery();

  // Operations the children call.
  void EnsureGraphWindow();
  void CloseAllWindows(bool withText);
  void RecordActiveChild(QWidget* child);
  DataWindow* CreateDataWindow();
  void DataWindowDestroyed(DataWindow* w);
  void TextWindowDestroyed(QWidget* w);
  void SaveData(DataWindow* w);
  void SaveGraph();       // makes sure the graph window exists and is drawn, then Save Graph
  void SaveBitmap();      // likewise, then Save Bitmap
  void ShowCalculator();
  void GraphView();       // EnsureGraphWindow, then draw
  void AutoScale();       // all axes from a data window's Graph menu
  void showScaleDialog();
  void showGridDialog();
  void PrintSetup();
  void PrintData();
  void PrintGraph();  // EnsureGraphWindow, then the print dialog and the graph page
  void About1Click();
  // Shows a per-series dialog, then again for the next series in use while its Next button
  // was used; redraws afterwards when asked.
  void PerSeriesLoop(const std::function<void()>& showDialog, bool redrawAfter);
  // A per-series dialog opened from the graph window: from the lowest series in use, on
  // through Next, then back to the graph window, which is redrawn.
  void GraphSeriesStepping(const std::function<void()>& showDialog);
  // Cycles the children until the data window of series n is active; false when there is none.
  bool ActivateSeries(int n);

  QMdiArea* MdiArea() const { return mdi_; }
  QWidget* ActiveChild() const { return activeChild_; }
  ChildClass ActiveChildClass() const { return activeClass_; }
  DataWindow* DataForm(const SeriesRecord* s) const;
  std::vector<DataWindow*> DataForms() const;  // in DataWindows order
  QWidget* graphWindow() const;
  int TextWindowCount() const { return static_cast<int>(textWindows_.size()); }
  QAction* ToolBarAction() const { return toolBarItem_; }
  QWidget* ToolButton(int i) const;
  PreferencesDialog* preferencesDialog() const { return preferF_; }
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
  void BuildMenus();
  void BuildToolBar();
  void InstallHooks();
  QMdiSubWindow* AddChild(QWidget* w, int width, int height);
  void AfterGraphLoad();
  void Tile(bool sideBySide);
  // Moves every child that reaches past the frame's client area back inside it (and shrinks
  // one that is larger).
  void KeepChildrenInside();
  void RefreshAllGrids();
  void RedrawIfGraph();

  QMdiArea* mdi_ = nullptr;
  QMenu *file_ = nullptr, *prefs_ = nullptr, *window_ = nullptr, *help_ = nullptr;
  QAction* toolBarItem_ = nullptr;
  QWidget* toolPanel_ = nullptr;
  std::vector<QToolButton*> toolButtons_;
  QWidget* activeChild_ = nullptr;
  ChildClass activeClass_ = ChildClass::None;
  std::vector<QWidget*> textWindows_;
  PreferencesDialog* preferF_ = nullptr;
  QMdiSubWindow* graphSub_ = nullptr;
  bool closeAccepted_ = false;
  bool placedOnScreen_ = false;
};
