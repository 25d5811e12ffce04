/*
 * Scales designed pixel widths by the measured mean letter width of a font, the application's own
 * when none is given.
 */
#include "ui/platform/DesignWidths.h"

#include <QApplication>
#include <QFontMetricsF>
#include <cmath>

double letterWidth(const QFont& font) {
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
}

int designWidth(int pixels, const QFont& font) {
    if (pixels <= 0)
        return pixels;
    // With a mean letter width of 6.6, a designed 110 becomes 132.
    return static_cast<int>(std::lround(pixels * letterWidth(font) / designLetterWidth));
}

int designWidth(int pixels) {
    return designWidth(pixels, QApplication::font());
}
