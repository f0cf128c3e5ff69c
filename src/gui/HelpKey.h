// F1 anywhere in the program shows the help of the window it was pressed in: a modal dialog,
// a top-level window, or the active child of the main frame; over an open menu, the help of
// its highlighted command.
#pragma once
#include <QObject>

#include "base/HelpTopic.h"

class QMdiArea;
class QWidget;

// The help topic of a window: its own or that of the nearest parent that has one; the
// contents otherwise.
HelpTopic HelpTopicOf(QWidget* w);

class HelpKey : public QObject {
public:
  // Watches every key press of the application for F1; frame (the owner) stands for its
  // active child in area.
  HelpKey(QWidget* frame, QMdiArea* area);

protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

private:
  QWidget* frame_;
  QMdiArea* area_;
};
