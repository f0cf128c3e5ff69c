#include "installer/InstallForm.h"

#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

namespace {
// The faces the dialog asks for, with the metric twins fontconfig should use for them.
QFont DialogFont(const char* family, int pixels) {
  static const bool substituted = [] {
    QFont::insertSubstitution("Times New Roman Special G1", "Liberation Serif");
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    return true;
  }();
  (void)substituted;
  QFont f(family);
  f.setPixelSize(pixels);
  f.setBold(true);
  return f;
}

QPushButton* Button(QWidget* parent, const char* text, int left) {
  auto* b = new QPushButton(text, parent);
  b->setGeometry(left, 176, 75, 41);
  b->setFont(DialogFont("MS Sans Serif", 17));
  QPalette p = b->palette();
  p.setColor(QPalette::ButtonText, Qt::black);
  b->setPalette(p);
  return b;
}
}  // namespace

InstallForm::InstallForm(DesktopShell& shell, const std::string& ownDir, QWidget* parent)
    : QDialog(parent), installer_(shell, ownDir) {
  setWindowTitle("Zorbel Graphics (32-bit) Windows 95/98 Installation Program.");
  setFixedSize(622, 271);
  QPalette green = palette();
  green.setColor(QPalette::Window, QColor(0, 128, 0));
  setPalette(green);
  setAutoFillBackground(true);

  directoryGroup = new QGroupBox(this);
  directoryGroup->setGeometry(8, 32, 609, 97);
  directoryGroup->setFont(DialogFont("Times New Roman Special G1", 17));
  QPalette yellow = directoryGroup->palette();
  yellow.setColor(QPalette::WindowText, QColor(255, 255, 0));
  directoryGroup->setPalette(yellow);

  pathEdit = new QLineEdit(directoryGroup);
  pathEdit->setGeometry(10, 36, 583, 34);
  pathEdit->setFont(DialogFont("Times New Roman Special G1", 15));
  QPalette edit = pathEdit->palette();
  edit.setColor(QPalette::Text, Qt::black);
  edit.setColor(QPalette::Base, Qt::white);
  pathEdit->setPalette(edit);

  installButton = Button(this, "Install", 113);
  okButton = Button(this, "OK", 273);
  cancelButton = Button(this, "Cancel", 433);
  okButton->setDefault(true);
  connect(installButton, &QPushButton::clicked, this, [this] { InstallClick(); });
  connect(okButton, &QPushButton::clicked, this, [this] { CloseClick(); });
  connect(cancelButton, &QPushButton::clicked, this, [this] { CloseClick(); });

  installer_.repaint = [this] {
    ShowView();
    repaint();
  };
  installer_.Start();
  ShowView();
  pathEdit->setFocus();

  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void InstallForm::ShowView() {
  const InstallerView& v = installer_.view;
  pathEdit->setText(QString::fromStdString(v.path));
  pathEdit->setReadOnly(v.pathReadOnly);
  directoryGroup->setTitle(QString::fromStdString(v.caption));
  installButton->setVisible(v.installShown);
  installButton->setEnabled(v.installShown);
  cancelButton->setVisible(v.cancelShown);
  cancelButton->setEnabled(v.cancelShown);
  okButton->setVisible(v.okShown);
  okButton->setEnabled(v.okShown);
}

void InstallForm::InstallClick() {
  installer_.view.path = pathEdit->text().toStdString();
  installer_.Install();
  ShowView();
  if (installer_.view.okShown) okButton->setFocus();
  repaint();
}

void InstallForm::CloseClick() { close(); }
