// Plane-set keys and their order, elements made and stored, and plane sets: what they take, their
// measures, purging, snapshots, copies and stored form.
#include "engine/model/blocks/Block3dMulti.h"
#include "engine/model/blocks/Block3dU.h"
#include "support/ChainText.h"
#include "support/PlaneSetFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// The parameters stand in the order in which the fields decide a comparison, so the pairs in the
// order test read from the strongest field to the weakest.
PlaneSetKey keyOf(int32_t freezable, uint32_t packLevel, uint32_t height, double press,
                  uint32_t only4bottom) {
    PlaneSetKey key;
    key.freezable_value = freezable;
    key.pack_level_value = packLevel;
    key.height_value = height;
    key.press_value = press;
    key.only4bottom_value = only4bottom;
    return key;
}

// Freezing value and pack level are fixed at 0, so an item with another pack level is refused by
// these sets whatever its height.
Ptr<PlaneSet3d> emptySet(uint32_t height, double press = -1.0, uint32_t only4bottom = 0) {
    return Ptr<PlaneSet3d>(new PlaneSet3d(keyOf(0, 0, height, press, only4bottom)));
}

// An algorithm whose plane sets take items up to `tolerance` lower.
Ptr<PackAlg3d> withTolerance(uint32_t tolerance) {
    Ptr<PackAlg3d> alg(new PackAlg3d);
    alg->setParam(8, true, tolerance);
    return alg;
}

TEST(PlaneSetKeyTest, OrderByFreezingLevelHeightPressAndFloorRule) {
    // In each pair a stronger field decides against the weaker ones. Higher freezing values and
    // pack levels come first; lower heights, pressures and floor rules come first. The third pair
    // puts height 400 before 600 although its pressure 3.0 and floor rule 1 are the greater ones.
    const std::vector<std::pair<PlaneSetKey, PlaneSetKey>> ordered = {
        {keyOf(1, 0, 800, 2.0, 0), keyOf(0, 5, 500, 1.0, 0)},
        {keyOf(0, 5, 500, 1.0, 0), keyOf(0, 3, 400, 1.0, 0)},
        {keyOf(0, 3, 400, 3.0, 1), keyOf(0, 3, 600, 1.0, 0)},
        {keyOf(0, 3, 400, -1.0, 0), keyOf(0, 3, 400, 1.0, 0)},
        {keyOf(0, 3, 400, 1.0, 0), keyOf(0, 3, 400, 1.0, 1)},
    };
    for (const auto& [first, second] : ordered) {
        EXPECT_TRUE(first < second);
        // Both directions are checked because std::map needs a strict order: two keys that each
        // came before the other would corrupt the index.
        EXPECT_FALSE(second < first);
    }
    std::map<PlaneSetKey, int> index;
    index[keyOf(0, 0, 500, 1.0, 0)] = 1;
    // Pressures are not rounded together: 1.0 and 1.0000001 are two keys. The third assignment
    // finds the first key again, which leaves two entries.
    index[keyOf(0, 0, 500, 1.0000001, 0)] = 2;
    index[keyOf(0, 0, 500, 1.0, 0)] = 3;
    EXPECT_EQ(index.size(), 2u);
}

TEST(PlaneSetKeyTest, ElementsTurnOverWhenNoTurnIsAllowed) {
    const KeyOfPlaneSet3d key;
    // The list in braces holds the faces the item may stand on, here face 2 only; without a list
    // the item may be turned freely.
    const Ptr<Item3dImpl> item = boxItem("Box A", 1200, 800, 500, 3, {2});
    // Turns z and z + 3 are the two ways up along one axis. makeElement keeps the turn asked for
    // if the element is valid so, and otherwise answers with the opposite one.
    const Ptr<PlaneSet3dElement> upright = key.makeElement(item, 2, none);
    EXPECT_EQ(upright->z_value, 2);
    EXPECT_TRUE(upright->item_value == Ptr<IItem3d>(item.get()));
    const Ptr<PlaneSet3dElement> over = key.makeElement(boxItem("Box A", 1200, 800, 500, 3), 4, none);
    EXPECT_EQ(over->z_value, 4);
    // Turn 4 is axis 1 upside down, and the name writes that as -1.
    EXPECT_EQ(over->name(), "{Box A|-1}");
    // With the 800 side upright, the footprint takes the two following sides in cyclic order: side
    // 2 (500) first, then side 0 (1200).
    EXPECT_EQ(over->size(0), 500u);
    EXPECT_EQ(over->size(1), 1200u);
    // On its side the item may not stand either way: the turned-over element comes back, not valid.
    const Ptr<PlaneSet3dElement> refused = key.makeElement(item, 1, none);
    EXPECT_EQ(refused->z_value, 4);
    EXPECT_FALSE(refused->isValid(none));
    // Turning over wraps round: from 3 the opposite is 0, not 6.
    EXPECT_EQ(key.makeElement(item, 3, none)->z_value, 0);
}

// A two-part block whose lower part cannot carry the upper one: its element stands the other part
// down, and its top bears what that lower part's top face allows, not a load below nothing.
TEST(PlaneSetKeyTest, ABlockStandsOnTheEndThatCarriesIt) {
    const Ptr<Item3dImpl> weak = boxItem("weak", 400, 300, 200, 3),
                          heavy = boxItem("heavy", 400, 300, 200, 3);
    weak->mass_value = 2.0;
    heavy->mass_value = 9.0;
    // Each face of the weak part gets 1.0, less than the 9.0 the other part weighs, so the weak
    // part fails as the lower one whichever face bears the load.
    for (double& load : weak->press_value)
        load = 1.0;
    const Ptr<IItem3d> block(new Block3dMulti(weak, 0, heavy, 0));
    // Turn 0 keeps the weak part below, where 9 kg on a limit of 1 kg would leave 1 - 9 = -8.
    // Turned over to 3, the weak part is on top with nothing on it, and its full 1 kg is left.
    const Ptr<PlaneSet3dElement> element = KeyOfPlaneSet3d().makeElement(block, 0, none);
    EXPECT_EQ(element->z_value, 3);
    EXPECT_TRUE(element->isValid(none));
    // 1 kg over the weak carton's face of 400 x 300 mm.
    EXPECT_DOUBLE_EQ(element->pressPerArea(0, none), 1.0 / (400.0 * 300.0));
}

TEST(PlaneSetKeyTest, StoredForms) {
    const Ptr<KeyOfPlaneSet3d> key(new KeyOfPlaneSet3d(keyOf(-1, 2, 500, 0.5, 1)));
    // The stored order begins with the height and ends with the freezing value, unlike the order
    // of comparison. Anything that reads the chain by position depends on it.
    EXPECT_EQ(chainText(*key),
              (std::vector<std::string>{"height_value:ULong", "press_value:Real", "only4bottom_value:ULong",
                                        "pack_level_value:ULong", "freezable_value:Long"}));
    // The freezing value is the only signed field of the key, so a negative one must come back
    // through getLong unchanged.
    EXPECT_EQ(key->findStorageData("freezable_value")->getLong(), -1);

    const Ptr<Item3dImpl> item = cargo(1200, 800, 500);
    const Ptr<PlaneSet3dElement> element = standing(item, 4);
    EXPECT_EQ(chainText(*element), (std::vector<std::string>{"item_value:RootRef", "z_value:UShort"}));
    // The node is a live view of the element's field: the writes through it below show up in
    // item_value at once.
    Ptr<StorageData> ref = element->findStorageData("item_value");
    EXPECT_TRUE(ref->getRootRef() == Ptr<Root>(item.get()));
    // A plane set is a Root but not an item, so the write is refused and the former item stays in
    // place.
    EXPECT_FALSE(ref->setRootRef(Ptr<Root>(emptySet(500).get())));
    EXPECT_TRUE(element->item_value == Ptr<IItem3d>(item.get()));
    const Ptr<Item3dImpl> other = cargo(10, 10, 10);
    EXPECT_TRUE(ref->setRootRef(Ptr<Root>(other.get())));
    EXPECT_TRUE(element->item_value == Ptr<IItem3d>(other.get()));
    // Null is a legal value here and clears the reference; only an object of the wrong type is
    // refused.
    EXPECT_TRUE(ref->setRootRef(nullptr));
    EXPECT_FALSE(element->item_value);
    EXPECT_TRUE(element->findStorageData("z_value")->setUShort(65535));
    EXPECT_EQ(element->z_value, 65535);
}

TEST(PlaneSetTest, TakesItemsOfItsKey) {
    struct Case {
        const char* what;
        uint32_t setHeight;
        uint32_t itemHeight;
        uint32_t tolerance; // 0: no algorithm
        bool taken;
    };
    // The tolerance works downwards only and includes its limit: with height 1000 and tolerance
    // 50, 950 is taken, 940 is not, and 1010 is refused although it is only 10 away.
    const Case cases[] = {
        {"equal height", 1000, 1000, 0, true}, {"lower without tolerance", 1000, 999, 0, false},
        {"40 lower", 1000, 960, 50, true},     {"50 lower", 1000, 950, 50, true},
        {"60 lower", 1000, 940, 50, false},    {"higher", 1000, 1010, 50, false},
    };
    for (const Case& c : cases) {
        const Ptr<PlaneSet3d> set = emptySet(c.setHeight);
        // Tolerance 0 leaves the handle null, so the set is asked without an algorithm and the
        // heights must be equal.
        const Ptr<PackAlg3d> alg = c.tolerance ? withTolerance(c.tolerance) : nullptr;
        EXPECT_EQ(set->tryAdd(boxItem("x", 1200, 800, c.itemHeight, 1), 2, PackAlgParam(alg.get())), c.taken)
            << c.what;
        // A refused item must leave nothing behind, so the size is checked besides the answer.
        EXPECT_EQ(set->size(), c.taken ? 1u : 0u) << c.what;
    }

    // One face across the upright axis must allow the set's pressure: 3.0 and 2.0 do, 3.0 and 2.5 not.
    const Ptr<PlaneSet3d> pressed = emptySet(1000, 2.0);
    const Ptr<Item3dImpl> fits = boxItem("p", 10, 10, 1000, 1), strong = boxItem("q", 10, 10, 1000, 1);
    // Entries 4 and 5 are the two faces across axis 2. Their loads are divided by the 10 x 10
    // footprint: 300 / 100 = 3.0 and 200 / 100 = 2.0, the pressure of the set's key.
    fits->press_value[4] = 300.0;
    fits->press_value[5] = 200.0;
    strong->press_value[4] = 300.0;
    strong->press_value[5] = 250.0;
    EXPECT_TRUE(pressed->tryAdd(fits, 2, none));
    EXPECT_FALSE(pressed->tryAdd(strong, 2, none));

    // The floor rule must match; the pack level too.
    const Ptr<Item3dImpl> floorOnly = boxItem("f", 1200, 800, 1000, 1);
    floorOnly->only4bottom_value = 1;
    EXPECT_FALSE(emptySet(1000)->tryAdd(floorOnly, 2, none));
    EXPECT_FALSE(emptySet(1000, -1.0, 1)->tryAdd(boxItem("g", 1200, 800, 1000, 1), 2, none));
    // The item refused by the set with floor rule 0 is taken here, so the rule is compared for
    // equality and neither value admits the other.
    EXPECT_TRUE(emptySet(1000, -1.0, 1)->tryAdd(floorOnly, 2, none));
    const Ptr<Item3dImpl> level = boxItem("l", 1200, 800, 1000, 1);
    level->pack_level_value = 2;
    EXPECT_FALSE(emptySet(1000)->tryAdd(level, 2, none));

    // An item that may stand on no face of the axis is refused.
    EXPECT_FALSE(emptySet(1000)->tryAdd(boxItem("s", 1000, 800, 500, 1, {2}), 0, none));
}

TEST(PlaneSetTest, EquivalentElementsAreNotRepeated) {
    const Ptr<PlaneSet3d> set = emptySet(600);
    const Ptr<Item3dImpl> cube = boxItem("cube", 600, 600, 600, 4);
    // A cube looks the same on all three axes, so the second and third attempts add nothing to the
    // first.
    for (uint16_t axis = 0; axis < 3; ++axis)
        set->tryAdd(cube, axis, none);
    EXPECT_EQ(set->size(), 1u);
    // Another item of the same sides is another element.
    EXPECT_TRUE(set->tryAdd(boxItem("cube2", 600, 600, 600, 4), 1, none));
}

TEST(PlaneSetTest, VolumePriceFillAndItems) {
    EXPECT_EQ(emptySet(0)->volume(), 0.0);
    const Ptr<PlaneSet3d> set = emptySet(1000);
    const Ptr<Item3dImpl> big = boxItem("big", 1200, 800, 1000, 2),
                          small = boxItem("small", 600, 400, 1000, 2);
    big->price_value = 30.0;
    small->price_value = 12.0;
    ASSERT_TRUE(set->tryAdd(big, 2, none));
    ASSERT_TRUE(set->tryAdd(small, 2, none));
    // Each element counts once, whatever quantity its item has left: 1000 x (960000 + 240000) =
    // 1.2e9, although two pieces of both items exist.
    EXPECT_EQ(set->volume(), 1000.0 * (1200 * 800 + 600 * 400));
    // The price follows the same rule, 30 + 12, without multiplying by the quantity 2.
    EXPECT_EQ(set->price(none), 42.0);
    const Ptr<PackAlg3d> noPrices(new PackAlg3d);
    // With this parameter off the algorithm ignores prices, and the set answers 0 although its
    // items carry them.
    noPrices->setParam(4, false, 0);
    EXPECT_EQ(set->price(PackAlgParam(noPrices.get())), 0.0);
    EXPECT_EQ(set->meanFillRatio(), 1.0);
    // An empty set has no elements to average over and must answer 0, not the result of 0 / 0.
    EXPECT_EQ(emptySet(1000)->meanFillRatio(), 0.0);

    // The same item standing two ways in one set is collected once.
    const Ptr<PlaneSet3d> cubes = emptySet(600);
    const Ptr<Item3dImpl> cube = boxItem("c", 600, 600, 600, 1);
    // The elements go straight into the list because tryAdd would drop the second one as
    // equivalent to the first.
    cubes->ElementList::push_back(standing(cube, 0));
    cubes->ElementList::push_back(standing(cube, 1));
    ItemList collected;
    EXPECT_EQ(cubes->collectItems(collected), 1u);
    EXPECT_EQ(collected.size(), 1u);
}

TEST(PlaneSetTest, PurgeDumpAndRestore) {
    const Ptr<PlaneSet3d> set = emptySet(500);
    // The last argument is the quantity: the first item has nothing left, the second has 3.
    const Ptr<Item3dImpl> gone = cargo(100, 100, 500, 0.0, 0), left = cargo(200, 100, 500, 0.0, 3);
    // An empty handle in the list is legal, and purging must remove it like an element without
    // quantity.
    set->ElementList::push_back(nullptr);
    set->ElementList::push_back(standing(gone));
    set->ElementList::push_back(standing(left));

    // The snapshot is taken before the purge and so holds all three entries, the empty one
    // included.
    const PlaneSet3d::Dump before = set->snapshot();
    EXPECT_EQ(set->purge(), 2u);
    EXPECT_EQ(set->size(), 1u);
    ListOfPlaneSet3d::DumpObject pairs;
    pairs.emplace_back(set, set->snapshot());
    // A pair without a set is dropped by the purge of the pairs, while the pair whose set still
    // has an element stays.
    pairs.emplace_back(nullptr, PlaneSet3d::Dump());
    EXPECT_EQ(pairs.purge(), 1u);

    // This leaves 1 of 3 pieces. The restore must bring back 3, so a snapshot records quantities
    // as well as elements.
    left->takeQuantity(2);
    set->restoreFrom(before);
    EXPECT_EQ(set->size(), 3u);
    EXPECT_EQ(left->quantity(), 3u);

    // Purging from a position returns the first element that stays.
    PlaneSet3d::Position first = set->begin();
    // The list is again empty handle, used-up item, item with 3. The first two are erased, so the
    // position passed in is not used afterwards, only the one returned.
    PlaneSet3d::Position kept = set->purgeFrom(first);
    ASSERT_FALSE(kept == set->end());
    EXPECT_EQ((*kept)->quantity(), 3u);
    left->setQuantity(0);
    // When nothing stays, the answer is end(), which must not be dereferenced.
    EXPECT_TRUE(set->purgeFrom(set->begin()) == set->end());
}

// A purge removes exactly the elements (an empty handle, an item, blocks of several pieces) whose
// quantity is 0 however the quantities fell since the last one, also after the whole list came back.
TEST(PlaneSetTest, PurgeRemovesExactlyTheElementsWithoutQuantity) {
    const Ptr<Item3dImpl> x = cargo(400, 300, 500, 0.0, 12), y = cargo(600, 300, 500, 0.0, 1);
    const Ptr<PlaneSet3d> set = emptySet(500);
    // With the second item and the empty handle this makes seven entries: one piece, block of 3,
    // the other item, blocks of 2, 12 and 5, empty handle. A block is in use only while enough
    // pieces of x are left for it.
    for (const uint32_t pieces : {1u, 3u, 2u, 12u, 5u}) {
        set->ElementList::push_back(pieces == 1 ? standing(x)
                                                : standing(Ptr<IItem3d>(new Block3dU(x, pieces, 1, 1))));
        if (pieces == 3)
            set->ElementList::push_back(standing(y));
    }
    set->ElementList::push_back(nullptr);
    const auto listed = [](const PlaneSet3d& s) {
        std::vector<const PlaneSet3dElement*> out;
        for (const Ptr<PlaneSet3dElement>& e : static_cast<const PlaneSet3d::ElementList&>(s))
            out.push_back(e.get());
        return out;
    };
    const auto check = [&](uint32_t qx, uint32_t qy) {
        x->setQuantity(qx);
        y->setQuantity(qy);
        std::vector<const PlaneSet3dElement*> expected;
        // What should stay is worked out from the live quantities before the purge runs, so the
        // purge is held against an independent answer, order included.
        for (const Ptr<PlaneSet3dElement>& e : static_cast<const PlaneSet3d::ElementList&>(*set))
            if (e && e->quantity() > 0)
                expected.push_back(e.get());
        const size_t before = set->size();
        EXPECT_EQ(set->purge(), before - expected.size()) << qx << " " << qy;
        EXPECT_EQ(listed(*set), expected) << qx << " " << qy;
    };
    const PlaneSet3d::Dump whole = set->snapshot();
    // The quantities only fall. The steps remove in turn the empty handle, the block of 12, the
    // block of 5, the other item, the block of 3, and finally the single piece with the block of
    // 2.
    for (const auto& [qx, qy] :
         std::vector<std::pair<uint32_t, uint32_t>>{{12, 1}, {11, 1}, {4, 1}, {4, 0}, {2, 0}, {0, 0}})
        check(qx, qy);
    EXPECT_EQ(set->size(), 0u);
    set->restoreFrom(whole);
    EXPECT_EQ(set->size(), 7u);
    // After the restore the first step skips ahead: 5 pieces remove the block of 12 and the empty
    // handle at once, 2 pieces the blocks of 3 and 5, and the last step leaves only the single
    // piece.
    for (const auto& [qx, qy] : std::vector<std::pair<uint32_t, uint32_t>>{{5, 1}, {2, 1}, {1, 0}})
        check(qx, qy);
}

// The handles the 2D packing runs over and the smallest side follow the elements through purges and
// through the whole list coming back, also a longer one than the set ever held.
TEST(PlaneSetTest, HandlesAndSmallestSideFollowPurgesAndRestores) {
    const Ptr<Item3dImpl> small = cargo(200, 150, 500, 0.0, 1), mid = cargo(400, 300, 500, 0.0, 2),
                          large = cargo(800, 600, 500, 0.0, 3);
    const Ptr<PlaneSet3d> set = emptySet(500);
    // The small item is listed twice, at positions 1 and 3, so using it up must remove two
    // elements that are not neighbours.
    for (const Ptr<Item3dImpl>& item : {mid, small, large, small})
        set->ElementList::push_back(standing(item));
    using Handles = std::vector<const IItem2d*>;
    const auto listed = [&] {
        Handles out;
        for (const Ptr<PlaneSet3dElement>& e : static_cast<const PlaneSet3d::ElementList&>(*set))
            out.push_back(e.get());
        return out;
    };
    const auto handles = [&] {
        Handles out;
        for (const Ptr<IItem2d>& h : set->itemHandles())
            out.push_back(h.get());
        return out;
    };
    const PlaneSet3d::Dump whole = set->snapshot();
    const Handles all = listed();
    // Each handle's quantity is its item's: one piece a unit.
    ASSERT_EQ(set->quantityRules().size(), all.size());
    EXPECT_EQ(set->quantityRules()[1].item, static_cast<const IItem*>(small.get()));
    EXPECT_EQ(set->quantityRules()[1].need, 1u);
    // The rounds repeat the same steps so that anything a purge leaves behind would show in the
    // next restore.
    for (int round = 0; round < 3; ++round) {
        small->setQuantity(0);
        mid->setQuantity(2);
        // Unlike restoreFrom above, resetTo brings back the elements but not the quantities: the
        // small item stays at 0, which is why the purge below still finds two elements to remove.
        set->resetTo(whole);
        EXPECT_EQ(listed(), all) << round;
        EXPECT_EQ(handles(), all) << round;
        // The small item's 150 counts although none is left, because the measure covers the listed
        // elements until a purge removes them.
        EXPECT_EQ(set->smallestItemSide(), 150u) << round;
        EXPECT_EQ(set->purge(), 2u) << round;
        EXPECT_EQ(set->smallestItemSide(), 300u) << round;
        EXPECT_EQ(handles(), (Handles{all[0], all[2]})) << round;
        mid->setQuantity(0);
        EXPECT_EQ(set->purge(), 1u) << round;
        EXPECT_EQ(listed(), Handles{all[2]}) << round;
        EXPECT_EQ(handles(), listed()) << round;
        // Only the 800 x 600 x 500 item is left. Its smallest side is the upright one, so the
        // height counts too, not just the footprint.
        EXPECT_EQ(set->smallestItemSide(), 500u) << round;
    }
    const Ptr<PlaneSet3d> longer = emptySet(500);
    for (uint32_t w : {1200u, 1100u, 1000u, 900u, 700u, 650u})
        longer->ElementList::push_back(standing(cargo(w, 400, 500)));
    // Six elements come into a set that held four at most, so whatever it keeps beside the list
    // must grow with it.
    set->resetTo(longer->snapshot());
    EXPECT_EQ(set->size(), 6u);
    EXPECT_EQ(handles(), listed());
    EXPECT_EQ(set->smallestItemSide(), 400u);
    EXPECT_EQ(set->purge(), 0u);
}

// A restore that leaves the nodes out until the next purge answers what restoring them answers: the
// count, the handles and the smallest side while it lasts, and after the purge exactly the elements in
// use in their order, whether elements it left out came back in use (an item, a block of one item, a
// block of two) or not.
TEST(PlaneSetTest, DeferredRestoreAnswersWhatARestoreAnswers) {
    const Ptr<Item3dImpl> x = cargo(400, 300, 500, 0.0, 12), y = cargo(600, 200, 500, 0.0, 1),
                          z = cargo(300, 250, 250, 0.0, 2);
    const Ptr<IItem3d> pair(new Block3dMulti(z, 0, z, 0));
    // Each call makes new elements over the same items, so one change of quantity reaches both
    // sets alike. Positions: 0 single x, 1 block of 3, 2 y, 3 the pair, 4 block of 6.
    const auto built = [&] {
        const Ptr<PlaneSet3d> set = emptySet(500);
        for (const Ptr<IItem3d>& item : {Ptr<IItem3d>(x), Ptr<IItem3d>(new Block3dU(x, 3, 1, 1)),
                                         Ptr<IItem3d>(y), pair, Ptr<IItem3d>(new Block3dU(x, 6, 1, 1))})
            set->ElementList::push_back(standing(item));
        return set;
    };
    const Ptr<PlaneSet3d> plain = built(), deferred = built();
    const PlaneSet3d::Dump plainWhole = plain->snapshot(), deferredWhole = deferred->snapshot();
    // Where in its own recorded elements each element stands.
    const auto places = [](const PlaneSet3d::Dump& whole,
                           const std::vector<const PlaneSet3dElement*>& elements) {
        // The two sets hold different element objects, so pointers cannot be compared between
        // them; positions in each set's own snapshot can. An element that is not found gets the
        // count itself, one past the last position.
        std::vector<size_t> out;
        for (const PlaneSet3dElement* element : elements) {
            size_t at = 0;
            while (at < whole.elementCount() && (*whole.elements)[at].get() != element)
                ++at;
            out.push_back(at);
        }
        return out;
    };
    const auto listed = [&](const PlaneSet3d& set, const PlaneSet3d::Dump& whole) {
        std::vector<const PlaneSet3dElement*> elements;
        for (const Ptr<PlaneSet3dElement>& e : static_cast<const PlaneSet3d::ElementList&>(set))
            elements.push_back(e.get());
        return places(whole, elements);
    };
    const auto handles = [&](const PlaneSet3d& set, const PlaneSet3d::Dump& whole) {
        std::vector<const PlaneSet3dElement*> elements;
        for (const Ptr<IItem2d>& h : set.itemHandles())
            elements.push_back(h->planeSetElement());
        return places(whole, elements);
    };
    const auto setQuantities = [&](const std::array<uint32_t, 3>& q) {
        x->setQuantity(q[0]);
        y->setQuantity(q[1]);
        z->setQuantity(q[2]);
    };
    struct Round {
        std::array<uint32_t, 3> atRestore, atPurge;
    };
    int name = 0;
    // Each round gives the quantities of x, y and z at the restore and at the purge. In the first,
    // {4, 0, 2} at the purge leaves positions 0, 1 and 3: y is used up and the block of 6 lacks
    // pieces. In the third, one z is too few for the pair and two x for the block of 3, so only
    // position 0 stays.
    for (const Round& round : std::vector<Round>{{{12, 1, 2}, {4, 0, 2}},
                                                 {{4, 0, 2}, {4, 0, 2}},
                                                 {{4, 0, 2}, {2, 0, 1}},
                                                 {{4, 0, 2}, {2, 0, 2}},
                                                 {{12, 1, 2}, {3, 1, 0}},
                                                 {{1, 0, 0}, {0, 0, 0}},
                                                 {{6, 0, 2}, {6, 0, 2}}}) {
        ++name;
        setQuantities(round.atRestore);
        plain->resetTo(plainWhole);
        // The flag defers the work: elements out of use may stay out of the list until the purge.
        deferred->resetTo(deferredWhole, true);
        // The count must be that of the full snapshot, 5, even while elements are left out.
        EXPECT_EQ(deferred->size(), plainWhole.elementCount()) << name;
        EXPECT_EQ(handles(*deferred, deferredWhole), handles(*plain, plainWhole)) << name;
        EXPECT_EQ(deferred->smallestItemSide(), plain->smallestItemSide()) << name;
        setQuantities(round.atPurge);
        // Taken from the snapshot and the live quantities, this answer depends on neither set, so
        // the two cannot agree on a common mistake.
        std::vector<size_t> inUse;
        for (size_t i = 0; i < deferredWhole.elementCount(); ++i)
            if ((*deferredWhole.elements)[i]->quantity() > 0)
                inUse.push_back(i);
        // The numbers removed must match too, so the deferred set also counts the elements it
        // never put back.
        EXPECT_EQ(deferred->purge(), plain->purge()) << name;
        EXPECT_EQ(listed(*deferred, deferredWhole), inUse) << name;
        EXPECT_EQ(listed(*plain, plainWhole), inUse) << name;
        EXPECT_EQ(handles(*deferred, deferredWhole), inUse) << name;
        EXPECT_EQ(deferred->smallestItemSide(), plain->smallestItemSide()) << name;
    }
}

TEST(PlaneSetTest, CopiesShareWhatTheOriginalsShare) {
    const Ptr<Item3dImpl> item = cargo(1200, 800, 500);
    const Ptr<PlaneSet3dElement> shared = standing(item);
    const Ptr<PlaneSet3d> a = emptySet(500), b = emptySet(500);
    a->ElementList::push_back(shared);
    b->ElementList::push_back(shared);
    a->addQuality(2.5);
    // One map serves both copies. It remembers what has been copied, so the element shared by the
    // two sets is copied once; with a map for each call the copies would no longer share it.
    CloneMap map;
    const Ptr<PlaneSet3d> ca(cloneAs<PlaneSet3d>(a.get(), &map)), cb(cloneAs<PlaneSet3d>(b.get(), &map));
    ASSERT_EQ(ca->size(), 1u);
    EXPECT_TRUE(ca->ElementList::front() == cb->ElementList::front());
    EXPECT_FALSE(ca->ElementList::front() == shared);
    // The copy goes down to the item: the copied element refers to the item's copy recorded in the
    // map, not to the original.
    const Root* copiedItem = ca->ElementList::front()->item_value.get();
    EXPECT_EQ(copiedItem, map.at(item.get()));
    EXPECT_EQ(ca->height_value, 500u);
    EXPECT_EQ(ca->quality(), 2.5);
}

TEST(PlaneSetTest, StoredFormOfTheElementsAndTheKey) {
    const Ptr<PlaneSet3d> set = emptySet(500);
    EXPECT_EQ(chainText(*set), (std::vector<std::string>{"elements:Block", "height_value:ULong",
                                                         "press_value:Real", "only4bottom_value:ULong",
                                                         "pack_level_value:ULong", "freezable_value:Long"}));
    // The node is taken while the set is empty and used again after elements are added, so it must
    // read the list anew each time.
    Ptr<StorageData> elements = set->findStorageData("elements");
    EXPECT_EQ(elements->getULong(), 0u);
    EXPECT_FALSE(elements->elements());
    for (uint32_t w : {1200u, 800u, 600u})
        set->ElementList::push_back(standing(cargo(w, 400, 500)));
    // Writing the count resizes the list: the three elements stay in front and two empty handles
    // follow, which is what the loop below checks.
    EXPECT_TRUE(elements->setULong(5));
    EXPECT_EQ(set->size(), 5u);
    int n = 0;
    for (Ptr<StorageData> entry = elements->elements(); entry; entry = entry->next(), ++n)
        EXPECT_EQ(static_cast<bool>(entry->getRootRef()), n < 3) << n;
    EXPECT_EQ(n, 5);
    Ptr<StorageData> firstEntry = elements->elements();
    // An object that is no element is accepted here but leaves the entry empty, whereas an
    // element's item reference refuses the wrong type and keeps its value.
    EXPECT_TRUE(firstEntry->setRootRef(Ptr<Root>(emptySet(1).get())));
    EXPECT_FALSE(set->ElementList::front());
    // A smaller count cuts the list from the end and does not touch the key fields stored after
    // it.
    EXPECT_TRUE(elements->setULong(1));
    EXPECT_EQ(set->size(), 1u);
    EXPECT_EQ(set->findStorageData("height_value")->getULong(), 500u);
}

} // namespace
