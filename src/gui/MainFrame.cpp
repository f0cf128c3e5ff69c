#include "gui/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "gui/AboutBox.h"
#include "gui/ModalDialogs.h"
#include "session/Session.h"
#include "files/Config.h"
#include "gui/Links.h"
#include "gui/PreferencesDialog.h"
#include "gui/TextWindow.h"
#include "graph/GraphDraw.h"
#include "gui/Printing.h"
#include "base/Platform.h"
#include "gui/WindowGeometry.h"
#include "series/DataWindowOps.h"
#include "gui/DataWindow.h"

namespace {
MainFrame* g_instance = nullptr;
constexpr int kMaxTextWindows = 10;
const char* const kOpenFilter = "Data File|*.prn|Graph File|*.gra|Text File|*.txt|Any File as Text|*.*";
const char* const kDataLoss = "Possible data loss. Continue?";

// The tool bar's pictures, drawn so they look alike at 21 x 21.
QIcon ToolIcon(int i) {
  QPixmap pm(21, 21);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor ink(20, 20, 90), paper(250, 250, 235), accent(200, 40, 40), green(20, 140, 60);
  p.setPen(ink);
  switch (i) {
    case 0:  // new data: a small grid
      p.fillRect(3, 3, 15, 15, paper);
      p.drawRect(3, 3, 15, 15);
      for (int k = 1; k < 3; ++k) p.drawLine(3 + 5 * k, 3, 3 + 5 * k, 18);
      for (int k = 1; k < 4; ++k) p.drawLine(3, 3 + 4 * k, 18, 3 + 4 * k);
      p.fillRect(4, 4, 4, 3, green);
      break;
    case 1:  // open: a folder
      p.setBrush(QColor(235, 200, 90));
      p.drawPolygon(QPolygon({QPoint(2, 6), QPoint(8, 6), QPoint(10, 8), QPoint(18, 8), QPoint(18, 17), QPoint(2, 17)}));
      break;
    case 2:  // save graph: a disk
      p.setBrush(QColor(60, 90, 170));
      p.drawRect(3, 3, 15, 15);
      p.fillRect(6, 4, 9, 5, paper);
      p.fillRect(6, 12, 9, 6, QColor(200, 200, 200));
      break;
    case 3:  // view graph: a curve on axes
      p.drawLine(3, 17, 18, 17);
      p.drawLine(3, 17, 3, 3);
      p.setPen(QPen(accent, 2));
      p.drawPolyline(QPolygon({QPoint(4, 15), QPoint(8, 9), QPoint(12, 12), QPoint(17, 4)}));
      break;
    case 4:  // scale: axes with arrows
      p.drawLine(4, 17, 18, 17);
      p.drawLine(4, 17, 4, 3);
      p.drawLine(4, 3, 2, 6);
      p.drawLine(4, 3, 6, 6);
      p.drawLine(18, 17, 15, 15);
      p.drawLine(18, 17, 15, 19);
      for (int k = 0; k < 3; ++k) p.drawLine(8 + 4 * k, 16, 8 + 4 * k, 18);
      break;
    case 5:  // grid
      p.setPen(QColor(120, 120, 120));
      for (int k = 0; k < 5; ++k) {
        p.drawLine(3 + 4 * k, 3, 3 + 4 * k, 18);
        p.drawLine(3, 3 + 4 * k - (k == 4 ? 1 : 0), 18, 3 + 4 * k - (k == 4 ? 1 : 0));
      }
      break;
    case 6:  // calculator
      p.setBrush(QColor(90, 90, 90));
      p.drawRect(4, 2, 13, 17);
      p.fillRect(6, 4, 9, 4, QColor(190, 230, 190));
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) p.fillRect(6 + 3 * c, 10 + 3 * r, 2, 2, paper);
      break;
    case 7:  // copy: two sheets
      p.setBrush(paper);
      p.drawRect(3, 3, 9, 11);
      p.drawRect(8, 7, 9, 11);
      break;
    case 8:  // paste: clipboard
      p.setBrush(QColor(190, 150, 90));
      p.drawRect(4, 4, 13, 15);
      p.fillRect(7, 2, 7, 4, QColor(120, 120, 120));
      p.fillRect(7, 8, 7, 8, paper);
      break;
    case 9:  // tile
      p.setBrush(paper);
      p.drawRect(2, 3, 8, 15);
      p.drawRect(11, 3, 8, 15);
      p.fillRect(3, 4, 7, 2, QColor(60, 90, 170));
      p.fillRect(12, 4, 7, 2, QColor(60, 90, 170));
      break;
    default:  // cascade
      p.setBrush(paper);
      for (int k = 0; k < 3; ++k) {
        p.drawRect(2 + 4 * k, 2 + 4 * k, 9, 8);
        p.fillRect(3 + 4 * k, 3 + 4 * k, 8, 2, QColor(60, 90, 170));
      }
      break;
  }
  return QIcon(pm);
}


std::string Upper4Ext(const std::string& path) {
  const std::string name = FileNamePart(path);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return std::string();
  return UpperCase(name.substr(dot, 4));
}
}  // namespace

MainFrame* MainFrame::Instance() { return g_instance; }

MainFrame::MainFrame(QWidget* parent) : QMainWindow(parent) {
  g_instance = this;
  setObjectName("MDIMainF");
  setWindowTitle("Zorbel Graphics");
  QApplication::setWindowIcon(ToolIcon(3));
  setProperty("HelpContext", 100);
  qApp->installEventFilter(this);
  mdi_ = new QMdiArea(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mdi_->setActivationOrder(QMdiArea::CreationOrder);
  setCentralWidget(mdi_);
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    if (sub && sub->widget()) RecordActiveChild(sub->widget());
    MergeMenus();
  });

  Session& app = App();
  app.Graph.LogLabelsExp = true;
  app.CondensedFontPresent = QFontDatabase::families().contains("Abadi MT Condensed Extra Bold");
  ConfigFilePath() = ConfigPathFor(QCoreApplication::applicationFilePath().toStdString());
  const QScreen* screen = QGuiApplication::primaryScreen();
  app.ScreenClass = ScreenClassOf(screen ? screen->geometry().width() : 1024);
  ResetGraphSettings(app.Graph);
  activeChild_ = nullptr;
  activeClass_ = ChildClass::None;
  app.Closing = false;
  InstallHooks();
  BuildMenus();
  BuildToolBar();
  links::CreateDialogs(this);
  preferF_ = new PreferencesDialog(this);

  resize(596, 390 + menuBar()->sizeHint().height() + 34);
  int32_t w = 0, h = 0;
  if (LoadWindowSize(w, h) && w > 0 && h > 0) resize(w, h);
  LoadPreferences();
  // A stored size larger than the screen (a damaged or foreign configuration file) is cut
  // to the screen's available area; the frame is centred there with its title bar on screen.
  const QRect area = AvailableScreenArea(this);
  if (!area.isEmpty()) {
    resize(size().boundedTo(area.size()));
    move(area.center() - rect().center());
  }
  MergeMenus();
}

MainFrame::~MainFrame() {
  // Write the preferences and the frame size for the next run.
  SavePreferences(width(), height());
  Session& app = App();
  app.NewDataWindow = nullptr;
  app.CloseAllWindows = nullptr;
  app.CloseDataWindowAsked = nullptr;
  app.DiscardDataWindow = nullptr;
  app.GridsChanged = nullptr;
  app.GraphWindowExists = nullptr;
  app.RedrawGraph = nullptr;
  app.EnsureGraphWindow = nullptr;
  app.TileVertical = nullptr;
  if (g_instance == this) g_instance = nullptr;
}

void MainFrame::InstallHooks() {
  Session& app = App();
  app.NewDataWindow = [this]() -> SeriesRecord* { return &CreateDataWindow()->Series(); };
  app.CloseAllWindows = [this](bool withText) { CloseAllWindows(withText); };
  app.CloseDataWindowAsked = [this](SeriesRecord* s) {
    if (DataWindow* f = DataForm(s)) f->CloseData1Click();
  };
  app.DiscardDataWindow = [this](SeriesRecord* s) {
    if (DataWindow* f = DataForm(s)) delete f->parentWidget();
  };
  app.GridsChanged = [this]() { RefreshAllGrids(); };
  app.GraphWindowExists = [this]() { return graphWindow() != nullptr; };
  app.RedrawGraph = []() { links::DrawGraph(); };
  app.EnsureGraphWindow = [this]() { EnsureGraphWindow(); };
  app.TileVertical = [this]() { TileVert1Click(); };
}

void MainFrame::BuildMenus() {
  auto item = [this](QMenu* m, const QString& caption, void (MainFrame::*fn)(), QKeySequence key = {}) {
    QAction* a = m->addAction(caption);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, fn, Qt::QueuedConnection);
    return a;
  };
  file_ = new QMenu("&File", this);
  item(file_, "&New  Data", &MainFrame::NewData1Click);
  item(file_, "New  &Text", &MainFrame::NewText1Click);
  item(file_, "&Open", &MainFrame::Open1Click, QKeySequence(Qt::Key_F3));
  item(file_, "E&xit", &MainFrame::Exit1Click, QKeySequence(Qt::ALT | Qt::Key_F4));
  prefs_ = new QMenu("&Preferences", this);
  toolBarItem_ = item(prefs_, "&Hide Tool Bar", &MainFrame::ToolBar1Click);
  item(prefs_, "Preferences Dialog....", &MainFrame::PreferencesDialog1Click);
  window_ = new QMenu("&Window", this);
  connect(window_, &QMenu::aboutToShow, this, [this, item] {
    window_->clear();
    item(window_, "Tile &Vert.", &MainFrame::TileVert1Click);
    item(window_, "Tile &Horz.", &MainFrame::TileHorz1Click);
    item(window_, "&Cascade", &MainFrame::Cascade1Click);
    item(window_, "C&lose All", &MainFrame::WindowCloseAll1Click);
    item(window_, "Clear  &All", &MainFrame::WindowClearAll1Click);
    // The list of child windows.
    const auto subs = mdi_->subWindowList();
    if (!subs.isEmpty()) window_->addSeparator();
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
      QAction* a = window_->addAction(QString("&%1 %2").arg(++n).arg(sub->windowTitle()));
      a->setCheckable(true);
      a->setChecked(sub == mdi_->activeSubWindow());
      connect(a, &QAction::triggered, this, [this, sub] { mdi_->setActiveSubWindow(sub); });
    }
  });
  emit window_->aboutToShow();
  help_ = new QMenu("&Help", this);
  connect(help_->addAction("&Overview"), &QAction::triggered, this, [] { Plat().ShowHelp(200); });
  connect(help_->addAction("&Getting Started"), &QAction::triggered, this, [] { Plat().ShowHelp(300); });
  connect(help_->addAction("&Contents"), &QAction::triggered, this, [] { Plat().ShowHelp(100); });
  connect(help_->addAction("&About"), &QAction::triggered, this, &MainFrame::About1Click);
}

void MainFrame::RunAfterMenu(std::function<void()> command) {
  QMetaObject::invokeMethod(this, std::move(command), Qt::QueuedConnection);
}

void MainFrame::BuildToolBar() {
  auto* bar = new QToolBar("Tool Bar", this);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->toggleViewAction()->setVisible(false);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  toolPanel_ = new QWidget;
  toolPanel_->setObjectName("ToolPanel");
  toolPanel_->setFixedHeight(34);
  toolPanel_->setMinimumWidth(370);
  struct B { int x; const char* hint; void (MainFrame::*fn)(); } buttons[] = {
      {6, "New Data", &MainFrame::NewData1Click},         {39, "Open File", &MainFrame::Open1Click},
      {72, "Save Graph", &MainFrame::SaveGraphBtnClick},   {105, "View Graph", &MainFrame::ViewGraphBtnClick},
      {138, "Graph Scale", &MainFrame::GraphScaleBtnClick}, {172, "Graph Grid", &MainFrame::GraphGridBtnClick},
      {205, "Calculator", &MainFrame::ShowCalculator},     {238, "Copy", &MainFrame::CopyBtnClick},
      {271, "Paste", &MainFrame::PasteBtnClick},           {304, "Tile Windows", &MainFrame::TileVert1Click},
      {337, "Cascade Windows", &MainFrame::Cascade1Click},
  };
  int i = 0;
  for (const B& b : buttons) {
    auto* tb = new QToolButton(toolPanel_);
    tb->setGeometry(b.x, 4, 25, 25);
    tb->setIcon(ToolIcon(i++));
    tb->setIconSize(QSize(21, 21));
    tb->setToolTip(b.hint);
    tb->setAutoRaise(true);
    connect(tb, &QToolButton::clicked, this, b.fn);
    toolButtons_.push_back(tb);
  }
  bar->addWidget(toolPanel_);
  addToolBar(Qt::TopToolBarArea, bar);
}

QWidget* MainFrame::ToolButton(int i) const {
  return i >= 0 && i < static_cast<int>(toolButtons_.size()) ? toolButtons_[static_cast<size_t>(i)] : nullptr;
}

// The frame's File (1), Preferences (3), Window (15) and Help (20); the active child's File
// replaces the frame's, its other menus go in by their group numbers.
void MainFrame::MergeMenus() {
  std::vector<std::pair<int, QMenu*>> menus = {{1, file_}, {3, prefs_}, {15, window_}, {20, help_}};
  QMdiSubWindow* sub = mdi_->activeSubWindow();
  std::vector<std::pair<int, QMenu*>> child;
  if (sub && sub->widget()) {
    if (auto* d = qobject_cast<DataWindow*>(sub->widget())) child = d->MergedMenus();
    else if (auto* t = qobject_cast<TextWindow*>(sub->widget())) child = t->MergedMenus();
    else if (sub->widget() == graphWindow()) child = links::GraphMenus(sub->widget());
  }
  for (const auto& c : child) {
    auto it = std::find_if(menus.begin(), menus.end(), [&](auto& m) { return m.first == c.first; });
    if (it != menus.end()) it->second = c.second;
    else menus.push_back(c);
  }
  std::stable_sort(menus.begin(), menus.end(), [](auto& a, auto& b) { return a.first < b.first; });
  QMenuBar* bar = menuBar();
  bar->clear();
  for (const auto& m : menus) bar->addMenu(m.second);
}

QMdiSubWindow* MainFrame::AddChild(QWidget* w, int width, int height) {
  QMdiSubWindow* sub = mdi_->addSubWindow(w);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowTitle(w->windowTitle());
  connect(w, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
  sub->resize(width, height);
  sub->show();
  mdi_->setActiveSubWindow(sub);
  return sub;
}

DataWindow* MainFrame::CreateDataWindow() {
  auto* w = new DataWindow(this);
  AddChild(w, 480, 350);
  return w;
}

void MainFrame::NewData1Click() {
  if (!CheckSeriesLimit()) return;
  App().NewRowCount = App().MaxDataIndex;
  CreateDataWindow();
  SortDataWindows();
}

void MainFrame::NewText1Click() {
  if (TextWindowCount() >= kMaxTextWindows) {
    Plat().Beep();
    Plat().MessageBox("Sorry the number of Text files is LIMITED to " + std::to_string(kMaxTextWindows) + ".",
                      MsgType::Error, MbOK);
    return;
  }
  auto* t = new TextWindow(this);
  textWindows_.push_back(t);
  AddChild(t, 435, 300);
}

void MainFrame::TextWindowDestroyed(QWidget* w) {
  textWindows_.erase(std::remove(textWindows_.begin(), textWindows_.end(), w), textWindows_.end());
  if (activeChild_ == w) {
    activeChild_ = nullptr;
    activeClass_ = ChildClass::None;
  }
}

void MainFrame::Open1Click() {
  FileDialogRequest req;
  req.filter = kOpenFilter;
  req.filterIndex = 2;
  req.mustExist = true;
  req.initialDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath().toStdString();
  const FileDialogResult r = Plat().OpenDialog(req);
  if (!r.accepted) return;
  OpenPath(r.path, r.filterIndex);
}

void MainFrame::OpenPath(const std::string& path, int filterIndex) {
  if (filterIndex == 3 || filterIndex == 4) {
    if (TextWindowCount() >= kMaxTextWindows) {
      NewText1Click();  // the limit's beep and message
      return;
    }
    NewText1Click();
    if (auto* t = qobject_cast<TextWindow*>(textWindows_.back())) t->Open(path);
    return;
  }
  const std::string ext = Upper4Ext(path);
  if (ext == ".PRN") {
    links::OpenDataFile(path);
    RefreshAllGrids();
  } else if (ext == ".GRA") {
    if (!App().DataWindows.empty() &&
        Plat().MessageBox(kDataLoss, MsgType::Warning, MbYes | MbAbort) != MsgResult::Yes)
      return;
    links::ReadGraphFile(path);
    AfterGraphLoad();
  }
}

// After a graph file was read: a failed load only clears its flag; otherwise draw once.
void MainFrame::AfterGraphLoad() {
  Session& app = App();
  RefreshAllGrids();
  if (app.GraphLoadFailed) {
    app.GraphLoadFailed = false;
    return;
  }
  RedrawIfGraph();
  app.GraphJustCreated = false;
}

void MainFrame::FormShow(const QStringList& args) {
  if (args.isEmpty()) return;
  const QFileInfo fi(args.first());
  if (!fi.exists() || !fi.isFile()) return;  // not an existing file: ignored
  links::ReadGraphFile(args.first().toStdString());
  AfterGraphLoad();
}

void MainFrame::Exit1Click() { close(); }

void MainFrame::PreferencesDialog1Click() {
  preferF_->ShowModal();
  RedrawIfGraph();
}

void MainFrame::ToolBar1Click() {
  QWidget* bar = toolPanel_->parentWidget();
  const bool show = !bar->isEnabled();
  bar->setEnabled(show);
  bar->setVisible(show);
  toolBarItem_->setText(show ? "&Hide Tool Bar" : "&Show Tool Bar");
}

// Tiles the children that are not minimised: side by side (each the full height and an
// equal share of the width) or one above the other.  A window that cannot be as small as
// its share (or that the redraw enlarges) is moved back inside the frame.
void MainFrame::Tile(bool sideBySide) {
  std::vector<QMdiSubWindow*> shown;
  for (QMdiSubWindow* s : mdi_->subWindowList())
    if (!s->isMinimized()) shown.push_back(s);
  if (!shown.empty()) {
    const QRect area = mdi_->viewport()->rect();
    const int n = static_cast<int>(shown.size());
    const int step = (sideBySide ? area.width() : area.height()) / n;
    for (int i = 0; i < n; ++i) {
      shown[static_cast<size_t>(i)]->showNormal();
      if (sideBySide) shown[static_cast<size_t>(i)]->setGeometry(i * step, 0, step, area.height());
      else shown[static_cast<size_t>(i)]->setGeometry(0, i * step, area.width(), step);
    }
  }
  RedrawIfGraph();
  KeepChildrenInside();
}

void MainFrame::TileVert1Click() { Tile(true); }
void MainFrame::TileHorz1Click() { Tile(false); }

// Cascades the children that are not minimised, from the bottom of the stack up, each a title
// bar's height lower and to the right of the one before.  Every window keeps its size, limited
// to the part of the frame below and right of its place.
void MainFrame::Cascade1Click() {
  const QRect area = mdi_->viewport()->rect();
  int offset = 0;
  for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::StackingOrder)) {
    if (s->isMinimized()) continue;
    if (s->isMaximized()) s->showNormal();
    const int step = std::max(16, s->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, s));
    // Start again at the top-left corner when too little of the frame is left.
    if (offset + 4 * step > std::min(area.width(), area.height())) offset = 0;
    const QSize room(area.width() - offset, area.height() - offset);
    s->setGeometry(QRect(QPoint(offset, offset), s->size().boundedTo(room)));
    s->raise();
    offset += step;
  }
  RedrawIfGraph();
  KeepChildrenInside();
}

void MainFrame::KeepChildrenInside() {
  const QRect area = mdi_->viewport()->rect();
  if (area.isEmpty() || !mdi_->isVisible()) return;  // a hidden frame has no size to keep to
  for (QMdiSubWindow* s : mdi_->subWindowList()) {
    if (s->isMinimized() || s->isMaximized()) continue;
    const QRect fitted = FitInto(s->geometry(), area);
    if (fitted != s->geometry()) s->setGeometry(fitted);
  }
}

void MainFrame::WindowCloseAll1Click() {
  if (App().DataWindows.empty() && textWindows_.empty()) return;
  if (Plat().MessageBox(kDataLoss, MsgType::Warning, MbYes | MbAbort) == MsgResult::Yes) CloseAllWindows(true);
}

void MainFrame::WindowClearAll1Click() {
  if (!App().DataWindows.empty() || !textWindows_.empty()) {
    if (Plat().MessageBox(kDataLoss, MsgType::Warning, MbYes | MbAbort) != MsgResult::Yes) return;
    CloseAllWindows(true);
  }
  ResetGraphSettings(App().Graph);
  App().GraphFileName = "NoName.gra";
  if (App().GraphFileNameChanged) App().GraphFileNameChanged();
  LoadPreferences();
}

void MainFrame::CopyBtnClick() {
  if (activeClass_ == ChildClass::Data && activeChild_) static_cast<DataWindow*>(activeChild_)->Copy1Click();
  else if (activeClass_ == ChildClass::Text && activeChild_) static_cast<TextWindow*>(activeChild_)->Copy1Click();
  else Plat().Beep();
}

void MainFrame::PasteBtnClick() {
  if (activeClass_ == ChildClass::Data && activeChild_) static_cast<DataWindow*>(activeChild_)->Paste1Click();
  else if (activeClass_ == ChildClass::Text && activeChild_) static_cast<TextWindow*>(activeChild_)->Paste1Click();
  else Plat().Beep();
}

void MainFrame::SaveGraphBtnClick() {
  if (App().DataWindows.empty()) return;
  EnsureGraphWindow();
  RedrawIfGraph();
  links::SaveGraphAs();
}

void MainFrame::ViewGraphBtnClick() {
  if (App().DataWindows.empty()) return;
  EnsureGraphWindow();
  RedrawIfGraph();
}

void MainFrame::GraphScaleBtnClick() {
  if (App().DataWindows.empty()) return;
  EnsureGraphWindow();
  RedrawIfGraph();
  links::ShowScaleDialog();
  RedrawIfGraph();
}

void MainFrame::GraphGridBtnClick() {
  if (App().DataWindows.empty()) return;
  EnsureGraphWindow();
  RedrawIfGraph();
  links::ShowGridDialog();
  RedrawIfGraph();
}

// Yes saves the graph first; cancelling that save dialog cancels the exit, so nothing is lost
// by a slip of the mouse.
bool MainFrame::FormCloseQuery() {
  if (App().DataWindows.empty() && textWindows_.empty()) return true;
  const MsgResult r = Plat().MessageBox("Save && Exit [YES] -- No Save && Exit [NO] -- Cancel Exit [CANCEL]",
                                        MsgType::Confirmation, MbYes | MbNo | MbCancel);
  if (r == MsgResult::Cancel) return false;
  if (r == MsgResult::Yes && !App().DataWindows.empty()) {
    if (!graphWindow()) EnsureGraphWindow();
    RedrawIfGraph();
    if (!links::SaveGraphAs()) return false;
  }
  if (r != MsgResult::Yes && r != MsgResult::No) return false;
  CloseAllWindows(true);
  return true;
}

int MainFrame::HelpContextOf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    const QVariant v = w->property("HelpContext");
    if (v.isValid()) return v.toInt();
  }
  return 100;
}

bool MainFrame::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 && obj->isWidgetType()) {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    if (w == this) {
      QMdiSubWindow* sub = mdi_->activeSubWindow();
      w = sub && sub->widget() ? sub->widget() : this;
    }
    Plat().ShowHelp(HelpContextOf(w));
    return true;
  }
  return QMainWindow::eventFilter(obj, e);
}

void MainFrame::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (placedOnScreen_) return;
  placedOnScreen_ = true;
  // Once framed, the title bar and borders are known: the whole frame goes on the screen.
  QTimer::singleShot(0, this, [this] { KeepOnScreen(this); });
}

void MainFrame::closeEvent(QCloseEvent* e) {
  if (!FormCloseQuery()) {
    e->ignore();
    return;
  }
  App().Closing = true;
  e->accept();
}

void MainFrame::EnsureGraphWindow() {
  if (QWidget* g = graphWindow()) {
    if (graphSub_) {
      graphSub_->showNormal();
      graphSub_->raise();
      mdi_->setActiveSubWindow(graphSub_);
    }
    g->show();
    return;
  }
  if (App().DataWindows.empty()) return;
  App().GraphJustCreated = true;
  QWidget* g = links::NewGraphWindow(this);
  if (!g) return;
  const Session& app = App();
  QPointer<QMdiSubWindow> sub = AddChild(g, app.GraphWidth, app.GraphHeight);
  // A new child comes up maximised while the frame is in maximised mode: the graph window
  // comes back as a normal window at its remembered place, title bar inside the frame.
  if (sub->isMaximized()) sub->showNormal();
  const QRect remembered(app.GraphLeft, app.GraphTop, app.GraphWidth, app.GraphHeight);
  sub->setGeometry(mdi_->isVisible() ? FitInto(remembered, mdi_->viewport()->rect()) : remembered);
  graphSub_ = sub;
  connect(sub, &QObject::destroyed, this, [this] {
    graphSub_ = nullptr;
    if (activeClass_ == ChildClass::Graph) {
      activeChild_ = nullptr;
      activeClass_ = ChildClass::None;
    }
  });
}

QWidget* MainFrame::graphWindow() const { return links::graphWindow(); }

void MainFrame::CloseAllWindows(bool withText) {
  if (graphSub_) delete graphSub_;
  graphSub_ = nullptr;
  // Last in DataWindows first; nobody is asked.
  while (!App().DataWindows.empty()) {
    DataWindow* f = DataForm(App().DataWindows.back());
    if (!f) break;
    delete f->parentWidget();
  }
  if (withText) {
    while (!textWindows_.empty()) {
      QWidget* t = textWindows_.back();
      if (t->parentWidget()) delete t->parentWidget();
      else delete t;
    }
  }
}

void MainFrame::RecordActiveChild(QWidget* child) {
  activeChild_ = child;
  if (qobject_cast<DataWindow*>(child)) activeClass_ = ChildClass::Data;
  else if (qobject_cast<TextWindow*>(child)) activeClass_ = ChildClass::Text;
  else if (child && child == graphWindow()) {
    activeClass_ = ChildClass::Graph;
    App().GraphJustCreated = false;
  } else activeClass_ = ChildClass::None;
}

void MainFrame::DataWindowDestroyed(DataWindow* w) {
  if (activeChild_ == w) {
    activeChild_ = nullptr;
    activeClass_ = ChildClass::None;
  }
  if (!graphWindow() || App().Closing) return;
  if (App().DataWindows.empty()) {
    if (graphSub_) graphSub_->deleteLater();
    graphSub_ = nullptr;
  } else {
    links::DrawGraph();
  }
}

DataWindow* MainFrame::DataForm(const SeriesRecord* s) const {
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (auto* f = qobject_cast<DataWindow*>(sub->widget()))
      if (&f->Series() == s) return f;
  return nullptr;
}

std::vector<DataWindow*> MainFrame::DataForms() const {
  std::vector<DataWindow*> out;
  for (SeriesRecord* s : App().DataWindows)
    if (DataWindow* f = DataForm(s)) out.push_back(f);
  return out;
}

void MainFrame::RefreshAllGrids() {
  for (DataWindow* f : DataForms()) f->RefreshFromRecord();
}

void MainFrame::RedrawIfGraph() {
  if (graphWindow()) links::DrawGraph();
}

void MainFrame::SaveData(DataWindow* w) {
  w->StringGrid1()->SetEditing(false);
  links::SaveData(w->Series());
  w->RefreshFromRecord();
}

void MainFrame::SaveGraph() {
  if (!graphWindow()) {
    EnsureGraphWindow();
    RedrawIfGraph();
  }
  links::SaveGraphAs();
}

void MainFrame::SaveBitmap() {
  if (!graphWindow()) {
    EnsureGraphWindow();
    RedrawIfGraph();
  }
  links::SaveBitmapAs();
}

void MainFrame::ShowCalculator() { links::ShowCalculator(); }

void MainFrame::GraphView() {
  EnsureGraphWindow();
  RedrawIfGraph();
}

void MainFrame::AutoScale() {
  links::AutoScaleAll();
  EnsureGraphWindow();
  RedrawIfGraph();
}

void MainFrame::showScaleDialog() {
  links::ShowScaleDialog();
  RedrawIfGraph();
}

void MainFrame::showGridDialog() {
  links::ShowGridDialog();
  RedrawIfGraph();
}

void MainFrame::PrintSetup() { PrintSetupCommand(); }
void MainFrame::PrintData() { PrintDataCommand(); }

void MainFrame::PrintGraph() {
  EnsureGraphWindow();
  PrintGraphCommand();
}

void MainFrame::About1Click() {
  AboutBox about(this);
  RunModal(about);
  RedrawIfGraph();
}

void MainFrame::PerSeriesLoop(const std::function<void()>& showDialog, bool redrawAfter) {
  Session& app = App();
  for (int guard = 0; guard < 10000; ++guard) {
    showDialog();
    if (!app.NextSeriesRequested) break;
    app.NextSeriesRequested = false;
    auto* current = qobject_cast<DataWindow*>(activeClass_ == ChildClass::Data ? activeChild_ : nullptr);
    if (!current) break;
    if (!ActivateSeries(NextUsedSeriesNumber(current->Series().SeriesNumber))) break;
  }
  if (redrawAfter) RedrawIfGraph();
}

void MainFrame::GraphSeriesStepping(const std::function<void()>& showDialog) {
  Session& app = App();
  int first = 0;
  for (int n = 1; n <= MaxSeries && first == 0; ++n)
    if (app.SeriesSlots[static_cast<size_t>(n)]) first = n;
  if (first == 0 || !ActivateSeries(first)) return;
  for (int guard = 0; guard < 10000; ++guard) {
    showDialog();
    if (!app.NextSeriesRequested) break;
    app.NextSeriesRequested = false;
    auto* current = qobject_cast<DataWindow*>(activeClass_ == ChildClass::Data ? activeChild_ : nullptr);
    if (!current || !ActivateSeries(NextUsedSeriesNumber(current->Series().SeriesNumber))) break;
  }
  // Back to the graph window by the same cycling, then draw.
  const int count = static_cast<int>(mdi_->subWindowList().size());
  for (int i = 0; i <= count && graphSub_ && mdi_->activeSubWindow() != graphSub_; ++i) mdi_->activateNextSubWindow();
  RedrawIfGraph();
}

// Activates the frame's next child again and again until the data window of series n is the
// active child, restoring minimised data windows met on the way.
bool MainFrame::ActivateSeries(int n) {
  const int count = static_cast<int>(mdi_->subWindowList().size());
  for (int i = 0; i <= count; ++i) {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    if (sub) {
      if (auto* f = qobject_cast<DataWindow*>(sub->widget())) {
        if (sub->isMinimized()) sub->showNormal();
        if (f->Series().SeriesNumber == n) {
          RecordActiveChild(f);
          return true;
        }
      }
    }
    mdi_->activateNextSubWindow();
  }
  return false;
}
