// The group layer's helpers: counting the groups still to load, subtracting counts.

#include "engine/algorithms/packer/GroupRoutines.h"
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

} // namespace
