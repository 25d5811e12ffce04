#pragma once
// Adds a round roof to a vehicle class: an arc across the width along the whole length, rising by the
// roof size (at most half the width) above the top of the body. Points under the arc belong to the
// load space.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/interfaces/IVehicle.h"
#include "engine/model/vehicles/RoofArc.h"
#include "framework/genetic/BaseState.h"
#include "framework/storage/StorageBindings.h"

namespace ZEFA::KBX {

template <class T> class tVehicleWithRoof : public virtual T, public virtual IVehRoof {
public:
    static std::string className() { return T::className() + "WithRoof"; }
    std::string typeId() const override { return className(); }

    // The stored size, at most half the width.
    uint32_t roofSize() const override {
        const uint32_t half = this->size(1) / 2;
        return roof_size < half ? roof_size : half;
    }
    void setRoofSize(const uint32_t& size) override { roof_size = size; }
    // The body's height and the roof's rise.
    uint32_t fullHeight() const override { return this->size(2) + roofSize(); }
    ZEFA::Ptr<IVehicle> vehicle() const override { return IVehicle::vehicle(); }
    // The body and the segment under the arc along the whole length.
    long double volume() const override {
        const uint32_t h = roofSize();
        const long double area = h == 0 ? 0.0L : RoofArc(this->size(1), h).segmentArea();
        const long double length = this->size(0);
        return length * this->size(1) * this->size(2) + length * area;
    }
    // Inside the body's box, or above its top but under the arc cut down to whole millimetres.
    bool contains(const Point3l& p) const override {
        const Point3l near = this->corner(0);
        auto far = [&](uint16_t axis) { return int64_t{near[axis]} + this->size(axis); };
        if (p[0] < near[0] || p[0] > far(0) || p[1] < near[1] || p[1] > far(1) || p[2] < near[2])
            return false;
        int32_t allowance = 0;
        if (const uint32_t h = roofSize())
            allowance = RoofArc(this->size(1), h).allowance(this->size(1) * 0.5 + near[1] - p[1]);
        return far(2) + allowance >= p[2];
    }
    // The box's near and far corner inside, and its top corner on the near side: the arc does not change
    // along the length and bends down towards both walls, so a box whose top edges lie under it lies
    // under it whole.
    bool containsPos(const ZEFA::Ptr<IBoxPos3d>& q) const override {
        if (!IBox::containsPos(q))
            return false;
        const Point3l near = q->pos();
        return contains(Point3l(near[0], near[1], q->farCoord(2)));
    }

    // Into a vehicle with this roof, else into a new one; the copy stores the roof size in use.
    // Hand-written: copies the values in force, through the vehicle interface.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        auto* copy = ZEFA::fastCast<tVehicleWithRoof>(target);
        if (!copy)
            copy = new tVehicleWithRoof;
        copy->copyPartsFrom(*this);
        ZEFA::copyBaseState<tVehicleWithRoof>(*this, *copy);
        copy->initStorage();
        ZEFA::recordClone(map, this, copy);
        return copy;
    }

    // The base's parts, then the roof size the source answers (0 without a roof).
    void copyPartsFrom(const IVehicle& source) {
        T::copyPartsFrom(source);
        const auto* roof = ZEFA::fastCast<const IVehRoof>(&source);
        roof_size = roof ? roof->roofSize() : 0;
    }

    uint32_t roof_size = 0;

    ZEFA_STORAGE_INLINE(tVehicleWithRoof, T)
    ZEFA_ATTR(uint32_t, roof_size, roof_size)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
