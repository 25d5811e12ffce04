// The members of groups of whole sets whose members carry different orders are taken out of their
// group for the length of a scope and given their group values back, also when the scope ends by an
// exception; other groups, and every group while orders or groups are off, stay as they are.

#include "engine/algorithms/packer/UngroupedMixedOrders.h"
#include "support/FakePackAlg.h"
#include "support/TopLayerFixtures.h"
#include "support/UpperLayerFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

uint32_t groupOf(uint16_t number, uint16_t kind) {
    return GroupCode::withPerSet(GroupCode::withKind(number, kind), 1);
}

TEST(UngroupedMixedOrders, MembersOfMixedOrdersAnswerNoGroupWhileTheScopeLasts) {
    // Group 1 (whole sets): two elements of one shared type of order 1 and a plain item of order 2.
    // Group 2 (whole sets) of one order; group 3 (kind 1) of orders 1 and 2.
    const Ptr<ItemType> shared = typedItemType("shared", 1.0, 1);
    shared->group_value = groupOf(1, 0);
    const Ptr<Item3dImpl> other = groupMember("other", 100, 2, 1, 0, 1);
    other->order_value = 2;
    const Ptr<Item3dImpl> one1 = groupMember("one1", 100, 2, 2, 0, 1),
                          one2 = groupMember("one2", 100, 2, 2, 0, 1);
    one1->order_value = one2->order_value = 3;
    const Ptr<Item3dImpl> k1 = groupMember("k1", 100, 2, 3, 1), k2 = groupMember("k2", 100, 2, 3, 1);
    k1->order_value = 1;
    k2->order_value = 2;
    const Ptr<ItemList> items =
        typedList({typedElement(shared, "e1", 1), typedElement(shared, "e2", 1), other, one1, one2, k1, k2});
    const auto groups = [&](const PackAlgParam& alg) {
        std::vector<uint32_t> values;
        for (const Ptr<IItem>& item : *items)
            values.push_back(item->group(alg));
        return values;
    };
    const PackAlgParam allOn = algWithOff({});
    const std::vector<uint32_t> given = groups(allOn);
    {
        const UngroupedMixedOrders scope(items, allOn);
        EXPECT_EQ(groups(allOn), (std::vector<uint32_t>{0, 0, 0, given[3], given[4], given[5], given[6]}));
    }
    EXPECT_EQ(groups(allOn), given);

    for (const int off : {swOrder, swGroup}) {
        const UngroupedMixedOrders scope(items, algWithOff({off}));
        EXPECT_EQ(groups(allOn), given) << off;
    }
    EXPECT_THROW(
        {
            const UngroupedMixedOrders scope(items, allOn);
            throw ZEFA::DeadLineException();
        },
        ZEFA::DeadLineException);
    EXPECT_EQ(groups(allOn), given);
    const UngroupedMixedOrders none(nullptr, allOn);
}

} // namespace
