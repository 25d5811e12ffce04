// The packer's genetic tester: its random test cases, the score formula, one scored run with the test put
// back, a passed deadline, and the tests it cannot run.

#include "engine/tuning/KubrixTester.h"
#include "engine/algorithms/facade/AlgParam.h"
#include "engine/model/vehicles/Vehicle.h"
#include "framework/util/Random.h"
#include "support/FixedClock.h"
#include "support/TempDir.h"
#include "support/TuningFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace testsupport;

namespace {

// A ready test case with its tester, logger and packer. The items a and b are also kept as
// members, so that a test can check that the very same objects are in the list after a run.
struct TesterRun {
    Ptr<KubrixTester> tester{new KubrixTester};
    Ptr<DepthLogger> log{new DepthLogger};
    Ptr<TakingPacker> packer{new TakingPacker};
    Ptr<KubrixTest> test{new KubrixTest};
    Ptr<Item3dImpl> a{new Item3dImpl("a", 1000, 1000, 1000, 5)};
    Ptr<Item3dImpl> b{new Item3dImpl("b", 500, 500, 500, 4)};

    TesterRun() {
        tester->attached = log;
        // The vehicle has room for exactly two of the 1000 mm cubes. Its quantity of 3 is checked
        // again after the run.
        test->veh = Ptr<IVehicle>(new Vehicle("veh", 2000, 1000, 1000, 3, -1.0));
        test->ilist = Ptr<ItemList>(new ItemList);
        test->ilist->push_back(Ptr<IItem>(a.get()));
        test->ilist->push_back(Ptr<IItem>(b.get()));
    }
    double run(const char* file = "") {
        return tester->runTest(Ptr<ZEFA::GEN::IGenTest>(test.get()), Ptr<ZEFA::GEN::IGenomable>(packer.get()),
                               file);
    }
    // The test holds its own items again, with their quantities, and the vehicle its quantity.
    void expectRestored() const {
        // ASSERT in this helper leaves only the helper, not the test that called it. It keeps
        // front and back from being used on an empty list.
        ASSERT_EQ(test->ilist->size(), 2u);
        // Pointers are compared, so equal copies put in place of the items would fail.
        EXPECT_EQ(test->ilist->front().get(), static_cast<IItem*>(a.get()));
        EXPECT_EQ(test->ilist->back().get(), static_cast<IItem*>(b.get()));
        EXPECT_EQ(a->quantity(), 5u);
        EXPECT_EQ(b->quantity(), 4u);
        EXPECT_EQ(test->veh->quantity(), 3u);
    }
};

// Covers names, sides and quantities, so equal text means that two lists hold the same items in
// the same order.
std::string itemsText(const Ptr<ItemList>& list) {
    std::string text;
    for (const Ptr<IItem>& item : *list)
        text += item->name() + ":" + std::to_string(item->size(0)) + "x" + std::to_string(item->size(1)) +
                "x" + std::to_string(item->size(2)) + "*" + std::to_string(item->quantity()) + " ";
    return text;
}

} // namespace

// The figures fit (3 + 7 * volume)^4 / log10(10 + time). A volume of 0.5 gives 6.5^4 = 1785.0625,
// halved at 90 s because log10(100) = 2. A volume of 0 still gives 3^4 = 81, and a negative time
// gives 0.
TEST(KubrixTesterTest, QualityFormula) {
    const struct {
        double volume, time, quality;
    } cases[] = {{1.0, 0.0, 10000.0},    {0.0, 0.0, 81.0},          {0.8, 0.0, 5470.0816},
                 {0.5, 90.0, 892.53125}, {1.0, 990.0, 10000.0 / 3}, {1.0, -0.5, 0.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(KubrixTester::testQuality(c.volume, c.time), c.quality, 1e-6)
            << c.volume << " " << c.time;
}

TEST(KubrixTesterTest, RandomTestsFollowTheirRanges) {
    Ptr<KubrixTester> tester(new KubrixTester);
    EXPECT_FALSE(tester->genomable());
    EXPECT_EQ(tester->description(), "");
    ZEFA::setRandomState(20261217);
    // All three tests have an empty label and all three are kept, so this selection does not drop
    // equal labels.
    const std::list<Ptr<ZEFA::GEN::IGenTest>> tests = tester->selectTests(3);
    ASSERT_EQ(tests.size(), 3u);
    // The same state makes the same tests again, one by one in that order.
    ZEFA::setRandomState(20261217);
    for (const Ptr<ZEFA::GEN::IGenTest>& made : tests) {
        auto* test = dynamic_cast<KubrixTest*>(made.get());
        ASSERT_TRUE(test);
        // The tests are made again from the running random sequence. Another draw anywhere in this
        // loop would shift it and break the comparison.
        const Ptr<KubrixTest> again = ZEFA::ptr_cast<KubrixTest>(tester->newTest());
        ASSERT_TRUE(again);
        EXPECT_EQ(itemsText(test->ilist), itemsText(again->ilist));
        EXPECT_EQ(test->label(), "");

        const Ptr<IVehicle>& v = test->veh;
        EXPECT_EQ(v->name(), "veh");
        for (uint16_t axis = 0; axis < 3; ++axis)
            EXPECT_EQ(v->size(axis), again->veh->size(axis));
        EXPECT_TRUE(v->size(0) >= 9000 && v->size(0) <= 11000 && v->size(0) % 100 == 0) << v->size(0);
        EXPECT_TRUE(v->size(1) >= 2000 && v->size(1) <= 4000 && v->size(1) % 100 == 0) << v->size(1);
        EXPECT_TRUE(v->size(2) >= 1500 && v->size(2) <= 2500 && v->size(2) % 50 == 0) << v->size(2);
        EXPECT_EQ(v->quantity(), 1u);
        EXPECT_EQ(v->tonnage(), -1.0);

        // The loop below asks for the last item, which an empty list does not have.
        ASSERT_FALSE(test->ilist->empty());
        int n = 0;
        double withoutLast = 0.0;
        for (const Ptr<IItem>& item : *test->ilist) {
            char name[16];
            std::snprintf(name, sizeof name, "i%02d", n++);
            EXPECT_EQ(item->name(), name);
            EXPECT_TRUE(item->quantity() >= 1 && item->quantity() <= 100);
            const uint32_t most[3] = {1040, 1540, 2040};
            for (uint16_t axis = 0; axis < 3; ++axis)
                EXPECT_TRUE(item->size(axis) >= 1 && item->size(axis) <= most[axis]) << item->size(axis);
            // The volume is summed in double: the largest item, 1040 x 1540 x 2040, is about
            // 3.27e9 and would pass 32 bits when multiplied by its quantity.
            if (item != test->ilist->back())
                withoutLast += double(item->size(0)) * item->size(1) * item->size(2) * item->quantity();
        }
        // Together the two checks say that items are added until their volume reaches that of the
        // vehicle, and that the last one is what reached it.
        EXPECT_GE(test->ilist->totalVolume(), double(v->volume()));
        EXPECT_LT(withoutLast, double(v->volume()));
    }
}

TEST(KubrixTesterTest, ScoresARunAndPutsTheTestBack) {
    TempDir dir;
    TesterRun run;
    // A full vehicle in 0 s gives (3 + 7)^4 = 10000. A file name is passed, yet the directory must
    // still be empty afterwards.
    EXPECT_DOUBLE_EQ(run.run(dir.file("result.kbx").c_str()), 10000.0);
    run.expectRestored();
    EXPECT_EQ(run.packer->packs, 1);
    EXPECT_TRUE(dir.entries().empty());
    // Two cubes of 1000 mm taken out of 5 cubes and 4 of 500 mm: 3.5 of 5.5 m³ are left.
    const std::vector<std::string> expected{"start|KBX_GEN_ALG", "start|inner", "finish", "finish",
                                            "M|KBX_Optimization_alg|KBX: qual res: (9/2 itm) => (1 itm, 1.00 "
                                            "vol, 0.64 rst, 0.000 tim, 10000.000 res)."};
    // 9/2 stands for nine pieces in two list entries, and 3.5 / 5.5 = 0.636 is printed as 0.64.
    // Both started levels are finished before the result line is written.
    EXPECT_EQ(run.log->lines, expected);
    // The packer worked under the tester's logger and is handed back.
    EXPECT_FALSE(run.packer->attached);
}

TEST(KubrixTesterTest, FailuresOfThePacker) {
    TesterRun broken;
    broken.packer->fault = TakingPacker::Fault::standard;
    // An ordinary exception passes through to the caller, and no result line is logged for that
    // run.
    EXPECT_THROW(broken.run(), std::runtime_error);
    EXPECT_EQ(broken.log->count("M", "KBX_Optimization_alg"), 0u);

    TesterRun late;
    // The logger starts two levels deep. After the deadline the tester has to bring it back to
    // exactly that depth, whatever the packer left open.
    late.log->depth = 2;
    late.packer->fault = TakingPacker::Fault::deadline;
    // The score is 0 because of the deadline itself: for volume 0 and 7 s the formula would still
    // give 81 / log10(17), about 66.
    EXPECT_EQ(late.run(), 0.0);
    late.expectRestored();
    EXPECT_EQ(late.log->depth, 2u);
    // Only the last three lines are fixed: the depth put back, the warning and the result line, in
    // that order.
    const std::vector<std::string> tail(late.log->lines.end() - 3, late.log->lines.end());
    const std::vector<std::string> expected{"depth|2",
                                            "W|GEN_test_deadline|dead line was arrived, qulity of test = 0",
                                            "M|KBX_Optimization_alg|KBX: qual res: (9/2 itm) => (0 itm, 0.00 "
                                            "vol, 0.64 rst, 7.000 tim, 0.000 res)."};
    EXPECT_EQ(tail, expected);
}

TEST(KubrixTesterTest, TestsItCannotRunScoreZeroUnpacked) {
    const std::string warning = "W|GEN_test_invalid|test can't be run, quality of test = 0";
    // Each fault gets a new run, so the log and the count of packs start empty.
    for (int fault = 0; fault < 4; ++fault) {
        TesterRun run;
        Ptr<ZEFA::GEN::IGenTest> test(run.test.get());
        Ptr<ZEFA::GEN::IGenomable> subject(run.packer.get());
        // A test of another class that is no KubrixTest.
        if (fault == 0)
            test = Ptr<ZEFA::GEN::IGenTest>(new LabelTest("other"));
        // A subject that can be tuned but is no packer.
        if (fault == 1)
            subject = Ptr<ZEFA::GEN::IGenomable>(new ZEFA::GEN::GenomableList);
        // The test passed on is the same object as run.test, so emptying its field here still
        // reaches the tester.
        if (fault == 2)
            run.test->veh = nullptr;
        if (fault == 3)
            run.test->ilist = nullptr;
        EXPECT_EQ(run.tester->runTest(test, subject, nullptr), 0.0) << fault;
        EXPECT_EQ(run.packer->packs, 0) << fault;
        // The whole log is compared, so neither a started level nor a result line may appear
        // beside the warning.
        EXPECT_EQ(run.log->lines, std::vector<std::string>{warning}) << fault;
    }
}

TEST(KubrixTesterTest, EmptyItemListLeavesNoRest) {
    TesterRun run;
    // With no items there is no volume to divide by, and the rest has to come out as 0.00. The
    // packer is still called once.
    run.test->ilist->clear();
    EXPECT_DOUBLE_EQ(run.run(), 10000.0);
    EXPECT_EQ(run.packer->packs, 1);
    EXPECT_EQ(run.log->lines.back(), "M|KBX_Optimization_alg|KBX: qual res: (0/0 itm) => (1 itm, 1.00 vol, "
                                     "0.00 rst, 0.000 tim, 10000.000 res).");
    EXPECT_EQ(run.test->veh->quantity(), 3u);
}

// With the real packer: eight of ten cubes of 500 mm fill a vehicle of 1000 mm, so its line says 8 pieces
// packed, the vehicle full, a fifth of the volume left, and the score of a full load in 0 s.
TEST(KubrixTesterTest, FiguresOfARealRunAgreeWithItsPlan) {
    ensureTuningTypes();
    // With the clock standing still the run takes 0 s, so the score depends on the load alone and
    // can be compared with 10000.
    FixedClock clock(1700000000);
    Ptr<KubrixTester> tester(new KubrixTester);
    Ptr<RecordingLogger> log(new RecordingLogger);
    tester->attached = log;
    Ptr<KubrixTest> test(new KubrixTest);
    test->veh = Ptr<IVehicle>(new Vehicle("veh", 1000, 1000, 1000, 1, -1.0));
    test->ilist = Ptr<ItemList>(new ItemList);
    // Ten cubes of 0.125 m³ are 1.25 m³; eight fill the vehicle, and the two left are 0.25 / 1.25
    // = 0.20 of the volume.
    test->ilist->push_back(Ptr<IItem>(new Item3dImpl("c", 500, 500, 500, 10)));
    Ptr<AlgParam> alg(new AlgParam);
    alg->setDefaults();
    const double quality =
        tester->runTest(Ptr<ZEFA::GEN::IGenTest>(test.get()), Ptr<ZEFA::GEN::IGenomable>(alg.get()), "");
    EXPECT_DOUBLE_EQ(quality, 10000.0);
    ASSERT_FALSE(log->lines.empty());
    EXPECT_EQ(log->lines.back(),
              "M|KBX_Optimization_alg|KBX: qual res: (10/1 itm) => (8 itm, 1.00 vol, 0.20 rst, "
              "0.000 tim, 10000.000 res).");
    // Eight pieces were packed, but the test's own item must show its full quantity again, so the
    // test can be run another time.
    EXPECT_EQ(test->ilist->front()->quantity(), 10u);
}
