#include "session/Session.h"

GraphTarget Session::ScreenTarget(int32_t w, int32_t h) const {
  return ScreenGraphTarget(w, h, ScreenClass, CondensedFontPresent, Prefs.BarWidth, FloatSettled);
}

GraphLayout Session::DrawGraphOn(Canvas& canvas, const GraphTarget& target) {
  return DrawGraphKeeping(canvas, target, Graph, DataWindows, LastLayout);
}
