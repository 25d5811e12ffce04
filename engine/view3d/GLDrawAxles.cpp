// Axles and wheels, the arched roof, the coordinate axes and flat contours.
#include "engine/view3d/GLDraw.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace ZEFA::KBX {

// Joins each point to the next at height z and adds no closing segment, so the contour is closed
// only if its last point repeats the first. An empty contour or a single point draws nothing.
void GLDraw::drawContour(const Polyline2d& contour, int32_t z, uint32_t colour) {
    glLineWidth(2.0f);
    applyColor(colour, 1.0);
    for (auto it = contour.begin(); it != contour.end(); ++it) {
        auto next = std::next(it);
        if (next == contour.end())
            break;
        glBegin(GL_LINES);
        glVertex3d((*it)[0], (*it)[1], z);
        glVertex3d((*next)[0], (*next)[1], z);
        glEnd();
    }
}

void GLDraw::drawCoordinateAxes(const ZEFA::Ptr<IVehicle>& vehicle) {
    if (!vehicle)
        return;
    glLineWidth(2.0f);
    const uint32_t sum = vehicle->size(0) + vehicle->size(1) + vehicle->size(2);
    // The arrows scale with the mean side. A vehicle of 13600 × 2400 × 2700 gives 6233.3; with an
    // arrow size of 0.02, a is 124.67, the line runs 124 past the vehicle and the tip is counted
    // at 249.
    const double m = sum * (1.0 / 3.0);
    const double a = options().dline_arrow_size * m;
    // The shifts in whole millimetres, kept real: an arrow size of any value moves no coordinate past
    // its range.
    const double shift = std::trunc(a), shift2 = std::trunc(2 * a);
    const Point3l origin = vehicle->corner(0);
    for (uint16_t k = 0; k < 3; ++k) {
        const uint32_t colour = k == 0 ? colors().crd_x : k == 1 ? colors().crd_y : colors().crd_z;
        // Bit k of a corner number selects the far side along axis k, so corners 1, 2 and 4 end
        // the three axes.
        const Point3l far = vehicle->corner(static_cast<uint8_t>(1 << k));
        double start[3], end[3], tip[3];
        for (uint16_t i = 0; i < 3; ++i) {
            start[i] = origin[i] - (i == k ? shift : 0.0);
            end[i] = far[i] + (i == k ? shift : 0.0);
            tip[i] = far[i] + (i == k ? shift2 : 0.0);
        }
        applyColor(colour, 1.0);
        glBegin(GL_LINES);
        glVertex3d(start[0], start[1], start[2]);
        glVertex3d(end[0], end[1], end[2]);
        glEnd();
        extendScreenBounds(start[0], start[1], start[2]);
        // The line stops at end, but the cone goes on from there by its own length, so the bounds
        // take the tip.
        extendScreenBounds(tip[0], tip[1], tip[2]);
        glPushMatrix();
        glTranslated(end[0], end[1], end[2]);
        // GLU builds a cylinder along local +z. These turns lay +z along x or y; the z axis needs
        // none.
        if (k == 0)
            glRotated(90.0, 0.0, 1.0, 0.0);
        else if (k == 1)
            glRotated(-90.0, 1.0, 0.0, 0.0);
        if (quadric)
            gluCylinder(quadric, 0.2 * a, 0.0, a, 10, 10);
        applyColor(colour, options().shadow_range);
        // A half turn makes the disk that closes the cone's base face backwards, away from the
        // tip.
        if (k == 1)
            glRotated(180.0, 1.0, 0.0, 0.0);
        else
            glRotated(180.0, 0.0, 1.0, 0.0);
        if (quadric)
            gluDisk(quadric, 0.0, 0.2 * a, 10, 10);
        glPopMatrix();
    }
}

void GLDraw::drawAxlesAndWheels(const ZEFA::Ptr<IVehAxles>& axles) {
    // An axle size of 0 leaves out the wheels as well as the axles.
    if (!axles || options().axle_size == 0)
        return;
    ZEFA::Ptr<IVehicle> vehicle = axles->vehicle();
    if (!vehicle)
        return;
    const uint32_t width = vehicle->size(1);
    for (int back = 0; back < 2; ++back) {
        const double axle = options().axle_size, wheel = options().wheel_size;
        const double tyre = options().wheel_width;
        const int32_t wheelSize = static_cast<int32_t>(options().wheel_size);
        glPushMatrix();
        // The front axle is measured from the vehicle's near end, the back one backwards from its
        // far end.
        Point3l p = back ? vehicle->corner(1).shifted(0, -axles->backAxlePos())
                         : vehicle->corner(0).shifted(0, axles->frontAxlePos());
        // Puts the wheel centre one radius below the floor, so the wheel's top touches floor
        // level. With a radius of 500 and the floor at 0, the centre is at -500 and the lowest
        // point at -1000.
        p = p.shifted(2, -wheelSize);
        extendScreenBounds(p.shifted(2, -wheelSize));
        if (wholeWheels)
            for (int corner = 0; corner < 8; ++corner)
                extendScreenBounds(p[0] + (corner & 1 ? wheel : -wheel),
                                   p[1] + (corner & 2 ? width + tyre : -tyre),
                                   p[2] + (corner & 4 ? wheel : -wheel));
        glTranslated(p[0], p[1], p[2]);
        // Local z now runs across the vehicle, from the near side to the far one, and the moves
        // below are along it.
        glRotated(-90.0, 1.0, 0.0, 0.0);
        const uint32_t colour = colors().veh_axle;
        const double shadow = options().shadow_range;
        applyColor(colour, 1.0);
        if (quadric)
            gluCylinder(quadric, axle, axle, width, 10, 10);
        // The near wheel, outside the side at the origin.
        applyColor(colour, shadow);
        if (quadric)
            gluDisk(quadric, 0.0, wheel, 10, 10);
        applyColor(colour, 1.0);
        glTranslated(0.0, 0.0, -tyre);
        if (quadric)
            gluCylinder(quadric, wheel, wheel, tyre, 10, 10);
        glRotated(180.0, 1.0, 0.0, 0.0);
        applyColor(colour, shadow);
        if (quadric)
            gluDisk(quadric, 0.0, wheel, 10, 10);
        glRotated(180.0, 1.0, 0.0, 0.0);
        // The far wheel.
        glTranslated(0.0, 0.0, width + 2.0 * tyre);
        applyColor(colour, shadow);
        if (quadric)
            gluDisk(quadric, 0.0, wheel, 10, 10);
        applyColor(colour, 1.0);
        glTranslated(0.0, 0.0, -tyre);
        if (quadric)
            gluCylinder(quadric, wheel, wheel, tyre, 10, 10);
        glRotated(180.0, 1.0, 0.0, 0.0);
        applyColor(colour, shadow);
        if (quadric)
            gluDisk(quadric, 0.0, wheel, 10, 10);
        glPopMatrix();
    }
}

void GLDraw::drawRoof(const ZEFA::Ptr<IVehRoof>& roof) {
    if (!roof)
        return;
    const uint32_t rise = roof->roofSize();
    if (rise == 0)
        return;
    ZEFA::Ptr<IVehicle> vehicle = roof->vehicle();
    if (!vehicle)
        return;
    const int32_t length = static_cast<int32_t>(vehicle->size(0));
    const int32_t half = static_cast<int32_t>(vehicle->size(1) / 2);
    const int32_t height = static_cast<int32_t>(vehicle->size(2));
    const double h = rise;
    // The circle through both wall tops and the ridge: the rise times the rest of the diameter
    // equals the square of half the width. With half 1200 and a rise of 400 this is 400 + 3600 =
    // 4000, so the radius is 2000.
    const double diameter = h + half / (h / half);
    const double radius = diameter / 2;
    // A rise above half the width ends here, with no roof drawn: half 1200 and rise 1500 give a
    // radius of 1230. A width of 0 ends here too, as the radius is then half the rise.
    if (radius < h)
        return;
    // A rise of half the width gives a half circle.
    const double theta = radius - h == 0.0 ? std::atan(1.0) * 2 : std::atan(half / (radius - h));
    // Half the arc's opening in degrees, as GLU takes it; the example above gives atan(1200 /
    // 1600), about 36.9.
    const double alpha = theta * 180 * 0.31830988608883176;
    for (int32_t i = 0; i < 4; ++i)
        drawRoofArc(roof, (i * length) / 3, diameter, alpha);
    // Offsets of the lengthwise lines halfway up the arc on either side: s sideways from the
    // ridge, c down from it. In the example they are about 632 and 103.
    const double s = radius * std::sin(theta / 2);
    const double c = radius - radius * std::cos(theta / 2);
    const Point3l origin = vehicle->corner(0);
    const int32_t top = height + static_cast<int32_t>(rise);
    const Point3l slope = origin + Point3l(0, half - static_cast<int32_t>(s), top - static_cast<int32_t>(c));
    const Point3l ridge = origin + Point3l(0, half, top);
    for (const Point3l& q : {slope, slope.shifted(1, static_cast<int32_t>(2 * s)), ridge}) {
        const Point3l e = q.shifted(0, length);
        glBegin(GL_LINES);
        glVertex3d(q[0], q[1], q[2]);
        glVertex3d(e[0], e[1], e[2]);
        glEnd();
    }
    extendScreenBounds(ridge);
    extendScreenBounds(ridge.shifted(0, length));
}

void GLDraw::drawRoofArc(const ZEFA::Ptr<IVehRoof>& roof, int32_t x, double diameter, double halfAngle) {
    if (!roof || roof->roofSize() == 0)
        return;
    ZEFA::Ptr<IVehicle> vehicle = roof->vehicle();
    if (!vehicle)
        return;
    const uint32_t width = vehicle->size(1);
    // Half the thickness of the arc's band: 12 for a width of 2400, and at least 2 so that a
    // narrow vehicle's arc stays visible.
    int32_t t = static_cast<int32_t>(width / 200);
    if (t < 2)
        t = 2;
    const double rise = roof->roofSize();
    // The circle's centre, mid-width and radius minus rise below the wall tops: 1600 below them
    // for a radius of 2000 and a rise of 400.
    const Point3l p = vehicle->corner(0) + Point3l(x, static_cast<int32_t>(width / 2),
                                                   static_cast<int32_t>(vehicle->size(2)) -
                                                       static_cast<int32_t>(diameter / 2 - rise));
    glPushMatrix();
    glTranslated(p[0], p[1], p[2]);
    // Stands the disk upright across the vehicle. Local -x then points up, which is GLU's angle
    // -90, so the sweep is centred on the ridge.
    glRotated(90.0, 0.0, 1.0, 0.0);
    if (quadric)
        gluPartialDisk(quadric, diameter / 2 - t, diameter / 2 + t, 10, 10, -90 - halfAngle, 2 * halfAngle);
    // The same band again, facing the other way along the vehicle. After the half turn local +x
    // points up, hence the angle 90.
    glRotated(180.0, 0.0, 1.0, 0.0);
    if (quadric)
        gluPartialDisk(quadric, diameter / 2 - t, diameter / 2 + t, 10, 10, 90 - halfAngle, 2 * halfAngle);
    glPopMatrix();
}

} // namespace ZEFA::KBX
