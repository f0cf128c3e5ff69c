// Pieces shared by the fit and cell-math dialogs: a captioned group of radio buttons that
// reports the chosen index, and the series' colour as a dialog or label colour.
#pragma once
#include <QButtonGroup>
#include <QColor>
#include <QGroupBox>
#include <QPalette>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "series/SeriesRecord.h"

class ChoiceGroup : public QGroupBox {
public:
  ChoiceGroup(const QString& caption, const QStringList& items, QWidget* parent) : QGroupBox(caption, parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
      auto* b = new QRadioButton(items[i], this);
      b->setObjectName(QStringLiteral("Item%1").arg(i));
      group_.addButton(b, i);
      lay->addWidget(b);
    }
    group_.button(0)->setChecked(true);
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) {
      if (OnChoice) OnChoice(id);
    });
  }
  int Index() const { return group_.checkedId(); }
  // Selects an item without running the choice handler.
  void SetIndex(int i) {
    if (QAbstractButton* b = group_.button(i)) b->setChecked(true);
  }
  // Selects an item as a click does.
  void Click(int i) {
    if (QAbstractButton* b = group_.button(i)) b->click();
  }
  QAbstractButton* Button(int i) const { return group_.button(i); }
  std::function<void(int)> OnChoice;

private:
  QButtonGroup group_;
};

inline QColor SeriesColor(int32_t seriesNumber) {
  const RGB c = ScreenSeriesColor(seriesNumber);
  return QColor(c.R, c.G, c.B);
}

// The dialog takes the series' colour; its texts turn white where black would not read
// (series 17's blue, for one).
inline void PaintInSeriesColor(QWidget* w, int32_t seriesNumber) {
  const QColor c = SeriesColor(seriesNumber);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  const int luma = (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
  p.setColor(QPalette::WindowText, luma < 128 ? Qt::white : Qt::black);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}
