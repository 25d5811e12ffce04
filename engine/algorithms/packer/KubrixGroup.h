#pragma once
// The group layer of the packer ("KubrixGroup"): loads groups of item types by their kind in three
// stages (whole sets cut to what the kinds allow, further sets, the ungrouped items), without
// compaction, then packs what the stages loaded once more and keeps that loading when it takes all;
// when it takes fewer pallets of a limited stock than the stages built, what they left is added to it.
// The repack starts from the roofs of a given element's rows as it came, and a loading not kept leaves
// the roofs as the loading kept laid them.
// A stages' loading that overloads an axle is never kept: the repack's load, within the limits, is cut
// to whole sets and the later stages add to it only what the axles take.

#include "engine/algorithms/packer/GroupRoutines.h"
#include "engine/algorithms/packer/KubrixTare.h"
#include "engine/algorithms/packer/RoofTrials.h"
#include "engine/algorithms/packer/UngroupedMixedOrders.h"

#include <utility>

namespace ZEFA::KBX {

template <class Base> class KubrixGroup : public Base {
public:
    static constexpr int8_t groupParam = 2;
    // Loads of a first load's cut content before its whole sets are left to stage 2.
    static constexpr uint32_t cutReloads = 4;

    KubrixGroup() = default;

    std::string typeId() const override { return "KubrixGroup"; }
    // Index 2: use_group; other indices go down.
    bool getParam(int8_t index, uint32_t* value) const override {
        return layerSwitch<Base>(*this, groupParam, use_group, index, value);
    }
    void setParam(int8_t index, bool on, uint32_t value) override {
        setLayerSwitch<Base>(*this, groupParam, use_group, index, on, value);
    }
    // The task entry: with an earlier result the list's groups are kept apart from the loaded ones, but
    // for groups of incompatible items that continue the earlier task's, whose items count as the
    // members they continue; a group of whole sets whose members carry different orders is packed
    // ungrouped.
    ZEFA::Ptr<ZEFA::Root> pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                               const ZEFA::Ptr<IListVehicle>& vehicles,
                               const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    // The group pack of one vehicle (or of a loaded element, which the stages add to).
    ZEFA::Ptr<PackResultElement> packVehicle(const ZEFA::Ptr<ItemList>& items,
                                             const ZEFA::Ptr<IVehicle>& vehicle,
                                             const ZEFA::Ptr<ZEFA::Root>& prepared) override;
    ZEFA::Root* clone(ZEFA::CloneMap* map, ZEFA::Root* target) const override {
        return cloneLayer<LayerTarget::sameClass>(*this, map, target, &KubrixGroup::cloneInto);
    }
    ZEFA::Root* self() override { return this; }
    // No compaction while the stages run.
    double compactCoef() const override { return groupStage ? 1.0 : Base::compactCoef(); }

    // Cut a load's content to whole sets (kind 0), without the smallest member (kind 1), to the largest
    // member (kind 2); true when the content changed.
    virtual bool fitKind0(ItemQMap& content, const ZEFA::Ptr<ItemList>& items) {
        return fitGroupKind0(content, *items, option());
    }
    virtual bool fitKind1(ItemQMap& content, const ZEFA::Ptr<ItemList>& items) {
        return fitGroupKind1(content, *items, option(), sameMembers);
    }
    virtual bool fitKind2(ItemQMap& content, const ZEFA::Ptr<ItemList>&) {
        return fitGroupKind2(content, option(), sameMembers);
    }
    // Stage 1: an empty vehicle loaded and the load cut to what the kinds allow.
    virtual ZEFA::Ptr<PackResultElement>
    packGroupSets(const ZEFA::Ptr<ItemList>& items, const ZEFA::Ptr<IVehicle>& vehicle, ItemQList& snapshot);
    // Stage 2 and its steps: whole sets of kind 0 one at a time, kind-1 and kind-2 members.
    virtual ZEFA::Ptr<PackResultElement> addKind0(ZEFA::Ptr<PackResultElement> element,
                                                  const ZEFA::Ptr<ItemList>& items,
                                                  const ZEFA::Ptr<IVehicle>& vehicle, ItemQList& snapshot);
    virtual ZEFA::Ptr<PackResultElement> addKind1(ZEFA::Ptr<PackResultElement> element,
                                                  const ZEFA::Ptr<ItemList>& items,
                                                  const ZEFA::Ptr<IVehicle>& vehicle, ItemQList& snapshot);
    virtual ZEFA::Ptr<PackResultElement> addKind2(ZEFA::Ptr<PackResultElement> element,
                                                  const ZEFA::Ptr<ItemList>& items,
                                                  const ZEFA::Ptr<IVehicle>& vehicle, ItemQList& snapshot);
    virtual ZEFA::Ptr<PackResultElement> addGroupSets(ZEFA::Ptr<PackResultElement> element,
                                                      const ZEFA::Ptr<ItemList>& items,
                                                      const ZEFA::Ptr<IVehicle>& vehicle,
                                                      ItemQList& snapshot);
    // Stage 3: the ungrouped items added.
    virtual ZEFA::Ptr<PackResultElement> addUngrouped(ZEFA::Ptr<PackResultElement> element,
                                                      const ZEFA::Ptr<ItemList>& items,
                                                      const ZEFA::Ptr<IVehicle>& vehicle,
                                                      ItemQList& snapshot);

    // The group switch (parameter 2); stored.
    bool use_group = true;
    // Set while the stages run; copied, not stored.
    bool groupStage = false;
    // The limited pallet stocks as the stages began; neither copied nor stored.
    PalletStocks stageStocks;
    // While the task entry packs onto an earlier result: the members of incompatible groups among its
    // items and the list's; copied, not stored.
    SameMembers sameMembers;
    // Set while the run packs its own rest again onto its result: the rest's groups of incompatible items
    // are the loaded ones; copied, not stored.
    bool packingOwnRest = false;

    ZEFA_STORAGE_INLINE(KubrixGroup, Base)
    ZEFA_ATTR(bool, use_group, use_group)
    ZEFA_STORAGE_END

protected:
    ZEFA::Root* cloneInto(ZEFA::CloneMap* map, KubrixGroup& copy) const {
        copy.groupStage = groupStage;
        copy.use_group = use_group;
        copy.sameMembers = sameMembers;
        copy.packingOwnRest = packingOwnRest;
        return Base::cloneInto(map, copy);
    }
    // This algorithm as the items' option context.
    PackAlgParam option() const { return PackAlgParam(static_cast<const IPackAlg*>(this)); }
    // The element when it is usable, else the vehicle.
    static ZEFA::Ptr<IVehicle> loadTarget(const ZEFA::Ptr<PackResultElement>& element,
                                          const ZEFA::Ptr<IVehicle>& vehicle) {
        return isUsableElement(element.get()) ? ZEFA::Ptr<IVehicle>(element) : vehicle;
    }
    // The tare layer loads the items into the element when it is usable, else into the vehicle.
    ZEFA::Ptr<PackResultElement> loadInto(const ZEFA::Ptr<PackResultElement>& element,
                                          const ZEFA::Ptr<ItemList>& items,
                                          const ZEFA::Ptr<IVehicle>& vehicle) {
        return Base::packVehicle(items, loadTarget(element, vehicle), nullptr);
    }
    // The list and the limited pallet stocks back to the snapshot, less what the element keeps.
    void settle(const ZEFA::Ptr<ItemList>& items, const ItemQList& snapshot,
                const ZEFA::Ptr<PackResultElement>& element, const ZEFA::Ptr<IVehicle>& vehicle) {
        settleGroupList(*items, snapshot, element.get(),
                        ZEFA::fastCast<const PackResultElement>(vehicle.get()));
        settleStocks(element, vehicle);
    }
    // The limited pallet stocks as the stages began, less the pallets the element holds beyond the
    // given vehicle's: a dropped loading gives its pallets back.
    void settleStocks(const ZEFA::Ptr<PackResultElement>& element, const ZEFA::Ptr<IVehicle>& vehicle) {
        stageStocks.settle(isUsableElement(element.get()) ? element.get() : nullptr,
                           ZEFA::fastCast<const PackResultElement>(vehicle.get()));
    }
    // Selects an offer of members, loads them when any are left and settles the list.
    ZEFA::Ptr<PackResultElement> addOffer(ZEFA::Ptr<PackResultElement> element,
                                          const ZEFA::Ptr<ItemList>& items,
                                          const ZEFA::Ptr<IVehicle>& vehicle, ItemQList& snapshot,
                                          const ItemQMap& offer) {
        applyItemQMap(*items, offer);
        if (holdsPieces(*items))
            element = loadInto(element, items, vehicle);
        settle(items, snapshot, element, vehicle);
        return element;
    }
    // Loads the content cut to what the kinds allow. A load may take less of it (an axle limit), so
    // what it took is cut to whole sets and loaded again; at the last try the members of whole sets
    // are left to stage 2, which adds a set only whole.
    ZEFA::Ptr<PackResultElement> loadCut(ItemQMap content, const ZEFA::Ptr<ItemList>& items,
                                         const ZEFA::Ptr<IVehicle>& vehicle, const ItemQList& snapshot) {
        for (uint32_t tries = 1;; ++tries) {
            if (tries == cutReloads)
                dropGroupKind0(content, option());
            applyItemQMap(*items, content);
            // The earlier load's pallets back for the load of the cut content.
            settleStocks(nullptr, vehicle);
            ZEFA::Ptr<PackResultElement> element = Base::packVehicle(items, vehicle, nullptr);
            settle(items, snapshot, element, vehicle);
            content = addedContent(element.get(), ZEFA::fastCast<const PackResultElement>(vehicle.get()));
            if (tries == cutReloads || !this->fitKind0(content, items))
                return element;
        }
    }
    // The element overloads an axle of the vehicle that the axle layer balances.
    bool breaksAxleLimits(const ZEFA::Ptr<PackResultElement>& element,
                          const ZEFA::Ptr<IVehicle>& vehicle) const {
        return overloadsAxle(element) && vehicle && this->balancedAxles(vehicle->vehicle());
    }
    // Stages 2 and 3 onto the element, with their progress.
    ZEFA::Ptr<PackResultElement> addStages(ZEFA::Ptr<PackResultElement> element,
                                           const ZEFA::Ptr<ItemList>& items,
                                           const ZEFA::Ptr<IVehicle>& vehicle, ItemQList& snapshot) {
        const PackAlgParam alg = option();
        this->startProc("GRP-2", 0.3);
        if (items->groupedQuantity(alg) != 0)
            element = this->addGroupSets(element, items, vehicle, snapshot);
        this->finishProc();
        this->setProgress(0.8);
        logElement("grp2", element, *items);

        this->startProc("GRP-3", 0.2);
        if (items->ungroupedQuantity(alg) != 0)
            element = this->addUngrouped(element, items, vehicle, snapshot);
        this->finishProc();
        this->setProgress(1.0);
        logElement("grp3", element, *items);
        return element;
    }
    // The stages' load overloads an axle and the repack, within the limits, took less: the repack's
    // load cut to whole sets, then stages 2 and 3 again with adds that the axle layer cuts to the limits.
    ZEFA::Ptr<PackResultElement> rebalance(const ZEFA::Ptr<PackResultElement>& repacked,
                                           const ZEFA::Ptr<PackResultElement>& given,
                                           const ZEFA::Ptr<ItemList>& items,
                                           const ZEFA::Ptr<IVehicle>& vehicle, ItemQList& snapshot) {
        ItemQMap content = addedContent(repacked.get(), given.get());
        this->fitKind0(content, items);
        // The stages and the repack have spent the pack's share of the progress.
        this->startProc("GRP-A", 0.0);
        const ZEFA::Ptr<PackResultElement> cut = loadCut(std::move(content), items, vehicle, snapshot);
        groupStage = true;
        const ScopedRestore clearStage([this] { groupStage = false; });
        const ZEFA::Ptr<PackResultElement> element = addStages(cut, items, vehicle, snapshot);
        this->finishProc();
        return element;
    }
    // "%s packed %d times by %d items, %d items remainds." figures of the element and the list.
    void logElement(const char* key, const ZEFA::Ptr<PackResultElement>& element, const ItemList& items);
};

template <class Base>
ZEFA::Ptr<ZEFA::Root>
KubrixGroup<Base>::pack(const ZEFA::Ptr<PackResult>& result, const ZEFA::Ptr<ItemList>& items,
                        const ZEFA::Ptr<IListVehicle>& vehicles, const ZEFA::Ptr<ZEFA::Root>& prepared) {
    const PackAlgParam alg = option();
    SameMembers continuing;
    if (use_group && result && !result->empty() && items) {
        const ItemQMap loaded = result->vehicleItemQMap();
        items->separateGroupsFrom(loaded, alg, packingOwnRest);
        continuing = sameMembersOf(*items, loaded, alg);
    }
    const SameMembers outer = std::exchange(sameMembers, std::move(continuing));
    const ScopedRestore restoreMembers([this, &outer] { sameMembers = outer; });
    const UngroupedMixedOrders ungrouped(items, alg);
    return Base::pack(result, items, vehicles, prepared);
}

template <class Base>
void KubrixGroup<Base>::logElement(const char* key, const ZEFA::Ptr<PackResultElement>& element,
                                   const ItemList& items) {
    const std::string name = element ? element->name() : std::string();
    const int times = element ? static_cast<int>(element->quantity()) : 0;
    uint32_t pieces = 0;
    for (const auto& entry : packedContent(element.get()))
        pieces += entry.second;
    const int left = static_cast<int>(items.availableQuantity());
    const std::string k = key;
    if (k == "grp1")
        ZEFA::logMessage(this, "grp1", "grp1: vehicle %s packed %d times by %d items, %d items remainds.",
                         name.c_str(), times, static_cast<int>(pieces), left);
    else if (k == "grp2")
        ZEFA::logMessage(this, "grp2", "grp2: vehicle %s packed %d times by %d items, %d items remainds.",
                         name.c_str(), times, static_cast<int>(pieces), left);
    else if (k == "grp3")
        ZEFA::logMessage(this, "grp3", "grp3: vehicle %s packed %d times by %d items, %d items remainds.",
                         name.c_str(), times, static_cast<int>(pieces), left);
    else
        ZEFA::logMessage(this, "gr`", "gr`: vehicle %s packed %d times by %d items, %d items remainds.",
                         name.c_str(), times, static_cast<int>(pieces), left);
}

template <class Base>
ZEFA::Ptr<PackResultElement> KubrixGroup<Base>::packVehicle(const ZEFA::Ptr<ItemList>& items,
                                                            const ZEFA::Ptr<IVehicle>& vehicle,
                                                            const ZEFA::Ptr<ZEFA::Root>& prepared) {
    if (!use_group || (vehicle && vehicle->isPallet())) {
        ZEFA::logMessage(this, "", "PACK-GRP: SKIP!");
        return Base::packVehicle(items, vehicle, prepared);
    }
    groupStage = false;
    const PackAlgParam alg = option();
    if (!items || countGroups(items->begin(), items->end(), alg) == 0) {
        ZEFA::logMessage(this, "", "PACK-GRP: SKIP! (no groups)");
        return Base::packVehicle(items, vehicle, prepared);
    }
    ZEFA::logMessage(this, "", "PACK-GRP: --> start");
    ItemQList snapshot = itemQListOf(*items);
    const PalletStocks outer = std::exchange(stageStocks, PalletStocks(this->m_plist.get()));
    const ScopedRestore restoreStocks([this, &outer] { stageStocks = outer; });
    const ZEFA::Ptr<PackResultElement> given = ZEFA::ptr_cast<PackResultElement>(vehicle);
    ZEFA::Ptr<PackResultElement> current = given;
    // The stages' loading and the repack are tries onto a given element's rows.
    RoofTrials roofs(vehicle);
    {
        groupStage = true;
        // The stages' loads are trials that the repack balances: the axle layer leaves their adds uncut.
        const bool balanceAdds = std::exchange(this->balance_adds, false);
        // Compaction and the cut of adds come back on every way out of the stages.
        const ScopedRestore clearStage([this, balanceAdds] {
            groupStage = false;
            this->balance_adds = balanceAdds;
        });
        this->startProc("GRP", 2.0 / 3);
        this->setProgress(0.0);

        this->startProc("GRP-1", 0.5);
        if (!current)
            current = this->packGroupSets(items, vehicle, snapshot);
        this->finishProc();
        this->setProgress(0.5);
        logElement("grp1", current, *items);

        current = addStages(current, items, vehicle, snapshot);
        roofs.keep();
        this->finishProc();
    }

    copyItemsFrom(*items, snapshot);
    // The repack builds its pallets from the stocks as the stages found them.
    settleStocks(nullptr, vehicle);
    ZEFA::logMessage(this, "gr`", "gr-: ####1 item_set = %d/%d.", static_cast<int>(items->size()),
                     static_cast<int>(items->availableQuantity()));
    // The repack gets what the stages added, without the given element's earlier load.
    applyItemQMap(*items, addedContent(current.get(), given.get()));
    ZEFA::logMessage(this, "gr`", "gr-: ####2 item_set = %d/%d.", static_cast<int>(items->size()),
                     static_cast<int>(items->availableQuantity()));

    ZEFA::logMessage(this, "gr`", "gr`: start repack vehicle %s by %d items.",
                     current ? current->name().c_str() : "", static_cast<int>(items->availableQuantity()));
    this->startProc("GR`", 1.0 / 3);
    roofs.startTry();
    const ZEFA::Ptr<PackResultElement> repacked = Base::packVehicle(items, vehicle, nullptr);
    this->finishProc();
    if (items->availableQuantity() == 0) {
        // The stages build their pallets load by load, the repack all at once, on fewer of a limited
        // stock at times.
        const bool freed = stageStocks.leavesMore(repacked.get(), current.get());
        current = repacked;
        roofs.keep();
        logElement("gr`", current, *items);
        if (freed) {
            // What the stages left for want of pallets is added to the repack's load, as to a loaded
            // element, with the pallets it left.
            settle(items, snapshot, current, vehicle);
            current = KubrixGroup::packVehicle(items, ZEFA::Ptr<IVehicle>(current), nullptr);
            roofs.keep();
        }
    } else if (breaksAxleLimits(current, vehicle)) {
        current = rebalance(repacked, given, items, vehicle, snapshot);
        roofs.keep();
        logElement("gr`", current, *items);
    }

    settle(items, snapshot, current, vehicle);
    ZEFA::logMessage(this, "", "PACK-GRP: --> finish");
    return current;
}

template <class Base>
ZEFA::Ptr<PackResultElement> KubrixGroup<Base>::packGroupSets(const ZEFA::Ptr<ItemList>& items,
                                                              const ZEFA::Ptr<IVehicle>& vehicle,
                                                              ItemQList& snapshot) {
    this->setProgress(0.0);
    this->startProc("G#1-1", 0.5);
    ZEFA::Ptr<PackResultElement> element = Base::packVehicle(items, vehicle, nullptr);
    this->finishProc();
    this->setProgress(0.5);
    ItemQMap content = packedContent(element.get());
    bool changed = this->fitKind0(content, items);
    changed = this->fitKind1(content, items) || changed;
    changed = this->fitKind2(content, items) || changed;
    if (changed) {
        this->startProc("G#1-2", 0.5);
        element = loadCut(std::move(content), items, vehicle, snapshot);
        this->finishProc();
    }
    this->setProgress(1.0);
    return element;
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixGroup<Base>::addKind0(ZEFA::Ptr<PackResultElement> element, const ZEFA::Ptr<ItemList>& items,
                            const ZEFA::Ptr<IVehicle>& vehicle, ItemQList& snapshot) {
    this->setProgress(0.0);
    const PackAlgParam alg = option();
    std::list<ItemList::GroupQuantityAndVolume> records = items->groupQuantities(0, true, alg);
    const long double free = element ? element->freeVolume() : 0;
    double share = 0.5;
    double done = 0.0;
    for (auto record = records.begin(); record != records.end();) {
        if (record->quantity == 0 || record->volume > free) {
            ++record;
            continue;
        }
        items->selectGroupSets(record->group, 1, alg);
        if (!holdsPieces(*items)) {
            ++record;
            continue;
        }
        this->startProc("G#2-*", share);
        // A set taken only in part is dropped with the roofs its load lifted.
        RoofTrials roofs(loadTarget(element, vehicle));
        const ZEFA::Ptr<PackResultElement> loaded = loadInto(element, items, vehicle);
        this->finishProc();
        const bool taken = isUsableElement(loaded.get()) &&
                           packedSetsOf(loaded.get()) > packedSetsOf(element.get()) &&
                           items->availableQuantity() == 0;
        done += share;
        share /= 2;
        this->setProgress(done);
        if (taken) {
            element = loaded;
            roofs.keep();
            --record->quantity;
        } else {
            settleStocks(element, vehicle);
            ++record;
        }
    }
    this->setProgress(1.0);
    settle(items, snapshot, element, vehicle);
    return element;
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixGroup<Base>::addKind1(ZEFA::Ptr<PackResultElement> element, const ZEFA::Ptr<ItemList>& items,
                            const ZEFA::Ptr<IVehicle>& vehicle, ItemQList& snapshot) {
    return addOffer(element, items, vehicle, snapshot,
                    kind1Offer(packedContent(element.get()), *items, option(), sameMembers));
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixGroup<Base>::addKind2(ZEFA::Ptr<PackResultElement> element, const ZEFA::Ptr<ItemList>& items,
                            const ZEFA::Ptr<IVehicle>& vehicle, ItemQList& snapshot) {
    ItemQMap passed = kind2Offer(packedContent(element.get()), *items, option(), sameMembers);
    element = addOffer(element, items, vehicle, snapshot, passed);
    // A group whose offered member the vehicle took none of offers its next member, until the vehicle
    // takes one or none is left.
    for (;;) {
        const ItemQMap next =
            kind2NextOffer(packedContent(element.get()), *items, passed, option(), sameMembers);
        if (next.empty())
            return element;
        passed.insert(next.begin(), next.end());
        element = addOffer(element, items, vehicle, snapshot, next);
    }
}

template <class Base>
ZEFA::Ptr<PackResultElement>
KubrixGroup<Base>::addGroupSets(ZEFA::Ptr<PackResultElement> element, const ZEFA::Ptr<ItemList>& items,
                                const ZEFA::Ptr<IVehicle>& vehicle, ItemQList& snapshot) {
    this->startProc("G#2-1", 0.2);
    element = this->addKind2(element, items, vehicle, snapshot);
    this->finishProc();
    this->startProc("G#2-2", 0.3);
    element = this->addKind1(element, items, vehicle, snapshot);
    this->finishProc();
    this->startProc("G#2-3", 0.5);
    element = this->addKind0(element, items, vehicle, snapshot);
    this->finishProc();
    return element;
}

template <class Base>
ZEFA::Ptr<PackResultElement> KubrixGroup<Base>::addUngrouped(ZEFA::Ptr<PackResultElement> element,
                                                             const ZEFA::Ptr<ItemList>& items,
                                                             const ZEFA::Ptr<IVehicle>&, ItemQList&) {
    items->clearGroupedQuantities(option());
    const ZEFA::Ptr<PackResultElement> loaded =
        Base::packVehicle(items, ZEFA::Ptr<IVehicle>(element), nullptr);
    BoxPosList steps;
    if (isUsableElement(loaded.get()) && loaded->collectSteps(steps, 0) > 0 &&
        packedSetsOf(loaded.get()) > packedSetsOf(element.get()))
        element = loaded;
    return element;
}

using KubrixImpl5 = KubrixGroup<KubrixImpl4>;
extern template class KubrixGroup<KubrixImpl4>;

} // namespace ZEFA::KBX
