/*
 * Carries out data-window commands on a SeriesRecord's grid, with no window involved. An edit is
 * started by BeginCellEdit and finished by CommitCellEdit, which parses the text and hands the
 * value to StoreCellValue. Paste reaches the same StoreCellValue through PasteValue. Changes to X
 * or Y that break the fit go through ClearFitColumn, and commands that change cells redraw through
 * the DocumentObserver. Column 3 is the fit column: the key, double-click and Tab rules keep
 * editing out of it, and paste writes only columns 1 and 2.
 */
#include "series/DataWindowOps.h"

#include <algorithm>

#include "base/NumberText.h"

void ClearFitColumn(SeriesRecord& s) {
  // Returns at once when there is no fit, so callers may call it whether or not a fit exists.
  if (!s.HasFit) return;
  SeriesFit& f = s.Fit;
  f.A = f.B = f.C = f.D = f.E = f.F = 0;
  f.RSquared = 0;
  s.SetFitHeader();
  // Grid column 3 is emptied cell by cell over rows 1..RowCount, and every row's fitted value is
  // marked invalid.
  for (int32_t r = 1; r <= s.RowCount; ++r) s.ClearCell(3, r);
  for (DataRow& row : s.Rows) {
    row.YFit = 0;
    row.YFitValid = false;
  }
  f.FitType = FitType::None;
  s.GraphType = FitFallback(s.GraphType);
  s.HasFit = false;
}

bool EditingAfterKeyDown(bool editing, int32_t col, const KeyMods& m, bool isModifierKey, bool& consumed) {
  consumed = false;
  // In the fit column the result is always false and no key is consumed.
  if (col == 3) return false;
  const bool shiftCtrl = m.shift && m.ctrl && !m.alt;
  if (shiftCtrl) {
    consumed = true;
    return !editing;
  }
  const bool bareShift = m.shift && !m.ctrl && !m.alt;
  // Example: with editing off, a plain letter turns it on. Shift+Right keeps it off so the
  // selection can grow. A lone Ctrl press, being a modifier key, leaves the switch as it was.
  if (!editing && !bareShift && !isModifierKey) return true;
  return editing;
}

bool EditingAfterDoubleClick(bool editing, int32_t col) { return editing ? false : col != 3; }

void TabTarget(int32_t col, int32_t row, int32_t rowCount, bool backwards, int32_t& toCol, int32_t& toRow) {
  toCol = col;
  toRow = row;
  if (col == 3) return;
  if (backwards) {
    if (col == 2) {
      toCol = 1;
    } else {
      toCol = 2;
      // Going backwards from X moves to Y of the row above; at row 1 it stays on row 1.
      if (row > 1) toRow = row - 1;
    }
  } else if (col == 1) {
    toCol = 2;
  } else {
    toCol = 1;
    // Going forwards from Y moves to X of the next row, or stays on the last row. Example:
    // TabTarget(2, 5, 5, false) gives (1, 5).
    if (row < rowCount) toRow = row + 1;
  }
}

void BeginCellEdit(SeriesRecord& s, int32_t col, int32_t row) {
  s.EditCol = col;
  s.EditRow = row;
  // CommitCellEdit compares the typed text with this old text, so an unchanged cell keeps its
  // exact value.
  s.EditOldText = s.Cell(col, row);
}

CellEntry StoreCellValue(SeriesRecord& s, int32_t col, int32_t row, long double v) {
  s.SetCellValue(col, row, v);
  if (col == 1) {
    // A new X in a row that already has a Y changes a data point, so the fit goes. A new X in a
    // row with an empty Y, when a fit exists, gets its Y from the curve.
    if (s.CellHasValue(2, row)) {
      ClearFitColumn(s);
    } else if (s.Fit.FitType != FitType::None) {
      const long double y = s.Fit.FittedY(v);
      if (s.Fit.YFitDefined) {
        // Y is written only when the fitted value is defined and fits in a cell. Otherwise Y stays
        // empty, and X is still stored.
        if (!CellCanHold(y)) return CellEntry::FitOverflow;
        s.SetCellValue(2, row, y);
      }
    }
  } else if (col == 2) {
    ClearFitColumn(s);
  }
  return CellEntry::Done;
}

namespace {
// A typed or pasted number a cell can hold.
bool ReadCellText(std::string_view text, long double& v) {
  int err = 0;
  // A comma is read as a decimal point, so "1,5" gives 1.5.
  v = ParseNumber(CommaToPoint(text), err);
  return err == 0 && CellCanHold(v);
}
}  // namespace

CellEntry CommitCellEdit(SeriesRecord& s, const std::string& typed, const DocumentObserver& views) {
  // Nothing is committed when no cell is being edited or the recorded cell lies outside the grid.
  if (s.EditCol == 0 || s.EditRow == 0) return CellEntry::Done;
  if (s.EditCol > 3 || s.EditRow > s.RowCount) return CellEntry::Done;
  s.EditNewText = typed;
  // Unchanged text keeps the exact value behind it.
  if (s.EditNewText == s.EditOldText) return CellEntry::Done;
  if (s.EditNewText.empty()) {
    s.ClearCell(s.EditCol, s.EditRow);
    // Clearing the old text makes a second empty commit stop at the unchanged-text check.
    s.EditOldText.clear();
    return CellEntry::Done;
  }
  long double v = 0;
  if (!ReadCellText(s.EditNewText, v)) {
    views.Report({BeepNotice()});
    // A refused entry leaves both the cell and EditOldText as they were.
    return CellEntry::Refused;
  }
  s.LastValue = v;
  const CellEntry r = StoreCellValue(s, s.EditCol, s.EditRow, v);
  // The committed text is now the cell's text: a second commit of the same edit is a no-op.
  s.EditOldText = s.Cell(s.EditCol, s.EditRow);
  views.Redraw();
  return r;
}

std::string CopyText(const SeriesRecord& s, const CellRect& r) {
  std::string out;
  for (int32_t row = r.top; row <= r.bottom; ++row) {
    for (int32_t col = r.left; col <= r.right; ++col) {
      // A TAB goes only between cells, never before the first cell of a row.
      if (col > r.left) out += '\t';
      out += s.Cell(col, row);
    }
    out += "\r\n";
  }
  return out;
}

namespace {
void EmptyCells(SeriesRecord& s, const CellRect& r) {
  // Column 0 is never emptied, whatever left the rectangle has.
  for (int32_t row = r.top; row <= r.bottom; ++row)
    for (int32_t col = std::max(r.left, 1); col <= r.right; ++col) s.ClearCell(col, row);
}
}  // namespace

std::string CutCells(SeriesRecord& s, const CellRect& r, const DocumentObserver& views) {
  std::string text = CopyText(s, r);
  EmptyCells(s, r);
  if (s.HasFit) ClearFitColumn(s);
  // GridToRows brings the rows into line with the emptied grid before the redraw.
  GridToRows(s);
  views.Redraw();
  return text;
}

void DeleteCells(SeriesRecord& s, const CellRect& r, const DocumentObserver& views) {
  EmptyCells(s, r);
  ClearFitColumn(s);
  GridToRows(s);
  views.Redraw();
}

namespace {
// E and e may appear inside a token but cannot start one, so "e5" is read as "5".
bool IsTokenChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e'; }
bool IsTokenStart(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }
}  // namespace

namespace {
// Stores a pasted number; one that does not parse, or that no cell holds, leaves its cell
// alone.  A fitted Y beyond what a cell holds is remembered in overflow.
void PasteValue(SeriesRecord& s, std::string_view token, int32_t col, int32_t row, bool& overflow) {
  long double v = 0;
  if (!ReadCellText(token, v)) return;
  s.LastValue = v;
  if (StoreCellValue(s, col, row, v) == CellEntry::FitOverflow) overflow = true;
}

// A line of blank-separated text: the tokens go to col, col + 1, ...; anything between them
// only separates.
void PasteTokens(SeriesRecord& s, std::string_view line, int32_t col, int32_t row, bool& overflow) {
  size_t i = 0;
  for (;;) {
    while (i < line.size() && !IsTokenStart(line[i])) ++i;
    if (i >= line.size()) return;
    const size_t start = i;
    while (i < line.size() && IsTokenChar(line[i])) ++i;
    // Tokens outside columns 1 and 2 are skipped but still advance col. Example: pasting "1 2 3"
    // at column 1 writes X=1 and Y=2 and drops 3.
    if (col >= 1 && col <= 2) PasteValue(s, line.substr(start, i - start), col, row, overflow);
    ++col;
  }
}

// A line of TAB-separated fields: field k goes to column col + k, and an empty field
// empties its cell, so a copied range pastes back as it was.
void PasteFields(SeriesRecord& s, std::string_view line, int32_t col, int32_t row, bool& overflow) {
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    // Each field is trimmed of blanks and control characters at both ends.
    std::string_view field = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    while (!field.empty() && static_cast<unsigned char>(field.front()) <= ' ') field.remove_prefix(1);
    while (!field.empty() && static_cast<unsigned char>(field.back()) <= ' ') field.remove_suffix(1);
    if (col >= 1 && col <= 2) {
      if (!field.empty()) {
        PasteValue(s, field, col, row, overflow);
      } else if (s.CellHasValue(col, row)) {
        s.ClearCell(col, row);
        // Emptying a cell that held a value drops the fit, just as a changed value would.
        ClearFitColumn(s);
      }
    }
    ++col;
    if (tab == std::string_view::npos) return;
    start = tab + 1;
  }
}
}  // namespace

CellEntry PasteText(SeriesRecord& s, const std::string& text, int32_t c0, int32_t row, const DocumentObserver& views) {
  const std::string_view t(text);
  size_t i = 0;
  bool overflow = false;
  // Lines end with CR LF, CR alone, or LF alone (text copied on Linux has no CR).
  while (i < t.size() && row >= 1 && row <= s.RowCount) {
    size_t end = i;
    while (end < t.size() && t[end] != '\r' && t[end] != '\n') ++end;
    const std::string_view line = t.substr(i, end - i);
    if (line.find('\t') != std::string_view::npos)
      PasteFields(s, line, c0, row, overflow);
    else
      PasteTokens(s, line, c0, row, overflow);
    // A CR followed directly by LF counts as one line end. An empty line from "\n\n" still uses up
    // a row and writes nothing to it.
    if (end < t.size() && t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n') ++end;
    i = end + 1;
    ++row;
  }
  views.Redraw();
  // FitOverflow means at least one pasted X had a fitted Y that no cell could hold; everything
  // else pasted stays in place.
  return overflow ? CellEntry::FitOverflow : CellEntry::Done;
}

void SortRows(SeriesRecord& s, bool ascending, bool logX, bool logY) {
  PrepareSeries(s, ascending, logX, logY);
  RowsToGrid(s);
}

std::string DuplicateText(const SeriesRecord& s) {
  std::string out;
  for (int32_t r = 1; r <= s.RowCount; ++r) {
    // The cells are copied as their displayed text, not as exact values.
    out += s.Cell(1, r);
    out += '\t';
    out += s.Cell(2, r);
    out += "\r\n";
  }
  return out;
}

std::string SeriesLimitMessage() {
  return "Sorry the number of series is LIMITED to " + std::to_string(MaxSeries) + ".";
}

bool CheckSeriesLimit(const SeriesList& list, const DocumentObserver& views) {
  // Another series is allowed only while fewer than MaxSeries are open.
  if (static_cast<int32_t>(list.size()) < MaxSeries) return true;
  views.Report({ErrorNotice(SeriesLimitMessage(), true)});
  return false;
}

SeriesRecord* DuplicateSeries(SeriesRecord& s, bool extend, SeriesList& list, const OpenDataWindow& open,
                              const DocumentObserver& views) {
  if (!CheckSeriesLimit(list, views)) return nullptr;
  if (!open) return nullptr;
  // An extended copy gets 20 more rows, which the copy loop leaves as the new window made them.
  SeriesRecord* copy = open(extend ? s.RowCount + 20 : s.RowCount);
  if (!copy) return nullptr;
  list.SortByNumber();
  // Cell for cell with the exact values: the clipboard text is for other programs.
  for (int32_t r = 1; r <= s.RowCount && r <= copy->RowCount; ++r)
    for (int32_t c = 1; c <= 2; ++c) {
      // Empty source cells are cleared in the copy rather than left as they were when the window
      // was made.
      if (s.CellHasValue(c, r))
        copy->SetCellValue(c, r, s.CellValue(c, r));
      else
        copy->ClearCell(c, r);
    }
  views.NotifyGridsChanged();
  views.Redraw();
  return copy;
}
