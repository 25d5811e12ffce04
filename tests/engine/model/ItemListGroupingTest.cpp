/*
 * Covers what a list does with group codes: counting pieces inside and outside groups, setting
 * quantities for whole sets, and renumbering groups that clash with ones already packed.
 * Renumbering compares the group numbers of the list with those of the packed items and rewrites
 * the codes in place, so the tests read the result from the items. It returns how many groups
 * changed. The last tests cover when a group may keep a number that is already packed, which
 * depends on its kind, its members and a final flag.
 */
#include "engine/model/items/GroupCode.h"
#include "engine/model/items/TypedItem.h"
#include "support/FakePackAlg.h"
#include "support/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// The group is a full code: 0x20001 means 2 pieces per set, kind 0, number 1.
Ptr<Item3dImpl> groupedPlain(uint32_t quantity, uint32_t group) {
    Ptr<Item3dImpl> item = plainItem("g", 100, 100, 100, quantity);
    item->group_value = group;
    return item;
}

TEST(ItemListGroupingTest, QuantitiesInsideAndOutsideGroups) {
    Ptr<ItemList> list(new ItemList);
    list->push_back(groupedPlain(3, 0x10001));
    list->push_back(groupedPlain(4, 0));
    // The block's 7 pieces count neither as grouped nor as ungrouped.
    list->push_back(Ptr<IItem>(new TestBlock({}, 7)));
    list->push_back(nullptr);
    EXPECT_EQ(list->groupedQuantity(none), 3u);
    EXPECT_EQ(list->ungroupedQuantity(none), 4u);
    const PackAlgParam noGroups = algWithOff({swGroup});
    EXPECT_EQ(list->groupedQuantity(noGroups), 0u);
    // With groups switched off the same items all count as loose: 3 + 4 = 7.
    EXPECT_EQ(list->ungroupedQuantity(noGroups), 7u);
    Ptr<ItemList> empty(new ItemList);
    EXPECT_EQ(empty->groupedQuantity(none) + empty->ungroupedQuantity(none), 0u);
}

TEST(ItemListGroupingTest, SelectingSetsAndClearingGroups) {
    Ptr<Item3dImpl> a = groupedPlain(9, 0x20001), b = groupedPlain(9, 0x30001), c = groupedPlain(9, 0x10002),
                    d = groupedPlain(9, 0);
    // A member with 0 pieces per set gets 4 * 0 = 0 pieces, although it belongs to the selected
    // group.
    Ptr<Item3dImpl> zeroPerSet = groupedPlain(9, 0x00001);
    Ptr<ItemList> list(new ItemList);
    for (auto& i : {a, b, c, d, zeroPerSet})
        list->push_back(i);
    // Four sets of group 1 give a 4 * 2 = 8 pieces and b 4 * 3 = 12. The old 9 is overwritten, and
    // items outside the group drop to 0.
    list->selectGroupSets(1, 4, none);
    EXPECT_EQ(a->quantity(), 8u);
    EXPECT_EQ(b->quantity(), 12u);
    EXPECT_EQ(c->quantity() + d->quantity() + zeroPerSet->quantity(), 0u);
    // A group that no item has leaves nothing selected, so the earlier quantities are cleared as
    // well.
    list->selectGroupSets(9, 4, none);
    EXPECT_EQ(a->quantity() + b->quantity(), 0u);
    for (auto& i : {a, b, c, d})
        i->setQuantity(5);
    list->clearGroupedQuantities(none);
    EXPECT_EQ(a->quantity() + b->quantity() + c->quantity(), 0u);
    EXPECT_EQ(d->quantity(), 5u);
    d->setQuantity(5);
    // With groups switched off there is nothing to select, so even the loose item ends at 0.
    list->selectGroupSets(1, 4, algWithOff({swGroup}));
    EXPECT_EQ(a->quantity() + d->quantity(), 0u);
}

ItemQMap packedGroups(std::initializer_list<uint32_t> groups) {
    ItemQMap packed;
    for (uint32_t g : groups)
        packed[groupedPlain(1, g | 0x10000)] = 1;
    // Setting 0x10000 gives each bare number 1 piece per set, so callers can pass plain group
    // numbers.
    return packed;
}

TEST(ItemListGroupingTest, ClashingGroupsTakeTheLowestFreeNumbers) {
    Ptr<Item3dImpl> g1a = groupedPlain(2, 0x20001), g1b = groupedPlain(2, 0x30001),
                    g2 = groupedPlain(2, 0x10002);
    Ptr<Item3dImpl> g3 = groupedPlain(2, 0x51003), loose = groupedPlain(2, 0);
    Ptr<ItemList> list(new ItemList);
    for (auto& i : {g1a, g2, g3, g1b, loose})
        list->push_back(i);
    // Packed {1, 3}; the list uses 1, 2, 3: group 1 becomes 4, group 3 becomes 5.
    EXPECT_EQ(list->separateGroupsFrom(packedGroups({1, 3}), none), 2u);
    EXPECT_EQ(g1a->group_value, 0x20004u);
    EXPECT_EQ(g1b->group_value, 0x30004u);
    EXPECT_EQ(g2->group_value, 0x10002u);
    // Only the number changes: the 5 pieces per set and kind 1 are carried over from 0x51003.
    EXPECT_EQ(g3->group_value, 0x51005u);
    EXPECT_EQ(loose->group_value, 0u);
    EXPECT_EQ(list->separateGroupsFrom(ItemQMap{}, none), 0u);
    // The list uses number 4 by now, so this would be a clash if groups were not switched off.
    EXPECT_EQ(list->separateGroupsFrom(packedGroups({4}), algWithOff({swGroup})), 0u);
}

TEST(ItemListGroupingTest, RenumberingSkipsUnpackableAndSharedTypes) {
    // An item without pieces keeps its number; a later item of its group is renumbered.
    Ptr<Item3dImpl> idle = groupedPlain(0, 0x10001), busy = groupedPlain(3, 0x10001);
    Ptr<ItemType> shared(new ItemType("t", 1, 1, 1, 0.0));
    // This code sits in the type, which other elements may share, so renumbering leaves it alone.
    shared->group_value = 0x10001;
    Ptr<Item3dElem> element(new Item3dElem(shared, "e", 4));
    Ptr<ItemList> list(new ItemList);
    for (Ptr<IItem> i : {Ptr<IItem>(idle), Ptr<IItem>(element), Ptr<IItem>(busy)})
        list->push_back(i);
    EXPECT_EQ(list->separateGroupsFrom(packedGroups({1}), none), 1u);
    EXPECT_EQ(idle->group_value, 0x10001u);
    EXPECT_EQ(shared->group_value, 0x10001u);
    // Number 1 is packed and still in the list, so 2 is the lowest free number.
    EXPECT_EQ(busy->group_value, 0x10002u);
}

TEST(ItemListGroupingTest, HighNumbersStillFindAFreeNumber) {
    // Adding the largest packed number would pass 4095; the lowest free number is taken instead.
    Ptr<Item3dImpl> high = groupedPlain(1, 0x10FF0), low = groupedPlain(1, 0x10002);
    Ptr<ItemList> list(new ItemList);
    list->push_back(high);
    list->push_back(low);
    // Only 0xFF0 is on both sides. 1 is packed and 2 is used by the list, so the clashing group
    // gets 3.
    EXPECT_EQ(list->separateGroupsFrom(packedGroups({1, 0xFF0, 0xFFF}), none), 1u);
    EXPECT_EQ(high->group_value, 0x10003u);
    EXPECT_EQ(low->group_value, 0x10002u);
}

// A member of group 2 named after its group, of 100 mm cubes (`side` along its length).
Ptr<Item3dImpl> chemical(const std::string& name, uint32_t quantity, uint32_t kind, uint32_t side = 100) {
    Ptr<Item3dImpl> item = plainItem("Chemicals:" + name, side, 100, 100, quantity);
    // The pieces per set equal the quantity, so two members with different quantities also differ
    // in that part of the code. A can with quantity 4 and kind 2 gets 0x00042002.
    item->group_value = GroupCode::withPerSet(GroupCode::withKind(2, kind), quantity);
    return item;
}

TEST(ItemListGroupingTest, AGroupOfIncompatibleItemsThatContinuesAPackedOneKeepsItsNumber) {
    struct Case {
        const char* label;
        Ptr<Item3dImpl> added;
        // The packed member; with `earlierInList` the packed item is the drum and the list also holds
        // this member without pieces, as a Run Add Pack holds the earlier task.
        Ptr<Item3dImpl> earlier;
        bool earlierInList;
        uint32_t renumbered;
    };
    // A number is kept only if the kind is 1 or 2, the packed group has the same kind, and the
    // added item matches a known member in name and sides. That member may be packed or merely
    // listed without pieces. In every other case the clash is settled with a new number.
    const std::vector<Case> cases = {
        {"the same member, another count per set", chemical("can", 4, 2), chemical("can", 10, 2), false, 0},
        {"kind 1", chemical("can", 4, 1), chemical("can", 10, 1), false, 0},
        {"a member the list holds without pieces", chemical("can", 4, 2), chemical("can", 0, 2), true, 0},
        {"a group of whole sets", chemical("can", 4, 0), chemical("can", 10, 0), false, 1},
        {"another member's name", chemical("acid", 4, 2), chemical("can", 10, 2), false, 1},
        {"another member's sides", chemical("can", 4, 2, 200), chemical("can", 10, 2), false, 1},
        {"another kind", chemical("can", 4, 2), chemical("can", 10, 1), false, 1},
    };
    for (const Case& c : cases) {
        Ptr<ItemList> list(new ItemList);
        if (c.earlierInList)
            list->push_back(c.earlier);
        list->push_back(c.added);
        // With earlierInList the packed drum matches neither by name nor by sides, so only the
        // member in the list can let the group keep its number.
        const ItemQMap packed{
            {c.earlierInList ? Ptr<IItem>(chemical("drum", 6, 2, 300)) : Ptr<IItem>(c.earlier), 6}};
        EXPECT_EQ(list->separateGroupsFrom(packed, none), c.renumbered) << c.label;
        // The number must still be 2 exactly when no change was reported, which ties the returned
        // count to the codes.
        EXPECT_EQ(GroupCode::number(c.added->group_value) == 2, c.renumbered == 0) << c.label;
    }
}

// The rest of a run packed again onto its own result: a member of a group of incompatible items that only
// the rest holds continues the loaded group of its number; a group of whole sets still gets a number of
// its own.
TEST(ItemListGroupingTest, TheRestOfARunContinuesItsGroupsOfIncompatibleItems) {
    struct Case {
        const char* label;
        Ptr<Item3dImpl> left;
        Ptr<Item3dImpl> loaded;
        uint32_t renumbered;
    };
    const std::vector<Case> cases = {
        {"another member, kind 2", chemical("acid", 4, 2), chemical("can", 10, 2), 0},
        {"another member, kind 1", chemical("acid", 4, 1), chemical("can", 10, 1), 0},
        {"a group of whole sets", chemical("acid", 4, 0), chemical("can", 10, 0), 1},
    };
    for (const Case& c : cases) {
        Ptr<ItemList> list(new ItemList);
        list->push_back(c.left);
        // The final true drops the need for a matching member: acid against a packed can of kind 2
        // was renumbered in the test above but keeps its number here. Kind 0 is renumbered either
        // way.
        EXPECT_EQ(list->separateGroupsFrom(ItemQMap{{Ptr<IItem>(c.loaded), 6}}, none, true), c.renumbered)
            << c.label;
        EXPECT_EQ(GroupCode::number(c.left->group_value) == 2, c.renumbered == 0) << c.label;
    }
}

} // namespace
