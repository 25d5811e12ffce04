#pragma once
// A window placed whole on a screen: a place kept from an earlier session (another screen, another
// scale, or a damaged settings file) is fitted into the screen the window lands on.

#include <QRect>
#include <QSize>

// The room a window manager's frame and title bar take beside a window's own size, where the frame a
// window was shown with is not known.
constexpr QSize windowFrameRoom(32, 64);

// The place of a window whose frame starts at `topLeft` and whose own size is `size`, moved and
// shrunk as far as needed to be shown whole, its frame (`frame` beside its own size) included, in the
// available area of the screen that holds its centre (else the primary screen). Values past any screen
// are taken at their bound.
QRect fittedOnScreen(QPoint topLeft, QSize size, QSize frame = windowFrameRoom);
