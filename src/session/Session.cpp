#include "session/Session.h"

GraphTarget Session::ScreenTarget(int32_t w, int32_t h) const {
  GraphTarget t;
  t.W = w;
  t.H = h;
  t.ScreenClass = ScreenClass;
  t.CondensedFont = CondensedFontPresent;
  t.BarWidth = Prefs.BarWidth;
  t.FloatSettled = FloatSettled;
  return t;
}

GraphLayout Session::DrawGraphOn(Canvas& canvas, const GraphTarget& target) {
  GraphDrawing d = DrawGraph(canvas, target, Graph, DataWindows);
  Graph = std::move(d.Settings);
  if (target.StoreLayout) LastLayout = d.Mouse;
  return d.Layout;
}
