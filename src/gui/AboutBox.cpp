/*
 * Builds the About dialog with absolute geometry on a fixed 312 x 325 client area: two yellow
 * title labels, a picture painted in code, and a default OK button. Picture paints into an image
 * that the constructor turns into a pixmap for a centred label. showEvent moves the dialog over
 * the frame just before it appears, so the position follows the frame's place at that moment.
 */
#include "gui/AboutBox.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include "gui/DialogKeys.h"
#include "qtplatform/HelpTopicProperty.h"
#include "qtplatform/WindowGeometry.h"

namespace {
constexpr int kClientWidth = 312, kClientHeight = 325;

QFont TitleFont() {
  QFont f;
  // Qt uses the first of these families that is installed, so the title still shows in a serif
  // face where the first is absent.
  f.setFamilies({"Times New Roman Special G1", "Times New Roman", "Liberation Serif"});
  f.setPixelSize(20);
  f.setBold(true);
  return f;
}

QLabel* YellowLabel(QWidget* parent, const char* text, int top) {
  auto* label = new QLabel(text, parent);
  label->setFont(TitleFont());
  label->setStyleSheet("color: yellow; background: black;");
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Each label spans the full client width and is 28 pixels high; the two tops, 14 and 42, stack
  // them without a gap.
  label->setGeometry(0, top, kClientWidth, 28);
  return label;
}
}  // namespace

QImage AboutBox::Picture() {
  // A QImage starts with undefined pixels, so the fill must come before any drawing; RGB32 has no
  // alpha channel.
  QImage img(95, 96, QImage::Format_RGB32);
  img.fill(QColor(0, 0, 96));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 1));
  // The axes meet at (14, 82) and each is 72 pixels long.
  p.drawLine(14, 10, 14, 82);
  p.drawLine(14, 82, 86, 82);
  p.setPen(QPen(QColor(96, 96, 160), 1, Qt::DotLine));
  for (int i = 1; i <= 3; ++i) {
    // Grid lines fall every 18 pixels, so the three lines split each 72-pixel axis into four
    // parts.
    p.drawLine(14 + 18 * i, 10, 14 + 18 * i, 82);
    p.drawLine(14, 82 - 18 * i, 86, 82 - 18 * i);
  }
  const QPointF a[] = {{18, 74}, {30, 60}, {42, 52}, {54, 36}, {66, 30}, {78, 16}};
  const QPointF b[] = {{18, 50}, {30, 62}, {42, 66}, {54, 58}, {66, 70}, {78, 64}};
  p.setPen(QPen(Qt::yellow, 2));
  p.drawPolyline(a, 6);
  p.setPen(QPen(Qt::cyan, 2));
  p.drawPolyline(b, 6);
  p.setPen(QPen(Qt::red, 1));
  p.setBrush(Qt::red);
  // The first series gets red circles of radius 2.5 and the second green 5 x 5 squares centred on
  // the same points.
  for (const QPointF& pt : a) p.drawEllipse(pt, 2.5, 2.5);
  p.setPen(QPen(Qt::green, 1));
  p.setBrush(Qt::green);
  for (const QPointF& pt : b) p.drawRect(QRectF(pt.x() - 2.5, pt.y() - 2.5, 5, 5));
  return img;
}

AboutBox::AboutBox(QWidget* frame) : QDialog(frame), frame_(frame) {
  setObjectName("AboutF");
  setWindowTitle("About Zorbel Graphics");
  SetHelpTopic(this, HelpTopic::Overview);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setFixedSize(kClientWidth, kClientHeight);
  SetFixedBorder(this);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);

  ProductName = YellowLabel(this, "ZORBEL GRAPHICS", 14);
  Version = YellowLabel(this, "(32-bit) Version 2.00", 42);
  picture = new QLabel(this);
  picture->setObjectName("picture");
  picture->setPixmap(QPixmap::fromImage(Picture()));
  // Centred in the client area: (312 - 95) / 2 = 108 across and (325 - 96) / 2 = 114 down.
  picture->setGeometry((kClientWidth - 95) / 2, (kClientHeight - 96) / 2, 95, 96);
  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKBtn");
  OKButton->setDefault(true);
  // The button is centred, (312 - 75) / 2 = 118, and its top is 50 pixels above the bottom,
  // leaving 25 below it.
  OKButton->setGeometry((kClientWidth - 75) / 2, kClientHeight - 50, 75, 25);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  DialogKeys::Install(this, {OKButton}, OKButton, nullptr);
}

void AboutBox::showEvent(QShowEvent* e) {
  if (frame_) {
    const QRect f = frame_->frameGeometry();
    const QSize me = FrameSizeOf(this, frame_);  // as it will be once framed
    // The frame size is used rather than the client size, so the whole window, border included, is
    // centred on the frame.
    move(f.left() + (f.width() - me.width()) / 2, f.top() + (f.height() - me.height()) / 2);
  }
  QDialog::showEvent(e);
}
