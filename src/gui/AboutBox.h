// The About box: the product picture, name and version on black, closed by OK or Escape.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

class AboutBox : public QDialog {
  Q_OBJECT
public:
  // Centred on the frame when one is given.
  explicit AboutBox(QWidget* frame);

  // The 95 x 96 product picture: a small graph of two series with markers.
  static QImage Picture();

  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* picture = nullptr;
  QPushButton* OKButton = nullptr;

protected:
  void showEvent(QShowEvent* e) override;

private:
  QWidget* frame_;
};
