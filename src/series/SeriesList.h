// The series of the open data windows, in list order, and the series numbers they hold.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "series/SeriesRecord.h"

// What records changes to a list's series while it is attached (the undo history): told
// before a row's cells change, when a series is made and before one is destroyed.
class SeriesJournal {
public:
  virtual ~SeriesJournal() = default;
  virtual void RowChanging(const SeriesRecord& s, int32_t row) = 0;
  virtual void Created(SeriesRecord& s) = 0;
  virtual void Destroying(const SeriesRecord& s) = 0;
};

// The number a series gets when all MaxSeries numbers are taken.
constexpr int32_t NoSeriesNumber = 7777;

class SeriesList {
public:
  // Creates a series as a new data window does: appended to the list, numbered (the forced
  // number when one is set, otherwise the lowest free one, or NoSeriesNumber, for which the
  // window that asked beeps),
  // rowCount empty rows, headers and index column, a fresh fit.  The series leaves the list
  // and frees its number when it is destroyed; the caller checks the limit first.
  std::unique_ptr<SeriesRecord> Create(int32_t rowCount);

  // The next Create takes number n instead of a free one (a graph file keeps its numbering).
  void ForceNextNumber(int32_t n) {
    forceNumber_ = true;
    forcedNumber_ = n;
  }
  void ClearForcedNumber() { forceNumber_ = false; }
  bool NumberForced() const { return forceNumber_; }

  // True when a series holds number n (1..MaxSeries).
  bool NumberInUse(int32_t n) const { return n >= 1 && n <= MaxSeries && slots_[static_cast<size_t>(n)] != 0; }
  // The next number above n that is in use, cycling from MaxSeries back to 1.
  int32_t NextUsedNumber(int32_t n) const;
  // The series whose number is n, or nullptr.
  SeriesRecord* Find(int32_t n) const;
  // Orders the list by series number (equal numbers keep their order).
  void SortByNumber();

  const std::vector<SeriesRecord*>& All() const { return series_; }
  operator const std::vector<SeriesRecord*>&() const { return series_; }
  std::vector<SeriesRecord*>::const_iterator begin() const { return series_.begin(); }
  std::vector<SeriesRecord*>::const_iterator end() const { return series_.end(); }
  size_t size() const { return series_.size(); }
  bool empty() const { return series_.empty(); }
  SeriesRecord* operator[](size_t i) const { return series_[i]; }
  SeriesRecord* front() const { return series_.front(); }
  SeriesRecord* back() const { return series_.back(); }
  // Forgets every series without destroying any (the numbers stay taken).
  void clear() { series_.clear(); }
  // Puts the series in the given order; series not named keep theirs after those named.
  void Reorder(const std::vector<SeriesRecord*>& order);

  // The journal told of changes (nullptr: none).  Cells are reported only while
  // RecordCells is set, so that loading a file pays for no calls.
  void Attach(SeriesJournal* j) { journal_ = j; }
  SeriesJournal* Journal() const { return journal_; }
  void RecordCells(bool on) { recordCells_ = on && journal_ != nullptr; }

private:
  friend class SeriesRecord;
  int32_t AllocateNumber();
  void Release(SeriesRecord* s);

  std::vector<SeriesRecord*> series_;
  std::array<uint8_t, MaxSeries + 1> slots_{};  // [n] = 1 when number n is in use; [0] unused
  bool forceNumber_ = false;
  int32_t forcedNumber_ = 0;
  SeriesJournal* journal_ = nullptr;
  bool recordCells_ = false;
};

// OrderRows of every series in the list.
void OrderAllRows(const SeriesList& list);
