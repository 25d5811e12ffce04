#pragma once
// Counting the pixels of one colour in a picture of a widget.

#include <QColor>
#include <QImage>

namespace testsupport {

inline int pixelsOfColour(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)) == colour;
    return count;
}

} // namespace testsupport
