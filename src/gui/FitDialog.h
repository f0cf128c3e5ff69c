// The fit dialog over FitSession.
#pragma once
#include <QDialog>
#include <array>
#include <functional>

#include "operations/FitCommands.h"

class QLabel;
class QPushButton;
class ChoiceGroup;
class SeriesRecord;
struct Session;

class FitDialog : public QDialog {
  Q_OBJECT
public:
  // mainFrame: the window the dialog is placed against (and its owner); may be null.
  FitDialog(Session& session, QWidget* mainFrame);

  // Brings the data window of a series back from an icon before the dialog shows it; set by
  // whoever owns the dialog (nothing happens without it).
  std::function<void(const SeriesRecord&)> RestoreSeriesWindow;

  // Prepares the dialog for the series and runs it modally.
  int ShowModal(SeriesRecord& s);

  // Handlers; the tests call them directly.
  void FillFields(SeriesRecord& s);
  void ChooseEquation(int index);
  void ApplyFit();
  void ApplyAndNext();
  void ShowHelp();
  // Every close (OK, Next, Cancel, Escape, the close box) ends here; without an applied fit
  // the series gets back the fit it had.
  void done(int result) override;

  const FitSession& Fitting() const { return fitSession_; }

  ChoiceGroup* equationBox;
  std::array<QLabel*, 6> Coefficients;                  // "A = …" … "F = …"
  QLabel *rSquaredLabel, *equationLabel, *seriesLabel;  // R², sample equation, series
  QPushButton *okButton, *cancelButton, *nextButton, *helpButton;

private:
  void ShowLines();
  Session& session_;
  QWidget* mainFrame_;
  FitSession fitSession_;
};
