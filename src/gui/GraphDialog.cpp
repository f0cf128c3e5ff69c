/*
 * Builds the shared frame of the graph dialogs. The constructor names the dialog, ties it to its
 * help topic, and clears the stay-on-top hint when onTop is false. ShowModal refills the fields
 * through the subclass before every modal run. Subclasses lay out with MakeColumn or
 * MakeColumnWithLabel, then call FixSize and Place. In SeriesDialog, ShowSeries records the series
 * a showing works on and colours its label, and RequestNext ends the run with NextSeries so the
 * caller can step on.
 */
#include "gui/GraphDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Platform.h"
#include "gui/DialogLook.h"
#include "gui/DialogResult.h"
#include "qtplatform/HelpTopicProperty.h"
#include "qtplatform/ModalDialogs.h"
#include "series/SeriesRecord.h"
#include "session/Session.h"

GraphDialog::GraphDialog(Session& session, QWidget* mainFrame, const QString& caption, const char* objectName,
                         HelpTopic help, int margin, bool onTop)
    : QDialog(mainFrame), session_(session), mainFrame_(mainFrame), help_(help), margin_(margin) {
  setObjectName(QString::fromLatin1(objectName));
  SetHelpTopic(this, help);
  scaledlg::SetDialogFrame(this, caption);
  // The hint is only ever cleared here, never set.
  if (!onTop) setWindowFlag(Qt::WindowStaysOnTopHint, false);
}

int GraphDialog::ShowModal() {
  // Fields are refilled first, so each showing starts from the session's current settings rather
  // than the last edits.
  FillFields();
  return RunModal(*this);
}

void GraphDialog::HelpClick() { Plat().ShowHelp(help_); }

QVBoxLayout* GraphDialog::MakeColumn() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 8, 10, 10);
  return column;
}

QPushButton* GraphDialog::MakeHelpButton(const char* name) {
  QPushButton* b = scaledlg::MakeButton(this, name, QStringLiteral("Help"));
  connect(b, &QPushButton::clicked, this, &GraphDialog::HelpClick);
  return b;
}

void GraphDialog::FixSize() {
  adjustSize();
  setFixedSize(sizeHint().expandedTo(minimumSizeHint()));
}

void GraphDialog::Place() { scaledlg::PlaceAtBottomRight(this, mainFrame_, margin_); }

void GraphDialog::HideCancel() {
  // The graph type dialog has no cancel button, so both calls return without effect there.
  if (!cancelButton) return;
  cancelButton->setVisible(false);
  cancelButton->setEnabled(false);
}

void GraphDialog::ShowCancel() {
  if (!cancelButton) return;
  cancelButton->setVisible(true);
  cancelButton->setEnabled(true);
}

QVBoxLayout* SeriesDialog::MakeColumnWithLabel() {
  seriesLabel = new QLabel(this);
  seriesLabel->setObjectName(QStringLiteral("seriesLabel"));
  QFont f = scaledlg::EditFont();
  f.setPixelSize(26);
  seriesLabel->setFont(f);
  seriesLabel->setAlignment(Qt::AlignCenter);
  seriesLabel->setMinimumHeight(40);
  // The series colours are made for the graph's black background: shown on it here too,
  // the light ones (yellow, white) stay readable; the darkest get a white one.
  seriesLabel->setAutoFillBackground(true);
  QVBoxLayout* column = MakeColumn();
  column->addWidget(seriesLabel);
  return column;
}

void SeriesDialog::RequestNext() { done(NextSeries); }

SeriesRecord* SeriesDialog::ShowSeries() {
  // If CurrentSeries is unset, shown_ becomes nullptr and the label reads "Series #0".
  SeriesRecord* s = shown_ = CurrentSeries ? CurrentSeries() : nullptr;
  const int n = s ? s->SeriesNumber : 0;
  seriesLabel->setText(QStringLiteral("Series #%1").arg(n));
  const RGB c = ScreenSeriesColor(n);
  QPalette pal = seriesLabel->palette();
  // Dark colours (series 17's blue: luma 29) would vanish on black: they get white.
  const int luma = (299 * c.R + 587 * c.G + 114 * c.B) / 1000;
  pal.setColor(QPalette::Window, luma < 90 ? Qt::white : Qt::black);
  pal.setColor(QPalette::WindowText, QColor(c.R, c.G, c.B));
  seriesLabel->setPalette(pal);
  return s;
}

namespace graphdlg {
QLineEdit* MakeEdit(QWidget* parent, const char* name) {
  QLineEdit* e = scaledlg::MakeEdit(parent, name);
  // 1 << 20 allows 1,048,576 characters.
  e->setMaxLength(1 << 20);  // titles of any length; the drawing clips them
  return e;
}
}  // namespace graphdlg
