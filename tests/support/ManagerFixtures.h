#pragma once
// Vehicles, planes and loaded elements for the tests of the pack managers: a van whose tonnage and
// pallet flag can be set, a freight car with a side door, boxes put straight onto a plane (as if the
// layer packing had placed them), and a loaded element whose stub manager holds given sets.

#include "engine/algorithms/managers/PackManagerStub.h"
#include "engine/model/planes/PlaneImpl.h"
#include "engine/model/vehicles/VehicleKinds.h"
#include "support/ResultFixtures.h"
#include "support/VehicleFixtures.h"

#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

class TestVan : public StubVehicle {
public:
    double tonnage() const override { return load; }
    void setTonnage(const double& t) override { load = t; }
    bool isPallet() const override { return pallet; }
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        auto* copy = dynamic_cast<TestVan*>(target);
        if (!copy)
            copy = new TestVan;
        copy->sides = sides;
        copy->load = load;
        copy->pallet = pallet;
        ZEFA::recordClone(map, this, copy);
        return copy;
    }

    double load = -1.0;
    bool pallet = false;
};

inline Ptr<TestVan> van(uint32_t l = 13600, uint32_t w = 2450, uint32_t h = 2700, double tonnage = -1.0) {
    Ptr<TestVan> v(new TestVan);
    v->sides = {l, w, h};
    v->load = tonnage;
    return v;
}

// A freight car with its door; its roof rises by `roof` (0: none).
inline Ptr<VehFreightCar> freightCar(uint32_t l, uint32_t w, uint32_t h, uint32_t doorWidth,
                                     uint32_t doorPosition = 0, uint32_t doorHeight = 0, uint32_t roof = 0) {
    Ptr<VehFreightCar> car(new VehFreightCar);
    car->setName("car");
    car->setSize(0, l);
    car->setSize(1, w);
    car->setSize(2, h);
    car->door_w = doorWidth;
    car->door_p = doorPosition;
    car->door_h = doorHeight;
    car->setRoofSize(roof);
    return car;
}

// Puts a box of the given sides and mass at (x, y, z) into the plane.
inline Ptr<BoxPos3dImpl> putBox(const Ptr<IPlane>& plane, int32_t x, int32_t y, int32_t z, uint32_t l = 1000,
                                uint32_t w = 1000, uint32_t h = 1000, double mass = 0.0) {
    auto* target = dynamic_cast<PlaneImpl*>(plane.get());
    const Ptr<BoxPos3dImpl> box = placed(goods(l, w, h, mass), x, y, z);
    target->PlaneImpl::ElementList::push_back(box);
    return box;
}

inline Ptr<PlaneImpl> planeOver(const Ptr<IBox>& space) {
    return Ptr<PlaneImpl>(new PlaneImpl(space, -1.0, Ptr<IPlane>()));
}

inline Ptr<PlaneImpl> planeOn(const Ptr<IPlane>& bottom, const Ptr<IPlane>& border = nullptr) {
    return Ptr<PlaneImpl>(new PlaneImpl(bottom, -1.0, border));
}

inline Ptr<IPlane> asPlane(const Ptr<IPackedSet>& set) {
    return Ptr<IPlane>(dynamic_cast<IPlane*>(set.get()));
}

inline Ptr<IPlane> asPlane(const Ptr<IPackArea3d>& area) {
    return Ptr<IPlane>(dynamic_cast<IPlane*>(area.get()));
}

// The sets of a manager, in order.
inline std::vector<Ptr<IPackedSet>> setsIn(const IPackManager& manager) {
    std::vector<Ptr<IPackedSet>> out;
    for (auto it = manager.begin(), stop = manager.end(); it != stop; ++it)
        out.push_back(*it);
    return out;
}

// A result element of the vehicle loaded with the sets, held by a stub manager.
inline Ptr<PackResultElement> loadedWith(const Ptr<IVehicle>& vehicle,
                                         const std::vector<Ptr<IPackedSet>>& sets) {
    Ptr<PackManagerStub> stub(new PackManagerStub);
    for (const Ptr<IPackedSet>& set : sets)
        stub->addPackedSet(set);
    Ptr<PackResultElement> element(new PackResultElement(vehicle, Ptr<IPackManager>(stub), 1));
    element->initStorage();
    return element;
}

} // namespace testsupport
