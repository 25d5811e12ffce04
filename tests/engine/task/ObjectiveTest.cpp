/*
 * Exercises the Objective container from construction through storage: the task, algorithm and
 * defaults it starts with, the pallets, items, solutions and reports it hands out, and the
 * copying, merging, saving and loading of its parts. Many checks compare pointers as well as
 * values, because the container shares objects in some operations and clones them in others.
 * Objects it creates are not in its lists until the caller adds them. The tests on the fixture
 * need the registered types, while one test outside it needs them absent.
 */
#include "engine/task/Objective.h"
#include "engine/model/creator/KbxCreator.h"
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "framework/documents/XML.h"
#include "support/FixedClock.h"
#include "support/ObjectiveFixtures.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

class ObjectiveTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture. Creation by type name, as in
    // createKbxObject("Objective"), and the default "AlgParam" algorithm depend on this
    // registration.
    void SetUp() override { registerObjectiveTestTypes(); }

    static Ptr<IVehicle> lorry(const std::string& name) {
        Ptr<IVehicle> v = createVehicle(1, nullptr);
        v->setName(name);
        v->setQuantity(1);
        return v;
    }
    // A prepared calculation, as a task stores one.
    static Ptr<Solution> storedSolution(const std::string& name) {
        Ptr<Solution> s(new Solution);
        s->user = name;
        s->prepare();
        return s;
    }
    static std::string solutionUser(const Ptr<IStorage>& entry) {
        auto* s = dynamic_cast<Solution*>(entry.get());
        return s ? s->user : "<none>";
    }
};

TEST_F(ObjectiveTest, NewContainerIsEmptyWithDefaultAlgorithm) {
    Ptr<Objective> o(new Objective);
    EXPECT_TRUE(o->isEmpty());
    ASSERT_TRUE(o->vehicles() && o->pallets() && o->items());
    EXPECT_TRUE(o->vehicles()->empty() && o->pallets()->empty() && o->items()->empty());
    // Both lists hold IVehicle pointers, so one list serving both roles would pass the emptiness
    // checks above; pallets would then turn up among the vehicles.
    EXPECT_NE(o->vehicles(), o->pallets());
    EXPECT_FALSE(o->tsk->itemTypes());
    ASSERT_TRUE(o->alg);
    EXPECT_EQ(o->alg->typeId(), "AlgParam");
    EXPECT_EQ(o->speed(), 0);
    EXPECT_EQ(createKbxObject("Objective")->typeId(), "Objective");

    // A stored solution alone makes the container non-empty, although its three lists still hold
    // nothing.
    o->addSolution(storedSolution("a"));
    EXPECT_FALSE(o->isEmpty());
}

TEST_F(ObjectiveTest, DefaultNamesValuesAndColours) {
    Ptr<Objective> o(new Objective);
    Ptr<PalletVehicle> first = o->newPallet();
    EXPECT_EQ(first->name(), "pal01");
    // The quantity is the largest uint32_t, 4294967295, the figure the pallet stock tests pass as
    // an unlimited stock.
    EXPECT_EQ(first->quantity(), uint32_t(-1));
    EXPECT_EQ(first->tonnage(), -1.0);
    EXPECT_TRUE(first->isPallet());
    // The first call gave pal01 and the loop makes 98 more, so the next call is the hundredth. Its
    // name pal100 shows that the padding to two digits widens and does not cut the number.
    for (int i = 2; i < 100; ++i)
        o->newPallet();
    EXPECT_EQ(o->newPallet()->name(), "pal100");

    // An item is already in the list, yet the next new one is item01 with colour 0: numbering
    // follows a counter of items created, not the size of the list.
    o->items()->push_back(objectiveItem("old", 10));
    Ptr<IItem3d> item = o->newItem();
    EXPECT_EQ(item->name(), "item01");
    EXPECT_EQ(item->color(), defaultItemColor(0));
    EXPECT_EQ(item->quantity(), 1u);
    EXPECT_EQ(item->mass(), 1.0);
    EXPECT_EQ(item->size(0), 1000u);
    // The counter advances although the previous item was never put in the list.
    EXPECT_EQ(o->newItem()->color(), defaultItemColor(1));
    EXPECT_EQ(o->items()->size(), 1u); // nothing is added to the lists

    Ptr<IVehicle> v = o->newVehicle(2, "car", nullptr);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->name(), "car");
    EXPECT_EQ(v->kind(), 2);
}

TEST_F(ObjectiveTest, NewSolutionWorksOnCopies) {
    Ptr<Objective> o(new Objective);
    o->tsk->setName("mine");
    o->tsk->setStatus(1);
    o->items()->push_back(objectiveItem("box", 100, 3));
    // Kept from before the run, to show below that the confirmation time is stamped on the copied
    // task and not on the container's own.
    const DateTime confirmed = o->tsk->confirmTime();

    Ptr<Solution> s = o->newSolution("");
    ASSERT_TRUE(s->task && s->alg);
    EXPECT_EQ(s->task->name(), "");
    EXPECT_EQ(s->task->status(), 3);
    EXPECT_NE(s->task->confirmTime(), DateTime());
    ASSERT_TRUE(s->task->itemTypes());
    EXPECT_TRUE(s->task->itemTypes()->empty());
    EXPECT_NE(s->alg, o->alg);
    EXPECT_EQ(o->tsk->name(), "mine");
    EXPECT_EQ(o->tsk->status(), 1);
    EXPECT_EQ(o->tsk->confirmTime(), confirmed);
    // newSolution does not store what it returns; the caller does that with addSolution.
    EXPECT_TRUE(o->solutions.empty());

    // Two edits test two depths of copying: the new quantity would show through if the item
    // objects were shared, the extra item if the list were. The run's task keeps one item with
    // quantity 3.
    o->items()->front()->setQuantity(9);
    o->items()->push_back(objectiveItem("more", 50));
    ASSERT_EQ(s->task->items()->size(), 1u);
    EXPECT_EQ(s->task->items()->front()->quantity(), 3u);
}

TEST_F(ObjectiveTest, ARunsTaskCarriesTheTimeOfTheRun) {
    // In UTC the start, 1700000000, is 22:13:20, and the two half-hour steps end at 23:13:20 on
    // the same day, so the differences in seconds below cross no midnight.
    ScopedTimeZone utc("UTC");
    FixedClock clock(1700000000);
    Ptr<Objective> o(new Objective);
    const DateTime made = o->tsk->createTime();
    o->items()->push_back(objectiveItem("box", 100, 3));
    clock.now += 1800;
    const Ptr<Solution> first = o->newSolution("");
    clock.now += 1800;
    const Ptr<Solution> second = o->newSolution("");
    EXPECT_EQ(o->tsk->createTime(), made);
    // Both differences are measured from the container's creation: 1800 for the first run, 1800 +
    // 1800 = 3600 for the second. A run that copied the container's creation time would give 0.
    EXPECT_EQ(first->task->createTime().seconds - made.seconds, 1800u);
    EXPECT_EQ(second->task->createTime().seconds - made.seconds, 3600u);
    EXPECT_EQ(second->task->createTime(), second->task->confirmTime());
}

TEST_F(ObjectiveTest, NewTaskCopiesTheDefaultsAfresh) {
    TempDir dir;
    const std::string folder = dir.file("defaults");
    std::filesystem::create_directory(folder);
    Ptr<Objective> o(new Objective);
    o->vehicles()->push_back(lorry("v1"));
    o->items()->push_back(objectiveItem("box", 100, 2));
    o->alg->setSpeed(2);
    EXPECT_EQ(o->saveDefaults(folder.c_str(), 0), streamOk);
    // Added after the defaults were saved: newTask must drop this solution, and the item made next
    // uses up item01, so the numbering has to restart for the later check to pass.
    o->addSolution(storedSolution("old"));
    o->newItem();

    o->newTask();
    EXPECT_TRUE(o->solutions.empty());
    ASSERT_EQ(o->vehicles()->size(), 1u);
    ASSERT_EQ(o->items()->size(), 1u);
    EXPECT_NE(o->vehicles(), o->defaultVehicles());
    EXPECT_NE(o->items()->front(), o->defaultItems()->front());
    EXPECT_EQ(o->speed(), 2);
    EXPECT_EQ(o->newItem()->name(), "item01");

    // Spoils the working lists and the algorithm. If newTask had handed out the defaults
    // themselves, these edits would reach them, and the second newTask could not bring back v1,
    // quantity 2 and speed 2.
    o->items()->front()->setQuantity(7);
    o->vehicles()->clear();
    o->alg->setSpeed(0);
    o->newTask();
    ASSERT_EQ(o->vehicles()->size(), 1u);
    EXPECT_EQ(o->vehicles()->front()->name(), "v1");
    EXPECT_EQ(o->items()->front()->quantity(), 2u);
    EXPECT_EQ(o->speed(), 2);
}

TEST_F(ObjectiveTest, ReadContainerWithoutTaskGetsOne) {
    TempDir dir;
    const std::string path = dir.file("alg-only.kbx");
    Ptr<Objective> source(new Objective);
    source->alg->setSpeed(3);
    // Part 1 is the algorithm alone, so the file written from it has no task.
    Ptr<Objective> part = source->partCopy(1, nullptr);
    ASSERT_FALSE(part->tsk);
    ASSERT_EQ(part->saveFile(path.c_str(), 0, nullptr, 1), streamOk);

    Ptr<Objective> read(new Objective);
    // With the reader's own lists removed, the lists found after loading cannot be left over from
    // its construction.
    read->tsk->setVehicles(nullptr);
    read->tsk->setItems(nullptr);
    read->tsk->setPallets(nullptr);
    ASSERT_EQ(read->loadFile(path.c_str(), 0), streamOk);
    ASSERT_TRUE(dynamic_cast<TaskSimple*>(read->tsk.get()));
    EXPECT_TRUE(read->vehicles() && read->pallets() && read->items());
    EXPECT_EQ(read->speed(), 3);
}

TEST_F(ObjectiveTest, NewTaskAndNewSolutionWithoutATask) {
    // Part 7 carries neither task nor algorithm. Without an algorithm speed() answers 4, whereas a
    // new container with its default algorithm answers 0.
    Ptr<Objective> part = Ptr<Objective>(new Objective)->partCopy(7, nullptr);
    ASSERT_FALSE(part->tsk);
    ASSERT_FALSE(part->alg);
    EXPECT_EQ(part->speed(), 4);
    Ptr<Solution> s = part->newSolution("x");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->task);
    part->newTask();
    ASSERT_TRUE(part->tsk);
    EXPECT_TRUE(part->vehicles() && part->pallets() && part->items());
    EXPECT_TRUE(part->alg);
}

// Without "AlgParam" the container has no algorithm, so it runs in a process of its own (no creators).
TEST(ObjectiveNoAlgParamTest, ResetAlgorithmWithoutAlgParam) {
    // This style runs the test binary again for the child process, so types registered by earlier
    // tests in this process are not inherited. A plain fork would carry them over and the
    // container would get its algorithm.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code alone: 0 when each condition holds, 1 at the first
    // that fails. With an item and a vehicle present, checkTask still returns 2 and sets the key
    // to no_alg.
    EXPECT_EXIT(
        {
            Ptr<Objective> o(new Objective);
            std::string key;
            o->items()->push_back(objectiveItem("box", 10));
            o->vehicles()->push_back(createVehicle(0, nullptr));
            const bool ok = !o->alg && o->resetAlgorithm() == 0 && o->speed() == 4 && o->setSpeed(1) == 0 &&
                            o->checkTask(nullptr, &key, nullptr) == 2 && key == "no_alg";
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ObjectiveTest, PartCopiesKeepOnePart) {
    Ptr<Objective> o(new Objective);
    o->vehicles()->push_back(lorry("v"));
    o->pallets()->push_back(ptr_cast<IVehicle>(o->newPallet()));
    o->items()->push_back(objectiveItem("box", 10));
    o->tsk->setName("task");
    Ptr<Solution> a = storedSolution("a"), b = storedSolution("b"), c = storedSolution("c");
    for (const auto& s : {a, b, c})
        o->addSolution(s);

    // Part 0 is the whole container, copied deeply: clearing the copy's items below leaves the
    // original's one item in place.
    Ptr<Objective> whole = o->partCopy(0, nullptr);
    ASSERT_TRUE(whole->alg && whole->tsk);
    EXPECT_NE(whole->tsk, o->tsk);
    ASSERT_EQ(whole->solutions.size(), 3u);
    EXPECT_NE(whole->solutions.front().get(), static_cast<IStorage*>(a.get()));
    whole->items()->clear();
    EXPECT_EQ(o->items()->size(), 1u);

    struct Case {
        int8_t kind;
        size_t vehicles, pallets, items;
    };
    // Parts 2, 3 and 4 each keep one list of the task. The task itself is copied with its name,
    // and the other two lists are present but empty.
    for (const Case& k : {Case{2, 1, 0, 0}, Case{3, 0, 1, 0}, Case{4, 0, 0, 1}}) {
        Ptr<Objective> part = o->partCopy(k.kind, nullptr);
        SCOPED_TRACE(int(k.kind));
        EXPECT_FALSE(part->alg);
        ASSERT_TRUE(part->tsk);
        EXPECT_EQ(part->tsk->name(), "task");
        EXPECT_EQ(part->vehicles()->size(), k.vehicles);
        EXPECT_EQ(part->pallets()->size(), k.pallets);
        EXPECT_EQ(part->items()->size(), k.items);
        EXPECT_TRUE(part->solutions.empty());
    }
    EXPECT_EQ(o->vehicles()->size(), 1u);

    Ptr<Objective> results = o->partCopy(5, nullptr);
    EXPECT_FALSE(results->tsk || results->alg);
    ASSERT_EQ(results->solutions.size(), 3u);
    EXPECT_EQ(solutionUser(results->solutions.back()), "c");
    EXPECT_NE(results->solutions.back().get(), static_cast<IStorage*>(c.get()));

    // Part 6 takes the single solution given, found by identity. Null picks the last one stored,
    // here c; a solution from elsewhere, or an empty container, gives no solutions.
    Ptr<Objective> one = o->partCopy(6, b);
    ASSERT_EQ(one->solutions.size(), 1u);
    EXPECT_EQ(solutionUser(one->solutions.front()), "b");
    EXPECT_NE(one->solutions.front().get(), static_cast<IStorage*>(b.get()));
    Ptr<Objective> last = o->partCopy(6, nullptr);
    ASSERT_EQ(last->solutions.size(), 1u);
    EXPECT_EQ(solutionUser(last->solutions.front()), "c");
    EXPECT_TRUE(o->partCopy(6, storedSolution("elsewhere"))->solutions.empty());
    EXPECT_TRUE(Ptr<Objective>(new Objective)->partCopy(6, nullptr)->solutions.empty());
}

TEST_F(ObjectiveTest, MergePartTakesOnePart) {
    Ptr<Objective> o(new Objective), other(new Objective);
    o->vehicles()->push_back(lorry("mine"));
    o->items()->push_back(objectiveItem("mine", 10));
    Ptr<IKubrix> algBefore = o->alg;
    Ptr<IVehicle> v1 = lorry("v1"), v2 = lorry("v2");
    other->vehicles()->push_back(v1);
    other->vehicles()->push_back(v2);
    other->items()->push_back(objectiveItem("theirs", 20));
    other->pallets()->push_back(ptr_cast<IVehicle>(other->newPallet()));
    other->addSolution(storedSolution("s"));

    // Merging vehicles appends: mine, v1, v2. The entries are the other container's own objects,
    // so a later change to v1 shows in both containers. Solutions, merged below as part 5, are
    // copied instead.
    o->mergePart(2, other);
    ASSERT_EQ(o->vehicles()->size(), 3u);
    const std::list<Ptr<IVehicle>>& merged = *o->vehicles();
    EXPECT_EQ(*std::next(merged.begin()), v1);
    EXPECT_EQ(o->vehicles()->back(), v2);
    EXPECT_EQ(o->items()->size(), 1u);
    EXPECT_TRUE(o->pallets()->empty());
    EXPECT_EQ(o->alg, algBefore);
    EXPECT_TRUE(o->solutions.empty());

    o->mergePart(5, other);
    ASSERT_EQ(o->solutions.size(), 1u);
    EXPECT_NE(o->solutions.front(), other->solutions.front());
    EXPECT_EQ(solutionUser(o->solutions.front()), "s");

    // The source has no algorithm here. Merging part 1 then replaces the present algorithm with a
    // new one and does not leave the pointer null.
    Ptr<Objective> noAlg = other->partCopy(7, nullptr);
    o->mergePart(1, noAlg);
    ASSERT_TRUE(o->alg);
    EXPECT_NE(o->alg, algBefore);

    // A container read from a file has no defaults: taking it whole clears ours.
    TempDir dir;
    ASSERT_EQ(o->saveDefaults(dir.file("").c_str(), 2), streamOk);
    ASSERT_TRUE(o->defaultVehicles());
    o->mergePart(0, other);
    EXPECT_FALSE(o->defaultVehicles());
    // A whole merge replaces and does not append: the count is 2, not 3 + 2 = 5, and the vehicles
    // are now copies, unlike those of the single-part merge.
    EXPECT_EQ(o->vehicles()->size(), 2u);
    EXPECT_NE(o->vehicles()->front(), v1);
}

TEST_F(ObjectiveTest, StoredReferencesRefuseTheWrongInterface) {
    Ptr<Objective> o(new Objective);
    // Storage entries form a chain, alg, tsk, solutions, and then null. A setter given an object
    // of the wrong interface returns false and keeps the present reference.
    auto alg = o->storageData();
    ASSERT_TRUE(alg);
    EXPECT_EQ(alg->name(), "alg");
    Ptr<IKubrix> before = o->alg;
    EXPECT_FALSE(o->setAlg(Ptr<Root>(new TaskSimple)));
    EXPECT_EQ(o->alg, before);
    Ptr<ITask> task = o->tsk;
    EXPECT_FALSE(o->setTsk(createKbxObject("Solution")));
    EXPECT_EQ(o->tsk, task);
    auto tsk = alg->next();
    ASSERT_TRUE(tsk);
    EXPECT_EQ(tsk->name(), "tsk");
    ASSERT_TRUE(tsk->next());
    EXPECT_EQ(tsk->next()->name(), "solutions");
    EXPECT_FALSE(tsk->next()->next());
}

TEST_F(ObjectiveTest, SharedSolutionsRoundTrip) {
    TempDir dir;
    const std::string path = dir.file("shared.kbx");
    Ptr<Objective> o(new Objective);
    Ptr<Solution> s = storedSolution("twice");
    o->addSolution(s);
    // The same object is stored twice on purpose. Copying and saving must both keep it as one
    // object with two entries, not split it into two equal solutions.
    o->addSolution(s);
    Ptr<Objective> copy = o->partCopy(0, nullptr);
    ASSERT_EQ(copy->solutions.size(), 2u);
    EXPECT_EQ(copy->solutions.front(), copy->solutions.back());

    ASSERT_EQ(o->saveFile(path.c_str(), 0, nullptr, 1), streamOk);
    Ptr<Objective> read(new Objective);
    ASSERT_EQ(read->loadFile(path.c_str(), 0), streamOk);
    ASSERT_EQ(read->solutions.size(), 2u);
    EXPECT_EQ(read->solutions.front(), read->solutions.back());
    EXPECT_EQ(solutionUser(read->solutions.front()), "twice");
}

TEST_F(ObjectiveTest, NewReportsAreNamedAndStoredBesideTheirSolutions) {
    Ptr<Objective> o(new Objective);
    Ptr<Report> r = o->newReport("Mine");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "Mine");
    EXPECT_FALSE(r->sol);
    ASSERT_TRUE(r->tsk && r->inf && r->tab && r->stp && r->rst);
    EXPECT_FALSE(r->tsk->show);
    EXPECT_TRUE(o->solutions.empty());
    // The name is no key: a second request for "Mine" builds another report, and a null name
    // becomes an empty one.
    EXPECT_NE(o->newReport("Mine"), r);
    EXPECT_EQ(o->newReport(nullptr)->name, "");

    // Stored after the solution it reports, and saved with it as one object.
    TempDir dir;
    const std::string path = dir.file("report.kbx");
    Ptr<Solution> s = storedSolution("reported");
    o->addSolution(s);
    r->sol = s;
    o->addReport(r);
    ASSERT_EQ(o->solutions.size(), 2u);
    EXPECT_EQ(o->solutions.back(), ptr_cast<IStorage>(r));
    EXPECT_FALSE(o->isEmpty());
    Ptr<Objective> copy = o->partCopy(0, nullptr);
    ASSERT_EQ(copy->solutions.size(), 2u);
    Ptr<Report> copied = ptr_cast<Report>(copy->solutions.back());
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, r);
    // The copied report points at the copied solution, not at the original, so the link is rebuilt
    // inside the copy. The same holds after the file is read back below.
    EXPECT_EQ(ptr_cast<IStorage>(copied->sol), copy->solutions.front());

    ASSERT_EQ(o->saveFile(path.c_str(), 0, nullptr, 1), streamOk);
    Ptr<Objective> read(new Objective);
    ASSERT_EQ(read->loadFile(path.c_str(), 0), streamOk);
    ASSERT_EQ(read->solutions.size(), 2u);
    Ptr<Report> back = ptr_cast<Report>(read->solutions.back());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Mine");
    EXPECT_EQ(ptr_cast<IStorage>(back->sol), read->solutions.front());
    EXPECT_EQ(solutionUser(read->solutions.front()), "reported");
}

} // namespace
