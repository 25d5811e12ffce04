/*
 * Sets the group value of mixed-order members to 0 on construction and writes the saved values
 * back on destruction, so the object must live as long as the pack that relies on it. The change
 * is made on the object that carries the group, which several items may share.
 */
#include "engine/algorithms/packer/UngroupedMixedOrders.h"

#include "engine/model/items/GroupCode.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/items/TypedItem.h"

#include <set>

namespace ZEFA::KBX {

namespace {

ItemType* groupCarrier(IItem& item) {
    if (auto* type = ZEFA::fastCast<ItemType>(&item))
        return type;
    if (const auto* typed = ZEFA::fastCast<const TypedItem>(&item))
        return ZEFA::fastCast<ItemType>(typed->type().get());
    return nullptr;
}

} // namespace

UngroupedMixedOrders::UngroupedMixedOrders(const ZEFA::Ptr<ItemList>& items, const PackAlgParam& alg) {
    const std::set<uint16_t> mixed = items ? items->mixedOrderGroups(alg) : std::set<uint16_t>();
    // Also covers a null item list, which is dereferenced below.
    if (mixed.empty())
        return;
    std::set<const ItemType*> taken;
    for (const ZEFA::Ptr<IItem>& item : *items) {
        if (!item)
            continue;
        const uint32_t g = item->group(alg);
        if (g == 0 || GroupCode::kind(g) != 0 || !mixed.count(GroupCode::number(g)))
            continue;
        ItemType* carrier = groupCarrier(*item);
        // A shared type is saved once. A second save would record the 0 already written, and the
        // destructor, restoring in order, would end on that 0 instead of, say, 5.
        if (!carrier || !taken.insert(carrier).second)
            continue;
        // Holding the item keeps the raw carrier pointer valid until the destructor uses it.
        members_.push_back(item);
        saved_.emplace_back(carrier, carrier->group_value);
        carrier->group_value = 0;
    }
}

UngroupedMixedOrders::~UngroupedMixedOrders() {
    for (const auto& [carrier, value] : saved_)
        carrier->group_value = value;
}

} // namespace ZEFA::KBX
