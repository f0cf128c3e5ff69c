// The fit dialog over FitSession, and the fit commands of the data and graph windows.
#pragma once
#include <QDialog>
#include <array>

#include "operations/FitCommands.h"

class QLabel;
class QPushButton;
class ChoiceGroup;
class SeriesRecord;

class FitDialog : public QDialog {
  Q_OBJECT
public:
  // mainFrame: the window the dialog is placed against (and its owner); may be null.
  explicit FitDialog(QWidget* mainFrame);
  ~FitDialog() override;
  static FitDialog* Instance();

  // Prepares the dialog for the series and runs it modally.
  int ShowModal(SeriesRecord& s);

  // Handlers; the tests call them directly.
  void FormShow(SeriesRecord& s);
  void RadioFit1Click(int index);
  void OKBtnClick();
  void NextBClick();
  void Button1Click();
  // Every close (OK, Next, Cancel, Escape, the close box) ends here; without an applied fit
  // the series gets back the fit it had.
  void done(int result) override;

  const FitSession& fitSession() const { return session_; }

  ChoiceGroup* RadioFit1;
  std::array<QLabel*, 6> Coefficients;  // "A = …" … "F = …"
  QLabel *Label7, *Label8, *Label9;     // R², sample equation, series
  QPushButton *OKBtn, *CancelBtn, *NextB, *Button1;

private:
  void ShowLines();
  QWidget* mainFrame_;
  FitSession session_;
};

// The data window's Fit: the per-series loop with the fit dialog, from the active data window.
void FitY1Click();
// The graph window's Fit: the same loop from the lowest series in use, back to the graph.
void FitPopClick();
// For the graph type dialog: runs the fit dialog's per-series loop from the active data
// window, which shows s; true when s has a fit afterwards.
bool RunFitDialogFor(SeriesRecord& s);
