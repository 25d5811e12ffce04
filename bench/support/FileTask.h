/*
 * Builds the task from loop counters alone, with no random numbers, so repeated calls give the
 * same sizes, masses and quantities. The types are made before the items that refer to them.
 */
#pragma once
// The task of the task-file benchmarks: 1,000 item types, 10,000 items, 50 vehicles and 5 pallet types.

#include "engine/model/items/Item3dImpl.h"
#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"

#include <string>
#include <vector>

namespace benchsupport {

inline ZEFA::Ptr<ZEFA::KBX::Objective> fileTask() {
    using namespace ZEFA;
    using namespace ZEFA::KBX;
    initZEFA();
    Ptr<Objective> o(new Objective);
    Ptr<ItemTypeList> types(new ItemTypeList);
    // Keeps the types reachable by number, which the std::list they also go into does not offer.
    std::vector<Ptr<ItemType>> made;
    for (int t = 0; t < 1000; ++t) {
        // Sizes repeat after 600 types: types 0 and 600 both measure 300 x 200 x 100, with masses
        // 1.0 and 6.0.
        Ptr<ItemType> type(
            new ItemType("type " + std::to_string(t), 300 + t % 50, 200 + t % 40, 100 + t % 30, 1.0 + t % 7));
        made.push_back(type);
        static_cast<std::list<Ptr<ItemType>>&>(*types).push_back(type);
    }
    o->tsk->setItemTypes(types);
    // Ten items share each type and its quantity, as 1000 is a multiple of 5: items 7 and 1007
    // both take type 7, quantity 3.
    for (int e = 0; e < 10000; ++e)
        o->items()->push_back(
            Ptr<IItem>(new Item3dElem(made[e % 1000], "item " + std::to_string(e), 1 + e % 5)));
    for (int v = 0; v < 50; ++v) {
        Ptr<IVehicle> vehicle = createVehicle(static_cast<int8_t>(v % 5), nullptr);
        vehicle->setSize(0, 12000);
        vehicle->setSize(1, 2400);
        vehicle->setSize(2, 2600);
        vehicle->setQuantity(1);
        vehicle->setName("vehicle " + std::to_string(v));
        o->vehicles()->push_back(vehicle);
    }
    for (int p = 0; p < 5; ++p) {
        Ptr<PalletVehicle> pallet = o->newPallet();
        pallet->setMaxHeight(1500);
        o->pallets()->push_back(ptr_cast<IVehicle>(pallet));
    }
    return o;
}

} // namespace benchsupport
