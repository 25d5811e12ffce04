// The group layer's helpers: counting the groups still to load, subtracting counts, and what the add
// steps offer a vehicle of groups of incompatible items, first and after it took none of an offer.

#include "engine/algorithms/packer/GroupRoutines.h"
#include "engine/model/items/GroupCode.h"
#include "support/FakePackAlg.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

Ptr<Item3dImpl> groupedItem(uint32_t group, uint32_t quantity, int8_t kind = kindBox) {
    Ptr<Item3dImpl> item = plainItem("g", 1, 1, 1, quantity);
    item->setKind(kind);
    item->group_value = group;
    return item;
}

TEST(GroupCount, DistinctGroupNumbersOfItemsWithPieces) {
    struct Case {
        const char* label;
        std::vector<std::pair<uint32_t, uint32_t>> items; // group value, quantity
        uint32_t expected;
    };
    const std::vector<Case> cases{
        {"empty range", {}, 0},
        {"quantity 0 skipped, its group still counted by another", {{1, 5}, {1, 0}, {2, 3}}, 2},
        {"only quantity 0", {{1, 0}, {2, 0}}, 0},
        {"values differing above bit 11 are one group", {{0x00021001u, 2}, {0x00030001u, 1}}, 1},
        {"bit 12 alone counts as group number 0", {{4096, 1}, {0, 9}}, 1},
        {"no group", {{0, 4}}, 0},
    };
    const PackAlgParam alg(new FakePackAlg);
    for (const Case& c : cases) {
        ItemList list;
        for (const auto& [group, quantity] : c.items)
            list.push_back(groupedItem(group, quantity));
        EXPECT_EQ(countGroups(list.begin(), list.end(), alg), c.expected) << c.label;
    }
}

TEST(GroupCount, SwitchOffTaresAndEmptyEntriesCountNothing) {
    ItemList list;
    list.push_back(nullptr);
    list.push_back(groupedItem(3, 2, kindTare));
    EXPECT_EQ(countGroups(list.begin(), list.end(), PackAlgParam(new FakePackAlg)), 0u);
    list.push_back(groupedItem(5, 2));
    EXPECT_EQ(countGroups(list.begin(), list.end(), PackAlgParam(new FakePackAlg)), 1u);
    EXPECT_EQ(countGroups(list.begin(), list.end(), algWithOff({swGroup})), 0u);
}

TEST(GroupSubtract, CountsFallToZeroAndEveryAmountItemBecomesAKey) {
    const Ptr<IItem> a = plainItem("a", 1, 1, 1), b = plainItem("b", 1, 1, 1), c = plainItem("c", 1, 1, 1);
    const Ptr<IItem> d = plainItem("d", 1, 1, 1);
    ItemQMap target{{a, 5}, {b, 2}, {d, 7}};
    ItemQMap& same = subtractItemQMap(target, {{a, 3}, {b, 4}, {c, 1}});
    EXPECT_EQ(&same, &target);
    EXPECT_EQ(target, (ItemQMap{{a, 2}, {b, 0}, {c, 0}, {d, 7}}));
    const ItemQMap before = target;
    subtractItemQMap(target, {});
    EXPECT_EQ(target, before);
}

// A member of group 5 of the kind with a cube of the side.
Ptr<Item3dImpl> member(const std::string& name, uint32_t side, uint32_t quantity, uint16_t kind) {
    Ptr<Item3dImpl> item = plainItem(name, side, side, side, quantity);
    item->group_value = GroupCode::withKind(5, kind);
    return item;
}

ItemList listOf(std::initializer_list<Ptr<Item3dImpl>> items) {
    ItemList list;
    for (const Ptr<Item3dImpl>& item : items)
        list.push_back(item);
    return list;
}

TEST(GroupOffers, Kind2OffersTheOneMemberAVehicleHoldsOrTheLargestPiece) {
    const PackAlgParam alg(new FakePackAlg);
    const Ptr<Item3dImpl> a = member("a", 2, 3, 2), b = member("b", 3, 4, 2);
    const ItemList list = listOf({a, b});
    EXPECT_EQ(kind2Offer({{a, 5}}, list, alg), (ItemQMap{{a, 3}}));
    EXPECT_EQ(kind2Offer({{a, 5}, {b, 1}}, list, alg), ItemQMap{});
    EXPECT_EQ(kind2Offer({}, list, alg), (ItemQMap{{b, 4}}));
}

TEST(GroupOffers, Kind1OffersAllButOneMemberOfAGroupOfSeveral) {
    const PackAlgParam alg(new FakePackAlg);
    const Ptr<Item3dImpl> a = member("a", 2, 1, 1), b = member("b", 2, 2, 1), c = member("c", 3, 3, 1);
    // The vehicle holds a: of b and c the one of less volume stays out.
    EXPECT_EQ(kind1Offer({{a, 4}}, listOf({a, b, c}), alg), (ItemQMap{{a, 1}, {c, 3}}));
    // c has no pieces left and is elsewhere: b may join.
    c->setQuantity(0);
    EXPECT_EQ(kind1Offer({{a, 4}}, listOf({a, b, c}), alg), (ItemQMap{{a, 1}, {b, 2}}));
    // A group of one member goes whole.
    EXPECT_EQ(kind1Offer({}, listOf({b}), alg), (ItemQMap{{b, 2}}));
}

// Run Add Pack's list: the earlier task's cans and drums without pieces, more cans that are the same
// member as those cans, and more drums.
struct ContinuedGroup {
    Ptr<Item3dImpl> cans, drums, moreCans, moreDrums;
    ItemList list;
    SameMembers same;

    explicit ContinuedGroup(uint16_t kind)
        : cans(member("can", 2, 0, kind)), drums(member("drum", 3, 0, kind)),
          moreCans(member("can", 2, 4, kind)), moreDrums(member("drum", 3, 2, kind)),
          list(listOf({cans, drums, moreCans, moreDrums})) {
        same = sameMembersOf(list, {{cans, 6}, {drums, 6}}, PackAlgParam(new FakePackAlg));
    }
};

TEST(GroupOffers, PiecesOfAContinuedGroupCountAsTheMembersTheyContinue) {
    const PackAlgParam alg(new FakePackAlg);
    for (uint16_t kind : {1, 2}) {
        SCOPED_TRACE(kind);
        ContinuedGroup g(kind);
        EXPECT_EQ(g.same, (SameMembers{{g.moreCans, g.cans}, {g.moreDrums, g.drums}}));
        ItemQMap (*offer)(const ItemQMap&, const ItemList&, const PackAlgParam&, const SameMembers&) =
            kind == 1 ? kind1Offer : kind2Offer;
        // Cans join cans, drums drums.
        EXPECT_EQ(offer({{g.cans, 6}}, g.list, alg, g.same), (ItemQMap{{g.moreCans, 4}}));
        EXPECT_EQ(offer({{g.drums, 6}}, g.list, alg, g.same), (ItemQMap{{g.moreDrums, 2}}));
        // A vehicle without the group takes one member: the drums, of larger pieces and volume.
        EXPECT_EQ(offer({}, g.list, alg, g.same), (ItemQMap{{g.moreDrums, 2}}));
        // A new vehicle's first load of both keeps the drums only.
        ItemQMap content{{g.moreCans, 4}, {g.moreDrums, 2}};
        EXPECT_TRUE(kind == 1 ? fitGroupKind1(content, g.list, alg, g.same)
                              : fitGroupKind2(content, alg, g.same));
        EXPECT_EQ(content, (ItemQMap{{g.moreCans, 0}, {g.moreDrums, 4}}));
    }
}

// A vehicle that took none of the members offered it is offered the member of the next largest piece;
// nothing once it holds a member or every member was offered. Continued pieces count as their members.
TEST(GroupOffers, Kind2OffersTheNextMemberWhenTheVehicleTookNoneOfThoseOffered) {
    const PackAlgParam alg(new FakePackAlg);
    const Ptr<Item3dImpl> a = member("a", 2, 3, 2), b = member("b", 3, 4, 2), c = member("c", 4, 1, 2);
    const ItemList list = listOf({a, b, c});
    EXPECT_EQ(kind2NextOffer({}, list, {{c, 1}}, alg), (ItemQMap{{b, 4}}));
    EXPECT_EQ(kind2NextOffer({}, list, {{c, 1}, {b, 4}}, alg), (ItemQMap{{a, 3}}));
    EXPECT_EQ(kind2NextOffer({}, list, {{c, 1}, {b, 4}, {a, 3}}, alg), ItemQMap{});
    EXPECT_EQ(kind2NextOffer({{b, 2}}, list, {{c, 1}}, alg), ItemQMap{});
    const ContinuedGroup g(2);
    EXPECT_EQ(kind2NextOffer({}, g.list, {{g.moreDrums, 2}}, alg, g.same), (ItemQMap{{g.moreCans, 4}}));
}

} // namespace
