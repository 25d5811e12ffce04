#pragma once
// Stand-ins for tests of the tare and group layers: a cheap bottom layer that loads pieces in list
// order while the vehicle's volume lasts (one packed set per load, a plain manager), counting its loads
// and recording what it was offered, and helpers to build tares, bulk and grouped items.

#include "engine/algorithms/packer/KubrixGroup.h"
#include "engine/model/items/GroupCode.h"
#include "support/ItemFixtures.h"
#include "support/LayerFixtures.h"
#include "support/RecordingLogger.h"
#include "support/ResultFixtures.h"

#include <string>
#include <vector>

namespace testsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// Loads the elementary pieces of the list in order while the vehicle's volume (less what a loaded
// element holds) lasts, as one packed set; a loaded element as vehicle keeps its sets.
class BudgetLayer : public KubrixImpl3 {
public:
    Ptr<PackResultElement> packVehicle(const Ptr<ItemList>& items, const Ptr<IVehicle>& vehicle,
                                       const Ptr<ZEFA::Root>& prepared) override {
        ++loads;
        prepares.push_back(prepared);
        std::string text;
        for (const Ptr<IItem>& item : *items)
            if (item && item->quantity() != 0)
                text += (text.empty() ? "" : " ") + item->name() + "x" + std::to_string(item->quantity());
        offered.push_back(text);
        if (throwOnLoad == loads)
            throw ZEFA::DeadLineException();
        Ptr<PackResultElement> element(new PackResultElement);
        if (!vehicle || refuseAll || refuseOnLoad == loads)
            return element;
        Ptr<TestPackManager> manager(new TestPackManager);
        Ptr<IVehicle> base = vehicle;
        long double used = 0;
        if (const auto* loaded = dynamic_cast<const PackResultElement*>(vehicle.get())) {
            base = loaded->vehicle();
            if (const Ptr<IPackManager> sets = loaded->packManager())
                for (auto it = sets->begin(), stop = sets->end(); it != stop && !dropOldSets; ++it)
                    manager->addPackedSet(*it);
            for (const auto& [item, count] : loaded->placedItemQMap())
                used += item->volume() * count;
        }
        manager->setVehicle(base);
        const long double budget = base ? base->volume() : 0;
        std::vector<Ptr<IBoxPos3d>> positions;
        for (const Ptr<IItem>& entry : *items) {
            const Ptr<IItem3d> item = ZEFA::ptr_cast<IItem3d>(entry);
            if (!item || !item->isElementary())
                continue;
            while (item->quantity() > 0 && used + item->volume() <= budget) {
                positions.push_back(Ptr<IBoxPos3d>(placed(item, 0, 0, 0)));
                item->takeQuantity(1);
                used += item->volume();
            }
        }
        if (!positions.empty() || !addNoSet)
            manager->addPackedSet(setOf(positions));
        element->pset_value = manager;
        element->vehicle_value = base;
        element->quantity_value = 1;
        return element;
    }

    int loads = 0;
    // The load (from 1) that throws a passed deadline; 0 none.
    int throwOnLoad = 0;
    // Elements without manager and vehicle (from the load of that number, from 1).
    bool refuseAll = false;
    int refuseOnLoad = 0;
    // A loaded element's sets are not carried over: the new load is the only set.
    bool dropOldSets = false;
    // An empty load adds no packed set.
    bool addNoSet = true;
    std::vector<Ptr<ZEFA::Root>> prepares;
    // Per load the pieces offered, "name xN" in list order.
    std::vector<std::string> offered;
};

using BudgetTare = KubrixTare<BudgetLayer>;
using BudgetGroup = KubrixGroup<BudgetTare>;

inline Ptr<Item3dImpl> tareItem(const std::string& name, uint32_t side, uint32_t stock) {
    Ptr<Item3dImpl> item = plainItem(name, side, side, side, stock);
    item->setKind(kindTare);
    return item;
}

inline Ptr<Item3dImpl> bulkPiece(const std::string& name, uint32_t side, uint32_t stock) {
    Ptr<Item3dImpl> item = plainItem(name, side, side, side, stock);
    item->setKind(kindBulk);
    return item;
}

// A cube of the side in group `number` of the kind with `perSet` pieces a set.
inline Ptr<Item3dImpl> groupMember(const std::string& name, uint32_t side, uint32_t quantity, uint16_t number,
                                   uint16_t kind, uint32_t perSet = 0) {
    Ptr<Item3dImpl> item = plainItem(name, side, side, side, quantity);
    item->group_value = GroupCode::withPerSet(GroupCode::withKind(number, kind), perSet);
    return item;
}

inline Ptr<VehLorry> cubeVan(uint32_t side) {
    return lorry(side, side, side);
}

} // namespace testsupport
