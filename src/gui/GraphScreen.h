// The screen drawing of the graph: the off-screen bitmap the graph window shows, and the
// screen metrics it is sized by.
#pragma once
#include <QImage>

class GraphWindow;
struct Session;

// Screen width, height and the menu-bar height of the style (a fixed 1600 x 1000 screen
// with 20-pixel menu bars when there is no screen).
struct ScreenMetrics {
  int width = 1600, height = 1000, menuBar = 20;
};
ScreenMetrics CurrentScreenMetrics();

class GraphScreen {
public:
  // Draws the graph of session, whose screen-size class and graph size it keeps.
  explicit GraphScreen(Session& session) : session_(session) {}

  // The bitmap last drawn: screen width x (screen height - 2 menu bars) in logical pixels;
  // on a screen of a device pixel ratio above 1 it holds that many more device pixels and
  // says so (QImage::devicePixelRatio), the graph drawn at that resolution.
  const QImage& Bitmap() const { return bitmaps_[shown_]; }
  // The picture Save Bitmap writes: GraphWidth x GraphHeight pixels of the last drawing, as
  // a screen of ratio 1 shows it (beyond the drawing it is black).
  QImage SavedPicture();
  // Program start: the screen-size class and a bitmap of the screen's size.
  void Setup();
  // Repaints the graph into the bitmap for the window's current size (GraphWidth x
  // GraphHeight without a window), records GraphWidth/GraphHeight and LastLayout, and shows
  // the bitmap in the window.  A window smaller than 160 x 120 is enlarged first.  The
  // bitmap is re-created when the screen-size class has changed.
  void Draw(GraphWindow* window);

private:
  void EnsureBitmap(const ScreenMetrics& m, double ratio);
  Session& session_;
  double ratio_ = 1;  // the device pixel ratio the bitmaps are made for
  // Two bitmaps in turn: the window shows one while the other is drawn, so a drawing never
  // waits for a copy of the picture the window still holds.
  QImage bitmaps_[2];
  int shown_ = 0;
  bool drawing_ = false;
};
