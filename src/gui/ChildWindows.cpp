#include "gui/ChildWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QStyle>
#include <algorithm>

#include "gui/DataWindow.h"
#include "gui/DialogResult.h"
#include "gui/GraphWindow.h"
#include "gui/TextWindow.h"
#include "qtplatform/WindowGeometry.h"
#include "series/SeriesRecord.h"
#include "session/Session.h"

ChildWindows::ChildWindows(Session& session, QMdiArea* area, GraphScreen& screen, ChildHost* host)
    : session_(session), area_(area), screen_(screen), host_(host) {
  InstallLinks();
}

ChildWindows::~ChildWindows() {
  if (session_.Windows == this) session_.Windows = nullptr;
  if (session_.Views == &views_) session_.Views = nullptr;
}

void ChildWindows::InstallLinks() {
  session_.Windows = this;
  session_.Views = &views_;
}

SeriesRecord* ChildWindows::NewDataWindow(int32_t rows) { return &CreateDataWindow(rows)->Series(); }

void ChildWindows::CloseAllWindows(bool withText) { CloseAll(withText); }

void ChildWindows::CloseDataWindowAsked(SeriesRecord* s) {
  if (DataWindow* f = DataForm(s)) f->CloseData();
}

void ChildWindows::DiscardDataWindow(SeriesRecord* s) {
  if (DataWindow* f = DataForm(s)) delete f->parentWidget();
}

void ChildWindows::Views::NotifyGridsChanged() const { w_.RefreshAllGrids(); }

void ChildWindows::Views::Redraw() const { w_.RedrawGraph(); }

void ChildWindows::Views::EnsureGraph() const { w_.EnsureGraphWindow(); }

void ChildWindows::Views::GraphFileNameChanged() const {
  if (w_.graph_) w_.graph_->UpdateCaption();
  emit w_.GraphFileNameChanged();
}

// The graph window's first resize draws nothing; the tiling draws it.
void ChildWindows::Views::GraphLoaded() const {
  w_.EnsureGraphWindow();
  w_.session_.GraphJustCreated = true;
  w_.Tile(true);
}

QRect ChildWindows::NewChildRect(int width, int height) const {
  // The last child that shows at its own place (not an icon, not maximised).
  const QMdiSubWindow* last = nullptr;
  for (const QMdiSubWindow* s : area_->subWindowList(QMdiArea::CreationOrder))
    if (!s->isMinimized() && !s->isMaximized()) last = s;
  QRect r(0, 0, width, height);
  if (last) {
    const int step = std::max(16, last->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, last));
    r.moveTopLeft(last->geometry().topLeft() + QPoint(step, step));
  }
  const QRect room = area_->viewport()->rect();
  if (!area_->isVisible() || room.isEmpty()) return r;  // a hidden frame has no size to keep to
  // Past the frame's edge the cascade starts again at the top-left corner, as Cascade does;
  // a window larger than the whole area is made smaller.
  if (!room.contains(r)) r.moveTopLeft(room.topLeft());
  return FitInto(r, room);
}

QMdiSubWindow* ChildWindows::AddChild(QWidget* w, int width, int height) {
  const QRect place = NewChildRect(width, height);
  QMdiSubWindow* sub = area_->addSubWindow(w);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowTitle(w->windowTitle());
  connect(w, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
  sub->setGeometry(place);
  sub->show();
  // The area's own placement may have moved it; a child shown maximised keeps this place
  // for when it is restored.
  if (!sub->isMaximized() && sub->geometry() != place) sub->setGeometry(place);
  area_->setActiveSubWindow(sub);
  return sub;
}

DataWindow* ChildWindows::CreateDataWindow(int32_t rows) {
  auto* w = new DataWindow(session_, host_, rows);
  emit ChildCreated(w, ChildClass::Data);
  AddChild(w, 480, 350);
  emit ChildrenChanged();
  return w;
}

TextWindow* ChildWindows::CreateTextWindow() {
  auto* t = new TextWindow(host_);
  emit ChildCreated(t, ChildClass::Text);
  textWindows_.push_back(t);
  AddChild(t, 435, 300);
  return t;
}

TextWindow* ChildWindows::LastTextWindow() const {
  return textWindows_.empty() ? nullptr : qobject_cast<TextWindow*>(textWindows_.back());
}

void ChildWindows::EnsureGraphWindow() {
  if (graph_) {
    // To the front as it is: a maximised graph stays maximised; only an icon comes back.
    if (graphSub_) {
      if (graphSub_->isMinimized()) graphSub_->showNormal();
      graphSub_->raise();
      area_->setActiveSubWindow(graphSub_);
    }
    graph_->show();
    return;
  }
  if (session_.Doc.Series.empty()) return;
  session_.GraphJustCreated = true;
  graph_ = new GraphWindow(session_, screen_, host_);
  emit ChildCreated(graph_, ChildClass::Graph);
  QPointer<QMdiSubWindow> sub = AddChild(graph_, session_.GraphWidth, session_.GraphHeight);
  // A new child comes up maximised while the frame is in maximised mode: the graph window
  // comes back as a normal window at its remembered place, title bar inside the frame.
  if (sub->isMaximized()) sub->showNormal();
  const QRect remembered(session_.GraphLeft, session_.GraphTop, session_.GraphWidth, session_.GraphHeight);
  sub->setGeometry(area_->isVisible() ? FitInto(remembered, area_->viewport()->rect()) : remembered);
  graphSub_ = sub;
  connect(sub, &QObject::destroyed, this, [this] {
    if (activeClass_ == ChildClass::Graph) {
      activeChild_ = nullptr;
      activeClass_ = ChildClass::None;
    }
    emit ChildrenChanged();
  });
  emit ChildrenChanged();
}

GraphWindow* ChildWindows::Graph() const { return graph_; }

void ChildWindows::RedrawGraph() {
  if (graph_) graph_->Redraw();
}

void ChildWindows::CloseAll(bool withText) {
  if (graphSub_) delete graphSub_;
  // Last in the series list first; nobody is asked.
  while (!session_.Doc.Series.empty()) {
    DataWindow* f = DataForm(session_.Doc.Series.back());
    if (!f) break;
    delete f->parentWidget();
  }
  if (withText) {
    while (!textWindows_.empty()) {
      QWidget* t = textWindows_.back();
      if (t->parentWidget())
        delete t->parentWidget();
      else
        delete t;
    }
  }
}

void ChildWindows::ForgetActive(const QWidget* child) {
  if (activeChild_ != child) return;
  activeChild_ = nullptr;
  activeClass_ = ChildClass::None;
}

// A text window leaves the list; a data window's series has already left the series list, so
// the graph goes with the last one or is drawn again without it.
void ChildWindows::ChildDestroyed(QWidget* child) {
  const auto text = std::find(textWindows_.begin(), textWindows_.end(), child);
  if (text != textWindows_.end()) {
    textWindows_.erase(text);
    ForgetActive(child);
    emit ChildrenChanged();
    return;
  }
  ForgetActive(child);
  emit ChildrenChanged();
  if (!graph_ || session_.Closing) return;
  if (session_.Doc.Series.empty()) {
    if (graphSub_) graphSub_->deleteLater();
  } else {
    RedrawGraph();
  }
}

ChildClass ChildWindows::ClassOf(const QWidget* child) const {
  if (qobject_cast<const DataWindow*>(child)) return ChildClass::Data;
  if (qobject_cast<const TextWindow*>(child)) return ChildClass::Text;
  if (child && child == graph_) return ChildClass::Graph;
  return ChildClass::None;
}

void ChildWindows::RecordActiveChild(QWidget* child) {
  activeChild_ = child;
  activeClass_ = ClassOf(child);
  if (activeClass_ == ChildClass::Graph) session_.GraphJustCreated = false;
  emit ChildrenChanged();
}

DataWindow* ChildWindows::DataForm(const SeriesRecord* s) const {
  for (QMdiSubWindow* sub : area_->subWindowList())
    if (auto* f = qobject_cast<DataWindow*>(sub->widget()))
      if (&f->Series() == s) return f;
  return nullptr;
}

std::vector<DataWindow*> ChildWindows::DataForms() const {
  std::vector<DataWindow*> out;
  for (SeriesRecord* s : session_.Doc.Series)
    if (DataWindow* f = DataForm(s)) out.push_back(f);
  return out;
}

DataWindow* ChildWindows::ActiveDataWindow() const {
  auto* w = activeClass_ == ChildClass::Data ? qobject_cast<DataWindow*>(activeChild_) : nullptr;
  if (w && !seriesFromGraph_)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && sub->isMinimized()) sub->showNormal();
  return w;
}

TextWindow* ChildWindows::ActiveTextWindow() const {
  return activeClass_ == ChildClass::Text ? qobject_cast<TextWindow*>(activeChild_) : nullptr;
}

void ChildWindows::RefreshAllGrids() {
  for (DataWindow* f : DataForms()) f->RefreshFromRecord();
}

// Each child that is not minimised gets the full height and an equal share of the width (or
// the full width and a share of the height).  A window that cannot be as small as its share
// (or that the redraw enlarges) is moved back inside the frame.
void ChildWindows::Tile(bool sideBySide) {
  std::vector<QMdiSubWindow*> shown;
  for (QMdiSubWindow* s : area_->subWindowList())
    if (!s->isMinimized()) shown.push_back(s);
  if (!shown.empty()) {
    const QRect room = area_->viewport()->rect();
    const int n = static_cast<int>(shown.size());
    const int step = (sideBySide ? room.width() : room.height()) / n;
    for (int i = 0; i < n; ++i) {
      shown[static_cast<size_t>(i)]->showNormal();
      if (sideBySide)
        shown[static_cast<size_t>(i)]->setGeometry(i * step, 0, step, room.height());
      else
        shown[static_cast<size_t>(i)]->setGeometry(0, i * step, room.width(), step);
    }
  }
  RedrawGraph();
  KeepChildrenInside();
}

// Every window keeps its size, limited to the part of the frame below and right of its place.
void ChildWindows::Cascade() {
  const QRect room = area_->viewport()->rect();
  int offset = 0;
  for (QMdiSubWindow* s : area_->subWindowList(QMdiArea::StackingOrder)) {
    if (s->isMinimized()) continue;
    if (s->isMaximized()) s->showNormal();
    const int step = std::max(16, s->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, s));
    // Start again at the top-left corner when too little of the frame is left.
    if (offset + 4 * step > std::min(room.width(), room.height())) offset = 0;
    const QSize space(room.width() - offset, room.height() - offset);
    s->setGeometry(QRect(QPoint(offset, offset), s->size().boundedTo(space)));
    s->raise();
    offset += step;
  }
  RedrawGraph();
  KeepChildrenInside();
}

void ChildWindows::KeepChildrenInside() {
  const QRect room = area_->viewport()->rect();
  if (room.isEmpty() || !area_->isVisible()) return;  // a hidden frame has no size to keep to
  for (QMdiSubWindow* s : area_->subWindowList()) {
    if (s->isMinimized() || s->isMaximized()) continue;
    const QRect fitted = FitInto(s->geometry(), room);
    if (fitted != s->geometry()) s->setGeometry(fitted);
  }
}

// The loop keeps its own count of the series it is at: the window recorded as active may
// change under a dialog (the frame is activated again as a dialog closes).  Started from the
// graph window with series 2, 5 and 9 in use, the dialog shows 2, then 5 and 9 on Next, and 2
// again on a third Next.
void ChildWindows::StepThroughSeries(const std::function<int()>& showDialog, bool redrawAfter) {
  const bool fromGraph = activeClass_ == ChildClass::Graph;
  int n = 0;
  if (fromGraph) {
    for (int k = 1; k <= MaxSeries && n == 0; ++k)
      if (session_.Doc.Series.NumberInUse(k)) n = k;
    if (n == 0) return;
  } else if (activeClass_ == ChildClass::Data) {
    if (auto* first = qobject_cast<DataWindow*>(activeChild_)) n = first->Series().SeriesNumber;
  }
  {
    const QScopedValueRollback<bool> stepping(seriesFromGraph_, seriesFromGraph_ || fromGraph);
    if (!fromGraph || MakeSeriesCurrent(n)) {
      for (int guard = 0; guard < 10000; ++guard) {
        if (showDialog() != NextSeries) break;
        if (n == 0 || !MakeSeriesCurrent(n = session_.Doc.Series.NextUsedNumber(n))) break;
      }
    }
  }
  if (fromGraph) {
    // Back to the graph window, then draw.
    if (graphSub_) {
      if (area_->currentSubWindow() != graphSub_) area_->setActiveSubWindow(graphSub_);
      RecordActiveChild(graph_);
    }
    RedrawGraph();
  } else if (redrawAfter) {
    RedrawGraph();
  }
}

bool ChildWindows::MakeSeriesCurrent(int n) {
  if (!seriesFromGraph_) return ActivateSeries(n);
  for (DataWindow* f : DataForms())
    if (f->Series().SeriesNumber == n) {
      RecordActiveChild(f);
      return true;
    }
  return false;
}

// Activates the frame's next child again and again until the data window of series n is the
// active child, restoring minimised data windows met on the way.
bool ChildWindows::ActivateSeries(int n) {
  const int count = static_cast<int>(area_->subWindowList().size());
  for (int i = 0; i <= count; ++i) {
    QMdiSubWindow* sub = area_->activeSubWindow();
    if (sub) {
      if (auto* f = qobject_cast<DataWindow*>(sub->widget())) {
        if (sub->isMinimized()) sub->showNormal();
        if (f->Series().SeriesNumber == n) {
          RecordActiveChild(f);
          return true;
        }
      }
    }
    area_->activateNextSubWindow();
  }
  return false;
}
