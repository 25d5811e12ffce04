#pragma once
// Benchmark stand-ins for a finished loading: a pack manager that only holds its packed sets and its
// vehicle, and a layer of placed boxes as one packed set.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/boxes/PackedSetList.h"
#include "engine/model/results/IPackManager.h"
#include "framework/lists/tArrPtrList.h"

#include <string>
#include <vector>

namespace benchsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// Holds packed sets in order and its vehicle, nothing else; never copied.
class HeldSets : public PackedSetList, public virtual IPackManager {
public:
    std::string typeId() const override { return "HeldSets"; }
    Ptr<IVehicle> vehicle() const override { return held; }
    Ptr<IPackArea3d> currentArea() override { return nullptr; }
    void nextArea() override {}
    Ptr<IBox> loadSpace() const override { return Ptr<IBox>(held); }
    void nextStage() override {}
    bool rebuild() override { return true; }
    bool setup(const Ptr<IVehicle>& vehicle, double, uint16_t) override {
        held = vehicle;
        return true;
    }
    void setVehicle(const Ptr<IVehicle>& vehicle) override { held = vehicle; }
    uint32_t removeEmpty() override { return PackedSetList::removeEmpty(); }
    SetPosition removeEmptyFrom(SetPosition position) override {
        return PackedSetList::removeEmptyFrom(std::move(position));
    }
    Ptr<IPackArea3d> newArea(const Ptr<IPackArea3d>&) override { return nullptr; }
    double freeMass() const override { return -1.0; }
    void addPackedSet(const Ptr<IPackedSet>& set) override { push_back(set); }
    bool hasRows() const override { return false; }
    int32_t packPrinciple() const override { return 0; }
    void setPackPrinciple(int32_t) override {}
    ZEFA::Root* clone(ZEFA::CloneMap*, ZEFA::Root* target) const override { return target; }

private:
    Ptr<IVehicle> held;
};

// A layer of boxes, from the first placed to the last, as one packed set.
class BoxLayer : public virtual IPackedSet, public virtual ZEFA::tArrPtrList<IBoxPos3d> {
public:
    int32_t nearCoord(const uint16_t& axis) const override { return positions.front()->nearCoord(axis); }
    int32_t farCoord(const uint16_t& axis) const override { return positions.back()->farCoord(axis); }
    void setBottom(const Ptr<IPackedSet>&) override {}
    Ptr<IBoxPos3d> at(int32_t i) const override { return positions[static_cast<size_t>(i)]; }
    uint32_t size() const override { return static_cast<uint32_t>(positions.size()); }
    ZEFA::Root* clone(ZEFA::CloneMap*, ZEFA::Root* target) const override { return target; }

    std::vector<Ptr<IBoxPos3d>> positions;
};

} // namespace benchsupport
