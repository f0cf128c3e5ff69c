/*
 * Builds the graph window's screen target from screen and preference values, prepares the display
 * and draws it, keeping the mouse layout only when the target asks.
 */
#include "session/Session.h"

GraphTarget Session::ScreenTarget(int32_t w, int32_t h) const {
  return ScreenGraphTarget(w, h, ScreenClass, CondensedFontPresent, Prefs.BarWidth, FloatSettled);
}

GraphDisplay Session::PrepareDisplay(const GraphTarget& target) { return ::PrepareDisplay(Graph, Series, target); }

GraphLayout Session::DrawGraphOn(Canvas& canvas, const GraphTarget& target) {
  const GraphDrawing d = DrawGraph(canvas, target, PrepareDisplay(target), Series);
  if (target.StoreLayout) LastLayout = d.Mouse;
  return d.Layout;
}
