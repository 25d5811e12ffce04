/*
 * Builds the part lists and scaled contents for blocks that hold one or two items. Nested blocks
 * are followed by asking blockOf() whether an item is itself a block and passing the question on
 * to it. Items are told apart by object, not by value.
 */
#include "engine/model/blocks/BlockParts.h"

#include "engine/model/items/IBlock.h"
#include "engine/model/items/ItemList.h"

#include <limits>

namespace ZEFA::KBX {

uint32_t saturatedProduct(uint32_t a, uint32_t b) {
    // Widened before multiplying, so that the excess can be seen: 65536 * 65536 is 2^32 and comes
    // back as 4294967295.
    const uint64_t p = static_cast<uint64_t>(a) * b;
    return p > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                    : static_cast<uint32_t>(p);
}

bool isSameItem(const ZEFA::Ptr<IItem>& a, const IItem* b) {
    return a && b && a.get() == b;
}

void fillOneItemList(const ZEFA::Ptr<IItem3d>& item, ItemList& list) {
    if (!item)
        return;
    if (const auto* block = blockOf(item.get()))
        block->fillItemList(list);
    else
        list.push_back(ZEFA::Ptr<IItem>(item));
}

ZEFA::Ptr<ItemList> oneItemParts(const ZEFA::Ptr<IItem3d>& item) {
    ZEFA::Ptr<ItemList> list(new ItemList);
    list->push_back(ZEFA::Ptr<IItem>(item));
    return list;
}

namespace {

void appendAllPartsOf(const ZEFA::Ptr<IItem3d>& item, ItemList& list) {
    if (const auto* block = blockOf(item.get())) {
        ZEFA::Ptr<ItemList> inner = block->allParts();
        // The entries are moved, not copied, which empties the inner list, so allParts() has to
        // hand out a list made for this call.
        list.splice(list.end(), *inner);
    }
}

} // namespace

ZEFA::Ptr<ItemList> oneItemAllParts(const ZEFA::Ptr<IItem3d>& item) {
    ZEFA::Ptr<ItemList> list = oneItemParts(item);
    appendAllPartsOf(item, *list);
    return list;
}

ZEFA::Ptr<ItemList> twoItemAllParts(const ZEFA::Ptr<IItem3d>& first, const ZEFA::Ptr<IItem3d>& second) {
    ZEFA::Ptr<ItemList> list(new ItemList);
    list->push_back(ZEFA::Ptr<IItem>(first));
    list->push_back(ZEFA::Ptr<IItem>(second));
    appendAllPartsOf(first, *list);
    appendAllPartsOf(second, *list);
    // The earliest entry of an object stays and the order is kept: blocks A and B of one item C
    // give [A, B, C, C], then [A, B, C]. erase() returns the following position, so the walk goes
    // on from a valid entry.
    for (auto it = list->begin(); it != list->end(); ++it) {
        auto next = std::next(it);
        while (next != list->end()) {
            if (next->get() == it->get())
                next = list->erase(next);
            else
                ++next;
        }
    }
    return list;
}

bool setItemSlot(ZEFA::Ptr<IItem3d>& slot, const ZEFA::Ptr<ZEFA::Root>& ref) {
    if (!ref) {
        slot = nullptr;
        return true;
    }
    auto* typed = ZEFA::fastCast<IItem3d>(ref.get());
    if (!typed)
        return false;
    slot = typed;
    return true;
}

void addScaledContents(const IItem& item, ItemQMap& map, uint32_t multiple) {
    // Counts add to entries already there, so parts with a common element sum up: a count of 3
    // times 4 adds 12.
    for (const auto& [element, count] : item.itemQMap())
        map[element] += saturatedProduct(count, multiple);
}

void addScaledContents(const IItem& item, ItemQList& list, uint32_t multiple) {
    for (const ItemQPair& pair : item.itemQList())
        ItemQList::add(list, pair.first, saturatedProduct(pair.second, multiple));
}

} // namespace ZEFA::KBX
