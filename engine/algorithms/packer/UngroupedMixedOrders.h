#pragma once
// Takes the members of every group of whole sets whose members carry different orders out of their
// group for the length of a pack (each is then packed ungrouped, under its own order, as the check
// before a run warns) and gives them their group values back when it ends, by any path.

#include "engine/model/items/ItemList.h"

#include <utility>
#include <vector>

namespace ZEFA::KBX {

class ItemType;

class UngroupedMixedOrders {
public:
    // Groups and orders as the algorithm reads them: none without both switches on.
    UngroupedMixedOrders(const ZEFA::Ptr<ItemList>& items, const PackAlgParam& alg);
    ~UngroupedMixedOrders();
    UngroupedMixedOrders(const UngroupedMixedOrders&) = delete;
    UngroupedMixedOrders& operator=(const UngroupedMixedOrders&) = delete;

private:
    // Each type that carries a member's group (the item itself or its shared type), once, with its
    // group value; the items keep their types alive.
    std::vector<ZEFA::Ptr<IItem>> members_;
    std::vector<std::pair<ItemType*, uint32_t>> saved_;
};

} // namespace ZEFA::KBX
