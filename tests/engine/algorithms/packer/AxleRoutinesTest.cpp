// The axle balancing's own routines: vector arithmetic over the shorter length, axle records and
// their order, the greedy division into a front and a back part, the join of two part loadings (and the
// floor between them that a continued loading is offered), and the mass targets of the tries.

#include "engine/algorithms/managers/PackManagerLorry.h"
#include "engine/algorithms/managers/PackManagerLorryMaxSq.h"
#include "engine/algorithms/managers/PackManagerLorryMinZ.h"
#include "engine/algorithms/packer/AxleDivision.h"
#include "engine/algorithms/packer/AxleVector.h"
#include "engine/algorithms/packer/Item4AlgAxle.h"
#include "engine/model/blocks/Block3dUni.h"
#include "support/ItemFixtures.h"
#include "support/ManagerFixtures.h"
#include "support/ResultFixtures.h"

#include <array>

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace testsupport;
using ZEFA::tVector;

tVector<double> vec(std::initializer_list<double> values) {
    tVector<double> v(static_cast<uint32_t>(values.size()), 0.0);
    uint32_t i = 0;
    for (double x : values)
        v[i++] = x;
    return v;
}

// A weightless-volume piece of the given mass.
Ptr<Item3dImpl> massPiece(const std::string& name, double mass, uint32_t quantity = 1) {
    return plainItem(name, 0, 0, 0, quantity, mass);
}

Ptr<ItemList> listOf(std::vector<Ptr<IItem>> entries) {
    Ptr<ItemList> list(new ItemList);
    for (const Ptr<IItem>& e : entries)
        list->push_back(e);
    return list;
}

std::vector<uint32_t> quantities(const ItemList& list) {
    std::vector<uint32_t> out;
    for (const Ptr<IItem>& e : list)
        out.push_back(e->quantity());
    return out;
}

std::vector<std::string> namesOf(const AxleItemList& list) {
    std::vector<std::string> out;
    for (const Item4AlgAxle& e : list)
        out.push_back(e.item->name());
    return out;
}

TEST(AxleVectorOps, WorkOverTheShorterLength) {
    const tVector<double> diff = vec({5.0, 7.0, 9.0}) - vec({1.0, 2.0});
    ASSERT_EQ(diff.size(), 2u);
    EXPECT_DOUBLE_EQ(diff[0], 4.0);
    EXPECT_DOUBLE_EQ(diff[1], 5.0);

    tVector<double> sum = vec({1.0, 1.0, 1.0});
    sum += vec({2.0, 3.0});
    ASSERT_EQ(sum.size(), 3u);
    EXPECT_DOUBLE_EQ(sum[0], 3.0);
    EXPECT_DOUBLE_EQ(sum[1], 4.0);
    EXPECT_DOUBLE_EQ(sum[2], 1.0);

    EXPECT_DOUBLE_EQ(ZEFA::distance(vec({3.0, 4.0, 100.0}), vec({0.0, 0.0})), 5.0);
    EXPECT_DOUBLE_EQ(ZEFA::distance(vec({3.0}), tVector<double>()), 0.0);
    EXPECT_DOUBLE_EQ(ZEFA::dot(vec({2.0, 3.0}), vec({4.0, 5.0, 1000.0})), 23.0);
}

TEST(AxleItems, KeyIsTheLoadProjectedOnTheDirection) {
    const Item4AlgAxleCompare compare(vec({0.0, 100.0}), vec({10.0, 300.0}));
    const Ptr<Item3dImpl> box = plainItem("box", 10, 10, 10, 1, 25.0);
    const Item4AlgAxle one{Ptr<IItem>(box)};
    // (1000 mm³ x 10) + (25 kg x 200).
    EXPECT_DOUBLE_EQ(compare.key(one), 15000.0);
    box->setQuantity(10);
    EXPECT_DOUBLE_EQ(compare.key(Item4AlgAxle(Ptr<IItem>(box))), 10.0 * compare.key(one));
    box->setQuantity(0);
    EXPECT_DOUBLE_EQ(compare.key(Item4AlgAxle(Ptr<IItem>(box))), 0.0);

    // An entry that is no 3D item carries no load.
    const Item4AlgAxle flat{Ptr<IItem>(new TestFlat(100, 100))};
    EXPECT_FALSE(flat.item);
    EXPECT_TRUE(flat.entry);
    EXPECT_DOUBLE_EQ(compare.key(flat), 0.0);
}

TEST(AxleItems, SortOrdersByKeyAndKeepsTiesInListOrder) {
    struct Case {
        const char* label;
        tVector<double> a, b;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"equal targets keep the list",
         vec({5.0, 500.0}),
         vec({5.0, 500.0}),
         {"m300", "m100", "m200", "n100"}},
        {"heavier back target: lightest first",
         vec({0.0, 100.0}),
         vec({0.0, 900.0}),
         {"m100", "n100", "m200", "m300"}},
        {"lighter back target: heaviest first",
         vec({0.0, 900.0}),
         vec({0.0, 100.0}),
         {"m300", "m200", "m100", "n100"}},
    };
    for (const Case& c : cases) {
        AxleItemList records;
        for (auto [name, mass] : std::vector<std::pair<std::string, double>>{
                 {"m300", 300.0}, {"m100", 100.0}, {"m200", 200.0}, {"n100", 100.0}})
            records.emplace_back(Ptr<IItem>(massPiece(name, mass)));
        sortAxleItems(records, Item4AlgAxleCompare(c.a, c.b));
        EXPECT_EQ(namesOf(records), c.expected) << c.label;
    }
}

TEST(AxleItems, PartDistancesSumThePartAfresh) {
    const Item4AlgAxleCompare compare(vec({3.0, 4.0}), vec({0.0, 10.0}));
    EXPECT_DOUBLE_EQ(compare.distanceToFirst({}), 5.0);
    EXPECT_DOUBLE_EQ(compare.distanceToSecond({}), 10.0);
    AxleItemList part;
    part.emplace_back(Ptr<IItem>(massPiece("a", 4.0)));
    part.emplace_back(Ptr<IItem>(massPiece("b", 6.0)));
    EXPECT_DOUBLE_EQ(compare.distanceToSecond(part), 0.0);
    EXPECT_DOUBLE_EQ(compare.distanceToFirst(part), std::sqrt(9.0 + 36.0));
}

struct DivisionCase {
    const char* label;
    std::vector<double> masses;
    double t1, t2;
    std::vector<uint32_t> expected;
};

TEST(AxleDivision, DividesWholeEntriesGreedily) {
    const std::vector<DivisionCase> cases = {
        {"one entry stays in front", {500.0}, 1000.0, 3000.0, {1}},
        {"two entries split by key", {900.0, 100.0}, 1000.0, 3000.0, {0, 1}},
        {"two equal keys: the first in front", {100.0, 100.0}, 1000.0, 3000.0, {1, 0}},
        // Sorted 100, 200, 900: 100 front, 900 back; dF = 900 <= dB = 2100 sends 200 back.
        {"the worked example", {100.0, 200.0, 900.0}, 1000.0, 3000.0, {1, 0, 0}},
        // Equal targets keep the order; after 100 | 100 both lie 0 away, so the tail (20) goes back,
        // and then the front is nearer its target than the back.
        {"equal distances send the tail back", {100.0, 10.0, 20.0, 100.0}, 100.0, 100.0, {1, 0, 0, 0}},
    };
    for (const DivisionCase& c : cases) {
        std::vector<Ptr<IItem>> entries;
        for (size_t i = 0; i < c.masses.size(); ++i)
            entries.push_back(massPiece("e" + std::to_string(i), c.masses[i]));
        const Ptr<ItemList> list = listOf(entries);
        divideAxleItems(*list, 0.0, 0.0, c.t1, c.t2);
        EXPECT_EQ(quantities(*list), c.expected) << c.label;
        EXPECT_EQ(list->size(), c.masses.size()) << c.label;
    }
}

TEST(AxleDivision, FrontEntriesKeepTheirQuantityBackEntriesGetZero) {
    // Volumes steer too: the bulky light entry suits the big front volume target.
    const Ptr<Item3dImpl> bulky = plainItem("bulky", 1000, 1000, 1000, 4, 1.0);
    const Ptr<Item3dImpl> heavy = plainItem("heavy", 10, 10, 10, 3, 500.0);
    const Ptr<Item3dImpl> none = plainItem("none", 10, 10, 10, 0, 500.0);
    const Ptr<IItem> flat(new TestFlat(10, 10));
    const Ptr<ItemList> list = listOf({heavy, none, flat, bulky});
    divideAxleItems(*list, 4.0e9, 0.0, 0.0, 1500.0);
    EXPECT_EQ(bulky->quantity(), 4u);
    EXPECT_EQ(heavy->quantity(), 0u);
    EXPECT_EQ(none->quantity(), 0u);
}

TEST(AxleDivision, EmptyListAndEmptyEntriesAreLeftAlone) {
    Ptr<ItemList> list(new ItemList);
    divideAxleItems(*list, 1.0, 1.0, 1.0, 1.0);
    EXPECT_TRUE(list->empty());
    list->push_back(nullptr);
    list->push_back(massPiece("a", 5.0, 2));
    divideAxleItems(*list, 1.0, 1.0, 1.0, 1.0);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ(list->back()->quantity(), 2u);
}

struct JoinFixture {
    Ptr<StubVehicle> lorry{new StubVehicle};
    Ptr<Item3dImpl> item = goods(100, 100, 100, 10.0);
    Ptr<IPackedSet> s1 = oneBox(placed(item, 0, 0, 0));
    Ptr<IPackedSet> s2 = oneBox(placed(item, 100, 0, 0));
    Ptr<IPackedSet> s3 = oneBox(placed(item, 200, 0, 0));
};

std::vector<IPackedSet*> setsOf(const PackResultElement& e) {
    std::vector<IPackedSet*> out;
    for (auto it = e.pset_value->begin(), stop = e.pset_value->end(); it != stop; ++it)
        out.push_back((*it).get());
    return out;
}

TEST(AxleJoin, AppendsTheSecondPartsSetsKeepsTheSmallerQuantityAndRebuilds) {
    JoinFixture f;
    const Ptr<PackResultElement> first = loadedElement(nullptr, {f.s1, f.s2}, 3);
    const Ptr<PackResultElement> second = loadedElement(f.lorry, {f.s3}, 1);
    const int rebuilds = dynamic_cast<TestPackManager&>(*first->pset_value).rebuilds;
    const Ptr<PackResultElement> joined = joinAxleParts(Ptr<IBox>(f.lorry), first, second);
    ASSERT_EQ(joined, first);
    EXPECT_EQ(setsOf(*first), (std::vector<IPackedSet*>{f.s1.get(), f.s2.get(), f.s3.get()}));
    EXPECT_EQ(setsOf(*second), (std::vector<IPackedSet*>{f.s3.get()}));
    EXPECT_TRUE(isSameObject(first->vehicle_value, f.lorry));
    EXPECT_EQ(first->quantity_value, 1u);
    EXPECT_EQ(dynamic_cast<TestPackManager&>(*first->pset_value).rebuilds, rebuilds + 1);
}

TEST(AxleJoin, AnEmptySecondPartStillSetsVehicleAndQuantityAndRebuilds) {
    JoinFixture f;
    const Ptr<PackResultElement> first = loadedElement(nullptr, {f.s1}, 1);
    const Ptr<PackResultElement> second = loadedElement(f.lorry, {}, 3);
    const int rebuilds = dynamic_cast<TestPackManager&>(*first->pset_value).rebuilds;
    joinAxleParts(Ptr<IBox>(f.lorry), first, second);
    EXPECT_EQ(setsOf(*first), (std::vector<IPackedSet*>{f.s1.get()}));
    EXPECT_TRUE(isSameObject(first->vehicle_value, f.lorry));
    EXPECT_EQ(first->quantity_value, 1u);
    EXPECT_EQ(dynamic_cast<TestPackManager&>(*first->pset_value).rebuilds, rebuilds + 1);
}

TEST(AxleJoin, APartWithoutManagerPlacedNothing) {
    JoinFixture f;
    const Ptr<PackResultElement> bare(new PackResultElement(nullptr, nullptr, 2));
    const Ptr<PackResultElement> second = loadedElement(nullptr, {f.s3}, 1);
    const Ptr<PackResultElement> joined = joinAxleParts(Ptr<IBox>(f.lorry), bare, second);
    ASSERT_EQ(joined, second);
    EXPECT_EQ(setsOf(*second), (std::vector<IPackedSet*>{f.s3.get()}));
    EXPECT_TRUE(isSameObject(second->vehicle_value, f.lorry));

    const Ptr<PackResultElement> other(new PackResultElement(nullptr, nullptr, 1));
    EXPECT_EQ(joinAxleParts(Ptr<IBox>(f.lorry), bare, other), bare);
    EXPECT_TRUE(isSameObject(bare->vehicle_value, f.lorry));
    EXPECT_EQ(joinAxleParts(Ptr<IBox>(f.lorry), nullptr, other), other);
    EXPECT_FALSE(joinAxleParts(Ptr<IBox>(f.lorry), nullptr, nullptr));
}

// A part's loading as the axle layer packs it: a lorry strategy over `share` of the length, from the front
// wall (share > 0) or from the doors (share < 0), whose floor plane holds the boxes (x, y, length, width),
// its contours cut round them as the layer packing leaves them.
Ptr<PackResultElement> partLoad(const Ptr<TestVan>& lorry, double share,
                                const std::vector<std::array<int32_t, 4>>& boxes) {
    const Ptr<PackManagerLorry> part(new PackManagerLorry);
    part->mod[0] = share;
    EXPECT_TRUE(part->setup(lorry, 1.0, 0));
    const Ptr<IPlane> floor = asPlane(part->currentArea());
    for (const auto& [x, y, length, width] : boxes)
        putBox(floor, x, y, 0, static_cast<uint32_t>(length), static_cast<uint32_t>(width));
    EXPECT_TRUE(dynamic_cast<PlaneImpl&>(*floor).refresh());
    return Ptr<PackResultElement>(new PackResultElement(lorry, Ptr<IPackManager>(part), 1));
}

// The first floor plane the manager offers, past the empty planes it offers before (on the loads' tops).
Ptr<IPlane> offeredFloor(IPackManager& manager) {
    for (int step = 0; step < 8; ++step) {
        const Ptr<IPlane> plane = asPlane(manager.currentArea());
        if (!plane || (!plane->bottomPlane() && plane->size() == 0))
            return plane;
        manager.nextArea();
    }
    return nullptr;
}

// A 7.2 m lorry whose front part holds a pallet across the front wall and whose rear part, laid from the
// doors, a load over 1,600 of the 2,450 mm width: continued by each lorry strategy, the joined load offers
// the whole floor between the two parts and beside the rear load up to the doors, and nothing under either
// part's boxes.
TEST(AxleJoin, TheJoinedLoadOffersTheFloorBetweenItsParts) {
    struct Strategy {
        const char* name;
        Ptr<IPackManager> (*make)();
    };
    const Strategy strategies[] = {
        {"lorry", [] { return Ptr<IPackManager>(new PackManagerLorry); }},
        {"least height", [] { return Ptr<IPackManager>(new PackManagerLorryMinZ); }},
        {"largest area", [] { return Ptr<IPackManager>(new PackManagerLorryMaxSq); }},
    };
    for (const Strategy& strategy : strategies) {
        SCOPED_TRACE(strategy.name);
        const Ptr<TestVan> lorry = van(7200, 2450, 2500);
        const Ptr<PackResultElement> joined =
            joinAxleParts(Ptr<IBox>(lorry), partLoad(lorry, 0.4, {{0, 0, 800, 2450}}),
                          partLoad(lorry, -0.6, {{6000, 0, 1200, 1600}}));
        ASSERT_TRUE(joined);
        const Ptr<IPackManager> manager = strategy.make();
        ASSERT_TRUE(manager->setup(Ptr<IVehicle>(joined), 1.0, 0));
        const Ptr<IPlane> floor = offeredFloor(*manager);
        ASSERT_TRUE(floor);
        const auto offers = [&floor](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
            return rectInRegion(Point2l(x0, y0), Point2l(x1, y1), floor->lowerContour(),
                                floor->upperContour());
        };
        EXPECT_TRUE(offers(800, 0, 6000, 2450));
        EXPECT_TRUE(offers(6000, 1600, 7200, 2450));
        EXPECT_FALSE(offers(700, 0, 1700, 1000));
        EXPECT_FALSE(offers(5500, 0, 6500, 1000));
        EXPECT_EQ(static_cast<double>(floor->contourMeasure()), 7200.0 * 2450 - 800.0 * 2450 - 1200.0 * 1600);
    }
}

} // namespace

namespace {

TEST(AxleTargets, CorrectionsAfterAnOverloadedTry) {
    struct Case {
        const char* label;
        double ton1, ton2, front, back, fl, bl;
        uint32_t k;
        double expected1, expected2;
    };
    const std::vector<Case> cases = {
        {"front lowered by the overload", 5000, 6000, 5000, 6000, 6000, 1000, 1, 4000, 6000},
        {"front lowered to 0", 500, 6000, 5000, 6000, 6000, 1000, 1, 0, 6000},
        {"front at 0, rear unset takes the rear load", 0, -1, 5000, -1, 6000, 700, 3, 0, 700},
        {"front at 0: rear by a tenth", 0, 1000, 5000, 6000, 6000, 700, 6, 0, 900},
        {"front at 0: rear by half", 0, 1000, 5000, 6000, 6000, 700, 7, 0, 500},
        {"front at 0, last try: front rule", 0, 1000, 5000, 6000, 6000, 700, 9, 0, 1000},
        {"rear lowered by the overload", 3000, 2000, 5000, 2000, 1000, 2500, 2, 3000, 1500},
        {"rear at 0: front by a tenth", 3000, 0, 5000, 2000, 1000, 2500, 2, 2700, 0},
        {"both limits hold: nothing", 3000, 2000, 5000, 2000, 1000, 1500, 2, 3000, 2000},
        {"an unset limit is never exceeded", 3000, 2000, -1, 2000, 9000, 1500, 2, 3000, 2000},
    };
    for (const Case& c : cases) {
        double ton1 = c.ton1, ton2 = c.ton2;
        correctAxleTargets(ton1, ton2, c.front, c.back, c.fl, c.bl, c.k);
        EXPECT_DOUBLE_EQ(ton1, c.expected1) << c.label;
        EXPECT_DOUBLE_EQ(ton2, c.expected2) << c.label;
    }
}

// With each part's share of each axle (the shares of the front axle given; the back axle bears the
// rest): a part that presses the overloaded axle too keeps no more than it took, and gives up what
// relieves it once the axle's own part has a target of 0.
TEST(AxleTargets, CorrectionsByEachPartsShareOfEachAxle) {
    struct Case {
        const char* label;
        double ton1, ton2, front, back, fl, bl, m1, m2, s1, s2;
        double expected1, expected2;
    };
    const std::vector<Case> cases = {
        {"king-pin over: the front target lowered, the rear part pressing it keeps what it took", 8000, 16000,
         12000, 24000, 12097, 16835, 4600, 11332, 0.8, 0.3, 7903, 11332},
        {"front target at 0: the rear part relieves the front axle by its share", 0, 10000, 5000, -1, 5300,
         900, 0, 8000, 0.9, 0.25, 0, 6800},
        {"an unset rear target becomes what relieves the axle", 0, -1, 5000, -1, 5300, 900, 0, 8000, 0.9,
         0.25, 0, 6800},
        {"a rear part behind the back axle lifts the front one: the front target alone", 5000, 6000, 5000,
         6000, 6000, 1000, 5000, 2000, 0.9, -0.1, 4000, 6000},
        {"back axle over: the front part pressing it too keeps what it took", 4000, 6000, -1, 6000, 900, 6500,
         3000, 5500, 0.7, 0.2, 3000, 5500},
        {"both limits hold: nothing", 3000, 2000, 5000, 2000, 1000, 1500, 2500, 1500, 0.8, 0.2, 3000, 2000},
    };
    for (const Case& c : cases) {
        AxleTry done;
        done.frontLoad = c.fl;
        done.backLoad = c.bl;
        done.frontMass = c.m1;
        done.rearMass = c.m2;
        done.frontShares = std::pair{c.s1, c.s2};
        double ton1 = c.ton1, ton2 = c.ton2;
        correctAxleTargets(ton1, ton2, c.front, c.back, done, 1);
        EXPECT_DOUBLE_EQ(ton1, c.expected1) << c.label;
        EXPECT_DOUBLE_EQ(ton2, c.expected2) << c.label;
    }
    // Without the shares, the correction of the loads.
    AxleTry done;
    done.frontLoad = 6000;
    done.backLoad = 1000;
    double ton1 = 5000, ton2 = 6000;
    correctAxleTargets(ton1, ton2, 5000, 6000, done, 1);
    EXPECT_DOUBLE_EQ(ton1, 4000);
    EXPECT_DOUBLE_EQ(ton2, 6000);
}

} // namespace

namespace {

TEST(AxleDivision, BlocksFollowTheirPiecesAndTakeNoPartsPlace) {
    // A block of four of the five 100 kg pieces of "a" would sort first and fill the front part's
    // 450 kg, sending "a" itself to the back: the front part would hold no piece.
    const Ptr<Item3dImpl> a = massPiece("a", 100.0, 5);
    const Ptr<Item3dImpl> b = massPiece("b", 100.0, 11);
    const Ptr<IItem> block(new Block3dUni(Ptr<IItem3d>(a), 2, 2, 1));
    ASSERT_EQ(block->quantity(), 1u);
    const Ptr<ItemList> list = listOf({a, b, block});
    divideAxleItems(*list, 0.0, 0.0, 450.0, 1000.0);
    EXPECT_EQ(a->quantity(), 5u);
    EXPECT_EQ(b->quantity(), 0u);
}

TEST(AxleDivision, AnEntryWithoutPiecesTakesNoPartsPlace) {
    // An item type the pallets used up would sort first (its key 0) and take the front part's place;
    // the 100 kg piece would follow the 2,000 kg one to the back.
    const Ptr<Item3dImpl> used = massPiece("used", 300.0, 1);
    used->setQuantity(0);
    const Ptr<Item3dImpl> light = massPiece("light", 100.0, 1);
    const Ptr<Item3dImpl> heavy = massPiece("heavy", 2000.0, 1);
    const Ptr<ItemList> list = listOf({used, light, heavy});
    divideAxleItems(*list, 0.0, 0.0, 100.0, 1000.0);
    EXPECT_EQ(used->quantity(), 0u);
    EXPECT_EQ(light->quantity(), 1u);
    EXPECT_EQ(heavy->quantity(), 0u);
}

// A try within the limits or over them, with its axle loads, the parts' masses and the lightest piece
// left.
AxleTry axleTry(bool within, double fl, double bl, double m1, double m2, double lightest) {
    AxleTry t;
    t.within = within;
    t.frontLoad = fl;
    t.backLoad = bl;
    t.frontMass = m1;
    t.rearMass = m2;
    t.lightest = lightest;
    return t;
}

TEST(AxleTargetSearch, TheTargetsAfterOneTry) {
    struct Case {
        const char* label;
        double payload, ton1, ton2;
        AxleTry done;
        bool more;
        double expected1, expected2;
    };
    // Limits 3,500 and 5,400 kg.
    const std::vector<Case> cases = {
        {"overloaded before any try within the limits: the corrections", 2800, 1101, 1698,
         axleTry(false, 3600, 4000, 1101, 1698, 1), true, 1001, 1698},
        // 1,200 kg behind the back axle press it with 100 kg over its limit.
        {"overloaded by a rear part short of its target: corrected from what it took", 2800, 1101, 1698,
         axleTry(false, 2400, 5500, 1101, 1200, 1), true, 1101, 1100},
        // 262 kg of the payload free; the front part took 840 kg of its 1,101.
        {"the front part short of its target: the rear's raised by what the payload takes", 2800, 1101, 1698,
         axleTry(true, 2777, 4461, 840, 1698, 1), true, 1101, 1960},
        {"both parts at their targets: the room split as the axles have it", 2800, 1000, 1000,
         axleTry(true, 3100, 4800, 1000, 1000, 1), true, 1320, 1480},
        {"no payload: the axles' rooms", -1, 1000, 1000, axleTry(true, 3100, 4800, 1000, 1000, 1), true, 1400,
         1600},
        {"an unlimited rear target is not raised", -1, 1000, -1, axleTry(true, 3100, 4800, 1000, 1500, 1),
         true, 2000, -1},
        {"every piece went in", 2800, 1101, 1698, axleTry(true, 2777, 4461, 840, 1698, -1), false, 1101,
         1698},
        {"neither part held by its target", 2800, 1101, 1698, axleTry(true, 2777, 4461, 840, 1500, 1), false,
         1101, 1698},
        {"less room than the lightest piece", 2800, 1101, 1698, axleTry(true, 2777, 4461, 1100, 1698, 5),
         false, 1101, 1698},
    };
    for (const Case& c : cases) {
        AxleTargetSearch search(3500, 5400, c.payload);
        double ton1 = c.ton1, ton2 = c.ton2;
        EXPECT_EQ(search.next(ton1, ton2, c.done, 1), c.more) << c.label;
        EXPECT_DOUBLE_EQ(ton1, c.expected1) << c.label;
        EXPECT_DOUBLE_EQ(ton2, c.expected2) << c.label;
    }
}

TEST(AxleTargetSearch, HalvesTheGapBetweenTheLastTriesWithinAndOverTheLimits) {
    AxleTargetSearch search(3500, 5400, -1);
    double ton1 = 2000, ton2 = 4000;
    ASSERT_TRUE(search.next(ton1, ton2, axleTry(false, 3700, 5000, 2000, 4000, 10), 1));
    EXPECT_DOUBLE_EQ(ton1, 1800);
    const struct {
        bool within;
        bool more;
        double expected1;
    } steps[] = {{true, true, 1900},   {false, true, 1850},   {true, true, 1875},
                 {true, true, 1887.5}, {true, true, 1893.75}, {true, false, 1893.75}};
    uint32_t k = 2;
    for (const auto& step : steps) {
        const AxleTry done = axleTry(step.within, step.within ? 3400 : 3600, 5000, ton1, 4000, 10);
        EXPECT_EQ(search.next(ton1, ton2, done, k), step.more) << k;
        EXPECT_DOUBLE_EQ(ton1, step.expected1) << k;
        EXPECT_DOUBLE_EQ(ton2, 4000) << k;
        ++k;
    }
}

// The cut of a try over the limits by the lever rule (the shares of the front axle given, the back axle
// bearing the rest): one part gives up what relieves every overload and one kilogram more, the part that
// gives up less where both can; both parts alike where neither can.
TEST(AxleCutSearch, TheCutOfATryOverTheLimits) {
    struct Case {
        const char* label;
        double front, back, payload;
        double fl, bl, m1, m2, s1, s2;
        bool cut;
        double expected1, expected2;
    };
    const std::vector<Case> cases = {
        {"king-pin over: the front part gives up less than the rear part would", 12000, 24000, -1, 12097,
         16835, 4600, 11332, 0.8, 0.3, true, 4600 - (97 / 0.8 + 1), 11332},
        {"back axle over: the rear part behind it gives up less", -1, 6000, -1, 900, 6500, 3000, 5500, 0.7,
         -0.1, true, 3000, 5500 - (500 / 1.1 + 1)},
        {"payload and back axle over: only the rear part can relieve both", 3500, 5400, 2800, 3110, 6000,
         1700, 2200, 0.745, -0.298, true, 1700, 2200 - 1101},
        {"both axles over: the front part relieves both", 7100, 11500, -1, 8253.5, 12086.5, 4114, 6726, 0.68,
         0.038, true, 4114 - (586.5 / 0.32 + 1), 6726},
        {"neither part can alone: both alike", 5000, -1, -1, 5300, 900, 200, 2000, 0.9, 0.1, true,
         200 * (1 - 300.0 / 380 - 1.0 / 2200), 2000 * (1 - 300.0 / 380 - 1.0 / 2200)},
        {"the rear part lifts the overloaded axle, the front part is too light: no cut", 5000, -1, -1, 5300,
         900, 200, 8000, 0.9, -0.05, false, 0, 0},
    };
    for (const Case& c : cases) {
        AxleTry done = axleTry(false, c.fl, c.bl, c.m1, c.m2, 10);
        done.frontShares = std::pair{c.s1, c.s2};
        const AxleCutSearch search(c.front, c.back, c.payload);
        double ton1 = 0, ton2 = 0;
        ASSERT_EQ(search.cut(ton1, ton2, done), c.cut) << c.label;
        EXPECT_DOUBLE_EQ(search.kept(done), c.cut ? c.expected1 + c.expected2 : -1.0) << c.label;
        if (!c.cut)
            continue;
        EXPECT_NEAR(ton1, c.expected1, 1e-9) << c.label;
        EXPECT_NEAR(ton2, c.expected2, 1e-9) << c.label;
    }
    // A try whose shares are not known has no cut.
    const AxleCutSearch search(12000, 24000, -1);
    double ton1 = 0, ton2 = 0;
    EXPECT_FALSE(search.cut(ton1, ton2, axleTry(false, 12100, 16000, 4000, 12000, 10)));
}

// A front limit of 5,000 kg; the load laid from the front wall puts 0.8 of its mass on the front axle, the
// load laid from the doors 0.2.
TEST(AxleCutSearch, CutsAgainUntilATryIsWithinThenHalvesTheGap) {
    const auto overTry = [](bool within, double fl, double m1, double lightest) {
        AxleTry t = axleTry(within, fl, 4000, m1, 3000, lightest);
        t.frontShares = std::pair{0.8, 0.2};
        return t;
    };
    AxleCutSearch search(5000, -1, -1);
    double ton1 = 0, ton2 = 0;
    ASSERT_TRUE(search.start(ton1, ton2, overTry(false, 5100, 2000, 10)));
    EXPECT_DOUBLE_EQ(ton1, 2000 - (100 / 0.8 + 1));
    EXPECT_DOUBLE_EQ(ton2, 3000);
    const struct {
        AxleTry done;
        bool more;
        double expected1;
    } steps[] = {
        // Still 20 kg over, with 1,870 kg taken: cut again from what it took.
        {overTry(false, 5020, 1870, 10), true, 1870 - (20 / 0.8 + 1)},
        // Within: halfway to the lowest targets over the limits.
        {overTry(true, 4990, 1844, 10), true, (1844 + 1874) / 2.0},
        {overTry(true, 4995, 1859, 10), true, (1859 + 1874) / 2.0},
        // Over again, the gap less than the lightest piece left: done.
        {overTry(false, 5001, 1866, 10), false, (1859 + 1874) / 2.0},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(search.next(ton1, ton2, step.done), step.more) << step.expected1;
        EXPECT_DOUBLE_EQ(ton1, step.expected1);
        EXPECT_DOUBLE_EQ(ton2, 3000);
    }
    // Every piece went in: no try loads more.
    AxleCutSearch all(5000, -1, -1);
    ASSERT_TRUE(all.start(ton1, ton2, overTry(false, 5100, 2000, 10)));
    EXPECT_FALSE(all.next(ton1, ton2, overTry(true, 4900, 1874, -1)));
}

} // namespace
