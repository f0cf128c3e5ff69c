// The title and legend dialogs: main, X axis and Y axis titles, the series title with its
// automatic labels, and the ten floating titles with their positions.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "graph/TitleOps.h"
#include "gui/GraphDialog.h"

class QGroupBox;

// Two or three lines of title text kept in the graph settings.
class TitleLinesDialog : public GraphDialog {
  Q_OBJECT
public:
  enum class Kind { Main, XAxis, YAxis };
  TitleLinesDialog(Session& session, QWidget* mainFrame, Kind kind);

  void FillFields() override;
  void ApplyTitles();

  std::vector<QLineEdit*> Edits;  // TitTop1..3, TitX1..3 or TitY1..2
  QPushButton *okButton, *helpButton;

private:
  // The settings the edits show, in edit order.
  std::vector<std::string*> Fields() const;
  Kind kind_;
};

// The legend text of the current series, with "Next" and the "Auto Label All" buttons.
class SeriesTitleDialog : public SeriesDialog {
  Q_OBJECT
public:
  SeriesTitleDialog(Session& session, QWidget* mainFrame);

  void FillFields() override;
  void ApplyTitle();
  void NextSeries();
  void LabelSeries(AutoLabel kind);

  QLineEdit* titleEdit;
  QPushButton *okButton, *nextButton, *helpButton;
  QPushButton *seriesNumberButton, *textNumberButton, *textOnlyButton,
      *clearButton;  // "Series + ##", "Text" + ##, "Text " only, Clear
  QGroupBox* AutoBox;

private:
  void Store();
};

// Ten floating titles with their X and Y positions; "View" applies and draws at once.
class FloatingTitlesDialog : public GraphDialog {
  Q_OBJECT
public:
  FloatingTitlesDialog(Session& session, QWidget* mainFrame);

  void FillFields() override;
  void ApplyTitles();
  void View();

  std::array<QLineEdit*, 10> Texts{}, XEdits{}, YEdits{};  // Edit1..10, Edit11..20, Edit21..30
  QPushButton *okButton, *helpButton, *viewButton;         // Cancel is cancelButton

private:
  void Store();
};
