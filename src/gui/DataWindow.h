// The data window: one series as a grid of Index, X, Y and fitted Y; its menus are the
// main frame's, and it tells the frame what happened through ChildHost.
#pragma once
#include <QTableView>
#include <QWidget>
#include <memory>

#include "series/DataWindowOps.h"
#include "series/SeriesRecord.h"

class QMenu;
class QAction;
class SpreadModel;
class ChildHost;
struct Session;
class DataWindow;

// The grid: the edit switch, commit on Enter and on leaving a cell, the Tab and Delete keys.
class SpreadGrid : public QTableView {
  Q_OBJECT
public:
  explicit SpreadGrid(DataWindow* owner);
  using QTableView::edit;
  bool Editing() const { return editing_; }
  bool EditorOpen() const { return state() == EditingState; }
  // Switches the cell editor on or off; on opens it at the current cell unless a key that is
  // about to be handled will open it.
  void SetEditing(bool on, bool openNow = true);
  // Opens the cell editor at the current cell when it is an X or Y cell.
  void OpenEditor();
  // The selection rectangle in grid coordinates (the current cell when nothing is selected).
  CellRect Selection() const;
  // Shrinks the selection to its top-left cell.
  void CollapseSelection();
  void SetCurrentCell(int col, int row);
  int CurrentCol() const;
  int CurrentRow() const;
  // Handles a key as the grid does before the cell editor sees it; true when consumed.
  bool GridKeyDown(QKeyEvent* e);
  bool GridKeyUp(QKeyEvent* e);
  // Ctrl+C, Ctrl+X and Ctrl+V: the grid's Copy, Cut and Paste, also while a cell editor is
  // open (the open edit is committed first).  True when the key was one of them.
  static bool IsClipboardKey(const QKeyEvent* e);
  bool ClipboardKey(QKeyEvent* e);

protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
  DataWindow* owner_;
  bool editing_ = false;
};

class DataWindow : public QWidget {
  Q_OBJECT
public:
  // Creates the series (number, rows empty rows, headers) and the window's controls; host
  // (may be null) hears of the window's pop-up menu and its end.
  DataWindow(Session& session, ChildHost* host, int32_t rows);
  ~DataWindow() override;

  SeriesRecord& Series() { return *series_; }
  SpreadGrid* Grid() { return grid_; }
  SpreadModel* Model() { return model_; }

  // Refreshes the grid, headers and caption from the record.
  void RefreshFromRecord();
  // Closes without asking (the main frame's Close All, a graph-file load).
  void ForceClose();

  // Commands on the grid and the series.
  void CopyCells();
  void CutCells();
  void PasteCells();
  void DeleteSelection();
  void SortAscending();
  void SortDescending();
  void Duplicate();           // a new series with the same rows
  void DuplicateAndExtend();  // likewise, with the index extended
  // Asks, then closes the window.
  void CloseData();

protected:
  void closeEvent(QCloseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

private:
  Session& session_;
  ChildHost* host_;
  std::unique_ptr<SeriesRecord> series_;
  SpreadModel* model_ = nullptr;
  SpreadGrid* grid_ = nullptr;
  bool forced_ = false;
};
