#pragma once
// A generated task of realistic size: item types of cartons with random sizes and masses, a given number
// of pieces each, for a fleet of lorries and containers with enough of each to load everything.

#include "engine/model/items/ItemType.h"
#include "engine/task/Objective.h"
#include "framework/util/Random.h"

#include <string>

namespace benchsupport {

using ZEFA::Ptr;
using namespace ZEFA::KBX;

// `types` item types of `pieces` each; the same arguments give the same task.
inline Ptr<Objective> largeTask(int types, uint32_t pieces, int8_t speed) {
    Ptr<Objective> o(new Objective);
    o->resetAlgorithm();
    o->setSpeed(speed);
    struct Fleet {
        int8_t kind;
        const char* name;
        uint32_t size[3];
        double tonnage;
    };
    static const Fleet fleet[] = {
        {1, "lorry 13.6 m", {13600, 2450, 2700}, 20000.0},
        {1, "lorry 7.2 m", {7200, 2450, 2400}, 10000.0},
        {0, "container 20'", {5898, 2352, 2393}, 21000.0},
        {0, "container 40'", {12032, 2352, 2393}, 26000.0},
        {0, "container 40' HC", {12032, 2352, 2698}, 26000.0},
    };
    // Enough vehicles of each kind for everything: the pieces fill about 8 m³ per thousand.
    const uint32_t each = 2 + static_cast<uint32_t>(types) * pieces / 5000;
    for (const Fleet& f : fleet) {
        Ptr<IVehicle> v = o->newVehicle(f.kind, f.name, nullptr);
        for (uint16_t k = 0; k < 3; ++k)
            v->setSize(k, f.size[k]);
        v->setQuantity(each);
        v->setTonnage(f.tonnage);
        o->vehicles()->push_back(v);
    }
    const uint32_t saved = ZEFA::randomState();
    ZEFA::randomSeed(static_cast<uint32_t>(types) * 7919u + pieces);
    auto between = [](uint32_t lo, uint32_t hi) { return lo + ZEFA::randomNext() % (hi - lo + 1); };
    for (int t = 0; t < types; ++t) {
        Ptr<IItem3d> item = o->newItem();
        auto* type = dynamic_cast<ItemType*>(item.get());
        type->size_value[0] = 10 * between(20, 60);
        type->size_value[1] = 10 * between(15, 45);
        type->size_value[2] = 10 * between(10, 40);
        type->mass_value = static_cast<double>(between(2, 25));
        item->setQuantity(pieces);
        o->items()->push_back(item);
    }
    ZEFA::setRandomState(saved);
    return o;
}

} // namespace benchsupport
