// Look and placement shared by the scale and grid dialogs.
#pragma once
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QSizePolicy>
#include <QStringList>
#include <QWidget>

#include "qtplatform/WindowGeometry.h"

namespace scaledlg {

// Edit texts in bold "Times New Roman Special G1", 17 pixels high; where that face is
// missing, its plain sister or the metric twin of that stands in.
inline QFont EditFont() {
  QFont f;
  f.setFamilies({QStringLiteral("Times New Roman Special G1"), QStringLiteral("Times New Roman"),
                 QStringLiteral("Liberation Serif")});
  f.setStyleHint(QFont::Serif);
  f.setBold(true);
  f.setPixelSize(17);
  return f;
}

inline QLineEdit* MakeEdit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setFont(EditFont());
  return e;
}

// Buttons act on click only; Enter belongs to the dialog's default button ("OK").
inline QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

// A fixed dialog border that stays on top, with a title and a close control.
inline void SetDialogFrame(QDialog* d, const QString& caption) {
  d->setWindowTitle(caption);
  d->setWindowFlag(Qt::WindowStaysOnTopHint);
  SetFixedBorder(d);
}

// Keeps a widget's place in its layout while it is hidden (the hidden "Cancel" leaves a gap
// rather than moving the buttons under the mouse).
inline void KeepPlaceWhenHidden(QWidget* w) {
  QSizePolicy p = w->sizePolicy();
  p.setRetainSizeWhenHidden(true);
  w->setSizePolicy(p);
}

// "OK", the default button, and "Cancel", which closes with the result Cancel and keeps its
// place in the layout when a dialog hides it.
inline void MakeOkCancel(QDialog* d, QPushButton*& ok, QPushButton*& cancel, const char* okName = "OKBtn",
                         const char* cancelName = "CancelBtn") {
  ok = MakeButton(d, okName, QStringLiteral("OK"));
  ok->setDefault(true);
  cancel = MakeButton(d, cancelName, QStringLiteral("Cancel"));
  KeepPlaceWhenHidden(cancel);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
}

// Bottom-right corner of the main frame, margin pixels in from its right and bottom edges.
inline void PlaceAtBottomRight(QWidget* dialog, QWidget* mainFrame, int margin) {
  if (!mainFrame) return;
  const QRect m = mainFrame->frameGeometry();
  const QSize d = FrameSizeOf(dialog, mainFrame);  // as it will be once framed
  dialog->move(m.x() + m.width() - d.width() - margin, m.y() + m.height() - d.height() - margin);
}

}  // namespace scaledlg
