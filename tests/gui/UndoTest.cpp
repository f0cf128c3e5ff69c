// Undo and Redo through the windows: the Edit menu names the step, the keys reach it from
// every window, a cell editor undoes its own typing first, dialogs that apply at once leave a
// step per series, and the frame marks unsaved changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

#include "DialogAnswers.h"
#include "TestSupport.h"
#include "gui/CellMathDialogs.h"
#include "gui/DataWindow.h"
#include "gui/DisplayDialogs.h"
#include "gui/MainFrame.h"

namespace {
void Flush() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

QMenu* BarMenu(MainFrame* main, const QString& title) {
  for (QAction* a : main->menuBar()->actions())
    if (a->text() == title) return a->menu();
  return nullptr;
}

class UndoTest : public ::testing::Test {
protected:
  void SetUp() override {
    main_ = std::make_unique<MainFrame>(App());
    App().ConfigPath = (std::filesystem::temp_directory_path() / "zundo-none.cfg").string();
    main_->show();
    QApplication::setActiveWindow(main_.get());
    main_->Action(Command::NewData)->trigger();
    Flush();
  }
  void TearDown() override {
    main_->Children().CloseAll(true);
    main_.reset();
  }
  DataWindow& Data(size_t i) { return *main_->Children().DataForms().at(i); }
  QAction* Undo() { return main_->Action(Command::Undo); }
  QAction* Redo() { return main_->Action(Command::Redo); }
  // Fill Cells of column X, rows from..to, with the value and step given.
  void Fill(const char* from, const char* to, const char* value) {
    AnswerDialogs({Answer<FillDialog>([=](FillDialog& d) {
      d.startEdit->setText(from);
      d.stopEdit->setText(to);
      d.startValueEdit->setText(value);
      d.stepEdit->setText("1");
      d.operateButton->click();
      d.okButton->click();
    })});
    main_->Action(Command::FillCells)->trigger();
    Flush();
  }
  std::unique_ptr<MainFrame> main_;
};
}  // namespace

TEST_F(UndoTest, EditMenuNamesTheStepAndTheKeysTakeItBackAndRepeatIt) {
  EXPECT_TRUE(Undo()->isEnabled());
  EXPECT_FALSE(Redo()->isEnabled());
  EXPECT_EQ(Undo()->text(), "&Undo New Data");  // New Data itself is a step
  Undo()->trigger();
  Flush();
  ASSERT_TRUE(App().Doc.Series.empty());
  EXPECT_EQ(Redo()->text(), "&Redo New Data");
  Redo()->trigger();
  Flush();
  ASSERT_EQ(App().Doc.Series.size(), 1u);
  EXPECT_EQ(App().Doc.Series[0]->SeriesNumber, 1);

  main_->Children().ActivateSeries(1);
  Fill("1", "5", "10");
  SeriesRecord& s = Data(0).Series();
  ASSERT_EQ(s.Cell(1, 5), "14");
  QMenu* edit = BarMenu(main_.get(), "&Edit");
  ASSERT_TRUE(edit);
  ASSERT_GE(edit->actions().size(), 2);
  EXPECT_EQ(edit->actions()[0]->text(), "&Undo Fill Cells");
  EXPECT_TRUE(edit->actions()[0]->isEnabled());
  EXPECT_EQ(edit->actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(edit->actions()[1]->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));

  // The keys work from the grid (and so from anywhere in the frame).
  Data(0).Grid()->setFocus();
  QTest::keyClick(Data(0).Grid(), Qt::Key_Z, Qt::ControlModifier);
  Flush();
  EXPECT_EQ(s.Cell(1, 5), "");
  EXPECT_EQ(Data(0).Grid()->model()->data(Data(0).Grid()->model()->index(4, 1)).toString(), "") << "the grid shows it";
  EXPECT_EQ(Redo()->text(), "&Redo Fill Cells");
  QTest::keyClick(Data(0).Grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  Flush();
  EXPECT_EQ(s.Cell(1, 5), "14");
  QTest::keyClick(Data(0).Grid(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(Data(0).Grid(), Qt::Key_Y, Qt::ControlModifier);
  Flush();
  EXPECT_EQ(s.Cell(1, 5), "14");
}

TEST_F(UndoTest, TheCellEditorUndoesItsTypingFirst) {
  main_->Children().ActivateSeries(1);
  Fill("1", "1", "3");
  SpreadGrid* grid = Data(0).Grid();
  grid->SetCurrentCell(1, 2);
  grid->SetEditing(true, true);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(editor);
  QTest::keyClicks(editor, "42");
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editor->text(), "") << "the typing goes first";
  EXPECT_EQ(Data(0).Series().Cell(1, 1), "3") << "the document is untouched";
  // Nothing left to undo in the editor: the key reaches the document.
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  Flush();
  EXPECT_EQ(Data(0).Series().Cell(1, 1), "");
  EXPECT_EQ(Redo()->text(), "&Redo Fill Cells");

  // A typed and committed number is a step of its own.
  grid->SetCurrentCell(2, 3);
  grid->SetEditing(true, true);
  editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(editor);
  QTest::keyClicks(editor, "7.5");
  QTest::keyClick(editor, Qt::Key_Return);
  Flush();
  EXPECT_EQ(Data(0).Series().Cell(2, 3), "7.5");
  EXPECT_EQ(Undo()->text(), "&Undo Typing");
  EXPECT_FALSE(Redo()->isEnabled()) << "a new change drops what could be redone";
}

TEST_F(UndoTest, ADialogThatAppliesAtOnceLeavesAStepPerSeriesAndCancelNone) {
  main_->NewData();
  Flush();
  ASSERT_EQ(App().Doc.Series.size(), 2u);
  main_->Children().ActivateSeries(1);
  const size_t before = App().History.UndoCount();
  // Bar for the first series, Next, None for the second, OK.
  AnswerDialogs({Answer<GraphTypeDialog>([](GraphTypeDialog& d) {
                   d.TypeButton(1)->click();
                   d.nextButton->click();
                 }),
                 Answer<GraphTypeDialog>([](GraphTypeDialog& d) {
                   d.TypeButton(3)->click();
                   d.okButton->click();
                 })});
  main_->Action(Command::GraphType)->trigger();
  Flush();
  EXPECT_EQ(App().Doc.Series[0]->GraphType, GraphType::Bar);
  EXPECT_EQ(App().Doc.Series[1]->GraphType, GraphType::None);
  EXPECT_EQ(App().History.UndoCount(), before + 2);
  EXPECT_EQ(Undo()->text(), "&Undo Graph Type");
  Undo()->trigger();
  EXPECT_EQ(App().Doc.Series[1]->GraphType, GraphType::Line);
  EXPECT_EQ(App().Doc.Series[0]->GraphType, GraphType::Bar);
  Undo()->trigger();
  EXPECT_EQ(App().Doc.Series[0]->GraphType, GraphType::Line);

  // Shown and closed without a click: no step, and what could be redone stays.
  const size_t now = App().History.UndoCount();
  AnswerDialogs({Answer<GraphTypeDialog>([](GraphTypeDialog& d) { d.reject(); })});
  main_->Action(Command::GraphType)->trigger();
  Flush();
  EXPECT_EQ(App().History.UndoCount(), now);
  EXPECT_TRUE(Redo()->isEnabled());
}

TEST_F(UndoTest, AClosedDataWindowComesBackWithItsNumberAndTheTitleMarksChanges) {
  main_->Action(Command::NewData)->trigger();
  Flush();
  main_->Children().ActivateSeries(2);
  Fill("1", "3", "5");
  EXPECT_EQ(main_->windowTitle(), "*Zorbel Graphics");
  TestPlatform().answers.push_back(MsgResult::Yes);  // "Possible data loss. Continue?"
  qobject_cast<QMdiSubWindow*>(Data(1).parentWidget())->close();
  Flush();
  ASSERT_EQ(App().Doc.Series.size(), 1u);
  EXPECT_EQ(Undo()->text(), "&Undo Close Data");
  Undo()->trigger();
  Flush();
  ASSERT_EQ(main_->Children().DataForms().size(), 2u);
  SeriesRecord* back = App().Doc.Series.Find(2);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Cell(1, 3), "7");
  EXPECT_EQ(main_->Children().DataForm(back)->windowTitle(), "Series Number: 2");

  // Undoing everything gives the document as the frame started: no unsaved-changes mark.
  while (Undo()->isEnabled()) Undo()->trigger();
  Flush();
  EXPECT_TRUE(App().Doc.Series.empty());
  EXPECT_EQ(main_->windowTitle(), "Zorbel Graphics");
}
