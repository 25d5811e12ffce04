#pragma once
// The axle-load layer of the packer ("KubrixAxles"): when a vehicle's packing overloads an axle it
// divides the items between a front and a rear part of the load space, split midway between the
// axles, and packs the two parts under mass targets chosen anew after each try (at most nine),
// keeping the fullest try within the limits. Where no try within them holds a load, the try over them
// that a cut by the lever rule leaves fullest is packed again with the parts cut back; a divided load
// of loose pieces gets what more the axles take as an add. A load added to a loaded vehicle that
// overloads an axle is packed again under the mass the axles still take, and under more while the limits
// hold; one that overloads the front axle is also packed from the doors forwards, where a load lifts that
// axle or presses it least, and the heavier kept; the add kept gets what more the axles take added to it
// once; where that add or the once-more add overloads the back axle of a load last filled from the doors,
// the items left are packed onto the add kept from the front on a floor of their own, ahead of that axle,
// and kept when they add mass within the limits; a load added to an element that holds nothing is the
// vehicle's first and is divided as above, or packed as an add where that weighs more, with what more the
// axles take added to it once.
// Axles at one place, axles whose midpoint lies outside the load space and a division that no cut brings
// within the limits get the pack under the mass the axles take wherever it stands: no load over the
// payload or an axle limit, nor one that lifts an axle below 0 kg, leaves the layer; where none keeps
// them (an empty vehicle over a limit), nothing is loaded.

#include "engine/algorithms/packer/AxleDivision.h"
#include "engine/algorithms/packer/CompactRoutines.h"
#include "engine/algorithms/packer/KubrixCompact.h"
#include "engine/model/planes/IPlane.h"
#include "framework/util/Tolerance.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ZEFA::KBX {

template <class Base> class KubrixAxles : public Base {
public:
    static constexpr int8_t axlesParam = 7;
    static constexpr int8_t tonnageParam = 1;

    KubrixAxles() = default;

    std::string typeId() const override { return "KubrixAxles"; }
    // Index 7: use_axles (out untouched); other indices go down.
    bool getParam(int8_t index, uint32_t* value) const override {
        return layerSwitch<Base>(*this, axlesParam, use_axles, index, value);
    }
    void setParam(int8_t index, bool on, uint32_t value) override {
        setLayerSwitch<Base>(*this, axlesParam, use_axles, index, on, value);
    }
    // The loading of one vehicle (or a load added to a loaded one) within its axle limits where the
    // limits can be met.
    ZEFA::Ptr<PackResultElement> packVehicle(const ZEFA::Ptr<ItemList>& items,
                                             const ZEFA::Ptr<IVehicle>& vehicle,
                                             const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    // For a vehicle with axle limits: the manager fills the share of the part being packed (from the
    // front for part 1, from the rear for part 2); for an add packed from the rear, the whole load space
    // from the rear.
    bool attachVehicle(const ZEFA::Ptr<IVehicle>& vehicle, const ZEFA::Ptr<IPackManager>& manager) override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        return cloneLayer<LayerTarget::sameClass>(*this, map, target, &KubrixAxles::cloneInto);
    }
    ZEFA::Root* self() override { return this; }

    // 5.0 and the height axis while a part is packed, else the compaction rule.
    double compactCoef() const override { return axle_part > 0 ? 5.0 : Base::compactCoef(); }
    uint16_t compactDir() const override { return axle_part > 0 ? 2 : Base::compactDir(); }
    // Measured against the part's share of the loading volume while a part is packed; 0 without volume.
    double freeShare(double& a, double& b) const override;

    // Divides the items into a front part (their quantities kept) and a back part (0).
    static void divideItems(const ZEFA::Ptr<ItemList>& items, const double& v1, const double& v2,
                            const double& t1, const double& t2) {
        divideAxleItems(*items, v1, v2, t1, t2);
    }
    // The first element with the second's packed sets.
    static ZEFA::Ptr<PackResultElement> joinParts(const ZEFA::Ptr<IBox>& vehicle,
                                                  const ZEFA::Ptr<PackResultElement>& first,
                                                  const ZEFA::Ptr<PackResultElement>& second) {
        return joinAxleParts(vehicle, first, second);
    }
    // Packs the front part (the items of `front`) before x under ton1 and everything else after x
    // under ton2, and joins the two loadings; `masses` gets the mass each part took, `frontShares` the
    // share of each part's mass on the front axle.
    ZEFA::Ptr<PackResultElement> packParts(const ZEFA::Ptr<ItemList>& items, const ItemQList& all,
                                           const ItemQList& front, const ZEFA::Ptr<IVehicle>& vehicle,
                                           const int32_t& x, const double& ton1, const double& ton2,
                                           std::pair<double, double>* masses = nullptr,
                                           std::pair<double, double>* frontShares = nullptr);

    // The layer's switch; stored.
    bool use_axles = true;
    // 0 no part, 1 the front part, 2 the rear part is being packed; neither stored nor copied.
    int32_t axle_part = 0;
    // Share of the length the part being packed may fill; kept after the packing.
    double part_share = 1.0;
    // Off while an upper layer makes trial loads that it balances afterwards: loads added to a loaded
    // vehicle are then not cut; neither stored nor copied.
    bool balance_adds = true;
    // Whether the last vehicle packed was divided between its axles; neither stored nor copied.
    bool balanced_parts = false;
    // On while an add to a loaded vehicle is packed from the rear of its load space; neither stored nor
    // copied.
    bool add_from_rear = false;
    // On while the items left by an add to a loaded vehicle last filled from the rear are packed from the
    // front on a floor of their own; neither stored nor copied.
    bool add_own_floor = false;
    // Whether the plain pack of the last add to a loaded vehicle overloaded its back axle; neither stored
    // nor copied.
    bool add_over_back = false;

    ZEFA_STORAGE_INLINE(KubrixAxles, Base)
    ZEFA_ATTR(bool, use_axles, use_axles)
    ZEFA_STORAGE_END

protected:
    ZEFA::Root* cloneInto(ZEFA::CloneMap* map, KubrixAxles& copy) const {
        copy.use_axles = use_axles;
        return Base::cloneInto(map, copy);
    }
    // The vehicle's axles when this layer balances them.
    const IVehAxles* balancedAxles(const ZEFA::Ptr<IVehicle>& vehicle) const;
    // The vehicle's payload while the tonnage switch is on, else -1.0.
    double payloadInForce(const IVehicle& body) const {
        return this->getParam(tonnageParam, nullptr) ? body.tonnage() : -1.0;
    }
    // The items added to the loaded vehicle: the plain pack when it keeps the limits, else packed again
    // under the mass the axles take wherever it stands (nothing of mass when even that fails), then
    // under more while the limits hold; where the plain pack overloads the front axle, also packed from
    // the rear (`addBehindFrontAxle`) in up to `rearRounds` rounds. With all the rounds left, the add kept
    // gets what more the axles take (`addToCut`) and, where the back axle capped it, the items left on a
    // floor of their own (`addOnOwnFloor`).
    ZEFA::Ptr<PackResultElement> addWithinLimits(const ZEFA::Ptr<ItemList>& items,
                                                 const ZEFA::Ptr<IVehicle>& vehicle,
                                                 const PackResultElement& loaded,
                                                 const ZEFA::Ptr<ZEFA::Root>& prepared,
                                                 uint32_t rearRounds = rearAddRounds);
    // The add `cut` back within the limits with what more the axles take added to it, once, when that
    // weighs more: the search of masses ends short of a piece that stands where the axles take it.
    ZEFA::Ptr<PackResultElement> addToCut(const ZEFA::Ptr<ItemList>& items,
                                          const ZEFA::Ptr<PackResultElement>& cut,
                                          const PackResultElement& loaded,
                                          const ZEFA::Ptr<ZEFA::Root>& prepared);
    // Rounds of an add packed from the rear, each followed by what more the axles take.
    static constexpr uint32_t rearAddRounds = 3;
    // The load when it keeps every limit and the payload (-1.0 none); else nothing more: `before` (an
    // element without a load when null), the items as `all` gives them.
    ZEFA::Ptr<PackResultElement> withinOrNone(const ZEFA::Ptr<ItemList>& items, const ItemQList& all,
                                              const ZEFA::Ptr<PackResultElement>& load, double payload,
                                              const ZEFA::Ptr<PackResultElement>& before = nullptr);
    // Somewhere along the load space `mass` kg more keep the payload and every axle limit, none below 0 kg,
    // by the lever rule: short of that no add of pieces that heavy or heavier keeps them.
    bool takesMassSomewhere(const PackResultElement& loaded, double mass) const;
    // The add packed from the doors forwards on its own floor, where a load lifts the full front axle
    // (behind the back axle) or presses it least, under the mass the axles take and more while the limits
    // hold, then what more they take added to it (`rearRounds` rounds from the rear left). Kept when it
    // weighs more than `kept` (the add packed from the front, the items as it leaves them), which is given
    // back otherwise. `over` is the mass of the plain pack that overloaded the front axle.
    ZEFA::Ptr<PackResultElement> addBehindFrontAxle(const ZEFA::Ptr<ItemList>& items, const ItemQList& all,
                                                    const ZEFA::Ptr<IVehicle>& vehicle,
                                                    const PackResultElement& loaded, double over,
                                                    const ZEFA::Ptr<ZEFA::Root>& prepared,
                                                    const ZEFA::Ptr<PackResultElement>& kept,
                                                    uint32_t rearRounds);
    // The items left by an add to the loaded vehicle whose plain pack overloaded the back axle of a load
    // last filled from the rear (ahead of that axle the floor may take more): packed onto the add `kept`
    // (onto the load where `kept` adds nothing within the limits) from the front on their own floor, under
    // the mass the axles take and more while the limits hold. Kept when that adds mass within every
    // limit; `kept` and the items as it leaves them otherwise.
    ZEFA::Ptr<PackResultElement> addOnOwnFloor(const ZEFA::Ptr<ItemList>& items, const ItemQList& all,
                                               const ZEFA::Ptr<IVehicle>& vehicle,
                                               const PackResultElement& loaded,
                                               const ZEFA::Ptr<ZEFA::Root>& prepared,
                                               const ZEFA::Ptr<PackResultElement>& kept);
    // The load `base`, within the limits, with what more the axles take added to it (`rearRounds` rounds
    // from the rear left) when that weighs more and keeps every limit; the items as the load kept leaves
    // them.
    ZEFA::Ptr<PackResultElement> addMoreOnto(const ZEFA::Ptr<ItemList>& items,
                                             const ZEFA::Ptr<PackResultElement>& base,
                                             const ZEFA::Ptr<ZEFA::Root>& prepared,
                                             uint32_t rearRounds = rearAddRounds);
    // The first load of the element `empty` (the `vehicle` given) that holds nothing: packed as an empty
    // vehicle's is (a divided load with what more the axles take added); kept unless the items added to
    // the empty element as to a loaded one, from the front, weigh more, which then get what more the axles
    // take added once (their search of masses ends short of a piece that stands where the axles take it).
    ZEFA::Ptr<PackResultElement> packFirstLoad(const ZEFA::Ptr<ItemList>& items,
                                               const ZEFA::Ptr<IVehicle>& vehicle,
                                               const PackResultElement& empty,
                                               const ZEFA::Ptr<ZEFA::Root>& prepared);
    // An add within the limits (`kept`, packed under `within` kg more than the load), the added mass
    // `over` that overloads an axle, the lightest piece to add, and the added mass under which a try
    // adds nothing to a load within the limits (-1.0 where that is not known).
    struct AddSearch {
        ZEFA::Ptr<PackResultElement> kept;
        double within;
        double over;
        double lightest;
        double idleBelow = -1.0;
    };
    // The load (`loaded`'s, none when null) with the items packed under the mass the axles take wherever
    // it stands, then under more while the limits hold and the load stays under `over` kg: within the
    // payload and every limit unless the load given already breaks one.
    ZEFA::Ptr<PackResultElement> packUnderLimits(const ZEFA::Ptr<ItemList>& items, const ItemQList& all,
                                                 const ZEFA::Ptr<IVehicle>& vehicle,
                                                 const PackResultElement* loaded, double over,
                                                 const ZEFA::Ptr<ZEFA::Root>& prepared);
    // Packs of an add after its cut to the spare mass.
    static constexpr uint32_t addTries = 6;
    // Kilograms below the lightest unit by which a try surely places none of it.
    static constexpr double idleMargin = 1e-3;
    // The add under masses halfway between one within the limits and one over them, while the gap
    // exceeds the lightest piece: the fullest within the limits, the items left as it leaves them.
    ZEFA::Ptr<PackResultElement> growAdd(const ZEFA::Ptr<ItemList>& items, const ItemQList& all,
                                         const ZEFA::Ptr<IVehicle>& vehicle, double loadedMass,
                                         const ZEFA::Ptr<ZEFA::Root>& prepared, AddSearch search);
    // The items of the snapshot packed into the vehicle under `mass`, and under its payload while the
    // tonnage switch is on.
    ZEFA::Ptr<PackResultElement> packUnderMass(const ZEFA::Ptr<ItemList>& items, const ItemQList& snapshot,
                                               const ZEFA::Ptr<IVehicle>& vehicle, double mass,
                                               const ZEFA::Ptr<ZEFA::Root>& prepared);
    // The tries of the two-part packing from the targets (ton1, ton2): the fullest within the limits
    // and the payload (-1.0 none), else the last; the targets corrected with each part's share of each
    // axle when `shares`. `overloaded` keeps the try over the limits whose cut keeps most.
    ZEFA::Ptr<PackResultElement> balanceParts(const ZEFA::Ptr<ItemList>& items, const ItemQList& all,
                                              const ItemQList& frontItems, const ZEFA::Ptr<IVehicle>& vehicle,
                                              const IVehAxles& axles, int32_t x, double ton1, double ton2,
                                              double payload, bool shares,
                                              std::optional<AxleTry>& overloaded);
    // The two-part packing of the try `overloaded` cut back within the limits: the fullest of its tries
    // within them and `result` where that keeps them; `result` without a cut.
    ZEFA::Ptr<PackResultElement> cutBack(const ZEFA::Ptr<ItemList>& items, const ItemQList& all,
                                         const ItemQList& frontItems, const ZEFA::Ptr<IVehicle>& vehicle,
                                         const IVehAxles& axles, int32_t x, double payload,
                                         const ZEFA::Ptr<PackResultElement>& result,
                                         const std::optional<AxleTry>& overloaded);
    // Tries of a cut back within the limits.
    static constexpr uint32_t cutTries = 6;
    // Runs the packing with the tonnage switch (parameter 1) on, set back on every way out.
    template <class Pack> auto withTonnageSwitch(Pack pack) {
        uint32_t value = 0;
        const bool on = this->getParam(tonnageParam, &value);
        const ScopedRestore restore([&] { this->setParam(tonnageParam, on, value); });
        this->setParam(tonnageParam, true, value);
        return pack();
    }
};

// An element that overloads an axle.
inline bool overloadsAxle(const ZEFA::Ptr<PackResultElement>& element) {
    return element && element->axleStatus() == PackResultElement::axleOverloaded;
}

// The element's last plane was filled from the rear of the load space.
inline bool lastPlaneFromRear(const PackResultElement& element) {
    const IPlane* last = nullptr;
    if (element.pset_value)
        for (const ZEFA::Ptr<IPackedSet>& set : *element.pset_value)
            if (const auto* plane = ZEFA::fastCast<const IPlane>(set.get()))
                last = plane;
    const ZEFA::Ptr<IBox> box = last ? last->box() : nullptr;
    return box && (box->dir() & 0x8000) != 0;
}

// The element keeps every axle limit and the payload (-1.0 none).
inline bool keepsAxleLimits(const ZEFA::Ptr<PackResultElement>& element, double payload) {
    return element && !overloadsAxle(element) && (payload == -1.0 || element->mass() <= payload + 1e-6);
}

// The element keeps every axle limit and the payload and holds a load.
inline bool holdsLoadWithin(const ZEFA::Ptr<PackResultElement>& element, double payload) {
    return keepsAxleLimits(element, payload) && element->mass() > 0.0;
}

// What the try gave, the pieces left in `items`.
inline AxleTry judgeAxleTry(const ZEFA::Ptr<PackResultElement>& element,
                            const std::pair<double, double>& masses,
                            const std::pair<double, double>& frontShares, const ItemList& items,
                            double payload) {
    AxleTry done;
    done.frontLoad = element->frontAxleLoad();
    done.backLoad = element->backAxleLoad();
    done.within = keepsAxleLimits(element, payload);
    done.frontMass = masses.first;
    done.rearMass = masses.second;
    done.lightest = smallestUnitMass(items);
    done.frontShares = frontShares;
    return done;
}

template <class Base> double KubrixAxles<Base>::freeShare(double& a, double& b) const {
    const double whole = axle_part > 0 ? b * part_share : b;
    if (b == 0.0 || whole == 0.0)
        return 0.0;
    return 1.0 - a / whole;
}

template <class Base>
const IVehAxles* KubrixAxles<Base>::balancedAxles(const ZEFA::Ptr<IVehicle>& vehicle) const {
    if (!use_axles || !vehicle)
        return nullptr;
    const auto* axles = ZEFA::fastCast<const IVehAxles>(vehicle.get());
    if (!axles || !axles->hasAxleLimits() || this->principleKind() != 0)
        return nullptr;
    return axles;
}

template <class Base>
bool KubrixAxles<Base>::attachVehicle(const ZEFA::Ptr<IVehicle>& vehicle,
                                      const ZEFA::Ptr<IPackManager>& manager) {
    if (manager && (add_from_rear || add_own_floor) && vehicle && balancedAxles(vehicle->vehicle())) {
        manager->mod[0] = add_from_rear ? -1.0 : 1.0;
        manager->own_floor = add_own_floor;
        return Base::attachVehicle(vehicle, manager);
    }
    if (!manager || !balancedAxles(vehicle))
        return Base::attachVehicle(vehicle, manager);
    if (axle_part == 1)
        manager->mod[0] = part_share;
    else if (axle_part == 2)
        manager->mod[0] = -part_share;
    return manager->setup(vehicle, (this->low_part + this->high_part) / 2, this->compactDir());
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixAxles<Base>::packParts(const ZEFA::Ptr<ItemList>& items, const ItemQList& all, const ItemQList& front,
                             const ZEFA::Ptr<IVehicle>& vehicle, const int32_t& x, const double& ton1,
                             const double& ton2, std::pair<double, double>* masses,
                             std::pair<double, double>* frontShares) {
    const int64_t length = vehicle->size(0);
    const int32_t frontEnd = vehicle->corner(0)[0];
    const int32_t backEnd = vehicle->corner(7)[0];
    // Without a length the front part gets nothing and the rear part everything.
    part_share = length > 0 ? static_cast<double>(int64_t(x) - frontEnd) / static_cast<double>(length) : 0.0;
    copyItemsFrom(*items, front);
    const double tonnage = vehicle->tonnage();
    const ScopedRestore restore([&] {
        axle_part = 0;
        vehicle->setTonnage(tonnage);
    });
    axle_part = 1;
    vehicle->setTonnage(ton1);
    ZEFA::logMessage(this, "KubrixAxle_iter", "PACK-AXLE: pack first part: ton=%d, items=%d, fill=%f.",
                     static_cast<int>(ton1), static_cast<int>(items->size()), part_share);
    this->startProc("KBX_ALG_AXLE_S1", 0.5);
    const ZEFA::Ptr<PackResultElement> first = Base::packVehicle(items, vehicle, nullptr);
    this->finishProc();

    copyItemsFrom(*items, all);
    if (first && first->pset_value)
        items->takeItemQMap(first->placedItemQMap(), 1);
    axle_part = 2;
    part_share = length > 0 ? static_cast<double>(int64_t(backEnd) - x) / static_cast<double>(length) : 1.0;
    vehicle->setTonnage(ton2);
    ZEFA::logMessage(this, "KubrixAxle_iter", "PACK-AXLE: pack second part: ton=%d, items=%d, fill=%f.",
                     static_cast<int>(ton2), static_cast<int>(items->size()), part_share);
    this->startProc("KBX_ALG_AXLE_S2", 0.5);
    const ZEFA::Ptr<PackResultElement> second = Base::packVehicle(items, vehicle, nullptr);
    this->finishProc();

    axle_part = 0;
    vehicle->setTonnage(tonnage);
    this->setProgress(1.0);
    if (masses)
        *masses = {first ? first->mass() : 0.0, second ? second->mass() : 0.0};
    const auto* axles = ZEFA::fastCast<const IVehAxles>(vehicle->vehicle().get());
    if (frontShares && axles) {
        const auto share = [&](const ZEFA::Ptr<PackResultElement>& e) {
            return e && e->mass() > 0.0 ? axleFrontShare(*axles, e->massCentre()[0]) : 0.0;
        };
        *frontShares = {share(first), share(second)};
    }
    return joinParts(ZEFA::Ptr<IBox>(vehicle), first, second);
}

template <class Base>
ZEFA::Ptr<PackResultElement> KubrixAxles<Base>::packVehicle(const ZEFA::Ptr<ItemList>& items,
                                                            const ZEFA::Ptr<IVehicle>& vehicle,
                                                            const ZEFA::Ptr<ZEFA::Root>& prepared) {
    const auto* loaded = ZEFA::fastCast<const PackResultElement>(vehicle.get());
    if (items && loaded && balance_adds && balancedAxles(loaded->vehicle())) {
        if (!loaded->packedSet(0))
            return packFirstLoad(items, vehicle, *loaded, prepared);
        return addWithinLimits(items, vehicle, *loaded, prepared);
    }
    const IVehAxles* axles = items ? balancedAxles(vehicle) : nullptr;
    if (!axles) {
        ZEFA::logMessage(this, "", "PACK-AXLE: SKIP!");
        return Base::packVehicle(items, vehicle, prepared);
    }
    ZEFA::logMessage(this, "", "PACK-AXLE: --> start");
    balanced_parts = false;
    const ItemQList all = itemQListOf(*items);

    this->startProc("KBX_ALG_AXLE_O", 0.25);
    ZEFA::Ptr<PackResultElement> result = Base::packVehicle(items, vehicle, prepared);
    this->finishProc();
    if (!result || result->axleStatus() != PackResultElement::axleOverloaded) {
        ZEFA::logMessage(this, "KubrixAxle_no_need",
                         "PACK-AXLE: axles conditions succeseeded and repacking is not nessesary.");
        this->setProgress(1.0);
        return result;
    }

    const ZEFA::Ptr<IVehicle> body = axles->vehicle();
    const int32_t frontX = body->corner(0)[0] + axles->frontAxlePos();
    const int32_t backX = body->corner(7)[0] - axles->backAxlePos();
    const double front = axles->frontAxleTon();
    const double back = axles->backAxleTon();
    const int32_t x = (frontX + backX) / 2;
    const double total = body->tonnage();
    const double payload = this->getParam(tonnageParam, nullptr) ? total : -1.0;
    // Nothing keeps a limit that the empty vehicle breaks but a load that relieves it: the tries may
    // find one, no cut does.
    const bool emptyWithin =
        (front == -1.0 || axles->frontAxleMas() <= front) && (back == -1.0 || axles->backAxleMas() <= back);
    // Axles at one place share every mass alike, wherever it stands; no division takes a load space
    // that lies wholly on one side of the axles' midpoint.
    if (backX <= frontX || vehicle->corner(0)[0] >= x || vehicle->corner(7)[0] <= x) {
        if (emptyWithin)
            result = packUnderLimits(items, all, vehicle, nullptr, result->mass(), prepared);
        this->setProgress(1.0);
        return withinOrNone(items, all, result, payload);
    }

    double ton1 = front;
    double ton2 = back;
    if (this->getParam(tonnageParam, nullptr) && total != -1.0) {
        if (ton1 != -1.0 && ton2 != -1.0) {
            if (ton1 + ton2 > total) {
                const double sum = ton1 + ton2;
                ton1 = ton1 * total / sum;
                ton2 = ton2 * total / sum;
            }
        } else if (ton1 != -1.0 && ton1 > total) {
            ton1 = total;
        } else if (ton2 != -1.0 && ton2 > total) {
            ton2 = total;
        }
    }

    this->startProc("KBX_ALG_AXLE_P", 0.25);
    copyItemsFrom(*items, all);
    const double volume = static_cast<double>(vehicle->volume());
    const double share =
        static_cast<double>(int64_t(x) - vehicle->corner(0)[0]) / static_cast<double>(vehicle->size(0));
    divideItems(items, volume * share, volume * (1.0 - share), ton1, ton2);
    const ItemQList frontItems = itemQListOf(*items);
    this->finishProc();

    balanced_parts = true;
    std::optional<AxleTry> overloaded;
    result = withTonnageSwitch([&] {
        return balanceParts(items, all, frontItems, vehicle, *axles, x, ton1, ton2, payload, false,
                            overloaded);
    });
    // No try within the limits that holds a load, where the empty vehicle keeps them: the try over them
    // that a cut leaves fullest is cut back; failing that, the tries again with the targets corrected by
    // each part's share of each axle, and the cut of a fuller try over the limits they found; failing
    // that too, the load packed again under what the axles take.
    if (result && emptyWithin && !holdsLoadWithin(result, payload)) {
        const AxleCutSearch cuts(front, back, payload);
        result = cutBack(items, all, frontItems, vehicle, *axles, x, payload, result, overloaded);
        if (!keepsAxleLimits(result, payload)) {
            ZEFA::logMessage(this, "KubrixAxle_shares",
                             "PACK-AXLE: no try within the limits; the parts' shares taken.");
            const double kept = overloaded ? cuts.kept(*overloaded) : -1.0;
            result = withTonnageSwitch([&] {
                return balanceParts(items, all, frontItems, vehicle, *axles, x, ton1, ton2, payload, true,
                                    overloaded);
            });
            if (result && overloaded && cuts.kept(*overloaded) > kept)
                result = cutBack(items, all, frontItems, vehicle, *axles, x, payload, result, overloaded);
        }
        if (result && !keepsAxleLimits(result, payload)) {
            ZEFA::logMessage(this, "KubrixAxle_cut",
                             "PACK-AXLE: no try within the limits; packed again under them.");
            result = packUnderLimits(items, all, vehicle, nullptr, result->mass(), prepared);
        }
    }
    copyItemsFrom(*items, all);
    result = withinOrNone(items, all, result, payload);
    if (result && result->pset_value)
        items->takeItemQMap(result->placedItemQMap(), 1);
    // A division of loaded pallets gets the loose pieces around them as its add.
    if (balance_adds && holdsLoadWithin(result, payload) && !items->hasPalletItems())
        result = addMoreOnto(items, result, prepared);
    this->setProgress(1.0);
    ZEFA::logMessage(this, "", "PACK-AXLE: --> finish");
    return result;
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixAxles<Base>::balanceParts(const ZEFA::Ptr<ItemList>& items, const ItemQList& all,
                                const ItemQList& frontItems, const ZEFA::Ptr<IVehicle>& vehicle,
                                const IVehAxles& axles, int32_t x, double ton1, double ton2, double payload,
                                bool shares, std::optional<AxleTry>& overloaded) {
    AxleTargetSearch search(axles.frontAxleTon(), axles.backAxleTon(), payload);
    const AxleCutSearch cuts(axles.frontAxleTon(), axles.backAxleTon(), payload);
    ZEFA::Ptr<PackResultElement> result;
    ZEFA::Ptr<PackResultElement> best;
    for (uint32_t k = 1; k < 10; ++k) {
        ZEFA::logMessage(this, "KubrixAxle_iter", "PACK-AXLE: iteration %d: ton1=%d, ton2=%d, x=%d.",
                         static_cast<int>(k), static_cast<int>(ton1), static_cast<int>(ton2), x);
        this->startProc("KBX_ALG_AXLE_S", std::pow(0.5, k + 1));
        std::pair<double, double> masses;
        std::pair<double, double> partShares{1.0, 0.0};
        result = packParts(items, all, frontItems, vehicle, x, ton1, ton2, &masses, &partShares);
        this->finishProc();
        this->setProgress(1.0 - std::pow(0.5, k + 1));
        if (!result)
            break;
        AxleTry done = judgeAxleTry(result, masses, partShares, *items, payload);
        if (done.within && (!best || result->mass() > best->mass()))
            best = result;
        if (!done.within && (!overloaded || cuts.kept(done) > cuts.kept(*overloaded)))
            overloaded = done;
        if (!shares)
            done.frontShares.reset();
        // Targets the search leaves as they were give the same try again.
        const std::pair<double, double> tried{ton1, ton2};
        if (!search.next(ton1, ton2, done, k) || tried == std::pair{ton1, ton2})
            break;
    }
    return best ? best : result;
}

template <class Base>
ZEFA::Ptr<PackResultElement> KubrixAxles<Base>::cutBack(const ZEFA::Ptr<ItemList>& items,
                                                        const ItemQList& all, const ItemQList& frontItems,
                                                        const ZEFA::Ptr<IVehicle>& vehicle,
                                                        const IVehAxles& axles, int32_t x, double payload,
                                                        const ZEFA::Ptr<PackResultElement>& result,
                                                        const std::optional<AxleTry>& overloaded) {
    AxleCutSearch search(axles.frontAxleTon(), axles.backAxleTon(), payload);
    double ton1 = 0.0, ton2 = 0.0;
    if (!overloaded || !search.start(ton1, ton2, *overloaded))
        return result;
    ZEFA::logMessage(this, "KubrixAxle_cutback", "PACK-AXLE: the fullest try over the limits cut back.");
    ZEFA::Ptr<PackResultElement> best = keepsAxleLimits(result, payload) ? result : nullptr;
    for (uint32_t k = 0; k < cutTries; ++k) {
        ZEFA::logMessage(this, "KubrixAxle_iter", "PACK-AXLE: cut %d: ton1=%d, ton2=%d, x=%d.",
                         static_cast<int>(k + 1), static_cast<int>(ton1), static_cast<int>(ton2), x);
        this->startProc("KBX_ALG_AXLE_C", std::pow(0.5, k + 1));
        std::pair<double, double> masses;
        std::pair<double, double> partShares{1.0, 0.0};
        const ZEFA::Ptr<PackResultElement> tried = withTonnageSwitch(
            [&] { return packParts(items, all, frontItems, vehicle, x, ton1, ton2, &masses, &partShares); });
        this->finishProc();
        this->setProgress(1.0 - std::pow(0.5, k + 1));
        if (!tried)
            break;
        const AxleTry done = judgeAxleTry(tried, masses, partShares, *items, payload);
        if (done.within && (!best || tried->mass() > best->mass()))
            best = tried;
        if (!search.next(ton1, ton2, done))
            break;
    }
    return best ? best : result;
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixAxles<Base>::packFirstLoad(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IVehicle>& vehicle,
                                 const PackResultElement& empty, const ZEFA::Ptr<ZEFA::Root>& prepared) {
    const ItemQList all = itemQListOf(*items);
    // A load packed whole within the limits took all it could; a divided one has what more the axles
    // take added.
    const ZEFA::Ptr<PackResultElement> divided = KubrixAxles::packVehicle(items, empty.vehicle(), prepared);
    if (!balanced_parts || !divided || !divided->packedSet(0) || overloadsAxle(divided) ||
        items->availableQuantity() == 0)
        return divided;
    // The two parts leave a load that stands in them short of what the axles take elsewhere (a front
    // axle without a limit takes a load at the front wall): the items as an add to the empty element.
    const ItemQList left = itemQListOf(*items);
    copyItemsFrom(*items, all);
    const ZEFA::Ptr<PackResultElement> whole = addWithinLimits(items, vehicle, empty, prepared, 0);
    if (whole && whole->packedSet(0) && keepsAxleLimits(whole, payloadInForce(*empty.vehicle())) &&
        whole->mass() > divided->mass() + 1e-6)
        return addToCut(items, whole, empty, prepared);
    copyItemsFrom(*items, left);
    return divided;
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixAxles<Base>::addMoreOnto(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<PackResultElement>& base,
                               const ZEFA::Ptr<ZEFA::Root>& prepared, uint32_t rearRounds) {
    if (items->availableQuantity() == 0)
        return base;
    const ItemQList left = itemQListOf(*items);
    this->restorePrepared(prepared);
    const ZEFA::Ptr<PackResultElement> added =
        addWithinLimits(items, ZEFA::Ptr<IVehicle>(base), *base, prepared, rearRounds);
    if (added && keepsAxleLimits(added, payloadInForce(*base->vehicle())) &&
        added->mass() > base->mass() + 1e-6)
        return added;
    copyItemsFrom(*items, left);
    return base;
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixAxles<Base>::addWithinLimits(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IVehicle>& vehicle,
                                   const PackResultElement& loaded, const ZEFA::Ptr<ZEFA::Root>& prepared,
                                   uint32_t rearRounds) {
    const ItemQList all = itemQListOf(*items);
    const double payload = payloadInForce(*loaded.vehicle());
    const ZEFA::Ptr<PackResultElement> unchanged(const_cast<PackResultElement*>(&loaded));
    // An add is tried only where some piece left can stand within the limits.
    if (const double lightest = smallestUnitMass(*items);
        lightest > 0.0 && !takesMassSomewhere(loaded, lightest)) {
        ZEFA::logMessage(this, "KubrixAxle_add_none",
                         "PACK-AXLE: no piece left keeps the limits of %s wherever it stands; nothing added.",
                         vehicle->name().c_str());
        add_over_back = false;
        return unchanged;
    }
    ZEFA::Ptr<PackResultElement> result = Base::packVehicle(items, vehicle, prepared);
    add_over_back = result && result->backAxleStatus() == PackResultElement::axleOverloaded;
    if (!result || keepsAxleLimits(result, payload))
        return result;
    ZEFA::logMessage(this, "KubrixAxle_add",
                     "PACK-AXLE: the load added to %s overloads an axle; packed again under %d kg.",
                     vehicle->name().c_str(), static_cast<int>(axleSpareMass(loaded)));
    const bool frontOver = result->frontAxleStatus() == PackResultElement::axleOverloaded;
    const double over = result->mass();
    ZEFA::Ptr<PackResultElement> kept = packUnderLimits(items, all, vehicle, &loaded, over, prepared);
    if (rearRounds > 0 && frontOver)
        kept = addBehindFrontAxle(items, all, vehicle, loaded, over, prepared, kept, rearRounds - 1);
    if (rearRounds != rearAddRounds)
        return withinOrNone(items, all, kept, payload, unchanged);
    const bool backOver = result->backAxleStatus() == PackResultElement::axleOverloaded;
    add_over_back = false;
    kept = addToCut(items, kept, loaded, prepared);
    if ((backOver || add_over_back) && lastPlaneFromRear(loaded))
        kept = addOnOwnFloor(items, all, vehicle, loaded, prepared, kept);
    return withinOrNone(items, all, kept, payload, unchanged);
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixAxles<Base>::withinOrNone(const ZEFA::Ptr<ItemList>& items, const ItemQList& all,
                                const ZEFA::Ptr<PackResultElement>& load, double payload,
                                const ZEFA::Ptr<PackResultElement>& before) {
    if (!load || keepsAxleLimits(load, payload))
        return load;
    ZEFA::logMessage(this, "KubrixAxle_none", "PACK-AXLE: no load within the limits; nothing loaded.");
    copyItemsFrom(*items, all);
    return before ? before : ZEFA::Ptr<PackResultElement>(new PackResultElement);
}

template <class Base>
bool KubrixAxles<Base>::takesMassSomewhere(const PackResultElement& loaded, double mass) const {
    const ZEFA::Ptr<IVehicle> body = loaded.vehicle();
    const IVehAxles* axles = body ? balancedAxles(body) : nullptr;
    if (!axles)
        return true;
    const double payload = payloadInForce(*body);
    if (payload != -1.0 && !ZEFA::massAtMost(loaded.mass() + mass, payload))
        return false;
    const ZEFA::Ptr<IVehicle> carrier = axles->vehicle();
    const double f = axles->frontAxlePos();
    const double d = static_cast<double>(carrier ? carrier->size(0) : 0) - axles->backAxlePos();
    const double carried = loaded.mass() + body->loadMass();
    if (d < f)
        return true;
    if (d == f) {
        const auto holds = [](double load, double limit) { return limit == -1.0 || load <= limit; };
        return holds(loaded.frontAxleLoad() + mass / 2.0, axles->frontAxleTon()) &&
               holds(loaded.backAxleLoad() + mass / 2.0, axles->backAxleTon());
    }
    // Widened by a millimetre's lever of the whole mass: the element takes its centre to whole millimetres.
    const auto [lowest, highest] =
        axleCentreRange(*axles, carried, carried * loaded.massCentre()[0], mass, -(carried + mass) / (d - f));
    return lowest <= static_cast<double>(body->corner(7)[0]) &&
           highest >= static_cast<double>(body->corner(0)[0]);
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixAxles<Base>::addToCut(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<PackResultElement>& cut,
                            const PackResultElement& loaded, const ZEFA::Ptr<ZEFA::Root>& prepared) {
    const double payload = payloadInForce(*loaded.vehicle());
    if (!holdsLoadWithin(cut, payload) || cut->mass() <= loaded.mass() + 1e-6)
        return cut;
    return addMoreOnto(items, cut, prepared, 0);
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixAxles<Base>::addBehindFrontAxle(const ZEFA::Ptr<ItemList>& items, const ItemQList& all,
                                      const ZEFA::Ptr<IVehicle>& vehicle, const PackResultElement& loaded,
                                      double over, const ZEFA::Ptr<ZEFA::Root>& prepared,
                                      const ZEFA::Ptr<PackResultElement>& kept, uint32_t rearRounds) {
    const double payload = payloadInForce(*loaded.vehicle());
    const ItemQList left = itemQListOf(*items);
    ZEFA::Ptr<PackResultElement> behind;
    {
        const ScopedRestore restore([&] { add_from_rear = false; });
        add_from_rear = true;
        ZEFA::logMessage(this, "KubrixAxle_add", "PACK-AXLE: the load added to %s packed from the rear.",
                         vehicle->name().c_str());
        behind = packUnderLimits(items, all, vehicle, &loaded, over, prepared);
    }
    if (!holdsLoadWithin(behind, payload) || behind->mass() <= (kept ? kept->mass() : loaded.mass()) + 1e-6) {
        copyItemsFrom(*items, left);
        return kept;
    }
    // The loading's manager stands for the whole load space again.
    if (behind->pset_value)
        behind->pset_value->mod[0] = 1.0;
    return addMoreOnto(items, behind, prepared, rearRounds);
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixAxles<Base>::addOnOwnFloor(const ZEFA::Ptr<ItemList>& items, const ItemQList& all,
                                 const ZEFA::Ptr<IVehicle>& vehicle, const PackResultElement& loaded,
                                 const ZEFA::Ptr<ZEFA::Root>& prepared,
                                 const ZEFA::Ptr<PackResultElement>& kept) {
    const double payload = payloadInForce(*loaded.vehicle());
    const ItemQList left = itemQListOf(*items);
    // Onto the add kept where it holds more within the limits, else onto the load with all the items.
    const bool added = holdsLoadWithin(kept, payload) && kept->mass() > loaded.mass() + 1e-6;
    const PackResultElement& base = added ? *kept : loaded;
    if (!added)
        copyItemsFrom(*items, all);
    ZEFA::Ptr<PackResultElement> more;
    if (items->availableQuantity() > 0) {
        const ScopedRestore restore([&] { add_own_floor = false; });
        add_own_floor = true;
        ZEFA::logMessage(
            this, "KubrixAxle_add_own_floor",
            "PACK-AXLE: the items left by the add to %s packed from the front on their own floor.",
            vehicle->name().c_str());
        this->restorePrepared(prepared);
        more = addWithinLimits(items, added ? ZEFA::Ptr<IVehicle>(kept) : vehicle, base, prepared, 0);
    }
    if (more && more->pset_value)
        more->pset_value->own_floor = false;
    if (keepsAxleLimits(more, payload) && more->mass() > base.mass() + 1e-6)
        return more;
    copyItemsFrom(*items, left);
    return kept;
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixAxles<Base>::packUnderLimits(const ZEFA::Ptr<ItemList>& items, const ItemQList& all,
                                   const ZEFA::Ptr<IVehicle>& vehicle, const PackResultElement* loaded,
                                   double over, const ZEFA::Ptr<ZEFA::Root>& prepared) {
    const double lightest = smallestUnitMass(*items);
    const double base = loaded ? loaded->mass() : 0.0;
    const double spare = std::max(0.0, loaded ? axleSpareMass(*loaded) : emptyAxleSpareMass(*vehicle));
    ZEFA::Ptr<PackResultElement> result = packUnderMass(items, all, vehicle, base + spare, prepared);
    if (overloadsAxle(result))
        return spare > 0.0 ? packUnderMass(items, all, vehicle, base, prepared) : result;
    // Axles at one place take no more anywhere than they take everywhere.
    const IVehAxles* axles = balancedAxles(vehicle->vehicle());
    const bool alike = axles && axles->vehicle() &&
                       static_cast<double>(axles->vehicle()->size(0)) - axles->backAxlePos() <=
                           static_cast<double>(axles->frontAxlePos());
    if (alike)
        return result;
    // Under the lightest unit of the items the tries are given, a try onto a load within the limits
    // places nothing and keeps them.
    const ZEFA::Ptr<PackResultElement> before(const_cast<PackResultElement*>(loaded));
    const double idle =
        loaded && keepsAxleLimits(before, payloadInForce(*loaded->vehicle())) ? lightestUnitMass(all) : -1.0;
    return growAdd(items, all, vehicle, base, prepared, {result, spare, over - base, lightest, idle});
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixAxles<Base>::growAdd(const ZEFA::Ptr<ItemList>& items, const ItemQList& all,
                           const ZEFA::Ptr<IVehicle>& vehicle, double loadedMass,
                           const ZEFA::Ptr<ZEFA::Root>& prepared, AddSearch search) {
    ItemQList left = itemQListOf(*items);
    const double step = axleMassStep(search.lightest);
    for (uint32_t tries = 0; tries < addTries && search.over - search.within >= step; ++tries) {
        const double mass = (search.within + search.over) / 2.0;
        if (search.kept && search.kept->mass() >= loadedMass && mass + idleMargin < search.idleBelow) {
            search.within = mass;
            continue;
        }
        const ZEFA::Ptr<PackResultElement> tried =
            packUnderMass(items, all, vehicle, loadedMass + mass, prepared);
        if (overloadsAxle(tried)) {
            search.over = mass;
            continue;
        }
        search.within = mass;
        if (tried && (!search.kept || tried->mass() > search.kept->mass())) {
            search.kept = tried;
            left = itemQListOf(*items);
        }
    }
    copyItemsFrom(*items, left);
    return search.kept;
}

template <class Base>
ZEFA::Ptr<PackResultElement> KubrixAxles<Base>::packUnderMass(const ZEFA::Ptr<ItemList>& items,
                                                              const ItemQList& snapshot,
                                                              const ZEFA::Ptr<IVehicle>& vehicle, double mass,
                                                              const ZEFA::Ptr<ZEFA::Root>& prepared) {
    copyItemsFrom(*items, snapshot);
    const double tonnage = vehicle->tonnage();
    const ScopedRestore restore([&] { vehicle->setTonnage(tonnage); });
    // The payload caps the mass only while the tonnage switch is on.
    const bool payload = tonnage != -1.0 && this->getParam(tonnageParam, nullptr);
    vehicle->setTonnage(payload ? std::min(tonnage, mass) : mass);
    this->restorePrepared(prepared);
    return withTonnageSwitch([&] { return Base::packVehicle(items, vehicle, prepared); });
}

using KubrixImpl2 = KubrixAxles<KubrixImpl1>;
extern template class KubrixAxles<KubrixImpl1>;

} // namespace ZEFA::KBX
