#include "series/DataWindowOps.h"

#include <algorithm>

#include "app/AppState.h"
#include "platform/Platform.h"
#include "series/NumberText.h"

void ClearFitColumn(SeriesRecord& s) {
  if (!s.HasFit) return;
  TFitObj& f = s.Fit;
  f.A = f.B = f.C = f.D = f.E = f.F = 0;
  f.RSquared = 0;
  s.SetFitHeader();
  for (int32_t r = 1; r <= s.RowCount; ++r) s.SetCell(3, r, std::string());
  for (Tdata& row : s.Rows) {
    row.YFit = 0;
    row.YFitValid = false;
  }
  f.FitType = 0;
  s.GraphType = FitFallback(s.GraphType);
  s.HasFit = false;
}

bool EditingAfterKeyDown(bool editing, int32_t col, const KeyMods& m, bool isModifierKey, bool& consumed) {
  consumed = false;
  if (col == 3) return false;
  const bool shiftCtrl = m.shift && m.ctrl && !m.alt;
  if (shiftCtrl) {
    consumed = true;
    return !editing;
  }
  const bool bareShift = m.shift && !m.ctrl && !m.alt;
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
      if (row > 1) toRow = row - 1;
    }
  } else if (col == 1) {
    toCol = 2;
  } else {
    toCol = 1;
    if (row < rowCount) toRow = row + 1;
  }
}

void BeginCellEdit(SeriesRecord& s, int32_t col, int32_t row) {
  s.EditCol = col;
  s.EditRow = row;
  s.EditOldText = s.Cell(col, row);
}

void StoreCellValue(SeriesRecord& s, int32_t col, int32_t row, long double v) {
  s.SetCell(col, row, FormatNumber(v));
  if (col == 1) {
    if (!s.CellEmpty(2, row)) {
      ClearFitColumn(s);
    } else if (s.Fit.FitType != 0) {
      const long double y = s.Fit.YFIT(v);
      if (s.Fit.YFitDefined) s.SetCell(2, row, FormatNumber(y));
    }
  } else if (col == 2) {
    ClearFitColumn(s);
  }
}

bool CommitCellEdit(SeriesRecord& s) {
  if (s.EditCol == 0 || s.EditRow == 0) return true;
  if (s.EditCol > 3 || s.EditRow > s.RowCount) return true;
  s.EditNewText = s.Cell(s.EditCol, s.EditRow);
  if (s.EditNewText == s.EditOldText) return true;
  if (s.EditNewText.empty()) return true;
  int err = 0;
  const long double v = ParseNumber(CommaToPoint(s.EditNewText), err);
  if (err != 0) {
    s.SetCell(s.EditCol, s.EditRow, s.EditOldText);
    Plat().Beep();
    return false;
  }
  s.LastValue = v;
  StoreCellValue(s, s.EditCol, s.EditRow, v);
  // The committed text is now the cell's text: a second commit of the same edit is a no-op.
  s.EditOldText = s.Cell(s.EditCol, s.EditRow);
  App().Redraw();
  return true;
}

std::string CopyText(const SeriesRecord& s, const CellRect& r) {
  std::string out;
  for (int32_t row = r.top; row <= r.bottom; ++row) {
    for (int32_t col = r.left; col <= r.right; ++col) {
      if (col > r.left) out += '\t';
      out += s.Cell(col, row);
    }
    out += "\r\n";
  }
  return out;
}

namespace {
void EmptyCells(SeriesRecord& s, const CellRect& r) {
  for (int32_t row = r.top; row <= r.bottom; ++row)
    for (int32_t col = std::max(r.left, 1); col <= r.right; ++col) s.SetCell(col, row, std::string());
}
}  // namespace

std::string CutCells(SeriesRecord& s, const CellRect& r) {
  std::string text = CopyText(s, r);
  EmptyCells(s, r);
  if (s.HasFit) ClearFitColumn(s);
  GridToRows(s);
  App().Redraw();
  return text;
}

void DeleteCells(SeriesRecord& s, const CellRect& r) {
  EmptyCells(s, r);
  ClearFitColumn(s);
  GridToRows(s);
  App().Redraw();
}

namespace {
bool IsTokenChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e'; }
bool IsTokenStart(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }
}  // namespace

void PasteText(SeriesRecord& s, const std::string& text, int32_t c0, int32_t row) {
  const size_t n = text.size();
  size_t i = 0;
  int32_t col = c0, k = c0;
  // Lines end with CR LF, CR alone, or LF alone (text copied on Linux has no CR).
  auto skip = [&]() {
    while (i < n && text[i] != '\r' && text[i] != '\n' && !IsTokenStart(text[i])) ++i;
  };
  skip();
  while (row >= 1 && row <= s.RowCount) {
    if (i >= n) break;
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
      ++i;
      ++row;
      col = c0;
      k = c0;
      if (row > s.RowCount) break;
      skip();
      continue;
    }
    const size_t start = i;
    while (i < n && IsTokenChar(text[i])) ++i;
    if (k < 3) {
      int err = 0;
      const long double v = ParseNumber(CommaToPoint(std::string_view(text).substr(start, i - start)), err);
      if (err == 0 && col >= 1) {
        s.LastValue = v;
        StoreCellValue(s, col, row, v);
      }
    }
    ++k;
    if (col < 2) ++col;
    skip();
  }
  App().Redraw();
}

void SortRows(SeriesRecord& s, bool ascending) {
  PrepareSeries(s, ascending);
  RowsToGrid(s);
}

std::string DuplicateText(const SeriesRecord& s) {
  std::string out;
  for (int32_t r = 1; r <= s.RowCount; ++r) {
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

bool CheckSeriesLimit() {
  if (static_cast<int32_t>(App().DataWindows.size()) < MaxSeries) return true;
  Plat().Beep();
  Plat().MessageBox(SeriesLimitMessage(), MsgType::Error, MbOK);
  return false;
}

SeriesRecord* DuplicateSeries(SeriesRecord& s, bool extend) {
  const std::string text = DuplicateText(s);
  Plat().SetClipboardText(text);
  if (!CheckSeriesLimit()) return nullptr;
  AppState& app = App();
  if (!app.NewDataWindow) return nullptr;
  const int32_t saved = app.NewRowCount;
  app.NewRowCount = extend ? s.RowCount + 20 : s.RowCount;
  SeriesRecord* copy = app.NewDataWindow();
  SortDataWindows();
  // The paste takes the clipboard's text, cut as every clipboard read is.
  std::string clip = Plat().ClipboardText();
  if (clip.size() > MaxClipboardRead) clip.resize(MaxClipboardRead);
  PasteText(*copy, clip, 1, 1);
  app.NewRowCount = saved;
  app.NotifyGridsChanged();
  return copy;
}
