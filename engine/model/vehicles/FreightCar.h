#pragma once
// The freight car ("FreightCar"): a vehicle loaded through a door in its side wall, with the door's
// width, height and position; boxes are loaded by their side of the door.

#include "engine/model/vehicles/Vehicle.h"

namespace ZEFA::KBX {

class FreightCar : public virtual Vehicle {
public:
    static std::string className() { return "FreightCar"; }
    std::string typeId() const override { return className(); }

    int8_t loadingKind() const override { return 2; }
    // The stored width, at most the length; the car's width when none is set.
    uint32_t doorWidth() const override;
    // The stored height, at most the car's height; the car's height when none is set.
    uint32_t doorHeight() const override;
    // Offset of the door's middle from the middle of the length, towards the far end; moved back so
    // that the door ends within the car.
    uint32_t doorPosition() const override;
    bool setDoorWidth(const uint32_t& v) override;
    bool setDoorHeight(const uint32_t& v) override;
    bool setDoorPosition(const uint32_t& v) override;
    // -1 the box lies wholly before the opening along the length, 1 wholly after it, 0 in it.
    int16_t doorSide(const ZEFA::Ptr<IBoxPos3d>& box) const;
    // Boxes away from the opening first (the near side, then the far side loaded from the far end),
    // the boxes in the opening last, across the width.
    bool comparePositions(const ZEFA::Ptr<IBoxPos3d>& a, const ZEFA::Ptr<IBoxPos3d>& b,
                          uint16_t key) const override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    // The vehicle data, then the source's door as it answers it (the whole end of a plain vehicle).
    void copyFrom(const ZEFA::Ptr<IVehicle>& source);
    void copyFrom(const IVehicle& source);

    uint32_t door_w = 0;
    uint32_t door_h = 0;
    uint32_t door_p = 0;

    ZEFA_STORAGE(FreightCar, Vehicle)
    ZEFA_ATTR(uint32_t, door_w, door_w)
    ZEFA_ATTR(uint32_t, door_h, door_h)
    ZEFA_ATTR(uint32_t, door_p, door_p)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
