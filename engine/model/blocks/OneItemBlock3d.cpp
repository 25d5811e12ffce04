/*
 * Answers a block's item questions from the one item it repeats. Mass, price, contents and piece
 * counts are the item's own times pieces(), while traits such as colour, order and pack level are
 * the item's unchanged. Derived classes supply pieces(), layPieces() and split(), and
 * expandPosition() chooses between the last two. The item may itself be a block, so counts and
 * positions are passed down level by level.
 */
#include "engine/model/blocks/OneItemBlock3d.h"

#include "engine/model/blocks/BlockParts.h"
#include "engine/model/items/ItemList.h"

namespace ZEFA::KBX {

double OneItemBlock3d::mass() const {
    const IItem3d* it = usable();
    return it ? it->mass() * static_cast<double>(pieces()) : 0.0;
}

uint32_t OneItemBlock3d::quantity() const {
    const uint32_t n = pieces();
    // Only whole blocks count: a stock of 50 with 24 pieces gives 2. Testing n first also prevents
    // a division by zero.
    return n && item_value ? item_value->quantity() / n : 0;
}

double OneItemBlock3d::fillRatio() const {
    return item_value ? item_value->fillRatio() : 1.0;
}

double OneItemBlock3d::price(const PackAlgParam& alg) const {
    const IItem3d* it = usable();
    return it ? it->price(alg) * static_cast<double>(pieces()) : 0.0;
}

void OneItemBlock3d::takeQuantity(const uint32_t& k) {
    if (usable())
        item_value->takeQuantity(saturatedProduct(k, pieces()));
}

uint32_t OneItemBlock3d::color() const {
    return item_value ? item_value->color() : colorWhite;
}

void OneItemBlock3d::setColor(const uint32_t& color) {
    if (item_value)
        item_value->setColor(color);
}

Point3d OneItemBlock3d::massCenter() const {
    return item_value ? item_value->massCenter() : Point3d();
}

uint32_t OneItemBlock3d::fragilityOf(const ZEFA::Ptr<IItem>& element, const uint16_t& axis,
                                     const PackAlgParam& alg) const {
    return item_value ? item_value->fragilityOf(element, axis % 3, alg) : 0;
}

uint32_t OneItemBlock3d::order(const PackAlgParam& alg) const {
    return item_value ? item_value->order(alg) : noOrder;
}

int32_t OneItemBlock3d::freezable(const PackAlgParam& alg) const {
    return item_value ? item_value->freezable(alg) : 0;
}

uint32_t OneItemBlock3d::packLevel(const PackAlgParam& alg) const {
    return item_value ? item_value->packLevel(alg) : 0;
}

uint32_t OneItemBlock3d::only4bottom(const PackAlgParam& alg) const {
    return item_value ? item_value->only4bottom(alg) : 0;
}

ZEFA::Ptr<ItemList> OneItemBlock3d::parts() const {
    return oneItemParts(item_value);
}

void OneItemBlock3d::fillItemList(ItemList& list) const {
    if (usable())
        fillOneItemList(item_value, list);
}

void OneItemBlock3d::addToItemQMap(ItemQMap& map, const uint32_t& factor) const {
    // The factor counts blocks, so 24 pieces and a factor of 2 scale the item's contents by 48.
    if (const IItem3d* it = usable())
        addScaledContents(*it, map, saturatedProduct(pieces(), factor));
}

void OneItemBlock3d::addToItemQList(ItemQList& list, const uint32_t& factor) const {
    if (const IItem3d* it = usable())
        addScaledContents(*it, list, saturatedProduct(pieces(), factor));
}

ZEFA::Ptr<ItemList> OneItemBlock3d::allParts() const {
    return oneItemAllParts(item_value);
}

uint32_t OneItemBlock3d::countOf(const ZEFA::Ptr<IItem>& element) const {
    const IItem3d* it = usable();
    if (!it)
        return 0;
    // The element may be the repeated item itself, even when that is a block, so this test comes
    // before looking inside. With two pieces of a block holding 3 of A, that block counts 2 and A
    // counts 6.
    if (isSameItem(element, it))
        return pieces();
    if (const auto* block = blockOf(it))
        return saturatedProduct(block->countOf(element), pieces());
    return 0;
}

uint32_t OneItemBlock3d::elementaryCount() const {
    const IItem3d* it = usable();
    if (!it)
        return 0;
    if (const auto* block = blockOf(it))
        return saturatedProduct(block->elementaryCount(), pieces());
    return pieces();
}

uint32_t OneItemBlock3d::baseItemCount() const {
    // Not multiplied by pieces(), unlike elementaryCount().
    return item_value ? item_value->baseItemCount() : 0;
}

uint32_t OneItemBlock3d::pieceCount() const {
    const IItem3d* it = usable();
    return it ? saturatedProduct(it->pieceCount(), pieces()) : 0;
}

uint32_t OneItemBlock3d::expandPosition(BoxPosList& list, const ZEFA::Ptr<IBoxPos3d>& placed,
                                        int32_t mode) const {
    const IItem3d* it = item_value.get();
    // A negative mode becomes a huge unsigned number, so the single test against 5 refuses both
    // ends.
    const uint32_t level = static_cast<uint32_t>(mode);
    if (!it || !placed || level > 5)
        return 0;
    // Level 0 stops at the direct pieces even when they are blocks, so it is settled before the
    // elementary test.
    if (level == 0)
        return layPieces(list, placed);
    if (it->isElementary()) {
        if (level == 1) {
            list.push_back(ZEFA::Ptr<IBoxPos>(placed));
            return 1;
        }
        if (level == 2)
            return layPieces(list, placed);
        // Levels 3, 4 and 5 slice along world axes 0, 1 and 2.
        return split(list, placed, static_cast<uint16_t>(level - 3));
    }
    // For an item that is not elementary the direct pieces are only a step on the way: they go to
    // a temporary list, and each then adds its own positions to the caller's list at the same
    // level. The result is the sum of what they report.
    BoxPosList inner;
    layPieces(inner, placed);
    uint32_t count = 0;
    for (const ZEFA::Ptr<IBoxPos>& piece : inner)
        count += static_cast<uint32_t>(piece->expand(list, mode));
    return count;
}

bool OneItemBlock3d::setStoredItem(const ZEFA::Ptr<ZEFA::Root>& ref) {
    return setItemSlot(item_value, ref);
}

} // namespace ZEFA::KBX
