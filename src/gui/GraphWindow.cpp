#include "gui/GraphWindow.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "session/Session.h"
#include "gui/GraphExport.h"
#include "graph/GraphMouse.h"
#include "gui/GraphScreen.h"
#include "base/Platform.h"
#include "series/SeriesRecord.h"

namespace {
GraphWindow* g_instance = nullptr;

std::string WithoutExtension(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

// The last four characters in lower case: ".svg" for "Graph.SVG".
std::string LowerTail(const std::string& path) {
  std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}
}  // namespace

GraphPicture::GraphPicture(QWidget* parent) : QWidget(parent) {
  setObjectName("Image1");
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphPicture::SetImage(const QImage& image) {
  image_ = image;
  update();
}

void GraphPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  p.drawImage(0, 0, image_);
}

void GraphPicture::mousePressEvent(QMouseEvent* e) {
  emit MouseDown(e->button(), e->position().toPoint(), e->globalPosition().toPoint());
}

GraphWindow* GraphWindow::Instance() { return g_instance; }

GraphWindow::GraphWindow(GraphHooks hooks, QWidget* parent) : QWidget(parent), hooks_(std::move(hooks)) {
  setObjectName("GraphF");
  setAttribute(Qt::WA_DeleteOnClose);
  setProperty("HelpContext", 550);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);

  Image1 = new GraphPicture(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Image1);
  connect(Image1, &GraphPicture::MouseDown, this, &GraphWindow::Image1MouseDown);
  BuildMenus();

  g_instance = this;
  Session& app = App();
  // The caption follows the graph file's name.
  previousFileNameHook_ = app.GraphFileNameChanged;
  app.GraphFileNameChanged = [prev = previousFileNameHook_] {
    if (prev) prev();
    if (GraphWindow* g = GraphWindow::Instance()) g->UpdateCaption();
  };
  UpdateCaption();
  lastOuter_ = QRect(app.GraphLeft, app.GraphTop, app.GraphWidth, app.GraphHeight);
  resize(app.GraphWidth, app.GraphHeight);
  app.GraphJustCreated = true;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parent)) AttachToSubWindow(sub);
}

GraphWindow::~GraphWindow() {
  Session& app = App();
  // Also when the sub-window is being destroyed and deletes this: its geometry is still there.
  if (sub_ && !sub_->isMinimized() && !sub_->isMaximized()) lastOuter_ = sub_->geometry();
  app.GraphLeft = lastOuter_.x();
  app.GraphTop = lastOuter_.y();
  app.GraphWidth = lastOuter_.width();
  app.GraphHeight = lastOuter_.height();
  app.GraphFileNameChanged = previousFileNameHook_;
  if (g_instance == this) g_instance = nullptr;
}

QAction* GraphWindow::Item(QMenu* menu, const char* text, const char* name, int helpContext, bool enabled,
                       std::function<void()> action) {
  QAction* a = menu->addAction(QString::fromUtf8(text));
  a->setObjectName(name);
  a->setProperty("HelpContext", helpContext);
  a->setEnabled(enabled);
  connect(a, &QAction::triggered, this, [action = std::move(action)] { action(); });
  return a;
}

void GraphWindow::RunAndRedraw(const std::function<void()>& hook) {
  if (!hook) return;
  QPointer<GraphWindow> self(this);
  hook();
  if (self && g_instance == self) DrawGraph();
}

void GraphWindow::BuildMenus() {
  const GraphHooks& h = hooks_;
  // Hooks that may close this window (Open, Exit) are copied, never reached through this.
  auto forward = [](const std::function<void()>& hook) {
    return [hook] {
      if (hook) hook();
    };
  };
  auto redraw = [this](const std::function<void()>* hook) { return [this, hook] { RunAndRedraw(*hook); }; };
  // The graph type, fit and series title hooks step through the series and draw the graph
  // when they come back to this window: they are forwarded, not drawn a second time.

  FileMenu = new QMenu("&File", this);
  FileMenu->setObjectName("File1");
  FileMenu->setProperty("HelpContext", 500);
  New1 = Item(FileMenu, "&New  Data", "New1", 500, bool(h.NewData), forward(h.NewData));
  NewText1 = Item(FileMenu, "New  &Text", "NewText1", 500, bool(h.NewText), forward(h.NewText));
  Open1 = Item(FileMenu, "&Open", "Open1", 500, bool(h.Open), forward(h.Open));
  Open1->setShortcut(QKeySequence(Qt::Key_F3));
  SaveGraph1 = Item(FileMenu, "&Save Graph", "SaveGraph1", 500, bool(h.SaveGraph), forward(h.SaveGraph));
  SaveBitmap1 = Item(FileMenu, "Save &Bitmap", "SaveBitmap1", 500, true, [this] { SaveBitmapAs(); });
  Close1 = Item(FileMenu, "&Close Graph", "Close1", 500, true, [this] { Close1Click(); });
  FileMenu->addSeparator();
  PrintData1 = Item(FileMenu, "Print &Data", "PrintData1", 1300, bool(h.PrintData), forward(h.PrintData));
  PrintGraph1 = Item(FileMenu, "&Print Graph", "PrintGraph1", 1300, bool(h.PrintGraph), forward(h.PrintGraph));
  PrintSetup1 = Item(FileMenu, "P&rint Setup...", "PrintSetup1", 1300, bool(h.PrintSetup), forward(h.PrintSetup));
  FileMenu->addSeparator();
  Exit1 = Item(FileMenu, "E&xit", "Exit1", 500, bool(h.Exit), forward(h.Exit));

  Settings2 = new QMenu("&Graph", this);
  Settings2->setObjectName("Settings2");
  Settings2->setProperty("HelpContext", 550);
  AutoScale2 = Item(Settings2, "&Auto Scale", "AutoScale2", 550, bool(h.AutoScale), redraw(&h.AutoScale));
  scale2 = Item(Settings2, "&Scale", "scale2", 1500, bool(h.Scale), redraw(&h.Scale));
  Grid3 = Item(Settings2, "&Grid", "Grid3", 700, bool(h.Grid), redraw(&h.Grid));
  Log2 = Item(Settings2, "&Log Scale", "Log2", 1000, bool(h.LogScale), redraw(&h.LogScale));
  GraphType2 = Item(Settings2, "Graph &Type", "GraphType2", 600, bool(h.GraphType), forward(h.GraphType));
  Legend2 = Settings2->addMenu("L&egend");
  Legend2->setObjectName("Legend2");
  Legend2->setProperty("HelpContext", 900);
  Main2 = Item(Legend2, "&Main", "Main2", 900, bool(h.MainTitles), redraw(&h.MainTitles));
  XAxis2 = Item(Legend2, "&X Axis", "XAxis2", 900, bool(h.XTitles), redraw(&h.XTitles));
  Yasxis1 = Item(Legend2, "&Y Axis", "Yasxis1", 900, bool(h.YTitles), redraw(&h.YTitles));
  Series1 = Item(Legend2, "&Series", "Series1", 900, bool(h.SeriesTitles), forward(h.SeriesTitles));
  Floating1 = Item(Legend2, "&Floating", "Floating1", 900, bool(h.Floating), redraw(&h.Floating));

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  PopupMenu1->setProperty("HelpContext", 550);
  AutoScale1 = Item(PopupMenu1, "&Auto Scale", "AutoScale1", 550, bool(h.AutoScale), redraw(&h.AutoScale));
  Scale1 = Item(PopupMenu1, "&Scale", "Scale1", 1500, bool(h.Scale), redraw(&h.Scale));
  Grid1 = Item(PopupMenu1, "&Grid", "Grid1", 700, bool(h.Grid), redraw(&h.Grid));
  LogScale1 = Item(PopupMenu1, "&Log Scale", "LogScale1", 1000, bool(h.LogScale), redraw(&h.LogScale));
  GraphType1 = Item(PopupMenu1, "Graph &Type", "GraphType1", 600, bool(h.GraphType), forward(h.GraphType));
  FitPop = Item(PopupMenu1, "&Fit", "FitPop", 1400, bool(h.Fit), forward(h.Fit));
  Legend1 = PopupMenu1->addMenu("&Legend");
  Legend1->setObjectName("Legend1");
  Legend1->setProperty("HelpContext", 900);
  MainTitles1 = Item(Legend1, "&Main", "MainTitles1", 900, bool(h.MainTitles), redraw(&h.MainTitles));
  XTitles1 = Item(Legend1, "&X Axis", "XTitles1", 900, bool(h.XTitles), redraw(&h.XTitles));
  YTitles1 = Item(Legend1, "&Y Axis", "YTitles1", 900, bool(h.YTitles), redraw(&h.YTitles));
  SeriesTitles1 = Item(Legend1, "S&eries", "SeriesTitles1", 900, bool(h.SeriesTitles), forward(h.SeriesTitles));
  Floating2 = Item(Legend1, "&Floating", "Floating2", 900, bool(h.Floating), redraw(&h.Floating));
  SaveGraph2 = Item(PopupMenu1, "Sa&ve Graph", "SaveGraph2", 500, bool(h.SaveGraph), forward(h.SaveGraph));
  SaveBitmap2 = Item(PopupMenu1, "Save &Bitmap", "SaveBitmap2", 500, true, [this] { SaveBitmapAs(); });
}

std::vector<std::pair<int, QMenu*>> GraphWindow::MergedMenus() const { return {{1, FileMenu}, {7, Settings2}}; }

void GraphWindow::UpdateCaption() {
  const std::string& name = App().GraphFileName;
  const std::string caption = name == "NoName.gra" ? "Graph" : "Graph   -   " + UpperCase(FileNamePart(name));
  setWindowTitle(QString::fromStdString(caption));
  if (sub_) sub_->setWindowTitle(windowTitle());
}

void GraphWindow::AttachToSubWindow(QMdiSubWindow* sub) {
  if (sub_ == sub) return;
  if (sub_) sub_->removeEventFilter(this);
  sub_ = sub;
  if (!sub_) return;
  sub_->setAttribute(Qt::WA_DeleteOnClose);
  sub_->installEventFilter(this);
  sub_->setWindowTitle(windowTitle());
  const Session& app = App();
  sub_->setGeometry(app.GraphLeft, app.GraphTop, app.GraphWidth, app.GraphHeight);
  lastOuter_ = sub_->geometry();
  connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates now) {
    if ((now & Qt::WindowActive) && !(was & Qt::WindowActive)) FormActivate();
  });
}

bool GraphWindow::event(QEvent* e) {
  if (e->type() == QEvent::ParentChange) AttachToSubWindow(qobject_cast<QMdiSubWindow*>(parentWidget()));
  return QWidget::event(e);
}

bool GraphWindow::eventFilter(QObject* watched, QEvent* e) {
  if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && watched == sub_) {
    if (!sub_->isMinimized() && !sub_->isMaximized()) lastOuter_ = sub_->geometry();
  }
  return QWidget::eventFilter(watched, e);
}

// A minimized window is drawn for the size it comes back with: its icon is no place for the
// graph, and restoring it does not resize the picture, so nothing would draw it again.
QRect GraphWindow::OuterGeometry() const {
  if (sub_ && sub_->isMinimized()) return lastOuter_;
  return sub_ ? sub_->geometry() : geometry();
}

void GraphWindow::EnsureOuterSize(int w, int h) {
  if (sub_ && sub_->isMinimized()) return;
  QWidget* outer = sub_ ? sub_.data() : this;
  const QSize s = outer->size();
  if (s.width() < w || s.height() < h) outer->resize(std::max(s.width(), w), std::max(s.height(), h));
}

void GraphWindow::ShowPicture(const QImage& image) { Image1->SetImage(image); }

// Only the first show of the window counts: restoring it from a minimized state, or the
// main frame coming back from a minimize, shows it again, and that must not drop a floating
// title that is picked up.
void GraphWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void GraphWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!sub_ && isWindow()) lastOuter_ = geometry();
  FormResize();
}

void GraphWindow::FormShow() {
  App().FloatSettled.fill(true);
  App().FloatMoving = false;
}

void GraphWindow::FormActivate() { App().GraphJustCreated = false; }

void GraphWindow::FormResize() {
  if (!App().GraphJustCreated && !App().Closing) DrawGraph();
}

void GraphWindow::Close1Click() {
  if (sub_) sub_->close();
  else close();
}

void GraphWindow::Scale1Click() { RunAndRedraw(hooks_.Scale); }
void GraphWindow::MainTitles1Click() { RunAndRedraw(hooks_.MainTitles); }
void GraphWindow::XTitles1Click() { RunAndRedraw(hooks_.XTitles); }
void GraphWindow::YTitles1Click() { RunAndRedraw(hooks_.YTitles); }
void GraphWindow::SeriesTitles1Click() {
  if (hooks_.SeriesTitles) hooks_.SeriesTitles();
}

void GraphWindow::Image1MouseDown(Qt::MouseButton button, QPoint pos, QPoint globalPos) {
  if (button == Qt::RightButton) {
    PopupMenu1->popup(globalPos);
    return;
  }
  if (button != Qt::LeftButton) return;
  switch (GraphMouseDown(pos.x(), pos.y())) {
    case GraphClick::Nothing: break;
    case GraphClick::Redraw: DrawGraph(); break;
    case GraphClick::SeriesTitles: SeriesTitles1Click(); break;
    case GraphClick::XTitles: XTitles1Click(); break;
    case GraphClick::Scale: Scale1Click(); break;
    case GraphClick::YTitles: YTitles1Click(); break;
    case GraphClick::MainTitles: MainTitles1Click(); break;
  }
}

void GraphWindow::SaveBitmapAs() {
  // Besides the window's bitmap, PNG and the vector pictures that papers want.
  static const char* const kExtensions[] = {".bmp", ".png", ".svg", ".pdf"};
  FileDialogRequest req;
  req.filter = "Bitmap File|*.bmp|PNG Picture|*.png|SVG Picture|*.svg|PDF Document|*.pdf";
  req.fileName = WithoutExtension(App().GraphFileName);
  std::string path;
  for (;;) {
    const FileDialogResult r = Plat().SaveDialog(req);
    if (!r.accepted) return;
    path = r.path;
    if (std::find(std::begin(kExtensions), std::end(kExtensions), LowerTail(path)) == std::end(kExtensions))
      path += kExtensions[r.filterIndex >= 1 && r.filterIndex <= 4 ? r.filterIndex - 1 : 0];
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) break;
    Plat().Beep();
    if (Plat().MessageBox("The File  " + path + "  already exists overwrite it?", MsgType::Warning, MbYes | MbNo) ==
        MsgResult::Yes)
      break;
    req.fileName = path;
  }
  const Session& app = App();
  if (GraphBitmap().isNull()) DrawGraph();
  std::string error;
  if (LowerTail(path) == ".svg" || LowerTail(path) == ".pdf") {
    // The drawing itself, as the window shows it: its width, its height less two menu bars.
    const int menuBar = CurrentScreenMetrics().menuBar;
    if (!ExportGraph(path, std::max(1, app.GraphWidth), std::max(1, app.GraphHeight - 2 * menuBar), error))
      Plat().MessageBox(error, MsgType::Error, MbOK);
    return;
  }
  // The window's outer size at the last drawing; beyond the drawing the picture is black.
  const QImage picture = GraphBitmap().copy(0, 0, std::max(1, app.GraphWidth), std::max(1, app.GraphHeight));
  if (!SaveImageFile(picture, path, error)) Plat().MessageBox(error, MsgType::Error, MbOK);
}
