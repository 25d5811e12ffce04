/*
 * Loads a car part by part and keeps two views of the sets: the main list, whose end currentArea
 * hands out, and one list per part, which tells how far that part has got. A null handle at the
 * end of a part list closes the part; at the end of the main list it finishes the loading.
 * nextArea reads these marks and either starts a part over the box from partBox or continues its
 * stack of planes. The centre and door boxes are measured from the loads in other parts' lists, so
 * those lists must be current before partBox is called.
 */
#include "engine/algorithms/managers/PackManagerWagon.h"

#include "engine/algorithms/rows/IRow.h"
#include "engine/algorithms/rows/RowDirection.h"
#include "engine/model/boxes/tBoxImpl.h"
#include "engine/model/planes/PlaneImpl.h"
#include "engine/model/results/PackResultElement.h"
#include "framework/logging/BaseState.h"

#include <cmath>
#include <limits>

namespace ZEFA::KBX {

uint32_t PackManagerWagon::doorArea() const {
    // A stored depth of 500 in a car 400 wide gives 400.
    if (vehicle_value && vehicle_value->size(1) < door_area)
        return vehicle_value->size(1);
    return door_area;
}

int32_t PackManagerWagon::partOf(const ZEFA::Ptr<IPackedSet>& set) const {
    if (!set)
        return leftPart;
    const IVehicle* car = vehicle_value.get();
    if (set->farCoord(0) <= leftPartLength(car))
        return leftPart;
    if (set->nearCoord(0) >= rightPartLength(car))
        return rightPart;
    const uint32_t depth = doorArea();
    if (depth == 0)
        return centerPart;
    const int64_t wall = car ? car->corner(0)[1] : 0;
    // Only sets reaching into the stretch along the door get here, and their near edge across the
    // car decides. With the wall at 0 and a depth of 500, a set starting at 499 belongs to the
    // door part and one starting at 500 to the centre.
    return wall + int64_t(depth) > set->nearCoord(1) ? doorPart : centerPart;
}

void PackManagerWagon::addPackedSet(const ZEFA::Ptr<IPackedSet>& set) {
    appendSet(container(), set);
    // A null handle must not reach a part list, where it would close the part.
    if (!set)
        return;
    const IVehicle* car = vehicle_value.get();
    int part = doorPart;
    if (set->farCoord(0) <= leftPartLength(car))
        part = leftPart;
    else if (set->nearCoord(0) >= rightPartLength(car))
        part = rightPart;
    else if (door_area != 0 && int64_t(set->nearCoord(1)) >= int64_t(door_area))
        part = centerPart;
    appendSet(part_lists[part], set);
}

bool PackManagerWagon::rebuild() {
    if (!vehicle_value)
        return true;
    for (ManagedSetList& list : part_lists)
        list.clear();
    stage_counter = 0;
    for (const ZEFA::Ptr<IPackedSet>& set : container())
        if (set)
            appendSet(part_lists[partOf(set)], set);
    // Closing the parts ahead of the furthest one in use makes nextArea resume there. With sets in
    // the left and centre parts, the right part is closed as well, although it holds nothing, and
    // the centre goes on.
    if (!part_lists[doorPart].empty()) {
        for (int part : {leftPart, rightPart, centerPart})
            appendSet(part_lists[part], nullptr);
    } else if (!part_lists[centerPart].empty()) {
        for (int part : {leftPart, rightPart})
            appendSet(part_lists[part], nullptr);
    }
    return true;
}

std::array<ZEFA::Ptr<IBox>, PackManagerWagon::partCount> PackManagerWagon::partBoxes() const {
    std::array<ZEFA::Ptr<IBox>, partCount> boxes;
    for (int part = 0; part < partCount; ++part)
        boxes[part] = partBox(static_cast<uint16_t>(part));
    return boxes;
}

namespace {

// Whether the set is a row along the car laid across a box of another width than `box`: a row fills
// its box across, so laid out again on `box` (in a copy of the loading) it would lose or move boxes.
bool laidAcrossOtherWidth(const IPackedSet& set, const IBox* box) {
    const auto* row = ZEFA::fastCast<const IRow>(&set);
    const ZEFA::Ptr<IBox> own = row ? row->bottomBox() : nullptr;
    // Both edges are compared, so a box of equal width that is shifted across the car counts as
    // different too.
    return box && own && rowDirection(own.get()).axis == 0 &&
           (own->corner(0)[1] != box->corner(0)[1] || own->corner(7)[1] != box->corner(7)[1]);
}

} // namespace

void PackManagerWagon::assignPartBoxes() {
    // All four boxes are worked out before any set is given one, so the whole list is judged
    // against the same division of the car.
    const std::array<ZEFA::Ptr<IBox>, partCount> boxes = partBoxes();
    for (const ZEFA::Ptr<IPackedSet>& set : container())
        if (set && !laidAcrossOtherWidth(*set, boxes[partOf(set)].get()))
            giveSpace(set, boxes[partOf(set)]);
}

bool PackManagerWagon::loadWithinParts() const {
    const std::array<ZEFA::Ptr<IBox>, partCount> boxes = partBoxes();
    for (const ZEFA::Ptr<IPackedSet>& set : container()) {
        const ZEFA::Ptr<IPlane> plane(ZEFA::fastCast<IPlane>(set.get()));
        if (!plane || plane->size() == 0)
            continue;
        const ZEFA::Ptr<IBox>& box = boxes[partOf(set)];
        if (!box)
            return false;
        Point3l lo = box->pos(), hi = box->corner(7);
        // The height is opened to the full integer range, which leaves only the outline on the
        // floor to be tested.
        lo[2] = std::numeric_limits<int32_t>::min();
        hi[2] = std::numeric_limits<int32_t>::max();
        if (!IPlane::isInside(plane, lo, hi))
            return false;
    }
    return true;
}

bool PackManagerWagon::setup(const ZEFA::Ptr<IVehicle>& vehicle, double f, uint16_t a) {
    const size_t before = container().size();
    bool result = PackManagerImpl::setup(vehicle, f, a);
    // loadSpace answers for the part named by the counter, so it must be back at 0 before the
    // first plane is made over the left part's box.
    stage_counter = 0;
    const PackResultElement* element = loadedElement(vehicle);
    if (!element) {
        for (ManagedSetList& list : part_lists)
            list.clear();
        appendPlane(leftPart, ZEFA::Ptr<IPackedSet>(new PlaneImpl(loadSpace(), freeMass(), nullptr)));
        return result;
    }
    if (isRow(element->pset_value->lastLaid())) {
        takeOverAll(*element, before);
        assignPartBoxes();
        if (!container().empty() && container().back())
            stage_counter = static_cast<uint16_t>(partOf(container().back()));
        return result;
    }
    // rebuild stands first in the condition so that the part lists are made again even when the
    // base setup failed; assignPartBoxes measures from them.
    result = rebuild() && result;
    assignPartBoxes();
    if (!result || !loadWithinParts())
        return false;
    nextArea();
    return result;
}

ZEFA::Ptr<IPackArea3d> PackManagerWagon::currentArea() {
    if (container().empty())
        return nullptr;
    return ZEFA::Ptr<IPackArea3d>(ZEFA::fastCast<IPackArea3d>(container().back().get()));
}

void PackManagerWagon::appendPlane(int part, const ZEFA::Ptr<IPackedSet>& plane) {
    // Both lists need the plane: currentArea reads the end of the main list, while closed, started
    // and continuePart read the part's own.
    appendSet(part_lists[part], plane);
    appendSet(container(), part_lists[part].back());
}

void PackManagerWagon::nextArea() {
    // Once the end marker is there, further calls change nothing.
    if (!container().empty() && !container().back())
        return;
    // The tests run from the finished state back to the first part, so the order of the branches
    // matters. After the left part closes, the right one is started; once both are closed, the
    // centre; then the door part, unless the door area is 0, which ends the loading after the
    // centre.
    const bool sidesClosed = closed(leftPart) && closed(rightPart);
    const bool bodyClosed = sidesClosed && closed(centerPart);
    if (bodyClosed && (closed(doorPart) || door_area == 0)) {
        appendSet(container(), nullptr);
        stage_counter = 4;
    } else if (bodyClosed && !started(doorPart)) {
        startPart(doorPart);
    } else if (sidesClosed && !started(centerPart)) {
        startPart(centerPart);
    } else if (closed(leftPart) && !started(rightPart)) {
        startPart(rightPart);
    } else if (!started(leftPart)) {
        startPart(leftPart);
    } else if (bodyClosed) {
        continuePart(doorPart);
    } else if (sidesClosed) {
        continuePart(centerPart);
    } else {
        continuePart(closed(leftPart) ? rightPart : leftPart);
    }
}

void PackManagerWagon::startPart(int part) {
    // Set first, because loadSpace below picks the box by this counter.
    stage_counter = static_cast<uint16_t>(part);
    const ZEFA::Ptr<IBox> box = loadSpace();
    if (box && box->volume() != 0) {
        appendPlane(part, ZEFA::Ptr<IPackedSet>(new PlaneImpl(box, freeMass(), nullptr)));
        return;
    }
    // A part without room is closed in its own list only, since a null in the main list would end
    // the whole loading. The call back into nextArea cannot go on forever: each one follows the
    // closing of one more part.
    appendSet(part_lists[part], nullptr);
    nextArea();
}

void PackManagerWagon::continuePart(int part) {
    stage_counter = static_cast<uint16_t>(part);
    ManagedSetList& list = part_lists[part];
    // Pieces stood on the floor after the part's planes are passed over.
    const auto laid = lastLaidIn(list);
    const ZEFA::Ptr<IPlane> last(laid == list.end() ? nullptr : ZEFA::fastCast<IPlane>(laid->get()));
    if (!last)
        return;
    if (last->size() != 0) {
        appendPlane(part, ZEFA::Ptr<IPackedSet>(new PlaneImpl(last, freeMass(), nullptr)));
        return;
    }
    // Nothing fitted on the empty plane: it leaves the part (the main list keeps it), and the next plane
    // is tried on the level below, bounded by the plane that level carries.
    list.erase(laid);
    const ZEFA::Ptr<IPlane> below = last->bottomPlane();
    if (!below) {
        appendSet(list, nullptr);
        nextArea();
        return;
    }
    const ZEFA::Ptr<IPlane> ground = below->bottomPlane();
    // With no ground, the level below stands on the floor, so the new plane takes the part's box
    // again, with that level's plane as its bound.
    appendPlane(part, ZEFA::Ptr<IPackedSet>(ground ? new PlaneImpl(ground, freeMass(), below)
                                                   : new PlaneImpl(loadSpace(), freeMass(), below)));
}

// Needs a vehicle, which partBox has checked. With left loads ending at 5000 and right loads
// starting at 9000 the stretch is 5000 to 9000; with no right loads it runs to the end of the car.
// Loads that meet or overlap leave no stretch, and the edges of the door are used instead.
void PackManagerWagon::centreStretch(int64_t& from, int64_t& to) const {
    const IVehicle& car = *vehicle_value;
    from = greatestEnd(part_lists[leftPart], 0);
    to = leastStart(part_lists[rightPart], 0);
    if (part_lists[rightPart].empty() || to == 0)
        to = car.size(0);
    if (from >= to) {
        from = leftPartLength(&car);
        to = rightPartLength(&car);
    }
}

ZEFA::Ptr<IBox> PackManagerWagon::partBox(uint16_t part) const {
    if (part >= partCount || !vehicle_value)
        return nullptr;
    const IVehicle& car = *vehicle_value;
    const uint32_t length = car.size(0), width = car.size(1), height = car.size(2);
    // A car without room along some axis has no part to fill (and nothing to divide by).
    if (length == 0 || width == 0 || height == 0)
        return nullptr;
    const Point3d limits = fillLimits();
    const long double l0 = limits[0], l1 = limits[1], l2 = limits[2];
    const long double q = l0 * l1;
    const long double doorWidth = car.doorWidth(), depth = doorArea();
    // These shares are compared with q, the product of the length and width limits. In a car 10000
    // long with a door 2000 wide, sideShare is 0.8: a q of 0.72 shrinks the side parts and leaves
    // no centre, while a q of 1 keeps them whole and allows one. At a width of 2000 and a depth of
    // 500, doorShare is 0.95, so the door part needs a q above that.
    const long double sideShare = 1.0L - doorWidth / length;
    const long double doorShare = 1.0L - depth * doorWidth / (static_cast<long double>(length) * width);

    ZEFA::Ptr<BoxImpl3d> box(new BoxImpl3d);
    box->vehicle_value = vehicle_value;
    box->freezable_value = part >= centerPart ? 1 : 0;
    box->pos_value[2] = 0;
    int64_t up = 0;
    if (l2 > 1000.0L) {
        // The whole thousands above 1000 limit the side parts, the fraction the centre and door parts.
        const long double whole = std::trunc(l2);
        const double sides = static_cast<double>((whole - 1000.0L) * 0.001L);
        const double middle = static_cast<double>(l2 - whole);
        up = scaled(height, part <= rightPart ? sides : middle);
    } else if (l2 > 1.0L && l2 <= 2.0L) {
        // Between 1 and 2 the body is used to its full height and the excess goes to the roof: 1.5
        // allows half of the roof size.
        up = height;
        const auto* roof = ZEFA::fastCast<const IVehRoof>(&car);
        if (roof && roof->roofSize() > 0)
            box->roof_size = static_cast<uint32_t>(scaled(roof->roofSize(), l2 - 1.0L));
    } else {
        up = scaled(height, l2);
    }

    const int64_t doorStart = leftPartLength(&car), doorEnd = rightPartLength(&car);
    int64_t along = 0, across = width, x = 0, y = 0;
    switch (part) {
    case leftPart:
    case rightPart:
        along = part == leftPart ? doorStart : int64_t(length) - doorEnd;
        if (sideShare > q) {
            along = scaled(along, l0);
            across = scaled(across, l1);
        }
        if (part == rightPart) {
            // A shortened right part is pushed against the far end and the far wall, so the space
            // given up lies towards the door and the near wall.
            x = int64_t(length) - along;
            y = int64_t(width) - across;
        }
        break;
    case centerPart:
        if (!(sideShare < q && depth < width))
            return nullptr;
        centreStretch(x, along);
        along -= x;
        y = static_cast<int64_t>(depth);
        across = int64_t(width) - y;
        break;
    default:
        if (!(doorShare < q && depth > 0))
            return nullptr;
        centreStretch(x, along);
        along -= x;
        // The door part reaches across from 0 to the nearest centre load, or over the full width
        // when the centre holds none.
        across = leastStart(part_lists[centerPart], 1);
        if (part_lists[centerPart].empty() || across == 0)
            across = width;
        if (car.doorHeight() < up)
            up = car.doorHeight();
        // The door part's box ends at least 1 mm under the ceiling.
        if (up >= height)
            up = int64_t(height) - 1;
        break;
    }
    // A negative side becomes 0, so the volume is 0 and startPart closes the part instead of
    // laying a plane.
    auto side = [](int64_t v) { return static_cast<uint32_t>(v < 0 ? 0 : v); };
    box->pos_value[0] = static_cast<int32_t>(x);
    box->pos_value[1] = static_cast<int32_t>(y);
    box->size_value[0] = side(along);
    box->size_value[1] = side(across);
    box->size_value[2] = side(up);
    static constexpr uint16_t directions[partCount] = {0, 0x8000, 0x8001, 0x8001};
    box->dir_value = directions[part];
    return box;
}

int32_t PackManagerWagon::usedLength() const {
    auto extent = [](const ManagedSetList& list, uint16_t axis) {
        return greatestEnd(list, axis) - leastStart(list, axis);
    };
    // Left loads from 0 to 4000, right loads from 8000 to 12000 and centre loads from 500 to 2000
    // across give 4000 + 4000 + 1500 = 9500.
    int32_t used = extent(part_lists[leftPart], 0) + extent(part_lists[rightPart], 0) +
                   extent(part_lists[centerPart], 1);
    const ManagedSetList& door = part_lists[doorPart];
    // A null in front means that the door part was closed without holding a set.
    if (!door.empty() && door.front())
        used += extent(door, 1);
    return used;
}

void PackManagerWagon::dispose() {
    for (ManagedSetList& list : part_lists)
        list.clear();
    PackManagerImpl::dispose();
}

// Hand-written: also empties the copy's part lists, which are not stored.
ZEFA::Root* PackManagerWagon::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<PackManagerWagon>(target);
    if (!copy)
        copy = new PackManagerWagon;
    // Returning here keeps a manager cloned onto itself from emptying its own part lists below.
    if (copy == this)
        return copy;
    copy->door_area = door_area;
    for (ManagedSetList& list : copy->part_lists)
        list.clear();
    return PackManagerImpl::clone(map, copy);
}

ZEFA_STORAGE_DEFINE(PackManagerWagon)

} // namespace ZEFA::KBX
