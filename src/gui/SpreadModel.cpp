#include "gui/SpreadModel.h"

#include <QColor>

#include "operations/CellMath.h"
#include "series/DataWindowOps.h"

int SpreadModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : s_->RowCount; }
int SpreadModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant SpreadModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int col = index.column(), row = index.row() + 1;
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    // The index is a right-aligned field of 7; shown trimmed and aligned right, so that a
    // proportional font does not push 10000 out of its 64-pixel column.
    if (col == 0) return QString::fromStdString(s_->Cell(col, row)).trimmed();
    return QString::fromStdString(s_->Cell(col, row));
  }
  if (role == Qt::TextAlignmentRole && col == 0) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role == Qt::BackgroundRole) {
    if (col == 0) {
      const RGB c = ScreenSeriesColor(s_->SeriesNumber);
      return QColor(c.R, c.G, c.B);
    }
    return QColor(Qt::white);
  }
  if (role == Qt::ForegroundRole) return QColor(Qt::black);
  return {};
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 3) return {};
  return QString::fromStdString(s_->Cell(section, 0));
}

Qt::ItemFlags SpreadModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (index.column() == 0) return Qt::ItemIsEnabled;
  if (index.column() == 3) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// The editor's text goes into the cell and is committed there: parsed, reformatted or
// refused, with the fit updated (and the overflow fault shown when the fitted Y of a new X
// is beyond what a cell holds).
bool SpreadModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.column() < 1 || index.column() > 2) return false;
  const int col = index.column(), row = index.row() + 1;
  UndoScope step(history_, "Typing");
  if (s_->EditCol != col || s_->EditRow != row) BeginCellEdit(*s_, col, row);
  Tell(Plat(), CellEntryNotices(CommitCellEdit(*s_, value.toString().toStdString(), views_)));
  Refresh();
  return true;
}

void SpreadModel::Refresh() {
  if (s_->RowCount > 0) emit dataChanged(index(0, 0), index(s_->RowCount - 1, 3));
  emit headerDataChanged(Qt::Horizontal, 0, 3);
}
