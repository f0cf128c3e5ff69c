// Geometry shared by the program's windows and dialogs: fixed dialog borders, placement
// that does not depend on whether the window manager has framed a window yet, and keeping
// windows inside the screen or inside their frame.
#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QDialog;
class QWidget;

// Makes a dialog fixed-border: a title bar with a close button only (no minimise or
// maximise), and a size the user cannot change.  A dialog without a fixed size of its own
// keeps the size it has when it is first shown.
void SetFixedBorder(QDialog* dialog);

// The margins the window manager puts around a top-level window: its own once it has been
// framed; before that, those of the window it belongs to (the same manager frames both), or
// none.
QMargins FrameMarginsOf(const QWidget* window, const QWidget* sameKind = nullptr);

// The outer size of a top-level window, title bar and border included, as it will be once
// shown.
QSize FrameSizeOf(const QWidget* window, const QWidget* sameKind = nullptr);

// r moved, and first shrunk where it is larger, so that it lies inside area.
QRect FitInto(QRect r, const QRect& area);

// The available area of the screen a top-level window is on (or of the primary screen).
QRect AvailableScreenArea(const QWidget* window);

// Moves a top-level window, and shrinks a resizable one where it is larger than the screen,
// so that its frame lies in the available screen area with the title bar on screen.
void KeepOnScreen(QWidget* window);
