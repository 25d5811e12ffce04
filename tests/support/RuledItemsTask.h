#pragma once
// A task of items whose turn rules the items table cannot show (a roll lying along the vehicle, a roll
// across it, a board with its length across, a crate with its width up), with values beyond the table's
// cells (the crate fragile only with its width up, the board of freezing class 2), ten pieces each on
// one lorry without axles and no pallets; and the rules and values of a task's items to compare.

#include "engine/model/items/Item3dImpl.h"
#include "engine/task/Objective.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

using Turns = std::array<uint16_t, 3>; // length, width, height: 0 x, 1 y, 2 z, 3 any

// An item of the task: kind, sides (a butt's diameter as its length), its rules, and the world axis that
// the rule holds a side along with that side's size.
struct RuledItem {
    const char* name;
    int8_t kind;
    uint32_t length, width, height;
    Turns turns;
    uint16_t heldAxis;
    uint32_t heldSide;
};

inline const RuledItem ruledItems[] = {
    {"Roll-along", 1, 400, 0, 1500, {3, 3, 0}, 0, 1500},
    {"Roll-across", 1, 350, 0, 1800, {3, 3, 1}, 1, 1800},
    {"Board", 0, 2000, 300, 50, {1, 3, 3}, 1, 2000},
    {"Crate", 0, 1000, 700, 500, {3, 2, 3}, 2, 700},
};

inline ZEFA::KBX::Item3dImpl& ruledItemOf(ZEFA::KBX::Objective& task, const std::string& name) {
    for (const ZEFA::Ptr<ZEFA::KBX::IItem>& item : *task.items())
        if (item && item->name() == name)
            return dynamic_cast<ZEFA::KBX::Item3dImpl&>(*item);
    ADD_FAILURE() << "no item " << name;
    static ZEFA::KBX::Item3dImpl none;
    return none;
}

inline Turns turnsOf(const ZEFA::KBX::Item3dImpl& item) {
    return {item.dir_restrict_value[0], item.dir_restrict_value[1], item.dir_restrict_value[2]};
}

inline std::array<uint32_t, 3> fragilityOf(const ZEFA::KBX::Item3dImpl& item) {
    return {item.fragility_value[0], item.fragility_value[1], item.fragility_value[2]};
}

// The task, written as a whole task file.
inline void writeRuledTask(const std::string& file) {
    ZEFA::Ptr<ZEFA::KBX::Objective> task(new ZEFA::KBX::Objective);
    task->newTask();
    task->alg = task->createDefaultAlgorithm();
    task->pallets()->clear();
    ZEFA::Ptr<ZEFA::KBX::IVehicle> lorry = task->newVehicle(1, "Lorry", nullptr);
    lorry->setSize(0, 13600);
    lorry->setSize(1, 2450);
    lorry->setSize(2, 2700);
    lorry->setTonnage(20000.0);
    task->vehicles()->push_back(lorry);
    for (const RuledItem& r : ruledItems) {
        ZEFA::Ptr<ZEFA::KBX::Item3dImpl> item(
            new ZEFA::KBX::Item3dImpl(r.name, r.length, r.width, r.height, 10));
        item->setKind(r.kind);
        item->mass_value = 20.0;
        std::copy(r.turns.begin(), r.turns.end(), item->dir_restrict_value);
        task->items()->push_back(ZEFA::ptr_cast<ZEFA::KBX::IItem>(item));
    }
    ruledItemOf(*task, "Crate").fragility_value[1] = 3;
    ruledItemOf(*task, "Board").freezable_value = 2;
    EXPECT_EQ(task->saveFile(file.c_str(), 0, nullptr, 1), 0);
}

// Every item of the task holds the rules and values the file gave it.
inline void expectRuledItemsAsWritten(ZEFA::KBX::Objective& task) {
    for (const RuledItem& r : ruledItems)
        EXPECT_EQ(turnsOf(ruledItemOf(task, r.name)), r.turns) << r.name;
    EXPECT_EQ(fragilityOf(ruledItemOf(task, "Crate")), (std::array<uint32_t, 3>{0, 3, 0}));
    EXPECT_EQ(ruledItemOf(task, "Board").freezable_value, 2);
}

} // namespace testsupport
