#include "gui/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "base/Platform.h"
#include "files/Config.h"
#include "files/DataFile.h"
#include "files/GraphFile.h"
#include "graph/GraphDraw.h"
#include "gui/AboutBox.h"
#include "gui/CalculatorWindow.h"
#include "gui/CellMathDialogs.h"
#include "gui/DataWindow.h"
#include "gui/DisplayDialogs.h"
#include "gui/FitDialog.h"
#include "gui/GraphWindow.h"
#include "gui/GridDialog.h"
#include "gui/ModalDialogs.h"
#include "gui/PreferencesDialog.h"
#include "gui/Printing.h"
#include "gui/ScaleDialog.h"
#include "gui/TextWindow.h"
#include "gui/TitleDialogs.h"
#include "gui/WindowGeometry.h"
#include "operations/FitCommands.h"
#include "operations/Scaling.h"
#include "series/DataWindowOps.h"
#include "session/Session.h"
#include "session/SessionFiles.h"

namespace {
constexpr int kMaxTextWindows = 10;
const char* const kOpenFilter = "Data File|*.prn|Graph File|*.gra|Text File|*.txt|Any File as Text|*.*";
const char* const kDataLoss = "Possible data loss. Continue?";

std::string Upper4Ext(const std::string& path) {
  const std::string name = FileNamePart(path);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return std::string();
  return UpperCase(name.substr(dot, 4));
}
}  // namespace

MainFrame::MainFrame(Session& session, QWidget* parent) : QMainWindow(parent), session_(session), screen_(session) {
  setObjectName("MDIMainF");
  setWindowTitle("Zorbel Graphics");
  QApplication::setWindowIcon(ProgramIcon());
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

  session_.Graph.LogLabelsExp = true;
  session_.CondensedFontPresent = QFontDatabase::families().contains("Abadi MT Condensed Extra Bold");
  session_.ConfigPath = ConfigPathFor(QCoreApplication::applicationFilePath().toStdString());
  const QScreen* screen = QGuiApplication::primaryScreen();
  session_.ScreenClass = ScreenClassOf(screen ? screen->geometry().width() : 1024);
  ResetGraphSettings(session_.Graph);
  activeChild_ = nullptr;
  activeClass_ = ChildClass::None;
  session_.Closing = false;
  InstallHooks();
  BuildActions();
  BuildMenus();
  BuildToolBar();
  CreateDialogs();

  resize(596, 390 + menuBar()->sizeHint().height() + 34);
  int32_t w = 0, h = 0;
  if (LoadWindowSize(session_.ConfigPath, w, h) && w > 0 && h > 0) resize(w, h);
  LoadPreferences(session_.ConfigPath, session_.Prefs);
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
  SavePreferences(session_.ConfigPath, session_.Prefs, width(), height());
  session_.NewDataWindow = nullptr;
  session_.CloseAllWindows = nullptr;
  session_.CloseDataWindowAsked = nullptr;
  session_.DiscardDataWindow = nullptr;
  session_.GridsChanged = nullptr;
  session_.GraphWindowExists = nullptr;
  session_.RedrawGraph = nullptr;
  session_.EnsureGraphWindow = nullptr;
  session_.TileVertical = nullptr;
}

void MainFrame::InstallHooks() {
  session_.NewDataWindow = [this]() -> SeriesRecord* { return &CreateDataWindow()->Series(); };
  session_.CloseAllWindows = [this](bool withText) { CloseAllWindows(withText); };
  session_.CloseDataWindowAsked = [this](SeriesRecord* s) {
    if (DataWindow* f = DataForm(s)) f->closeData();
  };
  session_.DiscardDataWindow = [this](SeriesRecord* s) {
    if (DataWindow* f = DataForm(s)) delete f->parentWidget();
  };
  session_.GridsChanged = [this]() { RefreshAllGrids(); };
  session_.GraphWindowExists = [this]() { return graph_ != nullptr; };
  session_.RedrawGraph = [this]() { redrawGraphWindow(); };
  session_.EnsureGraphWindow = [this]() { EnsureGraphWindow(); };
  session_.TileVertical = [this]() { tileVertically(); };
}

void MainFrame::CreateDialogs() {
  screen_.Setup();
  scale_ = new ScaleDialog(session_, this);
  grid_ = new GridDialog(session_, this);
  scale_->SetGridDialog(grid_);
  grid_->SetScaleDialog(scale_);
  calc_ = new CalculatorWindow(session_, this);
  scale_->setProperty("HelpContext", 1500);
  grid_->setProperty("HelpContext", 700);
  calc_->setProperty("HelpContext", 150);
  fit_ = new FitDialog(session_, this);
  operate_ = new OperateOnCellsDialog(session_, this, calc_);
  fill_ = new FillDialog(session_, this);
  xy_ = new XYOperationsDialog(session_, this);
  // The calculator's X goes into the operate dialog's K when it closes.
  calc_->OnClosed = [previous = calc_->OnClosed, d = QPointer<OperateOnCellsDialog>(operate_)] {
    if (previous) previous();
    if (d) d->CalculatorClosed();
  };
  mainTitles_ = new TitleLinesDialog(session_, this, TitleLinesDialog::Kind::Main);
  xTitles_ = new TitleLinesDialog(session_, this, TitleLinesDialog::Kind::XAxis);
  yTitles_ = new TitleLinesDialog(session_, this, TitleLinesDialog::Kind::YAxis);
  seriesTitles_ = new SeriesTitleDialog(session_, this);
  floating_ = new FloatingTitlesDialog(session_, this);
  logScale_ = new LogScaleDialog(session_, this);
  graphType_ = new GraphTypeDialog(session_, this);
  printColor_ = new PrintColorDialog(session_, this);
  auto current = [this]() -> SeriesRecord* {
    DataWindow* w = activeDataWindow();
    return w ? &w->Series() : nullptr;
  };
  seriesTitles_->CurrentSeries = current;
  graphType_->CurrentSeries = current;
  printColor_->CurrentSeries = current;
  graphType_->ShowFitDialog = [this](SeriesRecord& s) { runFitDialogFor(s); };
  // While the dialogs step from the graph window, the data windows stay as they are.
  fit_->RestoreSeriesWindow = [this](const SeriesRecord& s) {
    if (seriesFromGraph_) return;
    if (DataWindow* w = DataForm(&s))
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && sub->isMinimized()) sub->showNormal();
  };
  preferences_ = new PreferencesDialog(session_, this);
}

void MainFrame::BuildActions() {
  using C = Command;
  struct Spec {
    Command command;
    std::function<void()> run;
  };

  // Commands that may close windows run once the menu that asked for them has returned.
  auto afterMenu = [this](void (MainFrame::*fn)()) {
    return [this, fn] { RunAfterMenu([this, fn] { (this->*fn)(); }); };
  };
  auto onData = [this](void (DataWindow::*fn)()) {
    return [this, fn] {
      if (DataWindow* w = activeDataWindow()) (w->*fn)();
    };
  };
  auto onSeries = [this](void (*fn)(SeriesRecord&, const ViewUpdates&)) {
    return [this, fn] {
      if (DataWindow* w = activeDataWindow()) fn(w->Series(), session_);
    };
  };
  auto onText = [this](void (TextWindow::*fn)()) {
    return [this, fn] {
      if (TextWindow* t = activeTextWindow()) (t->*fn)();
    };
  };
  const Spec specs[] = {
      {C::NewData, [this] { newData(); }},
      {C::NewText, [this] { newText(); }},
      {C::Open, afterMenu(&MainFrame::open)},
      {C::SaveData,
       [this] {
         if (DataWindow* w = activeDataWindow()) saveData(w);
       }},
      {C::SaveGraph, [this] { saveGraph(); }},
      {C::SaveBitmap, [this] { saveBitmap(); }},
      {C::SaveText, onText(&TextWindow::saveText)},
      {C::CloseData, onData(&DataWindow::closeData)},
      {C::CloseText, onText(&TextWindow::closeText)},
      {C::CloseGraph,
       [this] {
         if (graph_) graph_->closeGraph();
       }},
      {C::PrintData, [this] { printData(); }},
      {C::PrintGraph, [this] { printGraph(); }},
      {C::PrintText, onText(&TextWindow::printText)},
      {C::PrintSetup, [this] { printSetup(); }},
      {C::Exit, afterMenu(&MainFrame::exitProgram)},
      {C::Cut, [this] { cut(); }},
      {C::Copy, [this] { copy(); }},
      {C::Paste, [this] { paste(); }},
      {C::Calculator, [this] { showCalculator(); }},
      {C::OperateOnCells, [this] { showOperateOnCellsDialog(); }},
      {C::FillCells, [this] { showFillDialog(); }},
      {C::XYOperations, [this] { showXYOperationsDialog(); }},
      {C::SortAscending, onData(&DataWindow::sortAscending)},
      {C::SortDescending, onData(&DataWindow::sortDescending)},
      {C::Fit, [this] { showFitDialog(); }},
      {C::ClearFit, onSeries(ClearFitCommand)},
      {C::FitError,
       [this] {
         if (DataWindow* w = activeDataWindow()) FitErrorCommand(w->Series(), session_.Graph, session_);
       }},
      {C::ViewGraph, [this] { viewGraph(); }},
      {C::AutoScale, [this] { autoScale(); }},
      {C::Scale, [this] { showScaleDialog(); }},
      {C::Grid, [this] { showGridDialog(); }},
      {C::LogScale, [this] { showAndRedraw(logScale_); }},
      {C::GraphType, [this] { showGraphTypeDialog(); }},
      {C::MainTitles, [this] { showAndRedraw(mainTitles_); }},
      {C::XTitles, [this] { showAndRedraw(xTitles_); }},
      {C::YTitles, [this] { showAndRedraw(yTitles_); }},
      {C::SeriesTitles, [this] { showSeriesTitleDialog(); }},
      {C::FloatingTitles, [this] { showAndRedraw(floating_); }},
      {C::PrinterColor, [this] { PerSeriesLoop([this] { printColor_->ShowModal(); }, false); }},
      {C::DuplicateData, onData(&DataWindow::duplicate)},
      {C::DuplicateAndExtend, onData(&DataWindow::duplicateAndExtend)},
      {C::ToolBar, [this] { toggleToolBar(); }},
      {C::Preferences, [this] { showPreferences(); }},
      {C::TileVertically, [this] { tileVertically(); }},
      {C::TileHorizontally, [this] { tileHorizontally(); }},
      {C::Cascade, [this] { cascade(); }},
      {C::CloseAll, afterMenu(&MainFrame::closeAll)},
      {C::ClearAll, afterMenu(&MainFrame::clearAll)},
      {C::HelpOverview, [] { Plat().ShowHelp(200); }},
      {C::HelpGettingStarted, [] { Plat().ShowHelp(300); }},
      {C::HelpContents, [] { Plat().ShowHelp(100); }},
      {C::About, [this] { showAbout(); }},
  };
  for (const Spec& s : specs) {
    const CommandInfo& info = InfoOf(s.command);
    auto* a = new QAction(QString::fromUtf8(info.text), this);
    a->setObjectName(info.name);
    a->setProperty("HelpContext", info.help);
    connect(a, &QAction::triggered, this, [run = s.run] { run(); });
    actions_[static_cast<size_t>(s.command)] = a;
  }
  // The frame's shortcuts work in every child; the others in the children that have them.
  action(C::Open)->setShortcut(QKeySequence(Qt::Key_F3));
  action(C::Exit)->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  addActions({action(C::Open), action(C::Exit)});
  const std::pair<Command, QKeySequence> childKeys[] = {{C::CloseData, QKeySequence(Qt::ALT | Qt::Key_F3)},
                                                        {C::CloseText, QKeySequence(Qt::ALT | Qt::Key_F3)},
                                                        {C::Cut, QKeySequence(Qt::CTRL | Qt::Key_X)},
                                                        {C::Copy, QKeySequence(Qt::CTRL | Qt::Key_C)},
                                                        {C::Paste, QKeySequence(Qt::CTRL | Qt::Key_V)}};
  for (const auto& [c, key] : childKeys) {
    action(c)->setShortcut(key);
    action(c)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
}

QAction* MainFrame::Alias(Command c, const char* text) {
  QAction* target = action(c);
  auto* a = new QAction(QString::fromUtf8(text), this);
  a->setObjectName(target->objectName() + "Entry");
  a->setProperty("HelpContext", target->property("HelpContext"));
  connect(a, &QAction::triggered, target, &QAction::trigger);
  connect(target, &QAction::changed, a, [a, target] { a->setEnabled(target->isEnabled()); });
  return a;
}

void MainFrame::BuildMenus() {
  using C = Command;
  // A null entry is a separator.
  auto menu = [this](const QString& title, std::initializer_list<QAction*> entries) {
    auto* m = new QMenu(title, this);
    for (QAction* a : entries) {
      if (a)
        m->addAction(a);
      else
        m->addSeparator();
    }
    return m;
  };
  auto legend = [&](const char* title, QAction* x, QAction* series) {
    return menu(title, {action(C::MainTitles), x, action(C::YTitles), series, action(C::FloatingTitles)});
  };
  frameFile_ = menu("&File", {action(C::NewData), action(C::NewText), action(C::Open), action(C::Exit)});
  dataFile_ =
      menu("&File", {action(C::NewData), action(C::NewText), action(C::Open), action(C::SaveData), action(C::SaveGraph),
                     action(C::SaveBitmap), action(C::CloseData), nullptr, action(C::PrintData), action(C::PrintGraph),
                     action(C::PrintSetup), nullptr, action(C::Exit)});
  textFile_ = menu("&File", {action(C::NewData), action(C::NewText), action(C::Open), action(C::SaveText),
                             action(C::CloseText), action(C::PrintText), action(C::PrintSetup), action(C::Exit)});
  graphFile_ =
      menu("&File", {action(C::NewData), action(C::NewText), action(C::Open), Alias(C::SaveGraph, "&Save Graph"),
                     action(C::SaveBitmap), action(C::CloseGraph), nullptr, action(C::PrintData), action(C::PrintGraph),
                     action(C::PrintSetup), nullptr, action(C::Exit)});
  edit_ = menu("&Edit", {action(C::Cut), action(C::Copy), action(C::Paste)});
  math_ = menu("&Math", {action(C::Calculator), action(C::OperateOnCells), action(C::FillCells),
                         action(C::XYOperations), action(C::SortAscending), action(C::SortDescending)});
  regression_ = menu("&Regression", {action(C::Fit), action(C::ClearFit), action(C::FitError)});
  QMenu* graphLegend = legend("L&egend", action(C::XTitles), action(C::SeriesTitles));
  dataGraph_ = menu("&Graph", {action(C::ViewGraph), action(C::AutoScale), action(C::Scale), action(C::Grid),
                               action(C::LogScale), action(C::GraphType)});
  dataGraph_->addMenu(graphLegend);
  graphGraph_ = menu(
      "&Graph", {action(C::AutoScale), action(C::Scale), action(C::Grid), action(C::LogScale), action(C::GraphType)});
  graphGraph_->addMenu(graphLegend);
  graphGraph_->setProperty("HelpContext", 550);

  dataPopup_ = menu(QString(), {action(C::OperateOnCells), Alias(C::FillCells, "F&ill Cells"), action(C::XYOperations),
                                action(C::Fit), action(C::GraphType)});
  dataPopup_->addMenu(legend("&Legend", Alias(C::XTitles, "&X  Axis"), action(C::SeriesTitles)));
  for (QAction* a :
       {action(C::PrinterColor), action(C::DuplicateData), action(C::DuplicateAndExtend), action(C::SaveData)})
    dataPopup_->addAction(a);
  graphPopup_ = menu(QString(), {action(C::AutoScale), action(C::Scale), action(C::Grid), action(C::LogScale),
                                 action(C::GraphType), action(C::Fit)});
  graphPopup_->addMenu(legend("&Legend", action(C::XTitles), Alias(C::SeriesTitles, "S&eries")));
  graphPopup_->addAction(Alias(C::SaveGraph, "Sa&ve Graph"));
  graphPopup_->addAction(action(C::SaveBitmap));
  graphPopup_->setProperty("HelpContext", 550);

  prefs_ = menu("&Preferences", {action(C::ToolBar), action(C::Preferences)});
  window_ = new QMenu("&Window", this);
  connect(window_, &QMenu::aboutToShow, this, [this] {
    window_->clear();
    for (Command c : {C::TileVertically, C::TileHorizontally, C::Cascade, C::CloseAll, C::ClearAll})
      window_->addAction(action(c));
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
  help_ = menu("&Help",
               {action(C::HelpOverview), action(C::HelpGettingStarted), action(C::HelpContents), action(C::About)});
}

std::vector<std::pair<int, QMenu*>> MainFrame::childMenus(ChildClass c) const {
  switch (c) {
    case ChildClass::Data: return {{1, dataFile_}, {2, edit_}, {4, math_}, {5, regression_}, {7, dataGraph_}};
    case ChildClass::Text: return {{1, textFile_}, {2, edit_}};
    case ChildClass::Graph: return {{1, graphFile_}, {7, graphGraph_}};
    case ChildClass::None: break;
  }
  return {};
}

QMenu* MainFrame::popupMenu(ChildClass c) const {
  if (c == ChildClass::Data) return dataPopup_;
  if (c == ChildClass::Graph) return graphPopup_;
  return nullptr;
}

void MainFrame::updateMenus() {
  using C = Command;
  const bool dataActive = activeClass_ == ChildClass::Data && activeChild_;
  const bool text = activeClass_ == ChildClass::Text && activeChild_;
  const bool graph = activeClass_ == ChildClass::Graph && graph_;
  const bool anyData = !session_.DataWindows.empty();
  for (Command c :
       {C::SaveData, C::CloseData, C::SortAscending, C::SortDescending, C::OperateOnCells, C::FillCells,
        C::XYOperations, C::ClearFit, C::FitError, C::PrinterColor, C::DuplicateData, C::DuplicateAndExtend})
    action(c)->setEnabled(dataActive);
  for (Command c : {C::SaveText, C::CloseText, C::PrintText}) action(c)->setEnabled(text);
  action(C::Cut)->setEnabled(dataActive || text);
  action(C::CloseGraph)->setEnabled(graph_ != nullptr);
  // What draws or sets up the graph needs data; the per-series dialogs also a data window
  // or the graph window to start from.
  for (Command c : {C::AutoScale, C::Scale, C::Grid, C::LogScale, C::MainTitles, C::XTitles, C::YTitles,
                    C::FloatingTitles, C::PrintData, C::PrintGraph, C::SaveBitmap})
    action(c)->setEnabled(anyData);
  for (Command c : {C::GraphType, C::SeriesTitles, C::Fit}) action(c)->setEnabled(anyData && (dataActive || graph));
  const bool barShown = toolPanel_ && toolPanel_->parentWidget()->isEnabled();
  action(C::ToolBar)->setText(barShown ? "&Hide Tool Bar" : "&Show Tool Bar");
}

void MainFrame::RunAfterMenu(std::function<void()> command) {
  QMetaObject::invokeMethod(this, std::move(command), Qt::QueuedConnection);
}

void MainFrame::BuildToolBar() {
  using C = Command;
  auto* bar = new QToolBar("Tool Bar", this);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->toggleViewAction()->setVisible(false);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  toolPanel_ = new QWidget;
  toolPanel_->setObjectName("ToolPanel");
  toolPanel_->setFixedHeight(34);
  toolPanel_->setMinimumWidth(370);
  // Each button runs its command and shows its picture; Graph Scale and Graph Grid show the
  // graph first.
  struct B {
    int x;
    const char* hint;
    Command command;
    bool graphFirst;
  } buttons[] = {
      {6, "New Data", C::NewData, false},
      {39, "Open File", C::Open, false},
      {72, "Save Graph", C::SaveGraph, false},
      {105, "View Graph", C::ViewGraph, false},
      {138, "Graph Scale", C::Scale, true},
      {172, "Graph Grid", C::Grid, true},
      {205, "Calculator", C::Calculator, false},
      {238, "Copy", C::Copy, false},
      {271, "Paste", C::Paste, false},
      {304, "Tile Windows", C::TileVertically, false},
      {337, "Cascade Windows", C::Cascade, false},
  };
  for (const B& b : buttons) {
    auto* tb = new QToolButton(toolPanel_);
    tb->setGeometry(b.x, 4, 25, 25);
    tb->setIcon(CommandIcon(b.command));
    tb->setIconSize(QSize(21, 21));
    tb->setToolTip(b.hint);
    tb->setAutoRaise(true);
    connect(tb, &QToolButton::clicked, this, [this, c = b.command, graphFirst = b.graphFirst] {
      if (graphFirst) action(C::ViewGraph)->trigger();
      action(c)->trigger();
    });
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
  std::vector<std::pair<int, QMenu*>> menus = {{1, frameFile_}, {3, prefs_}, {15, window_}, {20, help_}};
  QMdiSubWindow* sub = mdi_->activeSubWindow();
  ChildClass shown = ChildClass::None;
  if (sub && sub->widget()) {
    if (qobject_cast<DataWindow*>(sub->widget()))
      shown = ChildClass::Data;
    else if (qobject_cast<TextWindow*>(sub->widget()))
      shown = ChildClass::Text;
    else if (sub->widget() == graph_)
      shown = ChildClass::Graph;
  }
  for (const auto& c : childMenus(shown)) {
    auto it = std::find_if(menus.begin(), menus.end(), [&](auto& m) { return m.first == c.first; });
    if (it != menus.end())
      it->second = c.second;
    else
      menus.push_back(c);
  }
  std::stable_sort(menus.begin(), menus.end(), [](auto& a, auto& b) { return a.first < b.first; });
  QMenuBar* bar = menuBar();
  bar->clear();
  for (const auto& m : menus) bar->addMenu(m.second);
  updateMenus();
}

QRect MainFrame::NewChildRect(int width, int height) const {
  // The last child that shows at its own place (not an icon, not maximised).
  const QMdiSubWindow* last = nullptr;
  for (const QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (!s->isMinimized() && !s->isMaximized()) last = s;
  QRect r(0, 0, width, height);
  if (last) {
    const int step = std::max(16, last->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, last));
    r.moveTopLeft(last->geometry().topLeft() + QPoint(step, step));
  }
  const QRect area = mdi_->viewport()->rect();
  if (!mdi_->isVisible() || area.isEmpty()) return r;  // a hidden frame has no size to keep to
  // Past the frame's edge the cascade starts again at the top-left corner, as Cascade does;
  // a window larger than the whole area is made smaller.
  if (!area.contains(r)) r.moveTopLeft(area.topLeft());
  return FitInto(r, area);
}

QMdiSubWindow* MainFrame::AddChild(QWidget* w, int width, int height) {
  const QRect place = NewChildRect(width, height);
  QMdiSubWindow* sub = mdi_->addSubWindow(w);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowTitle(w->windowTitle());
  connect(w, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
  sub->setGeometry(place);
  sub->show();
  // The area's own placement may have moved it; a child shown maximised keeps this place
  // for when it is restored.
  if (!sub->isMaximized() && sub->geometry() != place) sub->setGeometry(place);
  mdi_->setActiveSubWindow(sub);
  return sub;
}

DataWindow* MainFrame::CreateDataWindow() {
  auto* w = new DataWindow(session_, this);
  w->addActions({action(Command::Cut), action(Command::Copy), action(Command::Paste), action(Command::CloseData)});
  AddChild(w, 480, 350);
  updateMenus();
  return w;
}

void MainFrame::newData() {
  if (!CheckSeriesLimit(session_.DataWindows)) return;
  session_.NewRowCount = session_.Prefs.MaxDataIndex;
  CreateDataWindow();
  session_.DataWindows.SortByNumber();
}

void MainFrame::newText() {
  if (TextWindowCount() >= kMaxTextWindows) {
    Plat().Beep();
    Plat().MessageBox("Sorry the number of Text files is LIMITED to " + std::to_string(kMaxTextWindows) + ".",
                      MsgType::Error, MbOK);
    return;
  }
  auto* t = new TextWindow(this);
  t->addActions({action(Command::Cut), action(Command::Copy), action(Command::Paste), action(Command::CloseText)});
  textWindows_.push_back(t);
  AddChild(t, 435, 300);
}

void MainFrame::TextWindowDestroyed(QWidget* w) {
  textWindows_.erase(std::remove(textWindows_.begin(), textWindows_.end(), w), textWindows_.end());
  if (activeChild_ == w) {
    activeChild_ = nullptr;
    activeClass_ = ChildClass::None;
  }
  updateMenus();
}

void MainFrame::open() {
  FileDialogRequest req;
  req.filter = kOpenFilter;
  req.filterIndex = 2;
  req.mustExist = true;
  req.initialDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath().toStdString();
  const FileDialogResult r = Plat().OpenDialog(req);
  if (!r.accepted) return;
  openPath(r.path, r.filterIndex);
}

void MainFrame::openPath(const std::string& path, int filterIndex) {
  if (filterIndex == 3 || filterIndex == 4) {
    if (TextWindowCount() >= kMaxTextWindows) {
      newText();  // the limit's beep and message
      return;
    }
    newText();
    if (auto* t = qobject_cast<TextWindow*>(textWindows_.back())) t->Open(path);
    return;
  }
  const std::string ext = Upper4Ext(path);
  if (ext == ".PRN") {
    OpenDataFile(session_, path);
    RefreshAllGrids();
  } else if (ext == ".GRA") {
    if (!session_.DataWindows.empty() &&
        Plat().MessageBox(kDataLoss, MsgType::Warning, MbYes | MbAbort) != MsgResult::Yes)
      return;
    AfterGraphLoad(ReadGraphFile(session_, path));
  }
  updateMenus();
}

// After a graph file was read: the grids are refreshed, and a load that went through is drawn
// once; then a file that ended early says so over what it loaded.
void MainFrame::AfterGraphLoad(const GraphLoadResult& load) {
  RefreshAllGrids();
  if (!load) return;
  redrawGraphWindow();
  session_.GraphJustCreated = false;
  if (!load.warning.empty()) Plat().MessageBox(load.warning, MsgType::Warning, MbOK);
}

void MainFrame::openCommandLine(const QStringList& args) {
  if (args.isEmpty()) return;
  const QFileInfo fi(args.first());
  if (!fi.exists() || !fi.isFile()) return;  // not an existing file: ignored
  AfterGraphLoad(ReadGraphFile(session_, args.first().toStdString()));
}

void MainFrame::exitProgram() { close(); }

void MainFrame::showPreferences() {
  preferences_->ShowModal();
  redrawGraphWindow();
}

void MainFrame::toggleToolBar() {
  QWidget* bar = toolPanel_->parentWidget();
  const bool show = !bar->isEnabled();
  bar->setEnabled(show);
  bar->setVisible(show);
  updateMenus();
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
      if (sideBySide)
        shown[static_cast<size_t>(i)]->setGeometry(i * step, 0, step, area.height());
      else
        shown[static_cast<size_t>(i)]->setGeometry(0, i * step, area.width(), step);
    }
  }
  redrawGraphWindow();
  KeepChildrenInside();
}

void MainFrame::tileVertically() { Tile(true); }
void MainFrame::tileHorizontally() { Tile(false); }

// Cascades the children that are not minimised, from the bottom of the stack up, each a title
// bar's height lower and to the right of the one before.  Every window keeps its size, limited
// to the part of the frame below and right of its place.
void MainFrame::cascade() {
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
  redrawGraphWindow();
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

void MainFrame::closeAll() {
  if (session_.DataWindows.empty() && textWindows_.empty()) return;
  if (Plat().MessageBox(kDataLoss, MsgType::Warning, MbYes | MbAbort) == MsgResult::Yes) CloseAllWindows(true);
}

void MainFrame::clearAll() {
  if (!session_.DataWindows.empty() || !textWindows_.empty()) {
    if (Plat().MessageBox(kDataLoss, MsgType::Warning, MbYes | MbAbort) != MsgResult::Yes) return;
    CloseAllWindows(true);
  }
  ResetGraphSettings(session_.Graph);
  session_.GraphFileName = "NoName.gra";
  if (session_.GraphFileNameChanged) session_.GraphFileNameChanged();
  LoadPreferences(session_.ConfigPath, session_.Prefs);
}

void MainFrame::cut() {
  if (DataWindow* w = activeDataWindow())
    w->cutCells();
  else if (TextWindow* t = activeTextWindow())
    t->cut();
  else
    Plat().Beep();
}

void MainFrame::copy() {
  if (DataWindow* w = activeDataWindow())
    w->copyCells();
  else if (TextWindow* t = activeTextWindow())
    t->copy();
  else
    Plat().Beep();
}

void MainFrame::paste() {
  if (DataWindow* w = activeDataWindow())
    w->pasteCells();
  else if (TextWindow* t = activeTextWindow())
    t->paste();
  else
    Plat().Beep();
}

// Yes saves the graph first; cancelling that save dialog cancels the exit, so nothing is lost
// by a slip of the mouse.
bool MainFrame::mayClose() {
  if (session_.DataWindows.empty() && textWindows_.empty()) return true;
  const MsgResult r = Plat().MessageBox("Save && Exit [YES] -- No Save && Exit [NO] -- Cancel Exit [CANCEL]",
                                        MsgType::Confirmation, MbYes | MbNo | MbCancel);
  if (r == MsgResult::Cancel) return false;
  if (r == MsgResult::Yes && !session_.DataWindows.empty()) {
    if (!graph_) EnsureGraphWindow();
    redrawGraphWindow();
    if (!SaveGraphAs(session_)) return false;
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
  if (!mayClose()) {
    e->ignore();
    return;
  }
  session_.Closing = true;
  e->accept();
}

void MainFrame::EnsureGraphWindow() {
  if (graph_) {
    // To the front as it is: a maximised graph stays maximised; only an icon comes back.
    if (graphSub_) {
      if (graphSub_->isMinimized()) graphSub_->showNormal();
      graphSub_->raise();
      mdi_->setActiveSubWindow(graphSub_);
    }
    graph_->show();
    return;
  }
  if (session_.DataWindows.empty()) return;
  session_.GraphJustCreated = true;
  graph_ = new GraphWindow(session_, screen_, this);
  QPointer<QMdiSubWindow> sub = AddChild(graph_, session_.GraphWidth, session_.GraphHeight);
  // A new child comes up maximised while the frame is in maximised mode: the graph window
  // comes back as a normal window at its remembered place, title bar inside the frame.
  if (sub->isMaximized()) sub->showNormal();
  const QRect remembered(session_.GraphLeft, session_.GraphTop, session_.GraphWidth, session_.GraphHeight);
  sub->setGeometry(mdi_->isVisible() ? FitInto(remembered, mdi_->viewport()->rect()) : remembered);
  graphSub_ = sub;
  connect(sub, &QObject::destroyed, this, [this] {
    if (activeClass_ == ChildClass::Graph) {
      activeChild_ = nullptr;
      activeClass_ = ChildClass::None;
    }
    updateMenus();
  });
  updateMenus();
}

void MainFrame::CloseAllWindows(bool withText) {
  if (graphSub_) delete graphSub_;
  // Last in DataWindows first; nobody is asked.
  while (!session_.DataWindows.empty()) {
    DataWindow* f = DataForm(session_.DataWindows.back());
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

void MainFrame::RecordActiveChild(QWidget* child) {
  activeChild_ = child;
  if (qobject_cast<DataWindow*>(child))
    activeClass_ = ChildClass::Data;
  else if (qobject_cast<TextWindow*>(child))
    activeClass_ = ChildClass::Text;
  else if (child && child == graph_) {
    activeClass_ = ChildClass::Graph;
    session_.GraphJustCreated = false;
  } else
    activeClass_ = ChildClass::None;
  updateMenus();
}

void MainFrame::DataWindowDestroyed(QWidget* w) {
  if (activeChild_ == w) {
    activeChild_ = nullptr;
    activeClass_ = ChildClass::None;
  }
  updateMenus();
  if (!graph_ || session_.Closing) return;
  if (session_.DataWindows.empty()) {
    if (graphSub_) graphSub_->deleteLater();
  } else {
    redrawGraphWindow();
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
  for (SeriesRecord* s : session_.DataWindows)
    if (DataWindow* f = DataForm(s)) out.push_back(f);
  return out;
}

DataWindow* MainFrame::activeDataWindow() const {
  auto* w = activeClass_ == ChildClass::Data ? qobject_cast<DataWindow*>(activeChild_) : nullptr;
  if (w && !seriesFromGraph_)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && sub->isMinimized()) sub->showNormal();
  return w;
}

TextWindow* MainFrame::activeTextWindow() const {
  return activeClass_ == ChildClass::Text ? qobject_cast<TextWindow*>(activeChild_) : nullptr;
}

void MainFrame::RefreshAllGrids() {
  for (DataWindow* f : DataForms()) f->RefreshFromRecord();
}

void MainFrame::redrawGraphWindow() {
  if (graph_) graph_->Redraw();
}

void MainFrame::saveData(DataWindow* w) {
  w->grid()->SetEditing(false);
  SaveDataAs(w->Series(), session_);
  w->RefreshFromRecord();
}

void MainFrame::saveGraph() {
  if (session_.DataWindows.empty()) return;
  EnsureGraphWindow();
  redrawGraphWindow();
  SaveGraphAs(session_);
}

void MainFrame::saveBitmap() {
  if (!graph_) {
    EnsureGraphWindow();
    redrawGraphWindow();
  }
  if (graph_) graph_->SaveBitmapAs();
}

void MainFrame::showCalculator() { calc_->ShowCalculator(); }

void MainFrame::viewGraph() {
  EnsureGraphWindow();
  redrawGraphWindow();
}

// A floating-point fault in one axis abandons the command.
void MainFrame::autoScale() {
  // The graph window's command leaves the right axis alone.
  const int axes = activeClass_ == ChildClass::Graph ? 2 : 3;
  for (int i = 0; i < axes; ++i)
    if (AutoScale(session_.Graph, session_.DataWindows, AllAxes[static_cast<size_t>(i)]).Fault) break;
  if (activeClass_ == ChildClass::Graph) {
    redrawGraphWindow();
    return;
  }
  EnsureGraphWindow();
  redrawGraphWindow();
}

void MainFrame::showScaleDialog() {
  scale_->ShowModal();
  redrawGraphWindow();
}

void MainFrame::showGridDialog() {
  grid_->ShowModal();
  redrawGraphWindow();
}

void MainFrame::showAndRedraw(GraphDialog* dialog) {
  dialog->ShowModal();
  redrawGraphWindow();
}

void MainFrame::printSetup() { PrintSetupCommand(); }
void MainFrame::printData() { PrintDataCommand(session_); }

void MainFrame::printGraph() {
  EnsureGraphWindow();
  PrintGraphCommand(session_, graph_);
}

void MainFrame::showAbout() {
  AboutBox about(this);
  RunModal(about);
  redrawGraphWindow();
}

void MainFrame::perSeries(const std::function<void()>& showDialog, bool redrawAfter) {
  if (activeClass_ == ChildClass::Graph)
    GraphSeriesStepping(showDialog);
  else
    PerSeriesLoop(showDialog, redrawAfter);
}

void MainFrame::showGraphTypeDialog() {
  perSeries([this] { graphType_->ShowModal(); }, true);
}

void MainFrame::showSeriesTitleDialog() {
  perSeries([this] { seriesTitles_->ShowModal(); }, true);
}

void MainFrame::showFitDialog() {
  perSeries([this] { showFitForActive(); }, true);
}

void MainFrame::showFitForActive() {
  if (DataWindow* w = activeDataWindow()) {
    w->grid()->SetEditing(false);
    fit_->ShowModal(w->Series());
  }
}

// The fit dialog's loop may step on to other series with its "Next"; the graph type dialog
// goes on with the series it showed, so that data window is made active again.
bool MainFrame::runFitDialogFor(SeriesRecord& s) {
  const int n = s.SeriesNumber;
  if (!MakeSeriesCurrent(n)) return false;
  PerSeriesLoop([this] { showFitForActive(); }, true);
  // The loop may have stepped on; s is still open (the dialogs are modal).
  const auto& open = session_.DataWindows;
  if (std::find(open.begin(), open.end(), &s) == open.end()) return false;
  MakeSeriesCurrent(n);
  return s.HasFit;
}

// The cell-math dialogs work on the active data window, the editor switched off first.
void MainFrame::showCellMathDialog(CellMathDialog* dialog) {
  PerSeriesLoop(
      [this, dialog] {
        if (DataWindow* w = activeDataWindow()) {
          w->grid()->SetEditing(false);
          dialog->ShowModal(*w);
        }
      },
      true);
}

void MainFrame::showOperateOnCellsDialog() {
  if (calc_->isVisible()) calc_->close();
  showCellMathDialog(operate_);
}

void MainFrame::showFillDialog() { showCellMathDialog(fill_); }
void MainFrame::showXYOperationsDialog() { showCellMathDialog(xy_); }

// The loop keeps its own count of the series it is at: the window that the frame records as
// active may change under a dialog (the frame is activated again as a dialog closes).
void MainFrame::PerSeriesLoop(const std::function<void()>& showDialog, bool redrawAfter) {
  auto* first = qobject_cast<DataWindow*>(activeClass_ == ChildClass::Data ? activeChild_ : nullptr);
  int n = first ? first->Series().SeriesNumber : 0;
  for (int guard = 0; guard < 10000; ++guard) {
    showDialog();
    if (!session_.NextSeriesRequested) break;
    session_.NextSeriesRequested = false;
    if (n == 0 || !MakeSeriesCurrent(n = session_.DataWindows.NextUsedNumber(n))) break;
  }
  if (redrawAfter) redrawGraphWindow();
}

// From the graph window the dialogs work on each series in turn while the graph stays in
// front as it is (a maximised graph too), so that every choice can be seen drawn.
void MainFrame::GraphSeriesStepping(const std::function<void()>& showDialog) {
  int n = 0;
  for (int k = 1; k <= MaxSeries && n == 0; ++k)
    if (session_.DataWindows.NumberInUse(k)) n = k;
  if (n == 0) return;
  {
    const QScopedValueRollback<bool> fromGraph(seriesFromGraph_, true);
    for (int guard = 0; guard < 10000; ++guard) {
      if (!MakeSeriesCurrent(n)) break;
      showDialog();
      if (!session_.NextSeriesRequested) break;
      session_.NextSeriesRequested = false;
      n = session_.DataWindows.NextUsedNumber(n);
    }
  }
  // Back to the graph window, then draw.
  if (graphSub_) {
    if (mdi_->currentSubWindow() != graphSub_) mdi_->setActiveSubWindow(graphSub_);
    RecordActiveChild(graph_);
  }
  redrawGraphWindow();
}

bool MainFrame::MakeSeriesCurrent(int n) {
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

GraphWindow* MainFrame::graphWindow() const { return graph_; }

void MainFrame::ChildDestroyed(QWidget* child) {
  if (std::find(textWindows_.begin(), textWindows_.end(), child) != textWindows_.end())
    TextWindowDestroyed(child);
  else
    DataWindowDestroyed(child);
}

// A data window's menu runs on the data window it was opened in, which is made the active
// child first.
void MainFrame::PopupMenuRequested(QWidget* child, QPoint globalPos) {
  if (qobject_cast<DataWindow*>(child)) {
    RecordActiveChild(child);
    dataPopup_->exec(globalPos);
  } else if (child && child == graph_) {
    graphPopup_->popup(globalPos);
  }
}

void MainFrame::GraphRegionClicked(GraphClick region) {
  switch (region) {
    case GraphClick::Scale: showScaleDialog(); break;
    case GraphClick::MainTitles: showAndRedraw(mainTitles_); break;
    case GraphClick::XTitles: showAndRedraw(xTitles_); break;
    case GraphClick::YTitles: showAndRedraw(yTitles_); break;
    case GraphClick::SeriesTitles: showSeriesTitleDialog(); break;
    case GraphClick::Nothing:
    case GraphClick::Redraw: break;
  }
}
