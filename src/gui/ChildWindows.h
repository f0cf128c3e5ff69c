// The child windows of the main frame and their manager: it creates the data, text and graph
// windows, places each new one inside the frame, tiles and cascades them, keeps the record of
// the active child, and runs the per-series dialogs from series to series.  It is the
// session's window factory and the views the session tells of changes.
#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <vector>

#include "base/DocumentObserver.h"
#include "gui/ChildHost.h"
#include "session/WindowFactory.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;
class DataWindow;
class TextWindow;
class GraphWindow;
class GraphScreen;
class SeriesRecord;
struct Session;

class ChildWindows : public QObject, public WindowFactory {
  Q_OBJECT
public:
  // area: the frame's MDI area, which holds the children; screen: the graph window's bitmap;
  // host: what the children tell (the frame), handed to each child made here.
  ChildWindows(Session& session, QMdiArea* area, GraphScreen& screen, ChildHost* host);
  ~ChildWindows() override;

  QMdiArea* Area() const { return area_; }

  // The session's window requests.
  SeriesRecord* NewDataWindow(int32_t rows) override;
  void CloseAllWindows(bool withText) override;
  void CloseDataWindowAsked(SeriesRecord* s) override;
  void DiscardDataWindow(SeriesRecord* s) override;

  // New children (a data window of rows empty rows), placed a title bar's height below and right of the last one and
  // made active.
  DataWindow* CreateDataWindow(int32_t rows);
  TextWindow* CreateTextWindow();
  // The graph window brought to the front as it is (only an icon is restored), or made at its
  // remembered place when there is data; nothing without data.
  void EnsureGraphWindow();
  GraphWindow* Graph() const;
  // Redraws the graph window's picture when the window exists.
  void RedrawGraph();
  // Deletes the graph window and every data window (the last in the series list first), and the
  // text windows with withText; nobody is asked.
  void CloseAll(bool withText);
  // A data or text window is going (from its destructor).
  void ChildDestroyed(QWidget* child);

  // The kind of a child window; None for anything else.
  ChildClass ClassOf(const QWidget* child) const;
  // Records child as the active one, whose menus and commands the frame shows.
  void RecordActiveChild(QWidget* child);
  QWidget* ActiveChild() const { return activeChild_; }
  ChildClass ActiveChildClass() const { return activeClass_; }
  // The active data window (restored when minimised, unless the dialogs step from the graph
  // window), or nullptr; the active text window, or nullptr.
  DataWindow* ActiveDataWindow() const;
  TextWindow* ActiveTextWindow() const;
  DataWindow* DataForm(const SeriesRecord* s) const;
  std::vector<DataWindow*> DataForms() const;  // in the order of the series list
  int TextWindowCount() const { return static_cast<int>(textWindows_.size()); }
  TextWindow* LastTextWindow() const;
  // Every data window shows its series again.
  void RefreshAllGrids();

  // Tiles the children that are not minimised: side by side or one above the other.
  void Tile(bool sideBySide);
  // Cascades them from the bottom of the stack up, each a title bar's height further in.
  void Cascade();

  // Cycles the children until the data window of series n is active; false when there is none.
  bool ActivateSeries(int n);
  // Makes series n the one the per-series dialogs work on: its data window is activated, or,
  // while the dialogs step from the graph window, only recorded as the active child so that
  // the graph stays in front.  False when no data window holds series n.
  bool MakeSeriesCurrent(int n);
  // Shows a per-series dialog, then again for the next series in use while it ends with
  // NextSeries (its Next button).  From a data window the loop starts at its series and redraws at the end when
  // redrawAfter; from the graph window it starts at the lowest series in use, leaves the graph
  // in front as it is (a maximised graph too), comes back to it and redraws.
  void StepThroughSeries(const std::function<int()>& showDialog, bool redrawAfter);
  // The per-series dialogs are stepping through the series from the graph window.
  bool SteppingFromGraph() const { return seriesFromGraph_; }

  // Moves every child that reaches past the frame's client area back inside it (and shrinks
  // one that is larger).
  void KeepChildrenInside();

signals:
  // A child was made (before it is placed and shown): the frame gives it its keys.
  void ChildCreated(QWidget* child, ChildClass kind);
  // The active child or the set of children changed: what the commands enable may differ.
  void ChildrenChanged();
  // The graph file's name changed (opened, saved under a new name, or cleared).
  void GraphFileNameChanged();

private:
  // What the session tells: the grids refreshed, the graph redrawn, made or captioned, and a
  // loaded graph shown and the windows tiled.
  class Views final : public DocumentObserver {
  public:
    explicit Views(ChildWindows& w) : w_(w) {}
    void NotifyGridsChanged() const override;
    void Redraw() const override;
    void EnsureGraph() const override;
    void GraphFileNameChanged() const override;
    void GraphLoaded() const override;

  private:
    ChildWindows& w_;
  };

  // Makes this the session's window factory and views.
  void InstallLinks();
  QMdiSubWindow* AddChild(QWidget* w, int width, int height);
  // The place of a new child of the given outer size: a title bar's height below and right
  // of the last child, and wholly inside the frame's client area.
  QRect NewChildRect(int width, int height) const;
  void ForgetActive(const QWidget* child);

  Session& session_;
  QMdiArea* area_;
  GraphScreen& screen_;
  ChildHost* host_;
  QWidget* activeChild_ = nullptr;
  ChildClass activeClass_ = ChildClass::None;
  std::vector<QWidget*> textWindows_;
  QPointer<GraphWindow> graph_;
  QPointer<QMdiSubWindow> graphSub_;
  bool seriesFromGraph_ = false;  // the per-series dialogs step from the graph window
  Views views_{*this};
};
