#pragma once
// The stub manager ("PackManagerStub"): only the packed sets of a stored loading, and the vehicle the
// result element gives it. It answers every manager operation but fills nothing: no area, no load
// space, no free payload.

#include "engine/algorithms/managers/ManagedSets.h"
#include "engine/model/results/IPackManager.h"
#include "framework/lists/tStdPtrList.h"
#include "framework/storage/StorageBindings.h"

#include <list>

namespace ZEFA::KBX {

class PackManagerStub : public std::list<ZEFA::Ptr<IPackedSet>>,
                        public virtual IPackManager,
                        public virtual ZEFA::tStdPtrList<IPackedSet>,
                        public virtual ZEFA::IStorage {
public:
    ZEFA_STD_PTR_LIST(ZEFA::tStdPtrList<IPackedSet>)

    PackManagerStub() = default;
    PackManagerStub(const PackManagerStub&) = delete;
    PackManagerStub& operator=(const PackManagerStub&) = delete;

    std::string typeId() const override { return "PackManagerStub"; }
    bool initStorage() override { return rebuild(); }

    ZEFA::Ptr<IVehicle> vehicle() const override { return vehicle_value; }
    ZEFA::Ptr<IPackArea3d> currentArea() override { return nullptr; }
    void nextArea() override {}
    ZEFA::Ptr<IBox> loadSpace() const override { return nullptr; }
    void nextStage() override {}
    bool rebuild() override { return true; }
    // Binds the vehicle; the factor and axis are ignored.
    bool setup(const ZEFA::Ptr<IVehicle>& vehicle, double, uint16_t) override {
        vehicle_value = vehicle;
        return true;
    }
    void setVehicle(const ZEFA::Ptr<IVehicle>& vehicle) override { vehicle_value = vehicle; }
    uint32_t removeEmpty() override { return removeEmptySets(container()); }
    SetPosition removeEmptyFrom(SetPosition position) override {
        return removeEmptySetsFrom(*this, std::move(position));
    }
    ZEFA::Ptr<IPackArea3d> newArea(const ZEFA::Ptr<IPackArea3d>&) override { return nullptr; }
    double freeMass() const override { return 0.0; }
    void addPackedSet(const ZEFA::Ptr<IPackedSet>& set) override { appendSet(container(), set); }
    bool hasRows() const override { return holdsRow(container()); }
    // 65535 whatever is set.
    int32_t packPrinciple() const override { return 0xFFFF; }
    void setPackPrinciple(int32_t) override {}
    // Copies the sets through the map into a stub target, whose vehicle stays as it was; any other
    // target gets a new stub (the loaded element that copies it gives it the vehicle).
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override;

    ZEFA::Ptr<IVehicle> vehicle_value;

    ZEFA_STORAGE(PackManagerStub, ZEFA::IStorage)
    ZEFA_LIST(Container, plane_list, *self)
    ZEFA_STORAGE_END
};

} // namespace ZEFA::KBX
