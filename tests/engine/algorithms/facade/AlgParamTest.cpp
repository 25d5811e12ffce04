// The user-level face of the packer chain: numbered parameters, speed levels, defaults, the pack line,
// the genome lookups and copies.
#include "engine/algorithms/facade/AlgParam.h"
#include "engine/algorithms/combiners/BlockCombinerU.h"
#include "engine/algorithms/combiners/BlockCombinerUM.h"
#include "engine/algorithms/facade/SpeedLevels.h"
#include "engine/algorithms/layers/PackAlg2d.h"
#include "engine/algorithms/planesets/PackAlg3d.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"
#include "engine/model/results/PackResult.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "framework/object/RootFactory.h"
#include "framework/util/CalendarClock.h"
#include "support/AlgorithmCreators.h"
#include "support/FixedClock.h"
#include "support/ItemFixtures.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

class AlgParamTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerAlgorithmCreators(); }
    // The raw pointers look into the chain that alg owns. After a test replaces one of these
    // parts, the matching pointer must not be used again. A failed ASSERT here keeps the test body
    // from running with a null pointer.
    void SetUp() override {
        alg = new AlgParam;
        combiner = dynamic_cast<BlockCombinerUM*>(alg->block_combiner.get());
        planeSets = dynamic_cast<PackAlg3d*>(alg->pack_alg3d.get());
        rows = dynamic_cast<RowsAlg3d*>(alg->rows_alg3d.get());
        ASSERT_TRUE(combiner && planeSets && rows);
        layers = dynamic_cast<PackAlg2d*>(planeSets->alg2d.get());
        ASSERT_TRUE(layers);
    }
    // The limits a level sets, as they stand.
    void expectLevelRow(const SpeedLevel& row) {
        EXPECT_EQ(combiner->maxTime(), row.maxTime);
        EXPECT_EQ(combiner->maxQuantity(), row.maxQuantity);
        EXPECT_EQ(combiner->maxEnumeration(), row.maxEnumeration);
        EXPECT_EQ(combiner->maxIter(), row.maxIter);
        EXPECT_EQ(combiner->maxMultiIter(), row.maxMultiIter);
        EXPECT_EQ(planeSets->stop_criteria, row.planeSetStop);
        EXPECT_EQ(layers->stop_criteria, row.layerStop);
        EXPECT_EQ(rows->max_rlevel, row.maxRLevel);
    }

    Ptr<AlgParam> alg;
    BlockCombinerUM* combiner = nullptr;
    PackAlg3d* planeSets = nullptr;
    PackAlg2d* layers = nullptr;
    RowsAlg3d* rows = nullptr;
};

TEST_F(AlgParamTest, MadeByNameWithTheLayersConstructionDefaults) {
    const Ptr<Root> made = RootFactory::instance().create("AlgParam");
    auto* packer = dynamic_cast<IKubrix*>(made.get());
    ASSERT_TRUE(packer);
    // typeId shows that the name gives an AlgParam and not merely some other class with the
    // IKubrix interface.
    EXPECT_EQ(made->typeId(), "AlgParam");
    uint32_t value = 0;
    EXPECT_TRUE(packer->getParam(6, &value));
    EXPECT_EQ(value, 1u);
    EXPECT_TRUE(packer->getParam(19, nullptr));
    // Not reset: the driver's own door area.
    EXPECT_TRUE(packer->getParam(17, &value));
    EXPECT_EQ(value, 1000u);
    EXPECT_EQ(RootFactory::instance().create("KubrixAdv")->typeId(), "KubrixAdv");
}

TEST_F(AlgParamTest, ThreeDimensionalFlagsReachBothAlgorithms) {
    for (int8_t index : {1, 4, 12, 13, 15, 16, 18, 20, 21}) {
        alg->setParam(index, false, 0);
        // Each flag is set once and then read under both principles. 0x0000 makes the plane-set
        // algorithm answer and 0x0100 the row algorithm, so a flag that reached only one of them
        // is noticed.
        for (uint16_t principle : {0x0000, 0x0100}) {
            alg->setParam(11, principle != 0, principle);
            EXPECT_FALSE(alg->getParam(index, nullptr)) << int(index) << " kind " << principle;
        }
        alg->setParam(index, true, 0);
        EXPECT_TRUE(alg->getParam(index, nullptr)) << int(index);
    }
    // Without a 2D algorithm the plane-set algorithm answers none of the 2D flags.
    alg->setParam(11, false, 0);
    // From here on layers must not be used, as the plane-set algorithm has given up its reference.
    planeSets->alg2d = nullptr;
    for (int8_t index : {1, 4, 13, 15, 16, 18, 20, 21})
        EXPECT_FALSE(alg->getParam(index, nullptr)) << int(index);
    // Of the nine flags above, 12 is the one that doesn't depend on the layer algorithm, so it is
    // still answered.
    EXPECT_TRUE(alg->getParam(12, nullptr));
}

TEST_F(AlgParamTest, UnkeptIndicesAndThePrinciple) {
    // Nothing is kept under these two numbers: setting them has no effect to read back, and
    // getParam returns false without touching the variable, which stays 77.
    for (int8_t index : {0, 23}) {
        alg->setParam(index, true, 5);
        uint32_t value = 77;
        EXPECT_FALSE(alg->getParam(index, &value)) << int(index);
        EXPECT_EQ(value, 77u);
    }
    alg->setParam(11, true, 0x0002);
    uint32_t value = 0;
    EXPECT_TRUE(alg->getParam(11, &value));
    EXPECT_EQ(value, 2u);
    EXPECT_EQ(alg->currentAlg3d(), alg->pack_alg3d);
    EXPECT_EQ(planeSets->style(), 2);
    // The high byte 1 chooses the row algorithm and the low byte 3 its style. setParam keeps this
    // number as given; the refusal of principles belongs to the setter of the stored attribute.
    alg->setParam(11, true, 0x0103);
    EXPECT_TRUE(alg->getParam(11, &value));
    EXPECT_EQ(value, 0x0103u);
    EXPECT_EQ(alg->currentAlg3d(), alg->rows_alg3d);
    // A principle of 0 counts as off even when it is passed with true. Unlike for the unkept
    // numbers above, getParam then still writes the value, here 0, while returning false.
    alg->setParam(11, true, 0);
    EXPECT_FALSE(alg->getParam(11, &value));
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(planeSets->style(), 0);
    EXPECT_EQ(alg->currentAlg3d(), alg->pack_alg3d);
}

TEST_F(AlgParamTest, SpeedLevelsSetAndReadTheLimits) {
    // A new chain has the slowest limits.
    EXPECT_EQ(alg->speed(), 3);
    // speed() must recognise each level from the limits that setSpeed has written.
    for (int8_t level : {0, 1, 2, 3}) {
        EXPECT_TRUE(alg->setSpeed(level));
        EXPECT_EQ(alg->speed(), level);
        expectLevelRow(speedLevels[static_cast<size_t>(level)]);
    }
    EXPECT_EQ(combiner->maxIter(), 4294967295u);
    EXPECT_EQ(combiner->maxMultiIter(), 4294967295u);

    EXPECT_TRUE(alg->setSpeed(2));
    // Setting the time limit leaves level 2 recognised, whereas a different iteration limit makes
    // speed() answer 4, for limits that match no level.
    combiner->setMaxTime(5);
    EXPECT_EQ(alg->speed(), 2);
    combiner->setMaxIter(4);
    EXPECT_EQ(alg->speed(), 4);

    // Setting a level again puts all its limits back, so the 4 that follows is owed to the layer
    // limit alone.
    EXPECT_TRUE(alg->setSpeed(1));
    layers->stop_criteria = 31.0;
    EXPECT_EQ(alg->speed(), 4);

    // Levels it does not know change nothing.
    EXPECT_TRUE(alg->setSpeed(2));
    // A level is a row number in speedLevels, so -1 and 4 lie just outside its four rows and must
    // be refused before the table is read.
    for (int8_t level : {4, -1}) {
        EXPECT_FALSE(alg->setSpeed(level));
        expectLevelRow(speedLevels[2]);
    }

    // Without a row algorithm the other limits are still set.
    alg->rows_alg3d = nullptr;
    // The row algorithm is gone and rows with it, so expectLevelRow can't be used here; the level
    // and one combiner limit are checked instead.
    EXPECT_TRUE(alg->setSpeed(0));
    EXPECT_EQ(alg->speed(), 0);
    EXPECT_EQ(combiner->maxEnumeration(), 0u);
}

TEST_F(AlgParamTest, OtherCombinerKindHasNoLevel) {
    // From here on combiner must not be used, since the chain has let go of the object it points
    // to.
    alg->block_combiner = new BlockCombinerU;
    EXPECT_EQ(alg->speed(), 4);
    for (int8_t level : {0, 1, 2, 3})
        EXPECT_FALSE(alg->setSpeed(level));
    // setSpeed must refuse before it writes anything: the plane-set limit is still the one the
    // chain was made with, not that of some level tried in the loop.
    EXPECT_EQ(planeSets->stop_criteria, 1.0);
}

TEST_F(AlgParamTest, DefaultsPutBackEveryParameterButTheOverfall) {
    // The changes up to setDefaults move parameters away from their defaults, so that a parameter
    // the reset forgets shows up below.
    alg->setSpeed(2);
    alg->setParam(1, false, 0);
    alg->setParam(11, true, 0x0104);
    alg->setParam(13, false, 0);
    alg->setParam(17, true, 70);
    alg->setParam(21, false, 0);
    alg->setParam(22, true, 0);
    alg->setParam(5, false, 0);
    alg->setParam(6, true, 2);
    alg->setParam(9, true, 12);
    alg->setParam(8, true, 35);
    alg->setDefaults();

    // The defaults are not the state of a new object: they choose speed level 0, where a new chain
    // has level 3, and a door area of 500 instead of 1000.
    EXPECT_EQ(alg->speed(), 0);
    uint32_t value = 0;
    EXPECT_TRUE(alg->getParam(1, nullptr));
    EXPECT_FALSE(alg->getParam(11, &value));
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(alg->currentAlg3d(), alg->pack_alg3d);
    EXPECT_TRUE(alg->getParam(13, nullptr));
    EXPECT_TRUE(alg->getParam(17, &value));
    EXPECT_EQ(value, 500u);
    EXPECT_TRUE(alg->getParam(21, nullptr));
    EXPECT_FALSE(alg->getParam(22, nullptr));
    // Compaction is on by default, along axis 0, so a value of 0 doesn't mean off here; the
    // returned true tells the difference.
    EXPECT_TRUE(alg->getParam(5, &value));
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(alg->getParam(6, &value));
    EXPECT_EQ(value, 1u);
    EXPECT_FALSE(alg->getParam(9, nullptr));
    for (int8_t index : {2, 3, 4, 7, 12, 15, 16, 18, 19, 20})
        EXPECT_TRUE(alg->getParam(index, nullptr)) << int(index);
    // The overfall is the one parameter set above that the reset leaves alone, so the 35 is still
    // there.
    EXPECT_TRUE(alg->getParam(8, &value));
    EXPECT_EQ(value, 35u);
}

TEST_F(AlgParamTest, PackLogsTheSettingsFirstAndStopsAtTheDeadline) {
    alg->setSpeed(1);
    alg->setParam(11, true, 0x0104);
    alg->setParam(5, true, 1);
    alg->setParam(6, true, 2);
    alg->setParam(1, false, 0);
    const Ptr<RecordingLogger> logger(new RecordingLogger);
    alg->attached = logger;
    const Ptr<PackResult> result(new PackResult);
    // Even with no items and no vehicles the settings must be logged, ahead of all other lines.
    alg->pack(result, Ptr<ItemList>(new ItemList), Ptr<IListVehicle>(new VehicleList), nullptr);
    ASSERT_FALSE(logger->lines.empty());
    // The principle is printed as four hexadecimal digits, 0x0104 as 0104, and compaction as the
    // letter of its axis, where 1 gives y.
    EXPECT_EQ(logger->lines.front(),
              "M|AlgParam|Parameters: speed=1, princ=0104, tonnage=0, group=1, order=1, "
              "pallet=2, price=1, roof=1, compact=y, axles=1 .");

    logger->lines.clear();
    alg->startTime = 1;
    // 2 milliseconds is long past on the calendar clock. The deadline is checked before the
    // settings are logged, so the log stays empty.
    alg->deadline = 2;
    EXPECT_THROW(alg->pack(result, Ptr<ItemList>(new ItemList), Ptr<IListVehicle>(new VehicleList), nullptr),
                 DeadLineException);
    EXPECT_TRUE(logger->lines.empty());
}

TEST_F(AlgParamTest, ADeadlineReachedWhileCombiningStillAnswersAPlan) {
    // Three box kinds whose block search at speed level 2 takes some 230 of these clock seconds and
    // their packing about 5: a deadline of 100 seconds would end the run inside the search.
    const Ptr<ItemList> items(new ItemList);
    // There are 20 boxes of each kind, 60 in all. Together they fill about half the volume of the
    // container below, 15.5 of its 30.1 million units, so a plan with more than 40 of them is
    // within easy reach.
    items->push_back(plainItem("a", 108, 76, 30, 20));
    items->push_back(plainItem("b", 110, 43, 25, 20));
    items->push_back(plainItem("c", 92, 81, 55, 20));
    const Ptr<VehicleList> vehicles(new VehicleList);
    Ptr<IVehicle> container = createVehicle(0, nullptr);
    container->setSize(0, 587);
    container->setSize(1, 233);
    container->setSize(2, 220);
    container->setQuantity(1);
    vehicles->push_back(container);
    alg->setSpeed(2);

    // Must be in place before pack is called, since both the search and the final check of
    // calendarMillis go by it.
    WorkClock clock(1000, 1000);
    alg->startTime = 1000000;
    // Both times are in milliseconds: 1000 seconds for the start and 1100 for the deadline, which
    // gives the 100 seconds named above.
    alg->deadline = 1100000;
    const Ptr<PackResult> result(new PackResult);
    // In contrast to a deadline that has passed before the start, one that falls within the work
    // must not throw: the block search has to end early enough to leave time for packing.
    ASSERT_NO_THROW(alg->pack(result, items, vehicles, nullptr));
    EXPECT_GT(result->itemsQuantity(), 40u);
    EXPECT_LE(calendarMillis(), alg->deadline);
}

TEST_F(AlgParamTest, GenomeEntriesAreFoundInTheChain) {
    const Ptr<StorageData> planeSetEntry = alg->findAttribute("pack_alg3d");
    const Ptr<const StorageData> rowEntry = alg->findConstAttribute("rows_alg3d");
    ASSERT_TRUE(planeSetEntry && rowEntry);
    // The entry leads to the very object in the chain, not to a copy of it.
    EXPECT_EQ(planeSetEntry->getRootRef().get(), static_cast<Root*>(planeSets));
    EXPECT_EQ(rowEntry->getRootRef().get(), static_cast<Root*>(rows));
    // These lookups know the parts of the chain but not the stored attributes such as tonnage. The
    // whole name must match, so the beginning "pack_alg" finds nothing.
    EXPECT_FALSE(alg->findAttribute("tonnage"));
    EXPECT_FALSE(alg->findConstAttribute("pack_alg"));
    EXPECT_FALSE(alg->findConstAttribute("nothing"));

    // Plane-set genes, then row genes.
    ASSERT_GT(planeSets->genomSize(), 0u);
    ASSERT_GT(rows->genomSize(), 0u);
    // The gene numbers run on from one part to the next: with 10 plane-set genes, gene 10 of the
    // chain would be gene 0 of the row algorithm. Changing the order of the parts would give each
    // number another gene.
    EXPECT_EQ(alg->genomSize(), planeSets->genomSize() + rows->genomSize());
    EXPECT_EQ(alg->geneName(0), planeSets->geneName(0));
    EXPECT_EQ(alg->geneName(planeSets->genomSize()), rows->geneName(0));
}

TEST_F(AlgParamTest, CopyIsAnAlgParamWithCopiedParts) {
    alg->setSpeed(2);
    alg->setParam(22, true, 0);
    // Without a target the clone is a new object, and the Ptr takes hold of it.
    const Ptr<Root> made(alg->clone(nullptr, nullptr));
    auto* copy = dynamic_cast<AlgParam*>(made.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->typeId(), "AlgParam");
    EXPECT_EQ(copy->speed(), 2);
    EXPECT_TRUE(copy->getParam(22, nullptr));
    EXPECT_TRUE(copy->block_combiner && copy->pack_alg3d && copy->rows_alg3d);
    // The parts are copied too and not shared, so a change to the copy's limits can't reach the
    // original.
    EXPECT_NE(copy->block_combiner, alg->block_combiner);
    EXPECT_NE(copy->pack_alg3d, alg->pack_alg3d);
    EXPECT_NE(copy->rows_alg3d, alg->rows_alg3d);

    const Ptr<AlgParam> target(new AlgParam);
    CloneMap map;
    // With a target, clone fills that object and returns it instead of making another. The map
    // records the original's Root pointer with the copy's, so both sides are cast to Root before
    // they are compared.
    EXPECT_EQ(alg->clone(&map, target.get()), static_cast<Root*>(target.get()));
    EXPECT_EQ(map[static_cast<const Root*>(alg.get())], static_cast<Root*>(target.get()));
    EXPECT_EQ(target->speed(), 2);
}

} // namespace
