#include "engine/algorithms/managers/PackManagerLorry.h"
#include "engine/algorithms/managers/PackManagerWagon.h"
#include "engine/algorithms/rowsets/RowsAlg3d.h"
#include "engine/model/items/Item3dImpl.h"
#include "support/LoadingCheck.h"
#include "support/ManagerFixtures.h"
#include "support/PlaneFixtures.h"

#include <gtest/gtest.h>

#include <map>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// Pieces of each item placed in the manager's rows.
std::map<const IItem*, uint32_t> packedPieces(const IPackManager& manager) {
    std::map<const IItem*, uint32_t> pieces;
    for (const Ptr<IPackedSet>& set : setsIn(manager)) {
        const auto* impl = dynamic_cast<const RowImpl*>(set.get());
        if (impl) {
            pieces[impl->item_value.get()] += impl->itemCount();
            continue;
        }
        if (const auto* multi = dynamic_cast<const MultiRow*>(set.get()))
            for (const Ptr<IRow>& member : multi->rows)
                if (const auto* m = dynamic_cast<const RowImpl*>(member.get()))
                    pieces[m->item_value.get()] += m->itemCount();
    }
    return pieces;
}

// Rows whose bottom is a row must find that row among the manager's sets (or inside a pair).
bool everyBottomPlaced(const IPackManager& manager) {
    std::vector<const Root*> known;
    for (const Ptr<IPackedSet>& set : setsIn(manager)) {
        known.push_back(set.get());
        if (const auto* multi = dynamic_cast<const MultiRow*>(set.get()))
            for (const Ptr<IRow>& member : multi->rows)
                known.push_back(member.get());
    }
    for (const Root* r : known) {
        const auto* impl = dynamic_cast<const RowImpl*>(r);
        if (impl && dynamic_cast<const IRow*>(impl->bottom_value.get()) &&
            std::find(known.begin(), known.end(), impl->bottom_value.get()) == known.end())
            return false;
    }
    // A roof lifted above a row's own top (and above the stack it stands on: a row of roof items only
    // lays them on the roof below) was lifted for a placed row standing on that row's stack.
    for (const Root* r : known) {
        const auto* impl = dynamic_cast<const RowImpl*>(r);
        if (!impl || impl->stackTopLayers() == 0)
            continue;
        const RowImpl* under = impl->bottomRowImpl();
        if (impl->stackTopBase() <= std::max(impl->top(), under ? rowStackTop(*under) : impl->top()))
            continue;
        bool carried = false;
        for (const Root* other : known)
            for (const auto* s = dynamic_cast<const RowImpl*>(other); s && !carried; s = s->bottomRowImpl())
                carried = s != impl && s->bottomRowImpl() == impl;
        if (!carried)
            return false;
    }
    return true;
}

struct CargoLine {
    uint32_t l, w, h, n;
    double mass;
};

Ptr<ItemList> cargoList(std::initializer_list<CargoLine> lines) {
    Ptr<ItemList> items(new ItemList);
    int k = 0;
    for (const CargoLine& c : lines) {
        Ptr<Item3dImpl> item(new Item3dImpl("c" + std::to_string(k++), c.l, c.w, c.h, c.n));
        item->mass_value = c.mass;
        items->push_back(item);
    }
    return items;
}

void expectSoundLoading(const IPackManager& manager, const IVehicle& vehicle, const ItemList& items,
                        const std::map<const IItem*, uint32_t>& before, double supportShare = 0.5) {
    const std::vector<JudgedBox> boxes = judgedBoxes(manager);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(loadingFaults(boxes, vehicle, supportShare), noFaults);
    EXPECT_TRUE(everyBottomPlaced(manager));
    const std::map<const IItem*, uint32_t> packed = packedPieces(manager);
    for (const Ptr<IItem>& item : items)
        EXPECT_EQ(before.at(item.get()),
                  item->quantity() + (packed.count(item.get()) ? packed.at(item.get()) : 0))
            << item->name();
}

std::map<const IItem*, uint32_t> quantitiesOf(const ItemList& items) {
    std::map<const IItem*, uint32_t> q;
    for (const Ptr<IItem>& item : items)
        q[item.get()] = item->quantity();
    return q;
}

TEST(RowsPackingTest, LorryPackedRowByRow) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    const Ptr<ItemList> items = cargoList({{1200, 800, 1000, 20, 100.0},
                                           {600, 400, 500, 30, 10.0},
                                           {1000, 1000, 800, 6, 50.0},
                                           {500, 500, 500, 12, 5.0}});
    const std::map<const IItem*, uint32_t> before = quantitiesOf(*items);
    const Ptr<TestVan> lorry = van(13600, 2450, 2700);
    const Ptr<PackManagerLorry> manager(new PackManagerLorry);
    manager->setup(lorry, 1.0, 3);
    alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr);
    expectSoundLoading(*manager, *lorry, *items, before);
    EXPECT_EQ(items->availableQuantity(), 0u);
}

// More than the car takes: the parts after the door are filled too, backward across the car.
TEST(RowsPackingTest, FreightCarWithArchedRoofPackedRowByRow) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    const Ptr<ItemList> items =
        cargoList({{1200, 800, 700, 160, 100.0}, {600, 400, 450, 380, 10.0}, {800, 600, 400, 240, 20.0}});
    const std::map<const IItem*, uint32_t> before = quantitiesOf(*items);
    const Ptr<VehFreightCar> car = freightCar(13800, 2760, 2700, 2000, 6000, 2300, 400);
    const Ptr<PackManagerWagon> manager(new PackManagerWagon);
    manager->setup(car, 1.0, 3);
    alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr);
    expectSoundLoading(*manager, *car, *items, before);
}

TEST(RowsPackingTest, FragileAndRoundCargoUnderAnArchedRoof) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    alg->setAreaLimits(100, 300);
    alg->setParam(8, true, 200);
    const Ptr<ItemList> items = cargoList({{1000, 800, 1000, 12, 80.0},
                                           {1200, 800, 400, 9, 5.0},
                                           {600, 600, 900, 20, 30.0},
                                           {500, 400, 300, 40, 4.0}});
    auto* fragile = dynamic_cast<Item3dImpl*>(std::next(items->begin())->get());
    fragile->fragility_value[2] = 2;
    auto* drum = dynamic_cast<Item3dImpl*>(std::next(items->begin(), 2)->get());
    drum->kind_value = kindCylinder;
    const std::map<const IItem*, uint32_t> before = quantitiesOf(*items);
    const Ptr<VehFreightCar> car = freightCar(13800, 2760, 2700, 2000, 6000, 2300, 400);
    const Ptr<PackManagerWagon> manager(new PackManagerWagon);
    manager->setup(car, 1.0, 3);
    alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr);
    // The break allowance of 300 mm, four times that in the car's last part, lets a row overhang the row
    // it stands on by more than half its length: no share of support is asked.
    expectSoundLoading(*manager, *car, *items, before, 0.0);
    EXPECT_LT(items->availableQuantity(), 81u);
}

// Under the arched roof a pair stands cartons that carry nothing (fragility 1) on a block row whose roof
// layers are then laid above them: the roof is laid before the pair is judged, so no carton stands on
// the fragile ones nor beside them on nothing. Cartons that bear 14 kg on their tops carry no more.
TEST(RowsPackingTest, LoadLimitsAndFragileCargoUnderAnArchedRoof) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    const Ptr<ItemList> items =
        cargoList({{670, 270, 180, 17, 22.0}, {570, 380, 330, 23, 2.0}, {600, 470, 470, 21, 30.0}});
    auto item = [&](int k) { return dynamic_cast<Item3dImpl*>(std::next(items->begin(), k)->get()); };
    for (uint32_t& f : item(0)->fragility_value)
        f = 1;
    const double loads[3][3] = {{8.0, 44.0, 59.0}, {-1.0, -1.0, -1.0}, {14.0, 34.0, 12.0}};
    for (int k = 0; k < 3; ++k)
        for (uint16_t face = 0; face < 6; ++face)
            item(k)->press_value[face] = loads[k][face / 2];
    const std::map<const IItem*, uint32_t> before = quantitiesOf(*items);
    const Ptr<VehFreightCar> car = freightCar(15500, 2650, 2260, 2500, 0, 2200, 420);
    const Ptr<PackManagerWagon> manager(new PackManagerWagon);
    manager->setup(car, 1.0, 3);
    alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr);
    expectSoundLoading(*manager, *car, *items, before);
}

// An item that notes the size tolerance each time a builder asks whether it must stay on the floor,
// and can end the run there as a passed deadline does.
class WatchingItem : public Item3dImpl {
public:
    WatchingItem(uint32_t l, uint32_t w, uint32_t h, uint32_t n)
        : ItemType("watched", l, w, h, 0.0), Item3dImpl("watched", l, w, h, n) {}
    uint32_t only4bottom(const PackAlgParam& alg) const override {
        uint32_t tolerance = 0;
        if (alg)
            alg->getParam(8, &tolerance);
        seen.push_back(tolerance);
        if (stop)
            throw DeadLineException(5);
        return Item3dImpl::only4bottom(alg);
    }
    mutable std::vector<uint32_t> seen;
    bool stop = false;
};

// A lorry manager that says it fills the door part of a freight car.
class DoorPartManager : public PackManagerLorry {
public:
    int32_t stage() const override { return 3; }
};

TEST(RowsRunTest, NothingToPack) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    const Ptr<PackManagerLorry> manager(new PackManagerLorry);
    manager->setup(van(), 1.0, 3);
    const Ptr<IPackManager> asManager(manager.get());
    EXPECT_EQ(alg->pack(nullptr, asManager, nullptr), 0);
    EXPECT_EQ(alg->pack(Ptr<ItemList>(new ItemList), asManager, nullptr), 0);
    const Ptr<ItemList> none = cargoList({{1000, 800, 600, 0, 1.0}});
    EXPECT_EQ(alg->pack(none, asManager, nullptr), 1);
    EXPECT_EQ(manager->size(), 1u);
}

TEST(RowsRunTest, DoorPartQuadruplesTheAllowancesForTheStepOnly) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    alg->overfall = 30;
    alg->chink_size = 10;
    alg->break_size = 20;
    const Ptr<WatchingItem> item(new WatchingItem(1000, 800, 600, 12));
    const Ptr<ItemList> items(new ItemList);
    items->push_back(item);
    const Ptr<DoorPartManager> manager(new DoorPartManager);
    manager->setup(van(), 1.0, 3);
    alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr);
    EXPECT_EQ(item->quantity(), 0u);
    ASSERT_FALSE(item->seen.empty());
    for (uint32_t v : item->seen)
        EXPECT_EQ(v, 120u);
    EXPECT_EQ(alg->overfall, 30u);
    EXPECT_EQ(alg->chink_size, 10u);
    EXPECT_EQ(alg->break_size, 20u);

    // A deadline inside the step leaves the allowances as they were, too.
    item->setQuantity(12);
    item->stop = true;
    const Ptr<DoorPartManager> again(new DoorPartManager);
    again->setup(van(), 1.0, 3);
    EXPECT_THROW(alg->pack(items, Ptr<IPackManager>(again.get()), nullptr), DeadLineException);
    EXPECT_EQ(alg->overfall, 30u);
    EXPECT_EQ(alg->chink_size, 10u);
    EXPECT_EQ(alg->break_size, 20u);
}

// A lorry manager that hands out the given spaces one per stage and notes the stage of every set it
// receives.
class SpacesManager : public PackManagerLorry {
public:
    Ptr<IBox> loadSpace() const override {
        return stage_counter < spaces.size() ? spaces[stage_counter] : nullptr;
    }
    void addPackedSet(const Ptr<IPackedSet>& set) override {
        stageOf.emplace_back(set.get(), stage_counter);
        PackManagerLorry::addPackedSet(set);
    }
    std::vector<Ptr<IBox>> spaces;
    std::vector<std::pair<const IPackedSet*, uint16_t>> stageOf;
};

TEST(RowsRunTest, PreviousRowCarriesTheFirstStepOnly) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    const Ptr<TestVan> lorry = van(6000, 2400, 2600);
    // The first space ends with the row placed before the run; the second lies behind a gap.
    const Ptr<BoxImpl3d> first = spaceBox(0, 0, 0, 1000, 2400, 2600, 0, lorry);
    const Ptr<BoxImpl3d> second = spaceBox(3000, 0, 0, 3000, 2400, 2600, 0, lorry);
    const Ptr<SpacesManager> manager(new SpacesManager);
    manager->setVehicle(lorry);
    manager->spaces = {first, second};
    const Ptr<Item3dImpl> base = cargo(1000, 800, 1000, 1.0, 3);
    const Ptr<SimpleRow> previous = alg->buildSimpleRowOnBox(first, 0, base, 0, 3);
    ASSERT_TRUE(previous);
    previous->takeItems();
    manager->addPackedSet(Ptr<IPackedSet>(previous.get()));
    manager->stageOf.clear();
    const Ptr<ItemList> items = cargoList({{1000, 800, 500, 20, 1.0}});
    alg->pack(items, Ptr<IPackManager>(manager.get()), nullptr);

    bool stackedFirst = false, packedSecond = false;
    for (const auto& [set, stage] : manager->stageOf) {
        const auto* row = dynamic_cast<const RowImpl*>(set);
        ASSERT_TRUE(row);
        const bool onPrevious = row->bottom_value.get() == previous.get();
        if (stage == 0) {
            stackedFirst = stackedFirst || onPrevious;
            continue;
        }
        // The second step starts on its own floor, not behind or on the earlier row.
        packedSecond = true;
        EXPECT_FALSE(onPrevious);
        for (uint32_t i = 0; i < row->size(); ++i)
            EXPECT_TRUE(second->containsPos(row->get(i))) << row->text(false);
    }
    EXPECT_TRUE(stackedFirst);
    EXPECT_TRUE(packedSecond);
    EXPECT_EQ(items->availableQuantity() + packedPieces(*manager)[items->front().get()], 20u);
}

TEST(RowsRunTest, ChosenRowsAreHandedOverFlat) {
    const Ptr<RowsAlg3d> alg(new RowsAlg3d);
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2600);
    const Ptr<Item3dImpl> item = cargo(1000, 800, 1000, 1.0, 100);
    const Ptr<MultiRow> chain(new MultiRow);
    chain->rows.push_back(Ptr<IRow>(alg->buildSimpleRowOnBox(box, 0, item, 0, 6).get()));
    chain->rows.push_back(Ptr<IRow>(new SimpleRow));
    const Ptr<MultiRow> inner(new MultiRow);
    inner->rows.push_back(Ptr<IRow>(alg->buildSimpleRowOnBox(box, 1000, item, 0, 6).get()));
    chain->rows.push_back(Ptr<IRow>(inner.get()));
    const Ptr<FlackyRow> pair(new FlackyRow);
    pair->addRow(Ptr<IRow>(alg->buildSimpleRowOnBox(box, 2000, item, 0, 3).get()));
    chain->rows.push_back(Ptr<IRow>(pair.get()));
    const Ptr<PackManagerLorry> manager(new PackManagerLorry);
    alg->commitRow(Ptr<IPackManager>(manager.get()), Ptr<IRow>(chain.get()));
    const std::vector<Ptr<IPackedSet>> sets = setsIn(*manager);
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_TRUE(dynamic_cast<SimpleRow*>(sets[0].get()));
    EXPECT_TRUE(dynamic_cast<SimpleRow*>(sets[1].get()));
    EXPECT_EQ(sets[2].get(), static_cast<IPackedSet*>(pair.get()));
}

class RowChainTest : public ::testing::Test {
protected:
    const Ptr<RowsAlg3d> alg{new RowsAlg3d};
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2600);
};

TEST_F(RowChainTest, KindsBudgetAndStyle) {
    double budget = -1.0;
    EXPECT_FALSE(alg->buildRows(Ptr<ItemList>(new ItemList), box, budget, nullptr));
    // 18 items in three units of one row, the last 2 in a row behind it.
    const Ptr<ItemList> items = cargoList({{1000, 800, 1000, 20, 10.0}});
    EXPECT_FALSE(alg->bestRowOfKind(items, box, budget, nullptr, 6));
    EXPECT_FALSE(alg->bestRowOfKind(items, box, budget, nullptr, 2));
    const Ptr<MultiRow> many = alg->bestRowOfKind(items, box, budget, nullptr, 1);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->rows.size(), 2u);
    alg->setStyle(1);
    const Ptr<MultiRow> one = alg->bestRowOfKind(items, box, budget, nullptr, 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->rows.size(), 1u);
    alg->setStyle(0);

    double none = 0.0;
    EXPECT_FALSE(alg->bestRowOfKind(items, box, none, nullptr, 1));
    // A budget of 95 kg carries 9 items of 10 kg.
    double some = 95.0;
    const Ptr<MultiRow> cut = alg->buildRows(items, box, some, nullptr);
    ASSERT_TRUE(cut);
    EXPECT_EQ(items->front()->quantity(), 11u);
    EXPECT_DOUBLE_EQ(some, 5.0);
    // Without the tonnage option the budget neither limits nor drops.
    alg->use_tonnage = false;
    double kept = 95.0;
    ASSERT_TRUE(alg->buildRows(items, box, kept, nullptr));
    EXPECT_DOUBLE_EQ(kept, 95.0);
    EXPECT_EQ(items->front()->quantity(), 0u);
}

TEST_F(RowChainTest, BetterRowRules) {
    const Ptr<Item3dImpl> low = cargo(1000, 800, 1000, 1.0, 6), high = cargo(1000, 800, 1000, 1.0, 6);
    low->pack_level_value = 1;
    high->pack_level_value = 2;
    const Ptr<IRow> a(alg->buildSimpleRowOnBox(box, 0, low, 0, 6).get());
    const Ptr<IRow> b(alg->buildSimpleRowOnBox(box, 0, high, 0, 6).get());
    EXPECT_TRUE(alg->isBetterRow(a, b));
    EXPECT_FALSE(alg->isBetterRow(b, a));
    EXPECT_TRUE(alg->isBetterRow(a, nullptr));
    EXPECT_FALSE(alg->isBetterRow(nullptr, a));
    alg->use_pack_level = false;
    low->price_value = 1.0;
    high->price_value = 2.0;
    EXPECT_TRUE(alg->isBetterRow(b, a));
    alg->use_price = false;
    // Equal candidates keep the earlier one; a higher quality wins.
    EXPECT_FALSE(alg->isBetterRow(b, a));
    b->addQuality(1.0);
    EXPECT_TRUE(alg->isBetterRow(b, a));
}

class RowPairTest : public ::testing::Test {
protected:
    RowPairTest() {
        sturdy->fragility_value[2] = 0;
        fragile->fragility_value[2] = 2;
        alg->break_size = 500;
        items->push_back(sturdy);
        items->push_back(fragile);
    }
    Ptr<MultiRow> pair() {
        int32_t pos = 0;
        return alg->buildRowPair(box, pos, sturdy, 2, 0, fragile, 2, 1);
    }

    const Ptr<RowsAlg3d> alg{new RowsAlg3d};
    const Ptr<BoxImpl3d> box = spaceBox(0, 0, 0, 6000, 2400, 2600);
    const Ptr<Item3dImpl> sturdy = cargo(1000, 800, 1000, 50.0, 3);
    const Ptr<Item3dImpl> fragile = cargo(1200, 800, 400, 5.0, 3);
    const Ptr<ItemList> items{new ItemList};
};

TEST_F(RowPairTest, FragileItemsTravelOnTop) {
    const Ptr<MultiRow> found = pair();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->rows.size(), 1u);
    const auto* flacky = dynamic_cast<const FlackyRow*>(found->rows.front().get());
    ASSERT_TRUE(flacky);
    ASSERT_EQ(flacky->rows.size(), 2u);
    const auto* lower = dynamic_cast<const RowImpl*>(flacky->rows.front().get());
    const auto* upper = dynamic_cast<const RowImpl*>(flacky->rows.back().get());
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(lower->item_value.get(), static_cast<IItem3d*>(sturdy.get()));
    EXPECT_EQ(upper->bottom_value.get(), static_cast<const Root*>(lower));
    EXPECT_EQ(lower->bottom_value.get(), static_cast<Root*>(box.get()));
    int32_t pos = 0;
    EXPECT_TRUE(alg->bestRowPair(items, box, pos, -1.0));
}

TEST_F(RowPairTest, TheBreakAllowanceBoundsTheUpperRowsReach) {
    // The upper row reaches 200 beyond the lower one. The size tolerance (parameter 8) has no say;
    // the break allowance, which also lengthens the space above the lower row, decides.
    for (const uint32_t tolerance : {0u, 1000u}) {
        SCOPED_TRACE(tolerance);
        alg->overfall = tolerance;
        alg->break_size = 200;
        EXPECT_TRUE(pair());
        alg->break_size = 199;
        EXPECT_FALSE(pair());
    }

    // Pairs are compared by their overhang only when it differs by more than the break allowance.
    alg->break_size = 500;
    const Ptr<MultiRow> reaching = pair();
    const Ptr<Item3dImpl> fitting = cargo(1000, 800, 400, 5.0, 3);
    fitting->fragility_value[2] = 2;
    int32_t pos = 0;
    const Ptr<MultiRow> flush = alg->buildRowPair(box, pos, sturdy, 2, 0, fitting, 2, 1);
    ASSERT_TRUE(reaching && flush);
    ASSERT_EQ(reaching->breakSize(), 200u);
    ASSERT_EQ(flush->breakSize(), 0u);
    alg->overfall = 1000;
    alg->break_size = 199;
    EXPECT_TRUE(alg->isBetterRowPair(Ptr<IRow>(flush.get()), Ptr<IRow>(reaching.get())));
    EXPECT_FALSE(alg->isBetterRowPair(Ptr<IRow>(reaching.get()), Ptr<IRow>(flush.get())));
    // Within the allowance the overhang decides nothing, whatever the size tolerance: the flush pair
    // wins no more on it.
    alg->overfall = 0;
    alg->break_size = 200;
    ASSERT_FALSE(alg->isBetterRow(Ptr<IRow>(flush.get()), Ptr<IRow>(reaching.get())));
    EXPECT_FALSE(alg->isBetterRowPair(Ptr<IRow>(flush.get()), Ptr<IRow>(reaching.get())));
}

TEST_F(RowPairTest, NoPairWithoutTwoTypesFragilityOrBudget) {
    int32_t pos = 0;
    const Ptr<ItemList> single(new ItemList);
    single->push_back(fragile);
    EXPECT_FALSE(alg->bestRowPair(single, box, pos, -1.0));
    // The pair weighs 165 kg: a smaller budget refuses it when the tonnage counts.
    EXPECT_FALSE(alg->bestRowPair(items, box, pos, 100.0));
    alg->use_tonnage = false;
    EXPECT_TRUE(alg->bestRowPair(items, box, pos, 100.0));
    alg->use_fragility = false;
    EXPECT_FALSE(alg->bestRowPair(items, box, pos, -1.0));
}

} // namespace
