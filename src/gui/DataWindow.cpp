/*
 * Shows one series record as a table view: SpreadGrid is the view, CellDelegate makes its line
 * editor, and DataWindow owns the record, the model and the grid. The grid keeps an edit switch
 * (editing_) separate from whether an editor is actually open; keys, double clicks, Tab and Escape
 * flip the switch, and the index and fit columns never open an editor. Keys reach the grid
 * directly, or through the delegate's event filter while an editor has focus, and both routes end
 * in ClipboardKey, GridKeyDown and GridKeyUp. Each DataWindow command closes any open edit, runs a
 * series operation on the record and refreshes the model.
 */
#include "gui/DataWindow.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Platform.h"
#include "gui/ChildHost.h"
#include "gui/SpreadModel.h"
#include "operations/CellMath.h"
#include "qtplatform/HelpTopicProperty.h"
#include "session/Session.h"

namespace {
// The cell editor: records the cell and its old text when it starts, and lets the grid see
// the keys it reacts to (the edit switch, Delete on release).
class CellDelegate : public QStyledItemDelegate {
public:
  // The grid is the delegate's QObject parent, so the delegate is destroyed with the grid.
  CellDelegate(DataWindow* owner, SpreadGrid* grid) : QStyledItemDelegate(grid), owner_(owner), grid_(grid) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* e = new QLineEdit(parent);
    e->setFrame(false);
    // Filtering the editor's own events is what lets keys typed inside a cell editor reach the
    // grid's rules; the const_cast is needed because createEditor is const.
    e->installEventFilter(const_cast<CellDelegate*>(this));
    return e;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    SeriesRecord& s = owner_->Series();
    // View rows count from 0 and record rows from 1, so view row 0 is record row 1; BeginCellEdit
    // fills EditOldText, which becomes the editor's starting text.
    BeginCellEdit(s, index.column(), index.row() + 1);
    static_cast<QLineEdit*>(editor)->setText(QString::fromStdString(s.EditOldText));
  }
  bool eventFilter(QObject* obj, QEvent* ev) override {
    // Cut, Copy and Paste keys are the grid's, not the editor's: the editor takes the key
    // instead of the menu's shortcut, and hands it to the grid.
    if (ev->type() == QEvent::ShortcutOverride && SpreadGrid::IsClipboardKey(static_cast<QKeyEvent*>(ev))) {
      // Accepting ShortcutOverride makes the key arrive at the editor as a KeyPress instead of
      // firing the menu shortcut; the KeyPress branch below then passes it to ClipboardKey.
      ev->accept();
      return true;
    }
    // Undo and Redo undo the typing in the editor first; with nothing left to undo there,
    // the key goes on to the document's Undo and Redo.
    if (ev->type() == QEvent::ShortcutOverride) {
      auto* k = static_cast<QKeyEvent*>(ev);
      auto* e = qobject_cast<QLineEdit*>(obj);
      const bool undo = k->matches(QKeySequence::Undo);
      // Ctrl+Shift+Z and Ctrl+Y always count as redo, in addition to whatever the platform binds
      // to Redo.
      const bool redo = k->matches(QKeySequence::Redo) ||
                        k->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z) ||
                        k->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
      if (e && (undo || redo)) {
        // Accepting keeps the key in the line editor for its own undo or redo; ignoring lets the
        // menu shortcut run. So after typing in a cell, a first Ctrl+Z removes the typing and a
        // second, with nothing left to undo in the editor, undoes the document.
        if ((undo && e->isUndoAvailable()) || (redo && e->isRedoAvailable())) {
          ev->accept();
        } else {
          ev->ignore();
        }
        return true;
      }
    }
    if (ev->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(ev);
      // Clipboard keys are tried before the edit-switch rules, so Ctrl+C in an open editor copies
      // cells instead of being taken as typing.
      if (grid_->ClipboardKey(k)) return true;
      if (grid_->GridKeyDown(k)) return true;
    } else if (ev->type() == QEvent::KeyRelease) {
      if (grid_->GridKeyUp(static_cast<QKeyEvent*>(ev))) return true;
    }
    // Everything else goes to the base filter, which handles Tab, Enter, Escape and commit on
    // focus loss for the editor.
    return QStyledItemDelegate::eventFilter(obj, ev);
  }

private:
  DataWindow* owner_;
  SpreadGrid* grid_;
};

// The number columns: wide enough for the widest text FormatNumber gives (14 characters:
// "-8.88888E+8888", "-1.23456789012") in the grid's own font, and never below 128 pixels.
int NumberColumnWidth(const QWidget* grid) {
  // Every width is measured in the grid's own font, and the widest digit is used, so any digit
  // string of the counted length fits.
  const QFontMetrics fm(grid->font());
  int digit = 0;
  for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, fm.horizontalAdvance(QChar(c)));
  const int sign = std::max(fm.horizontalAdvance('-'), fm.horizontalAdvance('+'));
  // The exponent form counts mantissa sign, point, E, exponent sign and ten digits; the fixed form
  // counts sign, point and twelve digits, the two 14-character shapes named above.
  const int exponent = sign + fm.horizontalAdvance('.') + fm.horizontalAdvance('E') + sign + 10 * digit;
  const int fixed = sign + fm.horizontalAdvance('.') + 12 * digit;
  // The item text is inset by the focus frame margin plus one on each side; one more pixel
  // each for the grid line and the rounding of a scaled font.
  const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 4;
  // If the widest digit is 10 px, a sign 7, the point 4, E 9 and the focus margin 1, then exponent
  // = 127, fixed = 131, margin = 2*(1+1)+4 = 8, and the column is max(128, 139) = 139.
  return std::max(128, std::max(exponent, fixed) + margin);
}
}  // namespace

SpreadGrid::SpreadGrid(DataWindow* owner) : QTableView(owner), owner_(owner) {
  // The delegate is given the window so it can reach the series record when an edit starts.
  setItemDelegate(new CellDelegate(owner, this));
  // A contiguous selection keeps Selection()'s bounding box the same as what the user marked.
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Editing starts switched off; SetEditing installs the real triggers when it is turned on.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(24);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setHighlightSections(false);
  setTabKeyNavigation(true);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  QFont f = font();
  f.setPixelSize(18);
  setFont(f);
  horizontalHeader()->setFont(f);
}

// With the switch on, moving to another cell, typing, the edit key or clicking a selected cell
// opens an editor; with it off no trigger does.
void SpreadGrid::SetEditing(bool on, bool openNow) {
  editing_ = on;
  setEditTriggers(on ? (QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                        QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked)
                     : QAbstractItemView::NoEditTriggers);
  if (on && openNow) OpenEditor();
  // Turning the switch off while an editor is open commits the text, then closes it through the
  // base closeEditor, skipping this class's override and its reopen after Enter.
  if (!on && state() == EditingState) {
    // Leaving edit mode keeps what was typed, as moving to another cell does.
    QWidget* editor = focusWidget();
    // The focus widget must be a child of the grid, so only a cell editor is committed, never a
    // widget focused elsewhere.
    if (editor && editor != this && isAncestorOf(editor)) {
      commitData(editor);
      QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
  }
}

void SpreadGrid::OpenEditor() {
  const QModelIndex i = currentIndex();
  // Only X (column 1) and Y (column 2) open; the state check prevents a second editor on top of
  // one already open.
  if (i.isValid() && (i.column() == 1 || i.column() == 2) && state() != EditingState) edit(i);
}

bool SpreadGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Whatever the trigger, nothing opens while the switch is off, and the index column 0 and fit
  // column 3 never open.
  if (!editing_ || !index.isValid() || index.column() == 3 || index.column() == 0) return false;
  return QTableView::edit(index, trigger, event);
}

CellRect SpreadGrid::Selection() const {
  // Coordinates are column and record row; rows count from 1, so view row 0 is row 1 here.
  CellRect r{CurrentCol(), CurrentRow(), CurrentCol(), CurrentRow()};
  const QItemSelection sel = selectionModel() ? selectionModel()->selection() : QItemSelection();
  if (!sel.isEmpty()) {
    // Takes the bounding box of all ranges, clamps the columns to at least 1 so a selection that
    // starts in the index column begins at X, and shifts rows by one; view rows 0-4 across columns
    // 0-2 give {1, 1, 2, 5}.
    int left = 99, top = INT32_MAX, right = -1, bottom = -1;
    for (const QItemSelectionRange& range : sel) {
      left = std::min(left, range.left());
      right = std::max(right, range.right());
      top = std::min(top, range.top());
      bottom = std::max(bottom, range.bottom());
    }
    r = {std::max(left, 1), top + 1, std::max(right, 1), bottom + 1};
  }
  return r;
}

void SpreadGrid::CollapseSelection() {
  const CellRect r = Selection();
  // Setting the current cell with ClearAndSelect leaves the top-left cell as the only selected
  // one.
  SetCurrentCell(r.left, r.top);
}

void SpreadGrid::SetCurrentCell(int col, int row) {
  // The row is a 1-based record row; rows outside 1..rowCount are ignored and the column is passed
  // on unchecked.
  if (!model() || row < 1 || row > model()->rowCount()) return;
  const QModelIndex i = model()->index(row - 1, col);
  selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
}

// With no current index, both default to X of row 1.
int SpreadGrid::CurrentCol() const { return currentIndex().isValid() ? currentIndex().column() : 1; }
int SpreadGrid::CurrentRow() const { return currentIndex().isValid() ? currentIndex().row() + 1 : 1; }

// Key down: the edit switch follows the rules of the grid (see EditingAfterKeyDown).
bool SpreadGrid::GridKeyDown(QKeyEvent* e) {
  // The keypad modifier is dropped, so keypad keys follow the same rules as the main keyboard.
  const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
  const KeyMods mods{(m & Qt::ShiftModifier) != 0, (m & Qt::ControlModifier) != 0, (m & Qt::AltModifier) != 0};
  const bool modifierKey = e->key() == Qt::Key_Shift || e->key() == Qt::Key_Control || e->key() == Qt::Key_Alt;
  bool consumed = false;
  // EditingAfterKeyDown gets the switch, the column, the modifiers and whether the key is a bare
  // modifier, returns the new switch state and sets consumed.
  const bool on = EditingAfterKeyDown(editing_, CurrentCol(), mods, modifierKey, consumed);
  if (on != editing_) SetEditing(on, consumed);  // a key that is not used up opens the editor itself
  return consumed;
}

bool SpreadGrid::GridKeyUp(QKeyEvent* e) {
  // Delete acts on release, only with the switch on, and auto-repeats are skipped, so holding
  // Delete empties the cells once.
  if (e->key() == Qt::Key_Delete && editing_ && !e->isAutoRepeat()) {
    owner_->DeleteSelection();
    return true;
  }
  return false;
}

bool SpreadGrid::IsClipboardKey(const QKeyEvent* e) {
  const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
  // The modifiers must be exactly Ctrl, so Ctrl+Shift+C is not a clipboard key.
  return m == Qt::ControlModifier && (e->key() == Qt::Key_C || e->key() == Qt::Key_X || e->key() == Qt::Key_V);
}

bool SpreadGrid::ClipboardKey(QKeyEvent* e) {
  if (!IsClipboardKey(e)) return false;
  // The final else is Ctrl+V, since IsClipboardKey admits only C, X and V.
  if (e->key() == Qt::Key_C)
    owner_->CopyCells();
  else if (e->key() == Qt::Key_X)
    owner_->CutCells();
  else
    owner_->PasteCells();
  return true;
}

bool SpreadGrid::event(QEvent* e) {
  // Grid focus gets the same treatment as the delegate's filter: accepting the override turns the
  // clipboard shortcut into a KeyPress that keyPressEvent handles.
  if (e->type() == QEvent::ShortcutOverride && IsClipboardKey(static_cast<QKeyEvent*>(e))) {
    e->accept();
    return true;
  }
  return QTableView::event(e);
}

void SpreadGrid::keyPressEvent(QKeyEvent* e) {
  if (ClipboardKey(e)) return;
  if (GridKeyDown(e)) return;
  // Enter commits and the editor stays on: reopen it on the same cell.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && editing_) {
    OpenEditor();
    return;
  }
  QTableView::keyPressEvent(e);
}

void SpreadGrid::keyReleaseEvent(QKeyEvent* e) {
  if (GridKeyUp(e)) return;
  QTableView::keyReleaseEvent(e);
}

void SpreadGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  // EditingAfterDoubleClick decides the new switch state; the event is accepted without calling
  // the base, so the base's double-click handling does not run.
  SetEditing(EditingAfterDoubleClick(editing_, CurrentCol()));
  e->accept();
}

void SpreadGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // Leaving the fit column with the switch on turns it off before the base moves the current cell.
  if (previous.isValid() && previous.column() == 3 && editing_) SetEditing(false);
  QTableView::currentChanged(current, previous);
}

// Tab: from X to Y in the row, otherwise to X of the next row.  Shift+Tab: from Y to X,
// otherwise to Y of the row above.  In the fit column Tab only switches editing off.
QModelIndex SpreadGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // Only Tab and Shift+Tab are redirected; arrows, Home and the other moves keep the base
  // behaviour.
  if (action != MoveNext && action != MovePrevious) return QTableView::moveCursor(action, modifiers);
  const int col = CurrentCol();
  // In the fit column Tab keeps the current cell and only switches editing off.
  if (col == 3) {
    SetEditing(false);
    return currentIndex();
  }
  int32_t c = col, r = CurrentRow();
  // TabTarget writes the target column and 1-based row into c and r; the view index needs r - 1.
  TabTarget(col, CurrentRow(), model()->rowCount(), action == MovePrevious, c, r);
  return model()->index(r - 1, c);
}

void SpreadGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableView::closeEditor(editor, hint);
  // A reverted edit (Escape) turns the switch off.
  if (hint == QAbstractItemDelegate::RevertModelCache) {
    editing_ = true;
    SetEditing(false);
    return;
  }
  // The editor stays on after Enter.
  if (editing_ && hint == QAbstractItemDelegate::SubmitModelCache)
    QTimer::singleShot(0, this, [this] {
      if (editing_) OpenEditor();
    });
}

DataWindow::DataWindow(Session& session, ChildHost* host, int32_t rows)
    : QWidget(nullptr), session_(session), host_(host) {
  // Create(rows) makes the record; NoSeriesNumber means it got no series number, which is
  // signalled with a beep while the window still opens.
  series_ = session_.Doc.Series.Create(rows);
  if (series_->SeriesNumber == NoSeriesNumber) Plat().Beep();
  setWindowTitle(QString::fromStdString(series_->Caption));
  SetHelpTopic(this, HelpTopic::DataWindows);
  // The model gets a raw pointer to the record, which the window owns through series_.
  model_ = new SpreadModel(series_.get(), session, session.History, this);
  grid_ = new SpreadGrid(this);
  grid_->setObjectName("cellGrid");
  grid_->setModel(model_);
  // The index column is a fixed 64 px; X, Y and fit share the width that NumberColumnWidth
  // computes.
  grid_->setColumnWidth(0, 64);
  const int numberWidth = NumberColumnWidth(grid_);
  for (int c = 1; c < 4; ++c) grid_->setColumnWidth(c, numberWidth);
  // The header takes the series' screen colour, so the window's header has the colour
  // ScreenSeriesColor gives its series number.
  const RGB c = ScreenSeriesColor(series_->SeriesNumber);
  grid_->horizontalHeader()->setStyleSheet(
      QString("QHeaderView::section { background-color: rgb(%1,%2,%3); color: black; padding-left: 2px;"
              " border: 1px solid gray; }")
          .arg(c.R)
          .arg(c.G)
          .arg(c.B));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(grid_);
  // Starts at X of row 1 with the switch off.
  grid_->SetCurrentCell(1, 1);
  grid_->SetEditing(false);
}

DataWindow::~DataWindow() {
  // The series leaves the series list and gives back its number; then the graph follows.
  series_.reset();
  if (host_) host_->ChildDestroyed(this);
}

void DataWindow::RefreshFromRecord() {
  model_->Refresh();
  setWindowTitle(QString::fromStdString(series_->Caption));
  // When the window is inside an MDI subwindow, the frame shows its own title, so that is updated
  // too.
  if (parentWidget()) parentWidget()->setWindowTitle(windowTitle());
}

void DataWindow::contextMenuEvent(QContextMenuEvent* e) {
  // A right click first activates the subwindow, so the pop-up menu's commands act on this window.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->raise();
    if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
  }
  if (host_) host_->PopupMenuRequested(this, e->globalPos());
}

void DataWindow::CopyCells() {
  const bool was = grid_->Editing();
  if (grid_->EditorOpen()) grid_->SetEditing(false);  // what was typed is part of the copy
  Plat().SetClipboardText(CopyText(*series_, grid_->Selection()));
  // The switch is turned back on if closing the editor turned it off.
  if (was && !grid_->Editing()) grid_->SetEditing(true);
}

void DataWindow::CutCells() {
  // The UndoScope lives until the method returns, so the whole cut becomes one undo step named
  // "Cut".
  UndoScope step(session_.History, "Cut");
  const bool was = grid_->Editing();
  if (grid_->EditorOpen()) grid_->SetEditing(false);
  // The :: prefix calls the free CutCells operation, not this member.
  Plat().SetClipboardText(::CutCells(*series_, grid_->Selection(), session_));
  grid_->CollapseSelection();
  model_->Refresh();
  if (was && !grid_->Editing()) grid_->SetEditing(true);
}

void DataWindow::PasteCells() {
  UndoScope step(session_.History, "Paste");
  const std::string text = TextForPaste(Plat().ClipboardText());
  // Paste always leaves the switch off, unlike Copy and Cut, which turn it back on.
  grid_->SetEditing(false);
  // Pasting starts at the current cell; the result's notices are shown to the user afterwards.
  const CellEntry r = PasteText(*series_, text, grid_->CurrentCol(), grid_->CurrentRow(), session_);
  model_->Refresh();
  Tell(Plat(), CellEntryNotices(r));
}

void DataWindow::DeleteSelection() {
  UndoScope step(session_.History, "Delete");
  const CellRect r = grid_->Selection();
  // With an editor open the order is commit, empty the cells, collapse the selection, then restore
  // the switch to what it was.
  if (grid_->EditorOpen()) {
    const bool was = grid_->Editing();
    grid_->SetEditing(false);  // commits the editor first, then the cells are emptied
    DeleteCells(*series_, r, session_);
    grid_->CollapseSelection();
    model_->Refresh();
    grid_->SetEditing(was);
    return;
  }
  DeleteCells(*series_, r, session_);
  grid_->CollapseSelection();
  model_->Refresh();
}

void DataWindow::SortAscending() {
  grid_->SetEditing(false);
  // The sort is given the graph's log-scale settings for X and Y.
  SortRows(*series_, true, session_.Doc.Graph.LogX, session_.Doc.Graph.LogY);
  model_->Refresh();
}

void DataWindow::SortDescending() {
  grid_->SetEditing(false);
  SortRows(*series_, false, session_.Doc.Graph.LogX, session_.Doc.Graph.LogY);
  model_->Refresh();
}

void DataWindow::Duplicate() {
  grid_->SetEditing(false);
  Plat().SetClipboardText(DuplicateText(*series_));
  // The clipboard gets the duplicate text first; DuplicateSeries opens its new window through the
  // session's NewDataWindow, with false meaning no index extension.
  DuplicateSeries(
      *series_, false, session_.Doc.Series, [this](int32_t rows) { return session_.NewDataWindow(rows); }, session_);
}

void DataWindow::DuplicateAndExtend() {
  grid_->SetEditing(false);
  Plat().SetClipboardText(DuplicateText(*series_));
  DuplicateSeries(
      *series_, true, session_.Doc.Series, [this](int32_t rows) { return session_.NewDataWindow(rows); }, session_);
}

void DataWindow::CloseData() {
  // Inside an MDI area the subwindow is closed so its frame goes too; either way closeEvent
  // decides.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

void DataWindow::ForceClose() {
  // forced_ makes closeEvent accept without asking.
  forced_ = true;
  CloseData();
}

void DataWindow::closeEvent(QCloseEvent* e) {
  if (forced_) {
    e->accept();
    return;
  }
  // Only Yes lets the window close; Abort or a dismissed box keeps it open.
  if (Plat().MessageBox("Possible data loss. Continue?", MsgType::Warning, MbYes | MbAbort) == MsgResult::Yes)
    e->accept();
  else
    e->ignore();
}
