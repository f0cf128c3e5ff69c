/*
 * Shows and edits the session's preferences in a modal dialog. The constructor only builds the
 * widgets. ShowModal calls FillFields each time, which sizes the dialog, places it near the main
 * frame's bottom-right corner and loads the current values. OK runs Apply, which hands the edits
 * to ApplyPreferences, and then closes the dialog. Cancel closes it without applying anything.
 */
#include "gui/PreferencesDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/Notice.h"
#include "base/Platform.h"
#include "files/Config.h"
#include "gui/DialogKeys.h"
#include "qtplatform/HelpTopicProperty.h"
#include "qtplatform/ModalDialogs.h"
#include "qtplatform/WindowGeometry.h"
#include "session/Session.h"

PreferencesDialog::PreferencesDialog(Session& session, QWidget* mainFrame)
    : QDialog(mainFrame), session_(session), mainFrame_(mainFrame) {
  setObjectName("PreferF");
  setWindowTitle("Perferences  Dialog");
  SetHelpTopic(this, HelpTopic::Preferences);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  SetFixedBorder(this);

  auto* sizes = new QGroupBox("Data Set Size && Graph Bar Width");
  auto* g = new QGridLayout(sizes);
  maxRowsEdit = new QLineEdit;
  maxRowsEdit->setObjectName("maxRowsEdit");
  barWidthEdit = new QLineEdit;
  barWidthEdit->setObjectName("barWidthEdit");
  g->addWidget(new QLabel("Max Data  Index [ 1..10000 ]"), 0, 0);
  g->addWidget(maxRowsEdit, 0, 1);
  g->addWidget(new QLabel("Bar Width [ 1..10 ]"), 1, 0);
  g->addWidget(barWidthEdit, 1, 1);

  auto* colour = new QGroupBox("Printer Minor Grid Color");
  colour->setObjectName("ColourBox");
  auto* cl = new QVBoxLayout(colour);
  const char* names[4] = {"Default (Gray)", "Light Gray", "Black", "Dotted Black"};
  for (int i = 0; i < 4; ++i) {
    Colour[i] = new QRadioButton(names[i]);
    cl->addWidget(Colour[i]);
  }
  auto* font = new QGroupBox("Printer Font Size");
  font->setObjectName("FontBox");
  auto* fl = new QVBoxLayout(font);
  FontDefault = new QRadioButton("Default");
  FontLarge = new QRadioButton("Large");
  fl->addWidget(FontDefault);
  fl->addWidget(FontLarge);
  fl->addStretch();

  auto* ok = new QPushButton("OK");
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("CancelBtn");
  auto* help = new QPushButton("Help");
  help->setObjectName("HelpBtn");
  // Apply runs before accept, so the values are stored before the dialog closes. Cancel skips
  // Apply, and any edits are overwritten by the next FillFields.
  connect(ok, &QPushButton::clicked, this, [this] {
    Apply();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { Plat().ShowHelp(HelpTopic::Preferences); });

  auto* groups = new QHBoxLayout;
  groups->addWidget(colour);
  groups->addWidget(font);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(sizes);
  lay->addLayout(groups);
  lay->addLayout(buttons);
  DialogKeys::Install(this, {maxRowsEdit, barWidthEdit, colour, font, ok, cancel, help}, ok, cancel);
}

void PreferencesDialog::FillFields() {
  // The dialog is sized first, so the size used below to place it is its final one.
  adjustSize();
  if (mainFrame_) {
    // The outer size as it will be once framed, so the first showing lands where later ones do.
    const QRect f = mainFrame_->frameGeometry();
    const QSize d = FrameSizeOf(this, mainFrame_);
    // Puts the dialog's bottom-right corner 30 pixels inside the frame's. For example, with a
    // frame at left 100 and width 800 and a dialog 300 wide outside, x = 100 + 800 - 300 - 30 =
    // 570.
    move(f.left() + f.width() - d.width() - 30, f.top() + f.height() - d.height() - 30);
  }
  maxRowsEdit->setText(QString::number(session_.Prefs.MaxDataIndex));
  barWidthEdit->setText(QString::number(session_.Prefs.BarWidth));
  // PrinterStyle holds the minor-grid colour 0..3, plus 4 when the font is large. For example, 6
  // gives a large font and colour 2 (Black). A colour outside 0..3 leaves the radio buttons as
  // they were.
  const int style = session_.Prefs.PrinterStyle;
  const bool large = style > 3;
  const int colour = large ? style - 4 : style;
  if (colour >= 0 && colour < 4) Colour[colour]->setChecked(true);
  (large ? FontLarge : FontDefault)->setChecked(true);
}

void PreferencesDialog::Apply() {
  // The last checked colour wins, and colour 0 is used when none is checked.
  int colour = 0;
  for (int i = 0; i < 4; ++i)
    if (Colour[i]->isChecked()) colour = i;
  // The edit texts are passed as typed, without parsing here. ApplyPreferences receives them with
  // the config path, and its result goes to Tell.
  Tell(Plat(), ApplyPreferences(session_.ConfigPath, session_.Prefs, maxRowsEdit->text().toStdString(),
                                barWidthEdit->text().toStdString(), colour, FontLarge->isChecked()));
}

int PreferencesDialog::ShowModal() {
  // The fields are refilled before every showing, so edits dropped by Cancel do not reappear.
  FillFields();
  return RunModal(*this);
}
