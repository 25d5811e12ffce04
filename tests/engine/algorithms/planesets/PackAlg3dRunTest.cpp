// The packing run by plane sets: preparing and ordering the plane sets, the steps over the manager's
// areas with their four tries, the trials of a step and their undoing, and whole loadings.
#include "engine/model/blocks/Block3dMulti.h"
#include "engine/model/blocks/Block3dU.h"
#include "support/FixedClock.h"
#include "support/LoadingCheck.h"
#include "support/PlaneSetFixtures.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

using Snapshot = ListOfPlaneSet3d::DumpObject;

Ptr<ListOfPlaneSet3d> workingList(const Ptr<PackAlg3d>& alg, const Ptr<ItemList>& items) {
    const Ptr<Snapshot> snapshot = ptr_cast<Snapshot>(alg->preparePlaneSets(items));
    Ptr<ListOfPlaneSet3d> list(new ListOfPlaneSet3d);
    list->restore(*snapshot);
    return list;
}

// The plane sets the algorithm prepares for the list, a line each: height, score and elements.
std::vector<std::string> preparedSets(const Ptr<PackAlg3d>& alg, const Ptr<ItemList>& items) {
    std::vector<std::string> out;
    const Ptr<Snapshot> snapshot = ptr_cast<Snapshot>(alg->preparePlaneSets(items));
    for (const auto& [set, saved] : *snapshot) {
        std::string line = std::to_string(set->height_value) + " " + std::to_string(set->quality()) + ":";
        for (const Ptr<PlaneSet3dElement>& e : *saved.elements)
            line += " " + e->name();
        out.push_back(line);
    }
    return out;
}

Ptr<PlaneImpl> floorOf(uint32_t l, uint32_t w, uint32_t h) {
    return floorPlane(spaceBox(0, 0, 0, l, w, h));
}

std::vector<std::string> namesOn(const PlaneImpl& plane) {
    std::vector<std::string> names;
    for (const Ptr<BoxPos3dImpl>& box : static_cast<const PlaneImpl::ElementList&>(plane))
        names.push_back(box->item()->name());
    return names;
}

bool logged(const RecordingLogger& log, const std::string& line) {
    return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
}

TEST(PackAlg3dRunTest, NothingToPackOrNowhereToPack) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    const Ptr<RecordingLogger> log(new RecordingLogger);
    alg->attached = log;
    EXPECT_EQ(alg->pack(Ptr<ItemList>(new ItemList), Ptr<IPackManager>(stackManager(6000, 2400, 2400).get()),
                        nullptr),
              0);
    EXPECT_EQ(log->lines, std::vector<std::string>{"M|PackAld3d_start|ALG3D: start packind 0 items into box "
                                                   "[6000x2400x2400] in vehicle van [6000x2400x2400]."});

    // Without areas the prepared quantities are put back and nothing else happens.
    log->lines.clear();
    const Ptr<Item3dImpl> a = boxItem("a", 1200, 800, 500, 4);
    const Ptr<ItemList> items = itemListOf({a});
    const Ptr<Root> prepared = alg->preparePlaneSets(items);
    a->setQuantity(1);
    const Ptr<LayerStackManager> none = stackManager(6000, 2400, 2400, 0);
    EXPECT_EQ(alg->pack(items, Ptr<IPackManager>(none.get()), prepared), 0);
    EXPECT_EQ(a->quantity(), 4u);
    EXPECT_EQ(log->count("M", "PackAld3d_step"), 0u);
    EXPECT_TRUE(logged(*log, "M|PackAld3d_end|ALG3D: Finish of pack3d process, 0 items was packed."));

    // A refreshed snapshot starts from the quantities of its refreshing.
    a->setQuantity(2);
    alg->refreshPrepared(prepared);
    alg->refreshPrepared(nullptr);
    alg->refreshPrepared(Ptr<Root>(new ItemList));
    a->setQuantity(0);
    alg->pack(items, Ptr<IPackManager>(none.get()), prepared);
    EXPECT_EQ(a->quantity(), 2u);
}

TEST(PackAlg3dRunTest, PreparedOrderFollowsTheSwitches) {
    const Ptr<Item3dImpl> low = boxItem("low", 1000, 1000, 300, 2, {2}),
                          high = boxItem("high", 1000, 1000, 600, 2, {2});
    high->pack_level_value = 1;
    const Ptr<ItemList> items = itemListOf({low, high});
    const auto order = [&](const Ptr<PackAlg3d>& alg) {
        std::vector<uint32_t> heights;
        const Ptr<Snapshot> snapshot = ptr_cast<Snapshot>(alg->preparePlaneSets(items));
        for (const auto& [set, saved] : *snapshot)
            heights.push_back(set->height_value);
        return heights;
    };
    // The pack level decides first; without it the higher set scores better.
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    EXPECT_EQ(order(alg), (std::vector<uint32_t>{300, 600}));
    for (int8_t sw : {4, 16, 18})
        alg->setParam(sw, false, 0);
    EXPECT_EQ(order(alg), (std::vector<uint32_t>{600, 300}));
    // Without a plane-set scorer the sets keep the order they were made in.
    alg->pset3d_qualificator = nullptr;
    EXPECT_EQ(order(alg), (std::vector<uint32_t>{300, 600}));
}

// An algorithm that prepares the same list again keeps the plane sets it made and scores them anew;
// what it hands out is what a fresh algorithm prepares, whatever the quantities left and settings.
TEST(PackAlg3dRunTest, PreparingTheSameListAgainGivesWhatAFreshPreparationGives) {
    const Ptr<Item3dImpl> a = boxItem("a", 1200, 800, 500, 40), b = boxItem("b", 600, 400, 400, 3),
                          c = boxItem("c", 800, 600, 500, 12), d = boxItem("d", 400, 500, 300, 7);
    const Ptr<ItemList> items = itemListOf({a, b, c, d});
    items->push_back(Ptr<IItem>(new Block3dU(a, 2, 1, 1)));
    items->push_back(Ptr<IItem>(new Block3dU(d, 1, 1, 2)));
    const auto describe = [&](const Ptr<PackAlg3d>& alg) { return preparedSets(alg, items); };
    const Ptr<PackAlg3d> kept(new PackAlg3d);
    for (const uint32_t qa : {40u, 1u, 0u, 25u}) {
        a->setQuantity(qa);
        b->setQuantity(qa % 7);
        EXPECT_EQ(describe(kept), describe(Ptr<PackAlg3d>(new PackAlg3d))) << qa;
    }
    kept->setParam(4, false, 0);
    const Ptr<PackAlg3d> fresh(new PackAlg3d);
    fresh->setParam(4, false, 0);
    EXPECT_EQ(describe(kept), describe(fresh));
}

// Lists prepared in turn each keep their plane sets: preparing any of them again, after the others and
// more lists than are kept, gives what a fresh algorithm prepares; so does another list of the same
// entries, and one of the same items in another order or with one more.
TEST(PackAlg3dRunTest, ListsPreparedInTurnGiveWhatAFreshPreparationGives) {
    const Ptr<Item3dImpl> a = boxItem("a", 1200, 800, 500, 40), b = boxItem("b", 600, 400, 400, 3),
                          c = boxItem("c", 800, 600, 500, 12), d = boxItem("d", 400, 500, 300, 7);
    const Ptr<IItem> block(new Block3dU(a, 2, 1, 1));
    const std::vector<Ptr<ItemList>> lists = {
        itemListOf({a, b, c, d}), itemListOf({a, c}),       itemListOf({b, d}), itemListOf({c}),
        itemListOf({d, a}),       itemListOf({a, b, c, d}), itemListOf({c, a}), itemListOf({a, c, d})};
    lists[0]->push_back(block);
    lists[5]->push_back(block);
    const Ptr<PackAlg3d> kept(new PackAlg3d);
    // In turn, back and forth, each of five lists after the four others, and lists like others.
    const std::vector<size_t> turns = {0, 1, 0, 1, 2, 0, 2, 1, 3, 4, 0, 1, 2, 3, 4, 0, 5, 0, 6, 1, 7, 1, 5};
    for (size_t turn = 0; turn < turns.size(); ++turn) {
        a->setQuantity(static_cast<uint32_t>(40 - 3 * turn));
        d->setQuantity(static_cast<uint32_t>(turn % 5));
        if (turn == 12)
            kept->setParam(4, false, 0);
        const Ptr<PackAlg3d> fresh(new PackAlg3d);
        if (turn >= 12)
            fresh->setParam(4, false, 0);
        const Ptr<ItemList>& items = lists[turns[turn]];
        EXPECT_EQ(preparedSets(kept, items), preparedSets(fresh, items)) << "turn " << turn;
    }
}

// A list that begins with a kept list's entries and has more after them (blocks made of its items, an
// item of heights of its own) gives what a fresh algorithm prepares, and so does the kept list prepared
// again; with a height tolerance too, which offers every set the lower items.
TEST(PackAlg3dRunTest, AListBegunByAKeptListGivesWhatAFreshPreparationGives) {
    const Ptr<Item3dImpl> a = boxItem("a", 1200, 800, 500, 40), b = boxItem("b", 600, 400, 400, 3),
                          c = boxItem("c", 800, 600, 500, 12), d = boxItem("d", 400, 500, 300, 7),
                          e = boxItem("e", 700, 700, 900, 2);
    // Joins the sets of a's heights; joins d's and makes one of 600; makes sets of its own only.
    const Ptr<IItem> wide(new Block3dU(a, 2, 1, 1)), tall(new Block3dU(d, 1, 1, 2)), own(e.get());
    const auto longer = [&](std::initializer_list<Ptr<IItem>> more) {
        const Ptr<ItemList> list = itemListOf({a, b, c, d});
        for (const Ptr<IItem>& item : more)
            list->push_back(item);
        return list;
    };
    const std::vector<Ptr<ItemList>> lists = {itemListOf({a, b, c, d}), longer({wide}), longer({tall}),
                                              longer({own}), longer({wide, tall})};
    for (const uint32_t tolerance : {0u, 150u}) {
        const Ptr<PackAlg3d> kept(new PackAlg3d);
        kept->setParam(8, tolerance != 0, tolerance);
        const std::vector<size_t> turns = {0, 1, 0, 2, 3, 1, 4, 0, 4, 2};
        for (size_t turn = 0; turn < turns.size(); ++turn) {
            a->setQuantity(static_cast<uint32_t>(40 - 3 * turn));
            d->setQuantity(static_cast<uint32_t>(turn % 4));
            const Ptr<PackAlg3d> fresh(new PackAlg3d);
            fresh->setParam(8, tolerance != 0, tolerance);
            const Ptr<ItemList>& items = lists[turns[turn]];
            EXPECT_EQ(preparedSets(kept, items), preparedSets(fresh, items))
                << "tolerance " << tolerance << ", turn " << turn;
        }
    }
}

TEST(PackAlg3dRunTest, FloorOnlySetsStayOnTheFloor) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    const Ptr<Item3dImpl> heavy = boxItem("heavy", 1200, 800, 500, 2, {2}),
                          light = boxItem("light", 1200, 800, 500, 2, {2});
    heavy->only4bottom_value = 1;
    const Ptr<ListOfPlaneSet3d> list = workingList(alg, itemListOf({light, heavy}));
    ASSERT_EQ(list->size(), 2u);

    // The first try on the floor takes only the floor-only set.
    const Ptr<PlaneImpl> floor = floorOf(6000, 2400, 2400);
    EXPECT_EQ(alg->step(*list, Ptr<IPackArea3d>(floor.get()), 5), 2);
    EXPECT_EQ(namesOn(*floor), (std::vector<std::string>{"heavy", "heavy"}));
    EXPECT_EQ(heavy->quantity(), 0u);

    // Above the floor the floor-only set is never tried, and the floor-only try runs nowhere.
    heavy->setQuantity(2);
    const Ptr<PlaneImpl> upper(new PlaneImpl(Ptr<IPlane>(floor.get()), -1.0, nullptr));
    EXPECT_EQ(alg->step(*list, Ptr<IPackArea3d>(upper.get()), 5), 0);
    EXPECT_EQ(alg->step(*list, Ptr<IPackArea3d>(upper.get()), 0), 2);
    EXPECT_EQ(namesOn(*upper), (std::vector<std::string>{"light", "light"}));
    EXPECT_EQ(heavy->quantity(), 2u);
}

TEST(PackAlg3dRunTest, FreezingTryNeedsTheSwitch) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    const Ptr<ListOfPlaneSet3d> list = workingList(alg, itemListOf({boxItem("a", 1200, 800, 500, 2, {2})}));
    const Ptr<RecordingAlg2d> flat(new RecordingAlg2d);
    alg->alg2d = flat;
    const Ptr<PlaneImpl> floor = floorOf(6000, 2400, 2400);
    alg->use_freezable = false;
    EXPECT_EQ(alg->step(*list, Ptr<IPackArea3d>(floor.get()), 6), 0);
    EXPECT_EQ(flat->packs, 0);
    alg->use_freezable = true;
    EXPECT_EQ(alg->step(*list, Ptr<IPackArea3d>(floor.get()), 6), 0);
    EXPECT_EQ(flat->packs, 1);

    // A set of the area's freezing class is held apart in that try only.
    const Ptr<Item3dImpl> cold = boxItem("cold", 1200, 800, 500, 2, {2});
    cold->freezable_value = 3;
    const Ptr<PackAlg3d> real(new PackAlg3d);
    const Ptr<ListOfPlaneSet3d> coldList = workingList(real, itemListOf({cold}));
    Ptr<BoxImpl3d> coldSpace = spaceBox(0, 0, 0, 6000, 2400, 2400);
    coldSpace->freezable_value = 3;
    const Ptr<PlaneImpl> coldFloor = floorPlane(coldSpace);
    EXPECT_EQ(real->step(*coldList, Ptr<IPackArea3d>(coldFloor.get()), 6), 0);
    EXPECT_EQ(real->step(*coldList, Ptr<IPackArea3d>(coldFloor.get()), 4), 2);
}

TEST(PackAlg3dRunTest, LaterTriesSkipTrialsFoundEmpty) {
    // On a floor of freezing class 3 the freezing try leaves out the set of class 3; the whole-area try
    // then tries only that one, and the last try nothing.
    const Ptr<Item3dImpl> cold = boxItem("cold", 1200, 800, 500, 2, {2}),
                          warm = boxItem("warm", 1200, 800, 400, 2, {2});
    cold->freezable_value = 3;
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    const Ptr<RecordingAlg2d> flat(new RecordingAlg2d);
    alg->alg2d = flat;
    Ptr<BoxImpl3d> space = spaceBox(0, 0, 0, 6000, 2400, 2400);
    space->freezable_value = 3;
    const Ptr<LayerStackManager> manager(new LayerStackManager(space, nullptr));
    EXPECT_EQ(alg->pack(itemListOf({cold, warm}), Ptr<IPackManager>(manager.get()), nullptr), 0);
    EXPECT_EQ(flat->packs, 2);
    EXPECT_EQ(manager->closed, 1u);
}

TEST(PackAlg3dRunTest, EqualCandidatesKeepTheEarlierSet) {
    for (bool firstIsX : {true, false}) {
        const Ptr<Item3dImpl> x = boxItem("x", 1200, 800, 500, 2, {2}),
                              y = boxItem("y", 1200, 800, 500, 2, {2});
        x->freezable_value = 1;
        y->freezable_value = 2;
        const Ptr<PackAlg3d> alg(new PackAlg3d);
        const Ptr<ListOfPlaneSet3d> list =
            workingList(alg, firstIsX ? itemListOf({x, y}) : itemListOf({y, x}));
        ASSERT_EQ(list->size(), 2u);
        const Ptr<PlaneImpl> floor = floorOf(6000, 2400, 2400);
        EXPECT_EQ(alg->step(*list, Ptr<IPackArea3d>(floor.get()), 0), 2);
        const std::string first = firstIsX ? "x" : "y";
        EXPECT_EQ(namesOn(*floor), (std::vector<std::string>{first, first}));
        EXPECT_EQ((firstIsX ? y : x)->quantity(), 2u);
    }
}

TEST(PackAlg3dRunTest, AStepThatPacksNothingChangesNothing) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    const Ptr<ItemList> items = itemListOf({boxItem("a", 1200, 800, 500, 2), boxItem("b", 900, 900, 900, 3)});
    const Ptr<ListOfPlaneSet3d> list = workingList(alg, items);
    const std::vector<uint32_t> heights = [&] {
        std::vector<uint32_t> out;
        for (const Ptr<PlaneSet3d>& set : list->container())
            out.push_back(set->height_value);
        return out;
    }();
    const Ptr<PlaneImpl> narrow = floorOf(6000, 400, 2400);
    const Polyline2d lower = narrow->lowerContour();
    EXPECT_EQ(alg->step(*list, Ptr<IPackArea3d>(narrow.get()), 0), 0);
    EXPECT_EQ(pointsOf(narrow->lowerContour()), pointsOf(lower));
    EXPECT_TRUE(narrow->ElementList::empty());
    EXPECT_EQ(quantitiesOf(*items), (std::vector<uint32_t>{2, 3}));
    std::vector<uint32_t> after;
    for (const Ptr<PlaneSet3d>& set : list->container())
        after.push_back(set->height_value);
    EXPECT_EQ(after, heights);
}

// Moves the clock past the deadline as soon as the 2D packing starts a placement.
class DeadlineInPlacement : public RecordingLogger {
public:
    void startProc(const std::string& name, double part) override {
        RecordingLogger::startProc(name, part);
        if (name == "A2D-STEP")
            FixedClock::now += 1000;
    }
};

TEST(PackAlg3dRunTest, ADeadlineInsideATrialUndoesTheTrial) {
    FixedClock clock;
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    alg->attached = Ptr<ILogger>(new DeadlineInPlacement);
    alg->startTime = FixedClock::now * 1000;
    alg->deadline = (FixedClock::now + 100) * 1000;
    const Ptr<ItemList> items = itemListOf({boxItem("a", 1200, 800, 500, 6, {2})});
    const Ptr<LayerStackManager> manager = stackManager(6000, 2400, 2400);
    const Ptr<IPackArea3d> floor = manager->currentArea();
    EXPECT_THROW(alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr), DeadLineException);
    EXPECT_EQ(quantitiesOf(*items), std::vector<uint32_t>{6});
    EXPECT_EQ(pointsOf(floor->lowerContour()), (XYs{{0, 0}, {0, 2400}}));
    EXPECT_EQ(manager->size(), 0u);
    EXPECT_TRUE(manager->boxes().empty());
}

TEST(PackAlg3dRunTest, ThePressLeftOnTopDecidesBeforeTheScore) {
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    const Ptr<ListOfPlaneSet3d> list = workingList(alg, itemListOf({boxItem("a", 1200, 800, 500, 2, {2})}));
    // The best so far stands on a box that bears a limited load; the candidate on the floor is unlimited.
    const Ptr<PlaneImpl> floor = floorOf(6000, 2400, 2400);
    const Ptr<Item3dImpl> base = cargo(1200, 800, 500, 10.0, 1);
    base->press_value[5] = 1e6;
    placeOn(floor, 0, standing(base));
    const Ptr<PlaneImpl> onBox(new PlaneImpl(Ptr<IPlane>(floor.get()), -1.0, nullptr));
    ASSERT_NE(onBox->allowedPress(PackAlgParam(alg.get())), -1.0);
    Ptr<Root> saved;
    onBox->saveState(saved);
    const Ptr<PlaneImpl> candidate = floorOf(6000, 2400, 2400);
    EXPECT_TRUE(alg->isBetterArea(*candidate, 1.0, saved, 100.0, *list));
    alg->setParam(18, false, 0);
    EXPECT_FALSE(alg->isBetterArea(*candidate, 1.0, saved, 100.0, *list));
    EXPECT_TRUE(alg->isBetterArea(*candidate, 101.0, saved, 100.0, *list));
}

TEST(PackAlg3dRunTest, ALorryLoadedLayerByLayer) {
    const auto run = [](const Ptr<PackAlg3d>& alg, Ptr<LayerStackManager>& manager, Ptr<ItemList>& items) {
        items = lorryCargo();
        manager = stackManager(6000, 2400, 2400);
        return alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr);
    };
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    const Ptr<RecordingLogger> log(new RecordingLogger);
    alg->attached = log;
    Ptr<LayerStackManager> manager;
    Ptr<ItemList> items;
    const int32_t packed = run(alg, manager, items);
    const std::vector<Ptr<BoxPos3dImpl>> boxes = manager->boxes();
    ASSERT_GT(packed, 0);
    EXPECT_EQ(static_cast<size_t>(packed), boxes.size());

    // Every box inside the load space, none intruding into another, each standing its way and on at
    // least half its base (to an independent judge), and every unit counted once.
    const std::vector<uint32_t> total{20, 30, 12};
    std::vector<uint32_t> placed(3, 0);
    std::vector<JudgedBox> judged;
    for (const Ptr<BoxPos3dImpl>& box : boxes) {
        judged.push_back(judgedBox(*box));
        ++placed[static_cast<size_t>(box->item()->name()[0] - 'A')];
    }
    EXPECT_EQ(loadingFaults(judged, {6000, 2400, 2400}), noFaults);
    const std::vector<uint32_t> left = quantitiesOf(*items);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(placed[k] + left[k], total[k]) << k;
    EXPECT_TRUE(logged(*log, "start|A3\xD1"));
    EXPECT_EQ(log->count("M", "PackAld3d_step"), manager->closed);
    EXPECT_EQ(log->count("W", "PackAld3d_missing"), 0u);

    // A second run gives the same plan.
    Ptr<LayerStackManager> again;
    Ptr<ItemList> againItems;
    EXPECT_EQ(run(alg, again, againItems), packed);
    EXPECT_EQ(planText(again->boxes()), planText(boxes));
}

// Blocks of a light carton that bears 1 kg on its faces and a carton of 9 kg, laid by the plane sets
// in a space that takes them upright only: each stands on the heavy carton, which carries the light
// one, not the other way up with the light carton pressed by 9 kg.
TEST(PackAlg3dRunTest, ABlockOfTwoPartsStandsOnThePartThatCarriesTheOther) {
    const Ptr<Item3dImpl> light = boxItem("light", 500, 450, 200, 4),
                          heavy = boxItem("heavy", 500, 450, 200, 4);
    light->mass_value = 2.0;
    heavy->mass_value = 9.0;
    for (double& load : light->press_value)
        load = 1.0;
    const Ptr<IItem3d> block(new Block3dMulti(light, 0, heavy, 0));
    const Ptr<LayerStackManager> manager = stackManager(1500, 900, 420);
    const Ptr<PackAlg3d> alg(new PackAlg3d);
    const Ptr<ItemList> items(new ItemList);
    items->push_back(Ptr<IItem>(block.get()));
    const int32_t packed = alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr);
    ASSERT_GT(packed, 0);
    std::vector<JudgedBox> judged;
    for (const Ptr<BoxPos3dImpl>& box : manager->boxes())
        for (const Ptr<IBoxPos>& leaf : box->leaves())
            judged.push_back(judgedBox(dynamic_cast<const IBoxPos3d&>(*leaf)));
    EXPECT_EQ(judged.size(), 2u * static_cast<uint32_t>(packed));
    EXPECT_EQ(loadingFaults(judged, {1500, 900, 420}), noFaults);
}

TEST(PackAlg3dRunTest, MissingOrMisplacedScorersStillPack) {
    // 0: no plane-set scorer, 1: no plane scorer, 2: each scorer in the other's slot.
    for (int variant : {0, 1, 2}) {
        const Ptr<PackAlg3d> alg(new PackAlg3d);
        if (variant == 2)
            std::swap(alg->pset3d_qualificator, alg->plane_qualificator);
        else
            (variant == 0 ? alg->pset3d_qualificator : alg->plane_qualificator) = nullptr;
        const Ptr<RecordingLogger> log(new RecordingLogger);
        alg->attached = log;
        Ptr<ItemList> items = lorryCargo();
        const Ptr<LayerStackManager> manager = stackManager(6000, 2400, 2400);
        EXPECT_GT(alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr), 0) << variant;
        EXPECT_EQ(log->count("W", "PackAld3d_missing"), variant == 2 ? 0u : 1u) << variant;
    }
}

} // namespace
