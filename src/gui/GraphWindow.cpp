#include "gui/GraphWindow.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/PathText.h"
#include "base/Platform.h"
#include "graph/GraphMouse.h"
#include "gui/ChildHost.h"
#include "gui/GraphExport.h"
#include "gui/GraphScreen.h"
#include "qtplatform/HelpTopicProperty.h"
#include "series/SeriesRecord.h"
#include "session/Session.h"
#include "session/SessionFiles.h"

GraphPicture::GraphPicture(QWidget* parent) : QWidget(parent) {
  setObjectName("graphWindow");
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

GraphWindow::GraphWindow(Session& session, GraphScreen& screen, ChildHost* host, QWidget* parent)
    : QWidget(parent), session_(session), screen_(screen), host_(host) {
  setObjectName("GraphF");
  setAttribute(Qt::WA_DeleteOnClose);
  SetHelpTopic(this, HelpTopic::Graph);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);

  picture_ = new GraphPicture(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture_);
  connect(picture_, &GraphPicture::MouseDown, this, &GraphWindow::PictureClicked);

  UpdateCaption();
  lastOuter_ = QRect(session_.GraphLeft, session_.GraphTop, session_.GraphWidth, session_.GraphHeight);
  resize(session_.GraphWidth, session_.GraphHeight);
  session_.GraphJustCreated = true;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parent)) AttachToSubWindow(sub);
}

GraphWindow::~GraphWindow() {
  // Also when the sub-window is being destroyed and deletes this: its geometry is still there.
  if (sub_ && !sub_->isMinimized() && !sub_->isMaximized()) lastOuter_ = sub_->geometry();
  session_.GraphLeft = lastOuter_.x();
  session_.GraphTop = lastOuter_.y();
  session_.GraphWidth = lastOuter_.width();
  session_.GraphHeight = lastOuter_.height();
}

void GraphWindow::Redraw() { screen_.Draw(this); }

void GraphWindow::UpdateCaption() {
  const std::string& name = session_.Doc.GraphFileName;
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
  sub_->setGeometry(session_.GraphLeft, session_.GraphTop, session_.GraphWidth, session_.GraphHeight);
  lastOuter_ = sub_->geometry();
  connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates now) {
    if ((now & Qt::WindowActive) && !(was & Qt::WindowActive)) session_.GraphJustCreated = false;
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

void GraphWindow::ShowPicture(const QImage& image) { picture_->SetImage(image); }

// Only the first show of the window counts: restoring it from a minimized state, or the
// main frame coming back from a minimize, shows it again, and that must not drop a floating
// title that is picked up.
void GraphWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (shown_) return;
  shown_ = true;
  session_.View.FloatSettled.fill(true);
  session_.View.FloatMoving = false;
}

void GraphWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!sub_ && isWindow()) lastOuter_ = geometry();
  // Drawn on every resize once the window is up, never while the program closes.
  if (!session_.GraphJustCreated && !session_.Closing) Redraw();
}

void GraphWindow::CloseGraph() {
  if (sub_)
    sub_->close();
  else
    close();
}

void GraphWindow::PictureClicked(Qt::MouseButton button, QPoint pos, QPoint globalPos) {
  if (button == Qt::RightButton) {
    if (host_) host_->PopupMenuRequested(this, globalPos);
    return;
  }
  if (button != Qt::LeftButton) return;
  // A floating title dropped here, or what a dialog of the clicked region changed, is a step.
  UndoScope step(session_.History, std::string());
  const GraphClickState mouse{session_.View.LastLayout, session_.Doc.Graph, session_.View.FloatSettled,
                              session_.View.FloatMoving};
  Notices told;
  const GraphClick region = GraphMouseDown(mouse, pos.x(), pos.y(), told);
  Tell(Plat(), told);
  if (region == GraphClick::Redraw) {
    session_.History.Name("Move Floating Title");
    Redraw();
  }
  else if (region != GraphClick::Nothing && host_)
    host_->GraphRegionClicked(region);
}

void GraphWindow::SaveBitmapAs() {
  // Besides the window's bitmap, PNG and the vector pictures that papers want.
  static const char* const kExtensions[] = {".bmp", ".png", ".svg", ".pdf"};
  FileDialogRequest req;
  req.filter = "Bitmap File|*.bmp|PNG Picture|*.png|SVG Picture|*.svg|PDF Document|*.pdf";
  req.fileName = WithoutExtension(session_.Doc.GraphFileName);
  req.initialDir = DialogFolder(session_);
  std::string path;
  for (;;) {
    const FileDialogResult r = Plat().SaveDialog(req);
    if (!r.accepted) return;
    RememberDialogFolder(session_, r.path);
    path = r.path;
    if (std::find(std::begin(kExtensions), std::end(kExtensions), LowerExtension(path)) == std::end(kExtensions))
      path += kExtensions[r.filterIndex >= 1 && r.filterIndex <= 4 ? r.filterIndex - 1 : 0];
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) break;
    Plat().Beep();
    if (Plat().MessageBox("The File  " + path + "  already exists overwrite it?", MsgType::Warning, MbYes | MbNo) ==
        MsgResult::Yes)
      break;
    req.fileName = path;
  }
  if (screen_.Bitmap().isNull()) Redraw();
  std::string error;
  if (LowerExtension(path) == ".svg" || LowerExtension(path) == ".pdf") {
    // The drawing itself, as the window shows it: its width, its height less two menu bars.
    const int menuBar = CurrentScreenMetrics().menuBar;
    const int width = std::max(1, session_.GraphWidth), height = std::max(1, session_.GraphHeight - 2 * menuBar);
    if (!ExportGraph(session_, path, width, height, error)) Plat().MessageBox(error, MsgType::Error, MbOK);
    return;
  }
  // The window's outer size at the last drawing; beyond the drawing the picture is black.
  const QImage picture = screen_.SavedPicture();
  if (!SaveImageFile(picture, path, error)) Plat().MessageBox(error, MsgType::Error, MbOK);
}
