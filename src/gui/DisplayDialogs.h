// The log scale dialog, and the two per-series display dialogs: graph type (with points and
// axis side) and printer colour.
#pragma once
#include <functional>
#include <initializer_list>

#include "gui/GraphDialog.h"

class ChoiceGroup;
class QRadioButton;
class SeriesRecord;

// Which axes are logarithmic and how their labels read; every click applies and redraws.
class LogScaleDialog : public GraphDialog {
  Q_OBJECT
public:
  LogScaleDialog(Session& session, QWidget* mainFrame);

  void FillFields() override;
  // A click on an item (the tests call these as a click would): stores, hides "Cancel",
  // redraws.
  void LogBoxClick(int item);
  void FormatBoxClick(int item);
  void ApplyLogScale();

  int LogItem() const;
  int FormatItem() const;
  QRadioButton* LogButton(int item) const;

  ChoiceGroup *LogBox, *FormatBox;
  QPushButton *okButton, *helpButton;
};

// How the current series is drawn.  Every choice is stored and drawn at once, so there is
// no "Cancel".
class GraphTypeDialog : public SeriesDialog {
  Q_OBJECT
public:
  GraphTypeDialog(Session& session, QWidget* mainFrame);

  // Shows the fit dialog, modally, for the series this dialog shows; run when a fit-bearing
  // type is chosen for a series without a fit.
  std::function<void(SeriesRecord&)> ShowFitDialog;

  void FillFields() override;
  void TypeClick(int item);    // typeBox: GraphType = item + 1, with the fit check
  void PointsClick(int item);  // pointsBox: 0 Show, 1 Hide
  void AxisClick(int item);    // axisBox: 0 Left, 1 Right
  void NextSeries();

  int TypeItem() const;
  int PointsItem() const;
  int AxisItem() const;
  QRadioButton* TypeButton(int item) const;

  ChoiceGroup *typeBox, *pointsBox, *axisBox;
  QPushButton *okButton, *nextButton, *helpButton;

private:
  // A two-item choice of the series (item 0 sets the flag): stored and drawn at once.
  void ApplyChoice(ChoiceGroup* box, int item, bool SeriesRecord::*setting);
};

// The colour of the current series on a colour printer.
class PrintColorDialog : public SeriesDialog {
  Q_OBJECT
public:
  PrintColorDialog(Session& session, QWidget* mainFrame);

  void FillFields() override;
  void ApplyColor();
  void NextSeries();

  int ColorItem() const;
  void SetColorItem(int item);
  QRadioButton* ColorButton(int item) const;

  ChoiceGroup* colorBox;
  QPushButton *okButton, *nextButton, *helpButton;

private:
  void Store();
};
