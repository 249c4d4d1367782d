#pragma once
// Fitting windows to the part of a screen that windows may use: the screen
// less its panels and docks. A window's frame (title bar, borders) takes room
// there too; frames are given as the margins around the window's own
// geometry, and are unknown (none) before a window is first shown.
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// The largest size, no larger than `wanted`, whose window with its frame
// fits within `area`.
QSize FitSizeToArea(const QSize &wanted, const QRect &area, const QMargins &frame = QMargins());

// `bounds` (a window's frame position and its own size) shrunk where it is
// larger than `area` allows and moved the least so that the window with its
// frame lies within `area`.
QRect FitBoundsToArea(const QRect &bounds, const QRect &area, const QMargins &frame = QMargins());

// The available area of the screen that holds the most of `r`; an empty
// rectangle when `r` is empty or lies on no screen.
QRect AvailableAreaFor(const QRect &r);

// The frame around a top-level widget that has been shown; none otherwise.
QMargins WindowFrame(const QWidget &window);
