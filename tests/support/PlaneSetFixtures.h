#pragma once
// Stand-ins for the tests of plane sets and the 3D packing by plane sets: a pack manager that stacks
// loading planes one on another, a 2D algorithm that records what it is asked, items with their
// standing rules, and the checks of a finished loading.

#include "engine/algorithms/planesets/PackAlg3d.h"
#include "engine/model/boxes/PackedSetList.h"
#include "support/PlaneFixtures.h"
#include "support/VehicleFixtures.h"

#include <set>
#include <string>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// Loads a load space column by column: the floor plane first; on a plane that got boxes a plane stacked
// on it; when a stacked plane stays empty, the next floor plane continues past the column's floor
// plane; an empty floor plane, or the limit of areas, ends the loading. Filled planes are its packed
// sets.
class LayerStackManager : public PackedSetList, public virtual IPackManager {
public:
    LayerStackManager(const Ptr<IBox>& space, const Ptr<IVehicle>& vehicle, uint32_t maxAreas = 100)
        : space_(space), vehicle_(vehicle), maxAreas_(maxAreas) {
        if (space_ && maxAreas_ > 0) {
            current_ = new PlaneImpl(space_, -1.0, nullptr);
            column_ = current_;
            handed = 1;
        }
    }

    std::string typeId() const override { return "LayerStackManager"; }
    Ptr<IVehicle> vehicle() const override { return vehicle_; }
    Ptr<IPackArea3d> currentArea() override { return Ptr<IPackArea3d>(current_.get()); }
    void nextArea() override {
        ++closed;
        if (!current_)
            return;
        const bool filled = !current_->ElementList::empty();
        if (filled)
            push_back(Ptr<IPackedSet>(current_.get()));
        if (handed >= maxAreas_ || (!filled && current_ == column_)) {
            current_ = nullptr;
            return;
        }
        ++handed;
        if (filled) {
            current_ = new PlaneImpl(Ptr<IPlane>(current_.get()), -1.0, nullptr);
        } else {
            column_ = new PlaneImpl(space_, -1.0, Ptr<IPlane>(column_.get()));
            current_ = column_;
        }
    }
    Ptr<IBox> loadSpace() const override { return space_; }
    void nextStage() override {}
    bool rebuild() override { return true; }
    bool setup(const Ptr<IVehicle>& vehicle, double, uint16_t) override {
        vehicle_ = vehicle;
        return true;
    }
    void setVehicle(const Ptr<IVehicle>& vehicle) override { vehicle_ = vehicle; }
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
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        auto* copy = new LayerStackManager(space_, vehicle_, maxAreas_);
        ZEFA::recordClone(map, this, copy);
        return copy;
    }

    // Every box placed in the accepted planes.
    std::vector<Ptr<BoxPos3dImpl>> boxes() const {
        std::vector<Ptr<BoxPos3dImpl>> all;
        for (const Ptr<IPackedSet>& set : container())
            if (const auto* plane = dynamic_cast<const PlaneImpl*>(set.get()))
                for (const Ptr<BoxPos3dImpl>& box : static_cast<const PlaneImpl::ElementList&>(*plane))
                    all.push_back(box);
        return all;
    }

    uint32_t handed = 0;
    uint32_t closed = 0;

private:
    Ptr<IBox> space_;
    Ptr<IVehicle> vehicle_;
    Ptr<PlaneImpl> current_;
    Ptr<PlaneImpl> column_;
    uint32_t maxAreas_;
};

// A lorry's load space along X, and the manager that stacks layers in it.
inline Ptr<LayerStackManager> stackManager(uint32_t l, uint32_t w, uint32_t h, uint32_t maxAreas = 100) {
    Ptr<StubVehicle> vehicle(new StubVehicle);
    vehicle->sides = {l, w, h};
    const Ptr<IVehicle> v(vehicle.get());
    return Ptr<LayerStackManager>(new LayerStackManager(spaceBox(0, 0, 0, l, w, h, 0, v), v, maxAreas));
}

// A 2D algorithm that places nothing and records the parameters handed to it.
class RecordingAlg2d : public virtual IPackAlg2d {
public:
    bool getParam(int8_t index, uint32_t* value) const override { return index == 4; }
    void setParam(int8_t index, bool on, uint32_t value) override {
        calls.push_back(std::to_string(index) + (on ? "+" : "-") + std::to_string(value));
    }
    void prepareItems(const Ptr<Item2dList>&) override { ++prepared; }
    int32_t pack(const Ptr<Item2dList>&, const Ptr<IPackArea2d>&, bool) override {
        ++packs;
        return 0;
    }
    void setChinkAndBreak(const int32_t& chink, const int32_t& breakSize) override {
        calls.push_back("limits " + std::to_string(chink) + " " + std::to_string(breakSize));
    }
    void qualifyArea(const Ptr<IPackArea2d>&) override {}
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        auto* copy = new RecordingAlg2d;
        ZEFA::recordClone(map, this, copy);
        return copy;
    }

    std::vector<std::string> calls;
    int prepared = 0;
    int packs = 0;
};

// An item of the given sides and quantity that may stand only with the listed axes upright.
inline Ptr<Item3dImpl> boxItem(const std::string& name, uint32_t l, uint32_t w, uint32_t h, uint32_t quantity,
                               std::initializer_list<uint16_t> uprightAxes = {0, 1, 2}) {
    Ptr<Item3dImpl> item(new Item3dImpl(name, l, w, h, quantity));
    item->bottom_value = 0;
    for (uint16_t axis : uprightAxes)
        item->bottom_value |= static_cast<uint16_t>(3u << (2 * axis));
    return item;
}

inline Ptr<ItemList> itemListOf(std::initializer_list<Ptr<Item3dImpl>> items) {
    Ptr<ItemList> list(new ItemList);
    for (const Ptr<Item3dImpl>& item : items)
        list->push_back(Ptr<IItem>(item.get()));
    return list;
}

// Three item types for a lorry 6000 x 2400 x 2400, "A" and "B" free to stand on any side, "C" upright.
inline Ptr<ItemList> lorryCargo() {
    return itemListOf({boxItem("A", 1200, 800, 500, 20), boxItem("B", 600, 400, 400, 30),
                       boxItem("C", 800, 600, 700, 12, {2})});
}

inline std::vector<uint32_t> quantitiesOf(const ItemList& list) {
    std::vector<uint32_t> out;
    for (const Ptr<IItem>& item : list)
        out.push_back(item ? item->quantity() : 0);
    return out;
}

// Placed boxes as comparable text: item name, corner and sides.
inline std::vector<std::string> planText(const std::vector<Ptr<BoxPos3dImpl>>& boxes) {
    std::vector<std::string> out;
    for (const Ptr<BoxPos3dImpl>& box : boxes) {
        std::string line = box->item() ? box->item()->name() : std::string("?");
        for (uint16_t axis = 0; axis < 3; ++axis)
            line += " " + std::to_string(box->nearCoord(axis)) + "+" + std::to_string(box->extent(axis));
        out.push_back(line);
    }
    return out;
}

} // namespace testsupport
