// The main frame: the multiple-document window with its menus and tool bar, the commands
// that open, save and print files, and the orderly close of everything.  It owns one action
// per command; every menu, pop-up menu and tool-bar button shows these actions, and
// updateMenus() sets what they enable whenever the active child or the data changes.  Its
// child windows are managed by ChildWindows, its dialogs owned by FrameDialogs; the children
// tell it what happened through ChildHost.
#pragma once
#include <QMainWindow>
#include <QPrinter>
#include <QStringList>
#include <array>
#include <string>
#include <functional>
#include <memory>
#include <vector>

#include "gui/ChildHost.h"
#include "gui/ChildWindows.h"
#include "gui/Commands.h"
#include "gui/FrameDialogs.h"
#include "gui/GraphScreen.h"

class QMdiArea;
class QMenu;
class QAction;
class QToolButton;
class QWidget;
class QDragEnterEvent;
class QDropEvent;
class DataWindow;
struct GraphLoadResult;
struct Session;

// The frame's title: "demo12.gra — Zorbel Graphics" for a graph file (its name without the
// folder), "Zorbel Graphics" before one is set ("NoName.gra"); a "*" follows the name (or
// leads the title) while the graph has changes not yet saved.
QString FrameTitle(const std::string& graphFileName, bool unsavedChanges);

class MainFrame : public QMainWindow, private ChildHost {
  Q_OBJECT
public:
  // session: the program's data and settings, which the frame's windows and dialogs share.
  explicit MainFrame(Session& session, QWidget* parent = nullptr);
  ~MainFrame() override;

  // Opens the first command-line argument as a graph file when it names an existing file.
  void OpenCommandLine(const QStringList& args);

  // The action of a command.
  QAction* Action(Command c) const { return actions_[static_cast<size_t>(c)]; }
  // Sets the enabled state and text of every action for the active child and the data.
  void UpdateMenus();

  // Commands.
  void NewData();
  void NewText();
  void Open();
  // Open with a path and the filter (1..4) the open dialog ended with.
  void OpenPath(const std::string& path, int filterIndex);
  // Opens a file by its kind, as File ▸ Open would with the filter that fits it: a ".prn"
  // as data, a ".gra" as a graph, anything else as text (a recent file, a dropped file).
  void OpenFile(const std::string& path);
  // File ▸ Recent Files: the entry of path, or a message and the entry gone when the file
  // no longer exists.
  void OpenRecentFile(const std::string& path);
  QMenu* RecentFilesMenu() const { return recent_; }
  // Whether the graph has changes not yet saved: shown in the title.
  void SetUnsavedChanges(bool unsaved);
  void ExitProgram();
  void ToggleToolBar();
  void CloseAll();
  void ClearAll();
  // Cut, Copy and Paste of the active data or text window; a beep when there is none.
  void Cut();
  void Copy();
  void Paste();
  void SaveData(DataWindow* w);
  // Makes sure the graph window exists and is drawn, then Save Graph (nothing without data).
  void SaveGraph();
  void SaveBitmap();  // likewise, then Save Bitmap
  void ViewGraph();   // the graph window brought forward or made, then drawn
  // From the graph window X and the left Y axis; otherwise every axis, and the graph shown.
  void AutoScale();
  void PrintSetup();
  void PrintData();
  void PrintGraph();  // the graph window made sure of, then the print dialog and the graph page
  // The printer the print commands and the page set-up work on, kept while the frame lives.
  QPrinter& Printer();
  // The exit question; true when the frame may close.
  bool MayClose();

  ChildWindows& Children() const { return *children_; }
  FrameDialogs& Dialogs() const { return *dialogs_; }
  QWidget* ToolButton(int i) const;
  // The menus of a child class merged into the menu bar, with their group numbers, and its
  // pop-up menu (none for text windows).
  std::vector<std::pair<int, QMenu*>> ChildMenus(ChildClass c) const;
  QMenu* PopupMenu(ChildClass c) const;

  // Rebuilds the menu bar from the frame's menus and the active child's.
  void MergeMenus();
  // Runs a command at the next turn of the event loop, once the menu, shortcut or handler
  // that asked for it has returned.  Commands that may close windows (Open, Exit, Close All,
  // Clear All) go through here from every menu, so a window is never destroyed while its
  // own menu is still handling the click.
  void RunAfterMenu(std::function<void()> command);

protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // A new palette (a dark one, say) gives the tool bar pictures that show on it.
  void changeEvent(QEvent* e) override;
  // Files dropped on the frame open one after another, as File ▸ Open would open them.
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

private:
  // What the children tell the frame.
  void ChildDestroyed(QWidget* child) override;
  void PopupMenuRequested(QWidget* child, QPoint globalPos) override;
  void GraphRegionClicked(GraphClick region) override;

  // Undo (redo) of the document's latest step, or of the typing in the active text window.
  void UndoOrRedo(bool redo);
  // Undo and Redo named by the steps they would take; the frame's unsaved-changes mark.
  void UpdateUndoActions();
  void UndoChanged();
  void BuildActions();
  void BuildMenus();
  void BuildToolBar();
  void UpdateToolIcons();
  // The frame's keys that work in a new child too.
  void GiveKeys(QWidget* child, ChildClass kind);
  // True when the graph was loaded.
  bool AfterGraphLoad(const GraphLoadResult& load);
  // A file opened or saved: on File ▸ Recent Files and the desktop's list.
  void RememberFile(const std::string& path);
  void FillRecentFilesMenu();
  void UpdateTitle();
  // A menu entry with a caption of its own for a command: it runs the command's action and
  // follows its enabled state.
  QAction* Alias(Command c, const char* text);

  Session& session_;
  QMdiArea* mdi_ = nullptr;
  GraphScreen screen_;
  std::unique_ptr<ChildWindows> children_;
  std::unique_ptr<FrameDialogs> dialogs_;
  std::unique_ptr<QPrinter> printer_;
  std::array<QAction*, CommandCount> actions_{};
  QMenu *frameFile_ = nullptr, *prefs_ = nullptr, *window_ = nullptr, *help_ = nullptr;
  QMenu *dataFile_ = nullptr, *textFile_ = nullptr, *graphFile_ = nullptr, *edit_ = nullptr, *math_ = nullptr,
        *regression_ = nullptr, *dataGraph_ = nullptr, *graphGraph_ = nullptr;
  QMenu *dataPopup_ = nullptr, *graphPopup_ = nullptr;
  QMenu* recent_ = nullptr;
  QAction* saveGraphEntry_ = nullptr;  // the graph window's Save Graph, with its key
  bool unsavedChanges_ = false;
  QWidget* toolPanel_ = nullptr;
  std::vector<QToolButton*> toolButtons_;
  std::vector<Command> toolCommands_;
  bool placedOnScreen_ = false;
};
