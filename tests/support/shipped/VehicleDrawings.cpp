/*
 * Paints small side views of the vehicle kinds and a crossed-out placeholder, all on white images
 * of the same size. drawVehicleKind makes the image, lays down the ground line and passes one
 * painter to the routine of the kind, which composes its vehicle from shared parts for body, cab,
 * chassis and wheels. Later shapes cover earlier ones, so the order of calls decides what is in
 * front. The parts leave their pen and brush set on the painter, so each routine sets what it
 * needs before drawing.
 */
#include "support/shipped/VehicleDrawings.h"

#include <QPainter>
#include <QPainterPath>

namespace shipped {
namespace {

constexpr int pictureWidth = 300;
constexpr int pictureHeight = 180;
// Wheels stand on this height and cabs are measured up from it; bodies and chassis use fixed
// heights and would not follow a change.
constexpr int groundY = 150;

const QColor outline(40, 40, 40);
const QColor tyre(30, 30, 30);
const QColor rim(170, 170, 170);
const QColor chassis(70, 70, 70);
const QColor glass(150, 200, 230);

QImage blankPicture() {
    QImage image(pictureWidth, pictureHeight, QImage::Format_RGB32);
    // A new QImage of a given size holds uninitialised pixels, so it must be filled before
    // painting.
    image.fill(Qt::white);
    return image;
}

void drawGround(QPainter& p) {
    p.setPen(QPen(QColor(160, 160, 160), 2));
    p.drawLine(8, groundY, pictureWidth - 8, groundY);
}

void drawWheel(QPainter& p, int centreX, int radius = 13) {
    p.setPen(Qt::NoPen);
    p.setBrush(tyre);
    // The centre is raised by the radius so that any wheel touches the ground: radius 14 puts it
    // at y 136, spanning 122 to 150.
    p.drawEllipse(QPoint(centreX, groundY - radius), radius, radius);
    p.setBrush(rim);
    p.drawEllipse(QPoint(centreX, groundY - radius), radius / 2, radius / 2);
}

// A box body with vertical ribs.
void drawBody(QPainter& p, const QRect& body, const QColor& colour, int ribStep) {
    p.setPen(QPen(outline, 2));
    p.setBrush(colour);
    p.drawRect(body);
    p.setPen(QPen(colour.darker(125), 2));
    // The first rib stands one step in, and none comes within 4 pixels of the right edge. The
    // lorry's body (left 100, right() 269, step 20) gets ribs at 120, 140 up to 260. The step must
    // be positive or the loop would not end.
    for (int x = body.left() + ribStep; x < body.right() - 4; x += ribStep)
        p.drawLine(x, body.top() + 4, x, body.bottom() - 4);
}

// A cab facing left, its back at `backX`.
void drawCab(QPainter& p, int backX, int top, const QColor& colour) {
    // The cab reaches 52 pixels left of its back and ends 16 above the ground; for the lorry, that
    // is x 44 to 96 and y 62 to 134.
    QPainterPath cab;
    cab.moveTo(backX, groundY - 16);
    cab.lineTo(backX, top);
    cab.lineTo(backX - 38, top);
    cab.lineTo(backX - 50, top + 30);
    cab.lineTo(backX - 52, groundY - 16);
    cab.closeSubpath();
    p.setPen(QPen(outline, 2));
    p.setBrush(colour);
    p.drawPath(cab);
    p.setBrush(glass);
    p.drawPolygon(QPolygon({QPoint(backX - 8, top + 6), QPoint(backX - 34, top + 6),
                            QPoint(backX - 44, top + 30), QPoint(backX - 8, top + 30)}));
}

void drawChassis(QPainter& p, int left, int right, int y) {
    p.setPen(Qt::NoPen);
    p.setBrush(chassis);
    p.drawRect(left, y, right - left, 8);
}

void drawContainer(QPainter& p) {
    drawBody(p, QRect(30, 55, 240, 85), QColor(200, 90, 40), 12);
    // The door end with its locking bars.
    p.setPen(QPen(outline, 2));
    p.drawLine(250, 58, 250, 137);
    for (int x : {256, 264})
        p.drawLine(x, 60, x, 135);
    p.setPen(Qt::NoPen);
    p.setBrush(chassis);
    for (int x : {30, 262})
        p.drawRect(x, 140, 8, 8);
}

void drawLorry(QPainter& p) {
    // The chassis comes first so that the body, reaching down to y 125, hides its upper edge; the
    // wheels come last to stand in front of both.
    drawChassis(p, 40, 270, 122);
    drawBody(p, QRect(100, 45, 170, 80), QColor(235, 235, 235), 20);
    drawCab(p, 96, 62, QColor(40, 110, 190));
    drawWheel(p, 70, 14);
    drawWheel(p, 225, 14);
}

void drawFreightCar(QPainter& p) {
    p.setPen(QPen(QColor(120, 120, 120), 3));
    p.drawLine(8, groundY - 1, pictureWidth - 8, groundY - 1);
    drawChassis(p, 20, 280, 118);
    QPainterPath body;
    body.moveTo(24, 120);
    body.lineTo(24, 60);
    // The curve passes halfway between its ends and the control point, so the roof peaks at y 45,
    // not 30.
    body.quadTo(150, 30, 276, 60);
    body.lineTo(276, 120);
    body.closeSubpath();
    p.setPen(QPen(outline, 2));
    p.setBrush(QColor(140, 60, 50));
    p.drawPath(body);
    // The sliding door in the middle of the side.
    p.setBrush(QColor(120, 50, 42));
    p.drawRect(120, 62, 60, 56);
    // Buffers.
    p.setBrush(chassis);
    // The buffers end exactly where the chassis begins and stops, at x 20 and 280.
    p.drawRect(10, 116, 10, 8);
    p.drawRect(280, 116, 10, 8);
    drawWheel(p, 70, 15);
    drawWheel(p, 230, 15);
}

void drawTrailer(QPainter& p) {
    p.setPen(QPen(chassis, 4));
    // The drawbar ends at x 70, where chassis and body start.
    p.drawLine(20, 125, 70, 125);
    drawChassis(p, 70, 270, 120);
    drawBody(p, QRect(70, 45, 200, 78), QColor(230, 200, 60), 20);
    drawWheel(p, 110, 14);
    drawWheel(p, 230, 14);
}

void drawSemiTrailer(QPainter& p) {
    // The trailer on its king pin over the tractor's fifth wheel.
    drawChassis(p, 14, 110, 122);
    // The tractor is drawn before the trailer, whose chassis then covers the tractor's from x 74
    // to 110. The cab's back at 66 leaves a gap of 8 pixels to the body.
    drawCab(p, 66, 58, QColor(180, 40, 40));
    drawWheel(p, 36, 14);
    drawWheel(p, 96, 14);
    drawChassis(p, 74, 292, 114);
    drawBody(p, QRect(74, 40, 218, 76), QColor(60, 130, 80), 18);
    // Centres 26 apart with radius 12 leave 2 pixels between neighbouring wheels.
    for (int x : {226, 252, 278})
        drawWheel(p, x, 12);
}

} // namespace

QImage drawVehicleKind(int8_t kind) {
    QImage image = blankPicture();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawGround(p);
    switch (kind) {
    case 0:
        drawContainer(p);
        break;
    case 1:
        drawLorry(p);
        break;
    case 2:
        drawFreightCar(p);
        break;
    case 3:
        drawTrailer(p);
        break;
    // Kind 4 lands here, and so does any number outside 0 to 4, so an unknown kind still yields a
    // picture, although kindPictureName gives it no name.
    default:
        drawSemiTrailer(p);
        break;
    }
    return image;
}

QImage drawNoPhoto() {
    QImage image = blankPicture();
    QPainter p(&image);
    const QColor grey(150, 150, 150);
    p.setPen(QPen(grey, 4));
    p.setBrush(QColor(235, 235, 235));
    const QRect frame(60, 30, 180, 120);
    p.drawRect(frame);
    // A landscape: hills and a sun, crossed out.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 200));
    // The hills keep 4 pixels inside the frame's rectangle, clear of its line, which is 4 wide and
    // so reaches 2 inwards.
    p.drawPolygon(
        QPolygon({QPoint(64, 146), QPoint(120, 80), QPoint(160, 120), QPoint(190, 95), QPoint(236, 146)}));
    p.drawEllipse(QPoint(200, 60), 14, 14);
    p.setPen(QPen(QColor(190, 50, 50), 6));
    p.drawLine(frame.topLeft(), frame.bottomRight());
    p.drawLine(frame.topRight(), frame.bottomLeft());
    return image;
}

} // namespace shipped
