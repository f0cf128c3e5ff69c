// The graph window: shows the graph bitmap, routes its menus, pop-up menu and mouse clicks
// to the settings dialogs, moves floating titles and saves the picture as a bitmap file.
// The main frame places it in a QMdiSubWindow and merges its two menus into the menu bar.
#pragma once
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QMdiSubWindow;

// Everything the graph window cannot do itself; the main frame fills these in.  A menu item
// whose hook is empty is disabled.  After the graph settings hooks (AutoScale .. Floating)
// the window redraws the graph, whatever the dialog did; GraphType, Fit and SeriesTitles
// step through the series and draw the graph themselves when they come back to the window.
struct GraphHooks {
  std::function<void()> NewData, NewText, Open, Exit;
  std::function<void()> SaveGraph, PrintData, PrintGraph, PrintSetup;
  std::function<void()> AutoScale, Scale, Grid, LogScale, GraphType, Fit;
  std::function<void()> MainTitles, XTitles, YTitles, SeriesTitles, Floating;
};

// The picture control: paints its image unscaled from the top-left corner on black.
class GraphPicture : public QWidget {
  Q_OBJECT
public:
  explicit GraphPicture(QWidget* parent = nullptr);
  void SetImage(const QImage& image);
  const QImage& Image() const { return image_; }

signals:
  void MouseDown(Qt::MouseButton button, QPoint pos, QPoint globalPos);

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

private:
  QImage image_;
};

class GraphWindow : public QWidget {
  Q_OBJECT
public:
  explicit GraphWindow(GraphHooks hooks, QWidget* parent = nullptr);
  ~GraphWindow() override;

  // The one graph window, or nullptr when it is closed.
  static GraphWindow* Instance();

  // The menus that merge into the frame's menu bar, with their group numbers: File (1) and
  // Graph (7).
  std::vector<std::pair<int, QMenu*>> MergedMenus() const;

  // The window's outer rectangle: the sub-window's geometry inside the MDI area (while it
  // is minimized, the rectangle it is restored to).
  QRect OuterGeometry() const;
  // Enlarges the window to at least w x h (outer size); a minimized window is left alone.
  void EnsureOuterSize(int w, int h);
  // Shows a copy of the graph bitmap.
  void ShowPicture(const QImage& image);
  // "Graph", or "Graph   -   " and the file name part of GraphFileName in capitals.
  void UpdateCaption();

  // Handlers.
  void FormShow();
  void FormActivate();
  void FormResize();
  void Image1MouseDown(Qt::MouseButton button, QPoint pos, QPoint globalPos);
  void SaveBitmapAs();
  void Close1Click();
  // The dialogs the mouse regions open, as their menu items do.
  void Scale1Click();
  void MainTitles1Click();
  void XTitles1Click();
  void YTitles1Click();
  void SeriesTitles1Click();

  GraphPicture* Image1 = nullptr;
  QMenu* FileMenu = nullptr;     // "&File"
  QMenu* Settings2 = nullptr;    // "&Graph"
  QMenu* PopupMenu1 = nullptr;
  QAction *New1, *NewText1, *Open1, *SaveGraph1, *SaveBitmap1, *Close1, *PrintData1, *PrintGraph1,
      *PrintSetup1, *Exit1;
  QAction *AutoScale2, *scale2, *Grid3, *Log2, *GraphType2, *Main2, *XAxis2, *Yasxis1, *Series1, *Floating1;
  QMenu* Legend2 = nullptr;
  QAction *AutoScale1, *Scale1, *Grid1, *LogScale1, *GraphType1, *FitPop, *MainTitles1, *XTitles1, *YTitles1,
      *SeriesTitles1, *Floating2, *SaveGraph2, *SaveBitmap2;
  QMenu* Legend1 = nullptr;

protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  void BuildMenus();
  // A menu item with its object name and help context, running action when chosen; enabled
  // only when enabled is set.
  QAction* Item(QMenu* menu, const char* text, const char* name, int helpContext, bool enabled,
                std::function<void()> action);
  // Runs a settings hook, then redraws while the window still exists.
  void RunAndRedraw(const std::function<void()>& hook);
  void AttachToSubWindow(QMdiSubWindow* sub);

  GraphHooks hooks_;
  QPointer<QWidget> sub_;  // the QMdiSubWindow; held as a QWidget, which it still is while it is destroyed
  QRect lastOuter_;
  bool shown_ = false;  // FormShow has run
  std::function<void()> previousFileNameHook_;
};
