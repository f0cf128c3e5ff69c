// Shows a series record's cells in a table view: column 0 the row index, 1..3 X, Y and
// the fitted Y, the header row from row 0 of the record.
#pragma once
#include <QAbstractTableModel>

#include "base/DocumentObserver.h"
#include "series/SeriesRecord.h"
#include "session/UndoHistory.h"

class SpreadModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // views: told when an edit changes what the graph or other grids show; history: keeps
  // every committed edit as a step.
  SpreadModel(SeriesRecord* s, const DocumentObserver& views, UndoHistory& history, QObject* parent = nullptr)
      : QAbstractTableModel(parent), s_(s), views_(views), history_(history) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // Every text may have changed (after a command on the record).
  void Refresh();

private:
  SeriesRecord* s_;
  const DocumentObserver& views_;
  UndoHistory& history_;
};
