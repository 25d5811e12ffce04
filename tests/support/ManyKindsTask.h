#pragma once
// A task of many kinds of carton of many heights for a fleet of lorries: its calculation spends long
// in the stages that log little (the combining of blocks, the plane sets' preparation, the placement
// search), for the tests of stopping it.

#include "engine/model/items/ItemType.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/task/Objective.h"

#include <array>
#include <string>

namespace testsupport {

// `types` kinds of carton of `pieces` each, of `heights` different heights, for a fleet of lorries.
inline ZEFA::Ptr<ZEFA::KBX::Objective> manyKindsTask(uint32_t types, uint32_t pieces, uint32_t heights,
                                                     int8_t speed, uint32_t heightTolerance) {
    ZEFA::Ptr<ZEFA::KBX::Objective> task(new ZEFA::KBX::Objective);
    task->newTask();
    task->setSpeed(speed);
    if (heightTolerance > 0)
        task->alg->setParam(8, true, heightTolerance);
    ZEFA::Ptr<ZEFA::KBX::IVehicle> lorry = ZEFA::KBX::createVehicle(1, nullptr);
    lorry->setName("lorry");
    lorry->setQuantity(20);
    for (uint16_t axis = 0; axis < 3; ++axis)
        lorry->setSize(axis, std::array<uint32_t, 3>{13600, 2450, 2700}[axis]);
    lorry->setTonnage(24000.0);
    task->vehicles()->push_back(lorry);
    for (uint32_t kind = 0; kind < types; ++kind) {
        ZEFA::Ptr<ZEFA::KBX::IItem3d> item = task->newItem();
        auto* type = dynamic_cast<ZEFA::KBX::ItemType*>(item.get());
        type->name_value = "carton " + std::to_string(kind);
        type->size_value[0] = 200 + (kind * 37) % 400;
        type->size_value[1] = 150 + (kind * 53) % 300;
        type->size_value[2] = 100 + (kind * 71) % heights;
        type->mass_value = 5.0;
        item->setQuantity(pieces);
        task->items()->push_back(item);
    }
    return task;
}

} // namespace testsupport
