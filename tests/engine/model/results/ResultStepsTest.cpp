#include "engine/model/items/ItemType.h"
#include "engine/model/items/TypedItem.h"
#include "engine/model/vehicles/Vehicle.h"
#include "support/BoxFixtures.h"
#include "support/ResultFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

Ptr<Vehicle> stepVehicle() {
    return Ptr<Vehicle>(new Vehicle("van", 3000, 1000, 1000, 1, -1.0));
}

std::vector<Point3l> originsOf(const BoxPosList& list) {
    std::vector<Point3l> out;
    for (const Ptr<IBoxPos>& p : list)
        out.push_back(p->corner3d(0));
    return out;
}

// Set 1: boxes at x 500 and x 0; set 2: a box on top of the one at x 0; set 3: a block of 3 pieces.
struct StepFixture {
    Ptr<Item3dImpl> cube = goods(500, 500, 500);
    Ptr<Item3dImpl> piece = goods(100, 100, 100);
    Ptr<PackResultElement> element =
        loadedElement(stepVehicle(), {setOf({placed(cube, 500, 0, 0), placed(cube, 0, 0, 0)}),
                                      oneBox(placed(cube, 0, 0, 500)),
                                      oneBox(placed(Ptr<IItem3d>(new RowBlock(piece, 3)), 2000, 0, 0))});
};

TEST(ResultStepsTest, StepListsPerStyle) {
    StepFixture f;
    const Ptr<PackResultElement>& e = f.element;

    // One step per set entry, in placement order, whatever the direction.
    const BoxPosList& bySet = e->steps(-1, 0);
    EXPECT_EQ(&e->steps(-1, 5), &bySet);
    EXPECT_EQ(originsOf(bySet), (std::vector<Point3l>{Point3l(500, 0, 0), Point3l(0, 0, 0),
                                                      Point3l(0, 0, 500), Point3l(2000, 0, 0)}));
    // Sorted into loading order: the box on top after the one it stands on; blocks kept whole at level 0.
    const BoxPosList& sorted = e->steps(0, 0);
    EXPECT_EQ(&e->steps(0, 0), &sorted);
    EXPECT_EQ(originsOf(sorted), (std::vector<Point3l>{Point3l(0, 0, 0), Point3l(0, 0, 500),
                                                       Point3l(500, 0, 0), Point3l(2000, 0, 0)}));
    // Level 1 breaks the block into its pieces.
    EXPECT_EQ(e->steps(1, 0).size(), 6u);
    EXPECT_TRUE(e->steps(-2, 0).empty());

    EXPECT_EQ(e->stepBox(1, StepStyle{0, 0})->pos(), Point3l(0, 0, 500));
    EXPECT_FALSE(e->stepBox(4, StepStyle{0, 0}));
    EXPECT_EQ(e->stepBox(0, StepStyle{-1, 3})->pos(), Point3l(500, 0, 0));
    EXPECT_TRUE(e->packedSet(2));
    EXPECT_FALSE(e->packedSet(3));

    BoxPosList collected;
    EXPECT_EQ(e->collectSteps(collected, 0), 4);
    EXPECT_EQ(e->collectSteps(collected, -1), 0);
    EXPECT_EQ(collected.size(), 4u);

    // A set added later shows only after the element is rebound.
    e->packManager()->pushBack(oneBox(placed(f.cube, 1000, 0, 0)));
    EXPECT_EQ(e->steps(0, 0).size(), 4u);
    e->initStorage();
    EXPECT_EQ(e->steps(0, 0).size(), 5u);
    EXPECT_EQ(e->steps(-1, 0).size(), 5u);
}

TEST(ResultStepsTest, ItemsOfSetsAndSteps) {
    StepFixture f;
    const Ptr<PackResultElement>& e = f.element;
    EXPECT_TRUE(e->setItems(nullptr).empty());
    const ItemQList first = e->setItems(e->packedSet(0));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.front().second, 2u);
    const ItemQList block = e->stepItems(StepStyle{-1, 0}, 2);
    ASSERT_EQ(block.size(), 1u);
    EXPECT_TRUE(isSameObject(block.front().first, f.piece));
    EXPECT_EQ(block.front().second, 3u);
    EXPECT_EQ(e->stepItems(StepStyle{0, 0}, 1).front().second, 1u);
    EXPECT_TRUE(e->stepItems(StepStyle{0, 0}, 9).empty());

    // Placed items count a block's pieces; the goods as well.
    const ItemQMap placedItems = e->placedItemQMap();
    EXPECT_EQ(placedItems.at(Ptr<IItem>(f.cube)), 3u);
    EXPECT_EQ(placedItems.at(Ptr<IItem>(f.piece)), 3u);
    ItemQMap contents;
    e->addContents(contents, 2, PackResultElement::SetPosition());
    EXPECT_EQ(contents.at(Ptr<IItem>(f.cube)), 6u);
    // From the third set on.
    PackResultElement::SetPosition third = e->packManager()->begin();
    ++third;
    ++third;
    EXPECT_EQ(e->placedItemQMap(third).count(Ptr<IItem>(f.cube)), 0u);
}

// Two universal items of one type, one of another; the concrete elements are taken in list order.
struct UniversalFixture {
    Ptr<ItemType> type{new ItemType("t", 100, 100, 100, 10.0)};
    Ptr<ItemType> other{new ItemType("o", 100, 100, 100, 1.0)};
    Ptr<Item3dUniv> univ{new Item3dUniv(type)};
    Ptr<Item3dUniv> univOther{new Item3dUniv(other)};
    Ptr<Item3dElem> a{new Item3dElem(type, "a")};
    Ptr<Item3dElem> b{new Item3dElem(type, "b")};
    Ptr<Item3dElem> c{new Item3dElem(other, "c")};
    Ptr<ItemList> items{new ItemList};
    ItemQMap counts;

    UniversalFixture() {
        a->mass_value = 5.0;
        b->mass_value = 7.0;
        for (const Ptr<IItem>& item : {Ptr<IItem>(c), Ptr<IItem>(a), Ptr<IItem>(b)}) {
            items->push_back(item);
            counts[item] = 1;
        }
        counts[Ptr<IItem>(c)] = 0;
    }
};

TEST(ResultStepsTest, UniversalItemsAreReplacedByConcreteOnes) {
    UniversalFixture u;
    const Ptr<PackResultElement> e =
        loadedElement(stepVehicle(), {setOf({placed(u.univ, 0, 0, 0), placed(u.univ, 100, 0, 0)}),
                                      oneBox(placed(u.univOther, 200, 0, 0))});
    EXPECT_DOUBLE_EQ(e->mass(), 21.0);
    e->assignUniversalItems(u.items, u.counts);

    EXPECT_EQ(u.counts[Ptr<IItem>(u.a)], 0u);
    EXPECT_EQ(u.counts[Ptr<IItem>(u.b)], 0u);
    // The box of the other type found no element with pieces left and keeps its universal item.
    EXPECT_TRUE(isSameObject(e->packedSet(1)->front()->item(), u.univOther));
    EXPECT_DOUBLE_EQ(e->mass(), 5.0 + 7.0 + 1.0);

    const ItemQList firstSet = e->setItems(e->packedSet(0));
    ASSERT_EQ(firstSet.size(), 2u);
    EXPECT_TRUE(isSameObject(firstSet.front().first, u.a));
    EXPECT_TRUE(isSameObject(firstSet.back().first, u.b));
    const ItemQList step = e->stepItems(StepStyle{0, 0}, 1);
    ASSERT_EQ(step.size(), 1u);
    EXPECT_TRUE(isSameObject(step.front().first, u.b));
    const ItemQMap goodsMap = e->itemQMap();
    EXPECT_EQ(goodsMap.count(Ptr<IItem>(u.univ)), 0u);
    EXPECT_EQ(goodsMap.at(Ptr<IItem>(u.a)), 1u);
    EXPECT_EQ(goodsMap.at(Ptr<IItem>(u.univOther)), 1u);
}

TEST(ResultStepsTest, PlacedBoxesOutliveTheElementsReplacements) {
    UniversalFixture u;
    const Ptr<BoxPos3dImpl> kept = placed(u.univ, 0, 0, 0);
    {
        const Ptr<PackResultElement> e = loadedElement(stepVehicle(), {oneBox(kept)});
        e->assignUniversalItems(u.items, u.counts);
        EXPECT_EQ(e->steps(0, 0).size(), 1u);
    }
    // A shared box asked after its element is gone reads no freed replacements.
    const BoxPosList leaves = kept->leaves();
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_TRUE(isSameObject(leaves.front()->item(), u.a));
}

TEST(ResultStepsTest, WithoutUniversalItemsNothingChanges) {
    StepFixture f;
    const Ptr<PackResultElement>& e = f.element;
    EXPECT_EQ(e->steps(0, 0).size(), 4u);
    e->packManager()->pushBack(oneBox(placed(f.cube, 1000, 0, 0)));
    UniversalFixture u;
    e->assignUniversalItems(u.items, u.counts);
    // The cached list was kept.
    EXPECT_EQ(e->steps(0, 0).size(), 4u);
    EXPECT_EQ(u.counts[Ptr<IItem>(u.a)], 1u);
}

TEST(ResultStepsTest, UniversalItemsOnLoadedPalletsAreReplacedToo) {
    UniversalFixture u;
    const Ptr<PackResultElement> pallet =
        loadedElement(palletType(1200, 800, 150, 0), {oneBox(placed(u.univ, 0, 0, 0))}, 1);
    const Ptr<PalletItem> loaded(new PalletItem(pallet));
    const Ptr<PackResultElement> truck =
        loadedElement(stepVehicle(), {oneBox(placed(loaded, 0, 0, 0)), oneBox(placed(u.univ, 1200, 0, 0))});
    truck->assignUniversalItems(u.items, u.counts);
    EXPECT_TRUE(isSameObject(pallet->packedSet(0)->front()->item(), u.a));
    EXPECT_TRUE(isSameObject(truck->packedSet(1)->front()->item(), u.b));
    const ItemQMap goodsMap = truck->itemQMap();
    EXPECT_EQ(goodsMap.count(Ptr<IItem>(u.univ)), 0u);
    EXPECT_EQ(goodsMap.count(Ptr<IItem>(u.a)), 1u);
    EXPECT_EQ(goodsMap.count(Ptr<IItem>(u.b)), 1u);
}

TEST(ResultStepsTest, PlacementCheck) {
    const Ptr<Item3dImpl> box = goods(500, 500, 500);
    struct Case {
        const char* what;
        std::vector<Ptr<IPackedSet>> sets;
        bool valid;
    };
    Ptr<Item3dImpl> standing = goods(500, 500, 500);
    standing->dir_restrict_value[2] = 2;
    const std::vector<Case> cases = {
        {"nothing placed", {}, true},
        {"side by side", {oneBox(placed(box, 0, 0, 0)), oneBox(placed(box, 500, 0, 0))}, true},
        {"stacked", {setOf({placed(box, 0, 0, 0), placed(box, 0, 0, 500)})}, true},
        {"intruding", {oneBox(placed(box, 0, 0, 0)), oneBox(placed(box, 250, 250, 0))}, false},
        {"a long box over a later one",
         {oneBox(placed(goods(2000, 500, 500), 0, 0, 0)), oneBox(placed(box, 600, 500, 0)),
          oneBox(placed(box, 100, 500, 0)), oneBox(placed(box, 1400, 0, 0))},
         false},
        {"the same place", {setOf({placed(box, 0, 0, 0), placed(box, 0, 0, 0)})}, false},
        {"sticking out", {oneBox(placed(box, 2750, 0, 0))}, false},
        {"turned against its rule", {oneBox(placed(standing, 0, 0, 0, 8))}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loadedElement(stepVehicle(), c.sets)->isValid(PackAlgParam()), c.valid);
    }
    EXPECT_FALSE(loadedElement(nullptr, {oneBox(placed(box, 0, 0, 0))})->isValid(PackAlgParam()));
}

} // namespace
