/*
 * Stores a side door as it was set and fits it to the car on each read, so a later change of size
 * needs no update of the door. The loading order first sorts boxes by their side of the opening.
 * Boxes on the same side then go to Vehicle::comparePositions with a key that suits that side.
 */
#include "engine/model/vehicles/FreightCar.h"

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/vehicles/WagonDoorEdges.h"
#include "framework/genetic/BaseState.h"

namespace ZEFA::KBX {

uint32_t FreightCar::doorWidth() const {
    if (door_w == 0)
        return size(1);
    return door_w > size(0) ? size(0) : door_w;
}

uint32_t FreightCar::doorHeight() const {
    return door_h == 0 || door_h > size(2) ? size(2) : door_h;
}

uint32_t FreightCar::doorPosition() const {
    // With length 10000 and width 2000 an offset of 4000 stands, as 4000 + 1000 is not above 5000,
    // while 4500 is drawn back to (10000 - 2000) / 2 = 4000.
    const uint32_t w = doorWidth(), length = size(0);
    // Wide sum: a huge stored position must not wrap into one that seems to fit.
    if (uint64_t(door_p) + w / 2 <= length / 2)
        return door_p;
    // A door wider than the car (unset on a car wider than long) stays in the middle.
    return w >= length ? 0 : (length - w) / 2;
}

bool FreightCar::setDoorWidth(const uint32_t& v) {
    door_w = v;
    return true;
}

bool FreightCar::setDoorHeight(const uint32_t& v) {
    door_h = v;
    return true;
}

bool FreightCar::setDoorPosition(const uint32_t& v) {
    door_p = v;
    return true;
}

int16_t FreightCar::doorSide(const ZEFA::Ptr<IBoxPos3d>& box) const {
    if (!box)
        return 0;
    // A box that only touches an edge of the opening counts as beside it, not in it.
    if (WagonDoorEdges::leftPartLength(this) >= box->farCoord(0))
        return -1;
    if (box->nearCoord(0) >= WagonDoorEdges::rightPartLength(this))
        return 1;
    return 0;
}

bool FreightCar::comparePositions(const ZEFA::Ptr<IBoxPos3d>& a, const ZEFA::Ptr<IBoxPos3d>& b,
                                  uint16_t key) const {
    if (!a || !b)
        return false;
    const int16_t sa = doorSide(a), sb = doorSide(b);
    if (sa != sb) {
        if (sa == 0)
            return false;
        if (sb == 0)
            return true;
        return sa < sb;
    }
    // 0x8001 runs across the width from the far corners down, whatever key was passed; 0x8000 does
    // the same along the length, but only when the caller asked for the length.
    if (sa == 0)
        key = 0x8001;
    else if (sa > 0 && key == 0)
        key = 0x8000;
    return Vehicle::comparePositions(a, b, key);
}

void FreightCar::copyFrom(const ZEFA::Ptr<IVehicle>& source) {
    if (source)
        copyFrom(*source);
}

void FreightCar::copyFrom(const IVehicle& source) {
    assign(source);
    // An unset door is stored as the width and height it stood for, so the copy's door no longer
    // grows with the car.
    setDoorWidth(source.doorWidth());
    setDoorHeight(source.doorHeight());
    setDoorPosition(source.doorPosition());
}

// Hand-written: copies the values in force, through the vehicle interface.
ZEFA::Root* FreightCar::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {
    auto* copy = ZEFA::fastCast<FreightCar>(target);
    if (!copy)
        copy = new FreightCar;
    copy->copyFrom(*this);
    ZEFA::copyBaseState(*this, *copy);
    copy->initStorage();
    ZEFA::recordClone(map, this, copy);
    return copy;
}

ZEFA_STORAGE_DEFINE(FreightCar)

} // namespace ZEFA::KBX
