// What a program on a Linux desktop is expected to do besides its own work: the usual keys,
// File ▸ Recent Files and the desktop's list of recent files, files dropped on the window,
// dialogs that start where the user last was, and the file's name in the title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "TestSupport.h"
#include "files/RecentFiles.h"
#include "gui/DataWindow.h"
#include "gui/DesktopRecent.h"
#include "gui/GraphWindow.h"
#include "gui/MainFrame.h"
#include "gui/TextWindow.h"
#include "session/SessionFiles.h"

namespace fs = std::filesystem;

namespace {
void Flush() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DesktopHabitsTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zhabits-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    fs::create_directories(dir_ / "share");
    oldDataHome_ = qEnvironmentVariable("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir_ / "share").string()));
    Start();
  }
  void TearDown() override {
    Stop();
    qputenv("XDG_DATA_HOME", oldDataHome_.toLocal8Bit());
    fs::remove_all(dir_);
  }
  // A run of the program: a frame on the test's configuration and list of recent files.
  void Start() {
    main_ = std::make_unique<MainFrame>(App());
    App().ConfigPath = (dir_ / "Zorb32.cfg").string();
    App().RecentFilesPath = RecentFilesPathFor(App().ConfigPath);
  }
  void Stop() {
    if (!main_) return;
    main_->Children().CloseAll(true);
    main_->hide();
    main_.reset();
    Flush();
  }
  std::string Write(const std::string& name, const std::string& content) {
    const std::string p = (dir_ / "data" / name).string();
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  // A graph file of one series, written by Save Graph; the windows closed again.
  std::string GraphFile(const std::string& name) {
    main_->NewData();
    main_->Children().DataForms().back()->Series().SetCellText(1, 1, "1");
    main_->Children().DataForms().back()->Series().SetCellText(2, 1, "2");
    const std::string p = (dir_ / "data" / name).string();
    TestPlatform().saveAnswers.push_back({true, p, 1});
    main_->SaveGraph();
    main_->Children().CloseAll(true);
    Flush();
    App().History.Clear();  // the fixture's own windows closing: nothing the user changed
    TestPlatform().Reset();
    return p;
  }
  std::vector<std::string> RecentList() { return LoadRecentFiles(App().RecentFilesPath).Files; }
  QStringList RecentMenuTexts() {
    QMenu* m = main_->RecentFilesMenu();
    emit m->aboutToShow();
    QStringList t;
    for (QAction* a : m->actions()) t << a->text();
    return t;
  }
  void Drop(const std::vector<std::string>& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(50, 80), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main_.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 80), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main_.get(), &drop);
    Flush();
  }

  std::unique_ptr<MainFrame> main_;
  fs::path dir_;
  QString oldDataHome_;
};
}  // namespace

// The keys of the desktop beside the program's own: each window's Ctrl+S saves what that
// window holds, and the menus show the keys.
TEST_F(DesktopHabitsTest, KeysOfTheDesktop) {
  using C = Command;
  EXPECT_EQ(main_->Action(C::Open)->shortcuts(),
            QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_O), QKeySequence(Qt::Key_F3)}));
  EXPECT_EQ(main_->Action(C::Exit)->shortcuts(),
            QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::ALT | Qt::Key_F4)}));
  EXPECT_EQ(main_->Action(C::HelpContents)->shortcut(), QKeySequence(Qt::Key_F1));
  // No key does two things in one window.
  for (ChildClass kind : {ChildClass::Data, ChildClass::Text, ChildClass::Graph}) {
    std::map<QString, QString> seen;
    for (const auto& [group, menu] : main_->ChildMenus(kind))
      for (QAction* a : menu->actions())
        for (const QKeySequence& k : a->shortcuts()) {
          auto [it, fresh] = seen.emplace(k.toString(), a->objectName());
          EXPECT_TRUE(fresh || it->second == a->objectName()) << k.toString().toStdString();
        }
  }

  main_->show();
  QApplication::setActiveWindow(main_.get());
  main_->NewData();
  main_->Children().DataForms()[0]->Series().SetCellText(1, 1, "1");
  main_->NewText();
  struct Case {
    const char* name;
    std::function<QWidget*()> focus;
    const char* filter;  // of the save dialog Ctrl+S shows
  } cases[] = {
      {"data window", [&] { return static_cast<QWidget*>(main_->Children().DataForms()[0]->Grid()); },
       "Data File|*.prn"},
      {"text window", [&] { return static_cast<QWidget*>(main_->Children().LastTextWindow()->Editor()); },
       "Text File|*.txt|Any File|*.*"},
      {"graph window",
       [&] {
         main_->ViewGraph();
         return static_cast<QWidget*>(main_->Children().Graph());
       },
       "Graph File|*.gra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* w = c.focus();
    for (QWidget* p = w; p; p = p->parentWidget())
      if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) main_->Children().Area()->setActiveSubWindow(sub);
    w->setFocus();
    TestPlatform().saveRequests.clear();
    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(TestPlatform().saveRequests.size(), 1u);
    EXPECT_EQ(TestPlatform().saveRequests[0].filter, c.filter);
    TestPlatform().openRequests.clear();
    QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
    Flush();
    EXPECT_EQ(TestPlatform().openRequests.size(), 1u);
  }
  // The graph window's File menu shows Ctrl+S at Save Graph; the data window's at Save Data.
  EXPECT_EQ(main_->ChildMenus(ChildClass::Graph)[0].second->actions()[4]->text(), "&Save Graph");
  EXPECT_EQ(main_->ChildMenus(ChildClass::Graph)[0].second->actions()[4]->shortcut(),
            QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(main_->Action(C::SaveData)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_TRUE(main_->Action(C::SaveGraph)->shortcut().isEmpty());

  // Ctrl+Q ends the program as Exit does, question included.
  TestPlatform().answers.push_back(MsgResult::No);
  QTest::keyClick(main_->Children().Graph(), Qt::Key_Q, Qt::ControlModifier);
  Flush();
  EXPECT_FALSE(main_->isVisible());
  EXPECT_NE(TestPlatform().LastMessage().find("Save && Exit"), std::string::npos);
}

// The last 8 files opened or saved, newest first, kept for the next run; a file that has
// gone is taken off with a message when chosen.
TEST_F(DesktopHabitsTest, RecentFiles) {
  EXPECT_EQ(RecentMenuTexts(), QStringList({"No Recent Files"}));
  std::vector<std::string> files;
  for (int i = 1; i <= 9; ++i) {
    files.push_back(Write("s" + std::to_string(i) + ".prn", std::to_string(i) + " 2\r\n"));
    main_->OpenPath(files.back(), 1);
  }
  main_->Children().CloseAll(true);
  Flush();
  const std::string notes = Write("notes & more.txt", "hello\r\n");
  main_->OpenPath(notes, 4);
  const std::string gra = GraphFile("graph.gra");
  // An unreadable file is not listed.
  const std::string bad = Write("bad.gra", "x\r\n");
  main_->OpenPath(bad, 2);
  TestPlatform().Reset();

  const std::vector<std::string> expected = {gra, notes, files[8], files[7], files[6], files[5], files[4], files[3]};
  EXPECT_EQ(RecentList(), expected);
  const QStringList shown = RecentMenuTexts();
  ASSERT_EQ(shown.size(), 8);
  EXPECT_TRUE(shown[0].startsWith("&1 ") && shown[0].endsWith("/graph.gra")) << shown[0].toStdString();
  EXPECT_TRUE(shown[1].endsWith("/notes && more.txt")) << shown[1].toStdString();
  // Every File menu has it, after Open.
  for (ChildClass kind : {ChildClass::Data, ChildClass::Text, ChildClass::Graph}) {
    QMenu* file = main_->ChildMenus(kind)[0].second;
    EXPECT_EQ(file->actions()[3]->menu(), main_->RecentFilesMenu());
  }

  // The next run has the same list and opens its files as File ▸ Open does.
  main_->Children().CloseAll(true);
  Stop();
  Start();
  EXPECT_EQ(RecentList(), expected);
  main_->RecentFilesMenu()->aboutToShow();
  main_->RecentFilesMenu()->actions()[1]->trigger();  // the text file
  Flush();
  ASSERT_EQ(main_->Children().TextWindowCount(), 1);
  EXPECT_TRUE(main_->Children().LastTextWindow()->Editor()->toPlainText().startsWith("hello"));
  main_->OpenRecentFile(gra);
  EXPECT_EQ(App().Doc.Series.size(), 1u);
  EXPECT_EQ(RecentList()[0], gra);

  // A file that has gone.
  fs::remove(files[8]);
  main_->OpenRecentFile(files[8]);
  EXPECT_EQ(TestPlatform().LastMessage(),
            "The file " + files[8] + " no longer exists. It is taken off the list of recent files.");
  const std::vector<std::string> left = RecentList();
  EXPECT_EQ(left.size(), 7u);
  EXPECT_EQ(std::count(left.begin(), left.end(), files[8]), 0);

  // The configuration file keeps its own lines.
  Stop();
  EXPECT_EQ(Slurp(App().ConfigPath).find('/'), std::string::npos);
  Start();
}

// The desktop's list gets the files opened and saved; other programs' entries stay as they
// were, and a list that cannot be read or written is left alone.
TEST_F(DesktopHabitsTest, DesktopListOfRecentFiles) {
  const QString list = DesktopRecentListPath();
  ASSERT_EQ(list.toStdString(), (dir_ / "share" / "recently-used.xbel").string());
  const std::string foreign =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<xbel version=\"1.0\"\n"
      "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
      "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n>\n"
      "  <bookmark href=\"file:///home/ann/letter.odt\" added=\"2024-01-02T10:00:00Z\" "
      "modified=\"2024-01-02T10:00:00Z\" visited=\"2024-01-02T10:00:00Z\">\n"
      "    <info>\n      <metadata owner=\"http://freedesktop.org\">\n"
      "        <mime:mime-type type=\"application/vnd.oasis.opendocument.text\"/>\n"
      "        <bookmark:applications>\n"
      "          <bookmark:application name=\"Writer\" exec=\"&apos;writer %u&apos;\" "
      "modified=\"2024-01-02T10:00:00Z\" count=\"3\"/>\n"
      "        </bookmark:applications>\n      </metadata>\n    </info>\n  </bookmark>\n</xbel>\n";
  std::ofstream(list.toStdString(), std::ios::binary) << foreign;

  const std::string prn = Write("größe täglich.prn", "1 2\r\n");
  main_->OpenPath(prn, 1);
  main_->OpenPath(prn, 1);
  const std::string text = Slurp(list.toStdString());
  const std::string href = QUrl::fromLocalFile(QString::fromStdString(prn)).toEncoded().toStdString();
  // The other program's entry, whole.
  for (const char* part : {"href=\"file:///home/ann/letter.odt\"", "name=\"Writer\"", "count=\"3\"",
                           "added=\"2024-01-02T10:00:00Z\"", "application/vnd.oasis.opendocument.text"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // Ours once, used twice, with its type and how to open it.
  EXPECT_NE(text.find("href=\"" + href + "\""), std::string::npos) << text;
  EXPECT_EQ(text.find("href=\"" + href + "\""), text.rfind("href=\"" + href + "\""));
  EXPECT_NE(text.find("name=\"Zorbel Graphics\""), std::string::npos);
  EXPECT_NE(text.find("count=\"2\""), std::string::npos) << text;
  EXPECT_NE(text.find("bookmark:application "), std::string::npos) << "the list's own prefixes";

  // Not a list: left as it is.
  std::ofstream(list.toStdString(), std::ios::binary | std::ios::trunc) << "<xbel><bookmark";
  EXPECT_FALSE(AddToDesktopRecent(QString::fromStdString(prn)));
  EXPECT_EQ(Slurp(list.toStdString()), "<xbel><bookmark");
  // A folder that cannot be written: nothing breaks, the program's own list still works.
  fs::remove(list.toStdString());
  ::chmod((dir_ / "share").c_str(), 0500);
  if (::access((dir_ / "share").c_str(), W_OK) != 0) {  // (the super-user writes anywhere)
    main_->OpenPath(prn, 1);
    EXPECT_FALSE(fs::exists(list.toStdString()));
    EXPECT_EQ(RecentList()[0], prn);
  }
  ::chmod((dir_ / "share").c_str(), 0700);
}

// Dropped files open one after another as File ▸ Open would, questions included; a file of
// no kind the program knows is named and skipped.
TEST_F(DesktopHabitsTest, DroppedFilesOpen) {
  const std::string gra = GraphFile("dropped.gra");
  const std::string prn = Write("dropped.prn", "1 2 3\r\n4 5 6\r\n");
  const std::string txt = Write("readme", "just text\n");
  const std::string png = Write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  main_->show();
  main_->NewData();  // the graph's "Possible data loss" question comes first
  TestPlatform().answers.push_back(MsgResult::Yes);
  Drop({gra, prn, txt, png});
  ASSERT_EQ(TestPlatform().messages.size(), 2u);
  EXPECT_EQ(TestPlatform().messages[0].text, "Possible data loss. Continue?");
  EXPECT_EQ(TestPlatform().messages[1].text, "The file " + png + " is not a graph, data or text file.");
  EXPECT_EQ(App().Doc.GraphFileName, gra);
  EXPECT_EQ(App().Doc.Series.size(), 3u);  // the graph's series and the data file's two
  ASSERT_EQ(main_->Children().TextWindowCount(), 1);
  EXPECT_EQ(main_->Children().LastTextWindow()->windowTitle().toStdString(), txt);

  // Answered Abort, the graph is not loaded; the rest still opens.
  TestPlatform().Reset();
  TestPlatform().answers.push_back(MsgResult::Abort);
  Drop({gra, prn});
  EXPECT_EQ(App().Doc.Series.size(), 5u);
  main_->Children().CloseAll(true);
  main_->hide();
}

// The open and save dialogs start in the folder last used, in this run and the next; the
// home folder before any.
TEST_F(DesktopHabitsTest, DialogsStartInTheLastFolder) {
  std::string home = qEnvironmentVariable("HOME").toStdString();
  if (!fs::is_directory(home)) home.clear();
  main_->Open();
  ASSERT_EQ(TestPlatform().openRequests.size(), 1u);
  EXPECT_EQ(TestPlatform().openRequests[0].initialDir, home);

  const std::string prn = Write("first.prn", "1 2\r\n");
  TestPlatform().openAnswers.push_back({true, prn, 1});
  main_->Open();
  EXPECT_EQ(TestPlatform().openRequests.back().initialDir, home);
  main_->Open();
  EXPECT_EQ(TestPlatform().openRequests.back().initialDir, (dir_ / "data").string());

  // A save somewhere else moves it for every dialog, the next run's too.
  fs::create_directories(dir_ / "out");
  TestPlatform().saveAnswers.push_back({true, (dir_ / "out" / "saved.prn").string(), 1});
  main_->SaveData(main_->Children().DataForms()[0]);
  EXPECT_EQ(TestPlatform().saveRequests.back().initialDir, (dir_ / "data").string());
  Stop();
  Start();
  main_->Open();
  EXPECT_EQ(TestPlatform().openRequests.back().initialDir, (dir_ / "out").string());
  main_->NewText();
  main_->Action(Command::SaveText)->trigger();
  EXPECT_EQ(TestPlatform().saveRequests.back().initialDir, (dir_ / "out").string());
  EXPECT_EQ(TestPlatform().saveRequests.back().fileName, "NoName.txt");

  // A folder that has gone gives the home folder again.
  fs::remove_all(dir_ / "out");
  main_->Open();
  EXPECT_EQ(TestPlatform().openRequests.back().initialDir, home);
}

// The frame's title names the graph file.
TEST_F(DesktopHabitsTest, TitleNamesTheGraphFile) {
  struct Case {
    const char* file;
    bool unsaved;
    const char* title;
  } cases[] = {
      {"NoName.gra", false, "Zorbel Graphics"},
      {"NoName.gra", true, "*Zorbel Graphics"},
      {"/home/ann/demo12.gra", false, "demo12.gra \u2014 Zorbel Graphics"},
      {"/home/ann/Größe täglich.gra", true, "Größe täglich.gra* \u2014 Zorbel Graphics"},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameTitle(c.file, c.unsaved), QString::fromUtf8(c.title)) << c.file;

  EXPECT_EQ(main_->windowTitle(), "Zorbel Graphics");
  const std::string gra = GraphFile("demo12.gra");
  EXPECT_EQ(main_->windowTitle(), QString::fromUtf8("demo12.gra \u2014 Zorbel Graphics"));
  main_->ClearAll();
  Flush();
  EXPECT_EQ(main_->windowTitle(), "Zorbel Graphics");
  main_->OpenPath(gra, 2);
  EXPECT_EQ(main_->windowTitle(), QString::fromUtf8("demo12.gra \u2014 Zorbel Graphics"));
  main_->SetUnsavedChanges(true);
  EXPECT_EQ(main_->windowTitle(), QString::fromUtf8("demo12.gra* \u2014 Zorbel Graphics"));
  main_->SetUnsavedChanges(false);
}

// The tool bar's pictures stay visible on a dark palette: the dark-blue axes of Graph Scale
// get a light outline there, and on a light palette the pictures are as drawn.
TEST_F(DesktopHabitsTest, ToolIconsShowOnDarkPalettes) {
  const int scaleButton = 4;
  auto lightPixels = [&] {
    const QImage icon =
        qobject_cast<QToolButton*>(main_->ToolButton(scaleButton))->icon().pixmap(21, 21).toImage();
    int n = 0;
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x)
        if (qAlpha(icon.pixel(x, y)) >= 128 && qGray(icon.pixel(x, y)) >= 180) ++n;
    return n;
  };
  const QImage drawn = QImage(":/icons/scale.png").convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qobject_cast<QToolButton*>(main_->ToolButton(scaleButton))->icon().pixmap(21, 21).toImage()
                .convertToFormat(QImage::Format_ARGB32),
            drawn);
  const int onLight = lightPixels();

  QPalette dark;
  dark.setColor(QPalette::Window, QColor(45, 45, 48));
  dark.setColor(QPalette::Button, QColor(45, 45, 48));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  main_->setPalette(dark);
  EXPECT_GT(lightPixels(), onLight + 20) << "an outline around the dark strokes";
  if (!qEnvironmentVariableIsEmpty("ZORBEL_SHOTS")) {
    main_->resize(420, 200);
    main_->show();
    main_->grab(QRect(0, 0, 420, 80)).save(qEnvironmentVariable("ZORBEL_SHOTS") + "/toolbar-dark-offscreen.png");
    main_->hide();
  }
  main_->setPalette(QPalette());
  EXPECT_EQ(lightPixels(), onLight);
}
