// The solution: readiness, options, the run and its failures, finishing, selection, add-pack
// preparation, recommendations, the stored form and the deep copy, over a stub packer.

#include "engine/task/InitZefa.h"
#include "framework/storage/StorageData.h"
#include "support/DocumentHelpers.h"
#include "support/FixedClock.h"
#include "support/LoadingCheck.h"
#include "support/SolutionFixtures.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Names come out in list order with duplicates kept, so a comparison also checks the order. The
// list itself must not be null.
std::vector<std::string> vehicleNames(const Ptr<VehicleList>& list) {
    std::vector<std::string> names;
    for (const Ptr<IVehicle>& v : *list)
        names.push_back(v->name());
    return names;
}

// Pallets of one size that differ by name only, so a test can tell whether their order was kept.
Ptr<IVehicle> namedPallet(const std::string& name) {
    Ptr<IVehicle> p(palletType(1200, 800, 150, 1800));
    p->setName(name);
    return p;
}

size_t linesStarting(const RecordingLogger& log, const std::string& prefix) {
    // rfind with start position 0 can match only at the beginning of the line, which makes it a
    // prefix test; the bool adds 0 or 1 to the count.
    size_t n = 0;
    for (const std::string& l : log.lines)
        n += l.rfind(prefix, 0) == 0;
    return n;
}

} // namespace

// Status is read here without any run. Items without a vehicle are not enough to be ready, but an
// already present result element makes up for the missing vehicle.
TEST(SolutionTest, ReadinessAndStatus) {
    Ptr<Solution> s(new Solution);
    s->alg = Ptr<StubPacker>(new StubPacker);
    EXPECT_EQ(s->status(), 0); // no items, no types
    s->task = taskOf({}, {cubes("a", 1)});
    EXPECT_FALSE(s->checkReady());
    s->push_back(Ptr<PackResultElement>(new PackResultElement));
    EXPECT_TRUE(s->checkReady());
    EXPECT_EQ(s->status(), 1);
}

TEST(SolutionTest, OptionWordsAreWholeAndCaseSensitive) {
    // The double blank and the unknown --debug=3 must not disturb the words around them.
    const SolutionOptions both = Solution::parseOptions("--recomm  --select --debug=3");
    EXPECT_TRUE(both.recomm && both.select && !both.addpack);
    // None of these counts: wrong case, two letters in one word, a longer word that merely begins
    // with --recomm, and two options run together.
    const SolutionOptions none = Solution::parseOptions("-R -rs --recommend -s-r");
    EXPECT_FALSE(none.recomm || none.select || none.addpack);
    // With -a alone both vehicles stay in the rest. With -s, as SelectionRules shows, only the
    // chosen one would be left there.
    Ptr<Solution> s = solutionOf(
        taskOf({boxVehicle("v", 2000, 1000, 1000), boxVehicle("w", 1000, 1000, 1000)}, {cubes("a", 1)}),
        "-a");
    s->run();
    EXPECT_EQ(s->status(), 3);
    EXPECT_EQ(s->rest->vehicles()->size(), 2u); // no selection
}

TEST(SolutionTest, RunFailures) {
    Ptr<RecordingLogger> log(new RecordingLogger);
    // This solution has an algorithm but no task, so run() ends with status 9 before it logs a
    // single line.
    Ptr<Solution> never(new Solution);
    never->alg = Ptr<StubPacker>(new StubPacker);
    never->attached = log;
    never->run();
    EXPECT_EQ(never->status(), 9);
    EXPECT_TRUE(log->lines.empty());

    struct Case {
        StubPacker::Fault fault;
        int32_t status;
        std::string line;
    };
    const Case cases[] = {
        {StubPacker::Fault::deadline, 11, "W|Solution_timeout|Solution was canceled by timeout."},
        {StubPacker::Fault::standard, 9,
         "E|Solution_exception|Solution was stoped by exception: packer broke."},
    };
    // Both faults are thrown inside the packer and absorbed by run(), which turns them into a
    // status and a log line. That line must be the last one, so nothing may be logged after it.
    for (const Case& c : cases) {
        Ptr<Solution> s = solutionOf(taskOf({boxVehicle("v", 1000, 1000, 1000)}, {cubes("a", 1)}));
        Ptr<RecordingLogger> own(new RecordingLogger);
        s->attached = own;
        packerOf(s)->fault = c.fault;
        s->run();
        EXPECT_EQ(s->status(), c.status);
        EXPECT_EQ(own->lines.back(), c.line);
    }
}

// Unlike the faults above, KBXTerminated is not absorbed by run(). The caller catches it and has
// to call markCanceled() itself, which gives status 7.
TEST(SolutionTest, ThreadStopLeavesTheRunAndMarksCanceled) {
    Ptr<Solution> s = solutionOf(taskOf({boxVehicle("v", 1000, 1000, 1000)}, {cubes("a", 1)}));
    Ptr<StoppingLogger> log(new StoppingLogger);
    s->attached = log;
    packerOf(s)->fault = StubPacker::Fault::stop;
    // The packer gets a plain pointer to the logger, so log has to outlive the run.
    packerOf(s)->stopper = log.get();
    // Without this flag a run that swallowed the stop would not be told apart from one that let it
    // through.
    bool left = false;
    try {
        s->run();
    } catch (const KBXTerminated&) {
        left = true;
        s->markCanceled();
    }
    EXPECT_TRUE(left);
    EXPECT_EQ(s->status(), 7);
}

TEST(SolutionTest, FreeVolumeAndTakeFrom) {
    Ptr<Solution> s = solutionOf(
        taskOf({boxVehicle("v", 3000, 1000, 1000), boxVehicle("spare", 1000, 1000, 1000)}, {cubes("a", 2)}));
    s->run();
    // The loaded vehicle has 3e9 and two cubes take 2e9, which leaves 1e9; the unused spare adds
    // its whole 1e9, times its quantity of one.
    EXPECT_DOUBLE_EQ(s->freeVolume(), 1e9 + 1e9 * 1.0);
    // 4294967295 stands for an unlimited quantity. With such a vehicle in the rest no finite
    // volume can be given, and -1.0 is returned instead.
    s->rest->vehicles()->front()->setQuantity(4294967295u);
    EXPECT_EQ(s->freeVolume(), -1.0);

    Ptr<Solution> other = solutionOf(taskOf({boxVehicle("v", 1000, 1000, 1000)}, {cubes("a", 1)}));
    other->run();
    other->user = "u";
    ASSERT_EQ(other->status(), 3);
    Ptr<Solution> here(new Solution);
    // takeFrom moves rather than copies: the elements, status and user pass over, and the source
    // is left empty with status 9 and no user.
    here->takeFrom(other);
    EXPECT_EQ(here->status(), 3);
    EXPECT_EQ(here->user, "u");
    EXPECT_EQ(here->size(), 1u);
    EXPECT_EQ(other->status(), 9);
    EXPECT_TRUE(other->empty());
    EXPECT_EQ(other->user, "");
}

// After a run the rest must hold vehicles and pallets in separate lists again, each in its given
// order. The second pass makes the packer throw, so the restoring cannot depend on a normal end of
// packing.
TEST(SolutionTest, FinishMovesPalletsBackInTheirOrderAlsoAfterAThrow) {
    for (StubPacker::Fault fault : {StubPacker::Fault::none, StubPacker::Fault::standard}) {
        Ptr<Solution> s =
            solutionOf(taskOf({boxVehicle("v1", 1000, 1000, 1000), boxVehicle("v2", 1000, 1000, 1000)},
                              {cubes("a", 1)}, {namedPallet("p1"), namedPallet("p2")}));
        packerOf(s)->fault = fault;
        s->run();
        EXPECT_EQ(vehicleNames(s->rest->vehicles()), (std::vector<std::string>{"v1", "v2"}));
        EXPECT_EQ(vehicleNames(s->rest->pallets()), (std::vector<std::string>{"p1", "p2"}));
    }
}

// The vehicle has room for three of the five cubes. At 300 each they weigh 900 of the tonnage of
// 1000, and no leftover is recorded; at 296.7 they weigh 890.1, and one is. With tonnage left out
// of account, the 300 case records a leftover too.
TEST(SolutionTest, LeftoverRecord) {
    struct Case {
        bool tonnage;
        double itemMass;
        int32_t leftover;
    };
    const Case cases[] = {{true, 300.0, 0}, {true, 296.7, 1}, {false, 300.0, 1}};
    for (const Case& c : cases) {
        Ptr<Solution> s = solutionOf(
            taskOf({boxVehicle("v", 3000, 1000, 1000, 1, 1000.0)}, {cubes("a", 5, 1000, c.itemMass)}));
        if (c.tonnage)
            packerOf(s)->params[1] = 1;
        s->run();
        const ResultQuality q = s->quality();
        EXPECT_EQ(q.count, 1);
        EXPECT_EQ(q.leftoverCount, c.leftover) << c.itemMass;
        EXPECT_GT(q.volumeQuality, 0.0);
        // A recorded leftover carries the same value as the volume quality; without one the
        // leftover quality stays 0.
        EXPECT_EQ(q.leftoverQuality, c.leftover ? q.volumeQuality : 0.0);
    }
}

// Two rows share one name, and the check must add them up: three pieces of "same" in the task
// against two that fit plus one left. Matching row by row is not what is asked.
TEST(SolutionTest, ResultCheckCountsByNameAndChecksPlacement) {
    Ptr<Solution> s =
        solutionOf(taskOf({boxVehicle("v", 2000, 1000, 1000)}, {cubes("same", 1), cubes("same", 2)}));
    s->run();
    EXPECT_EQ(s->status(), 3);
    EXPECT_TRUE(s->checkResult());

    // The option -r is set on purpose: a result that fails its check ends with status 10, and the
    // log must show one VALID stage but no RCMD stage, so no advice is built on a faulty loading.
    Ptr<Solution> broken = solutionOf(taskOf({boxVehicle("v", 2000, 1000, 1000)}, {cubes("a", 2)}), "-r");
    Ptr<RecordingLogger> log(new RecordingLogger);
    broken->attached = log;
    packerOf(broken)->fault = StubPacker::Fault::overlap;
    broken->run();
    EXPECT_EQ(broken->status(), 10);
    EXPECT_EQ(linesStarting(*log, "start|RCMD"), 0u);
    EXPECT_EQ(linesStarting(*log, "start|VALID"), 1u);
}

// A run's result is counted and weighed alike in vehicles and on pallets only: the pieces it carries and
// those left are the task's, and its loads lie within their tonnages while the algorithm weighs; a result
// that fails ends the run as failing the check.
TEST(SolutionTest, ARunsResultIsCountedAndWeighedInVehiclesAndOnPalletsOnly) {
    struct Case {
        const char* what;
        StubPacker::Fault fault;
        bool weighs;
        int32_t status;
    };
    // The last two rows use the same fault and differ only in the weighing switch, so the overload
    // fails the check only while the algorithm weighs.
    const Case cases[] = {
        {"as packed", StubPacker::Fault::none, true, solDone},
        {"a piece loaded and left", StubPacker::Fault::untaken, true, solCheckFailed},
        {"beyond the tonnage", StubPacker::Fault::heavy, true, solCheckFailed},
        {"beyond the tonnage, weighing switched off", StubPacker::Fault::heavy, false, solDone},
    };
    // Each case runs once with a container and once with an empty vehicle list and a single
    // pallet, because the check has to treat both kinds of load alike.
    for (const bool palletsOnly : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (palletsOnly ? ", pallets only" : ", a container"));
            const Ptr<IVehicle> pallet(palletType(1200, 800, 150, 1800));
            pallet->setTonnage(2.5);
            const Ptr<TaskSimple> task =
                palletsOnly ? taskOf({}, {cubes("a", 3, 100)}, {pallet})
                            : taskOf({boxVehicle("v", 3000, 1000, 1000, 2, 2.5)}, {cubes("a", 3, 100)});
            Ptr<Solution> s = solutionOf(task);
            packerOf(s)->fault = c.fault;
            // The switch is set on the packer itself, after the solution is built and before the
            // run that reads it.
            packerOf(s)->setParam(swTonnage, c.weighs, 0);
            s->run();
            EXPECT_EQ(s->status(), c.status);
            EXPECT_EQ(s->allPallets(), palletsOnly);
        }
}

// What a calculation stopped part way leaves: boxes placed as the result check places them, and no
// item loaded beyond the task's pieces of its name, whatever the rest holds.
TEST(SolutionTest, PartialResultCheckAsksPlacementAndNoMorePiecesThanTheTask) {
    struct Case {
        const char* what;
        StubPacker::Fault fault;
        // The task's pieces of each row once the run has loaded 1 + 2 pieces of "same".
        std::vector<uint32_t> given;
        bool sound;
    };
    // Three pieces of "same" are loaded. The task's rows give 1 + 2 = 3 and 5 + 2 = 7, which both
    // cover them, but 0 + 2 = 2 does not. The overlapping case has the right count and fails on
    // placement alone.
    const Case cases[] = {
        {"as loaded", StubPacker::Fault::none, {1, 2}, true},
        {"the task holds more, the rest none of them", StubPacker::Fault::none, {5, 2}, true},
        {"one piece beyond the task's of the name", StubPacker::Fault::none, {0, 2}, false},
        {"overlapping boxes", StubPacker::Fault::overlap, {1, 2}, false},
    };
    for (const Case& c : cases) {
        Ptr<Solution> s =
            solutionOf(taskOf({boxVehicle("v", 3000, 1000, 1000)}, {cubes("same", 1), cubes("same", 2)}));
        packerOf(s)->fault = c.fault;
        s->run();
        s->markCanceled();
        // The task's quantities are changed only after the run, so the loading stays the same
        // while the count it is compared with varies. Each given list has one number per task row,
        // which keeps the iterator within the list.
        auto row = s->task->items()->begin();
        for (const uint32_t pieces : c.given)
            (*row++)->setQuantity(pieces);
        EXPECT_EQ(s->checkPartialResult(), c.sound) << c.what;
        // readFault() must agree with the check: empty for a sound result, and some text for any
        // other.
        EXPECT_EQ(s->readFault().empty(), c.sound) << c.what;
    }
    // Without a task or an algorithm only an empty result passes.
    Ptr<Solution> s = solutionOf(taskOf({boxVehicle("v", 3000, 1000, 1000)}, {cubes("a", 1)}));
    s->run();
    s->task = nullptr;
    EXPECT_FALSE(s->checkPartialResult());
    // Once cleared there is nothing left to judge, so the same solution passes although its task
    // is still null.
    s->clear();
    EXPECT_TRUE(s->checkPartialResult());
}

// Under -s the candidates are compared by what they leave behind first, then by free volume. In
// "smaller free volume" both load two cubes, leaving 2e9 free in "big" and none in "fit". In "less
// left over" the first leaves four of five pieces and the second three.
TEST(SolutionTest, SelectionRules) {
    struct Case {
        std::string name;
        std::vector<Ptr<IVehicle>> vehicles;
        uint32_t pieces;
        std::string chosen;
    };
    const Case cases[] = {
        {"second loads all",
         {boxVehicle("small", 1000, 1000, 1000), boxVehicle("big", 3000, 1000, 1000)},
         2,
         "big"},
        {"smaller free volume",
         {boxVehicle("big", 4000, 1000, 1000), boxVehicle("fit", 2000, 1000, 1000)},
         2,
         "fit"},
        {"tie keeps the first",
         {boxVehicle("one", 2000, 1000, 1000), boxVehicle("two", 2000, 1000, 1000)},
         2,
         "one"},
        {"less left over",
         {boxVehicle("one", 1000, 1000, 1000), boxVehicle("two", 2000, 1000, 1000)},
         5,
         "two"},
        {"unlimited runs once",
         {boxVehicle("many", 1000, 1000, 1000, 4294967295u), boxVehicle("two", 2000, 1000, 1000)},
         5,
         "two"},
    };
    // The unlimited "many" could take all five pieces with five vehicles, but it is tried with
    // one, leaves four and loses to "two", which leaves three.
    for (const Case& c : cases) {
        Ptr<Solution> s = solutionOf(taskOf(c.vehicles, {cubes("a", c.pieces)}), "-s");
        s->run();
        ASSERT_FALSE(s->empty()) << c.name;
        EXPECT_EQ(s->size(), 1u) << c.name;
        EXPECT_EQ(s->front()->vehicle()->name(), c.chosen) << c.name;
        // Selection also narrows the rest to one vehicle entry; the entries not chosen are
        // dropped.
        ASSERT_EQ(s->rest->vehicles()->size(), 1u) << c.name;
    }
    // One entry offers nothing to choose from, so -s does not limit the run to a single vehicle:
    // two of its three are used, one for each cube.
    Ptr<Solution> single =
        solutionOf(taskOf({boxVehicle("only", 1000, 1000, 1000, 3)}, {cubes("a", 2)}), "-s");
    single->run();
    EXPECT_EQ(single->size(), 2u);
    EXPECT_EQ(single->status(), 3);
}

TEST(SolutionTest, RecommendationMeasureAndStatus) {
    Ptr<Solution> s(new Solution(-5, 5));
    s->alg = Ptr<StubPacker>(new StubPacker);
    s->task = taskOf({}, {});
    // The same unlimited vehicle is both loaded and in the rest, so neither volume nor tonnage
    // gives a finite measure. recommend() must then leave the status and the existing entry
    // untouched.
    const Ptr<IVehicle> unlimited = boxVehicle("v", 1000, 1000, 1000, 4294967295u);
    s->rest = taskOf({unlimited}, {});
    s->push_back(loadedElement(unlimited, {}));
    s->recommendations.push_back(Solution::Recom("x\t+3"));
    s->recommend(); // both free measures unknown
    EXPECT_EQ(s->status_value, 0);
    EXPECT_EQ(s->recommendations.size(), 1u);

    Ptr<ItemType> big(new ItemType), small(new ItemType);
    // The two types differ on axis 0 only, 8 against 10, so the small one fits within the big one
    // on each axis. Filtering leaves one entry of the two.
    for (uint16_t a = 0; a < 3; ++a) {
        big->size_value[a] = 10;
        small->size_value[a] = a == 0 ? 8 : 10;
    }
    s->recommendations = {Solution::Recom(Ptr<IItemType>(big), 1, 1, nullptr),
                          Solution::Recom(Ptr<IItemType>(small), 2, 1, nullptr)};
    EXPECT_EQ(s->filterRecommendations(), 1);
    EXPECT_EQ(s->recommendations.size(), 1u);

    // Negative entries take precedence: -2 and -1 add up to -3, and the +7 is ignored. With
    // positive entries only, +3 and +4 give 3, as 7 / 2 does in whole numbers.
    s->recommendations = {Solution::Recom("a\t-2"), Solution::Recom("b\t+7"), Solution::Recom("c\t-1")};
    EXPECT_EQ(s->averageRecommendation(), -3);
    s->recommendations = {Solution::Recom("a\t+3"), Solution::Recom("b\t+4")};
    EXPECT_EQ(s->averageRecommendation(), 3);
}

// One cube A fills the vehicle, so two A and all four B stay behind. Pieces left over become
// negative quantities, one entry per item, in the order of the task.
TEST(SolutionTest, OverloadRecommendsTakingOut) {
    Ptr<Solution> s =
        solutionOf(taskOf({boxVehicle("v", 1000, 1000, 1000)}, {cubes("A", 3), cubes("B", 4, 500)}), "-r");
    s->run();
    EXPECT_EQ(s->status(), 5);
    ASSERT_EQ(s->recommendations.size(), 2u);
    EXPECT_EQ(s->recommendations.front().name, "A");
    EXPECT_EQ(s->recommendations.front().quantity, -2);
    EXPECT_EQ(s->recommendations.back().quantity, -4);
}

TEST(SolutionTest, UnderloadRecommendsAddingProvedByTrials) {
    // Both values of this parameter must lead to the same advice. Two cubes occupy 2000 of the
    // 5000 length, so three more fit and +3 is expected.
    for (uint32_t principle : {0u, 0x100u}) {
        Ptr<Solution> s = solutionOf(taskOf({boxVehicle("v", 5000, 1000, 1000)}, {cubes("A", 2)}), "-r");
        packerOf(s)->params[11] = principle;
        s->task->setName("T");
        s->run();
        EXPECT_EQ(s->status(), 6) << principle;
        ASSERT_EQ(s->recommendations.size(), 1u) << principle;
        const Solution::Recom& r = s->recommendations.front();
        EXPECT_EQ(r.id, "0001");
        EXPECT_EQ(r.quantity, 3) << principle;
        // An added quantity comes with the trial solution that proved it; the lines below
        // dereference it. The trial's task is named after the plan's, with the quantity and the
        // item appended.
        ASSERT_TRUE(r.solution);
        EXPECT_EQ(r.solution->task->name(), "T + 3 A");
        // Every trial packed without compaction.
        EXPECT_EQ(packerOf(r.solution)->setCalls.front(), (std::pair<int8_t, uint32_t>{5, 3}));
    }
}

TEST(SolutionTest, ATrialThatFailsItsResultCheckRecommendsNothing) {
    // The trials stand their extra pieces all in one place; the plan itself is sound.
    for (uint32_t principle : {0u, 0x100u}) {
        Ptr<Solution> s = solutionOf(taskOf({boxVehicle("v", 5000, 1000, 1000)}, {cubes("A", 2)}), "-r");
        packerOf(s)->params[11] = principle;
        // This fault spoils the trials only. The plan and both parameter values are those of the
        // test before, where a sound trial gave +3 and status 6; here the advice is dropped
        // instead.
        packerOf(s)->fault = StubPacker::Fault::overlapStubs;
        s->run();
        EXPECT_EQ(s->status(), solSuccess) << principle;
        EXPECT_TRUE(s->recommendations.empty()) << principle;
    }
}

TEST(SolutionTest, UnlimitedVehiclesStopProbingAtTheSizeLimit) {
    // The loaded vehicle has 60 kg left for pieces of 10 kg; the unused spare is unlimited, so every trial
    // fits and only the size limit ends the probing.
    Ptr<Solution> s = solutionOf(taskOf({boxVehicle("first", 5000, 1000, 1000, 1, 80.0),
                                         boxVehicle("spare", 1000, 1000, 1000, 4294967295u)},
                                        {cubes("A", 2, 1000, 10.0)}),
                                 "-r");
    // The tonnage has to count here, otherwise the weight left would not limit anything.
    packerOf(s)->params[1] = 1;
    packerOf(s)->params[11] = 0x100;
    s->run();
    EXPECT_EQ(s->freeVolume(), -1.0);
    ASSERT_EQ(s->recommendations.size(), 1u);
    // By volume the first vehicle has room for just three more cubes. The 6 comes from weight: 80
    // less 2 x 10 leaves 60, and 60 / 10 = 6.
    EXPECT_EQ(s->recommendations.front().quantity, 6);
}

TEST(SolutionTest, AddPack) {
    struct Case {
        std::string before, after;
    };
    // The option is appended after a blank, even to an empty string, which gives " -a". If it is
    // already there, in the long form too, the string stays as it was.
    for (const Case& c : {Case{"", " -a"}, Case{"-r", "-r -a"}, Case{"--addpack", "--addpack"}}) {
        Ptr<Solution> s(new Solution);
        s->options = c.before;
        s->addPack(taskOf({}, {}));
        EXPECT_EQ(s->options, c.after);
    }

    Ptr<Solution> fresh(new Solution);
    fresh->alg = Ptr<StubPacker>(new StubPacker);
    fresh->task = taskOf({}, {cubes("old", 1)});
    // Nothing has been packed yet, so addPack returns false and only merges the new rows into the
    // present task. The status checked below is the task's, not the solution's.
    EXPECT_FALSE(fresh->addPack(taskOf({boxVehicle("v", 1, 1, 1)}, {cubes("new", 2)})));
    EXPECT_EQ(fresh->task->items()->size(), 2u);
    EXPECT_EQ(fresh->task->status(), 3);

    // Two cubes in a length of 3000 leave room for exactly one more, which the added piece takes
    // further down.
    Ptr<Solution> s = solutionOf(taskOf({boxVehicle("v", 3000, 1000, 1000)}, {cubes("old", 2)}));
    s->run();
    const ZEFA::DateTime before = s->task->createTime();
    // Puts the clock an hour ahead, so the time taken by addPack differs from the first one even
    // if both runs happen at the same moment. The clock stays fixed to the end of the test.
    testsupport::FixedClock later(before.toTime() + 3600);
    EXPECT_TRUE(s->addPack(taskOf({boxVehicle("w", 1000, 1000, 1000)}, {cubes("new", 1)})));
    // The task of the added run carries that run's time.
    EXPECT_NE(s->task->createTime(), before);
    EXPECT_EQ(s->task->createTime(), s->task->confirmTime());
    EXPECT_EQ(s->size(), 1u);
    // The loaded row is kept in the rest with quantity 0, ahead of the new row, rather than being
    // removed.
    ASSERT_EQ(s->rest->items()->size(), 2u);
    EXPECT_EQ(s->rest->items()->front()->quantity(), 0u);
    EXPECT_EQ(s->rest->items()->back()->name(), "new");
    EXPECT_EQ(s->rest->items()->back()->quantity(), 1u);
    EXPECT_EQ(s->task->items()->front()->quantity(), 2u); // the loaded count
    s->run(); // the new piece goes into the vehicle already loaded
    EXPECT_EQ(s->status(), 3);
    EXPECT_EQ(s->size(), 1u);
    EXPECT_EQ(s->rest->items()->availableQuantity(), 0u);

    Ptr<Solution> noVehicles = solutionOf(taskOf({boxVehicle("v", 1000, 1000, 1000)}, {cubes("old", 1)}));
    noVehicles->run();
    Ptr<TaskSimple> other = taskOf({}, {cubes("new", 1)});
    // A null vehicle list is not the same as an empty one: addPack accepts it and passes it on to
    // the rest, and the next run then ends with status 9.
    other->setVehicles(nullptr);
    EXPECT_TRUE(noVehicles->addPack(other));
    EXPECT_FALSE(noVehicles->rest->vehicles());
    noVehicles->run();
    EXPECT_EQ(noVehicles->status(), 9);
}

TEST(SolutionTest, StoredForm) {
    Ptr<Solution> s(new Solution);
    // The node checks the class before it stores a reference: a task is refused as the algorithm
    // but accepted as the rest, where the very same object is kept.
    EXPECT_FALSE(s->findStorageData("alg")->writeRootRef(Ptr<ZEFA::Root>(new TaskSimple)));
    Ptr<TaskSimple> rest(new TaskSimple);
    EXPECT_TRUE(s->findStorageData("rest")->writeRootRef(Ptr<ZEFA::Root>(rest)));
    EXPECT_TRUE(isSameObject(s->rest, rest));
    EXPECT_TRUE(s->findStorageData("work_time"));
    // Status cannot be found by name in the chain, whereas the working time can.
    EXPECT_FALSE(s->findStorageData("status"));

    s->recommendations = {Solution::Recom("0001\tA\t+3"), Solution::Recom("0002\tB\t-2")};
    const std::string text = s->getRecommend();
    // Fields are separated by tabs and each record ends with an empty line.
    EXPECT_EQ(text, "0001\tA\t+3\n\n0002\tB\t-2\n\n");
    Ptr<Solution> back(new Solution);
    // An entry that must disappear: writing the text replaces the list, so two entries are
    // expected, not three.
    back->recommendations = {Solution::Recom("x\t+1")};
    EXPECT_TRUE(back->findStorageData("recommend")->writeString(text));
    ASSERT_EQ(back->recommendations.size(), 2u);
    EXPECT_EQ(back->recommendations.back().quantity, -2);
    // An entry with quantity 0 advises nothing and is skipped. The list still gets replaced, so it
    // ends up empty.
    EXPECT_TRUE(back->setRecommend("0001\tA\t0\n"));
    EXPECT_TRUE(back->recommendations.empty());
}

TEST(SolutionTest, DocumentRoundTripAndCopy) {
    Ptr<Solution> s = solutionOf(taskOf({boxVehicle("v", 3000, 1000, 1000)}, {cubes("a", 2)}), "-r");
    s->run();
    // Task and rest are made one object so that the copy below can show whether sharing survives.
    s->task = s->rest;
    // The entry refers to an item type and a nested solution, the two references the copy is
    // expected to drop.
    s->recommendations = {Solution::Recom(s->rest->itemTypes()->front(), 1, 2, Ptr<Solution>(new Solution))};
    const std::string xml = writeXmlText(s.get());
    Ptr<Solution> read(new Solution);
    readXmlText(xml, read.get());
    EXPECT_EQ(read->status(), s->status());
    // The quality is not part of the document: the solution was run, yet the one read back has
    // zeros, while status and options return.
    EXPECT_EQ(read->quality().count, 0);
    EXPECT_EQ(read->quality().volumeQuality, 0.0);
    EXPECT_EQ(read->options, "-r");

    ZEFA::CloneMap map;
    Ptr<Solution> copy(ZEFA::cloneAs<Solution>(s.get(), &map));
    // The clone map pairs each source with its copy, so an object reached twice is copied once.
    // Task and rest of the copy are again one object, but not the source's.
    EXPECT_TRUE(isSameObject(copy->task, copy->rest));
    EXPECT_FALSE(isSameObject(copy->task, s->task));
    EXPECT_EQ(map[s.get()], static_cast<ZEFA::Root*>(copy.get()));
    ASSERT_EQ(copy->recommendations.size(), s->recommendations.size());
    EXPECT_FALSE(copy->recommendations.front().solution);
    EXPECT_FALSE(copy->recommendations.front().itemType);
}

TEST(SolutionTest, BoundsDecideTheRecommendationStatus) {
    struct Case {
        int32_t low, high, status;
    };
    // Three pieces are left over: the measure is -3.
    for (const Case& c : {Case{-5, 5, 4}, Case{5, 2, 5}, Case{0, 0, 5}, Case{-3, -3, 4}}) {
        Ptr<Solution> s = solutionOf(taskOf({boxVehicle("v", 1000, 1000, 1000)}, {cubes("A", 4)}), "-r");
        s->successMin = c.low;
        s->successMax = c.high;
        s->run();
        EXPECT_EQ(s->status(), c.status) << c.low << " " << c.high;
    }
}

TEST(SolutionTest, SizeLimitBeyond32BitsIsNoLimit) {
    // 1 mm cubes in 3 m³ of free space: the quotient does not fit 32 bits, so no trial is made.
    Ptr<Solution> s = solutionOf(taskOf({boxVehicle("v", 5000, 1000, 1000)}, {cubes("A", 2, 1)}), "-r");
    s->run();
    // The vehicle's 5000000000 less the two cubes leaves 4999999998, above the 32-bit maximum of
    // 4294967295. Without a trial there is no proved quantity, so the list stays empty and the
    // status is 4.
    EXPECT_EQ(s->status(), 4);
    EXPECT_TRUE(s->recommendations.empty());
}

// The whole calculation with the default algorithm made by name: every loaded box inside the
// container, no overlap (the result check and an independent judge), and loaded plus left pieces adding
// up.
TEST(SolutionTest, DefaultAlgorithmLoadsAContainer) {
    // Must come first: the solution's constructor makes its algorithm by type name, which needs
    // the types registered.
    ZEFA::initZEFA();
    Ptr<TaskSimple> task = taskOf({boxVehicle("c", 6000, 2400, 2400)},
                                  {cubes("big", 30, 1000, 5.0), cubes("small", 40, 400, 1.0)});
    Ptr<Solution> s(new Solution(0, 0));
    ASSERT_TRUE(s->alg);
    s->alg->setDefaults();
    s->task = task;
    s->prepare();
    s->run();
    EXPECT_EQ(s->status(), 3);
    EXPECT_TRUE(s->checkResult());
    ASSERT_FALSE(s->empty());
    for (const Ptr<PackResultElement>& element : *s)
        EXPECT_EQ(loadingFaults(*element), noFaults) << element->name();
    // The counts of the first element are enough, since the task has a single container.
    const ItemQMap loaded = s->front()->placedItemQMap();
    uint32_t big = 0, small = 0;
    for (const auto& [item, n] : loaded)
        (item->name() == "big" ? big : small) += n;
    // Most of the container is used: 24 big cubes would fill 70 % of it.
    EXPECT_GE(big * 1.0 + small * 0.064, 0.6 * 6.0 * 2.4 * 2.4) << big << " " << small;
    EXPECT_GT(big, 0u);
    uint32_t left = 0;
    for (const Ptr<IItem>& item : *s->rest->items())
        left += item->quantity();
    // Pieces are neither lost nor doubled: 30 big and 40 small make 70, whether loaded or left.
    EXPECT_EQ(big + small + left, 70u);
}
