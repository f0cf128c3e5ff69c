// The Preferences dialog: maximum data index, bar width, printer minor-grid colour and font.
#pragma once
#include <QDialog>

class QLineEdit;
class QRadioButton;
struct Session;

class PreferencesDialog : public QDialog {
  Q_OBJECT
public:
  PreferencesDialog(Session& session, QWidget* mainFrame);
  void FillFields();
  void Apply();
  int ShowModal();

  QLineEdit* maxRowsEdit = nullptr;
  QLineEdit* barWidthEdit = nullptr;
  QRadioButton* Colour[4] = {};
  QRadioButton* FontDefault = nullptr;
  QRadioButton* FontLarge = nullptr;

private:
  Session& session_;
  QWidget* mainFrame_;
};
