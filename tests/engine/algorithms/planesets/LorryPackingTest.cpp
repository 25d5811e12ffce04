// A lorry packed end to end by plane sets through the maximal-area lorry manager: the loaded element is
// valid and sound to an independent judge, every unit is either placed or left, and a second run gives
// the same plan.
#include "engine/algorithms/managers/PackManagerLorryMaxSq.h"
#include "support/LoadingCheck.h"
#include "support/ManagerFixtures.h"
#include "support/PlaneSetFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

struct LorryRun {
    Ptr<ItemList> items;
    Ptr<PackResultElement> element;
    int32_t packed = 0;
};

LorryRun packLorry(const Ptr<PackAlg3d>& alg) {
    LorryRun run;
    run.items = lorryCargo();
    const Ptr<IVehicle> vehicle(van(6000, 2400, 2400).get());
    const Ptr<PackManagerLorryMaxSq> manager(new PackManagerLorryMaxSq);
    EXPECT_TRUE(manager->setup(vehicle, 1.0, 3));
    run.packed = alg->pack(run.items, Ptr<IPackManager>(manager.get()), nullptr);
    run.element = new PackResultElement(vehicle, Ptr<IPackManager>(manager.get()), 1);
    return run;
}

std::vector<std::string> positionsText(const PackResultElement& element) {
    BoxPosList all;
    element.collectSteps(all, 0);
    std::vector<std::string> out;
    for (const Ptr<IBoxPos>& position : all) {
        const Ptr<IBoxPos3d> box = ptr_cast<IBoxPos3d>(position);
        std::string line = box->item()->name() + " " + std::to_string(box->crank());
        for (uint16_t axis = 0; axis < 3; ++axis)
            line += " " + std::to_string(box->nearCoord(axis));
        out.push_back(line);
    }
    return out;
}

TEST(LorryPackingTest, PlaneSetsFillALorryThroughTheMaximalAreaManager) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    const LorryRun first = packLorry(alg);
    ASSERT_GT(first.packed, 0);
    EXPECT_TRUE(first.element->isValid(PackAlgParam(alg.get())));
    EXPECT_EQ(loadingFaults(*first.element), noFaults);

    // Placed and left add up to the task's quantities, per item.
    const std::vector<uint32_t> total{20, 30, 12};
    const ItemQMap placed = first.element->placedItemQMap();
    uint32_t placedUnits = 0;
    size_t k = 0;
    for (const Ptr<IItem>& item : *first.items) {
        const auto found = placed.find(item);
        const uint32_t n = found == placed.end() ? 0 : found->second;
        EXPECT_EQ(n + item->quantity(), total[k++]) << item->name();
        placedUnits += n;
    }
    EXPECT_EQ(placedUnits, static_cast<uint32_t>(first.packed));
    EXPECT_GT(first.element->loadHeight(), 700);

    const LorryRun second = packLorry(alg);
    EXPECT_EQ(second.packed, first.packed);
    EXPECT_EQ(positionsText(*second.element), positionsText(*first.element));
}

} // namespace
