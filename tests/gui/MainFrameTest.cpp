/*
 * Drives the main frame end to end through gtest. The MainFrameTest fixture builds a MainFrame
 * over the shared App() session and sends its config and recent-file paths into a per-process
 * temporary directory. Each test queues message-box, save, open and dialog answers on
 * TestPlatform() before the command that uses them. The command is then run by a frame method, a
 * triggered action or QTest keys and mouse clicks. The test checks the document's series, the
 * child windows and the recorded messages, beeps, clipboard and dialog names. Closed children are
 * deleted only when deferred deletes are flushed, so tests call Flush before counting series or
 * windows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "DialogAnswers.h"
#include "TestSupport.h"
#include "files/Config.h"
#include "gui/DataWindow.h"
#include "gui/DialogResult.h"
#include "gui/DisplayDialogs.h"
#include "gui/FitDialog.h"
#include "gui/GraphWindow.h"
#include "gui/HelpKey.h"
#include "gui/MainFrame.h"
#include "gui/PreferencesDialog.h"
#include "gui/TextWindow.h"
#include "gui/TitleDialogs.h"
#include "qtplatform/QtPlatform.h"

namespace fs = std::filesystem;

namespace {
// Closed windows go at the next turn of the event loop.
void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Fixture shared by most tests: a fresh frame per test over the single App() session, a scratch
// directory, and helpers to reach data windows by index, list series numbers and write input
// files.
class MainFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id in the directory name keeps test binaries that run at the same time from
    // sharing or deleting each other's files.
    dir_ = fs::temp_directory_path() / ("zmain-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    main_ = std::make_unique<MainFrame>(App());
    // The paths are redirected once the frame exists, so whatever later reads or writes the
    // configuration, such as Clear All reloading the preferences, uses the scratch directory and
    // not the user's files.
    App().ConfigPath = (dir_ / "Zorb32.cfg").string();
    App().RecentFilesPath = (dir_ / "Zorb32.recent").string();
    // Any stored configuration is removed so each test starts from default preferences; tests that
    // need one, such as the Clear All test, write their own.
    fs::remove(App().ConfigPath);
  }
  void TearDown() override {
    // main_ may already be null, because the help test resets it itself. Closing with true is the
    // form the tests use wherever no answer is queued for a question.
    if (main_) main_->Children().CloseAll(true);
    main_.reset();
    fs::remove_all(dir_);
  }
  // at() throws std::out_of_range when fewer data windows are open than the index asks for, so a
  // missing window fails the test instead of reading past the end.
  DataWindow* Form(size_t i) { return main_->Children().DataForms().at(i); }
  // Series numbers in the document's own order. Tests compare them with sorted lists, so the
  // returned order also checks that the document keeps its series sorted by number.
  std::vector<int> Numbers() {
    std::vector<int> v;
    for (auto* s : App().Doc.Series) v.push_back(s->SeriesNumber);
    return v;
  }
  // Binary mode keeps the "\r\n" line ends exactly as given. The returned full path is what
  // OpenPath and the expected messages use.
  std::string Write(const std::string& name, const std::string& content) {
    const std::string p = (dir_ / name).string();
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  std::unique_ptr<MainFrame> main_;
  fs::path dir_;
};
}  // namespace

TEST_F(MainFrameTest, NewDataWindowShowsItsSeries) {
  EXPECT_EQ(main_->windowTitle(), "Zorbel Graphics");
  main_->NewData();
  DataWindow* f = Form(0);
  EXPECT_EQ(f->windowTitle(), "Series Number: 1");
  // Ten rows is the default maximum data index; the preferences test shows the same 10 in the rows
  // edit and sets 500 for the next window.
  EXPECT_EQ(f->Series().RowCount, 10);
  auto* model = f->Grid()->model();
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), " Index");
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "             X1");
  EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "          Y1 Fit");
  // The record's index column holds padded text ("     10"), while the grid's model shows it
  // trimmed ("10"). The model's rows are 0-based, so model row 9 is record row 10.
  EXPECT_EQ(f->Series().Cell(0, 10), "     10");
  EXPECT_EQ(model->data(model->index(9, 0)).toString(), "10");
  // The frame's File is replaced by the data window's, its other menus go in by group.
  QStringList titles;
  // Collects the menu-bar captions in order after the data window became active, to check how the
  // frame's and the child's menus merge.
  for (QAction* a : main_->menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles,
            QStringList({"&File", "&Edit", "&Preferences", "&Math", "&Regression", "&Graph", "&Window", "&Help"}));
}

TEST_F(MainFrameTest, TypingIntoTheGridGoesThroughTheNumberRules) {
  main_->show();
  main_->NewData();
  DataWindow* f = Form(0);
  SpreadGrid* grid = f->Grid();
  QApplication::setActiveWindow(main_.get());
  grid->setFocus();
  // The lambda's SetCurrentCell takes column then row. The first key goes to the grid and opens a
  // QLineEdit, which then holds the focus. The rest of the text goes to that editor, and Return
  // ends the edit. SetEditing(false) then turns the edit switch off, so the next call starts from
  // the same state.
  auto type = [&](int row, const char* text) {
    grid->SetCurrentCell(1, row);
    QTest::keyClick(grid, text[0]);  // the first key starts editing
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    QTest::keyClicks(editor, text + 1);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits at the next turn of the loop
    grid->SetEditing(false);
  };
  // 5e4931 would come back from a file as an empty cell: refused as letters are.
  struct Case {
    const char* typed;
    const char* shown;
    int beeps;
  } cases[] = {{"1,5", "1.5", 0}, {"1e3", "1000", 0}, {"abc", "1000", 1}, {"5e4931", "1000", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The beep count is reset per case so each row's expected count stands alone.
    TestPlatform().beeps = 0;
    type(1, c.typed);
    EXPECT_EQ(f->Series().Cell(1, 1), c.shown);
    EXPECT_EQ(TestPlatform().beeps, c.beeps);
    EXPECT_TRUE(TestPlatform().messages.empty());
  }
  // An X whose fitted Y (e^20000) no cell holds: the overflow fault, the Y left empty.
  SeriesRecord& s = f->Series();
  // With an exponential fit made current on the series, typing an X also computes that row's
  // fitted Y. The parameters are chosen so that value cannot be held.
  s.Fit.FitType = FitType::Exponential;
  s.Fit.A = 1;
  s.Fit.B = 1;
  s.HasFit = true;
  TestPlatform().beeps = 0;
  type(2, "20000");
  EXPECT_EQ(s.Cell(1, 2), "20000");
  EXPECT_EQ(s.Cell(2, 2), "");
  // Unlike a refused entry, the overflow gives a beep and also a message box, and the typed X is
  // still kept.
  EXPECT_EQ(TestPlatform().beeps, 1);
  EXPECT_EQ(TestPlatform().LastMessage(), "Floating point overflow.");
  main_->hide();
}

TEST_F(MainFrameTest, GridKeysTabDeleteAndTheEditSwitch) {
  main_->show();
  main_->NewData();
  DataWindow* f = Form(0);
  SpreadGrid* grid = f->Grid();
  QApplication::setActiveWindow(main_.get());
  grid->setFocus();
  struct Case {
    int col, row;
    bool shift;
    int wantCol, wantRow;
  } tabs[] = {
      {1, 3, false, 2, 3}, {2, 3, false, 1, 4}, {2, 10, false, 1, 10},
      {2, 3, true, 1, 3},  {1, 3, true, 2, 2},  {1, 1, true, 2, 1},
  };
  for (const auto& c : tabs) {
    SCOPED_TRACE(testing::Message() << c.col << "," << c.row << (c.shift ? " shift" : ""));
    // With the edit switch off, Tab reaches the grid's own key handling instead of a cell editor.
    grid->SetEditing(false);
    grid->SetCurrentCell(c.col, c.row);
    // Shift+Tab arrives as Key_Backtab with the Shift modifier, so the test sends it the same way.
    QTest::keyClick(grid, c.shift ? Qt::Key_Backtab : Qt::Key_Tab, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(grid->CurrentCol(), c.wantCol);
    EXPECT_EQ(grid->CurrentRow(), c.wantRow);
  }
  // In the fit column a key switches editing off and Tab goes nowhere.
  grid->SetEditing(true);
  // Column 3 is the fit column. A key there turns editing off, and Tab leaves the current column
  // at 3.
  grid->SetCurrentCell(3, 2);
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_FALSE(grid->Editing());
  EXPECT_EQ(grid->CurrentCol(), 3);
  // Double-click toggles the switch (not in the fit column).
  grid->SetCurrentCell(1, 2);
  // The double-click goes to the viewport at the centre of the current cell's rectangle, in
  // viewport coordinates.
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->currentIndex()).center());
  EXPECT_TRUE(grid->Editing());
  // Delete, on release with editing on, empties the selection and shrinks it.
  grid->SetEditing(false);
  // Three of the four cells in the block rows 4 to 5, columns 1 to 2 get text. The model indices
  // (3,1) and (4,2) are the same block, with model rows counted from 0.
  f->Series().SetCellText(1, 4, "1");
  f->Series().SetCellText(2, 4, "2");
  f->Series().SetCellText(1, 5, "3");
  grid->SetCurrentCell(1, 4);
  grid->selectionModel()->select(QItemSelection(grid->model()->index(3, 1), grid->model()->index(4, 2)),
                                 QItemSelectionModel::ClearAndSelect);
  grid->SetEditing(true, false);
  // Only a key release is sent, so the emptying must happen on release and not on press.
  QTest::keyRelease(grid, Qt::Key_Delete);
  EXPECT_EQ(f->Series().Cell(1, 4), "");
  EXPECT_EQ(f->Series().Cell(2, 4), "");
  EXPECT_EQ(f->Series().Cell(1, 5), "");
  // After the delete the selection has shrunk to a single cell.
  const CellRect r = grid->Selection();
  EXPECT_EQ(r.left, r.right);
  EXPECT_EQ(r.top, r.bottom);
  main_->hide();
}

// Ctrl+V, Ctrl+C and Ctrl+X in an open cell editor run the grid's Paste, Copy and Cut, the
// typed text committed first.
TEST_F(MainFrameTest, ClipboardKeysInTheCellEditorAreTheGrids) {
  main_->show();
  main_->NewData();
  DataWindow* f = Form(0);
  SpreadGrid* grid = f->Grid();
  SeriesRecord& s = f->Series();
  QApplication::setActiveWindow(main_.get());
  grid->setFocus();
  // Unlike the typing lambda in the earlier test, this one returns with the editor still open and
  // its text not yet committed, so the shortcut that follows arrives at the editor.
  auto typeInto = [&](int col, int row, const char* text) {
    grid->SetEditing(false);
    grid->SetCurrentCell(col, row);
    QTest::keyClick(grid, text[0]);
    QWidget* editor = QApplication::focusWidget();
    EXPECT_TRUE(qobject_cast<QLineEdit*>(editor));
    QTest::keyClicks(editor, text + 1);
    return editor;
  };

  // Columns are separated by tabs and rows end in "\r\n". The second row's empty Y ("3\t") pastes
  // an empty cell over (2,2). Pasting at (1,1) replaces the "7" typed there.
  TestPlatform().clipboard = "1\t2\r\n3\t\r\n";
  QTest::keyClick(typeInto(1, 1, "7"), Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(s.Cell(1, 1), "1");
  EXPECT_EQ(s.Cell(2, 1), "2");
  EXPECT_EQ(s.Cell(1, 2), "3");
  EXPECT_EQ(s.Cell(2, 2), "");

  // The copied "42" shows the typed text was committed before Copy ran. A single copied cell ends
  // with "\r\n".
  QTest::keyClick(typeInto(1, 3, "42"), Qt::Key_C, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(s.Cell(1, 3), "42");
  EXPECT_EQ(TestPlatform().clipboard, "42\r\n");

  // Cut in the open editor commits "5", puts it on the clipboard and empties cell (2,3).
  QTest::keyClick(typeInto(2, 3, "5"), Qt::Key_X, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(TestPlatform().clipboard, "5\r\n");
  EXPECT_EQ(s.Cell(2, 3), "");

  // Without an editor the keys do the same.
  grid->SetEditing(false);
  grid->SetCurrentCell(1, 1);
  // Cell (1,1) still holds the pasted "1", which is what the grid's own Ctrl+C copies.
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(TestPlatform().clipboard, "1\r\n");
  main_->hide();
}

// Number columns show the widest display texts whole, in the grid's own font.
TEST_F(MainFrameTest, NumberColumnsFitTheWidestDisplayText) {
  main_->NewData();
  DataWindow* f = Form(0);
  SpreadGrid* grid = f->Grid();
  const QFontMetrics fm(grid->font());
  // The inset allows the focus frame's horizontal margin plus one pixel on each side of the text.
  const int inset = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
  const long double values[] = {12345678901.0L, -2.5E-12L,      1999999999.5L,   1E20L,
                                9.999995E9L,    -8.88888E-888L, -1.23456789012L, -.123456789012L};
  // Writes the eight values two per row: i % 2 picks column 1 or 2 and i / 2 picks row 1 to 4, so
  // values[0] goes to (1,1), values[1] to (2,1) and values[7] to (2,4).
  for (int i = 0; i < 8; ++i) f->Series().SetCellValue(1 + i % 2, 1 + i / 2, values[i]);
  // SetCellValue changes only the record, so the window is refreshed before the grid's model and
  // column widths are read.
  f->RefreshFromRecord();
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 2; ++c) {
      // The record's row r is model row r - 1, and model column c is the record's column c.
      const QString text = grid->model()->data(grid->model()->index(r - 1, c)).toString();
      EXPECT_LE(fm.horizontalAdvance(text) + inset, grid->columnWidth(c)) << text.toStdString();
    }
  // Columns 1 to 3 keep a width of at least 128 pixels however short their text.
  for (int c = 1; c <= 3; ++c) EXPECT_GE(grid->columnWidth(c), 128);
}

TEST_F(MainFrameTest, SeriesLimitFromEveryCreatingCommand) {
  // Twenty-one NewData calls reach the limit, and the assertion confirms every one of them was
  // taken.
  for (int i = 0; i < 21; ++i) main_->NewData();
  ASSERT_EQ(App().Doc.Series.size(), 21u);
  const std::string msg = "Sorry the number of series is LIMITED to 21.";
  main_->NewData();
  EXPECT_EQ(TestPlatform().LastMessage(), msg);
  // Series 1 gets a value so the duplicating commands have text to put on the clipboard.
  Form(0)->Series().SetCellText(1, 1, "4");
  Form(0)->Duplicate();
  Form(0)->DuplicateAndExtend();
  // Three refusals, from NewData, Duplicate and DuplicateAndExtend, each give one message and one
  // beep.
  EXPECT_EQ(TestPlatform().messages.size(), 3u);
  EXPECT_EQ(TestPlatform().beeps, 3);
  EXPECT_EQ(TestPlatform().clipboard.substr(0, 2), "4\t");  // the clipboard takes the text all the same
  EXPECT_EQ(App().Doc.Series.size(), 21u);
}

TEST_F(MainFrameTest, NumbersAreReusedAndTheListSorted) {
  main_->NewData();
  main_->NewData();
  main_->NewData();
  // Closing a data window asks first, so the Yes is queued before CloseData.
  TestPlatform().answers.push_back(MsgResult::Yes);
  Form(1)->CloseData();
  // The closed window is only deleted at the deferred delete, and only then is its series gone
  // from the document.
  Flush();
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 3}));
  main_->NewData();
  // The new window takes the lowest free number, 2, and the list stays sorted rather than ending
  // 1, 3, 2.
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
  // Closing asks; anything but Yes keeps the window.
  TestPlatform().answers.push_back(MsgResult::Abort);
  Form(0)->CloseData();
  Flush();
  EXPECT_EQ(App().Doc.Series.size(), 3u);
  EXPECT_EQ(TestPlatform().LastMessage(), "Possible data loss. Continue?");
}

TEST_F(MainFrameTest, DuplicateAndExtendGivesThirtyRows) {
  main_->NewData();
  SeriesRecord& s = Form(0)->Series();
  // Ten rows of X = r and Y = 2r, so row 10 holds X "10" and Y "20".
  for (int r = 1; r <= 10; ++r) {
    s.SetCellText(1, r, std::to_string(r));
    s.SetCellText(2, r, std::to_string(2 * r));
  }
  Form(0)->DuplicateAndExtend();
  // The source rows go to the clipboard as tab-separated columns, one line per row.
  EXPECT_EQ(TestPlatform().clipboard.substr(0, 8), "1\t2\r\n2\t4");
  ASSERT_EQ(App().Doc.Series.size(), 2u);
  SeriesRecord& copy = Form(1)->Series();
  // The copy has 30 rows while the source had the default 10, and the data comes over unchanged,
  // with cell (2,10) still "20".
  EXPECT_EQ(copy.RowCount, 30);
  EXPECT_EQ(copy.Cell(2, 10), "20");
  EXPECT_EQ(Form(1)->windowTitle(), "Series Number: 2");
}

TEST_F(MainFrameTest, CloseAllAndClearAll) {
  // Clear All with nothing open asks nothing, resets the settings and reloads the preferences.
  App().Doc.Graph.Max[Axis::X] = 5;
  App().Doc.Graph.LogLabelsExp = false;
  App().Doc.GraphFileName = "x.gra";
  // The first line of the configuration file sets the maximum data index; Clear All rereads this
  // file.
  std::ofstream(App().ConfigPath, std::ios::binary) << "77\r\n3\r\n0\r\n1\r\n";
  main_->ClearAll();
  EXPECT_TRUE(TestPlatform().messages.empty());
  // Clear All resets the scale maximum and the graph file name but, as checked next, not the label
  // format.
  EXPECT_EQ(App().Doc.Graph.Max[Axis::X], 0);
  EXPECT_FALSE(App().Doc.Graph.LogLabelsExp);  // the reset leaves the label format alone
  EXPECT_EQ(App().Doc.GraphFileName, "NoName.gra");
  EXPECT_EQ(App().Prefs.MaxDataIndex, 77);

  // Close All with only a text window still asks, then closes it.
  main_->NewText();
  EXPECT_EQ(main_->Children().TextWindowCount(), 1);
  TestPlatform().answers.push_back(MsgResult::Abort);
  main_->CloseAll();
  EXPECT_EQ(main_->Children().TextWindowCount(), 1);
  TestPlatform().answers.push_back(MsgResult::Yes);
  main_->CloseAll();
  EXPECT_EQ(main_->Children().TextWindowCount(), 0);

  // Clear All with data open: anything but Yes leaves everything.
  main_->NewData();
  TestPlatform().answers.push_back(MsgResult::Abort);
  App().Doc.Graph.Max[Axis::X] = 9;
  main_->ClearAll();
  EXPECT_EQ(App().Doc.Series.size(), 1u);
  EXPECT_EQ(App().Doc.Graph.Max[Axis::X], 9);
}

TEST_F(MainFrameTest, TextWindowLimit) {
  // Ten text windows are accepted; the eleventh is refused with one message and one beep.
  for (int i = 0; i < 10; ++i) main_->NewText();
  main_->NewText();
  EXPECT_EQ(main_->Children().TextWindowCount(), 10);
  EXPECT_EQ(TestPlatform().LastMessage(), "Sorry the number of Text files is LIMITED to 10.");
  EXPECT_EQ(TestPlatform().beeps, 1);
}

TEST_F(MainFrameTest, OpenDispatchesByFilterAndExtension) {
  const std::string prn = Write("numbers.prn", "1 2\r\n");
  const std::string txt = Write("notes.txt", "hello\r\n");
  // The second argument is the chosen filter's 1-based index in the filter string checked below: 1
  // data, 2 graph, 3 text, 4 any file as text.
  main_->OpenPath(txt, 1);  // a .txt under the data filter does nothing
  EXPECT_EQ(main_->Children().TextWindowCount(), 0);
  EXPECT_TRUE(App().Doc.Series.empty());
  // Filter 4 opens any file in a text window, even one with a data extension, and no series is
  // made.
  main_->OpenPath(prn, 4);  // any file as text, even a data file
  ASSERT_EQ(main_->Children().TextWindowCount(), 1);
  EXPECT_TRUE(App().Doc.Series.empty());
  auto* t = qobject_cast<TextWindow*>(main_->Children().ActiveChild());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Editor()->toPlainText().toStdString(), "1 2");  // the final line end ends the line
  // A text window's caption is the file's full path.
  EXPECT_EQ(t->windowTitle().toStdString(), prn);
  // The open dialog starts on the graph filter in the program's directory.
  main_->Open();
  ASSERT_EQ(TestPlatform().openRequests.size(), 1u);
  // The open dialog starts on filter index 2, the graph files.
  EXPECT_EQ(TestPlatform().openRequests[0].filterIndex, 2);
  EXPECT_EQ(TestPlatform().openRequests[0].filter,
            "Data File|*.prn|Graph File|*.gra|Text File|*.txt|Any File as Text|*.*");
}

TEST_F(MainFrameTest, DataAndGraphFilesOpenByExtension) {
  const std::string prn = Write("NUMBERS.PRN", "1 2 3\r\n4 5 6\r\n");
  // The extension decides over the filter, and without regard to case: a .PRN file is read as data
  // even under the graph filter.
  main_->OpenPath(prn, 2);  // capitals under the graph filter: still a data file
  // The two Y columns each become a series sharing the X column: series 1 is (1,2),(4,5) and
  // series 2 is (1,3),(4,6), so series 2's Y on row 2 is "6".
  ASSERT_EQ(App().Doc.Series.size(), 2u);
  // The data window's caption adds the file name without its directory.
  EXPECT_EQ(Form(0)->windowTitle(), "Series Number: 1   -   NUMBERS.PRN");
  EXPECT_EQ(Form(1)->Series().Cell(2, 2), "6");
  // A data file given on the command line is read as a graph file, and refused as one.
  main_->Children().CloseAll(true);
  // The command line always reads its argument as a graph file, so a data file there is refused
  // with the incompatible-format message.
  main_->OpenCommandLine({QString::fromStdString(prn)});
  EXPECT_EQ(TestPlatform().LastMessage(), "The file " + prn + " has an incompatible format.");
  EXPECT_EQ(main_->Children().Graph(), nullptr);
}

TEST_F(MainFrameTest, GraphFileOpensWindowsAndTheGraph) {
  main_->NewData();
  SeriesRecord& s = Form(0)->Series();
  s.SetCellText(1, 1, "1");
  s.SetCellText(2, 1, "2");
  s.SetCellText(1, 2, "3");
  s.SetCellText(2, 2, "5");
  const std::string gra = (dir_ / "two.gra").string();
  // The queued save answer accepts the save dialog with this path, so SaveGraph writes the file
  // without a real dialog.
  TestPlatform().saveAnswers.push_back({true, gra, 1});
  main_->SaveGraph();
  // Saving the graph also leaves the graph window open.
  ASSERT_NE(main_->Children().Graph(), nullptr);
  // Opening asks first while data windows are open; Abort leaves everything.
  TestPlatform().answers.push_back(MsgResult::Abort);
  // With data windows open, opening a graph file asks the data-loss question; this Abort leaves
  // everything.
  main_->OpenPath(gra, 2);
  EXPECT_EQ(TestPlatform().LastMessage(), "Possible data loss. Continue?");
  TestPlatform().answers.push_back(MsgResult::Yes);
  main_->OpenPath(gra, 2);
  // The file holds the one series that was saved, and it replaces the open window.
  ASSERT_EQ(App().Doc.Series.size(), 1u);
  EXPECT_EQ(Form(0)->Series().Cell(2, 2), "5");
  EXPECT_NE(main_->Children().Graph(), nullptr);
  // After a load the graph is no longer marked as just created, and the file name becomes the
  // loaded path.
  EXPECT_FALSE(App().GraphJustCreated);
  EXPECT_EQ(App().Doc.GraphFileName, gra);
}

// A graph file that is refused leaves the open windows, the graph window and the graph file
// name as they were; one that ends early loads, is drawn, and then says so.
TEST_F(MainFrameTest, RefusedGraphFileLeavesTheWindowsAndAShortOneWarns) {
  main_->NewData();
  main_->NewData();
  for (size_t i = 0; i < 2; ++i) {
    Form(i)->Series().SetCellText(1, 1, "1");
    Form(i)->Series().SetCellText(2, 1, std::to_string(10 * (i + 1)));
  }
  const std::string saved = (dir_ / "saved.gra").string();
  TestPlatform().saveAnswers.push_back({true, saved, 1});
  main_->SaveGraph();
  ASSERT_EQ(App().Doc.GraphFileName, saved);
  // A changed main title shows whether a refused file's settings leak into the document.
  App().Doc.Graph.MainTitle[0] = "kept";
  // Row 2 of the block holds letters: the block's window would be half made.
  const std::string bad = Write("bad.gra", "1\r\n3\r\n1\r\n1 2\r\nx 4\r\n5 6\r\n");
  TestPlatform().answers.push_back(MsgResult::Yes);
  main_->OpenPath(bad, 2);
  EXPECT_EQ(TestPlatform().LastMessage(), "The file " + bad + " has an incompatible format.");
  // The refused load may have made and dropped windows, so deferred deletes run before the series
  // are counted.
  Flush();
  ASSERT_EQ(Numbers(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Form(1)->Series().Cell(2, 1), "20");
  EXPECT_NE(main_->Children().Graph(), nullptr);
  EXPECT_EQ(App().Doc.Graph.MainTitle[0], "kept");
  // The graph file name still points at the last good file, so a later Save Graph goes there.
  EXPECT_EQ(App().Doc.GraphFileName, saved) << "Save Graph must not go to the refused file";

  // The saved file without its last ten lines: it ends inside the floating titles.
  std::string text;
  {
    std::ifstream in(saved, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  size_t cut = text.size();
  // The first rfind finds the file's last line end and each further one steps back one line.
  // Keeping two characters past the last one found makes the short file end on a complete line.
  for (int i = 0; i < 10; ++i) cut = text.rfind("\r\n", cut - 1);
  const std::string shortFile = Write("short.gra", text.substr(0, cut + 2));
  TestPlatform().answers.push_back(MsgResult::Yes);
  const size_t before = TestPlatform().messages.size();
  main_->OpenPath(shortFile, 2);
  Flush();
  // Two new messages: the data-loss question answered Yes, then the warning that the file ended
  // early.
  ASSERT_EQ(TestPlatform().messages.size(), before + 2);
  EXPECT_EQ(TestPlatform().messages.back().text,
            "The file " + shortFile + " ends early: the values missing from it were read as 0.");
  EXPECT_EQ(TestPlatform().messages.back().type, MsgType::Warning);
  // The short file still restores both saved series and the graph window, and becomes the graph
  // file name.
  ASSERT_EQ(Numbers(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Form(1)->Series().Cell(2, 1), "20");
  EXPECT_NE(main_->Children().Graph(), nullptr);
  EXPECT_EQ(App().Doc.GraphFileName, shortFile);
}

TEST_F(MainFrameTest, ExitYesThenCancelledSaveKeepsTheProgramOpen) {
  main_->NewData();
  // Yes to the exit question asks for a save; with no save answer queued the save dialog counts as
  // cancelled.
  TestPlatform().answers.push_back(MsgResult::Yes);
  // No save answer queued: the save dialog is cancelled.
  EXPECT_FALSE(main_->MayClose());
  // Exactly one save dialog was asked for, and the cancelled save keeps the program and its
  // series.
  EXPECT_EQ(TestPlatform().saveRequests.size(), 1u);
  EXPECT_EQ(App().Doc.Series.size(), 1u);
  // Yes and a chosen file: saved, then everything closes.
  const std::string gra = (dir_ / "exit.gra").string();
  TestPlatform().answers.push_back(MsgResult::Yes);
  TestPlatform().saveAnswers.push_back({true, gra, 1});
  // With a chosen file the graph is saved, MayClose agrees and every data window is closed.
  EXPECT_TRUE(main_->MayClose());
  EXPECT_TRUE(fs::exists(gra));
  EXPECT_TRUE(App().Doc.Series.empty());
}

TEST_F(MainFrameTest, ExitQuestion) {
  // Nothing open: closes without asking.
  EXPECT_TRUE(main_->MayClose());
  EXPECT_TRUE(TestPlatform().messages.empty());
  // Only text windows and Yes: no save dialog.
  main_->NewText();
  // With only text windows there is no graph to save, so Yes closes them without a save dialog.
  TestPlatform().answers.push_back(MsgResult::Yes);
  EXPECT_TRUE(main_->MayClose());
  EXPECT_TRUE(TestPlatform().saveRequests.empty());
  EXPECT_EQ(main_->Children().TextWindowCount(), 0);
  // Cancel keeps everything.
  main_->NewData();
  // Cancel refuses the close and keeps the series.
  TestPlatform().answers.push_back(MsgResult::Cancel);
  EXPECT_FALSE(main_->MayClose());
  EXPECT_EQ(App().Doc.Series.size(), 1u);
  EXPECT_EQ(TestPlatform().LastMessage(), "Save && Exit [YES] -- No Save && Exit [NO] -- Cancel Exit [CANCEL]");
  // No closes without saving.
  TestPlatform().answers.push_back(MsgResult::No);
  EXPECT_TRUE(main_->MayClose());
  EXPECT_TRUE(App().Doc.Series.empty());
}

TEST_F(MainFrameTest, ToolBarButtonsAndHints) {
  const char* hints[] = {"New Data",   "Open File", "Save Graph", "View Graph",   "Graph Scale",    "Graph Grid",
                         "Calculator", "Copy",      "Paste",      "Tile Windows", "Cascade Windows"};
  // Fixed left edges, in pixels, of the eleven buttons.
  const int xs[] = {6, 39, 72, 105, 138, 172, 205, 238, 271, 304, 337};
  for (int i = 0; i < 11; ++i) {
    ASSERT_NE(main_->ToolButton(i), nullptr);
    EXPECT_EQ(main_->ToolButton(i)->toolTip(), hints[i]);
    EXPECT_EQ(main_->ToolButton(i)->x(), xs[i]);
    EXPECT_EQ(main_->ToolButton(i)->size(), QSize(25, 25));
  }
  // The tool-bar action's caption names what it will do next and flips on each toggle.
  EXPECT_EQ(main_->Action(Command::ToolBar)->text(), "&Hide Tool Bar");
  main_->ToggleToolBar();
  EXPECT_EQ(main_->Action(Command::ToolBar)->text(), "&Show Tool Bar");
  main_->ToggleToolBar();
  EXPECT_EQ(main_->Action(Command::ToolBar)->text(), "&Hide Tool Bar");
  // Without data windows the graph buttons do nothing.
  for (int i : {3, 4, 2, 5}) static_cast<QToolButton*>(main_->ToolButton(i))->click();
  EXPECT_EQ(main_->Children().Graph(), nullptr);
  EXPECT_TRUE(TestPlatform().saveRequests.empty());
}

TEST_F(MainFrameTest, CopyAndPasteNeverReachAClosedChild) {
  main_->Copy();
  // Copy with no child open beeps instead of copying.
  EXPECT_EQ(TestPlatform().beeps, 1);
  main_->NewData();
  Form(0)->Series().SetCellText(1, 1, "4");
  Form(0)->Grid()->SetCurrentCell(1, 1);
  main_->Copy();
  EXPECT_EQ(TestPlatform().clipboard, "4\r\n");
  TestPlatform().answers.push_back(MsgResult::Yes);
  // The window is closed and deleted before Paste, so Paste sees no active child and beeps; the
  // count is cumulative, giving 2.
  Form(0)->CloseData();
  Flush();
  main_->Paste();
  EXPECT_EQ(TestPlatform().beeps, 2);
}

TEST_F(MainFrameTest, PerSeriesLoopStepsThroughTheSeriesInUse) {
  for (int i = 0; i < 9; ++i) main_->NewData();
  // Keep series 2, 5 and 9 open.
  for (int n : {1, 3, 4, 6, 7, 8}) {
    TestPlatform().answers.push_back(MsgResult::Yes);
    for (DataWindow* f : main_->Children().DataForms())
      if (f->Series().SeriesNumber == n) f->CloseData();
    Flush();
  }
  ASSERT_EQ(Numbers(), (std::vector<int>{2, 5, 9}));
  ASSERT_TRUE(main_->Children().ActivateSeries(2));
  std::vector<int> seen;
  int shows = 0;
  // A small dialog: it presses Next three times, then OK.
  main_->Children().StepThroughSeries(
      [&] {
        auto* f = qobject_cast<DataWindow*>(main_->Children().ActiveChild());
        seen.push_back(f ? f->Series().SeriesNumber : -1);
        return ++shows < 4 ? int(NextSeries) : int(QDialog::Accepted);
      },
      true);
  // Stepping starts at the active series 2, goes 5 and 9, and wraps back to 2 after the last open
  // series.
  EXPECT_EQ(seen, (std::vector<int>{2, 5, 9, 2}));
}

// The graph window's caption follows the graph file's name when the session tells its views.
TEST_F(MainFrameTest, GraphCaptionFollowsTheFileName) {
  main_->NewData();
  main_->ViewGraph();
  GraphWindow* g = main_->Children().Graph();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->windowTitle(), "Graph");
  App().Doc.GraphFileName = "/tmp/some/Data.gra";
  // The caption changes only when the session reports the new name.
  App().GraphFileNameChanged();
  EXPECT_EQ(g->windowTitle(), "Graph   -   DATA.GRA");
  // The whole name in capitals, not only its ASCII letters.
  App().Doc.GraphFileName = "/tmp/Größe täglich.gra";
  App().GraphFileNameChanged();
  // The caption is the file name without its directory in capitals. ß becomes "SS" and ä becomes
  // "Ä", so the full Unicode upper-casing is used.
  EXPECT_EQ(g->windowTitle(), "Graph   -   GRÖSSE TÄGLICH.GRA");
}

TEST_F(MainFrameTest, SeriesSteppingFromTheGraphWindow) {
  for (int i = 0; i < 6; ++i) main_->NewData();
  for (int n : {1, 3, 4}) {
    TestPlatform().answers.push_back(MsgResult::Yes);
    for (DataWindow* f : main_->Children().DataForms())
      if (f->Series().SeriesNumber == n) f->CloseData();
    Flush();
  }
  ASSERT_EQ(Numbers(), (std::vector<int>{2, 5, 6}));
  // The graph window is made active, so no data window is current when stepping starts.
  main_->ViewGraph();
  ASSERT_EQ(main_->Children().ActiveChildClass(), ChildClass::Graph);
  std::vector<int> seen;
  int shows = 0;
  main_->Children().StepThroughSeries(
      [&] {
        auto* f = qobject_cast<DataWindow*>(main_->Children().ActiveChild());
        seen.push_back(f ? f->Series().SeriesNumber : -1);
        return ++shows < 4 ? int(NextSeries) : int(QDialog::Accepted);
      },
      true);
  // From the graph window stepping starts at the lowest open series, 2, and wraps after 6.
  EXPECT_EQ(seen, (std::vector<int>{2, 5, 6, 2}));
  // When stepping ends, the graph window is active again.
  EXPECT_EQ(main_->Children().ActiveChildClass(), ChildClass::Graph);
}

namespace {
// Runs what opens a modal dialog and closes that dialog at once; returns the dialog's name
// and, for a per-series dialog, the series it showed ("TitleSerF Series #2").
std::string DialogOpenedBy(const std::function<void()>& open) {
  std::string seen = "none";
  AnswerDialogs({Answer<QDialog>([&seen](QDialog& d) {
    seen = d.objectName().toStdString();
    if (auto* label = d.findChild<QLabel*>("seriesLabel")) seen += " " + label->text().toStdString();
    d.reject();
  })});
  open();
  QCoreApplication::processEvents();
  TestPlatform().dialogAnswers.clear();
  return seen;
}

// Depth-first search by exact caption, mnemonic ampersand included, through submenus; returns the
// first match or nullptr.
QAction* FindAction(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
    if (a->menu())
      if (QAction* sub = FindAction(a->menu(), text)) return sub;
  }
  return nullptr;
}
}  // namespace

TEST_F(MainFrameTest, EveryWayInOpensItsDialog) {
  main_->NewData();
  main_->NewData();
  DataWindow* second = Form(1);
  // The second window was made last and is active, so per-series dialogs opened from the data
  // window's menus show series 2.
  ASSERT_EQ(main_->Children().ActiveChild(), second);
  // The last of the data window's menus is its graph menu.
  QMenu* graphMenu = main_->ChildMenus(ChildClass::Data).back().second;
  const std::pair<const char*, const char*> dataMenu[] = {
      {"&Log Scale", "LogScaleF"}, {"Graph &Type", "GTypeF Series #2"},
      {"&Main", "TitleTF"},        {"&X Axis", "TitleXF"},
      {"&Y Axis", "TitleYF"},      {"&Series", "TitleSerF Series #2"},
      {"&Floating", "TitleFlF"}};
  for (const auto& [text, dialog] : dataMenu) {
    QAction* a = FindAction(graphMenu, text);
    ASSERT_TRUE(a) << text;
    EXPECT_EQ(DialogOpenedBy([a] { a->trigger(); }), dialog) << text;
  }
  const std::pair<const char*, const char*> dataPopup[] = {
      {"Graph &Type", "GTypeF Series #2"}, {"&X  Axis", "TitleXF"}, {"&Printer Color", "PrintCF Series #2"}};
  for (const auto& [text, dialog] : dataPopup) {
    QAction* a = FindAction(main_->PopupMenu(ChildClass::Data), text);
    ASSERT_TRUE(a) << text;
    EXPECT_EQ(DialogOpenedBy([a] { a->trigger(); }), dialog) << text;
  }

  main_->ViewGraph();
  GraphWindow* g = main_->Children().Graph();
  ASSERT_TRUE(g);
  const std::pair<const char*, const char*> graphCommon[] = {
      {"&Log Scale", "LogScaleF"}, {"Graph &Type", "GTypeF Series #1"},
      {"&Main", "TitleTF"},        {"&X Axis", "TitleXF"},
      {"&Y Axis", "TitleYF"},      {"&Floating", "TitleFlF"}};
  // The graph window's Graph menu and its pop-up menu, whose series item has a caption of its own.
  std::vector<std::pair<QMenu*, std::pair<const char*, const char*>>> graphItems;
  QMenu* graphWindowMenu = main_->ChildMenus(ChildClass::Graph).back().second;
  QMenu* graphPopup = main_->PopupMenu(ChildClass::Graph);
  // Each common item is checked in both the graph window's menu and its pop-up; from the graph
  // window the per-series dialogs show series 1.
  for (const auto& item : graphCommon) {
    graphItems.push_back({graphWindowMenu, item});
    graphItems.push_back({graphPopup, item});
  }
  graphItems.push_back({graphWindowMenu, {"&Series", "TitleSerF Series #1"}});
  graphItems.push_back({graphPopup, {"S&eries", "TitleSerF Series #1"}});
  for (const auto& [menu, item] : graphItems) {
    QAction* a = FindAction(menu, item.first);
    ASSERT_TRUE(a) << item.first;
    EXPECT_EQ(DialogOpenedBy([a] { a->trigger(); }), item.second) << item.first;
    // Each dialog leaves the graph window active.
    EXPECT_EQ(main_->Children().ActiveChildClass(), ChildClass::Graph);
  }

  // The mouse regions around the plot.
  App().Doc.Series[0]->SeriesTitle = "legend";
  main_->ViewGraph();
  const DrawnLayout& ll = App().View.LastLayout;
  // Top centre opens the main titles and the top-left corner the Y titles. A row height below the
  // plot's bottom opens the X titles, and the legend opens the series titles.
  const std::pair<QPoint, const char*> clicks[] = {
      {QPoint(ll.Left + ll.PlotWidth / 2, 3), "TitleTF"},
      {QPoint(3, 3), "TitleYF"},
      {QPoint(ll.Left + ll.PlotWidth / 2, ll.Bottom + ll.RowHeight + 2), "TitleXF"},
      {QPoint(ll.Left + 20, ll.LegendTop + 3), "TitleSerF Series #1"}};
  for (const auto& [p, dialog] : clicks) {
    // Structured bindings cannot be captured by a lambda before C++20, so p is copied by an
    // init-capture.
    EXPECT_EQ(DialogOpenedBy([g, p = p] { g->PictureClicked(Qt::LeftButton, p, p); }), dialog) << p.x() << "," << p.y();
  }
}

// The graph type dialog with the real fit dialog behind it: a fit-bearing type on a series
// without a fit beeps and opens the fit dialog; cancelled there, the type falls back, and
// with a fit made it stays.
TEST_F(MainFrameTest, GraphTypeAsksTheFitDialogForAFit) {
  main_->NewData();
  DataWindow* w = Form(0);
  SeriesRecord& s = w->Series();
  for (int i = 1; i <= 3; ++i) {
    s.SetCellText(1, i, std::to_string(i));
    s.SetCellText(2, i, std::to_string(2 * i + 1));
  }
  QAction* graphType = FindAction(main_->ChildMenus(ChildClass::Data).back().second, "Graph &Type");
  ASSERT_TRUE(graphType);
  // In the graph type dialog: choose an item; the fit dialog that opens gets `inFit`.
  auto choose = [&](int item, std::function<void(FitDialog*)> inFit) {
    std::string fitSeen = "none";
    AnswerDialogs({Answer<GraphTypeDialog>([item](GraphTypeDialog& d) {
                     d.TypeButton(item)->click();
                     d.okButton->click();
                   }),
                   Answer<FitDialog>([&fitSeen, inFit](FitDialog& f) {
                     fitSeen = f.objectName().toStdString();
                     inFit(&f);
                   })});
    graphType->trigger();
    QCoreApplication::processEvents();
    // Both answers must be used up, which proves the fit dialog did open.
    EXPECT_TRUE(TestPlatform().dialogAnswers.empty());
    return fitSeen;
  };
  const int beeps = TestPlatform().beeps;
  // Item 5 needs a fit the series lacks. The fit dialog opens with a beep, and after its cancel
  // the type stays Line with no fit.
  EXPECT_EQ(choose(5, [](FitDialog* f) { f->reject(); }), "FitF");
  EXPECT_EQ(TestPlatform().beeps, beeps + 1);
  EXPECT_EQ(s.GraphType, GraphType::Line);
  EXPECT_EQ(s.Fit.FitType, FitType::None);

  // Item 6 with equation 1 applied in the fit dialog gives a linear fit, and the type BarFit is
  // kept.
  EXPECT_EQ(choose(6,
                   [](FitDialog* f) {
                     f->ChooseEquation(1);
                     f->ApplyFit();
                   }),
            "FitF");
  EXPECT_EQ(s.Fit.FitType, FitType::Linear);
  EXPECT_EQ(s.GraphType, GraphType::BarFit);
  // The data window stays the active child after both dialogs.
  EXPECT_EQ(main_->Children().ActiveChild(), w);
}

// From the graph window's legend and menus the per-series dialogs step through the series:
// "Next" goes on to the next series, and a fit-bearing type asks the fit dialog for a fit.
TEST_F(MainFrameTest, GraphWindowStepsThroughTheSeries) {
  main_->show();
  QApplication::setActiveWindow(main_.get());
  main_->NewData();
  main_->NewData();
  for (int n = 0; n < 2; ++n)
    for (int i = 1; i <= 3; ++i) {
      Form(n)->Series().SetCellText(1, i, std::to_string(i));
      Form(n)->Series().SetCellText(2, i, std::to_string(2 * i + n));
    }
  App().Doc.Series[0]->SeriesTitle = "legend";
  main_->ViewGraph();
  GraphWindow* g = main_->Children().Graph();
  ASSERT_TRUE(g);
  const DrawnLayout& ll = App().View.LastLayout;
  // Legend position in the picture, taken from the drawn layout.
  const QPointF legend(ll.Left + 20, ll.LegendTop + 3);

  // Each showing is recorded; `act` answers it by its number.  After seven showings the
  // dialogs are cancelled: a loop that never ends.
  std::vector<std::string> seen;
  // Seven answers are queued. Each records the dialog name with its series, or, for the fit
  // dialog, with the active data window's series. It then calls act with the 1-based count. Five
  // passes of the event loop let dialogs opened one after another run. Unused answers are cleared
  // so they cannot reach the next run.
  auto run = [&](const std::function<void()>& open, const std::function<void(QDialog*, size_t)>& act) {
    seen.clear();
    for (int i = 0; i < 7; ++i)
      TestPlatform().dialogAnswers.push_back(Answer<QDialog>([&, act](QDialog& d) {
        std::string s = d.objectName().toStdString();
        auto* label = d.findChild<QLabel*>("seriesLabel");
        if (qobject_cast<FitDialog*>(&d)) {
          // The fit dialog works on the active data window.
          auto* f = qobject_cast<DataWindow*>(main_->Children().ActiveChild());
          s += f ? " #" + std::to_string(f->Series().SeriesNumber) : " none";
        } else if (label) {
          s += " " + label->text().toStdString();
        }
        seen.push_back(s);
        act(&d, seen.size());
      }));
    open();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    TestPlatform().dialogAnswers.clear();
    return seen;
  };
  // Presses the Next button of whichever per-series dialog came up, and rejects any other dialog.
  auto next = [](QDialog* d) {
    if (auto* titles = qobject_cast<SeriesTitleDialog*>(d))
      titles->nextButton->click();
    else if (auto* type = qobject_cast<GraphTypeDialog*>(d))
      type->nextButton->click();
    else if (auto* fit = qobject_cast<FitDialog*>(d))
      fit->nextButton->click();
    else
      d->reject();
  };
  // Next on the first showing and cancel on the second, so a run that steps once records exactly
  // two dialogs.
  auto nextThenCancel = [&](QDialog* d, size_t k) {
    if (k == 1)
      next(d);
    else
      d->reject();
  };
  const std::vector<std::string> titles{"TitleSerF Series #1", "TitleSerF Series #2"};
  EXPECT_EQ(run(
                [&] {
                  // The click also makes the graph window, behind a data window, active.
                  main_->Children().ActivateSeries(2);
                  QTest::mouseClick(g->Picture(), Qt::LeftButton, {}, legend.toPoint());
                },
                nextThenCancel),
            titles);
  EXPECT_EQ(main_->Children().ActiveChildClass(), ChildClass::Graph);
  EXPECT_EQ(run([&] { main_->Action(Command::SeriesTitles)->trigger(); }, nextThenCancel), titles);
  QMenu* popup = main_->PopupMenu(ChildClass::Graph);
  EXPECT_EQ(run(
                [&] {
                  // Chosen in the pop-up menu, which gives the focus back to the picture as it closes.
                  popup->popup(g->Picture()->mapToGlobal(legend.toPoint()));
                  QTest::mouseClick(popup, Qt::LeftButton, {},
                                    popup->actionGeometry(main_->Action(Command::GraphType)).center());
                },
                nextThenCancel),
            (std::vector<std::string>{"GTypeF Series #1", "GTypeF Series #2"}));
  EXPECT_EQ(run(
                [&] {
                  popup->popup(g->Picture()->mapToGlobal(legend.toPoint()));
                  QTest::mouseClick(popup, Qt::LeftButton, {},
                                    popup->actionGeometry(main_->Action(Command::Fit)).center());
                },
                nextThenCancel),
            (std::vector<std::string>{"FitF #1", "FitF #2"}));

  // A fit type for series 2, which has no fit: the fit dialog opens on series 2.
  EXPECT_EQ(run([&] { main_->Action(Command::GraphType)->trigger(); },
                [&](QDialog* d, size_t k) {
                  if (k == 1)
                    next(d);
                  else if (auto* t = qobject_cast<GraphTypeDialog*>(d)) {
                    if (k == 2) t->TypeButton(5)->click();
                    t->okButton->click();
                  } else
                    d->reject();
                }),
            (std::vector<std::string>{"GTypeF Series #1", "GTypeF Series #2", "FitF #2"}));
  EXPECT_EQ(main_->Children().ActiveChildClass(), ChildClass::Graph);
  main_->hide();
}

TEST_F(MainFrameTest, PreferencesDialogShowsAndApplies) {
  App().Prefs.PrinterStyle = 6;
  PreferencesDialog* d = main_->Dialogs().Preferences();
  // FillFields loads the dialog from the current preferences before its widgets are read.
  d->FillFields();
  EXPECT_EQ(d->maxRowsEdit->text(), "10");
  EXPECT_TRUE(d->Colour[2]->isChecked());
  EXPECT_TRUE(d->FontLarge->isChecked());
  EXPECT_EQ(d->windowTitle(), "Perferences  Dialog");
  d->maxRowsEdit->setText("500");
  // Apply stores the edit's value, so the next new data window has 500 rows.
  d->Apply();
  EXPECT_EQ(App().Prefs.MaxDataIndex, 500);
  main_->NewData();
  EXPECT_EQ(Form(0)->Series().RowCount, 500);
}

TEST_F(MainFrameTest, F1ShowsTheHelpOfTheWindow) {
  main_->show();
  QApplication::setActiveWindow(main_.get());
  // F1 on the frame shows the contents topic, and F1 in a data window's grid shows the data
  // windows topic.
  QTest::keyClick(main_.get(), Qt::Key_F1);
  main_->NewData();
  QTest::keyClick(Form(0)->Grid(), Qt::Key_F1);
  EXPECT_EQ(TestPlatform().helpShown, (std::vector<HelpTopic>{HelpTopic::Contents, HelpTopic::DataWindows}));
  EXPECT_EQ(HelpTopicOf(main_->Dialogs().Preferences()), HelpTopic::Preferences);

  // Over an open menu, the highlighted command's topic.
  QMenu* math = nullptr;
  for (QAction* a : main_->menuBar()->actions())
    if (a->text() == "&Math") math = a->menu();
  ASSERT_TRUE(math);
  // The event loop runs so the menu is shown before an action is highlighted in it.
  math->popup(main_->mapToGlobal(QPoint(10, 10)));
  QCoreApplication::processEvents();
  math->setActiveAction(main_->findChild<QAction*>("fillCells"));
  TestPlatform().helpShown.clear();
  // F1 over the open menu shows the highlighted action's topic rather than the window's.
  QTest::keyClick(math, Qt::Key_F1);
  EXPECT_EQ(TestPlatform().helpShown, std::vector<HelpTopic>{HelpTopic::FillCells});
  math->close();
  main_->hide();
}

TEST_F(MainFrameTest, CommandLineArgumentThatIsNoFileIsIgnored) {
  // A command-line path that names no file is ignored with no message, and the file name stays
  // "NoName.gra".
  main_->OpenCommandLine({"/no/such/file.gra"});
  EXPECT_TRUE(TestPlatform().messages.empty());
  EXPECT_EQ(App().Doc.GraphFileName, "NoName.gra");
}

namespace {
// Returns the menu under a menu-bar caption, or nullptr when no caption matches.
QMenu* BarMenu(MainFrame* main, const QString& title) {
  for (QAction* a : main->menuBar()->actions())
    if (a->text() == title) return a->menu();
  return nullptr;
}
}  // namespace

// Commands that close every window, chosen from a menu that belongs to the active child:
// the child and its menu must outlive the menu's own handling of the key.
TEST_F(MainFrameTest, WindowClosingCommandsFromAChildsOwnMenu) {
  main_->NewData();
  Form(0)->Series().SetCellText(1, 1, "1");
  Form(0)->Series().SetCellText(2, 1, "2");
  const std::string gra = (dir_ / "menu.gra").string();
  // A saved graph file gives the Open cases something to load. All windows are then closed without
  // a question.
  TestPlatform().saveAnswers.push_back({true, gra, 1});
  main_->SaveGraph();
  main_->Children().CloseAll(true);
  Flush();

  // Which child is active when the menu is opened: a data window, a text window or the graph
  // window.
  enum Child { Data, Text, Graph };
  struct Case {
    const char* name;
    Child child;
    const char* menu;
    Qt::Key key;
    std::vector<MsgResult> answers;
    size_t dataAfter;
    // After each command: the number of series left, and whether the frame is still visible.
    bool frameOpen;
  } cases[] = {
      {"Exit, No", Data, "&File", Qt::Key_X, {MsgResult::No}, 0, false},
      {"Exit, Yes", Data, "&File", Qt::Key_X, {MsgResult::Yes}, 0, false},
      {"Exit from text", Text, "&File", Qt::Key_X, {MsgResult::No}, 0, false},
      {"Exit from graph", Graph, "&File", Qt::Key_X, {MsgResult::No}, 0, false},
      {"Open graph file", Data, "&File", Qt::Key_O, {MsgResult::Yes}, 1, true},
      {"Open from graph", Graph, "&File", Qt::Key_O, {MsgResult::Yes}, 1, true},
      {"Close All", Data, "&Window", Qt::Key_L, {MsgResult::Yes}, 0, true},
      {"Clear All", Text, "&Window", Qt::Key_A, {MsgResult::Yes}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Exit marks the session as closing, so the flag is cleared before each case.
    App().Closing = false;
    main_->show();
    QApplication::setActiveWindow(main_.get());
    main_->NewData();
    main_->NewData();
    if (c.child == Text) main_->NewText();
    if (c.child == Graph) main_->ViewGraph();
    // Save and open answers are queued for every case. Open reads menu.gra and gives its one
    // series; an exit with Yes saves to saved.gra.
    for (MsgResult a : c.answers) TestPlatform().answers.push_back(a);
    TestPlatform().saveAnswers.push_back({true, (dir_ / "saved.gra").string(), 1});
    TestPlatform().openAnswers.push_back({true, gra, 2});
    QMenu* menu = BarMenu(main_.get(), c.menu);
    ASSERT_NE(menu, nullptr);
    menu->popup(main_->mapToGlobal(QPoint(10, 10)));
    // The key is the item's mnemonic in the open menu, so the command runs from inside the menu's
    // own key handling.
    QTest::keyClick(menu, c.key);
    QCoreApplication::processEvents();
    Flush();
    EXPECT_EQ(App().Doc.Series.size(), c.dataAfter);
    EXPECT_EQ(main_->Children().TextWindowCount(), 0);
    EXPECT_EQ(main_->isVisible(), c.frameOpen);
    // Every queued question was asked and answered.
    EXPECT_TRUE(TestPlatform().answers.empty());
    main_->Children().CloseAll(true);
    Flush();
    // Reset drops the save or open answers a case did not use, and the recorded messages.
    TestPlatform().Reset();
  }
  main_->hide();
}

// A configuration file may hold any frame size: the frame is cut to the screen and placed
// with its title bar on it.
TEST(MainFramePlacement, StoredSizeBeyondTheScreenIsCutToIt) {
  // This test builds its own frame, so the configuration sits at the path derived from the program
  // file, not in the fixture's directory.
  const std::string cfg = ConfigPathFor(QCoreApplication::applicationFilePath().toStdString());
  // Each pair is a stored width and height. The values go up to the largest 32-bit int, and
  // "640\r\n450" fits any screen.
  for (const char* size : {"30000\r\n30000", "99999\r\n480", "2147483647\r\n2147483647", "640\r\n450"}) {
    SCOPED_TRACE(size);
    // Only the last two lines, the width and height, change between cases.
    std::ofstream(cfg, std::ios::binary) << "10\r\n1\r\n0\r\n0\r\n" << size << "\r\n";
    {
      // The inner scope ends with the frame's destruction, which writes the size back read below.
      MainFrame frame(App());
      frame.show();
      QCoreApplication::processEvents();
      const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
      EXPECT_TRUE(area.contains(frame.frameGeometry()))
          << frame.frameGeometry().width() << "x" << frame.frameGeometry().height();
      EXPECT_GE(frame.frameGeometry().top(), area.top());
      if (std::string(size) == "640\r\n450") {
        // A size that fits is used exactly.
        EXPECT_EQ(frame.size(), QSize(640, 450));
      }
      frame.hide();
    }
    // What is written back at exit fits the screen too.
    int32_t w = 0, h = 0;
    // LoadWindowSize reads the width and height back; the stored width must not exceed the
    // screen's usable width.
    ASSERT_TRUE(LoadWindowSize(App().ConfigPath, w, h));
    EXPECT_LE(w, QGuiApplication::primaryScreen()->availableGeometry().width());
  }
  fs::remove(cfg);
}

// Tile keeps every window inside the frame; Cascade keeps the windows' sizes.
TEST_F(MainFrameTest, TileAndCascadeKeepWindowsInsideTheFrame) {
  main_->resize(700, 500);
  main_->show();
  main_->NewData();
  Form(0)->Series().SetCellText(1, 1, "1");
  Form(0)->Series().SetCellText(2, 1, "2");
  main_->NewData();
  main_->NewText();
  main_->ViewGraph();
  QCoreApplication::processEvents();
  // The MDI viewport in its own coordinates, which is where subwindow geometries are given.
  const QRect area = main_->Children().Area()->viewport()->rect();
  for (bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "tile vertically" : "tile horizontally");
    vertical ? main_->Children().Tile(true) : main_->Children().Tile(false);
    QCoreApplication::processEvents();
    for (QMdiSubWindow* s : main_->Children().Area()->subWindowList())
      EXPECT_TRUE(area.contains(s->geometry())) << s->windowTitle().toStdString();
  }
  // Four sizes, one too large for the area. subWindowList's default order is creation order, the
  // same order used in the checks.
  std::vector<QSize> sizes = {QSize(300, 260), QSize(420, 330), QSize(350, 300), QSize(1200, 900)};
  const auto subs = main_->Children().Area()->subWindowList();
  ASSERT_EQ(subs.size(), sizes.size());
  for (qsizetype i = 0; i < subs.size(); ++i) subs[i]->resize(sizes[size_t(i)]);
  main_->Children().Cascade();
  QCoreApplication::processEvents();
  std::set<int> tops;
  for (qsizetype i = 0; i < subs.size(); ++i) {
    SCOPED_TRACE(subs[i]->windowTitle().toStdString());
    const QRect g = subs[i]->geometry();
    EXPECT_TRUE(area.contains(g));
    // Cascade keeps each size unless the window would pass the area's edge from its cascaded
    // corner. Then it is cut to the space left, so 1200x900 becomes area width minus x by area
    // height minus y.
    EXPECT_EQ(g.size(), sizes[size_t(i)].boundedTo(QSize(area.width() - g.x(), area.height() - g.y())));
    tops.insert(g.y());
  }
  // Distinct tops mean no title bar hides another.
  EXPECT_EQ(tops.size(), sizes.size()) << "every title bar shows";
  main_->hide();
}

// The graph window comes back with the rectangle it had before it was maximised.
TEST_F(MainFrameTest, GraphWindowClosedMaximisedReopensRestored) {
  main_->resize(800, 560);
  main_->show();
  main_->NewData();
  Form(0)->Series().SetCellText(1, 1, "1");
  Form(0)->Series().SetCellText(2, 1, "2");
  main_->ViewGraph();
  QCoreApplication::processEvents();
  auto* sub = qobject_cast<QMdiSubWindow*>(main_->Children().Graph()->parentWidget());
  ASSERT_NE(sub, nullptr);
  sub->setGeometry(40, 30, 360, 280);
  QCoreApplication::processEvents();
  // Maximised after being given a normal rectangle, so the stored rectangle is the one before
  // maximising.
  sub->showMaximized();
  QCoreApplication::processEvents();
  sub->close();
  Flush();
  ASSERT_EQ(main_->Children().Graph(), nullptr);
  // The session keeps the restored rectangle, not the maximised one.
  EXPECT_EQ(QRect(App().GraphLeft, App().GraphTop, App().GraphWidth, App().GraphHeight), QRect(40, 30, 360, 280));
  main_->ViewGraph();
  QCoreApplication::processEvents();
  sub = qobject_cast<QMdiSubWindow*>(main_->Children().Graph()->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_FALSE(sub->isMaximized());
  EXPECT_EQ(sub->geometry(), QRect(40, 30, 360, 280));
  EXPECT_TRUE(main_->Children().Area()->viewport()->rect().contains(sub->geometry()));
  main_->hide();
}

// Fixed-border dialogs: no minimise or maximise button, no resizing, and the first showing
// lands where the later ones do.
TEST_F(MainFrameTest, DialogsHaveFixedBordersAndAStablePlace) {
  main_->show();
  QCoreApplication::processEvents();
  PreferencesDialog* d = main_->Dialogs().Preferences();
  std::vector<QPoint> places;
  for (int i = 0; i < 2; ++i) {
    d->FillFields();
    d->show();
    QCoreApplication::processEvents();
    places.push_back(d->frameGeometry().topLeft());
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    d->hide();
  }
  // The first showing lands where the second does.
  EXPECT_EQ(places[0], places[1]);
  // Every dialog owned by the frame, shown or not, is checked for its title-bar buttons and fixed
  // size.
  for (QDialog* dlg : main_->findChildren<QDialog*>()) {
    SCOPED_TRACE(dlg->windowTitle().toStdString());
    const Qt::WindowFlags f = dlg->windowFlags();
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    dlg->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());
    dlg->hide();
  }
  main_->hide();
}

// Help belongs to the frame: it never keeps the program running after the frame closed, and
// asked for from a modal dialog it is a window of that dialog, so it takes input at once.
TEST_F(MainFrameTest, HelpBelongsToTheFrame) {
  // The platform used by the program is installed for this test only; the test platform is put
  // back at the end.
  QtPlatform qt;
  qt.SetMainWindow(main_.get());
  SetPlatform(&qt);
  main_->show();
  Plat().ShowHelp(HelpTopic::Contents);
  // QPointer turns null when the help window is deleted, which the last check uses.
  QPointer<QWidget> help = qt.HelpWindow();
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->parentWidget(), main_.get());

  QWidget* ownerDuringDialog = nullptr;
  // The zero-delay timer runs inside the modal dialog's own event loop. There it asks for help and
  // expects the help window to belong to the modal dialog. It then closes the dialog so ShowModal
  // returns.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    Plat().ShowHelp(HelpTopic::Preferences);
    ownerDuringDialog = qt.HelpWindow() ? qt.HelpWindow()->parentWidget() : nullptr;
    EXPECT_EQ(ownerDuringDialog, modal);
    EXPECT_TRUE(qt.HelpWindow() && qt.HelpWindow()->isVisible());
    if (modal) modal->close();
  });
  main_->Dialogs().Preferences()->ShowModal();
  EXPECT_EQ(ownerDuringDialog, main_->Dialogs().Preferences());

  // Closing the frame ends the event loop although the help window is open.
  Plat().ShowHelp(HelpTopic::Contents);
  EXPECT_EQ(qt.HelpWindow()->parentWidget(), main_.get());
  bool ended = false, timedOut = false;
  // Closing the frame from inside the event loop must end the loop started below.
  QTimer::singleShot(0, [&] { main_->close(); });
  QTimer guard;
  guard.setSingleShot(true);
  // The guard ends the loop after three seconds if closing the frame did not, records the
  // time-out, and closes help so the loop can quit.
  QObject::connect(&guard, &QTimer::timeout, [&] {
    timedOut = true;
    if (qt.HelpWindow()) qt.HelpWindow()->close();
    QCoreApplication::quit();
  });
  guard.start(3000);
  QCoreApplication::exec();
  ended = !timedOut;
  guard.stop();
  EXPECT_TRUE(ended);
  // The test platform goes back before the frame is destroyed, so nothing later calls into the
  // local one.
  SetPlatform(&TestPlatform());
  main_.reset();
  // Destroying the frame also destroyed the help window it owned.
  EXPECT_FALSE(help);
}

namespace {
// Fills a named line edit of a dialog and presses its OK button.
std::function<int(ModalDialog&)> FillAndOk(const char* edit, const char* text) {
  // Fills the line edit with the given object name and presses the button named "OKBtn".
  return Answer<QDialog>([edit, text](QDialog& d) {
    QLineEdit* e = d.findChild<QLineEdit*>(edit);
    ASSERT_TRUE(e) << edit;
    e->setText(text);
    d.findChild<QPushButton*>("OKBtn")->click();
  });
}
}  // namespace

// The frame's commands with two data windows and the graph window open: what each shows and
// what it leaves behind.
TEST_F(MainFrameTest, CommandsWithDataWindowsAndTheGraphOpen) {
  const std::string prn = Write("more.prn", "1 4\r\n2 8\r\n");
  const std::string gra = (dir_ / "saved.gra").string();
  struct Case {
    const char* name;
    // Queues the answers that the command's dialogs and questions consume.
    std::function<void()> script;  // answers queued before the command
    std::function<void()> command;
    std::vector<std::string> dialogs;
    std::function<void()> check;
  } cases[] = {
      {"Scale button",
       [] { AnswerDialogs({FillAndOk("MaxX", "50")}); },
       [&] { static_cast<QToolButton*>(main_->ToolButton(4))->click(); },
       {"ScaleF"},
       [] { EXPECT_EQ(App().Doc.Graph.Max[Axis::X], 50); }},
      {"Grid button",
       [] { AnswerDialogs({FillAndOk("XMajor", "4")}); },
       [&] { static_cast<QToolButton*>(main_->ToolButton(5))->click(); },
       {"GridF"},
       [] { EXPECT_EQ(App().Doc.Graph.XMajorGrid, 4); }},
      {"Preferences",
       [] { AnswerDialogs({FillAndOk("maxRowsEdit", "30")}); },
       [&] { main_->Dialogs().ShowPreferences(); },
       {"PreferF"},
       [] { EXPECT_EQ(App().Prefs.MaxDataIndex, 30); }},
      {"About", [] {}, [&] { main_->Dialogs().ShowAbout(); }, {"AboutF"}, [] {}},
      {"Save Graph button",
       [&] {
         TestPlatform().saveAnswers.push_back({true, gra, 1});
       },
       [&] { main_->SaveGraph(); },
       {},
       [&] {
         EXPECT_EQ(TestPlatform().saveRequests.size(), 1u);
         EXPECT_TRUE(fs::exists(gra));
       }},
      {"View Graph button",
       [] {},
       [&] { main_->ViewGraph(); },
       {},
       [&] { EXPECT_EQ(main_->Children().ActiveChildClass(), ChildClass::Graph); }},
      {"Copy button",
       [] {},
       [&] {
         main_->Children().ActivateSeries(1);
         Form(0)->Grid()->SetCurrentCell(2, 2);
         main_->Copy();
       },
       {},
       [] { EXPECT_EQ(TestPlatform().clipboard, "4\r\n"); }},
      {"Paste button",
       [] { TestPlatform().clipboard = "7\t9\r\n"; },
       [&] {
         main_->Children().ActivateSeries(2);
         Form(1)->Grid()->SetCurrentCell(1, 3);
         main_->Paste();
       },
       {},
       [&] {
         EXPECT_EQ(Form(1)->Series().Cell(1, 3), "7");
         EXPECT_EQ(Form(1)->Series().Cell(2, 3), "9");
       }},
      {"New Data",
       [] {},
       [&] { main_->NewData(); },
       {},
       [&] {
         EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
       }},
      {"Open a data file",
       [&] {
         TestPlatform().openAnswers.push_back({true, prn, 1});
       },
       [&] { main_->Open(); },
       {},
       [&] {
         ASSERT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
         EXPECT_EQ(Form(2)->Series().Cell(2, 2), "8");
       }},
      {"Close All, aborted",
       [] { TestPlatform().answers.push_back(MsgResult::Abort); },
       [&] { main_->CloseAll(); },
       {},
       [&] {
         EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
         EXPECT_NE(main_->Children().Graph(), nullptr);
       }},
      {"Close All",
       [] { TestPlatform().answers.push_back(MsgResult::Yes); },
       [&] { main_->CloseAll(); },
       {},
       [&] {
         EXPECT_TRUE(Numbers().empty());
         EXPECT_EQ(main_->Children().Graph(), nullptr);
         EXPECT_EQ(main_->Children().TextWindowCount(), 0);
       }},
      {"Clear All",
       [] { TestPlatform().answers.push_back(MsgResult::Yes); },
       [&] { main_->ClearAll(); },
       {},
       [&] {
         EXPECT_TRUE(Numbers().empty());
         EXPECT_EQ(App().Doc.GraphFileName, "NoName.gra");
         EXPECT_EQ(App().Doc.Graph.Max[Axis::X], 0);
       }},
      {"Exit, cancelled",
       [] { TestPlatform().answers.push_back(MsgResult::Cancel); },
       [&] { EXPECT_FALSE(main_->MayClose()); },
       {},
       [&] {
         EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
       }},
      {"Exit, saving",
       [&] {
         TestPlatform().answers.push_back(MsgResult::Yes);
         TestPlatform().saveAnswers.push_back({true, gra, 1});
       },
       [&] { EXPECT_TRUE(main_->MayClose()); },
       {},
       [&] {
         EXPECT_TRUE(Numbers().empty());
         EXPECT_TRUE(fs::exists(gra));
       }},
      {"Tile",
       [] {},
       [&] { main_->Children().Tile(true); },
       {},
       [&] {
         const QRect area = main_->Children().Area()->viewport()->rect();
         for (QMdiSubWindow* s : main_->Children().Area()->subWindowList()) EXPECT_TRUE(area.contains(s->geometry()));
       }},
      {"Print Setup", [] {}, [&] { main_->PrintSetup(); }, {"pageSetupDialog"}, [] {}},
  };
  // Each case starts the same way: two data windows, a text window, the graph window and an X
  // maximum of 9. Records are cleared and no saved file is left behind.
  main_->resize(800, 600);
  main_->show();
  QApplication::setActiveWindow(main_.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main_->NewData();
    main_->NewData();
    main_->NewText();
    for (int n = 0; n < 2; ++n)
      for (int i = 1; i <= 3; ++i) {
        Form(size_t(n))->Series().SetCellText(1, i, std::to_string(i));
        // Y = 2i + 2n: series 1 holds 2, 4, 6 and series 2 holds 4, 6, 8, so the Copy case copies
        // series 1's cell (2,2), "4".
        Form(size_t(n))->Series().SetCellText(2, i, std::to_string(2 * i + 2 * n));
      }
    main_->ViewGraph();
    ASSERT_NE(main_->Children().Graph(), nullptr);
    App().Doc.Graph.Max[Axis::X] = 9;
    TestPlatform().Reset();
    fs::remove(gra);
    c.script();
    c.command();
    QCoreApplication::processEvents();
    Flush();
    // The names of the dialogs the command showed, compared with the case's list.
    EXPECT_EQ(TestPlatform().dialogsShown, c.dialogs);
    c.check();
    // Every queued answer was used, so no question or dialog was skipped.
    EXPECT_TRUE(TestPlatform().answers.empty());
    EXPECT_TRUE(TestPlatform().dialogAnswers.empty());
    main_->Children().CloseAll(true);
    Flush();
    // The preferences and file-name cases change these, so they are restored before the next case.
    App().Prefs.MaxDataIndex = 10;
    App().Doc.GraphFileName = "NoName.gra";
  }
  main_->hide();
}

namespace {
// Captions of a menu's actions in order; separators give empty strings.
QStringList Texts(QMenu* m) {
  QStringList t;
  for (QAction* a : m->actions()) t << a->text();
  return t;
}
}  // namespace

// Every menu, pop-up menu and tool-bar button shows the frame's one action per command; what
// is enabled follows the active child and the data.
TEST_F(MainFrameTest, MenusShareTheFramesActionsAndFollowTheActiveChild) {
  using C = Command;
  // Whether each command is enabled with nothing open, then with a data window, the graph
  // window and a text window made active in turn (the graph window staying open).
  struct Row {
    Command command;
    // One flag per state: nothing open, data window, graph window and text window active.
    bool nothing, data, graph, text;
  };
  // clang-format off
  const Row table[] = {
      // command         nothing data   graph  text
      {C::NewData,       true,   true,  true,  true},
      {C::SaveGraph,     true,   true,  true,  true},
      {C::Copy,          true,   true,  true,  true},
      {C::Scale,         false,  true,  true,  true},
      {C::GraphType,     false,  true,  true,  false},
      {C::SaveData,      false,  true,  false, false},
      {C::Cut,           false,  true,  false, true},
      {C::SaveText,      false,  false, false, true},
      {C::CloseGraph,    false,  false, true,  true},
  };
  // clang-format on
  auto expectEnabled = [&](const char* state, bool Row::*column) {
    for (const Row& r : table) {
      SCOPED_TRACE(std::string(state) + ": " + InfoOf(r.command).name);
      EXPECT_EQ(main_->Action(r.command)->isEnabled(), r.*column);
    }
  };
  EXPECT_EQ(Texts(BarMenu(main_.get(), "&File")), QStringList({"&New  Data", "New  &Text", "&Open", "Recent &Files", "E&xit"}));
  expectEnabled("nothing open", &Row::nothing);

  main_->NewData();
  Form(0)->Series().SetCellText(1, 1, "1");
  Form(0)->Series().SetCellText(2, 1, "2");
  expectEnabled("data window", &Row::data);
  QMenu* dataGraph = BarMenu(main_.get(), "&Graph");
  ASSERT_NE(dataGraph, nullptr);
  // The menu holds the very action the frame keeps for the command, not a copy.
  EXPECT_EQ(FindAction(dataGraph, "&Scale"), main_->Action(C::Scale));
  EXPECT_EQ(FindAction(main_->PopupMenu(ChildClass::Data), "Graph &Type"), main_->Action(C::GraphType));

  main_->ViewGraph();
  ASSERT_EQ(main_->Children().ActiveChildClass(), ChildClass::Graph);
  expectEnabled("graph window", &Row::graph);
  // With the graph window active the File menu adds the save, close and print items, and the empty
  // captions are separators.
  EXPECT_EQ(Texts(BarMenu(main_.get(), "&File")),
            QStringList({"&New  Data", "New  &Text", "&Open", "Recent &Files", "&Save Graph", "Save &Bitmap",
                         "&Close Graph", "",
                         "Print &Data", "&Print Graph", "P&rint Setup...", "", "E&xit"}));
  QMenu* graphMenu = BarMenu(main_.get(), "&Graph");
  EXPECT_EQ(Texts(graphMenu), QStringList({"&Auto Scale", "&Scale", "&Grid", "&Log Scale", "Graph &Type", "L&egend"}));
  EXPECT_EQ(FindAction(graphMenu, "&Y Axis"), main_->Action(C::YTitles));
  QMenu* popup = main_->PopupMenu(ChildClass::Graph);
  EXPECT_EQ(FindAction(popup, "&Scale"), main_->Action(C::Scale));
  EXPECT_TRUE(main_->Action(C::Open)->shortcuts().contains(QKeySequence(Qt::Key_F3)));
  // The pop-up's own captions run the same commands.
  ASSERT_TRUE(FindAction(popup, "S&eries"));
  const std::string gra = (dir_ / "popup.gra").string();
  TestPlatform().saveAnswers.push_back({true, gra, 1});
  // The pop-up's own caption runs the same save command and writes the file.
  FindAction(popup, "Sa&ve Graph")->trigger();
  EXPECT_TRUE(fs::exists(gra));

  main_->NewText();
  expectEnabled("text window", &Row::text);
  EXPECT_EQ(Texts(BarMenu(main_.get(), "&Edit")), QStringList({"&Undo", "&Redo", "", "Cu&t", "&Copy", "&Paste"}));

  // Closing the graph with a text window active removes the graph window and disables its command.
  main_->Action(C::CloseGraph)->trigger();
  Flush();
  EXPECT_EQ(main_->Children().Graph(), nullptr);
  EXPECT_FALSE(main_->Action(C::CloseGraph)->isEnabled());
}

namespace {
// The MDI subwindow that holds a child is its parent widget; null for a null child or a parent
// that is not a subwindow.
QMdiSubWindow* SubOf(QWidget* child) { return child ? qobject_cast<QMdiSubWindow*>(child->parentWidget()) : nullptr; }
}  // namespace

// A maximised graph window stays maximised (and in front) when a command brings it forward.
TEST_F(MainFrameTest, BringingTheGraphForwardKeepsItMaximised) {
  main_->resize(900, 620);
  main_->show();
  main_->NewData();
  Form(0)->Series().SetCellText(1, 1, "1");
  Form(0)->Series().SetCellText(2, 1, "2");
  main_->ViewGraph();
  QCoreApplication::processEvents();
  QMdiSubWindow* sub = SubOf(main_->Children().Graph());
  ASSERT_NE(sub, nullptr);
  sub->showMaximized();
  QCoreApplication::processEvents();
  struct Case {
    const char* command;
    std::function<void()> run;
  } cases[] = {
      {"View Graph", [&] { qobject_cast<QToolButton*>(main_->ToolButton(3))->click(); }},
      {"Print Graph",
       [&] {
         // The print dialog is answered with a refusal, so nothing prints.
         AnswerDialogs({AnswerPrint(false)});
         main_->Action(Command::PrintGraph)->trigger();
       }},
      {"View in the floating titles dialog",
       [&] {
         AnswerDialogs({Answer<FloatingTitlesDialog>([](FloatingTitlesDialog& d) {
           d.viewButton->click();
           d.okButton->click();
         })});
         main_->Action(Command::FloatingTitles)->trigger();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    c.run();
    QCoreApplication::processEvents();
    // Each command leaves the graph window maximised, current and the active child.
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(main_->Children().Area()->currentSubWindow(), sub);
    EXPECT_EQ(main_->Children().ActiveChildClass(), ChildClass::Graph);
  }
  // An icon comes back.
  sub->showMinimized();
  // ViewGraph also restores a minimised graph window.
  main_->ViewGraph();
  EXPECT_FALSE(sub->isMinimized());
  main_->hide();
}

// Every new window opens wholly inside the frame's client area: a title bar's height below
// and right of the last one, and back at the top-left corner where that would leave the area.
TEST_F(MainFrameTest, NewWindowsOpenInsideTheFrame) {
  main_->resize(900, 640);
  main_->show();
  QCoreApplication::processEvents();
  const QRect area = main_->Children().Area()->viewport()->rect();
  auto lastSub = [&] { return main_->Children().Area()->subWindowList(QMdiArea::CreationOrder).back(); };
  main_->NewData();
  // The first window opens at the area's corner at its own default size.
  EXPECT_EQ(lastSub()->geometry(), QRect(0, 0, 480, 350));
  main_->NewText();
  // The step is the title-bar height, but never under 16 pixels.
  const int step = std::max(16, lastSub()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, lastSub()));
  EXPECT_EQ(lastSub()->geometry(), QRect(step, step, 435, 300));
  // Four windows tiled, then a fifth and more: each inside, none on the place of the last.
  main_->NewData();
  main_->NewData();
  main_->Children().Tile(false);
  for (int i = 0; i < 12; ++i) {
    const QRect before = lastSub()->geometry();
    // Data and text windows alternate, and each must stay inside the area and move away from the
    // previous one's corner.
    i % 2 ? main_->NewText() : main_->NewData();
    QCoreApplication::processEvents();
    SCOPED_TRACE(lastSub()->windowTitle().toStdString());
    EXPECT_TRUE(area.contains(lastSub()->geometry()))
        << lastSub()->x() << "," << lastSub()->y() << " " << lastSub()->width() << "x" << lastSub()->height();
    EXPECT_NE(lastSub()->geometry().topLeft(), before.topLeft());
  }
  // A frame too small for a window's size: the window is made smaller.
  main_->Children().CloseAll(true);
  Flush();
  // The frame is shrunk below a data window's usual size, so the new window must be made smaller
  // to fit.
  main_->resize(420, 300);
  QCoreApplication::processEvents();
  main_->NewData();
  EXPECT_TRUE(main_->Children().Area()->viewport()->rect().contains(lastSub()->geometry()));
  main_->hide();
}

// From a maximised graph window the per-series dialogs go through the series while the graph
// stays maximised in front, so each choice can be seen drawn; a minimised data window stays
// an icon.
TEST_F(MainFrameTest, SeriesDialogsFromAMaximisedGraphLeaveItInFront) {
  main_->resize(900, 640);
  main_->show();
  QApplication::setActiveWindow(main_.get());
  for (int n = 0; n < 3; ++n) {
    main_->NewData();
    for (int i = 1; i <= 3; ++i) {
      Form(size_t(n))->Series().SetCellText(1, i, std::to_string(i));
      Form(size_t(n))->Series().SetCellText(2, i, std::to_string(2 * i + n));
    }
  }
  // The third data window is minimised and must stay an icon throughout.
  SubOf(Form(2))->showMinimized();
  main_->ViewGraph();
  QMdiSubWindow* graph = SubOf(main_->Children().Graph());
  ASSERT_NE(graph, nullptr);
  graph->showMaximized();
  QCoreApplication::processEvents();
  ASSERT_EQ(main_->Children().ActiveChildClass(), ChildClass::Graph);

  struct Case {
    Command command;
    std::vector<std::string> shown;
  } cases[] = {
      {Command::GraphType, {"GTypeF Series #1", "GTypeF Series #2", "GTypeF Series #3"}},
      {Command::SeriesTitles, {"TitleSerF Series #1", "TitleSerF Series #2", "TitleSerF Series #3"}},
      {Command::Fit, {"FitF Series # 1", "FitF Series # 2", "FitF Series # 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown[0]);
    std::vector<std::string> shown;
    // One answer per expected showing. Each checks the graph window is maximised, in front and
    // current, that no data window is maximised and that the third is an icon. It also checks the
    // active series is k + 1, then presses Next, or rejects after the last.
    for (size_t k = 0; k < c.shown.size(); ++k)
      TestPlatform().dialogAnswers.push_back(Answer<QDialog>([&, k](QDialog& d) {
        QLabel* label = d.findChild<QLabel*>("seriesLabel");
        shown.push_back(d.objectName().toStdString() + " " + (label ? label->text().toStdString() : ""));
        // The graph is the window in front, maximised; the series is the current one.
        EXPECT_TRUE(graph->isMaximized());
        EXPECT_EQ(main_->Children().Area()->subWindowList(QMdiArea::StackingOrder).back(), graph);
        EXPECT_EQ(main_->Children().Area()->currentSubWindow(), graph);
        for (DataWindow* f : main_->Children().DataForms()) EXPECT_FALSE(SubOf(f)->isMaximized());
        EXPECT_TRUE(SubOf(Form(2))->isMinimized());
        auto* current = qobject_cast<DataWindow*>(main_->Children().ActiveChild());
        EXPECT_EQ(current ? current->Series().SeriesNumber : 0, int(k) + 1);
        if (k + 1 < c.shown.size()) {
          // The series titles dialog names its Next button differently from the other dialogs.
          d.findChild<QPushButton*>(qobject_cast<SeriesTitleDialog*>(&d) ? "nextButton" : "NextB")->click();
        } else {
          d.reject();
        }
      }));
    main_->Action(c.command)->trigger();
    QCoreApplication::processEvents();
    TestPlatform().dialogAnswers.clear();
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(graph->isMaximized());
    EXPECT_EQ(main_->Children().ActiveChildClass(), ChildClass::Graph);
  }
  main_->hide();
}

namespace {
// The stop of the dialogs' keyboard order that holds w: a radio button stands for its group.
std::string StopName(const QWidget* w) {
  // A radio button counts as its group's tab stop, so the group's name is returned.
  if (!w) return "none";
  if (qobject_cast<const QRadioButton*>(w) && w->parentWidget()) return w->parentWidget()->objectName().toStdString();
  return w->objectName().toStdString();
}

// Shows a dialog the program runs modally as the desktop does, and makes it the active window.
void ShowActive(QDialog& d) {
  d.show();
  QApplication::setActiveWindow(&d);
  // The event loop runs so the activation and the dialog's first focus take effect before keys are
  // sent.
  QCoreApplication::processEvents();
}

// Counts the clicks of a dialog's button while it lives.
struct ClickCount {
  ClickCount(QDialog& d, const char* button) {
    auto* b = d.findChild<QPushButton*>(button);
    EXPECT_TRUE(b) << button;
    if (b) c = QObject::connect(b, &QPushButton::clicked, [this] { ++n; });
  }
  ~ClickCount() { QObject::disconnect(c); }
  int n = 0;
  QMetaObject::Connection c;
};
}  // namespace

// Every dialog: it opens with the focus on its first control in reading order (an edit with
// its text selected), Tab and Shift+Tab follow that order round, Enter presses the default
// button, and Escape closes it: as "Cancel", or as "OK" where there is no "Cancel" or a
// change has hidden it.
TEST_F(MainFrameTest, EveryDialogsKeyboard) {
  main_->show();
  main_->NewData();
  for (int i = 1; i <= 3; ++i) {
    Form(0)->Series().SetCellText(1, i, std::to_string(i));
    Form(0)->Series().SetCellText(2, i, std::to_string(2 * i + 1));
  }
  App().Doc.Graph.Min[Axis::X] = 0;
  App().Doc.Graph.Max[Axis::X] = 98;
  using C = Command;
  auto click = [](const char* name) { return [name](QDialog& d) { d.findChild<QPushButton*>(name)->click(); }; };
  struct Row {
    Command command;
    const char* dialog;
    std::vector<std::string> order;  // reading order
    const char *enter, *escape, *ok;
    std::function<void(QDialog&)> hideCancel;  // a change that takes "Cancel" away
  };
  std::vector<std::string> floating;
  const char* const kColumn[] = {"floatingText", "floatingX", "floatingY"};
  // The floating titles dialog reads row by row: text, X and Y for each of ten rows, then its four
  // buttons.
  for (int k = 1; k <= 10; ++k)
    for (int column : {0, 1, 2}) floating.push_back(kColumn[column] + std::to_string(k));
  for (const char* b : {"okButton", "cancelButton", "viewButton", "helpButton"}) floating.push_back(b);
  const Row rows[] = {
      {C::Preferences,
       "PreferF",
       {"maxRowsEdit", "barWidthEdit", "ColourBox", "FontBox", "OKBtn", "CancelBtn", "HelpBtn"},
       "OKBtn",
       "CancelBtn",
       "OKBtn",
       nullptr},
      {C::Scale,
       "ScaleF",
       {"MaxX", "findXButton", "MinX", "AutoBX", "MaxYL", "findYLButton", "MinYL", "AutoBYL", "MaxYR", "findYRButton",
        "MinYR", "AutoBYR", "AutoBox", "OKBtn", "CancelBtn", "DrawScaleB", "findAllButton", "GoGridB", "helpButton"},
       "OKBtn",
       "CancelBtn",
       "OKBtn",
       click("DrawScaleB")},
      {C::Grid,
       "GridF",
       {"XMajor", "XMinor", "YMajor", "YMinor", "AutoXGridB", "AutoYLGridB", "AutoYRGridB", "XTicks", "XDec", "YLTicks",
        "YLDec", "YRTicks", "YRDec", "OKBtn", "CancelBtn", "DrawGridB", "ClearB", "GoScaleB", "HelpB"},
       "OKBtn",
       "CancelBtn",
       "OKBtn",
       click("AutoXGridB")},
      {C::LogScale,
       "LogScaleF",
       {"LogBox", "FormatBox", "OKBtn", "CancelBtn", "helpButton"},
       "OKBtn",
       "CancelBtn",
       "OKBtn",
       [](QDialog& d) { qobject_cast<LogScaleDialog*>(&d)->LogButton(0)->click(); }},
      {C::GraphType,
       "GTypeF",
       {"typeGroup", "pointsGroup", "axisGroup", "OKBtn", "NextB", "helpButton"},
       "OKBtn",
       "OKBtn",
       "OKBtn",
       nullptr},
      {C::PrinterColor,
       "PrintCF",
       {"colorGroup", "OKBtn", "nextButton", "CancelBtn", "helpButton"},
       "OKBtn",
       "CancelBtn",
       "OKBtn",
       nullptr},
      {C::MainTitles,
       "TitleTF",
       {"mainTitle1", "mainTitle2", "mainTitle3", "OKBtn", "CancelBtn", "helpButton"},
       "OKBtn",
       "CancelBtn",
       "OKBtn",
       nullptr},
      {C::XTitles,
       "TitleXF",
       {"xTitle1", "xTitle2", "xTitle3", "OKBtn", "CancelBtn", "helpButton"},
       "OKBtn",
       "CancelBtn",
       "OKBtn",
       nullptr},
      {C::YTitles,
       "TitleYF",
       {"yLeftTitle", "yRightTitle", "OKBtn", "CancelBtn", "helpButton"},
       "OKBtn",
       "CancelBtn",
       "OKBtn",
       nullptr},
      {C::SeriesTitles,
       "TitleSerF",
       {"seriesTitle", "seriesNumberButton", "textNumberButton", "textOnlyButton", "clearButton", "OKBtn", "nextButton",
        "CancelBtn", "helpButton"},
       "OKBtn",
       "CancelBtn",
       "OKBtn",
       click("clearButton")},
      {C::FloatingTitles, "TitleFlF", floating, "okButton", "cancelButton", "okButton", click("viewButton")},
      {C::Fit,
       "FitF",
       {"equationGroup", "OKBtn", "CancelBtn", "NextB", "helpButton"},
       "OKBtn",
       "CancelBtn",
       "OKBtn",
       nullptr},
      // The cell-math dialogs are for their command: Enter operates, and OK only closes.
      {C::OperateOnCells,
       "MathF",
       {"OperationBox", "constantEdit", "OperateOnBox", "totalEdit", "averageEdit", "sigmaEdit", "ButtonOK",
        "ButtonOperate", "ButtonCopy", "NextB", "ButtonCal", "ButtonHelp"},
       "ButtonOperate",
       "ButtonOK",
       "ButtonOK",
       nullptr},
      {C::FillCells,
       "FillF",
       {"OperateOnBox", "startEdit", "stopEdit", "startValueEdit", "stepEdit", "ButtonOK", "ButtonOperate", "NextB",
        "ButtonHelp"},
       "ButtonOperate",
       "ButtonOK",
       "ButtonOK",
       nullptr},
      {C::XYOperations,
       "Math_XYF",
       {"Math_XYBox", "ButtonOK", "ButtonOperate", "NextB", "ButtonHelp"},
       "ButtonOperate",
       "ButtonOK",
       "ButtonOK",
       nullptr},
      {C::About, "AboutF", {"OKBtn"}, "OKBtn", "OKBtn", "OKBtn", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dialog);
    ASSERT_TRUE(main_->Children().ActivateSeries(1));
    // Answers the command's dialog: it checks the name, shows and activates the dialog, runs act
    // if anything has the focus, and rejects the dialog if still visible.
    auto open = [&](const std::function<void(QDialog&)>& act) {
      bool shown = false;
      AnswerDialogs({Answer<QDialog>([&](QDialog& d) {
        shown = true;
        EXPECT_EQ(d.objectName().toStdString(), r.dialog);
        ShowActive(d);
        if (d.focusWidget())
          act(d);
        else
          ADD_FAILURE() << "nothing has the focus";
        if (d.isVisible()) d.reject();
      })});
      ASSERT_TRUE(main_->Action(r.command)->isEnabled());
      main_->Action(r.command)->trigger();
      QCoreApplication::processEvents();
      TestPlatform().dialogAnswers.clear();
      EXPECT_TRUE(shown);
    };
    // The focus, Tab round the order, Shift+Tab back, Enter.
    open([&](QDialog& d) {
      std::vector<std::string> seen{StopName(d.focusWidget())};
      if (auto* e = qobject_cast<QLineEdit*>(d.focusWidget())) {
        EXPECT_EQ(e->selectedText(), e->text());
      }
      for (size_t i = 0; i < r.order.size(); ++i) {
        QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
        seen.push_back(StopName(d.focusWidget()));
      }
      QTest::keyClick(d.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      seen.push_back(StopName(d.focusWidget()));
      // For order {A, B, C} the focus goes A, then B and C on Tab, back to A, and Shift+Tab from A
      // gives C. The expected list is the order followed by its first and last names.
      std::vector<std::string> want = r.order;
      want.push_back(r.order.front());
      want.push_back(r.order.back());
      EXPECT_EQ(seen, want);
      // Enter must click the row's enter button once.
      ClickCount enter(d, r.enter);
      QTest::keyClick(d.focusWidget(), Qt::Key_Return);
      EXPECT_EQ(enter.n, 1) << "Enter presses " << r.enter;
    });
    // Escape with "Cancel" shown.
    open([&](QDialog& d) {
      ClickCount escape(d, r.escape);
      // Escape must press the row's escape button once and close the dialog.
      QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
      EXPECT_EQ(escape.n, 1) << "Escape presses " << r.escape;
      EXPECT_FALSE(d.isVisible());
    });
    // Escape after a change has taken "Cancel" away: "OK".
    if (r.hideCancel)
      open([&](QDialog& d) {
        // The change hides Cancel; Escape must then press the row's OK button.
        r.hideCancel(d);
        EXPECT_TRUE(d.findChild<QPushButton*>(r.escape)->isHidden());
        ClickCount ok(d, r.ok);
        QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(ok.n, 1);
        EXPECT_FALSE(d.isVisible());
      });
    // The log axes are cleared so one row's changes do not carry into the next.
    App().Doc.Graph.LogX = App().Doc.Graph.LogY = false;
  }

  // In the graph type dialog the arrow keys choose the type, which is drawn at once.
  ASSERT_TRUE(main_->Children().ActivateSeries(1));
  SeriesRecord& s = Form(0)->Series();
  s.GraphType = GraphType::Line;
  AnswerDialogs({Answer<GraphTypeDialog>([&](GraphTypeDialog& d) {
    ShowActive(d);
    // The graph type dialog opens with the focus on its first type button.
    ASSERT_EQ(QApplication::focusWidget(), d.TypeButton(0));
    // Down arrow moves to item 1, which is written to the series at once as Bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(d.TypeItem(), 1);
    EXPECT_EQ(s.GraphType, GraphType::Bar);
    d.accept();
  })});
  main_->Action(C::GraphType)->trigger();
  QCoreApplication::processEvents();
  main_->hide();
}
