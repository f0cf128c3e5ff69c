// The frame shared by the title, legend, graph type, log scale and printer colour dialogs:
// placement at the main frame's bottom-right corner, the help button, the "Cancel" that
// goes once a change is in effect, and the big series label of the per-series dialogs.
#pragma once
#include <QDialog>
#include <functional>

#include "base/HelpTopic.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QPushButton;
class SeriesRecord;
struct Session;

class GraphDialog : public QDialog {
  Q_OBJECT
public:
  // margin: pixels in from the main frame's right and bottom edges; onTop: stays on top.
  GraphDialog(Session& session, QWidget* mainFrame, const QString& caption, const char* objectName, HelpTopic help,
              int margin, bool onTop = true);

  // Runs the dialog modally after fillFields; returns the dialog result.
  int ShowModal();
  virtual void FillFields() = 0;
  void HelpClick();

  QPushButton* cancelButton = nullptr;  // none in the graph type dialog

protected:
  Session& session_;

  // The dialog's own layout, a column with the usual margins.
  QVBoxLayout* MakeColumn();
  // A "Help" button that opens the dialog's help context.
  QPushButton* MakeHelpButton(const char* name = "helpButton");
  // Fixes the size to what the layout needs, so the placement is right on the first showing.
  void FixSize();
  void Place();
  // The change cannot be undone any more: "Cancel" goes for this showing (Escape then
  // presses "OK").
  void HideCancel();
  void ShowCancel();

private:
  QWidget* mainFrame_;
  HelpTopic help_;
  int margin_;
};

// A dialog that works on the series of the active data window.
class SeriesDialog : public GraphDialog {
  Q_OBJECT
public:
  using GraphDialog::GraphDialog;
  // The series the dialog works on: the active data window's, restored when minimized.
  std::function<SeriesRecord*()> CurrentSeries;

  QLabel* seriesLabel = nullptr;  // "Series #n" in the series' screen colour

protected:
  // The dialog's column (MakeColumn) headed by the big series label.
  QVBoxLayout* MakeColumnWithLabel();
  // Shows the current series in the label; nullptr when there is none.
  SeriesRecord* ShowSeries();
  // The series this showing works on: the one ShowSeries found.  A click that opened the
  // dialog may still make another window active while it is shown; the dialog stays with
  // its series.
  SeriesRecord* Current() const { return shown_; }
  // "Next": the caller steps on to the next series in use and shows the dialog again.
  void RequestNext();

private:
  SeriesRecord* shown_ = nullptr;
};

namespace graphdlg {
// An edit in the dialogs' edit font that takes a title of any length.
QLineEdit* MakeEdit(QWidget* parent, const char* name);
}  // namespace graphdlg
