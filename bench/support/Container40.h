#pragma once
// A 40-foot container (12,032 x 2,352 x 2,393 mm, 26 t) as the one vehicle of a benchmark's task.

#include "engine/task/Objective.h"

namespace benchsupport {

inline ZEFA::Ptr<ZEFA::KBX::IVehicle> addContainer40(ZEFA::KBX::Objective& o, const char* name) {
    ZEFA::Ptr<ZEFA::KBX::IVehicle> container = o.newVehicle(0, name, nullptr);
    const uint32_t size[3] = {12032, 2352, 2393};
    for (uint16_t k = 0; k < 3; ++k)
        container->setSize(k, size[k]);
    container->setQuantity(1);
    container->setTonnage(26000.0);
    o.vehicles()->push_back(container);
    return container;
}

} // namespace benchsupport
