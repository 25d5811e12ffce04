#pragma once
// Counting pixels of a grabbed picture.

#include <QColor>
#include <QImage>

namespace testsupport {

// Pixels of the image that are plainly red.
inline int redPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    return count;
}

// Pixels of the image dark enough to be text or lines.
inline int darkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 110;
    return count;
}

} // namespace testsupport
