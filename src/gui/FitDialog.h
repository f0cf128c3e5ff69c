// The fit dialog over FitSession.
#pragma once
#include <QDialog>
#include <array>

#include "operations/FitCommands.h"

class QLabel;
class QPushButton;
class ChoiceGroup;
class SeriesRecord;
class MainFrame;

class FitDialog : public QDialog {
  Q_OBJECT
public:
  // mainFrame: the window the dialog is placed against (and its owner); may be null.
  explicit FitDialog(MainFrame* mainFrame);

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
  MainFrame* mainFrame_;
  FitSession session_;
};
