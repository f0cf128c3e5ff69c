/*
 * Turns the view's screen state into drawing calls: ScreenTarget fills a target from the screen
 * values and settled flags, and DrawOn prepares, draws, and keeps the mouse layout only for
 * targets that store it.
 */
#include "graph/GraphView.h"

GraphTarget GraphView::ScreenTarget(int32_t w, int32_t h, int32_t barWidth) const {
  return ScreenGraphTarget(w, h, ScreenClass, CondensedFontPresent, barWidth, FloatSettled);
}

GraphDisplay GraphView::PrepareDisplay(Document& doc, const GraphTarget& target) {
  return ::PrepareDisplay(doc.Graph, doc.Series, target);
}

GraphLayout GraphView::DrawOn(Canvas& canvas, const GraphTarget& target, Document& doc) {
  const GraphDrawing d = DrawGraph(canvas, target, PrepareDisplay(doc, target), doc.Series);
  if (target.StoreLayout) LastLayout = d.Mouse;
  return d.Layout;
}
