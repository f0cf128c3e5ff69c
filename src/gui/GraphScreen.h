// The screen drawing of the graph: the off-screen bitmap and the screen metrics.
#pragma once
#include <QImage>


// The bitmap the graph window shows: screen width x (screen height - 2 menu bars).
QImage& GraphBitmap();

// Screen width, height and the menu-bar height of the style (a fixed 1600 x 1000 screen
// with 20-pixel menu bars when there is no screen).
struct ScreenMetrics {
  int width = 1600, height = 1000, menuBar = 20;
};
ScreenMetrics CurrentScreenMetrics();

// Program start: the screen-size class and a bitmap of the screen's size.
void SetupGraphScreen();

// Repaints the graph into GraphBitmap for the graph window's current size (GraphWidth x
// GraphHeight when the window does not exist), records GraphWidth/GraphHeight and
// LastLayout, and shows the bitmap in the window.  A window smaller than 160 x 120 is
// enlarged first.  The bitmap is re-created when the screen-size class has changed.
void DrawGraph();
