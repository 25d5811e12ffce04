// The driver's genome is the plane-set algorithm's genes followed by the row algorithm's: a plane-set
// principle packs by the first part alone and a row principle by the second alone, so a tuning under one
// kind of principle leaves the other kind's plans as they were only when it keeps the other part.
#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/algorithms/packer/KubrixImpl.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "support/AlgorithmCreators.h"
#include "support/PlaneSetFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

enum class Part { none, planeSets, rows };

GEN::IGenomable& genesOf(KubrixImpl& driver, Part part) {
    Root* alg = part == Part::rows ? driver.rows_alg3d.get() : driver.pack_alg3d.get();
    return dynamic_cast<GEN::IGenomable&>(*alg);
}

// Every weight of the part with its sign turned: the part's choices turn upside down.
void turnSigns(KubrixImpl& driver, Part part) {
    GEN::IGenomable& genes = genesOf(driver, part);
    const Ptr<GEN::Genom> genom = genes.getGenom();
    for (double& gene : *genom)
        gene = -gene;
    ASSERT_TRUE(genes.setGenom(genom));
}

// The plan of the lorry cargo in a lorry too small for all of it, as text.
std::vector<std::string> planOf(uint16_t principle, Part turned) {
    const Ptr<ItemList> items = lorryCargo();
    const Ptr<VehicleList> vehicles(new VehicleList);
    vehicles->push_back(Ptr<IVehicle>(new Vehicle("lorry", 4000, 2400, 1800, 1, -1.0)));
    const Ptr<PackResult> result(new PackResult);
    const Ptr<KubrixImpl> driver(new KubrixImpl);
    driver->setParam(11, true, principle);
    ptr_cast<BlockCombinerUM>(driver->block_combiner)->setMaxIter(0);
    if (turned != Part::none)
        turnSigns(*driver, turned);
    driver->pack(result, items, vehicles, nullptr);
    std::vector<std::string> plan;
    for (const Ptr<PackResultElement>& element : *result) {
        BoxPosList all;
        element->collectSteps(all, 0);
        for (const Ptr<IBoxPos>& position : all) {
            const Ptr<IBoxPos3d> box = ptr_cast<IBoxPos3d>(position);
            std::string line = box->item()->name();
            for (uint16_t axis = 0; axis < 3; ++axis)
                line += " " + std::to_string(box->nearCoord(axis)) + "+" + std::to_string(box->extent(axis));
            plan.push_back(line);
        }
    }
    return plan;
}

TEST(KubrixGenomeSplitTest, EachPrincipleReadsOnlyTheGenesOfItsOwnAlgorithm) {
    registerAlgorithmCreators();
    struct Case {
        uint16_t principle;
        Part turned;
        bool samePlan;
    };
    const Case cases[] = {
        {0x000, Part::rows, true},      {0x003, Part::rows, true},       {0x100, Part::planeSets, true},
        {0x101, Part::planeSets, true}, {0x000, Part::planeSets, false}, {0x100, Part::rows, false},
        {0x101, Part::rows, false},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> plain = planOf(c.principle, Part::none);
        ASSERT_FALSE(plain.empty()) << c.principle;
        const bool same = planOf(c.principle, c.turned) == plain;
        EXPECT_EQ(same, c.samePlan) << "principle " << c.principle << ", turned "
                                    << (c.turned == Part::rows ? "rows" : "plane sets");
    }
}

} // namespace
