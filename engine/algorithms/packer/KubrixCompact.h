#pragma once
// The compaction layer of the packer ("KubrixCompact"): packs a vehicle's load into the shortest part
// of the vehicle along one axis that still takes it (a bisection of whole packings), squeezes a freight
// car's load under its roof, then tops the load up with what is left. The hooks compactCoef,
// compactDir and freeShare give the compaction in force; upper layers replace them.

#include "engine/algorithms/packer/CompactRoutines.h"
#include "engine/algorithms/packer/KubrixImpl.h"
#include "engine/algorithms/packer/LayerFrame.h"
#include "engine/algorithms/packer/RoofTrials.h"
#include "engine/algorithms/packer/ScopedRestore.h"
#include "engine/model/interfaces/IVehAxles.h"
#include "framework/logging/LogFunctions.h"

#include <cmath>
#include <optional>

namespace ZEFA::KBX {

template <class Base> class KubrixCompact : public Base {
public:
    static constexpr int8_t compactParam = 5;
    // The largest number of search steps; the interval rule ends a search long before.
    static constexpr uint32_t unboundedSteps = 4294967295u;

    KubrixCompact() = default;

    std::string typeId() const override { return "KubrixCompact"; }
    // Index 5: the axis (out) and whether compaction is on; other indices go down.
    bool getParam(int8_t index, uint32_t* value) const override;
    // Index 5: on sets the axis (low 16 bits) and the switch-on coefficient, off axis 3 and 1.0.
    void setParam(int8_t index, bool on, uint32_t value) override;
    // The compacted loading of one vehicle (plain when compaction is not in force).
    ZEFA::Ptr<PackResultElement> packVehicle(const ZEFA::Ptr<ItemList>& items,
                                             const ZEFA::Ptr<IVehicle>& vehicle,
                                             const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    // The manager takes the searched part of the vehicle along the compaction axis.
    bool attachVehicle(const ZEFA::Ptr<IVehicle>& vehicle, const ZEFA::Ptr<IPackManager>& manager) override;
    // Into a target of this very class, else into a new object with every default.
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        return cloneLayer<LayerTarget::sameClass>(*this, map, target, &KubrixCompact::cloneInto);
    }
    ZEFA::Root* self() override { return this; }

    // The compaction in force: 1.0 and axis 3 while busy, else the stored ones.
    virtual double compactCoef() const { return busy ? 1.0 : compact_coef; }
    virtual uint16_t compactDir() const { return busy ? 3 : compact_dir; }
    // Share of the loading volume b that the volume a leaves free.
    virtual double freeShare(double& a, double& b) const { return 1.0 - a / b; }

    // Bisection between low_part and high_part: packs the items into the vehicle at the middle part at
    // most `steps` times, keeps the element of each success in `best`, stops below an interval of 0.01.
    // Returns the part of the last success (1.0 when none); the items end as they began. The steps are
    // tries of `roofs` (of the roofs as they stand at the call, without one): they end as the element
    // kept laid them, the one `best` held when no step succeeds.
    double packInSteps(uint32_t steps, const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IVehicle>& vehicle,
                       ZEFA::Ptr<PackResultElement>& best, const ZEFA::Ptr<ZEFA::Root>& prepared,
                       RoofTrials* roofs = nullptr);

    // Axis of compaction (3 none) and the coefficient (1.0 off); stored.
    uint16_t compact_dir = 0;
    double compact_coef = 8.0;
    // What switching compaction on puts into compact_coef.
    double on_coef = 8.0;
    // Bounds of the searched part of the vehicle; copied, not stored.
    double low_part = 1.0;
    double high_part = 1.0;
    // Set while this layer packs plainly; never copied.
    bool busy = false;
    // Added to the middle part for the manager (roof forms); copied, not stored.
    double part_offset = 0.0;

    ZEFA_STORAGE_INLINE(KubrixCompact, Base)
    ZEFA_ATTR(uint16_t, compact_dir, compact_dir)
    ZEFA_ATTR(double, compact_coef, compact_coef)
    ZEFA_STORAGE_END

protected:
    // Copies this layer's copied fields into `copy`, then the layers below.
    ZEFA::Root* cloneInto(ZEFA::CloneMap* map, KubrixCompact& copy) const;
    // Compaction applies to the vehicle: a coefficient above 0 whose whole part is not 1, an axis, and
    // no axle limits that the axle layer (parameter 7) handles.
    bool compactionApplies(const ZEFA::Ptr<IVehicle>& vehicle) const;
    // The high byte of the packing principle.
    uint32_t principleKind() const;
    // The layer below packs the vehicle plainly (busy set for the call).
    ZEFA::Ptr<PackResultElement> packPlainly(const ZEFA::Ptr<ItemList>& items,
                                             const ZEFA::Ptr<IVehicle>& vehicle,
                                             const ZEFA::Ptr<ZEFA::Root>& prepared);
};

template <class Base> bool KubrixCompact<Base>::getParam(int8_t index, uint32_t* value) const {
    if (index != compactParam)
        return Base::getParam(index, value);
    if (value)
        *value = compact_dir;
    return compact_coef != 1.0 && compact_dir != 3;
}

template <class Base> void KubrixCompact<Base>::setParam(int8_t index, bool on, uint32_t value) {
    if (index != compactParam) {
        Base::setParam(index, on, value);
        return;
    }
    compact_dir = on ? static_cast<uint16_t>(value & 0xFFFFu) : 3;
    compact_coef = on && compact_dir != 3 ? on_coef : 1.0;
}

template <class Base> uint32_t KubrixCompact<Base>::principleKind() const {
    uint32_t principle = 0;
    this->getParam(KubrixImpl::packPrincipleParam, &principle);
    return ZEFA::KBX::principleKind(principle);
}

template <class Base> bool KubrixCompact<Base>::compactionApplies(const ZEFA::Ptr<IVehicle>& vehicle) const {
    const double coef = this->compactCoef();
    if (std::trunc(coef) == 1.0 || !(coef > 0.0) || this->compactDir() == 3)
        return false;
    if (vehicle && this->getParam(7, nullptr)) {
        const ZEFA::Ptr<IVehicle> own = vehicle->vehicle();
        const auto* axles = ZEFA::fastCast<const IVehAxles>(own.get());
        if (axles && axles->hasAxleLimits())
            return false;
    }
    return true;
}

template <class Base>
bool KubrixCompact<Base>::attachVehicle(const ZEFA::Ptr<IVehicle>& vehicle,
                                        const ZEFA::Ptr<IPackManager>& manager) {
    if (!vehicle || !manager || !compactionApplies(vehicle))
        return Base::attachVehicle(vehicle, manager);
    return manager->setup(vehicle, (low_part + high_part) * 0.5 + part_offset, this->compactDir());
}

template <class Base>
ZEFA::Ptr<PackResultElement> KubrixCompact<Base>::packPlainly(const ZEFA::Ptr<ItemList>& items,
                                                              const ZEFA::Ptr<IVehicle>& vehicle,
                                                              const ZEFA::Ptr<ZEFA::Root>& prepared) {
    busy = true;
    const ScopedRestore clearBusy([this] { busy = false; });
    return Base::packVehicle(items, vehicle, prepared);
}

template <class Base>
ZEFA::Ptr<PackResultElement> KubrixCompact<Base>::packVehicle(const ZEFA::Ptr<ItemList>& items,
                                                              const ZEFA::Ptr<IVehicle>& vehicle,
                                                              const ZEFA::Ptr<ZEFA::Root>& prepared) {
    low_part = 1.0;
    high_part = 1.0;
    if (busy || !vehicle || !items || !compactionApplies(vehicle)) {
        ZEFA::logMessage(this, "", "PACK-COMP: SKIP! (compact coef is %f).", this->compactCoef());
        return Base::packVehicle(items, vehicle, prepared);
    }
    ZEFA::logMessage(this, "", "PACK-COMP: --> start (compact coef is %f).", this->compactCoef());

    // What a loaded element already holds.
    ItemQMap held;
    if (const auto* loaded = ZEFA::fastCast<const PackResultElement>(vehicle.get()))
        loaded->addPlacedItems(held, PackResultElement::SetPosition(), 1);
    const ItemQList snapshot = itemQListOf(*items);
    // The plain loading and the steps are tries onto the loaded rows: each starts from their roofs as
    // the vehicle came.
    RoofTrials roofs(vehicle);

    this->setProgress(0.0);
    this->startProc("KBX_ALG_COMP1", 0.2);
    ZEFA::Ptr<PackResultElement> element = packPlainly(items, vehicle, prepared);
    roofs.keep();
    this->finishProc();
    if (!element || !element->vehicle_value || !element->pset_value || !holdsPlacedBox(*element))
        return element;
    // Nine tenths full: nothing to gain.
    if (static_cast<double>(element->freeVolume()) / static_cast<double>(element->vehicle_value->volume()) <
        0.1)
        return element;

    items->takenSince(snapshot);
    this->setProgress(0.2);
    this->startProc("KBX_ALG_COMP_MAIN", 0.5);
    double a = items->totalVolume();
    double b = static_cast<double>(vehicle->volume());
    const double free = this->freeShare(a, b);
    // Never more than the whole vehicle: a loaded pallet standing for its pallet measures only its
    // load's height, so what is added may outmeasure it.
    const double least = 1.0 - free;
    low_part = least >= 0.0 && least < 1.0 ? least : 1.0;
    high_part = 1.0;
    part_offset = 0.0;
    double part = packInSteps(unboundedSteps, items, vehicle, element, prepared, &roofs);
    this->finishProc();
    this->setProgress(0.7);

    if (this->compactDir() == 2) {
        const auto* roofed = ZEFA::fastCast<const IVehRoof>(vehicle.get());
        if (part == 1.0 && this->getParam(13, nullptr) && roofed && roofed->roofSize() > 0) {
            // The full height, under a share of the roof.
            this->startProc("KBX_ALG_COMP_ROOF", 0.2);
            low_part = 0.0;
            high_part = 1.0;
            part_offset = 1.0;
            part = packInSteps(5, items, vehicle, element, prepared, &roofs);
            this->finishProc();
        } else if (part < 0.95 && vehicle->loadingKind() == 2) {
            // A side-door car: the first two load spaces at the found height, the others lower.
            this->startProc("KBX_ALG_COMP_ROOF", 0.2);
            low_part = 0.0;
            high_part = part;
            part_offset = std::trunc(1000.0 * part + 1001.0);
            part = packInSteps(5, items, vehicle, element, prepared, &roofs);
            this->finishProc();
        }
    }

    // The list loses what the element holds beyond what the target held.
    copyItemsFrom(*items, snapshot);
    if (element) {
        ItemQMap placed;
        element->addPlacedItems(placed, PackResultElement::SetPosition(), 1);
        items->addItemQMap(held, 1);
        items->takeItemQMap(placed, 1);
    }

    this->setProgress(0.9);
    if (element && items->anyAvailable() && !element->isPallet() && principleKind() == 0) {
        this->startProc("KBX_ALG_COMP_ADD", 0.1);
        this->restorePrepared(prepared);
        element = packPlainly(items, ZEFA::Ptr<IVehicle>(element), prepared);
        roofs.keep();
        this->finishProc();
    }
    this->setProgress(1.0);
    ZEFA::logMessage(this, "", "PACK-COMP: --> finish");
    return element;
}

template <class Base>
double KubrixCompact<Base>::packInSteps(uint32_t steps, const ZEFA::Ptr<ItemList>& items,
                                        const ZEFA::Ptr<IVehicle>& vehicle,
                                        ZEFA::Ptr<PackResultElement>& best,
                                        const ZEFA::Ptr<ZEFA::Root>& prepared, RoofTrials* roofs) {
    this->restorePrepared(prepared);
    const ItemQList snapshot = itemQListOf(*items);
    double result = 1.0;
    ZEFA::logMessage(this, "KubrixCompact_start",
                     "PACK-COMPACT: start compact pack by %d steps and for %d items.",
                     static_cast<int>(steps), static_cast<int>(items->size()));
    std::optional<RoofTrials> own;
    RoofTrials& trials = roofs ? *roofs : own.emplace(vehicle);
    uint32_t step = 0;
    while (step < steps) {
        this->startProc("KBX_ALG_COMP2", 1.0 / steps);
        const double middle = (low_part + high_part) / 2;
        ZEFA::logMessage(this, "KubrixCompact_step",
                         "PACK-COMPACT: packing %d step (%f part of vechile) of compact packing (%d items).",
                         static_cast<int>(step), middle, static_cast<int>(items->size()));
        {
            // The items are put back after every step, also when the step is interrupted.
            const ScopedRestore restoreItems([&] { copyItemsFrom(*items, snapshot); });
            trials.startTry();
            const ZEFA::Ptr<PackResultElement> element = Base::packVehicle(items, vehicle, prepared);
            if (compactStepSucceeded(element, *items, this->getParam(1, nullptr))) {
                best = element;
                trials.keep();
                high_part = middle;
                result = middle;
            } else {
                low_part = middle;
            }
            this->finishProc();
            this->setProgress(static_cast<double>(step + 1) / steps);
        }
        ++step;
        if (high_part - low_part < 0.01)
            break;
    }
    trials.settle();
    ZEFA::logMessage(this, "KubrixCompact_end",
                     "PACK-COMPACT: end of compact packing vahicle '%s' by %d steps and for %d items.",
                     vehicle ? vehicle->name().c_str() : "", static_cast<int>(step),
                     static_cast<int>(items->size()));
    return result;
}

template <class Base>
ZEFA::Root* KubrixCompact<Base>::cloneInto(ZEFA::CloneMap* map, KubrixCompact& copy) const {
    copy.compact_dir = compact_dir;
    copy.compact_coef = compact_coef;
    copy.low_part = low_part;
    copy.high_part = high_part;
    copy.part_offset = part_offset;
    return Base::clone(map, &copy);
}

using KubrixImpl1 = KubrixCompact<KubrixImpl>;
extern template class KubrixCompact<KubrixImpl>;

} // namespace ZEFA::KBX
