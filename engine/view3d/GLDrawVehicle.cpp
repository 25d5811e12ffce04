// The load space: floor or pallet board, outline, walls, door leaves and a pallet's load box.
#include "engine/view3d/GLDraw.h"

#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/WagonDoorEdges.h"

#include <GL/gl.h>

namespace ZEFA::KBX {

namespace {

void vehicleVertex(const Point3l& p) {
    glVertex3d(p[0], p[1], p[2]);
}

// The pallet vehicle that a result element carries; empty for anything else.
ZEFA::Ptr<PalletVehicle> carriedPallet(const ZEFA::Ptr<IVehicle>& vehicle) {
    auto* element = ZEFA::fastCast<PackResultElement>(vehicle.get());
    if (!element)
        return nullptr;
    return ZEFA::ptr_cast<PalletVehicle>(element->vehicle());
}

// A placed box of a fresh item of the given sides and colour, orientation 0.
ZEFA::Ptr<IBoxPos3d> temporaryBox(const std::string& name, uint32_t l, uint32_t w, uint32_t h,
                                  uint32_t colour, const Point3l& at) {
    ZEFA::Ptr<IItem3d> item(new Item3dImpl(name, l, w, h, 1, colour));
    return ZEFA::Ptr<IBoxPos3d>(new BoxPos3dImpl(item, 0, at));
}

} // namespace

// Reads veh_border in two ways: up to 1.0 it is a share of the load space height, above that a
// length capped at this height. With a height of 2700, 0.2 gives 540, 500 gives 500 and 3000 gives
// 2700; 1.0 means full height, not one unit.
uint32_t GLDraw::wallHeight(const ZEFA::Ptr<IVehicle>& vehicle) const {
    const double v = options().veh_border;
    const uint32_t height = vehicle->size(2);
    // Not a number draws no walls, as none at all does.
    if (!(v > 0.0))
        return 0;
    if (v <= 1.0)
        return static_cast<uint32_t>(height * v);
    // Compared before the conversion, so that a huge setting never reaches the cast, where it
    // might not fit into 32 bits.
    return height < v ? height : static_cast<uint32_t>(v);
}

// Border type 1 forces full alpha, turning 0x80D8D8D8 into 0xFFD8D8D8; other types keep the alpha
// of the setting, which counts because drawVehicleBody has blending on.
uint32_t GLDraw::wallColor() const {
    const uint32_t colour = colors().veh_border;
    return options().border_type == 1 ? (colour | 0xFF000000u) : colour;
}

// Draws the floor or pallet board, then the outline, the body, and last the axles and roof, which
// come from the carried vehicle and not from the vehicle passed in.
void GLDraw::drawVehicle(const ZEFA::Ptr<IVehicle>& vehicle) {
    if (!vehicle)
        return;
    Point3l c[8];
    for (uint8_t k = 0; k < 8; ++k)
        c[k] = vehicle->corner(k);
    if (vehicle->isPallet()) {
        if (ZEFA::Ptr<PalletVehicle> pallet = carriedPallet(vehicle)) {
            const int32_t border = pallet->panBorder();
            const int32_t panHeight = static_cast<int32_t>(pallet->panHeight());
            // The board sticks out by the border on each side and lies below the load, its top
            // level with the load space floor: a border of 50 and a board height of 144 move the
            // corner (0, 0, 0) to (-50, -50, -144).
            const Point3l at(c[0][0] - border, c[0][1] - border, c[0][2] - panHeight);
            drawBoxPos(temporaryBox(pallet->name(), pallet->panSize(0), pallet->panSize(1),
                                    pallet->panHeight(), colors().veh_bottom, at),
                       1.0);
        }
    } else {
        applyColor(colors().veh_bottom, 1.0);
        glBegin(GL_POLYGON);
        // Corners 0, 1, 3, 2 go round the floor; plain counting order would cross over between 1
        // and 2.
        for (int k : {0, 1, 3, 2})
            vehicleVertex(c[k]);
        glEnd();
        glBegin(GL_POLYGON);
        // The underside, wound the other way and 3 units lower, so that the two faces do not
        // compete for the same depth.
        for (int k : {2, 3, 1, 0})
            vehicleVertex(c[k].shifted(2, -3));
        glEnd();
    }
    applyColor(colors().veh_line, 1.0);
    glLineWidth(2.0f);
    glBegin(GL_LINE_LOOP);
    for (int k : {0, 1, 3, 2})
        vehicleVertex(c[k]);
    glEnd();
    glLineWidth(1.0f);
    // Each row goes round one upright side; the top edges of the four together close the upper
    // outline.
    constexpr int sides[4][4] = {{0, 1, 5, 4}, {0, 2, 6, 4}, {2, 3, 7, 6}, {1, 3, 7, 5}};
    for (const auto& side : sides) {
        glBegin(GL_LINE_LOOP);
        for (int k : side)
            vehicleVertex(c[k]);
        glEnd();
    }
    for (const Point3l& corner : c)
        extendScreenBounds(corner);
    drawVehicleBody(vehicle);
    ZEFA::Ptr<IVehicle> carried = vehicle->vehicle();
    drawAxlesAndWheels(ZEFA::ptr_cast<IVehAxles>(carried));
    drawRoof(ZEFA::ptr_cast<IVehRoof>(carried));
}

// Draws what surrounds the load space, by loading kind: 1 has three walls and two leaves at the
// far end of axis 0, 2 has walls on all sides with door openings in the two long ones, 3 has only
// crosses on the load box of a pallet. Alpha test and blending are on just for this, so every case
// must reach the two glDisable calls.
void GLDraw::drawVehicleBody(const ZEFA::Ptr<IVehicle>& vehicle) {
    if (!vehicle || options().border_type == 0)
        return;
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    const double width = vehicle->size(1);
    switch (vehicle->loadingKind()) {
    case 1: {
        drawWall(vehicle, 0, true);
        drawWall(vehicle, 1, true);
        drawWall(vehicle, 1, false);
        const Point3l c1 = vehicle->corner(1), c3 = vehicle->corner(3);
        const Point3l c5 = vehicle->corner(5), c7 = vehicle->corner(7);
        // Each leaf is half the width long and stands 30 degrees open, the factors being the sine
        // and cosine of that angle. A width of 2400 gives leaves of 1200 that reach 600 outwards
        // and about 1039 across.
        const double a = width * 0.5 * 0.5, b = width * 0.5 * 0.8660254037844;
        drawPanel(c1, c5, c5.shiftedInPlane(0, 1, a, b), c1.shiftedInPlane(0, 1, a, b));
        drawPanel(c3, c7, c7.shiftedInPlane(0, 1, a, -b), c3.shiftedInPlane(0, 1, a, -b));
        break;
    }
    case 2: {
        drawWall(vehicle, 0, true);
        drawWall(vehicle, 0, false);
        drawWall(vehicle, 1, true);
        drawWall(vehicle, 1, false);
        const double doorWidth = vehicle->doorWidth();
        const int32_t dh = static_cast<int32_t>(vehicle->doorHeight());
        const int32_t w = static_cast<int32_t>(vehicle->size(1));
        // The same edges that drawWall uses, so the leaves hang exactly where the wall pieces end.
        const int32_t dl = WagonDoorEdges::leftPartLength(vehicle.get());
        const int32_t dr = WagonDoorEdges::rightPartLength(vehicle.get());
        // On the side at 0 the leaves stand 30 degrees open, on the side at w they are shut in the
        // plane of the wall. A door width of 2000 gives a = 500 outwards and b = 866 along the
        // wall for the open ones, c = 1000 for the shut ones.
        const int32_t a = static_cast<int32_t>(doorWidth * 0.5 * 0.5);
        const int32_t b = static_cast<int32_t>(doorWidth * 0.5 * 0.8660254037844);
        const int32_t c = static_cast<int32_t>(doorWidth * 0.5);
        drawPanel(Point3l(dl, 0, 0), Point3l(dl, 0, dh), Point3l(dl + b, -a, dh), Point3l(dl + b, -a, 0));
        drawPanel(Point3l(dr, 0, 0), Point3l(dr, 0, dh), Point3l(dr - b, -a, dh), Point3l(dr - b, -a, 0));
        drawPanel(Point3l(dl, w, 0), Point3l(dl, w, dh), Point3l(dl + c, w, dh), Point3l(dl + c, w, 0));
        drawPanel(Point3l(dr, w, 0), Point3l(dr, w, dh), Point3l(dr - c, w, dh), Point3l(dr - c, w, 0));
        applyColor(colors().veh_line, 1.0);
        glBegin(GL_LINES);
        // Closes the opening at the top with a line at door height, as the wall pieces leave it
        // free.
        glVertex3d(dl, 0, dh);
        glVertex3d(dr, 0, dh);
        glEnd();
        break;
    }
    case 3:
        if (carriedPallet(vehicle)) {
            // The box serves only to give the crosses their faces; their colour is passed
            // separately.
            const ZEFA::Ptr<IBoxPos3d> load = temporaryBox(
                vehicle->name(), vehicle->size(0), vehicle->size(1), vehicle->size(2), 0, vehicle->corner(0));
            glLineWidth(1.0f);
            drawFaceCrosses(load, colors().veh_line);
        }
        break;
    default:
        break;
    }
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
}

// Draws the wall at the near or far end of the given axis, standing on the floor's edge and
// running along the other horizontal axis. Only axes 0 and 1 are accepted, since across is
// computed as 1 - axis in an unsigned type.
void GLDraw::drawWall(const ZEFA::Ptr<IVehicle>& vehicle, uint16_t axis, bool nearSide) {
    if (axis > 1)
        return;
    const int8_t kind = vehicle->loadingKind();
    const uint16_t across = 1 - axis;
    const int32_t h = static_cast<int32_t>(wallHeight(vehicle));
    // Moves the faces 3 units outwards, off the edge of the load space; the line along the top
    // stays on the edge itself.
    const int32_t d = nearSide ? -3 : 3;
    Point3l base = vehicle->corner(0);
    if (!nearSide)
        base = base.shifted(axis, static_cast<int32_t>(vehicle->size(axis)));
    // One piece of wall between two points on the floor's edge.
    auto piece = [&](const Point3l& f1, const Point3l& f2) {
        const Point3l f3 = f2.shifted(2, h), f4 = f1.shifted(2, h);
        applyColor(wallColor(), 1.0);
        glBegin(GL_POLYGON);
        for (const Point3l* p : {&f1, &f2, &f3, &f4})
            vehicleVertex(p->shifted(axis, d));
        glEnd();
        glBegin(GL_POLYGON);
        for (const Point3l* p : {&f4, &f3, &f2, &f1})
            vehicleVertex(p->shifted(axis, d));
        glEnd();
        applyColor(colors().veh_line, 1.0);
        glBegin(GL_LINES);
        vehicleVertex(f3);
        vehicleVertex(f4);
        glEnd();
    };
    if (kind == 1 || axis == 0) {
        piece(base, base.shifted(across, static_cast<int32_t>(vehicle->size(across))));
    } else if (kind == 2 && axis == 1) {
        // Both lengths count from the start of axis 0, the right one too: with a size of 12000, a
        // left value of 5000 and a right value of 7000, the pieces cover 0 to 5000 and 12000 back
        // to 7000, leaving a door of 2000.
        piece(base, base.shifted(0, WagonDoorEdges::leftPartLength(vehicle.get())));
        piece(base.shifted(0, static_cast<int32_t>(vehicle->size(0))),
              base.shifted(0, WagonDoorEdges::rightPartLength(vehicle.get())));
    }
}

// Draws a flat leaf in both windings, so that it has a front face from either side, and then its
// outline. The four points must follow one another round the edge.
void GLDraw::drawPanel(const Point3l& p, const Point3l& q, const Point3l& r, const Point3l& s) {
    if (options().border_type == 0)
        return;
    applyColor(wallColor(), 1.0);
    glBegin(GL_QUADS);
    for (const Point3l* v : {&p, &q, &r, &s})
        vehicleVertex(*v);
    glEnd();
    glBegin(GL_QUADS);
    for (const Point3l* v : {&s, &r, &q, &p})
        vehicleVertex(*v);
    glEnd();
    applyColor(colors().veh_line, 1.0);
    glBegin(GL_LINE_LOOP);
    for (const Point3l* v : {&p, &q, &r, &s})
        vehicleVertex(*v);
    glEnd();
    // Open leaves reach beyond the corners of the load space, which are all that drawVehicle
    // itself adds to the bounds.
    for (const Point3l* v : {&p, &q, &r, &s})
        extendScreenBounds(*v);
}

// Sets the colour once and then visits the six faces, two for each axis, with the sign changing
// along with the side.
void GLDraw::drawFaceCrosses(const ZEFA::Ptr<IBoxPos3d>& box, const uint32_t& colour) {
    applyColor(colour, 1.0);
    for (uint16_t axis = 0; axis < 3; ++axis) {
        drawFaceCross(box, axis, true, 1);
        drawFaceCross(box, axis, false, -1);
    }
}

} // namespace ZEFA::KBX
