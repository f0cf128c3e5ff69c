// Pieces shared by the dialogs: a captioned group of radio buttons that reports the chosen
// index, and the series' colour as a dialog or label colour.
#pragma once
#include <QButtonGroup>
#include <QColor>
#include <QGroupBox>
#include <QMargins>
#include <QPalette>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <optional>

#include "series/SeriesRecord.h"

// How a choice group sets out its buttons: one below the other, 2 pixels apart, or side by
// side (across), 14 apart; inside the given margins, or the style's own when none are given.
struct ChoiceLayout {
  bool across = false;
  std::optional<QMargins> margins;
  // The boxes of the display and scale dialogs: 10 pixels in from the sides, 4 from the top
  // and bottom.
  static ChoiceLayout Snug(bool across = false) { return {across, QMargins(10, 4, 10, 4)}; }
};

// A titled box of radio buttons numbered from 0 (named Item0, Item1, ...), the first chosen.
class ChoiceGroup : public QGroupBox {
public:
  ChoiceGroup(const QString& caption, const QStringList& items, QWidget* parent, const ChoiceLayout& layout = {})
      : QGroupBox(caption, parent) {
    auto* lay = new QBoxLayout(layout.across ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    if (layout.margins) lay->setContentsMargins(*layout.margins);
    lay->setSpacing(layout.across ? 14 : 2);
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
  // The chosen item, or -1 when none is.
  int Index() const { return group_.checkedId(); }
  // Chooses an item without running the choice handler; an index that is no item (a value
  // out of range in a file) leaves none chosen rather than the item chosen before.
  void SetIndex(int i) {
    if (QAbstractButton* b = group_.button(i)) {
      b->setChecked(true);
    } else if (QAbstractButton* c = group_.checkedButton()) {
      group_.setExclusive(false);
      c->setChecked(false);
      group_.setExclusive(true);
    }
  }
  // Chooses an item as a click does.
  void Click(int i) {
    if (QAbstractButton* b = group_.button(i)) b->click();
  }
  QRadioButton* Button(int i) const { return static_cast<QRadioButton*>(group_.button(i)); }
  // The buttons as a group, for a handler that must also hear of changes made in code.
  QButtonGroup* Group() { return &group_; }
  // Runs when an item is clicked (by the user, or by Click).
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
