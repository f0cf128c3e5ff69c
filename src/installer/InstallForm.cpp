/*
 * Builds the installer window with Qt and mirrors the Installer's view state onto its widgets. The
 * constructor lays out fixed geometry, wires the buttons to BrowseClick, InstallClick and
 * CloseClick, and hooks the engine's repaint callback. It calls Start before the first ShowView,
 * so the field opens on the default folder. Each click hands the typed path to the engine and then
 * redraws from the view. The engine only writes view fields; ShowView turns them into visibility,
 * enablement, the read-only state and the default button.
 */
#include "installer/InstallForm.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "installer/ProgramIcon.h"
#include "qtplatform/ModalDialogs.h"

namespace {
// The faces the dialog asks for, with the metric twins fontconfig should use for them.
QFont DialogFont(const char* family, int pixels) {
  // The initialised static registers both substitutions once per process, on the first call; later
  // calls only build the font.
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

// The program's icon, the one its menu entries show.
QIcon ProgramIcon() {
  QIcon icon;
  // Each size decodes the same SVG again and scales it down or up; a size whose decode fails is
  // simply missing from the icon, which can end up empty.
  for (int size : {16, 32, 48, 64, 128, 256}) {
    QPixmap p;
    if (p.loadFromData(QByteArray(ProgramIconSvg), "SVG"))
      icon.addPixmap(p.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  return icon;
}

// Buttons default to the bottom row at y 176 with a 75 by 41 size; Browse… passes its own top,
// width and height.
QPushButton* Button(QWidget* parent, const char* text, int left, int top = 176, int width = 75, int height = 41) {
  auto* b = new QPushButton(text, parent);
  b->setGeometry(left, top, width, height);
  b->setFont(DialogFont("MS Sans Serif", 17));
  QPalette p = b->palette();
  p.setColor(QPalette::ButtonText, Qt::black);
  b->setPalette(p);
  return b;
}
}  // namespace

InstallForm::InstallForm(DesktopShell& shell, const std::string& ownDir, QWidget* parent)
    : QDialog(parent), installer_(shell, ownDir) {
  setWindowTitle("Zorbel Graphics Linux Installation Program.");
  setWindowIcon(ProgramIcon());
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

  // Below the field's right end, in the reading order between the field and "Install".
  browseButton = Button(this, "Browse…", 517, 134, 100, 30);
  browseButton->setObjectName("browseButton");
  installButton = Button(this, "Install", 113);
  okButton = Button(this, "OK", 273);
  cancelButton = Button(this, "Cancel", 433);
  setTabOrder(pathEdit, browseButton);
  setTabOrder(browseButton, installButton);
  setTabOrder(installButton, okButton);
  setTabOrder(okButton, cancelButton);
  connect(browseButton, &QPushButton::clicked, this, [this] { BrowseClick(); });
  connect(installButton, &QPushButton::clicked, this, [this] { InstallClick(); });
  connect(okButton, &QPushButton::clicked, this, [this] { CloseClick(); });
  connect(cancelButton, &QPushButton::clicked, this, [this] { CloseClick(); });

  // The engine calls this during its work, for progress steps and after Finish, so the field and
  // buttons are drawn at once rather than when control returns to the event loop.
  installer_.repaint = [this] {
    ShowView();
    repaint();
  };
  // Start must come before ShowView: it fills the view with the HOME-based default path and the
  // opening caption.
  installer_.Start();
  ShowView();
  pathEdit->setFocus();

  // Centres the fixed-size dialog on the primary screen's available area; with no screen it keeps
  // its default position.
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
  // Browse is hidden once the path is read-only, after a finished installation, and is disabled
  // whenever Install is hidden.
  browseButton->setVisible(!v.pathReadOnly);
  browseButton->setEnabled(v.installShown && !v.pathReadOnly);
  // Enter presses "Install" while it is there, "OK" once the installation is done.
  (v.okShown ? okButton : installButton)->setDefault(true);
}

void InstallForm::BrowseClick() {
  QFileDialog dialog(this, "Choose the Zorbel Graphics directory");
  dialog.setObjectName("browseFolderDialog");
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  // The folder typed so far, or the nearest folder above it that exists.
  QString start = pathEdit->text();
  // Walks up through parent paths and stops with an empty string when a parent equals the path
  // itself. For example, with only /home/u present, /home/u/Zorbel/new becomes /home/u/Zorbel and
  // then /home/u. An empty result falls back to the home folder.
  while (!start.isEmpty() && !QFileInfo(start).isDir())
    start = QFileInfo(start).path() == start ? QString() : QFileInfo(start).path();
  dialog.setDirectory(start.isEmpty() ? QString::fromStdString(installer_.HomeDir()) : start);
  // A cancelled dialog, or one accepted with nothing selected, leaves the field as it was.
  if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  pathEdit->setText(dialog.selectedFiles().first());
  pathEdit->setFocus();
}

void InstallForm::InstallClick() {
  // The engine reads the folder from its view, so the typed text is copied in first; Install then
  // overwrites view.path with the progress bar and the final message.
  installer_.view.path = pathEdit->text().toStdString();
  installer_.Install();
  ShowView();
  // Focus moves to OK only after a finished installation; after a refusal or an error it stays
  // where it was.
  if (installer_.view.okShown) okButton->setFocus();
  repaint();
}

void InstallForm::CloseClick() { close(); }
