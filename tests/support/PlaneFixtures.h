#pragma once
// Contours written as coordinate lists, load-space boxes, plane-set elements and pack areas over a
// rectangle, for the tests of contours, pack areas and planes.

#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/geometry/Contour.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/planes/PackArea2dImpl.h"
#include "engine/model/planes/PlaneImpl.h"
#include "engine/model/planes/PlaneSet3dElement.h"
#include "support/ItemFixtures.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

using XY = std::pair<int32_t, int32_t>;
using XYs = std::vector<XY>;

inline Polyline2d contour(std::initializer_list<XY> points) {
    Polyline2d c;
    for (const XY& p : points)
        c.push_back(Point2l(p.first, p.second));
    return c;
}

inline XYs pointsOf(const Polyline2d& c) {
    XYs out;
    for (const Point2l& p : c)
        out.emplace_back(p[0], p[1]);
    return out;
}

// A load space at (x, y, z) of the given sides and direction code, in the vehicle when one is given.
inline Ptr<BoxImpl3d> spaceBox(int32_t x, int32_t y, int32_t z, uint32_t l, uint32_t w, uint32_t h,
                               uint16_t dir = 0, const Ptr<IVehicle>& vehicle = nullptr) {
    Ptr<BoxImpl3d> box(new BoxImpl3d);
    box->pos_value = Point3l(x, y, z);
    box->size_value[0] = l;
    box->size_value[1] = w;
    box->size_value[2] = h;
    box->dir_value = dir;
    box->vehicle_value = vehicle;
    return box;
}

inline Ptr<Item3dImpl> cargo(uint32_t l, uint32_t w, uint32_t h, double mass = 0.0, uint32_t quantity = 10) {
    Ptr<Item3dImpl> item(new Item3dImpl("cargo", l, w, h, quantity));
    item->mass_value = mass;
    return item;
}

inline Ptr<PlaneSet3dElement> standing(const Ptr<IItem3d>& item, uint16_t upright = 2) {
    return Ptr<PlaneSet3dElement>(new PlaneSet3dElement(item, upright));
}

// A pack area filled along X over [0, l] x [0, w]: lower contour at x = 0 upwards, upper at x = l.
inline Ptr<PackArea2dImpl> floorArea(int32_t l = 6000, int32_t w = 2400, double freeMass = -1.0) {
    Ptr<PackArea2dImpl> area(new PackArea2dImpl(freeMass));
    area->lowerContour() = contour({{0, 0}, {0, w}});
    area->upperContour() = contour({{l, w}, {l, 0}});
    area->refresh();
    return area;
}

// A plane on the floor of the box.
inline Ptr<PlaneImpl> floorPlane(const Ptr<IBox>& box, double freeMass = -1.0) {
    return Ptr<PlaneImpl>(new PlaneImpl(box, freeMass, nullptr));
}

// Places the element at the plane's corner through a branch, as the layer packing does; returns the
// placed box, or empty when the branch could not be made.
inline Ptr<BoxPos3dImpl> placeOn(const Ptr<PlaneImpl>& plane, uint32_t corner,
                                 const Ptr<PlaneSet3dElement>& element, int16_t flags = 0,
                                 uint16_t turn = 0) {
    const Ptr<IPackArea2d> branch = plane->createSubArea(corner, Ptr<IItem2d>(element.get()), flags, turn);
    if (!branch)
        return nullptr;
    plane->assignFrom(*branch);
    return plane->ElementList::back();
}

// A layer on the floor of a 6000 x 1000 load space: a box over [0, 1200] x [0, 400] and one over
// [0, 1200] x [550, 1000], both 500 high (of the items given, else plain ones), with the slot between
// them closed as a chink. A plane on it covers [0, 1200] x [0, 1000], the slot included.
inline Ptr<PlaneImpl> slottedLayer(const Ptr<Item3dImpl>& first = nullptr,
                                   const Ptr<Item3dImpl>& second = nullptr) {
    const Ptr<PlaneImpl> layer = floorPlane(spaceBox(0, 0, 0, 6000, 1000, 2600));
    placeOn(layer, 0, standing(first ? first : cargo(1200, 400, 500)));
    placeOn(layer, 4, standing(second ? second : cargo(1200, 450, 500)), 2);
    uint32_t chink = 150, step = 0;
    layer->smoothContour(chink, step);
    return layer;
}

} // namespace testsupport
