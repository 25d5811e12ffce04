/*
 * Paints each picture of the about box into a fresh QImage at a fixed pixel size, with coordinates
 * written for that size. Two helpers carry the shared work: one hands out a filled canvas, the
 * other paints a box of the logo. The three functions outside the namespace return images by value
 * and keep no state, so they can be called in any order.
 */
#include "ui/about_box/AboutPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor green(16, 119, 72);
const QColor paleGreen(226, 242, 232);

QImage blank(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_ARGB32);
    // A QImage of a given size starts with undefined pixels, so the fill has to come before any
    // painting.
    image.fill(fill);
    return image;
}

// One box of the logo as a parallelogram front, top and side.
void drawBox(QPainter& painter, QPointF at, double size, const QColor& face) {
    // At size 20 the depth is 7, so top and side reach 7 pixels right of the front and 7 above it.
    double depth = size * 0.35;
    QPolygonF front({at, at + QPointF(size, 0), at + QPointF(size, size), at + QPointF(0, size)});
    QPolygonF top(
        {at, at + QPointF(depth, -depth), at + QPointF(size + depth, -depth), at + QPointF(size, 0)});
    QPolygonF side({at + QPointF(size, 0), at + QPointF(size + depth, -depth),
                    at + QPointF(size + depth, size - depth), at + QPointF(size, size)});
    painter.setPen(QPen(green.darker(130), 1));
    painter.setBrush(face);
    painter.drawPolygon(front);
    painter.setBrush(face.lighter(125));
    painter.drawPolygon(top);
    painter.setBrush(face.darker(115));
    painter.drawPolygon(side);
}

QImage logo() {
    QImage image = blank(108, 76, Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBox(painter, {10, 34}, 20, QColor(64, 160, 110));
    drawBox(painter, {32, 34}, 20, QColor(64, 160, 110));
    // Drawn last because it stands on the other two: its front spans y 14 to 34, where the lower
    // fronts begin, and covers part of their tops.
    drawBox(painter, {21, 14}, 20, QColor(232, 178, 62));
    QFont font("Arial");
    font.setPixelSize(17);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(green);
    painter.drawText(QRect(0, 56, 108, 20), Qt::AlignCenter, "Quobel");
    return image;
}

QImage edition(const char* name, const QColor& colour) {
    QImage image = blank(108, 76, Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(4, 10, 100, 56), 10, 10);
    // The gradient runs from y 10 to 66, the plate's own top and bottom; move them together.
    QLinearGradient shade(0, 10, 0, 66);
    shade.setColorAt(0, colour.lighter(140));
    shade.setColorAt(1, colour);
    painter.fillPath(plate, shade);
    painter.setPen(QPen(colour.darker(140), 1.5));
    painter.drawPath(plate);
    QFont font("Arial");
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(4, 10, 100, 56), Qt::AlignCenter, name);
    return image;
}

} // namespace

QImage aboutBackground() {
    QImage image = blank(460, 250, Qt::white);
    QPainter painter(&image);
    QLinearGradient wash(0, 0, 0, 250);
    // White at both ends: the viewer tiles the picture from its margin, so the ends meet.
    wash.setColorAt(0, Qt::white);
    wash.setColorAt(0.75, paleGreen);
    wash.setColorAt(1, Qt::white);
    painter.fillRect(image.rect(), wash);
    return image;
}

QImage aboutOkButton() {
    QImage image = blank(72, 28, Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath button;
    // The one-pixel inset leaves room for the smoothed edge inside the 72 by 28 canvas.
    button.addRoundedRect(QRectF(1, 1, 70, 26), 8, 8);
    painter.fillPath(button, green);
    QFont font("Arial");
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 72, 28), Qt::AlignCenter, "OK");
    return image;
}

std::vector<QImage> aboutModifications() {
    // The position is the picture's number for the page: 0 is the logo and "mod:4" fetches "zent".
    return {logo(), edition("lite", QColor(96, 150, 200)), edition("standard", QColor(70, 140, 90)),
            edition("pro", QColor(150, 90, 160)), edition("zent", QColor(200, 120, 40))};
}
