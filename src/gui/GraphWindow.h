// The graph window: shows the graph bitmap, tells the frame of the clicks that open a dialog
// or its pop-up menu, moves floating titles and saves the picture as a bitmap file.  The
// main frame places it in a QMdiSubWindow; its menus are the frame's.
#pragma once
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QMdiSubWindow;
class ChildHost;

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

class GraphScreen;
struct Session;

class GraphWindow : public QWidget {
  Q_OBJECT
public:
  // screen: the bitmap the window shows and draws into; session: the graph it shows; host
  // (may be null): what the mouse asks for.
  GraphWindow(Session& session, GraphScreen& screen, ChildHost* host, QWidget* parent = nullptr);
  ~GraphWindow() override;

  // The window's outer rectangle: the sub-window's geometry inside the MDI area (while it
  // is minimized, the rectangle it is restored to).
  QRect OuterGeometry() const;
  // Enlarges the window to at least w x h (outer size); a minimized window is left alone.
  void EnsureOuterSize(int w, int h);
  // Shows a copy of the graph bitmap.
  void ShowPicture(const QImage& image);
  // "Graph", or "Graph   -   " and the file name part of GraphFileName in capitals (the
  // child-window manager calls it when the name changes).
  void UpdateCaption();
  // Draws the graph into the screen bitmap and shows it.
  void Redraw();

  // A mouse button pressed on the picture: the left one acts on the region under it, the
  // right one asks for the pop-up menu.
  void PictureClicked(Qt::MouseButton button, QPoint pos, QPoint globalPos);
  // Save Bitmap: the save dialog, the overwrite question, then the picture or the drawing.
  void SaveBitmapAs();
  void CloseGraph();

  GraphPicture* Picture() const { return picture_; }

protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  void AttachToSubWindow(QMdiSubWindow* sub);

  Session& session_;
  GraphScreen& screen_;
  ChildHost* host_;
  GraphPicture* picture_ = nullptr;
  QPointer<QWidget> sub_;  // the QMdiSubWindow; held as a QWidget, which it still is while it is destroyed
  QRect lastOuter_;
  bool shown_ = false;  // the first showing has settled the floating titles
};
