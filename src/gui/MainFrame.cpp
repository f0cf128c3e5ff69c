/*
 * The MDI main window. It owns the graph screen, the child-window manager and the frame dialogs,
 * and builds one QAction per Command, from which the menus, pop-ups and tool bar are assembled. On
 * each sub-window activation the menu bar is rebuilt: the frame's File, Preferences, Window and
 * Help, with the active child's menus replacing or joining them by group number, then UpdateMenus
 * enables entries by what is active and whether the document has series. Commands that change the
 * document run inside an UndoScope. Those that may close windows are queued with RunAfterMenu, and
 * closing goes through MayClose.
 */
#include "gui/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "axes/Scaling.h"
#include "base/Notice.h"
#include "base/PathText.h"
#include "base/Platform.h"
#include "files/Config.h"
#include "files/DataFile.h"
#include "files/GraphFile.h"
#include "files/RecentFiles.h"
#include "gui/DataWindow.h"
#include "gui/DesktopRecent.h"
#include "gui/GraphWindow.h"
#include "gui/HelpKey.h"
#include "gui/Printing.h"
#include "gui/StartUp.h"
#include "gui/TextWindow.h"
#include "operations/FitCommands.h"
#include "qtplatform/HelpTopicProperty.h"
#include "qtplatform/ModalDialogs.h"
#include "qtplatform/WindowGeometry.h"
#include "series/DataWindowOps.h"
#include "session/Session.h"
#include "session/SessionFiles.h"

namespace {
// The cap on open text windows, checked by NewText and before OpenPath opens a file as text.
constexpr int kMaxTextWindows = 10;
// Description and pattern pairs. The filter index is counted from 1 in this order: 1 data, 2
// graph, 3 text, 4 any file; OpenPath treats 3 and 4 alike as text.
const char* const kOpenFilter = "Data File|*.prn|Graph File|*.gra|Text File|*.txt|Any File as Text|*.*";
const char* const kDataLoss = "Possible data loss. Continue?";

// Looks only at the file-name part, so dots in folder names are ignored. It takes the last dot and
// at most three characters after it, upper-cased: "run.prn" gives ".PRN", "notes.markdown" gives
// ".MAR", and a name with no dot gives "".
std::string Upper4Ext(const std::string& path) {
  const std::string name = FileNamePart(path);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return std::string();
  return UpperCase(name.substr(dot, 4));
}

// A file a drop may open: graph and data files, and text of any kind.
bool OpensAsText(const QString& path) {
  // The MIME database judges by name and content. Any type derived from text/plain counts, so
  // source files and other plain text open too.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
  return type.inherits(QStringLiteral("text/plain"));
}
}  // namespace

// The "*" marks unsaved changes. With no file name or the default "NoName.gra", the title is the
// program name alone. Otherwise the file-name part leads, e.g. "/data/run.gra" with changes gives
// "run.gra*" followed by a dash and the program name.
QString FrameTitle(const std::string& graphFileName, bool unsavedChanges) {
  const QString mark = unsavedChanges ? QStringLiteral("*") : QString();
  if (graphFileName.empty() || graphFileName == "NoName.gra") return mark + QStringLiteral("Zorbel Graphics");
  return QString::fromStdString(FileNamePart(graphFileName)) + mark + QStringLiteral(" \u2014 Zorbel Graphics");
}

// The order matters. The MDI area comes before the child manager that uses it. The actions must
// exist before History.Changed is set, since UndoChanged updates them, and before the menus and
// tool bar that hold them. The dialogs come after children_, which they receive.
MainFrame::MainFrame(Session& session, QWidget* parent) : QMainWindow(parent), session_(session), screen_(session) {
  setObjectName("MDIMainF");
  setWindowTitle(FrameTitle(session_.Doc.GraphFileName, false));
  setAcceptDrops(true);
  QApplication::setWindowIcon(ProgramIcon());
  SetHelpTopic(this, HelpTopic::Contents);
  mdi_ = new QMdiArea(this);
  // Parented to the frame, so it goes with it. It installs its own application-wide filter.
  new HelpKey(this, mdi_);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Activating the next or previous child cycles through the children in the order they were
  // created.
  mdi_->setActivationOrder(QMdiArea::CreationOrder);
  setCentralWidget(mdi_);
  ChildHost* host = this;
  // The children reach the frame through this host pointer. ChildCreated hands each new child to
  // GiveKeys for its keys.
  children_ = std::make_unique<ChildWindows>(session_, mdi_, screen_, host);
  connect(children_.get(), &ChildWindows::ChildCreated, this, &MainFrame::GiveKeys);
  connect(children_.get(), &ChildWindows::ChildrenChanged, this, &MainFrame::UpdateMenus);
  connect(children_.get(), &ChildWindows::GraphFileNameChanged, this, &MainFrame::UpdateTitle);
  // A null sub, when no child is active, still re-merges, leaving the frame's own menus.
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    if (sub && sub->widget()) children_->RecordActiveChild(sub->widget());
    MergeMenus();
  });

  PrepareSession(session_);
  session_.History.Attach(session_);
  BuildActions();
  // Set only after BuildActions, because UndoChanged sets the text and state of the Undo and Redo
  // actions.
  session_.History.Changed = [this] { UndoChanged(); };
  BuildMenus();
  BuildToolBar();
  screen_.Setup();
  dialogs_ = std::make_unique<FrameDialogs>(session_, this, *children_);

  // The default height adds the menu bar's height and 34, the tool panel's fixed height, to 390.
  resize(596, 390 + menuBar()->sizeHint().height() + 34);
  int32_t w = 0, h = 0;
  // A stored size is used only when both sides are positive; otherwise the default stays.
  if (LoadWindowSize(session_.ConfigPath, w, h) && w > 0 && h > 0) resize(w, h);
  Tell(Plat(), LoadPreferences(session_.ConfigPath, session_.Prefs));
  // A stored size larger than the screen (a damaged or foreign configuration file) is cut
  // to the screen's available area; the frame is centred there with its title bar on screen.
  const QRect area = AvailableScreenArea(this);
  // An empty area, with no screen known, leaves size and place alone. Otherwise the frame's centre
  // goes to the area's centre: for an area of 1920 by 1080 at 0,0 and a frame of 800 by 600, that
  // is move(960 - 400, 540 - 300) = (560, 240), give or take a pixel of rect rounding.
  if (!area.isEmpty()) {
    resize(size().boundedTo(area.size()));
    move(area.center() - rect().center());
  }
  MergeMenus();
}

// The children go while the frame is whole: each tells it of its end.
MainFrame::~MainFrame() {
  // The history is cut loose before the children close, so their closing reaches no UndoChanged on
  // a frame being destroyed.
  session_.History.Changed = nullptr;
  session_.History.Detach();
  // Write the preferences and the frame size for the next run.
  Tell(Plat(), SavePreferences(session_.ConfigPath, session_.Prefs, width(), height()));
  children_->CloseAll(true);
}

// Connected to ChildCreated. A child gets the frame's actions whose keys use
// WidgetWithChildrenShortcut, so those keys work only inside children of that kind. A text
// window's editor also updates Undo and Redo as its own undo state changes.
void MainFrame::GiveKeys(QWidget* child, ChildClass kind) {
  using C = Command;
  switch (kind) {
    case ChildClass::Data:
      child->addActions({Action(C::Cut), Action(C::Copy), Action(C::Paste), Action(C::CloseData), Action(C::SaveData)});
      break;
    case ChildClass::Text:
      child->addActions({Action(C::Cut), Action(C::Copy), Action(C::Paste), Action(C::CloseText), Action(C::SaveText)});
      if (auto* t = qobject_cast<TextWindow*>(child)) {
        connect(t->Editor(), &QPlainTextEdit::undoAvailable, this, [this] { UpdateUndoActions(); });
        connect(t->Editor(), &QPlainTextEdit::redoAvailable, this, [this] { UpdateUndoActions(); });
      }
      break;
    // The graph window gets only the Ctrl+S alias that saves the graph.
    case ChildClass::Graph: child->addAction(saveGraphEntry_); break;
    case ChildClass::None: break;
  }
}

void MainFrame::BuildActions() {
  using C = Command;
  struct Spec {
    Command command;
    std::function<void()> run;
  };

  // Commands that may close windows run once the menu that asked for them has returned; a
  // change they make is one undo step.
  auto afterMenu = [this](void (MainFrame::*fn)(), Command c) {
    return [this, fn, c] {
      RunAfterMenu([this, fn, c] {
        if (const char* change = ChangeName(c)) {
          UndoScope step(session_.History, change);
          (this->*fn)();
        } else {
          (this->*fn)();
        }
      });
    };
  };
  // onData, onSeries and onText run on the active child of their kind and do nothing when there is
  // none.
  auto onData = [this](void (DataWindow::*fn)()) {
    return [this, fn] {
      if (DataWindow* w = children_->ActiveDataWindow()) (w->*fn)();
    };
  };
  auto onSeries = [this](void (*fn)(SeriesRecord&, const DocumentObserver&)) {
    return [this, fn] {
      if (DataWindow* w = children_->ActiveDataWindow()) fn(w->Series(), session_);
    };
  };
  auto onText = [this](void (TextWindow::*fn)()) {
    return [this, fn] {
      if (TextWindow* t = children_->ActiveTextWindow()) (t->*fn)();
    };
  };
  const Spec specs[] = {
      {C::NewData, [this] { NewData(); }},
      {C::NewText, [this] { NewText(); }},
      {C::Open, afterMenu(&MainFrame::Open, C::Open)},
      {C::SaveData,
       [this] {
         if (DataWindow* w = children_->ActiveDataWindow()) SaveData(w);
       }},
      {C::SaveGraph, [this] { SaveGraph(); }},
      {C::SaveBitmap, [this] { SaveBitmap(); }},
      {C::SaveText,
       [this] {
         TextWindow* t = children_->ActiveTextWindow();
         if (!t) return;
         // SaveText returns the saved path, empty when nothing was saved. The dialog folder and
         // the recent lists are updated only on a save.
         const std::string saved = t->SaveText(DialogFolder(session_));
         if (!saved.empty()) {
           RememberDialogFolder(session_, saved);
           RememberFile(saved);
         }
       }},
      {C::CloseData, onData(&DataWindow::CloseData)},
      {C::CloseText, onText(&TextWindow::CloseText)},
      {C::CloseGraph,
       [this] {
         if (GraphWindow* g = children_->Graph()) g->CloseGraph();
       }},
      {C::PrintData, [this] { PrintData(); }},
      {C::PrintGraph, [this] { PrintGraph(); }},
      {C::PrintText,
       [this] {
         if (TextWindow* t = children_->ActiveTextWindow()) PrintTextCommand(t->Lines(), Printer());
       }},
      {C::PrintSetup, [this] { PrintSetup(); }},
      {C::Exit, afterMenu(&MainFrame::ExitProgram, C::Exit)},
      {C::Undo, [this] { UndoOrRedo(false); }},
      {C::Redo, [this] { UndoOrRedo(true); }},
      {C::Cut, [this] { Cut(); }},
      {C::Copy, [this] { Copy(); }},
      {C::Paste, [this] { Paste(); }},
      {C::Calculator, [this] { dialogs_->ShowCalculator(); }},
      {C::OperateOnCells, [this] { dialogs_->ShowOperateOnCells(); }},
      {C::FillCells, [this] { dialogs_->ShowFill(); }},
      {C::XYOperations, [this] { dialogs_->ShowXYOperations(); }},
      {C::SortAscending, onData(&DataWindow::SortAscending)},
      {C::SortDescending, onData(&DataWindow::SortDescending)},
      {C::Fit, [this] { dialogs_->ShowFit(); }},
      {C::ClearFit, onSeries(ClearFitCommand)},
      {C::FitError,
       [this] {
         if (DataWindow* w = children_->ActiveDataWindow()) FitErrorCommand(w->Series(), session_.Doc.Graph, session_);
       }},
      {C::ViewGraph, [this] { ViewGraph(); }},
      {C::AutoScale, [this] { AutoScale(); }},
      {C::Scale, [this] { dialogs_->ShowScale(); }},
      {C::Grid, [this] { dialogs_->ShowGrid(); }},
      {C::LogScale, [this] { dialogs_->ShowLogScale(); }},
      {C::GraphType, [this] { dialogs_->ShowGraphType(); }},
      {C::MainTitles, [this] { dialogs_->ShowMainTitles(); }},
      {C::XTitles, [this] { dialogs_->ShowXTitles(); }},
      {C::YTitles, [this] { dialogs_->ShowYTitles(); }},
      {C::SeriesTitles, [this] { dialogs_->ShowSeriesTitles(); }},
      {C::FloatingTitles, [this] { dialogs_->ShowFloatingTitles(); }},
      {C::PrinterColor, [this] { dialogs_->ShowPrinterColor(); }},
      {C::DuplicateData, onData(&DataWindow::Duplicate)},
      {C::DuplicateAndExtend, onData(&DataWindow::DuplicateAndExtend)},
      {C::ToolBar, [this] { ToggleToolBar(); }},
      {C::Preferences, [this] { dialogs_->ShowPreferences(); }},
      {C::TileVertically, [this] { children_->Tile(true); }},
      {C::TileHorizontally, [this] { children_->Tile(false); }},
      {C::Cascade, [this] { children_->Cascade(); }},
      {C::CloseAll, afterMenu(&MainFrame::CloseAll, C::CloseAll)},
      {C::ClearAll, afterMenu(&MainFrame::ClearAll, C::ClearAll)},
      {C::HelpOverview, [] { Plat().ShowHelp(HelpTopic::Overview); }},
      {C::HelpGettingStarted, [] { Plat().ShowHelp(HelpTopic::GettingStarted); }},
      {C::HelpContents, [] { Plat().ShowHelp(HelpTopic::Contents); }},
      {C::About, [this] { dialogs_->ShowAbout(); }},
  };
  for (const Spec& s : specs) {
    const CommandInfo& info = InfoOf(s.command);
    auto* a = new QAction(QString::fromUtf8(info.text), this);
    a->setObjectName(info.name);
    SetHelpTopic(a, info.help);
    // These four are the commands made with afterMenu, which opens their UndoScope itself, so they
    // are not wrapped again here. A command moved to afterMenu must be added to this list too.
    const bool deferred = s.command == C::Open || s.command == C::Exit || s.command == C::CloseAll ||
                          s.command == C::ClearAll;
    // Each other command with a change name is one undo step per trigger. ChangesSeriesBySeries
    // tells the scope whether the change goes series by series.
    if (const char* change = ChangeName(s.command); change && !deferred)
      connect(a, &QAction::triggered, this, [this, run = s.run, change, bySeries = ChangesSeriesBySeries(s.command)] {
        UndoScope step(session_.History, change, bySeries);
        run();
      });
    else
      connect(a, &QAction::triggered, this, [run = s.run] { run(); });
    // actions_ is indexed by the command's value, which is how Action finds them.
    actions_[static_cast<size_t>(s.command)] = a;
  }
  // The frame's shortcuts work in every child; the others in the children that have them.
  // The menus show the first key of each: the desktop's usual one (Ctrl+O, Ctrl+Q), the
  // program's own (F3, Alt+F4) working as well.
  Action(C::Open)->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_O), QKeySequence(Qt::Key_F3)});
  Action(C::Exit)->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::ALT | Qt::Key_F4)});
  Action(C::Undo)->setShortcut(QKeySequence::Undo);
  Action(C::Redo)->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  // Added to the frame itself, so these keys work whenever the frame's window is active, whichever
  // child has focus.
  addActions({Action(C::Open), Action(C::Exit), Action(C::Undo), Action(C::Redo)});
  // F1 shows the help of the window it is pressed in (HelpKey), the contents over the bare
  // frame; the menu shows the key at Contents, and the key itself stays with HelpKey.
  Action(C::HelpContents)->setShortcut(QKeySequence(Qt::Key_F1));
  Action(C::HelpContents)->setShortcutContext(Qt::WidgetShortcut);
  // Ctrl+S saves what the window it is pressed in holds: its series, its text (and, in the
  // graph window, the graph: BuildMenus).
  const std::pair<Command, QKeySequence> childKeys[] = {{C::CloseData, QKeySequence(Qt::ALT | Qt::Key_F3)},
                                                        {C::CloseText, QKeySequence(Qt::ALT | Qt::Key_F3)},
                                                        {C::SaveData, QKeySequence(Qt::CTRL | Qt::Key_S)},
                                                        {C::SaveText, QKeySequence(Qt::CTRL | Qt::Key_S)},
                                                        {C::Cut, QKeySequence(Qt::CTRL | Qt::Key_X)},
                                                        {C::Copy, QKeySequence(Qt::CTRL | Qt::Key_C)},
                                                        {C::Paste, QKeySequence(Qt::CTRL | Qt::Key_V)}};
  // With WidgetWithChildrenShortcut a key works only inside the widgets the action was added to,
  // i.e. the children GiveKeys gave it to. So Ctrl+S saves a series in a data window and the text
  // in a text window, and the two Ctrl+S actions never meet in one widget.
  for (const auto& [c, key] : childKeys) {
    Action(c)->setShortcut(key);
    Action(c)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
}

// Gives a command a second entry with its own text, accelerator or key. Triggering it triggers the
// target, and it follows the target's enabled state only, not its text or check state. Its object
// name is the target's plus "Entry", and it takes the target's help topic.
QAction* MainFrame::Alias(Command c, const char* text) {
  QAction* target = Action(c);
  auto* a = new QAction(QString::fromUtf8(text), this);
  a->setObjectName(target->objectName() + "Entry");
  SetHelpTopic(a, OwnHelpTopic(target));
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
  // The X Titles and Series Titles entries are parameters, so a pop-up can put in aliases with
  // other accelerators.
  auto legend = [&](const char* title, QAction* x, QAction* series) {
    return menu(title, {Action(C::MainTitles), x, Action(C::YTitles), series, Action(C::FloatingTitles)});
  };
  frameFile_ = menu("&File", {Action(C::NewData), Action(C::NewText), Action(C::Open), Action(C::Exit)});
  dataFile_ =
      menu("&File", {Action(C::NewData), Action(C::NewText), Action(C::Open), Action(C::SaveData), Action(C::SaveGraph),
                     Action(C::SaveBitmap), Action(C::CloseData), nullptr, Action(C::PrintData), Action(C::PrintGraph),
                     Action(C::PrintSetup), nullptr, Action(C::Exit)});
  textFile_ = menu("&File", {Action(C::NewData), Action(C::NewText), Action(C::Open), Action(C::SaveText),
                             Action(C::CloseText), Action(C::PrintText), Action(C::PrintSetup), Action(C::Exit)});
  // The graph window's Save Graph carries Ctrl+S; the data window's Save Graph does not, as
  // there the key saves the series.
  saveGraphEntry_ = Alias(C::SaveGraph, "&Save Graph");
  saveGraphEntry_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  saveGraphEntry_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  graphFile_ =
      menu("&File", {Action(C::NewData), Action(C::NewText), Action(C::Open), saveGraphEntry_,
                     Action(C::SaveBitmap), Action(C::CloseGraph), nullptr, Action(C::PrintData), Action(C::PrintGraph),
                     Action(C::PrintSetup), nullptr, Action(C::Exit)});
  // File ▸ Recent Files follows Open in every File menu.
  recent_ = new QMenu("Recent &Files", this);
  recent_->setObjectName("recentFiles");
  SetHelpTopic(recent_, HelpTopic::Files);
  connect(recent_, &QMenu::aboutToShow, this, &MainFrame::FillRecentFilesMenu);
  // The same Recent Files menu goes into all four File menus, right after Open. If Open were last,
  // items.value gives nullptr and insertMenu appends at the end.
  for (QMenu* file : {frameFile_, dataFile_, textFile_, graphFile_}) {
    const QList<QAction*> items = file->actions();
    file->insertMenu(items.value(items.indexOf(Action(C::Open)) + 1), recent_);
  }
  edit_ = menu("&Edit", {Action(C::Undo), Action(C::Redo), nullptr, Action(C::Cut), Action(C::Copy), Action(C::Paste)});
  math_ = menu("&Math", {Action(C::Calculator), Action(C::OperateOnCells), Action(C::FillCells),
                         Action(C::XYOperations), Action(C::SortAscending), Action(C::SortDescending)});
  regression_ = menu("&Regression", {Action(C::Fit), Action(C::ClearFit), Action(C::FitError)});
  // One Legend menu is shared by the data window's and the graph window's Graph menus.
  QMenu* graphLegend = legend("L&egend", Action(C::XTitles), Action(C::SeriesTitles));
  dataGraph_ = menu("&Graph", {Action(C::ViewGraph), Action(C::AutoScale), Action(C::Scale), Action(C::Grid),
                               Action(C::LogScale), Action(C::GraphType)});
  dataGraph_->addMenu(graphLegend);
  graphGraph_ = menu(
      "&Graph", {Action(C::AutoScale), Action(C::Scale), Action(C::Grid), Action(C::LogScale), Action(C::GraphType)});
  graphGraph_->addMenu(graphLegend);
  SetHelpTopic(graphGraph_, HelpTopic::Graph);

  dataPopup_ = menu(QString(), {Action(C::OperateOnCells), Alias(C::FillCells, "F&ill Cells"), Action(C::XYOperations),
                                Action(C::Fit), Action(C::GraphType)});
  dataPopup_->addMenu(legend("&Legend", Alias(C::XTitles, "&X  Axis"), Action(C::SeriesTitles)));
  for (QAction* a :
       {Action(C::PrinterColor), Action(C::DuplicateData), Action(C::DuplicateAndExtend), Action(C::SaveData)})
    dataPopup_->addAction(a);
  graphPopup_ = menu(QString(), {Action(C::AutoScale), Action(C::Scale), Action(C::Grid), Action(C::LogScale),
                                 Action(C::GraphType), Action(C::Fit)});
  graphPopup_->addMenu(legend("&Legend", Action(C::XTitles), Alias(C::SeriesTitles, "S&eries")));
  // The pop-up's Save Graph is a separate alias without the Ctrl+S that saveGraphEntry_ carries.
  graphPopup_->addAction(Alias(C::SaveGraph, "Sa&ve Graph"));
  graphPopup_->addAction(Action(C::SaveBitmap));
  SetHelpTopic(graphPopup_, HelpTopic::Graph);

  prefs_ = menu("&Preferences", {Action(C::ToolBar), Action(C::Preferences)});
  window_ = new QMenu("&Window", this);
  // Rebuilt on every showing: the fixed commands, then one numbered, checkable entry per
  // sub-window, with the active one checked. Choosing an entry activates that sub-window.
  connect(window_, &QMenu::aboutToShow, this, [this] {
    window_->clear();
    for (Command c : {C::TileVertically, C::TileHorizontally, C::Cascade, C::CloseAll, C::ClearAll})
      window_->addAction(Action(c));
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
  // Fills the Window menu once now, so it has entries before it is first opened.
  emit window_->aboutToShow();
  help_ = menu("&Help",
               {Action(C::HelpOverview), Action(C::HelpGettingStarted), Action(C::HelpContents), Action(C::About)});
}

// The numbers are menu-bar groups for MergeMenus. Group 1 replaces the frame's File; the others
// join by number. A data window thus gives File 1, Edit 2, Preferences 3, Math 4, Regression 5,
// Graph 7, Window 15, Help 20.
std::vector<std::pair<int, QMenu*>> MainFrame::ChildMenus(ChildClass c) const {
  switch (c) {
    case ChildClass::Data: return {{1, dataFile_}, {2, edit_}, {4, math_}, {5, regression_}, {7, dataGraph_}};
    case ChildClass::Text: return {{1, textFile_}, {2, edit_}};
    case ChildClass::Graph: return {{1, graphFile_}, {7, graphGraph_}};
    case ChildClass::None: break;
  }
  return {};
}

// Only data and graph windows have a pop-up menu; other kinds get nullptr.
QMenu* MainFrame::PopupMenu(ChildClass c) const {
  if (c == ChildClass::Data) return dataPopup_;
  if (c == ChildClass::Graph) return graphPopup_;
  return nullptr;
}

void MainFrame::UpdateMenus() {
  using C = Command;
  const ChildClass active = children_->ActiveChild() ? children_->ActiveChildClass() : ChildClass::None;
  const bool dataActive = active == ChildClass::Data;
  const bool text = active == ChildClass::Text;
  // Graph-dependent entries need both a graph child active and the graph window existing.
  const bool graph = children_->ActiveChildClass() == ChildClass::Graph && children_->Graph();
  const bool anyData = !session_.Doc.Series.empty();
  for (Command c :
       {C::SaveData, C::CloseData, C::SortAscending, C::SortDescending, C::OperateOnCells, C::FillCells,
        C::XYOperations, C::ClearFit, C::FitError, C::PrinterColor, C::DuplicateData, C::DuplicateAndExtend})
    Action(c)->setEnabled(dataActive);
  for (Command c : {C::SaveText, C::CloseText, C::PrintText}) Action(c)->setEnabled(text);
  // Cut is enabled only with a data or text window active. Copy and Paste stay enabled and beep
  // when there is nothing to act on.
  Action(C::Cut)->setEnabled(dataActive || text);
  Action(C::CloseGraph)->setEnabled(children_->Graph() != nullptr);
  // What draws or sets up the graph needs data; the per-series dialogs also a data window
  // or the graph window to start from.
  for (Command c : {C::AutoScale, C::Scale, C::Grid, C::LogScale, C::MainTitles, C::XTitles, C::YTitles,
                    C::FloatingTitles, C::PrintData, C::PrintGraph, C::SaveBitmap})
    Action(c)->setEnabled(anyData);
  // These need data and also a data or graph window to start from, since they work per series.
  for (Command c : {C::GraphType, C::SeriesTitles, C::Fit}) Action(c)->setEnabled(anyData && (dataActive || graph));
  UpdateUndoActions();
  // The bar's enabled state is the shown flag that ToggleToolBar keeps, and the entry's text
  // follows it.
  const bool barShown = toolPanel_ && toolPanel_->parentWidget()->isEnabled();
  Action(C::ToolBar)->setText(barShown ? "&Hide Tool Bar" : "&Show Tool Bar");
}

// A queued invocation runs the command from the event loop, after the current handler and any menu
// exec have returned. A command that closes windows therefore never closes the one whose menu is
// still running.
void MainFrame::RunAfterMenu(std::function<void()> command) {
  QMetaObject::invokeMethod(this, std::move(command), Qt::QueuedConnection);
}

void MainFrame::BuildToolBar() {
  using C = Command;
  // Fixed in place, with no floating, no entry in the toolbar context menu and no context menu of
  // its own. Only the Preferences menu's Tool Bar entry hides or shows it.
  auto* bar = new QToolBar("Tool Bar", this);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->toggleViewAction()->setVisible(false);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  toolPanel_ = new QWidget;
  toolPanel_->setObjectName("ToolPanel");
  toolPanel_->setFixedHeight(34);
  // The buttons are placed by hand inside the 34-pixel panel, each 25 square at y 4. The last
  // starts at 337 and ends at 362, within the minimum width of 370.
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
    tb->setIconSize(QSize(21, 21));
    tb->setToolTip(b.hint);
    tb->setAutoRaise(true);
    // Scale and Grid trigger View Graph first, so the graph window exists and is drawn before
    // their dialog opens. Going through trigger gives every click the same undo step as the menu
    // entry.
    connect(tb, &QToolButton::clicked, this, [this, c = b.command, graphFirst = b.graphFirst] {
      if (graphFirst) Action(C::ViewGraph)->trigger();
      Action(c)->trigger();
    });
    // toolButtons_ and toolCommands_ run in parallel: index i of one belongs to index i of the
    // other.
    toolButtons_.push_back(tb);
    toolCommands_.push_back(b.command);
  }
  bar->addWidget(toolPanel_);
  addToolBar(Qt::TopToolBarArea, bar);
  UpdateToolIcons();
}

void MainFrame::UpdateToolIcons() {
  // The frame's palette: the panel's own follows it only after the frame has heard of a change.
  const QColor background = palette().color(QPalette::Window);
  // The icons are drawn against the frame's background colour, so they are remade whenever the
  // palette changes.
  for (size_t i = 0; i < toolButtons_.size(); ++i) toolButtons_[i]->setIcon(CommandIcon(toolCommands_[i], background));
}

void MainFrame::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::PaletteChange && toolPanel_) UpdateToolIcons();
}

QWidget* MainFrame::ToolButton(int i) const {
  // Out-of-range indexes, negative ones included, give nullptr.
  return i >= 0 && i < static_cast<int>(toolButtons_.size()) ? toolButtons_[static_cast<size_t>(i)] : nullptr;
}

// The frame's File (1), Preferences (3), Window (15) and Help (20); the active child's File
// replaces the frame's, its other menus go in by their group numbers.
void MainFrame::MergeMenus() {
  // For a text window, File 1 is replaced by the text File and Edit 2 is appended. The stable sort
  // then gives File, Edit, Preferences, Window, Help. With no active child, only the frame's four
  // menus remain.
  std::vector<std::pair<int, QMenu*>> menus = {{1, frameFile_}, {3, prefs_}, {15, window_}, {20, help_}};
  QMdiSubWindow* sub = mdi_->activeSubWindow();
  const ChildClass shown = sub ? children_->ClassOf(sub->widget()) : ChildClass::None;
  for (const auto& c : ChildMenus(shown)) {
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
  // After every merge, the enabled states are worked out again for the new active child.
  UpdateMenus();
}

void MainFrame::NewData() {
  // CheckSeriesLimit may refuse the new series. The new window's size comes from the MaxDataIndex
  // preference, and the series list is then kept sorted by number.
  if (!CheckSeriesLimit(session_.Doc.Series, session_)) return;
  children_->CreateDataWindow(session_.Prefs.MaxDataIndex);
  session_.Doc.Series.SortByNumber();
}

void MainFrame::NewText() {
  // At ten open text windows, the program beeps and shows a message, and no window is made.
  if (children_->TextWindowCount() >= kMaxTextWindows) {
    Plat().Beep();
    Plat().MessageBox("Sorry the number of Text files is LIMITED to " + std::to_string(kMaxTextWindows) + ".",
                      MsgType::Error, MbOK);
    return;
  }
  children_->CreateTextWindow();
}

void MainFrame::Open() {
  FileDialogRequest req;
  req.filter = kOpenFilter;
  // The Graph filter is preselected. The folder is the one last used, or the program's own folder
  // when none is remembered.
  req.filterIndex = 2;
  req.mustExist = true;
  req.initialDir = DialogFolder(session_);
  if (req.initialDir.empty())
    req.initialDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath().toStdString();
  const FileDialogResult r = Plat().OpenDialog(req);
  if (!r.accepted) return;
  RememberDialogFolder(session_, r.path);
  // The filter the user ended on decides. Under "Any File as Text", index 4, even a .prn file
  // opens as text.
  OpenPath(r.path, r.filterIndex);
}

void MainFrame::OpenFile(const std::string& path) {
  const std::string ext = Upper4Ext(path);
  // Chooses by extension alone: "A.Gra" gives ".GRA" and index 2, while ".txt", no extension, or
  // anything else gives 4 and opens as text.
  OpenPath(path, ext == ".PRN" ? 1 : ext == ".GRA" ? 2 : 4);
}

void MainFrame::OpenRecentFile(const std::string& path) {
  // A file that no longer exists is dropped from the program's list and not opened.
  if (!QFileInfo(QString::fromStdString(path)).isFile()) {
    ForgetRecentFile(session_, path);
    Plat().MessageBox("The file " + path + " no longer exists. It is taken off the list of recent files.",
                      MsgType::Error, MbOK);
    return;
  }
  OpenFile(path);
}

void MainFrame::RememberFile(const std::string& path) {
  RememberRecentFile(session_, path);
  // The desktop's list is a convenience: one that cannot be written is left as it is.
  (void)AddToDesktopRecent(QString::fromStdString(AbsolutePath(path)));
}

// Newest first, each under its number (the keys 1 to 8) with its folder, the home folder as "~".
void MainFrame::FillRecentFilesMenu() {
  // Rebuilt each time the menu opens. With no recent-files path, the list is empty and a single
  // disabled entry shows.
  recent_->clear();
  const RecentFiles list =
      session_.RecentFilesPath.empty() ? RecentFiles{} : LoadRecentFiles(session_.RecentFilesPath);
  if (list.Files.empty()) {
    recent_->addAction("No Recent Files")->setEnabled(false);
    return;
  }
  const QString home = QDir::homePath();
  int n = 0;
  for (const std::string& file : list.Files) {
    QString shown = QString::fromStdString(file);
    // The home folder becomes "~" only when the path starts with it and a slash, and home is not
    // "/". So "/home/u/data/a.prn" shows as "~/data/a.prn", and "&" is doubled so it is not taken
    // as an accelerator.
    if (!home.isEmpty() && home != "/" && shown.startsWith(home + "/")) shown = "~" + shown.mid(home.size());
    shown.replace("&", "&&");
    QAction* a = recent_->addAction(QString("&%1 %2").arg(++n).arg(shown));
    // Opening may replace the document and close windows, so it waits until the menu has returned.
    connect(a, &QAction::triggered, this, [this, file] { RunAfterMenu([this, file] { OpenRecentFile(file); }); });
  }
}

void MainFrame::SetUnsavedChanges(bool unsaved) {
  unsavedChanges_ = unsaved;
  UpdateTitle();
}

void MainFrame::UpdateTitle() { setWindowTitle(FrameTitle(session_.Doc.GraphFileName, unsavedChanges_)); }

void MainFrame::dragEnterEvent(QDragEnterEvent* e) {
  // Any local file in the drag is enough to accept it; a drag of remote URLs only is refused.
  for (const QUrl& url : e->mimeData()->urls())
    if (url.isLocalFile()) {
      e->acceptProposedAction();
      return;
    }
}

// Each file as File ▸ Open would open it, one after another, each with its own questions; a
// file that is none of the three kinds is named in a message and skipped.
void MainFrame::dropEvent(QDropEvent* e) {
  std::vector<std::string> paths;
  for (const QUrl& url : e->mimeData()->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  if (paths.empty()) return;
  e->acceptProposedAction();
  // Queued so the drop finishes before the first file's questions and messages appear. Each file
  // then goes through OpenFile in turn.
  RunAfterMenu([this, paths] {
    for (const std::string& path : paths) {
      const std::string ext = Upper4Ext(path);
      // .PRN and .GRA pass by extension; anything else must be plain text by its MIME type.
      if (ext == ".PRN" || ext == ".GRA" || OpensAsText(QString::fromStdString(path))) {
        OpenFile(path);
      } else {
        Plat().Beep();
        Plat().MessageBox("The file " + path + " is not a graph, data or text file.", MsgType::Error, MbOK);
      }
    }
  });
}

void MainFrame::OpenPath(const std::string& path, int filterIndex) {
  // At the limit, NewText only beeps and tells. Otherwise a new text window is made, the file
  // loads into the last one created, and the file is remembered only when that load succeeded.
  if (filterIndex == 3 || filterIndex == 4) {
    if (children_->TextWindowCount() >= kMaxTextWindows) {
      NewText();  // the limit's beep and message
      return;
    }
    NewText();
    if (TextWindow* t = children_->LastTextWindow(); t && t->Open(path)) RememberFile(path);
    return;
  }
  // Outside the text filters, the extension decides. Under filter 1 or 2, a file with neither .PRN
  // nor .GRA opens nothing, and only the menus are updated.
  const std::string ext = Upper4Ext(path);
  if (ext == ".PRN") {
    // Reading a data file is one undo step named Open. The grids are refreshed whether or not it
    // loaded.
    UndoScope step(session_.History, "Open");
    if (OpenDataFile(session_, path)) RememberFile(path);
    children_->RefreshAllGrids();
  } else if (ext == ".GRA") {
    // A graph file replaces the document. With series present, only Yes goes on, while Abort or
    // closing the box keeps everything.
    if (!session_.Doc.Series.empty() &&
        Plat().MessageBox(kDataLoss, MsgType::Warning, MbYes | MbAbort) != MsgResult::Yes)
      return;
    if (AfterGraphLoad(ReadGraphFile(session_, path))) RememberFile(path);
  }
  UpdateMenus();
}

// After a graph file was read: the grids are refreshed, and a load that went through is drawn
// once; then a file that ended early says so over what it loaded.
bool MainFrame::AfterGraphLoad(const GraphLoadResult& load) {
  children_->RefreshAllGrids();
  if (!load) return false;
  children_->RedrawGraph();
  // Cleared only after a load that went through and has been drawn.
  session_.GraphJustCreated = false;
  if (!load.warning.empty()) Plat().MessageBox(load.warning, MsgType::Warning, MbOK);
  return true;
}

// Only the first argument is used, and it is read as a graph file whatever its extension. No
// data-loss question is asked.
void MainFrame::OpenCommandLine(const QStringList& args) {
  if (args.isEmpty()) return;
  const QFileInfo fi(args.first());
  if (!fi.exists() || !fi.isFile()) return;  // not an existing file: ignored
  if (AfterGraphLoad(ReadGraphFile(session_, args.first().toStdString()))) RememberFile(args.first().toStdString());
}

// close() goes through closeEvent, so MayClose still asks before anything closes.
void MainFrame::ExitProgram() { close(); }

void MainFrame::ToggleToolBar() {
  // The tool bar (the panel's parent) is both disabled and hidden, or enabled and shown. The
  // enabled state is the flag UpdateMenus reads.
  QWidget* bar = toolPanel_->parentWidget();
  const bool show = !bar->isEnabled();
  bar->setEnabled(show);
  bar->setVisible(show);
  UpdateMenus();
}

void MainFrame::CloseAll() {
  // With no series and no text windows there is nothing to lose, so there is no question and
  // nothing is closed.
  if (session_.Doc.Series.empty() && children_->TextWindowCount() == 0) return;
  if (Plat().MessageBox(kDataLoss, MsgType::Warning, MbYes | MbAbort) == MsgResult::Yes) children_->CloseAll(true);
}

void MainFrame::ClearAll() {
  // The question is asked only when something is open. Answering anything but Yes leaves the whole
  // command undone, graph settings included.
  if (!session_.Doc.Series.empty() || children_->TextWindowCount() != 0) {
    if (Plat().MessageBox(kDataLoss, MsgType::Warning, MbYes | MbAbort) != MsgResult::Yes) return;
    children_->CloseAll(true);
  }
  ResetGraphSettings(session_.Doc.Graph);
  session_.Doc.GraphFileName = "NoName.gra";
  // The default name is set directly, and GraphFileNameChanged then lets the title and caption
  // follow.
  session_.GraphFileNameChanged();
  Tell(Plat(), LoadPreferences(session_.ConfigPath, session_.Prefs));
}

// Cut, Copy and Paste try the active data window first, then the active text window, and beep when
// neither is active.
void MainFrame::Cut() {
  if (DataWindow* w = children_->ActiveDataWindow())
    w->CutCells();
  else if (TextWindow* t = children_->ActiveTextWindow())
    t->Cut();
  else
    Plat().Beep();
}

void MainFrame::Copy() {
  if (DataWindow* w = children_->ActiveDataWindow())
    w->CopyCells();
  else if (TextWindow* t = children_->ActiveTextWindow())
    t->Copy();
  else
    Plat().Beep();
}

void MainFrame::Paste() {
  if (DataWindow* w = children_->ActiveDataWindow())
    w->PasteCells();
  else if (TextWindow* t = children_->ActiveTextWindow())
    t->Paste();
  else
    Plat().Beep();
}

// Yes saves the graph first; cancelling that save dialog cancels the exit, so nothing is lost
// by a slip of the mouse.
bool MainFrame::MayClose() {
  // Cancel keeps the program open. With series, Yes draws the graph in a graph window and then
  // saves it, and cancelling that save keeps the program open. With only text windows, Yes closes
  // without saving, as No does. Any other result keeps the program open.
  if (session_.Doc.Series.empty() && children_->TextWindowCount() == 0) return true;
  const MsgResult r = Plat().MessageBox("Save && Exit [YES] -- No Save && Exit [NO] -- Cancel Exit [CANCEL]",
                                        MsgType::Confirmation, MbYes | MbNo | MbCancel);
  if (r == MsgResult::Cancel) return false;
  if (r == MsgResult::Yes && !session_.Doc.Series.empty()) {
    if (!children_->Graph()) children_->EnsureGraphWindow();
    children_->RedrawGraph();
    if (!SaveGraphAs(session_)) return false;
  }
  if (r != MsgResult::Yes && r != MsgResult::No) return false;
  // Suspended so the closing windows are not recorded as changes.
  session_.History.Suspend(true);  // the windows closing now are not changes to take back
  children_->CloseAll(true);
  return true;
}

void MainFrame::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Only the first showing places the frame on screen; later showings, such as after a restore,
  // keep where the user left it.
  if (placedOnScreen_) return;
  placedOnScreen_ = true;
  // Once framed, the title bar and borders are known: the whole frame goes on the screen.
  QTimer::singleShot(0, this, [this] { KeepOnScreen(this); });
}

void MainFrame::closeEvent(QCloseEvent* e) {
  if (!MayClose()) {
    e->ignore();
    return;
  }
  // Set only after MayClose has agreed and the children are closed.
  session_.Closing = true;
  e->accept();
}

void MainFrame::SaveData(DataWindow* w) {
  // Cell editing ends first, so the typed value is in the series before it is saved. The grid is
  // refreshed from the record whether or not the save went through, and the saved file goes only
  // to the desktop's list.
  w->Grid()->SetEditing(false);
  if (SaveDataAs(session_, w->Series())) (void)AddToDesktopRecent(QString::fromStdString(w->Series().FileName));
  w->RefreshFromRecord();
}

void MainFrame::SaveGraph() {
  // With no series, nothing is saved. Otherwise the graph window is made if needed and drawn
  // before the save dialog.
  if (session_.Doc.Series.empty()) return;
  children_->EnsureGraphWindow();
  children_->RedrawGraph();
  if (SaveGraphAs(session_)) (void)AddToDesktopRecent(QString::fromStdString(session_.Doc.GraphFileName));
}

void MainFrame::SaveBitmap() {
  // A graph window is made and drawn only when there is none; an existing one is saved as it
  // shows.
  if (!children_->Graph()) {
    children_->EnsureGraphWindow();
    children_->RedrawGraph();
  }
  if (GraphWindow* g = children_->Graph()) g->SaveBitmapAs();
}

void MainFrame::ViewGraph() {
  children_->EnsureGraphWindow();
  children_->RedrawGraph();
}

// A floating-point fault in one axis abandons the command.
void MainFrame::AutoScale() {
  // The graph window's command leaves the right axis alone.
  const bool fromGraph = children_->ActiveChildClass() == ChildClass::Graph;
  // From the graph window, two axes are scaled; otherwise all three in AllAxes order. A fault on
  // an axis stops the loop after its notices, so from a data window a fault in the left Y axis
  // leaves the right one as it was.
  const int axes = fromGraph ? 2 : 3;
  for (int i = 0; i < axes; ++i) {
    const AutoScaleResult r = ::AutoScale(session_.Doc.Graph, session_.Doc.Series, AllAxes[static_cast<size_t>(i)]);
    Tell(Plat(), r.notices);
    if (r.Fault) break;
  }
  // From the graph window only a redraw is needed; from elsewhere the graph window is made first
  // if needed.
  if (fromGraph) {
    children_->RedrawGraph();
    return;
  }
  children_->EnsureGraphWindow();
  children_->RedrawGraph();
}

// Made when first printed on, as making a printer asks the print system for its printers.
QPrinter& MainFrame::Printer() {
  // Kept for the whole run, so choices made in Print Setup hold for later prints.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void MainFrame::PrintSetup() { PrintSetupCommand(Printer()); }

void MainFrame::PrintData() { PrintDataCommand(session_, Printer()); }

void MainFrame::PrintGraph() {
  // Printing the graph needs the graph window, which is made here if needed.
  children_->EnsureGraphWindow();
  PrintGraphCommand(session_, children_->Graph(), Printer());
}

void MainFrame::ChildDestroyed(QWidget* child) { children_->ChildDestroyed(child); }

// A data window's menu runs on the data window it was opened in, which is made the active
// child first.
void MainFrame::PopupMenuRequested(QWidget* child, QPoint globalPos) {
  // The data pop-up first makes its window the active child, then runs with exec and blocks. Its
  // commands, which act on the active data window, therefore act on the window it was opened in.
  // The graph pop-up only pops up; other children get nothing.
  if (qobject_cast<DataWindow*>(child)) {
    children_->RecordActiveChild(child);
    dataPopup_->exec(globalPos);
  } else if (child && child == children_->Graph()) {
    graphPopup_->popup(globalPos);
  }
}

void MainFrame::GraphRegionClicked(GraphClick region) {
  // Scale is the default: any region not listed takes Scale's undo name, and ShowForRegion picks
  // the dialog.
  Command c = Command::Scale;
  switch (region) {
    case GraphClick::MainTitles: c = Command::MainTitles; break;
    case GraphClick::XTitles: c = Command::XTitles; break;
    case GraphClick::YTitles: c = Command::YTitles; break;
    case GraphClick::SeriesTitles: c = Command::SeriesTitles; break;
    default: break;
  }
  // The scope spans the whole modal dialog, so whatever it changes is one undo step.
  UndoScope step(session_.History, ChangeName(c), ChangesSeriesBySeries(c));
  dialogs_->ShowForRegion(region);
}

namespace {
// A step's name in a menu entry: "&" doubled so that it shows as itself.
QString MenuText(const char* verb, const std::string& name) {
  // A step named "A&B" gives "&Undo A&&B", which shows as "Undo A&B". An empty name gives the bare
  // verb.
  QString n = QString::fromStdString(name);
  n.replace('&', "&&");
  return n.isEmpty() ? QString::fromLatin1(verb) : QString::fromLatin1(verb) + ' ' + n;
}
}  // namespace

void MainFrame::UpdateUndoActions() {
  using C = Command;
  // Undo and Redo follow the editor's document while a text window is active, and the history
  // otherwise.
  if (TextWindow* t = children_->ActiveTextWindow()) {
    // A text window is not part of the document: its own typing is undone.
    const QTextDocument* doc = t->Editor()->document();
    Action(C::Undo)->setText("&Undo");
    Action(C::Redo)->setText("&Redo");
    Action(C::Undo)->setEnabled(doc->isUndoAvailable());
    Action(C::Redo)->setEnabled(doc->isRedoAvailable());
    return;
  }
  const UndoHistory& h = session_.History;
  Action(C::Undo)->setText(MenuText("&Undo", h.UndoName()));
  Action(C::Redo)->setText(MenuText("&Redo", h.RedoName()));
  Action(C::Undo)->setEnabled(h.CanUndo());
  Action(C::Redo)->setEnabled(h.CanRedo());
}

void MainFrame::UndoChanged() {
  // The title's unsaved mark follows the history's Modified state after every change, undo or
  // redo.
  SetUnsavedChanges(session_.History.Modified());
  UpdateUndoActions();
}

void MainFrame::UndoOrRedo(bool redo) {
  if (TextWindow* t = children_->ActiveTextWindow()) {
    if (redo)
      t->Editor()->redo();
    else
      t->Editor()->undo();
    UpdateUndoActions();
    return;
  }
  // What is typed in an open cell editor goes in first (the editor's own undo had its turn).
  DataWindow* w = children_->ActiveDataWindow();
  // Read before the editor is closed, so editing can be reopened afterwards.
  const bool editing = w && w->Grid()->Editing();
  // Closing an open editor commits its text, which goes into the history before the undo or redo
  // acts on it.
  if (w && w->Grid()->EditorOpen()) w->Grid()->SetEditing(false);
  if (redo)
    session_.History.Redo();
  else
    session_.History.Undo();
  children_->RefreshAllGrids();
  UpdateMenus();
  // Editing is reopened only if it was on before and the same data window is still active after
  // the refresh.
  if (w && editing && children_->ActiveDataWindow() == w) w->Grid()->SetEditing(true);
}
