/*
 * Builds finished loadings by hand, so that results can be tested without running a packing
 * algorithm. The usual path is goods() for an item, placed() for its position, oneBox() or setOf()
 * to wrap positions into a packed set, and loadedElement() to put the sets into a TestPackManager
 * and join it with a vehicle. AxleVehicle and palletType() supply vehicles for that last step.
 * Documents that name "TestPackManager" can be read only after registerTestPackManager() has run.
 */
#pragma once
// Stand-ins for tests of pack results and the pallet stage: a pack manager that only holds its
// packed sets (made by name as "TestPackManager" once registered), a packed set of several positions,
// a vehicle with axles whose own load can be set, and builders of loaded elements and pallets.

#include "engine/model/boxes/BoxPos3dImpl.h"
#include "engine/model/boxes/CloneList.h"
#include "engine/model/boxes/OneBoxPackedSet.h"
#include "engine/model/boxes/PackedSetList.h"
#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/items/Item3dImpl.h"
#include "engine/model/results/PackResult.h"
#include "engine/model/results/PalletItem.h"
#include "engine/model/results/PalletVehicle.h"
#include "framework/genetic/BaseState.h"
#include "framework/object/RootFactory.h"
#include "support/VehicleFixtures.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// Holds packed sets in order and nothing else; counts its rebuilds.
class TestPackManager : public PackedSetList, public virtual IPackManager {
public:
    std::string typeId() const override { return "TestPackManager"; }
    Ptr<IVehicle> vehicle() const override { return vehicle_; }
    // No area is offered and nextArea() does nothing, so sets get in only through addPackedSet()
    // or the list itself.
    Ptr<IPackArea3d> currentArea() override { return nullptr; }
    void nextArea() override {}
    // The vehicle itself serves as the load space box, so there is none until a vehicle is set.
    Ptr<IBox> loadSpace() const override { return Ptr<IBox>(vehicle_); }
    void nextStage() override {}
    // Nothing is rearranged; the call is counted and reported as a success.
    bool rebuild() override {
        ++rebuilds;
        return true;
    }
    bool setup(const Ptr<IVehicle>& vehicle, double, uint16_t) override {
        setVehicle(vehicle);
        return true;
    }
    void setVehicle(const Ptr<IVehicle>& vehicle) override { vehicle_ = vehicle; }
    // The qualified name matters: a plain removeEmpty() would call this override again without
    // end.
    uint32_t removeEmpty() override { return PackedSetList::removeEmpty(); }
    SetPosition removeEmptyFrom(SetPosition position) override {
        return PackedSetList::removeEmptyFrom(std::move(position));
    }
    Ptr<IPackArea3d> newArea(const Ptr<IPackArea3d>&) override { return nullptr; }
    double freeMass() const override { return -1.0; }
    void addPackedSet(const Ptr<IPackedSet>& set) override { push_back(set); }
    bool hasRows() const override { return rows; }
    int32_t packPrinciple() const override { return principle; }
    void setPackPrinciple(int32_t p) override { principle = p; }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        // Sets and vehicle must be cloned through one map, so that an object reached from both can
        // be recognised; a local map steps in when the caller gives none.
        ZEFA::CloneMap local;
        ZEFA::CloneMap* used = map ? map : &local;
        // A target of this class is filled in place; a null target or one of another class leads
        // to a new manager.
        auto* copy = dynamic_cast<TestPackManager*>(target);
        if (!copy)
            copy = new TestPackManager;
        // Recorded before the contents are cloned, so that a reference back to this manager can be
        // resolved to the copy.
        ZEFA::recordClone(used, this, copy);
        cloneList<IPackedSet>(*this, copy->container(), used);
        copy->vehicle_ = vehicle_ ? ZEFA::cloneAs<IVehicle>(vehicle_.get(), used) : nullptr;
        // `rebuilds` is not carried over: a new copy starts at 0 and a reused target keeps its own
        // count.
        copy->principle = principle;
        copy->rows = rows;
        ZEFA::copyBaseState(*this, *copy);
        return copy;
    }

    int rebuilds = 0;
    bool rows = false;
    int32_t principle = 0;

private:
    Ptr<IVehicle> vehicle_;
};

inline ZEFA::Ptr<ZEFA::Root> createTestPackManager(const std::string& typeName) {
    // Null for any other name tells the factory that this creator does not know the type.
    return typeName == "TestPackManager" ? ZEFA::Ptr<ZEFA::Root>(new TestPackManager) : nullptr;
}

// Lets documents make "TestPackManager"; registered once per program.
inline void registerTestPackManager() {
    // The lambda runs only when the static is first initialised. As the function is inline, all
    // translation units share that static, so each test may call it freely.
    static const bool registered = [] {
        ZEFA::RootFactory::instance().registerCreator(&createTestPackManager);
        return true;
    }();
    (void)registered;
}

// A packed set of several positions; its bounds are those of the positions.
class PositionSet : public virtual IPackedSet, public virtual ZEFA::tArrPtrList<IBoxPos3d> {
public:
    // The default argument is what lets clone() create an empty set and fill it afterwards.
    explicit PositionSet(std::vector<Ptr<IBoxPos3d>> p = {}) : positions(std::move(p)) {}
    int32_t nearCoord(const uint16_t& axis) const override { return bound(axis, false); }
    int32_t farCoord(const uint16_t& axis) const override { return bound(axis, true); }
    // Ignored, since the bounds come from the positions alone and not from a set below.
    void setBottom(const Ptr<IPackedSet>&) override {}
    // The index is not checked and must lie between 0 and size() - 1; a null entry comes back as
    // null.
    Ptr<IBoxPos3d> at(int32_t i) const override { return positions[i]; }
    uint32_t size() const override { return static_cast<uint32_t>(positions.size()); }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        // A new set is made whatever the target is. Null positions are copied as null, so indices
        // match the source.
        auto* copy = new PositionSet;
        ZEFA::recordClone(map, this, copy);
        for (const Ptr<IBoxPos3d>& p : positions)
            copy->positions.push_back(p ? ZEFA::cloneAs<IBoxPos3d>(p.get(), map) : nullptr);
        return copy;
    }

    std::vector<Ptr<IBoxPos3d>> positions;

private:
    // Smallest near or largest far coordinate along the axis. Boxes spanning 100 to 500 and 300 to
    // 900 give 100 and 900; a set with no usable position gives 0 for both.
    int32_t bound(uint16_t axis, bool far) const {
        bool any = false;
        int32_t result = 0;
        for (const Ptr<IBoxPos3d>& p : positions) {
            if (!p)
                continue;
            const int32_t v = far ? p->farCoord(axis) : p->nearCoord(axis);
            // `any` makes the first position count whatever its value. Without it the starting 0
            // would win as the near bound of boxes at 300 and 500.
            if (!any || (far ? v > result : v < result))
                result = v;
            any = true;
        }
        return result;
    }
};

// A vehicle with axles; its own load (mass and centre) can be set.
class AxleVehicle : public StubVehicle, public virtual IVehAxles {
public:
    // With `withCarrier` off the axles report no vehicle, which lets a test take the path for a
    // missing carrier.
    Ptr<IVehicle> vehicle() const override { return withCarrier ? IVehicle::vehicle() : nullptr; }
    int32_t frontAxlePos() const override { return frontPos; }
    double frontAxleTon() const override { return frontTon; }
    double frontAxleMas() const override { return frontMas; }
    int32_t backAxlePos() const override { return backPos; }
    double backAxleTon() const override { return backTon; }
    double backAxleMas() const override { return backMas; }
    void setFrontAxlePos(const int32_t& v) override { frontPos = v; }
    void setFrontAxleTon(const double& v) override { frontTon = v; }
    void setFrontAxleMas(const double& v) override { frontMas = v; }
    void setBackAxlePos(const int32_t& v) override { backPos = v; }
    void setBackAxleTon(const double& v) override { backTon = v; }
    void setBackAxleMas(const double& v) override { backMas = v; }
    // The mass and centre are plain fields, not sums over a load, so a test must set both to agree
    // with each other.
    double loadMass() const override { return ownMass; }
    Point3d massCenter() const override { return ownCentre; }

    bool withCarrier = true;
    int32_t frontPos = 1000, backPos = 1000;
    double frontTon = -1.0, backTon = -1.0, frontMas = 3000.0, backMas = 2000.0;
    double ownMass = 0.0;
    Point3d ownCentre;
};

// Every item is named "goods", so tests must tell items apart by handle, size or order.
inline Ptr<Item3dImpl> goods(uint32_t l, uint32_t w, uint32_t h, double mass = 0.0,
                             uint32_t order = noOrder) {
    Ptr<Item3dImpl> item(new Item3dImpl("goods", l, w, h));
    item->mass_value = mass;
    item->order_value = order;
    return item;
}

inline Ptr<BoxPos3dImpl> placed(const Ptr<IItem3d>& item, int32_t x, int32_t y, int32_t z,
                                uint16_t crank = 0) {
    return Ptr<BoxPos3dImpl>(new BoxPos3dImpl(item, crank, Point3l(x, y, z)));
}

inline Ptr<IPackedSet> oneBox(const Ptr<IBoxPos3d>& position) {
    return Ptr<IPackedSet>(new OneBoxPackedSet(position));
}

inline Ptr<IPackedSet> setOf(std::vector<Ptr<IBoxPos3d>> positions) {
    return Ptr<IPackedSet>(new PositionSet(std::move(positions)));
}

// An element of the vehicle with a manager holding the sets, rebuilt as after reading.
inline Ptr<PackResultElement> loadedElement(const Ptr<IVehicle>& vehicle, std::vector<Ptr<IPackedSet>> sets,
                                            uint32_t quantity = 1) {
    // The manager is not given the vehicle here; only the element receives it.
    Ptr<TestPackManager> manager(new TestPackManager);
    for (const Ptr<IPackedSet>& set : sets)
        manager->addPackedSet(set);
    Ptr<PackResultElement> element(new PackResultElement(vehicle, Ptr<IPackManager>(manager), quantity));
    // Comes last because the storage is set up from a manager that must already hold its sets.
    element->initStorage();
    return element;
}

// The quantity is fixed at 10; a test that needs another number sets it afterwards.
inline Ptr<PalletVehicle> palletType(uint32_t length, uint32_t width, uint32_t panHeight, uint32_t maxHeight,
                                     double panMass = 0.0) {
    Ptr<PalletVehicle> pallet(new PalletVehicle);
    pallet->setName("pallet");
    pallet->setPanSize(0, length);
    pallet->setPanSize(1, width);
    pallet->setPanHeight(panHeight);
    pallet->setMaxHeight(maxHeight);
    pallet->setPanMass(panMass);
    pallet->setQuantity(10);
    return pallet;
}

// Handles of different interfaces reach the same object.
template <class A, class B> bool isSameObject(const Ptr<A>& a, const Ptr<B>& b) {
    // Handles to different bases of one object can hold different addresses. Casting to const
    // void* yields the address of the complete object, which is comparable; it needs polymorphic
    // types, and two null handles count as the same.
    return dynamic_cast<const void*>(a.get()) == dynamic_cast<const void*>(b.get());
}

} // namespace testsupport
