#pragma once
// A stored box of N axes: a load space with a position, sides, a filling direction, the vehicle it
// belongs to, a freezing class and an optional roof of its own ("BoxImpl3d", "BoxImpl2d").

#include "engine/model/interfaces/IVehicle.h"
#include "framework/logging/BaseState.h"
#include "framework/storage/StorageBindings.h"

#include <cstdio>
#include <string>

namespace ZEFA::KBX {

template <int N>
class tBoxImpl : public virtual IBox, public virtual IVehRoof, public virtual ZEFA::IStorage {
public:
    tBoxImpl() {
        for (int i = 0; i < N; ++i)
            size_value[i] = 0;
    }

    // "BoxImpl2d" or "BoxImpl3d", formatted once per dimension.
    static const std::string& classTypeId() {
        static const std::string name = [] {
            char text[16];
            std::snprintf(text, sizeof text, "BoxImpl%dd", N);
            return std::string(text);
        }();
        return name;
    }
    std::string typeId() const override { return classTypeId(); }

    uint16_t dim() const override { return N; }
    uint16_t dir() const override { return dir_value; }
    uint32_t size(const uint16_t& axis) const override { return axis < N ? size_value[axis] : 0; }
    Point3l pos() const override {
        Point3l p;
        for (int i = 0; i < N; ++i)
            p[i] = pos_value[i];
        return p;
    }
    ZEFA::Ptr<IVehicle> vehicle() const override { return vehicle_value; }
    int32_t freezable() const override { return freezable_value; }
    // The box itself when it has a roof of its own, else its vehicle's roof.
    ZEFA::Ptr<IVehRoof> roof() const override {
        if (roof_size != 0)
            return ZEFA::Ptr<IVehRoof>(const_cast<tBoxImpl*>(this));
        if (!vehicle_value)
            return nullptr;
        return ZEFA::ptr_cast<IVehRoof>(vehicle_value);
    }
    uint32_t roofSize() const override {
        if (roof_size != 0)
            return roof_size;
        ZEFA::Ptr<IVehRoof> r = roof();
        return r ? r->roofSize() : 0;
    }
    // 0 makes the box follow its vehicle's roof again.
    void setRoofSize(const uint32_t& s) override { roof_size = s; }

    ZEFA::Ptr<ZEFA::Root> vehicleRef() const { return ZEFA::Ptr<ZEFA::Root>(vehicle_value); }
    // Takes a vehicle or nothing; refuses any other object.
    bool setVehicleRef(const ZEFA::Ptr<ZEFA::Root>& ref) {
        if (!ref) {
            vehicle_value = nullptr;
            return true;
        }
        IVehicle* v = ZEFA::fastCast<IVehicle>(ref.get());
        if (!v)
            return false;
        vehicle_value = v;
        return true;
    }

    // Hand-written: also copies the roof size, which is not stored, and the freezing class in force.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        tBoxImpl* copy = ZEFA::fastCast<tBoxImpl>(target);
        if (!copy)
            copy = new tBoxImpl;
        copy->pos_value = pos_value;
        for (int i = 0; i < N; ++i)
            copy->size_value[i] = size_value[i];
        copy->dir_value = dir_value;
        copy->freezable_value = freezable();
        copy->roof_size = roof_size;
        // The vehicle goes through the clone map, so boxes of one vehicle share one copy of it.
        copy->vehicle_value = vehicle_value ? ZEFA::cloneAs<IVehicle>(vehicle_value.get(), map) : nullptr;
        ZEFA::copyBaseState(*this, *copy);
        ZEFA::recordClone(map, this, copy);
        return copy;
    }

    tPointNd<int32_t, N> pos_value;
    uint32_t size_value[N];
    uint16_t dir_value = 0;
    ZEFA::Ptr<IVehicle> vehicle_value;
    int32_t freezable_value = -1;
    // The box's own roof size; 0 follows the vehicle's roof. Not stored.
    uint32_t roof_size = 0;

    ZEFA_STORAGE_INLINE(tBoxImpl, ZEFA::IStorage)
    ZEFA_ARRAY_N(int32_t, pos_value, self->pos_value.coord, N)
    ZEFA_ARRAY(uint32_t, size_value, size_value)
    ZEFA_ATTR(uint16_t, dir_value, dir_value)
    ZEFA_FUNC(ZEFA::Ptr<ZEFA::Root>, vehicle_value, vehicleRef, setVehicleRef)
    ZEFA_ATTR(int32_t, freezable_value, freezable_value)
    ZEFA_STORAGE_END
};

using BoxImpl3d = tBoxImpl<3>;
using BoxImpl2d = tBoxImpl<2>;

} // namespace ZEFA::KBX
