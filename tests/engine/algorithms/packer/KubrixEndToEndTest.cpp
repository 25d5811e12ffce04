// A task packed end to end through the bare driver with the plane-set algorithm and the real managers:
// every piece is loaded or left, every loading is sound to an independent judge, the vehicles' stocks drop
// by what was used, and a second run gives the same plan.
#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/algorithms/packer/KubrixImpl.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "support/AlgorithmCreators.h"
#include "support/LoadingCheck.h"
#include "support/PlaneSetFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

struct TaskRun {
    Ptr<ItemList> items;
    Ptr<VehicleList> vehicles;
    Ptr<PackResult> result;
    std::vector<std::string> plan;
};

TaskRun packTask(uint8_t style) {
    TaskRun run;
    run.items = lorryCargo();
    run.vehicles = new VehicleList;
    run.vehicles->push_back(Ptr<IVehicle>(new Vehicle("short", 4000, 2400, 2400, 2, -1.0)));
    run.vehicles->push_back(Ptr<IVehicle>(new Vehicle("long", 6000, 2400, 2400, 4294967295u, -1.0)));
    run.result = new PackResult;
    const Ptr<KubrixImpl> driver(new KubrixImpl);
    driver->setParam(11, true, style);
    // Uniform blocks only, as the lowest speed level sets them.
    ptr_cast<BlockCombinerUM>(driver->block_combiner)->setMaxIter(0);
    EXPECT_TRUE(driver->pack(run.result, run.items, run.vehicles, nullptr));
    for (const Ptr<PackResultElement>& element : *run.result) {
        std::string line = element->name() + " x" + std::to_string(element->quantity()) + ":";
        BoxPosList all;
        element->collectSteps(all, 0);
        for (const Ptr<IBoxPos>& position : all) {
            const Ptr<IBoxPos3d> box = ptr_cast<IBoxPos3d>(position);
            line += " " + box->item()->name();
            for (uint16_t axis = 0; axis < 3; ++axis)
                line += "," + std::to_string(box->nearCoord(axis));
        }
        run.plan.push_back(line);
    }
    return run;
}

TEST(KubrixEndToEndTest, TaskIsPackedThroughTheDriver) {
    testsupport::registerAlgorithmCreators();
    for (uint8_t style : {0, 3}) {
        const TaskRun run = packTask(style);
        ASSERT_FALSE(run.result->empty()) << int(style);
        const std::vector<uint32_t> total{20, 30, 12};
        const ItemQMap loaded = run.result->vehiclePlacedItemQMap();
        size_t k = 0;
        for (const Ptr<IItem>& item : *run.items) {
            const auto found = loaded.find(item);
            const uint32_t n = found == loaded.end() ? 0 : found->second;
            EXPECT_EQ(n + item->quantity(), total[k++]) << item->name() << " style " << int(style);
        }
        uint32_t shortUsed = 0;
        for (const Ptr<PackResultElement>& element : *run.result) {
            EXPECT_TRUE(element->isValid(PackAlgParam())) << element->name();
            EXPECT_EQ(loadingFaults(*element), noFaults) << element->name();
            if (element->vehicle() == run.vehicles->front())
                shortUsed += element->quantity();
        }
        EXPECT_EQ(run.vehicles->front()->quantity() + shortUsed, 2u);
        EXPECT_EQ(run.vehicles->back()->quantity(), 4294967295u);
        EXPECT_EQ(packTask(style).plan, run.plan) << int(style);
    }
}

} // namespace
