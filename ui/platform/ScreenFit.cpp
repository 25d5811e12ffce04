/*
 * Fits a window's place into a screen's available area, shrinking it first and then moving it, so
 * that the move reckons with the final size.
 */
#include "ui/platform/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Within [low, high], or `low` where the range is empty.
int within(int value, int low, int high) {
    // The outer max lets `low` win when `high` is below it.
    return std::max(low, std::min(value, high));
}

} // namespace

QRect fittedOnScreen(QPoint topLeft, QSize size, QSize frame) {
    // Bounded first, so that no sum below overflows.
    topLeft = QPoint(within(topLeft.x(), -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                     within(topLeft.y(), -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    size = QSize(within(size.width(), 1, QWIDGETSIZE_MAX), within(size.height(), 1, QWIDGETSIZE_MAX));
    // No screen is found when the centre lies off them all.
    const QScreen* screen = QGuiApplication::screenAt(QRect(topLeft, size).center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(topLeft, size);
    const QRect room = screen->availableGeometry();
    // An area of 1920 by 1040 with a frame of 32 by 64 leaves at most 1888 by 976.
    size = size.boundedTo((room.size() - frame).expandedTo(QSize(1, 1)));
    const QSize framed = size + frame;
    return QRect(QPoint(within(topLeft.x(), room.left(), room.left() + room.width() - framed.width()),
                        within(topLeft.y(), room.top(), room.top() + room.height() - framed.height())),
                 size);
}
